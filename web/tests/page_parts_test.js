'use strict';

// The page's own small parts, without a browser: how a text box takes an
// edit, and the .zip writer read back by Python's zipfile and Info-ZIP.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const acceptSettingText = require('../page/setting_text');
const ZipFile = require('../page/zip');

// CP932 lengths as the engine gives them, for the characters used below:
// ASCII and half-width katakana one byte, ♥ none, the rest two.
function cp932Length(text) {
  let length = 0;
  for (const character of text) {
    if (character === '\u2665') return -1;
    const code = character.codePointAt(0);
    length += code < 0x80 || (code >= 0xff61 && code <= 0xff9f) ? 1 : 2;
  }
  return length;
}

// Each row: the text before, the box's text after the edit with the caret,
// the limit, and what the box keeps, the caret then and why it refused.
const EDIT_CASES = [
  ['typed, fits', '前期', '前期中', 3, 9, '前期中', 3, null],
  ['typed past the limit', '１２３４', '１２３４５', 5, 9, '１２３４', null, 'too_long'],
  ['half-width fills the last byte', '１２３４', '１２３４5', 5, 9, '１２３４5', 5, null],
  ['pasted in the middle, cut to the room', 'AB', 'A全角文字列B', 6, 9, 'A全角文B', 4, 'too_long'],
  ['pasted over a selection', 'ABCDEFGH', 'AB１２３４GH', 6, 9, 'AB１２GH', 4, 'too_long'],
  ['a character CP932 cannot hold', '期末', '期\u2665末', 2, 29, '期末', null, 'unencodable'],
  ['deleting always fits', '１２３４', '１２４', 2, 9, '１２４', 2, null],
  ['half-width katakana, one byte each', '', 'ｶﾀｶﾅｶﾀｶﾅｶ', 9, 9, 'ｶﾀｶﾅｶﾀｶﾅｶ', 9, null],
  ['a paste that exactly fills the room', 'AB', 'A１２３４５B', 6, 10, 'A１２３４B', 5, 'too_long'],
  ['the kept head stops at the caret', 'ABA', 'ABABA', 2, 4, 'ABAA', 3, 'too_long'],
];

test('a text box takes an edit as the window\'s boxes take it', () => {
  for (const [what, before, after, cursor, limit, text, caret, refusal] of EDIT_CASES) {
    assert.deepEqual(acceptSettingText(before, after, cursor, limit, cp932Length), { text, cursor: caret, refusal },
                     what);
  }
});

test('CRC-32 gives the check value of its standard', () => {
  assert.equal(ZipFile.crc32(new TextEncoder().encode('123456789')), 0xcbf43926);
  assert.equal(ZipFile.crc32(new Uint8Array(0)), 0);
});

// Archives read back: Python lists names, flags, methods and contents, and
// Info-ZIP's unzip tests every CRC.
const ZIP_CASES = [
  { what: 'no file at all', files: [] },
  { what: 'Japanese names and an empty file', files: [
    { name: '学年TeX.tex', bytes: new Uint8Array([0x8a, 0x77, 0x94, 0x4e, 0x0d, 0x0a]) },
    { name: '平均TeX.tex', bytes: new Uint8Array(0) },
    { name: 'Kotena3.dat', bytes: new TextEncoder().encode('$,1,1\r\n') },
  ] },
  { what: 'every byte value', files: [{ name: 'bytes.bin', bytes: Uint8Array.from({ length: 512 }, (_, i) => i % 256) }] },
];

// The end record by hand: Python and unzip take an entry count of 0 on this
// disk for a count, but stricter readers refuse such an archive.
function endRecord(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset + bytes.length - 22, 22);
  return {
    signature: view.getUint32(0, true), disk: view.getUint16(4, true), centralDisk: view.getUint16(6, true),
    entriesHere: view.getUint16(8, true), entries: view.getUint16(10, true), comment: view.getUint16(20, true),
  };
}

test('the .zip is read back whole by Python and unzip, names flagged UTF-8 and made on Unix', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kotena-zip-'));
  try {
    for (const { what, files } of ZIP_CASES) {
      const file = path.join(folder, 'out.zip');
      const bytes = ZipFile.build(files, new Date(2026, 2, 31, 14, 5, 58));
      fs.writeFileSync(file, bytes);
      assert.deepEqual(endRecord(bytes), { signature: 0x06054b50, disk: 0, centralDisk: 0, entriesHere: files.length,
                                           entries: files.length, comment: 0 }, what);
      if (files.length > 0) {
        execFileSync('unzip', ['-tq', file]);
        // Debian's unzip reads the names of an archive made on MS-DOS as code page 437, flag or not.
        const listed = execFileSync('unzip', ['-l', file], { encoding: 'utf8', env: { ...process.env, LANG: 'C.UTF-8' } });
        for (const { name } of files) assert.match(listed, new RegExp(` ${name.replace('.', '\\.')}\n`), what);
      }
      const read = JSON.parse(execFileSync('python3', ['-c', `
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    print(json.dumps([[i.filename, i.flag_bits, i.compress_type, list(i.date_time), i.create_system,
                       oct(i.external_attr >> 16), z.read(i).hex()] for i in z.infolist()]))
`, file], { encoding: 'utf8' }));
      assert.deepEqual(read, files.map(({ name, bytes }) => [name, 0x800, 0, [2026, 3, 31, 14, 5, 58], 3, '0o100644',
                                                              Buffer.from(bytes).toString('hex')]), what);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
