'use strict';

// The score files the page is tried with, made from samples/demo.csv in a
// folder of their own: the file as it is, in UTF-8 with a byte-order mark,
// under a name with two dots, with faults in Shift-JIS and in UTF-8 (a line
// too long, scores typed wrong among them), files
// that are not score files (a CSV without its F row, a workbook, a picture),
// and the benchmarks' limit file (600 students).
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { tools } = require('./tools');
const ZipFile = require('../page/zip');

const BOM = Buffer.from([0xef, 0xbb, 0xbf]);

// The demo's lines (Shift-JIS bytes, without their CR LF), numbered from 1.
function demoLines() {
  const bytes = fs.readFileSync(path.join(tools.root, 'samples/demo.csv'));
  const lines = [];
  for (let start = 0; start < bytes.length;) {
    let end = bytes.indexOf('\r\n', start);
    if (end < 0) end = bytes.length;
    lines.push(bytes.subarray(start, end));
    start = end + 2;
  }
  return lines;
}

// Replaces the ASCII text `from` by `to` in the Shift-JIS line `line`
// (1-based) of `lines`; ASCII edits leave every double-byte character whole.
function editLine(lines, line, from, to) {
  const text = lines[line - 1].toString('latin1');
  if (!text.includes(from)) throw new Error(`line ${line} has no ${from}`);
  lines[line - 1] = Buffer.from(text.replace(from, to), 'latin1');
}

const joined = (lines) => Buffer.concat(lines.flatMap((line) => [line, Buffer.from('\r\n')]));
const utf8 = (shiftJis) => Buffer.from(new TextDecoder('shift_jis').decode(shiftJis), 'utf8');

function makeScoreFiles() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kotena-web-'));
  const write = (name, bytes) => {
    fs.writeFileSync(path.join(folder, name), bytes);
    return path.join(folder, name);
  };
  const demo = joined(demoLines());

  // Shift-JIS: a score above its full marks in a line with a NUL (which ends
  // the line for the passes, not for the teacher reading it), and a class
  // out of order.
  const faulty = demoLines();
  editLine(faulty, 8, ',62,34,', ',620,34,');
  faulty[7] = Buffer.concat([faulty[7], Buffer.from('\0,memo')]);
  editLine(faulty, 48, '$,2,', '$,4,');

  // UTF-8 with a byte-order mark: a name with a character Shift-JIS cannot
  // hold, in a line that holds a tab too.
  const faultyUtf8 = demoLines().map((line) => Buffer.from(new TextDecoder('shift_jis').decode(line), 'utf8'));
  faultyUtf8[8] = Buffer.from(faultyUtf8[8].toString('utf8').replace('西田', '西\u2665田').replace(',51,', ',51\t,'));

  // A comment row of 602 bytes as line 51: every line from it on would be
  // lost to a run that did not stop there.
  const longLine = demoLines();
  longLine.splice(50, 0, Buffer.concat([Buffer.from('%,'), Buffer.alloc(600, 'x')]));

  // Scores typed wrong: 8O and abc would read as 8 and 0.
  const typos = demoLines();
  editLine(typos, 20, ',73,72,', ',8O,72,');
  editLine(typos, 30, ',49,48,', ',49,abc,');

  const limit = path.join(folder, 'limit.csv');
  execFileSync(tools.limitFileWriter, [limit]);
  return {
    folder,
    demo: write('demo.csv', demo),
    demoDotted: write('demo.v2.csv', demo),
    demoBom: write('demo-bom.csv', Buffer.concat([BOM, utf8(demo)])),
    faulty: write('faulty.csv', joined(faulty)),
    faultyUtf8: write('faulty-utf8.csv', Buffer.concat([BOM, joined(faultyUtf8)])),
    longLine: write('long-line.csv', joined(longLine)),
    typos: write('typos.csv', joined(typos)),
    typosUtf8: write('typos-utf8.csv', Buffer.concat([BOM, utf8(joined(typos))])),
    notScores: write('not-scores.csv', Buffer.from('a,b,c\r\n1,2,3\r\n')),
    workbook: write('scores.xlsx', ZipFile.build([{ name: '[Content_Types].xml', bytes: Buffer.from('<Types/>') }])),
    picture: write('scores.png', Buffer.from('89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489', 'hex')),
    limit,
  };
}

// The lines of a score file as the error viewer quotes them: decoded from its
// encoding, without the byte-order mark and line ends.
function scoreFileLines(file) {
  let bytes = fs.readFileSync(file);
  const isUtf8 = bytes.subarray(0, 3).equals(BOM);
  if (isUtf8) bytes = bytes.subarray(3);
  const text = new TextDecoder(isUtf8 ? 'utf-8' : 'shift_jis').decode(bytes);
  return text.split('\n').map((line) => line.replace(/\r$/, ''));
}

module.exports = { makeScoreFiles, scoreFileLines };
