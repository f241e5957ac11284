'use strict';

// The browser edition in headless chromium against kotena-batch run natively:
//   - the page interactive after opening: from navigation to the engine ready
//     and the controls enabled;
//   - the limit file from a press of 集計 to the results on the screen with
//     the sheets in view drawn, and the engine's run alone;
//   - all its sheets put up for printing (what 印刷 does before the dialog);
//   - kotena-batch on the same file, the whole process, LaTeX and PDF.
// Medians of RUNS runs each. Pages named after RUNS are measured side by
// side, taking turns run after run (by default KOTENA_PAGE alone). Not a
// test: it asserts nothing.
//   NODE_PATH=build/web-tests/node_modules KOTENA_PAGE=build/web/kotena.html \
//     KOTENA_BATCH=build/release/kotena-batch KOTENA_LIMIT_FILE=build/bench/bench/kotena_limit_file \
//     node bench/web_page_bench.js [RUNS [PAGE.html ...]]
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { performance } = require('node:perf_hooks');
const { launchBrowser, PageSession } = require('../web/tests/browser');
const { makeScoreFiles } = require('../web/tests/fixtures');
const { tools } = require('../web/tests/tools');

const runs = Number(process.argv[2] || 9);
const pages = process.argv.slice(3);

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
  if (pages.length === 0) pages.push(tools.page);
  // The page of each run: tools.page reads KOTENA_PAGE whenever a page is opened.
  const on = (page) => { process.env.KOTENA_PAGE = path.resolve(page); };
  try {
    console.log(`load average: ${os.loadavg().map((load) => load.toFixed(2)).join(' ')}; ${runs} runs each`);
    on(pages[0]);
    await pageInteractive(browser);  // the first start of the browser's own caches
    const interactive = pages.map(() => []);
    const limit = pages.map(() => []);
    const native = { latex: [], pdf: [] };
    for (let i = 0; i < runs; ++i) {
      for (const [index, page] of pages.entries()) {
        on(page);
        interactive[index].push(await pageInteractive(browser));
        limit[index].push(await limitRun(browser, files.limit));
      }
      // kotena-batch in between, under the same load.
      for (const format of Object.keys(native)) {
        for (let j = 0; j < 3; ++j) native[format].push(nativeRun(files.limit, format, out));
      }
    }
    for (const [index, page] of pages.entries()) {
      const runsOf = limit[index];
      console.log(`page: ${page} (${(fs.statSync(page).size / 1024 / 1024).toFixed(2)} MB)`);
      console.log(`  interactive after opening: median ${ms(median(interactive[index]))} ` +
                  `(min ${ms(Math.min(...interactive[index]))})`);
      console.log(`  limit file, 集計 to results with the sheets in view drawn: median ${ms(median(runsOf.map((run) => run.shown)))}`);
      console.log(`  limit file, the engine's run alone (files and sheet layout): median ` +
                  `${ms(median(runsOf.map((run) => run.engine)))} (${runsOf.map((run) => run.engine.toFixed(0)).join(', ')})`);
      console.log(`  limit file, all ${runsOf[0].printing.sheets} sheets put up for printing: median ` +
                  `${ms(median(runsOf.map((run) => run.printing.time)))}`);
    }

    for (const [format, times] of Object.entries(native)) {
      console.log(`kotena-batch --format ${format}, limit file, whole process: median ${ms(median(times))}`);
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
