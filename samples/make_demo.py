#!/usr/bin/env python3
"""Writes samples/demo.csv: an invented grade year of 8 classes for the demo.

Names, scores and absences come from a fixed seed, so the file is the same on
every run. The output is CP932 with CR LF, as a spreadsheet saves it.
"""
import random
import sys

FAMILY = ["青木", "石田", "上野", "大川", "岡本", "加藤", "木村", "小林", "斎藤", "佐々木", "清水", "杉山",
          "高橋", "田中", "中村", "西田", "野口", "橋本", "林", "藤井", "松本", "三浦", "森", "山口",
          "山本", "吉田", "渡辺", "今井", "内田", "遠藤", "菊地", "工藤", "近藤", "坂本", "島田", "関"]
GIVEN = ["一郎", "健太", "翔", "大輔", "拓也", "直樹", "陽介", "誠", "亮", "悠斗", "花子", "美咲",
         "愛", "由美", "恵", "彩", "真由", "千尋", "葵", "優子", "舞", "結衣", "陽菜", "さくら"]
SUBJECTS = ["現代文", "古典", "数学Ｉ", "数学Ａ", "物理", "化学", "生物", "地理", "日本史", "英語Ｉ", "英語表"]
FULL = [100, 100, 100, 100, 100, 100, 100, 100, 100, 200, 50]
WEIGHT = [1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2]
# Electives: each student takes one of 物理/生物 and one of 地理/日本史.
ELECTIVE_PAIRS = [(4, 6), (7, 8)]
SIZES = [38, 40, 35, 41, 37, 39, 36, 40]


def name(rng):
    text = rng.choice(FAMILY) + "　" + rng.choice(GIVEN)
    return text + "　" * (7 - len(text))


def main(path):
    rng = random.Random(20261215)
    lines = [
        "F,KOTENA",
        "%,コテナのデモ用データ（氏名はすべて架空）",
        "%,組,番,氏名,科目...",
        "#,組,番,氏名," + ",".join(SUBJECTS),
        "m,,,," + ",".join(str(v) for v in FULL),
        "!,,,," + ",".join(str(v) for v in WEIGHT),
    ]
    for k, size in enumerate(SIZES, start=1):
        lines.append(f"%,{k}組")
        for number in range(1, size + 1):
            ability = rng.gauss(0.62, 0.15)
            scores = []
            for s, full in enumerate(FULL):
                value = round(full * min(max(rng.gauss(ability, 0.12), 0.0), 1.0))
                scores.append(value)
            for a, b in ELECTIVE_PAIRS:
                scores[b if rng.random() < 0.5 else a] = 888
            if rng.random() < 0.04:  # absent from one exam
                scores[rng.randrange(len(FULL))] = 999
            if k == 5 and number == 12:  # absent for the whole exam week
                scores = [999 if v != 888 else 888 for v in scores]
            lines.append(f"$,{k},{number},{name(rng)}," + ",".join(str(v) for v in scores))
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "samples/demo.csv")
