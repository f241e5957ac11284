#!/usr/bin/env bash
# manual_page_test.sh KOTENA_BATCH PAGES_DIR: every manual page in PAGES_DIR
# has its Japanese translation in PAGES_DIR/ja; the options that
# `kotena-batch --help` lists and those each kotena-batch page describes are
# the same; kotena(1) tells of printing and the PDF format in both languages;
# and every page formats without a warning, the Japanese ones as man formats
# a page of /usr/share/man/ja (with Japanese line breaking).
set -euo pipefail
batch=$1 pages=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
fail() { echo "FAIL: $*"; status=1; }

from_help=$("$batch" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[ -n "$from_help" ] || fail "no option found in --help"

mkdir -p "$work/man/man1" "$work/man/ja/man1"
for page in "$pages"/*.1; do
  name=$(basename "$page")
  [ -f "$pages/ja/$name" ] || fail "$name has no Japanese page ja/$name"
  cp "$page" "$work/man/man1/"
done
cp "$pages"/ja/*.1 "$work/man/ja/man1/"

for page in "$work"/man/man1/kotena-batch.1 "$work"/man/ja/man1/kotena-batch.1; do
  [ -f "$page" ] || continue
  # The tags of the options section (the line after each .TP), in roff's \- form.
  from_page=$(awk '/^\.SH /{in_options = ($2 == "OPTIONS" || $2 == "オプション")} in_options && tag {print} {tag = ($0 == ".TP")}' "$page" \
    | sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*' | sort -u)
  if [ "$from_help" != "$from_page" ]; then
    fail "--help and ${page#"$work"/} list different options (< --help, > page):"
    diff <(echo "$from_help") <(echo "$from_page") || true
  fi
done

for page in "$work"/man/man1/kotena.1 "$work"/man/ja/man1/kotena.1; do
  [ -f "$page" ] || continue
  for word in 印刷 PDF; do
    grep -q "$word" "$page" || fail "${page#"$work"/} does not mention $word"
  done
done

for page in "$work"/man/man1/*.1 "$work"/man/ja/man1/*.1; do
  warnings=$(cd "$work" && LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || { echo "$warnings"; fail "${page#"$work"/} formats with warnings"; }
done
exit $status
