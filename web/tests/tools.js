'use strict';

// Where the tests find the page and the desktop's programs: a build made by
// ./kotena.sh test, unless the environment names others.
const fs = require('node:fs');
const path = require('node:path');

const root = path.resolve(__dirname, '..', '..');

function firstThere(candidates, what) {
  const found = candidates.find((candidate) => candidate && fs.existsSync(candidate));
  if (!found) throw new Error(`${what} not found; tried ${candidates.filter(Boolean).join(', ')}`);
  return found;
}

const tools = {
  root,
  get page() {
    return firstThere([process.env.KOTENA_PAGE, path.join(root, 'build/web/kotena.html')], 'kotena.html');
  },
  // A build with the PDF module beside kotena-batch, for the desktop's sheet counts.
  get batch() {
    return firstThere([process.env.KOTENA_BATCH, path.join(root, 'build/test/kotena-batch'),
                       path.join(root, 'build/dev/kotena-batch')], 'kotena-batch');
  },
  get limitFileWriter() {
    return firstThere([process.env.KOTENA_LIMIT_FILE, path.join(root, 'build/test/bench/kotena_limit_file'),
                       path.join(root, 'build/dev/bench/kotena_limit_file')], 'kotena_limit_file');
  },
  chromium: process.env.KOTENA_CHROMIUM || '/usr/bin/chromium',
};

module.exports = { tools };
