#!/usr/bin/env python3
"""Writes a random score file and prints kotena-batch options to run it with.

    bench/random_score_file.py SEED OUT_FILE

The same seed always gives the same file and options. One file in five is
sound; the others carry one to three kinds of damage (odd class numbers, a
bad score, rows of the wrong length, an overlong line, ...), so that faults
and their log are compared too. Names mix kanji, ASCII, characters LaTeX and
CSV must escape and half-width katakana; one file in seven is UTF-8.
"""
import random
import sys

seed, out = int(sys.argv[1]), sys.argv[2]
r = random.Random(seed)


def chance(p):
    return r.random() < p


DAMAGE = ["26 subjects", "14 classes", "first class", "weights", "counts", "52 students", "empty name",
          "bad score", "short row", "long row", "swapped rows", "overlong line", "numbers", "class gap",
          "repeated class", "descending classes"]
sound = chance(0.2)
damage = set() if sound else set(r.sample(DAMAGE, r.randint(1, 3)))


def damaged(p, kind):
    """True at rate p for a chosen kind of damage, rarely for the others."""
    if sound:
        return False
    return chance(min(1.0, p * 20) if kind in damage else p / 4)


KANJI = "生徒山田太郎花子佐藤鈴木高橋一二三国語数学英語理科社会物理化学生物地学日本史世界史現代文古典"
AWKWARD = '#$%&_{}~^\\"ｶﾞｳﾞｰ･｡ﾊﾟ'


def name(most):
    size = r.randint(0, most)
    alphabet = r.choice([KANJI, "abcdefghijkXYZ0123456789 ", KANJI + "abc 12" + AWKWARD, "ＡＢＣアイウエオ表ソ能予x"])
    return "".join(r.choice(alphabet) for _ in range(size))


def number(v):
    """A number as a spreadsheet or a hand may write it."""
    k = r.random()
    if not ("numbers" in damage and k < 0.5) and (sound or k < 0.93):
        return str(v)
    return r.choice([" %d", "+%d", "0%d", "%dx", "%d ", "\t%d"]) % v


subjects = 26 if damaged(0.03, "26 subjects") else r.randint(1, 25)
classes = 14 if damaged(0.03, "14 classes") else r.randint(1, 13)
first = r.randint(-3, 200) if damaged(0.05, "first class") else r.randint(0, 20)
largest = r.randint(1, 8) if chance(0.3) else r.randint(1, 51)
ties = chance(0.3)
missing = r.choice([0, 5, 25, 100])

lines = [r.choice(["F,KOTENA", "F,kotena", "  F,Kotena,,", "F,KOTENA,x"])]
if chance(0.5):
    lines.append("%," + name(10))
lines.append(",".join(["#", "組", "番", "氏名"] + [name(5) or "s%d" % s for s in range(subjects)]))
full, weights = [100] * subjects, [1] * subjects
if chance(0.5):
    marks = [r.choice([100, 100, 50, 200, r.randint(0, 300)]) for _ in range(subjects)]
    given = [r.choice([1, 1, 2, 0, 3, r.randint(-2, 9) if "weights" in damage else r.randint(0, 9)])
             for _ in range(subjects)]
    marks_count = max(0, subjects + r.choice([-1, 1])) if damaged(0.05, "counts") else subjects
    weights_count = max(0, subjects + r.choice([-1, 1])) if damaged(0.05, "counts") else subjects
    if chance(0.8):
        full = marks
        lines.append(r.choice(["m", "M", " m"]) + ",,,," + ",".join(map(str, marks[:marks_count])) +
                     (",,," if chance(0.2) else ""))
    if chance(0.8):
        weights = given
        lines.append("!,,,," + ",".join(number(w) for w in given[:weights_count]))

rows = []
for k in range(classes):
    class_no = first + k + (1 if "class gap" in damage and k >= classes // 2 else 0)
    if "repeated class" in damage and k == classes - 1 and classes > 1:
        class_no = first
    if "descending classes" in damage:
        class_no = first + classes - 1 - k
    size = 52 if damaged(0.002, "52 students") else r.randint(1, largest)
    for n in range(1, size + 1):
        student = name(14) if not chance(0.05) else name(20)
        if student == "" and not damaged(0.1, "empty name"):
            student = "x"  # an empty cell would vanish and shift the scores
        row = ["$", number(class_no), number(n), student]
        absent_from_all = chance(0.03)
        for s in range(subjects):
            if absent_from_all:
                v = r.choice([888, 999])
            elif missing and r.randint(1, missing) == 1:
                v = 888
            elif missing and r.randint(1, missing) == 1:
                v = 999
            elif ties:
                v = min(full[s], r.choice([0, 10, 20, 30, 40, 50, full[s]]))
            else:
                v = r.randint(0, max(full[s], 0))
            if damaged(0.0005, "bad score"):
                v = r.choice([-1, full[s] + 1, 1000, 2**31, 887])
            row.append(number(v))
        if damaged(0.002, "short row"):
            row.pop()
        if damaged(0.002, "long row"):
            row.append("5")
        rows.append(",".join(row))
if damaged(0.05, "swapped rows") and len(rows) > 2:
    i, j = r.randrange(len(rows)), r.randrange(len(rows))
    rows[i], rows[j] = rows[j], rows[i]
for row in rows:
    lines.append(row)
    if chance(0.01):
        lines.append(r.choice(["", "%,comment", "x,1,2", "  ", "f,KOTENA"]))
if damaged(0.02, "overlong line"):
    lines.insert(r.randrange(len(lines)), "$,1,1," + "y" * 600)

end = "\r\n" if chance(0.8) else "\n"
text = end.join(lines) + (end if chance(0.9) else "")
if chance(0.15):
    data = (b"\xef\xbb\xbf" if chance(0.8) else b"") + text.encode("utf-8")
else:
    data = text.encode("cp932")
with open(out, "wb") as f:
    f.write(data)

options = ["--format", r.choice(["latex", "csv", "text"]), "--cohort", r.choice(["grade", "track"]),
           "--classes-per-page", str(r.choice([1, 2, 5, 7, 12, r.randint(1, 12)])),
           "--subjects-per-page", str(r.choice([1, 11, 15, 16, 20, r.randint(1, 20)]))]
if chance(0.5):
    options.append("--roster")
if chance(0.2):
    options += ["--exam", name(8) or "x"]
if chance(0.2):
    options += ["--grade", name(3) or "1"]
print("\n".join(options))
