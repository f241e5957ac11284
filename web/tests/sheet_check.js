'use strict';

// Where the words of a printed PDF stand (pdftotext -bbox-layout), and the
// rules of the sheets it was printed from (the page's SVG): every word must
// lie on its page, and a word in a table inside the cell around it.
const { execFileSync } = require('node:child_process');

// Rules closer than this to a word's box still count as outside it: the
// half width of the heaviest rule, and the rounding of both files.
const TOLERANCE = 0.75;

// [{width, height, words: [{text, xMin, yMin, xMax, yMax}]}], in points
// from the top left corner of each page.
function pdfWords(pdfFile) {
  const xhtml = execFileSync('pdftotext', ['-bbox-layout', pdfFile, '-'], { encoding: 'utf8', maxBuffer: 1 << 28 });
  const pages = [];
  const pageTag = /<page width="([\d.]+)" height="([\d.]+)">([\s\S]*?)<\/page>/g;
  const wordTag = /<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)<\/word>/g;
  for (const [, width, height, body] of xhtml.matchAll(pageTag)) {
    const words = [...body.matchAll(wordTag)].map(([, xMin, yMin, xMax, yMax, text]) => ({
      text: text.replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"'),
      xMin: Number(xMin), yMin: Number(yMin), xMax: Number(xMax), yMax: Number(yMax),
    }));
    pages.push({ width: Number(width), height: Number(height), words });
  }
  return pages;
}

// The straight rules of a sheet's SVG: the M…L… segments of its paths,
// horizontal ones as {y, from, to} and vertical ones as {x, from, to}.
function sheetRules(svg) {
  const horizontal = [];
  const vertical = [];
  for (const [, d] of svg.matchAll(/<path [^>]*\bd="([^"]*)"/g)) {
    for (const [, x1, y1, x2, y2] of d.matchAll(/M([\d.-]+) ([\d.-]+)L([\d.-]+) ([\d.-]+)/g)) {
      const [a, b, c, e] = [x1, y1, x2, y2].map(Number);
      if (b === e) horizontal.push({ y: b, from: Math.min(a, c), to: Math.max(a, c) });
      else if (a === c) vertical.push({ x: a, from: Math.min(b, e), to: Math.max(b, e) });
    }
  }
  return { horizontal, vertical };
}

function outsidePage(word, page) {
  return word.xMin < -TOLERANCE || word.yMin < -TOLERANCE || word.xMax > page.width + TOLERANCE ||
         word.yMax > page.height + TOLERANCE;
}

// The cell around the middle of `word`: the nearest rules on each side that
// reach past it. Nothing when the word stands outside the tables.
function cellAround(word, rules) {
  const x = (word.xMin + word.xMax) / 2;
  const y = (word.yMin + word.yMax) / 2;
  const across = rules.vertical.filter((rule) => rule.from <= y && y <= rule.to);
  const along = rules.horizontal.filter((rule) => rule.from <= x && x <= rule.to);
  const left = Math.max(...across.filter((rule) => rule.x <= x).map((rule) => rule.x));
  const right = Math.min(...across.filter((rule) => rule.x >= x).map((rule) => rule.x));
  const top = Math.max(...along.filter((rule) => rule.y <= y).map((rule) => rule.y));
  const bottom = Math.min(...along.filter((rule) => rule.y >= y).map((rule) => rule.y));
  if (![left, right, top, bottom].every(Number.isFinite)) return null;
  return { left, right, top, bottom };
}

// Words that cross a side of their cell: across its width, where a long
// name or number would run into the next column, and up or down, by more
// than the font's own leading.
function wordsOutOfCells(page, rules) {
  const out = [];
  for (const word of page.words) {
    const cell = cellAround(word, rules);
    if (!cell) continue;
    if (word.xMin < cell.left - TOLERANCE || word.xMax > cell.right + TOLERANCE ||
        word.yMin < cell.top - TOLERANCE || word.yMax > cell.bottom + TOLERANCE) {
      out.push({ ...word, cell });
    }
  }
  return out;
}

module.exports = { pdfWords, sheetRules, outsidePage, wordsOutOfCells, cellAround };
