#!/usr/bin/env python3
"""Reads the CSV reports of one run with Python's csv module and checks that
every record has the number of fields its layout fixes.

usage: csv_field_counts.py FOLDER grade|track SUBJECTS_PER_PAGE CLASSES_PER_PAGE
       SUBJECT_COUNT CLASS_SIZES (comma-separated, in class order) [NAMES_FILE]

With NAMES_FILE (UTF-8, one name a line, in the order of the score file), the
names of the class tallies must read back exactly as those names; give it only
when every tally has one subject page.

Exit status 0 when every file matches, 1 otherwise (the differences on stderr).
"""
import csv
import io
import sys


def pages(count, per_page):
    """Items per page: the full pages, then the remainder page; with fullness."""
    full, rest = divmod(count, per_page)
    return [(per_page, True)] * full + ([(rest, False)] if rest else [])


def averages_layout(subject_count, class_count):
    table = [1] + [subject_count + 2] * (class_count + 2) + [0]
    return table + table


def cohort_list_layout(classes_per_page, class_sizes):
    rows = 3 + max(class_sizes)  # three heading lines, then max_class_size lines
    layout = []
    for empty_after_full in (1, 2):  # attendance table, ranking table
        for classes, full in pages(len(class_sizes), classes_per_page):
            layout += [1] + [5 * classes + 1] * rows + [0] * (empty_after_full if full else 0)
        layout += [0] * 3
    return layout + [1] + [4 * len(class_sizes) + 1] * rows


def class_reports_layout(subjects_per_page, subject_count, class_sizes):
    layout = []
    for size in class_sizes:
        for subjects, _ in pages(subject_count, subjects_per_page):
            layout += [1] + [5 + 4 * subjects] * (1 + size + 4) + [0] * 3
    for size in class_sizes:
        for subjects, _ in pages(subject_count, subjects_per_page):
            layout += [1] + [5 + 4 * subjects] * (1 + size + 4) + [1] + [0] * 4
    return layout


def read_records(path):
    data = open(path, 'rb').read()
    problems = []
    if data.replace(b'\r\n', b'').count(b'\n') or data.replace(b'\r\n', b'').count(b'\r'):
        problems.append('a line end other than CR LF')
    if not data.endswith(b'\r\n'):
        problems.append('no line end after the last record')
    text = data.decode('cp932')
    return list(csv.reader(io.StringIO(text, newline=''))), problems


def tally_names(records):
    """The name field of the tally lines: a record led by an attendance number."""
    return [r[1] for r in records if len(r) > 4 and r[0].strip().lstrip('-').isdigit() and r[1] != '. . . . . . . ']


def main(argv):
    folder, mode = argv[1], argv[2]
    subjects_per_page, classes_per_page, subject_count = map(int, argv[3:6])
    class_sizes = [int(size) for size in argv[6].split(',')]
    expected = {
        '平均CSV.csv': averages_layout(subject_count, len(class_sizes)),
        ('学年CSV.csv' if mode == 'grade' else '類型CSV.csv'): cohort_list_layout(classes_per_page, class_sizes),
        '学級CSV.csv': class_reports_layout(subjects_per_page, subject_count, class_sizes),
    }
    names = open(argv[7], encoding='utf-8').read().splitlines() if len(argv) > 7 else None
    failed = False
    for name, layout in expected.items():
        records, problems = read_records(folder + '/' + name)
        counts = [len(record) for record in records]
        if names is not None and name == '学級CSV.csv' and tally_names(records) != names:
            problems.append('tally names %r, expected %r' % (tally_names(records), names))
        if counts != layout:
            first = next((i for i, (a, b) in enumerate(zip(counts, layout)) if a != b), min(len(counts), len(layout)))
            problems.append('record %d has %s fields, expected %s (%d records, expected %d)' % (
                first + 1, counts[first] if first < len(counts) else 'no', layout[first] if first < len(layout) else 'no',
                len(counts), len(layout)))
        for problem in problems:
            print('%s: %s' % (name, problem), file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
