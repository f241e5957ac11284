'use strict';

// kotena-batch, the desktop's engine without a window: what the page must
// give byte for byte.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { tools } = require('./tools');

// The files kotena-batch writes for `scoreFile` with the page's `settings`,
// in the order it writes them, with its exit status and Error.txt (null when
// it wrote none).
function batchRun(scoreFile, settings, outDir) {
  fs.rmSync(outDir, { recursive: true, force: true });
  const args = ['--format', settings.format, '--cohort', settings.mode, '--exam', settings.exam,
                '--grade', settings.grade, '--subjects-per-page', String(settings.subjectsPerPage),
                '--classes-per-page', String(settings.classesPerPage), '--out', outDir];
  if (settings.format === 'pdf' || settings.analysis) args.push('--paper', settings.paper);
  if (settings.roster) args.push('--roster');
  if (settings.analysis) args.push('--analysis');
  args.push(scoreFile);
  const run = spawnSync(tools.batch, args, { encoding: 'buffer' });
  if (run.error) throw run.error;
  const read = (name) => {
    const file = path.join(outDir, name);
    return fs.existsSync(file) ? fs.readFileSync(file) : null;
  };
  const names = fs.existsSync(outDir) ? fs.readdirSync(outDir).filter((name) => name !== 'Error.txt') : [];
  return {
    status: run.status,
    files: names.map((name) => ({ name, bytes: read(name) })),
    errorTxt: read('Error.txt'),
  };
}

module.exports = { batchRun };
