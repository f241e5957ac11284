'use strict';

// The browser edition in headless chromium against kotena-batch run natively:
//   - the page interactive after opening: from navigation to the engine ready
//     and the controls enabled;
//   - the limit file from a press of 集計 to the results on the screen with
//     the sheets in view drawn, and the engine's run alone;
//   - all its sheets put up for printing (what 印刷 does before the dialog);
//   - kotena-batch on the same file, the whole process, LaTeX and PDF.
// Medians of RUNS runs each. Not a test: it asserts nothing.
//   NODE_PATH=build/web-tests/node_modules KOTENA_PAGE=build/web/kotena.html \
//     KOTENA_BATCH=build/release/kotena-batch KOTENA_LIMIT_FILE=build/bench/bench/kotena_limit_file \
//     node bench/web_page_bench.js [RUNS]
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { performance } = require('node:perf_hooks');
const { launchBrowser, PageSession } = require('../web/tests/browser');
const { makeScoreFiles } = require('../web/tests/fixtures');
const { tools } = require('../web/tests/tools');

const runs = Number(process.argv[2] || 9);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;

async function pageInteractive(browser) {
  const session = await PageSession.open(browser);
  const ready = await session.page.evaluate(() => performance.getEntriesByName('kotena-ready')[0].startTime);
  await session.close();
  return ready;
}

// One run of the limit file: press to shown (the first sheets in view drawn),
// the engine's run, and the sheets for printing.
async function limitRun(browser, limitFile) {
  const session = await PageSession.open(browser);
  await session.openScoreFile(limitFile);
  const before = await session.runCount();
  await session.page.evaluate(() => {
    window.benchShown = new Promise((resolve) => {
      const start = performance.now();
      new MutationObserver((_, observer) => {
        if (document.querySelector('#preview .sheet svg')) {
          observer.disconnect();
          resolve(performance.now() - start);
        }
      }).observe(document.getElementById('preview'), { childList: true, subtree: true });
      document.getElementById('run').click();
    });
  });
  await session.waitForRun(before);
  const shown = await session.page.evaluate(() => window.benchShown);
  const engine = await session.page.evaluate(() => performance.getEntriesByName('kotena-run').at(-1).duration);
  const printing = await session.page.evaluate(() => new Promise((resolve) => {
    const start = performance.now();
    window.print = () => resolve({ time: performance.now() - start,
                                   sheets: document.querySelectorAll('#sheets-print .sheet svg').length });
    document.getElementById('print').click();
  }));
  await session.close();
  return { shown, engine, printing };
}

function nativeRun(limitFile, format, out) {
  const start = performance.now();
  const run = spawnSync(tools.batch, ['--format', format, '--out', out, limitFile]);
  const time = performance.now() - start;
  if (run.status !== 0) throw new Error(`kotena-batch --format ${format}: ${run.stderr}`);
  return time;
}

async function main() {
  const files = makeScoreFiles();
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'kotena-bench-'));
  const browser = await launchBrowser();
  try {
    console.log(`page: ${tools.page} (${(fs.statSync(tools.page).size / 1024 / 1024).toFixed(2)} MB)`);
    console.log(`load average: ${os.loadavg().map((load) => load.toFixed(2)).join(' ')}; ${runs} runs each`);
    await pageInteractive(browser);  // the first start of the browser's own caches
    const interactive = [];
    for (let i = 0; i < runs; ++i) interactive.push(await pageInteractive(browser));
    console.log(`page interactive after opening: median ${ms(median(interactive))} (min ${ms(Math.min(...interactive))})`);

    const limit = [];
    for (let i = 0; i < runs; ++i) limit.push(await limitRun(browser, files.limit));
    const shown = median(limit.map((run) => run.shown));
    const engine = median(limit.map((run) => run.engine));
    const printing = median(limit.map((run) => run.printing.time));
    console.log(`limit file, 集計 to results with the sheets in view drawn: median ${ms(shown)}`);
    console.log(`limit file, the engine's run alone (files and sheet layout): median ${ms(engine)}`);
    console.log(`limit file, all ${limit[0].printing.sheets} sheets put up for printing: median ${ms(printing)}`);

    for (const format of ['latex', 'pdf']) {
      const native = [];
      for (let i = 0; i < Math.max(runs, 11); ++i) native.push(nativeRun(files.limit, format, out));
      const time = median(native);
      console.log(`kotena-batch --format ${format}, limit file, whole process: median ${ms(time)}; ` +
                  `browser (集計 to shown) / native: ${(shown / time).toFixed(2)}`);
    }
  } finally {
    await browser.close();
    fs.rmSync(files.folder, { recursive: true, force: true });
    fs.rmSync(out, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
