#!/usr/bin/env python3
"""Compares the sheets of two sets of PDF reports as a reader sees them:
the number of sheets, and on each sheet every word (pdftotext -bbox-layout)
with its box, within a tolerance in points.

    bench/compare_pdf_words.py BEFORE AFTER [TOLERANCE]

BEFORE and AFTER are PDF files, or folders compared file by file (every
*.pdf below them, by relative path). TOLERANCE defaults to 0.5 pt. Prints
each difference (at most 10 a file) and a summary; the status is 1 when
something differs.
"""
import html
import os
import re
import subprocess
import sys

WORD = re.compile(r'<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">(.*?)</word>')
PAGE = re.compile(r"<page ")


def sheets(path):
    text = subprocess.run(["pdftotext", "-bbox-layout", path, "-"], check=True, capture_output=True,
                          text=True).stdout
    pages = []
    for chunk in PAGE.split(text)[1:]:
        pages.append([(html.unescape(m.group(5)), *map(float, m.group(1, 2, 3, 4))) for m in WORD.finditer(chunk)])
    return pages


def matched(pa, pb):
    """Pairs the words of two sheets: each word with the nearest one of the
    same text (pdftotext may order words of one line differently when they
    move by a hundredth of a point). Returns the pairs and the words left."""
    by_text = {}
    for w in pb:
        by_text.setdefault(w[0], []).append(w)
    pairs, left = [], []
    for w in pa:
        candidates = by_text.get(w[0])
        if not candidates:
            left.append(w[0])
            continue
        best = min(range(len(candidates)),
                   key=lambda i: max(abs(x - y) for x, y in zip(w[1:], candidates[i][1:])))
        pairs.append((w, candidates.pop(best)))
    left += [w[0] for ws in by_text.values() for w in ws]
    return pairs, left


def compare(before, after, tolerance):
    a, b = sheets(before), sheets(after)
    problems = []
    if len(a) != len(b):
        problems.append(f"{len(a)} sheets before, {len(b)} after")
    words = moved = 0
    worst = 0.0
    for n, (pa, pb) in enumerate(zip(a, b), 1):
        pairs, left = matched(pa, pb)
        if left:
            problems.append(f"sheet {n}: words on one side only: {left[:6]}")
        for wa, wb in pairs:
            words += 1
            d = max(abs(x - y) for x, y in zip(wa[1:], wb[1:]))
            worst = max(worst, d)
            if d > tolerance:
                moved += 1
                if moved <= 5:
                    problems.append(f"sheet {n}: {wa[0]} moved by {d:.3f} pt")
    return problems, words, worst


def pairs(before, after):
    if os.path.isfile(before):
        yield before, after, os.path.basename(before)
        return
    for root, _, files in os.walk(before):
        for name in sorted(files):
            if name.endswith(".pdf"):
                path = os.path.join(root, name)
                rel = os.path.relpath(path, before)
                yield path, os.path.join(after, rel), rel


def main():
    before, after = sys.argv[1], sys.argv[2]
    tolerance = float(sys.argv[3]) if len(sys.argv) > 3 else 0.5
    status = 0
    files = words = 0
    worst = 0.0
    for a, b, name in sorted(pairs(before, after), key=lambda p: p[2]):
        files += 1
        if not os.path.exists(b):
            print(f"{name}: missing after")
            status = 1
            continue
        problems, n, w = compare(a, b, tolerance)
        words += n
        worst = max(worst, w)
        for p in problems[:10]:
            print(f"{name}: {p}")
        if problems:
            status = 1
    print(f"{files} files, {words} words compared; largest move {worst:.4f} pt; "
          f"{'differences found' if status else 'same sheets, words and places'}")
    return status


if __name__ == "__main__":
    sys.exit(main())
