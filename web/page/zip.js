'use strict';

// A .zip of the report files, stored without compression: the reports are a
// few hundred kilobytes at most, and a plain archive needs no library. Names
// are UTF-8 with the flag that says so (bit 11), so that Windows Explorer
// shows 学年TeX.tex and not mojibake.
const ZipFile = (() => {
  let crcTable = null;

  function crc32(bytes) {
    if (!crcTable) {
      crcTable = new Uint32Array(256);
      for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c >>> 0;
      }
    }
    let crc = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  // MS-DOS date and time, local, as Explorer shows them; the format starts in 1980.
  function dosStamp(date) {
    const year = Math.min(Math.max(date.getFullYear(), 1980), 2107);
    return {
      time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
      date: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
    };
  }

  const UTF8_NAMES = 0x0800;
  const STORED = 0;
  const VERSION = 20;  // 2.0: what a stored entry needs
  // Made on Unix: Info-ZIP's unzip takes the names of an MS-DOS archive for
  // code page 437 whatever the UTF-8 flag says. A plain file, rw-r--r--.
  const MADE_BY = (3 << 8) | VERSION;
  const FILE_ATTRIBUTES = (0o100644 << 16) >>> 0;

  // The bytes of a .zip holding `files` ([{name, bytes}]) in their order,
  // each dated `date`. Throws a RangeError past the 4 GB of a plain zip.
  function build(files, date = new Date()) {
    const stamp = dosStamp(date);
    const encoder = new TextEncoder();
    const entries = files.map((file) => ({
      name: encoder.encode(file.name),
      bytes: file.bytes,
      crc: crc32(file.bytes),
    }));
    let localSize = 0;
    let centralSize = 0;
    for (const entry of entries) {
      entry.offset = localSize;
      localSize += 30 + entry.name.length + entry.bytes.length;
      centralSize += 46 + entry.name.length;
    }
    if (localSize + centralSize + 22 > 0xffffffff || entries.length > 0xffff) throw new RangeError('zip too large');

    const out = new Uint8Array(localSize + centralSize + 22);
    const view = new DataView(out.buffer);
    let at = 0;
    const u16 = (value) => { view.setUint16(at, value, true); at += 2; };
    const u32 = (value) => { view.setUint32(at, value, true); at += 4; };
    const put = (bytes) => { out.set(bytes, at); at += bytes.length; };

    for (const entry of entries) {
      u32(0x04034b50);
      u16(VERSION);
      u16(UTF8_NAMES);
      u16(STORED);
      u16(stamp.time);
      u16(stamp.date);
      u32(entry.crc);
      u32(entry.bytes.length);
      u32(entry.bytes.length);
      u16(entry.name.length);
      u16(0);
      put(entry.name);
      put(entry.bytes);
    }
    const centralStart = at;
    for (const entry of entries) {
      u32(0x02014b50);
      u16(MADE_BY);
      u16(VERSION);
      u16(UTF8_NAMES);
      u16(STORED);
      u16(stamp.time);
      u16(stamp.date);
      u32(entry.crc);
      u32(entry.bytes.length);
      u32(entry.bytes.length);
      u16(entry.name.length);
      u16(0);  // extra field
      u16(0);  // comment
      u16(0);  // disk
      u16(0);  // internal attributes
      u32(FILE_ATTRIBUTES);
      u32(entry.offset);
      put(entry.name);
    }
    u32(0x06054b50);
    u16(0);
    u16(0);
    u16(entries.length);
    u16(entries.length);
    u32(centralSize);
    u32(centralStart);
    u16(0);
    return out;
  }

  return { build, crc32 };
})();

if (typeof module !== 'undefined') module.exports = ZipFile;
