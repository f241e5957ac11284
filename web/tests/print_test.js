'use strict';

// 印刷 as the browser prints it, to PDF through its DevTools protocol with
// the page's own @page size: the paper, one sheet a page, the sheets of the
// desktop's PDF with the same words, and every word on its page and inside
// its cell.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launchBrowser, PageSession } = require('./browser');
const { batchRun } = require('./batch');
const { makeScoreFiles } = require('./fixtures');
const { pdfWords, sheetRules, outsidePage, wordsOutOfCells, cellAround } = require('./sheet_check');

// Landscape papers in points: JIS B4 364 × 257 mm, A4 297 × 210, A3 420 × 297.
const PAPER_POINTS = {
  b4: [1031.81, 728.5],
  a4: [841.89, 595.28],
  a3: [1190.55, 841.89],
};
// The reports in the page's order, by the names of the desktop's PDF files;
// 成績分析 and 個人成績票 follow when the analysis is asked for.
const PDF_NAMES = { grade: ['学年PDF.pdf', '平均PDF.pdf', '学級PDF.pdf'], track: ['類型PDF.pdf', '平均PDF.pdf', '学級PDF.pdf'] };
const ANALYSIS_PDF_NAMES = ['分析PDF.pdf', '個票PDF.pdf'];
const ALL = -1;
const ANALYSIS = 3;

// Each run is one score file with one set of settings, 集計 once, then the
// reports printed one after another: one report, or all three (ALL).
// Reports 3 and 4 are the analysis, offered only when it is asked for.
const PRINT_RUNS = [
  { file: 'demo', paper: 'b4', mode: 'grade', analysis: true, reports: [0, 1, 2, ANALYSIS] },
  { file: 'demo', paper: 'b4', mode: 'track', subjectsPerPage: 6, classesPerPage: 4, reports: [ALL] },
  { file: 'demo', paper: 'a4', mode: 'grade', reports: [ALL] },
  { file: 'demo', paper: 'a3', mode: 'grade', reports: [2] },
  { file: 'demo', paper: 'a4', mode: 'track', analysis: true, reports: [4] },
  { file: 'limit', paper: 'b4', mode: 'grade', analysis: true, reports: [ALL, ANALYSIS] },
];

let browser;
let files;
let scratch;

test.before(async () => {
  files = makeScoreFiles();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kotena-print-'));
  browser = await launchBrowser();
});

test.after(async () => {
  await browser?.close();
  fs.rmSync(files.folder, { recursive: true, force: true });
  fs.rmSync(scratch, { recursive: true, force: true });
});

// The desktop's PDF files of a run, each read once, as pages with their words.
function desktopRun(printRun) {
  const settings = {
    exam: '前期中間試験', grade: '１年', format: 'pdf', mode: printRun.mode, paper: printRun.paper,
    subjectsPerPage: printRun.subjectsPerPage ?? 15, classesPerPage: printRun.classesPerPage ?? 7, roster: false,
    analysis: printRun.analysis ?? false,
  };
  const out = path.join(scratch, 'desktop');
  assert.equal(batchRun(files[printRun.file], settings, out).status, 0);
  const read = new Map();
  // The pages of the chosen report, or of all three in the page's order.
  return (report) => {
    const names = [...PDF_NAMES[printRun.mode], ...ANALYSIS_PDF_NAMES].filter(
      (_, index) => (report === ALL ? index < 3 : index === report));
    return names.flatMap((name) => {
      if (!read.has(name)) read.set(name, pdfWords(path.join(out, name)));
      return read.get(name);
    });
  };
}

// A page's words in reading order does not matter here: pdftotext may group
// the two layouts' lines differently. Nor does which of U+301C and U+FF5E it
// reads the one Shift-JIS wave dash of the histograms' ranges as: the two
// PDFs' fonts map it differently.
const sortedWords = (page) => page.words.map((word) => word.text.replace(/\u301C/g, '\uFF5E')).sort();

function assertDesktopWords(pages, desktop) {
  for (const [index, page] of pages.entries()) {
    assert.deepEqual(sortedWords(page), sortedWords(desktop[index]), `page ${index + 1}: the desktop's words`);
  }
}

function assertPaper(pages, paper) {
  const [width, height] = PAPER_POINTS[paper];
  for (const [index, page] of pages.entries()) {
    assert.ok(Math.abs(page.width - width) < 1 && Math.abs(page.height - height) < 1,
              `page ${index + 1} is ${page.width} × ${page.height} pt, not ${paper} landscape`);
  }
}

// The histograms' bars are boxes with words beside them, not cells: 成績分析's
// words are only held to their pages (`tables` false).
function assertWordsInPlace(pages, sheets, tables = true) {
  for (const [index, page] of pages.entries()) {
    const where = `page ${index + 1}`;
    assert.ok(page.words.length > 0, `${where} is blank`);
    assert.deepEqual(page.words.filter((word) => outsidePage(word, page)), [], `${where}: words off the page`);
    if (!tables) continue;
    const rules = sheetRules(sheets[index]);
    // Most words stand in tables; a check that found none would check nothing.
    const inCells = page.words.filter((word) => cellAround(word, rules)).length;
    assert.ok(inCells > page.words.length / 2, `${where}: ${inCells} of ${page.words.length} words found in cells`);
    assert.deepEqual(wordsOutOfCells(page, rules), [], `${where}: words out of their cells`);
  }
}

test('印刷 prints every sheet on a page of its own, as many as the desktop\'s PDF, nothing cut', async (t) => {
  for (const printRun of PRINT_RUNS) {
    const { file, paper, mode } = printRun;
    await t.test(`${file} ${paper} ${mode}${printRun.analysis ? ' with the analysis' : ''}`, async (t) => {
      const desktopPages = desktopRun(printRun);
      const session = await PageSession.open(browser);
      try {
        await session.openScoreFile(files[file]);
        await session.setSettings({ paper, mode, subjectsPerPage: printRun.subjectsPerPage ?? 15,
                                    classesPerPage: printRun.classesPerPage ?? 7,
                                    analysis: printRun.analysis ?? false });
        assert.equal(await session.run(), 'processed');
        for (const report of printRun.reports) {
          await t.test(`report ${report === ALL ? 'all' : report}`, async () => {
            await session.choosePreview(report);
            const { pdf, sheets } = await session.printToPdf();
            const pdfFile = path.join(scratch, 'printed.pdf');
            fs.writeFileSync(pdfFile, pdf);

            const desktop = desktopPages(report);
            assert.equal(sheets.length, desktop.length, 'sheets put up for printing');
            assert.equal(await session.page.evaluate(() => document.body.dataset.printed), String(desktop.length));
            const pages = pdfWords(pdfFile);
            assert.equal(pages.length, desktop.length, 'pages printed');
            assertPaper(pages, paper);
            assertDesktopWords(pages, desktop);
            assertWordsInPlace(pages, sheets, report !== ANALYSIS);
          });
        }
        assert.deepEqual(session.problems, []);
      } finally {
        await session.close();
      }
    });
  }
});

test('the browser\'s own print command prints the sheets too', async () => {
  const session = await PageSession.open(browser);
  try {
    await session.openScoreFile(files.demo);
    assert.equal(await session.run(), 'processed');
    await session.choosePreview(1);
    const cdp = await session.page.createCDPSession();
    const { data } = await cdp.send('Page.printToPDF', { preferCSSPageSize: true, printBackground: true });
    await cdp.detach();
    const pdfFile = path.join(scratch, 'ctrl-p.pdf');
    fs.writeFileSync(pdfFile, Buffer.from(data, 'base64'));
    const pages = pdfWords(pdfFile);
    const desktop = desktopRun({ file: 'demo', paper: 'b4', mode: 'grade' })(1);
    assert.equal(pages.length, desktop.length);
    assertPaper(pages, 'b4');
    assertDesktopWords(pages, desktop);
    assert.equal(await session.page.$$eval('#sheets-print .sheet', (boxes) => boxes.length), 0,
                 'the printed sheets leave the page after printing');
  } finally {
    await session.close();
  }
});
