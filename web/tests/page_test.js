'use strict';

// The page in a real browser against kotena-batch: the settings it starts
// with, the report files byte for byte, the .zip, the faults and Error.txt,
// and that nothing is asked of any other address.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launchBrowser, PageSession, wrapEngineRuns } = require('./browser');
const { batchRun } = require('./batch');
const { makeScoreFiles, scoreFileLines } = require('./fixtures');

// The window's settings at start, and its exam names in their order.
const WINDOW_DEFAULTS = {
  exam: '前期中間試験', grade: '１年', mode: 'grade', format: 'latex',
  subjectsPerPage: 15, classesPerPage: 7, roster: false, analysis: false, paper: 'b4',
};
const WINDOW_EXAM_NAMES = [
  '前期中間試験', '前期期末試験', '後期中間試験', '後期期末試験', '１学期中間試験', '１学期期末試験',
  '２学期中間試験', '２学期期末試験', '３学期期末試験', '学年末試験', '第１回実力試験', '第２回実力試験',
  '第３回実力試験', '学力診断試験',
];

let browser;
let files;
let scratch;

test.before(async () => {
  files = makeScoreFiles();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kotena-batch-'));
  browser = await launchBrowser();
});

test.after(async () => {
  await browser?.close();
  fs.rmSync(files.folder, { recursive: true, force: true });
  fs.rmSync(scratch, { recursive: true, force: true });
});

// A page for one test, checked when it closes: it asked for nothing but
// itself (and the files it offered to save), and nothing went wrong in it.
async function withPage(body, options) {
  const session = await PageSession.open(browser, options);
  try {
    await body(session);
    assertOnlyThePage(session);
    assert.deepEqual(session.problems, []);
  } finally {
    await session.close();
  }
}

// data: and blob: URLs carry their bytes in themselves or in the page's own
// memory (the inlined WebAssembly, the files offered); no address is asked.
function assertOnlyThePage(session) {
  const others = session.requests.filter((url) => url !== session.url && !/^(data|blob):/.test(url));
  assert.deepEqual(others.map((url) => url.slice(0, 100)), [], 'requests beyond the page itself');
}

// The same files under the same names, byte for byte, in whatever order.
function assertSameFiles(actual, expected) {
  const byName = (files) => [...files].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  const [have, want] = [byName(actual), byName(expected)];
  assert.deepEqual(have.map((file) => file.name), want.map((file) => file.name));
  for (let i = 0; i < want.length; ++i) {
    assert.ok(Buffer.compare(have[i].bytes, want[i].bytes) === 0,
              `${want[i].name}: ${have[i].bytes.length} bytes saved, kotena-batch writes ${want[i].bytes.length}`);
  }
}

// Error.txt's entries as the passes write them: one a line, blank lines apart.
function errorTxtEntries(bytes) {
  return new TextDecoder('shift_jis').decode(bytes).split('\r\n').filter((line) => line !== '');
}

test('the page starts offline with the window\'s settings, its exam names and the version', async () => {
  await withPage(async (session) => {
    assert.equal(await session.state(), 'ready');
    assert.deepEqual(await session.settings(), WINDOW_DEFAULTS);
    const page = await session.page.evaluate(() => ({
      exams: Array.from(document.querySelectorAll('#exam-names option'), (option) => option.value),
      grades: Array.from(document.querySelectorAll('#grade-names option'), (option) => option.value),
      policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
      privacy: document.getElementById('privacy').textContent,
      version: document.getElementById('version').textContent,
      run: document.getElementById('run').disabled,
      scripts: Array.from(document.scripts, (script) => script.src),
      links: Array.from(document.querySelectorAll('link'), (link) => link.href),
    }));
    assert.deepEqual(page.exams, WINDOW_EXAM_NAMES);
    assert.deepEqual(page.grades, ['１年', '２年', '３年']);
    assert.match(page.policy, /default-src 'none'/);
    assert.doesNotMatch(page.policy, /https?:|\*/);
    assert.match(page.privacy, /どこにも送られません/);
    assert.match(page.privacy, /何も覚えておきません/);
    assert.match(page.version, /コテナ/);
    assert.equal(page.run, true, '集計 waits for a score file');
    assert.deepEqual(page.scripts.filter(Boolean), [], 'every script inside the page');
    assert.deepEqual(page.links, []);
  });
});

// Report files: each case is a score file and the settings that differ from
// the window's; the page's files are compared with kotena-batch's.
const REPORT_CASES = [
  { file: 'demo', settings: { format: 'latex', mode: 'grade' } },
  { file: 'demo', settings: { format: 'latex', mode: 'track' } },
  { file: 'demo', settings: { format: 'csv', mode: 'grade' } },
  { file: 'demo', settings: { format: 'csv', mode: 'track' } },
  { file: 'demo', settings: { format: 'text', mode: 'grade' } },
  { file: 'demo', settings: { format: 'text', mode: 'track' } },
  { file: 'demo', settings: { format: 'text', mode: 'track', exam: '第２回実力試験', grade: '３年',
                              subjectsPerPage: 4, classesPerPage: 3, roster: true } },
  { file: 'demo', settings: { format: 'latex', exam: '学年末 "A&B" 100%', grade: '２年_理系' } },
  { file: 'demo', settings: { format: 'pdf', roster: true } },
  { file: 'demo', settings: { format: 'csv', mode: 'grade', analysis: true } },
  { file: 'demo', settings: { format: 'latex', mode: 'track', analysis: true, roster: true } },
  { file: 'demo', settings: { format: 'pdf', analysis: true } },
  { file: 'demoBom', settings: { format: 'latex', mode: 'grade' } },
  { file: 'demoBom', settings: { format: 'csv', mode: 'track', roster: true } },
  { file: 'limit', settings: { format: 'latex', mode: 'grade' } },
  { file: 'limit', settings: { format: 'csv', mode: 'track' } },
  { file: 'limit', settings: { format: 'text', mode: 'grade', analysis: true } },
  { file: 'limit', settings: { format: 'text', mode: 'grade', subjectsPerPage: 20, classesPerPage: 12, roster: true } },
];

test('every report file offered is the file kotena-batch writes, under its name', async (t) => {
  const scoreFiles = [...new Set(REPORT_CASES.map((entry) => entry.file))];
  for (const file of scoreFiles) {
    const cases = REPORT_CASES.filter((entry) => entry.file === file);
    await withPage(async (session) => {
      await session.openScoreFile(files[file]);
      for (const { settings } of cases) {
        await t.test(`${file} ${JSON.stringify(settings)}`, async () => {
          const wanted = { ...WINDOW_DEFAULTS, ...settings };
          await session.setSettings(wanted);
          assert.deepEqual(await session.settings(), wanted);
          assert.equal(await session.run(), 'processed');
          const batch = batchRun(files[file], wanted, path.join(scratch, 'out'));
          assert.equal(batch.status, 0);
          // PDF comes from the browser's print dialog, not from a download.
          const expected = batch.files.filter((entry) => !entry.name.endsWith('.pdf'));
          assertSameFiles(await session.downloadReportFiles(), expected);
        });
      }
    });
  }
});

test('a score file dropped on the page opens as one chosen with the button', async () => {
  await withPage(async (session) => {
    await session.dropScoreFile(files.demoBom);
    assert.equal(await session.shown('#drop-mark'), false);
    assert.equal(await session.run(), 'processed');
    const batch = batchRun(files.demoBom, WINDOW_DEFAULTS, path.join(scratch, 'out'));
    assertSameFiles(await session.downloadReportFiles(), batch.files);
  });
});

test('a setting changed after 集計 makes the reports again without another press', async () => {
  await withPage(async (session) => {
    await session.openScoreFile(files.demo);
    assert.equal(await session.run(), 'processed');
    const before = await session.runCount();
    await session.setSettings({ format: 'csv', mode: 'track' });
    assert.equal(await session.waitForRun(before), 'processed');
    const batch = batchRun(files.demo, { ...WINDOW_DEFAULTS, format: 'csv', mode: 'track' }, path.join(scratch, 'out'));
    assertSameFiles(await session.downloadReportFiles(), batch.files);
  });
});

// Each case: the score file, the settings and the names the .zip holds, in
// kotena-batch's order; the .zip is named after the score file without its
// last extension.
const ZIP_CASES = [
  { file: 'demo', settings: { format: 'csv', mode: 'track', roster: true }, zip: 'demo_CSV.zip',
    names: ['類型CSV.csv', '平均CSV.csv', '学級CSV.csv', 'Kotena3.dat'] },
  { file: 'demo', settings: { format: 'text', mode: 'grade', analysis: true, roster: true }, zip: 'demo_TXT.zip',
    names: ['学年TXT.txt', '平均TXT.txt', '学級TXT.txt', '分析CSV.csv', '個票CSV.csv', 'Kotena3.dat'] },
  { file: 'demoDotted', settings: { format: 'latex' }, zip: 'demo.v2_TeX.zip',
    names: ['学年TeX.tex', '平均TeX.tex', '学級TeX.tex'] },
  { file: 'demo', settings: { format: 'pdf', roster: true }, zip: 'demo_PDF.zip', names: ['Kotena3.dat'] },
];

test('the .zip holds every report file under its name, flagged UTF-8 for Explorer', async (t) => {
  await withPage(async (session) => {
    for (const zipCase of ZIP_CASES) await t.test(`${zipCase.file} ${JSON.stringify(zipCase.settings)}`, () => checkZip(session, zipCase));
  });
});

// Saves the .zip of `zipCase` and reads it back with Info-ZIP and Python.
async function checkZip(session, zipCase) {
  await session.openScoreFile(files[zipCase.file]);
  await session.setSettings({ ...WINDOW_DEFAULTS, ...zipCase.settings });
  assert.equal(await session.run(), 'processed');
  const offered = await session.downloadReportFiles();
  const zip = await session.download('#save-zip');
  assert.equal(zip.name, zipCase.zip);
  const zipFile = path.join(scratch, zip.name);
  fs.writeFileSync(zipFile, zip.bytes);
  execFileSync('unzip', ['-tq', zipFile]);
  const listed = JSON.parse(execFileSync('python3', ['-c', `
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
  assert z.testzip() is None
  print(json.dumps([[i.filename, i.flag_bits & 0x800, i.compress_type, list(z.read(i))] for i in z.infolist()]))
`, zipFile], { encoding: 'utf8', maxBuffer: 1 << 26 }));
  assert.deepEqual(listed.map(([name]) => name), zipCase.names);
  assert.deepEqual(listed.map(([, flag]) => flag), zipCase.names.map(() => 0x800));
  assertSameFiles(listed.map(([name, , , bytes]) => ({ name, bytes: Buffer.from(bytes) })), offered);
}

test('the .zip is not offered when there is nothing to put in it', async () => {
  await withPage(async (session) => {
    await session.openScoreFile(files.demo);
    await session.setSettings({ format: 'pdf' });
    assert.equal(await session.run(), 'processed');
    assert.equal(await session.page.$$eval('#file-list a', (links) => links.length), 0);
    assert.equal(await session.shown('#results'), true);
    assert.equal(await session.shown('#save-zip'), false, 'すべてまとめて保存 with no file');
  });
});

// Each case leaves the page with no reports of the score file opened before:
// another file opened, or a run that fails (the engine's run made to throw).
const GONE_CASES = [
  { what: 'another score file opened', leave: (session) => session.openScoreFile(files.faulty) },
  { what: 'a run that fails', leave: async (session) => {
    await session.page.evaluate(() => { window.kotenaFailRuns = true; });
    assert.equal(await session.run(), 'failed');
    assert.match(await session.statusText(), /集計できなかった/);
  } },
];

test('the reports of a run leave the page with the file they came from', async (t) => {
  await withPage(async (session) => {
    for (const { what, leave } of GONE_CASES) {
      await t.test(what, async () => {
        await session.page.evaluate(() => { window.kotenaFailRuns = false; });
        await session.openScoreFile(files.demo);
        assert.equal(await session.run(), 'processed');
        assert.equal(await session.shown('#save-zip'), true);
        await leave(session);
        assert.equal(await session.shown('#results'), false);
        assert.equal(await session.page.$$eval('#file-list a, #preview .sheet', (left) => left.length), 0);
      });
    }
  }, { beforeLoad: wrapEngineRuns, beforeLoadArg: { failWhenAsked: true } });
});

test('すべて prints the three reports, not the analysis', async () => {
  await withPage(async (session) => {
    await session.openScoreFile(files.demo);
    await session.setSettings({ analysis: true });
    assert.equal(await session.run(), 'processed');
    const sheets = async (report) => {
      await session.choosePreview(report);
      return session.page.evaluate(() => ({
        count: Number.parseInt(document.getElementById('sheet-count').textContent, 10),
        frames: document.querySelectorAll('#preview .sheet').length,
      }));
    };
    const each = [];
    for (const report of [0, 1, 2, 3, 4]) each.push(await sheets(report));
    assert.ok(each.every(({ count, frames }) => count > 0 && count === frames));
    const three = each[0].count + each[1].count + each[2].count;
    assert.deepEqual(await sheets(-1), { count: three, frames: three });
  });
});

test('成績分析 and 個人成績票 are offered for printing only while the analysis is asked for', async () => {
  await withPage(async (session) => {
    await session.openScoreFile(files.demo);
    const offered = () => session.page.$$eval('#report-choice option', (options) => options.map((o) => o.textContent));
    assert.equal(await session.run(), 'processed');
    const three = await offered();
    assert.equal(three.length, 4);
    let before = await session.runCount();
    await session.setSettings({ analysis: true });
    assert.equal(await session.waitForRun(before), 'processed');
    assert.deepEqual(await offered(), [...three, '成績分析：学年と組ごとの統計と分布', '個人成績票：一人一枚の成績票']);
    await session.choosePreview(4);
    before = await session.runCount();
    await session.setSettings({ analysis: false });
    assert.equal(await session.waitForRun(before), 'processed');
    assert.deepEqual(await offered(), three);
    assert.equal(await session.page.$eval('#report-choice', (select) => select.value), '-1');
  });
});

// Faulty files: the list must say what Error.txt says, each entry with the
// line it names (and the character it names) beneath it.
const FAULT_CASES = [
  { file: 'faulty', lines: [8, 48, 49] },
  { file: 'faultyUtf8', lines: [9], character: '\u2665' },
  { file: 'longLine', lines: [51] },
  { file: 'typos', lines: [20, 30] },
  { file: 'typosUtf8', lines: [20, 30] },
];

test('faults are listed as the error viewer lists them, and Error.txt is saved as kotena-batch writes it', async (t) => {
  for (const { file, lines, character } of FAULT_CASES) {
    await t.test(file, async () => {
      await withPage(async (session) => {
        await session.openScoreFile(files[file]);
        assert.equal(await session.run(), 'faults');
        assert.match(await session.statusText(), /データファイルにエラーあり/);
        const batch = batchRun(files[file], WINDOW_DEFAULTS, path.join(scratch, 'out'));
        assert.equal(batch.status, 1);
        const listed = await session.listedFaults();
        assert.deepEqual(listed.map((fault) => fault.entry), errorTxtEntries(batch.errorTxt));

        const name = path.basename(files[file]);
        const fileLines = scoreFileLines(files[file]);
        const named = listed.map((fault) => Number(fault.entry.slice(name.length + 1).split(' ')[0]));
        assert.deepEqual(named, lines);
        for (const [i, fault] of listed.entries()) {
          const shown = fileLines[named[i] - 1].replace(/[\u0000-\u001f]/g,
                                                        (c) => String.fromCharCode(0x2400 + c.charCodeAt(0)));
          const quoted = [`　${named[i]} 行目：${shown}`];
          if (character) quoted.unshift(`　文字：「${character}」`);
          assert.deepEqual(fault.quoted, quoted);
        }
        assert.equal(await session.shown('#results'), false);

        const saved = await session.download('#save-error');
        assert.equal(saved.name, 'Error.txt');
        assert.ok(Buffer.compare(saved.bytes, batch.errorTxt) === 0, 'Error.txt as kotena-batch writes it');
      });
    });
  }
});

// Files that are not score files: the window's words, then what a score
// file starts with and where 使い方 tells more.
const NOT_SCORE_CASES = ['notScores', 'workbook', 'picture'];

test('a file that is not a score file is refused as the window refuses it, and the page says what one is', async (t) => {
  await withPage(async (session) => {
    const manual = await session.page.evaluate(async () => (await KotenaEngine()).manual().split('\n'));
    for (const file of NOT_SCORE_CASES) {
      await t.test(file, async () => {
        await session.openScoreFile(files[file]);
        assert.equal(await session.run(), 'not_a_score_file');
        const [words, hint] = await session.page.$eval('#status', (status) => [status.firstChild.textContent,
                                                                                status.querySelector('.detail').textContent]);
        assert.equal(words, 'データファイルにエラーあり：コテナのデータではない');
        assert.match(hint, /「F,KOTENA」の行で始まる/);
        const section = /「使い方」の「([^」]+)」/.exec(hint);
        assert.ok(section && manual.includes(section[1]), `${hint}: no such section in 使い方`);
        assert.equal(batchRun(files[file], WINDOW_DEFAULTS, path.join(scratch, 'out')).status, 2);
        assert.equal(await session.shown('#results'), false);
        assert.equal(await session.shown('#faults'), false);
      });
    }
  });
});

// Each case: a file the page does not take. It leaves no file loaded and no
// results of the file before, and says so.
const REFUSED_CASES = [
  { what: 'far too big to be a score file', status: /大きすぎる/,
    file: (folder) => {
      const huge = path.join(folder, 'huge.csv');
      fs.writeFileSync(huge, Buffer.alloc(33 << 20, 0x41));
      return huge;
    } },
  { what: 'unreadable', status: /開けない/,
    file: () => files.faulty,
    before: (session) => session.page.evaluate(() => {
      window.readFile = File.prototype.arrayBuffer;
      File.prototype.arrayBuffer = () => Promise.reject(new DOMException('gone', 'NotReadableError'));
    }),
    after: (session) => session.page.evaluate(() => { File.prototype.arrayBuffer = window.readFile; }) },
];

test('a file the page does not take leaves no file and no results behind', async (t) => {
  await withPage(async (session) => {
    for (const { what, status, file, before, after } of REFUSED_CASES) await t.test(what, async () => {
      const refused = file(scratch);
      try {
        await session.openScoreFile(files.demo);
        assert.equal(await session.run(), 'processed');
        await before?.(session);
        await (await session.page.$('#score-file')).uploadFile(refused);
        await session.page.waitForFunction((pattern) => new RegExp(pattern).test(document.getElementById('status').textContent),
                                           {}, status.source);
        assert.match(await session.statusText(), /ファイルは開いていません/);
        assert.equal(await session.page.$eval('#file-name', (name) => name.textContent), 'まだファイルを開いていません。');
        assert.equal(await session.page.$eval('#run', (run) => run.disabled), true, '集計 with no file');
        assert.equal(await session.shown('#results'), false);
      } finally {
        await after?.(session);
        if (refused !== files.faulty) fs.rmSync(refused);
      }
    });
  });
});

// What the count boxes keep of what is entered: the window's spin boxes
// hold a count within their range, and their default when emptied.
const COUNT_CASES = [
  { entered: '', kept: WINDOW_DEFAULTS },
  { entered: '0', kept: { subjectsPerPage: 1, classesPerPage: 1 } },
  { entered: '99', kept: { subjectsPerPage: 20, classesPerPage: 12 } },
  { entered: '3', kept: { subjectsPerPage: 3, classesPerPage: 3 } },
];

test('the count boxes keep what the window\'s spin boxes keep', async () => {
  await withPage(async (session) => {
    for (const { entered, kept } of COUNT_CASES) {
      await session.setSettings({ subjectsPerPage: 9, classesPerPage: 9 });
      await session.setSettings({ subjectsPerPage: entered, classesPerPage: entered });
      const { subjectsPerPage, classesPerPage } = await session.settings();
      assert.deepEqual({ subjectsPerPage, classesPerPage },
                       { subjectsPerPage: kept.subjectsPerPage, classesPerPage: kept.classesPerPage }, `entered "${entered}"`);
    }
  });
});

// A school laptop's screen, 1366 × 768, less the browser's bars and the task
// bar: the page says at once that it keeps nothing, and the step to take next
// stands in view, not under something else.
test('on a small laptop screen the next step is always in view', async () => {
  await withPage(async (session) => {
    const inView = (selector) => session.page.$eval(selector, (element) => {
      const box = element.getBoundingClientRect();
      const onTop = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return box.top >= 0 && box.bottom <= window.innerHeight && box.height > 0 && element.contains(onTop);
    });
    assert.equal(await inView('#keeps-nothing'), true, 'that the page keeps nothing');
    assert.equal(await inView('#open-label'), true, '得点ファイルを開く');
    await session.openScoreFile(files.demo);
    assert.equal(await inView('#run'), true, '集計 after opening');
    await session.page.$eval('#analysis', (box) => box.scrollIntoView({ block: 'end' }));
    assert.equal(await inView('#run'), true, '集計 under the last setting');
    assert.equal(await session.run(), 'processed');
    assert.equal(await inView('#file-list a'), true, 'the report files after 集計');
  }, { viewport: { width: 1366, height: 620 } });
});

// What the text boxes keep of what is typed: the window's limits in CP932
// bytes (29 for the exam name, 9 for the grade), and no character CP932
// cannot hold.
const TYPING_CASES = [
  { box: 'exam', typed: '第１回実力試験（追試験・再試験を含む）', kept: '第１回実力試験（追試験・再試', refusal: '試験名は全角14文字（半角29文字）までです。' },
  { box: 'exam', typed: 'Mock exam 2 for the third grade', kept: 'Mock exam 2 for the third gra', refusal: '試験名は全角14文字（半角29文字）までです。' },
  { box: 'exam', typed: '期末♥試験', kept: '期末試験', refusal: 'この文字は使えない' },
  { box: 'grade', typed: '３年理系Ａ', kept: '３年理系', refusal: '学年は全角4文字（半角9文字）までです。' },
  { box: 'grade', typed: 'ｶﾀｶﾅ3年', kept: 'ｶﾀｶﾅ3年', refusal: '' },
];

test('the text boxes keep what the window\'s boxes keep', async (t) => {
  await withPage(async (session) => {
    for (const { box, typed, kept, refusal } of TYPING_CASES) {
      await t.test(`${box}: ${typed}`, async () => {
        await session.page.$eval(`#${box}`, (input) => { input.select(); });
        await session.page.keyboard.press('Backspace');
        await session.page.type(`#${box}`, typed);
        assert.equal(await session.page.$eval(`#${box}`, (input) => input.value), kept);
        assert.equal(await session.page.$eval(`#${box}-refusal`, (message) => message.textContent), refusal);
        await session.page.$eval(`#${box}-refusal`, (message) => { message.textContent = ''; });
      });
    }
  });
});

test('the limit file is processed and its sheets are drawn only as they come into view', async () => {
  await withPage(async (session) => {
    await session.openScoreFile(files.limit);
    assert.equal(await session.run(), 'processed');
    // The sheets near the view (within half a view, as the preview looks
    // ahead) are drawn one after the other, and no others.
    const sheets = await session.page.evaluate(() => new Promise((resolve) => {
      const preview = document.getElementById('preview');
      const boxes = [...preview.querySelectorAll('.sheet')];
      const near = new Set();
      const observer = new IntersectionObserver((seen) => {
        for (const entry of seen) {
          if (entry.isIntersecting) near.add(entry.target);
          else near.delete(entry.target);
        }
      }, { root: preview, rootMargin: '50% 0px' });
      for (const box of boxes) observer.observe(box);
      const look = () => {
        const drawn = boxes.filter((box) => box.querySelector('svg'));
        if (near.size === 0 || [...near].some((box) => !box.querySelector('svg'))) return requestAnimationFrame(look);
        observer.disconnect();
        resolve({
          frames: boxes.length,
          near: near.size,
          drawnElsewhere: drawn.filter((box) => !near.has(box)).length,
          count: document.getElementById('sheet-count').textContent,
        });
      };
      requestAnimationFrame(look);
    }));
    assert.equal(sheets.count, `${sheets.frames} 枚`);
    assert.equal(sheets.drawnElsewhere, 0, 'sheets far from the view drawn');
    assert.ok(sheets.near < sheets.frames / 4, `${sheets.near} of ${sheets.frames} sheets near the view`);
    await session.page.$eval('#preview', (preview) => { preview.scrollTop = preview.scrollHeight; });
    await session.page.waitForFunction(() => {
      const boxes = document.querySelectorAll('#preview .sheet');
      return boxes[boxes.length - 1].querySelector('svg') !== null;
    });
  });
});

// The window's ways that the page does not have: its menus, the editor, files
// written beside the score file, the trash, PDF files.
const WINDOW_ONLY_WORDS = ['「ファイル」', '「データ処理」', '「結果出力」', 'データ修正', 'ごみ箱', '初期画面',
                           'プレビュー', 'PDF.pdf', '書き出します'];

test('使い方 shows the manual in the page\'s words, and the page its version', async () => {
  await withPage(async (session) => {
    await session.page.click('#manual-open');
    const shown = await session.page.evaluate(async () => {
      const engine = await KotenaEngine();
      const dialog = document.getElementById('manual');
      const controls = Array.from(document.querySelectorAll('#screen button, #screen label, #screen h2, #screen h3'),
                                  (control) => control.textContent.trim());
      return {
        open: dialog.open,
        lines: Array.from(document.querySelectorAll('#manual-text > div'), (row) => row.textContent.replace(/^\u00a0$/, '')),
        manual: engine.manual(),
        controls,
        version: engine.version(),
        shownVersion: document.getElementById('version').textContent,
      };
    });
    assert.equal(shown.open, true);
    assert.equal(shown.lines.join('\n'), shown.manual);
    assert.match(shown.manual, /\[1\] はじめに/);
    assert.deepEqual(WINDOW_ONLY_WORDS.filter((words) => shown.manual.includes(words)), []);
    // The buttons and places it sends the teacher to are on the page.
    for (const name of ['得点ファイルを開く…', '集計', '印刷…', 'Error.txt を保存', 'エラー箇所の表示', '使い方']) {
      assert.ok(shown.manual.includes(`「${name}」`), `the manual names 「${name}」`);
      assert.ok(shown.controls.some((control) => control.endsWith(name) || control.startsWith(name)), `${name} on the page`);
    }
    assert.equal(shown.shownVersion, shown.version);
    await session.page.click('#manual-close');
    assert.equal(await session.page.$eval('#manual', (dialog) => dialog.open), false);
  });
});
