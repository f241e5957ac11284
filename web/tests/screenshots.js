'use strict';

// Pictures of the page to look at, not a test: before a run, during one
// (the engine's answer held back a moment so that the page can be seen
// waiting), after it, a faulty file's list, the manual, a school laptop's
// screen and a narrow window.
//   NODE_PATH=build/web-tests/node_modules KOTENA_PAGE=build/web/kotena.html \
//     KOTENA_BATCH=build/test/kotena-batch KOTENA_LIMIT_FILE=build/test/bench/kotena_limit_file \
//     node web/tests/screenshots.js OUT_DIR
const fs = require('node:fs');
const path = require('node:path');
const { launchBrowser, PageSession, wrapEngineRuns } = require('./browser');
const { makeScoreFiles } = require('./fixtures');

const HOLD_MS = 1500;

async function main() {
  const out = process.argv[2];
  if (!out) throw new Error('usage: node web/tests/screenshots.js OUT_DIR');
  fs.mkdirSync(out, { recursive: true });
  const files = makeScoreFiles();
  const browser = await launchBrowser();
  const shot = (session, name, fullPage = true) => session.page.screenshot({ path: path.join(out, `${name}.png`), fullPage });
  try {
    const session = await PageSession.open(browser, { beforeLoad: wrapEngineRuns, beforeLoadArg: { hold: HOLD_MS } });
    await shot(session, '1-before');
    await session.openScoreFile(files.demo);
    await shot(session, '2-opened');
    const before = await session.runCount();
    await session.page.click('#run');
    await new Promise((resolve) => setTimeout(resolve, HOLD_MS / 3));
    await shot(session, '3-during', false);
    await session.waitForRun(before);
    await new Promise((resolve) => setTimeout(resolve, 300));
    await shot(session, '4-after');
    await session.page.$eval('#results', (results) => results.scrollIntoView());
    await shot(session, '5-after-results', false);
    await session.page.click('#manual-open');
    await shot(session, '6-manual', false);
    await session.close();

    const faulty = await PageSession.open(browser);
    await faulty.openScoreFile(files.faultyUtf8);
    await faulty.run();
    await shot(faulty, '7-faults');
    await faulty.openScoreFile(files.faulty);
    await faulty.run();
    await faulty.page.$eval('#faults', (faults) => faults.scrollIntoView());
    await shot(faulty, '8-faults-shift-jis', false);
    await faulty.openScoreFile(files.longLine);
    await faulty.run();
    await faulty.page.$eval('#faults', (faults) => faults.scrollIntoView());
    await shot(faulty, '8b-faults-long-line', false);
    await faulty.close();

    // A school laptop, 1366 × 768 less the browser's bars: what is in view at
    // first sight, after opening a file, for a PDF run without files, and for
    // a file that is not a score file.
    const laptop = await PageSession.open(browser, { viewport: { width: 1366, height: 657 } });
    await shot(laptop, '10-laptop-start', false);
    await laptop.openScoreFile(files.demo);
    await shot(laptop, '11-laptop-opened', false);
    await laptop.setSettings({ format: 'pdf' });
    await laptop.run();
    await laptop.page.$eval('#downloads', (downloads) => downloads.scrollIntoView());
    await shot(laptop, '12-laptop-pdf', false);
    await laptop.openScoreFile(files.workbook);
    await laptop.run();
    await shot(laptop, '13-laptop-not-scores', false);
    await laptop.close();

    const narrow = await PageSession.open(browser, { viewport: { width: 760, height: 900 } });
    await narrow.openScoreFile(files.limit);
    await narrow.run();
    await shot(narrow, '9-limit-narrow');
    await narrow.close();
  } finally {
    await browser.close();
    fs.rmSync(files.folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
