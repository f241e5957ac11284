'use strict';

// 印刷 of the limit file in headless chromium: the 個人成績票 of its 600
// students (analysis on) and the three reports, each put up for printing as
// the page does it and printed to PDF as the tests print it. For each: the
// elements of the printed sheets, the time to put them up, the time of the
// print to PDF, and the peak memory (VmHWM) of the tab's renderer process.
// Pages given side by side take turns, run after run. Not a test: it asserts
// nothing.
//   NODE_PATH=build/web-tests/node_modules KOTENA_BATCH=build/rel/kotena-batch \
//     KOTENA_LIMIT_FILE=build/rel/bench/kotena_limit_file \
//     node bench/web_print_bench.js RUNS PAGE.html [OTHER_PAGE.html ...]
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { performance } = require('node:perf_hooks');
const puppeteer = require('puppeteer-core');
const { PageSession } = require('../web/tests/browser');
const { tools } = require('../web/tests/tools');
const { makeScoreFiles } = require('../web/tests/fixtures');

const [runsArgument, ...pages] = process.argv.slice(2);
const runs = Number(runsArgument);
if (!(runs > 0) || pages.length === 0) {
  console.error('usage: node bench/web_print_bench.js RUNS PAGE.html [OTHER_PAGE.html ...]');
  process.exit(3);
}

const CASES = [
  { name: '個人成績票 (report 4)', report: 4 },
  { name: 'the three reports', report: -1 },
];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The pids of chromium's renderer processes.
function renderers() {
  const found = [];
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) found.push(pid);
    } catch {
      // gone meanwhile
    }
  }
  return found;
}

// `field` of /proc/PID/status (VmHWM, RssAnon), in kB; 0 when the process is gone.
function kilobytes(pid, field) {
  try {
    const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    return Number(new RegExp(`${field}:\\s+(\\d+)`).exec(status)[1]);
  } catch {
    return 0;
  }
}

async function printOnce(browser, page, limitFile, printCase) {
  process.env.KOTENA_PAGE = page;
  const session = await PageSession.open(browser);
  try {
    await session.openScoreFile(limitFile);
    await session.setSettings({ analysis: true });
    if ((await session.run()) !== 'processed') throw new Error('the limit file was not processed');
    await session.choosePreview(printCase.report);
    const start = performance.now();
    await session.page.evaluate(() => {
      delete document.body.dataset.printed;
      window.print = () => { document.body.dataset.printed = String(document.querySelectorAll('#sheets-print .sheet').length); };
    });
    await session.page.click('#print');
    await session.page.waitForFunction(() => document.body.dataset.printed !== undefined, { timeout: 600000, polling: 50 });
    const putUp = performance.now() - start;
    // The tab's own memory with the sheets up, before the print takes its copy:
    // the tab's renderer is the one that holds by far the most (chromium may
    // have started it before the tab was opened, as a spare).
    const [tab] = renderers().sort((a, b) => kilobytes(b, 'RssAnon') - kilobytes(a, 'RssAnon'));
    const putUpKilobytes = kilobytes(tab, 'RssAnon');
    const elements = await session.page.evaluate(() => document.querySelectorAll('#sheets-print *').length);
    const sheets = Number(await session.page.evaluate(() => document.body.dataset.printed));
    const cdp = await session.page.createCDPSession();
    const printStart = performance.now();
    // As a stream, read whole: a PDF of hundreds of sheets is too big to come back in one message.
    const { stream } = await cdp.send('Page.printToPDF', { preferCSSPageSize: true, printBackground: true,
                                                           transferMode: 'ReturnAsStream' });
    let pdfBytes = 0;
    for (let eof = false; !eof;) {
      const chunk = await cdp.send('IO.read', { handle: stream, size: 1 << 24 });
      pdfBytes += Buffer.from(chunk.data, chunk.base64Encoded ? 'base64' : 'latin1').length;
      eof = chunk.eof;
    }
    await cdp.send('IO.close', { handle: stream });
    const printed = performance.now() - printStart;
    await cdp.detach();
    return { sheets, elements, putUp, printed, pdfBytes, putUpKilobytes, peak: kilobytes(tab, 'VmHWM') };
  } finally {
    await session.close();
  }
}

async function main() {
  const files = makeScoreFiles();
  // As the tests launch it, but waiting as long as a print of hundreds of sheets takes.
  const browser = await puppeteer.launch({
    executablePath: tools.chromium, headless: true, args: ['--no-sandbox', '--disable-gpu', '--lang=ja'],
    protocolTimeout: 1800000,
  });
  try {
    console.log(`load average: ${os.loadavg().map((load) => load.toFixed(2)).join(' ')}; ${runs} runs each`);
    for (const printCase of CASES) {
      const results = pages.map(() => []);
      for (let run = 0; run < runs; ++run) {
        for (const [index, page] of pages.entries()) {
          const result = await printOnce(browser, page, files.limit, printCase);
          console.error(`  ${printCase.name}, ${page}: ${JSON.stringify(result)}`);
          results[index].push(result);
        }
      }
      for (const [index, page] of pages.entries()) {
        const all = results[index];
        const m = (key) => median(all.map((result) => result[key]));
        console.log(`${printCase.name}, ${page}: ${all[0].sheets} sheets, ${all[0].elements} elements; ` +
                    `put up ${(m('putUp') / 1000).toFixed(2)} s, printed to PDF ${(m('printed') / 1000).toFixed(1)} s ` +
                    `(${(all[0].pdfBytes / 1e6).toFixed(1)} MB) ` +
                    `(${all.map((result) => (result.printed / 1000).toFixed(1)).join(', ')}), ` +
                    `tab's private memory with the sheets up ${(m('putUpKilobytes') / 1024).toFixed(0)} MB, ` +
                    `its peak resident memory ${(m('peak') / 1024).toFixed(0)} MB`);
      }
    }
  } finally {
    await browser.close();
    fs.rmSync(files.folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
