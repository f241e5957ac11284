#!/usr/bin/env bash
# manual_page_test.sh KOTENA_BATCH PAGE: the options that `kotena-batch
# --help` lists and those the manual page describes are the same, and the
# page formats without a warning.
set -euo pipefail
batch=$1 page=$2

from_help=$("$batch" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
# The tags of the OPTIONS section (the line after each .TP), in roff's \- form.
from_page=$(awk '/^\.SH /{in_options = ($2 == "OPTIONS")} in_options && tag {print} {tag = ($0 == ".TP")}' "$page" \
  | sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*' | sort -u)

status=0
if [ "$from_help" != "$from_page" ]; then
  echo "--help and the manual page list different options (< --help, > page):"
  diff <(echo "$from_help") <(echo "$from_page") || true
  status=1
fi
[ -n "$from_help" ] || { echo "no option found in --help"; status=1; }

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null || true)
[ -z "$warnings" ] || { echo "$warnings"; status=1; }
exit $status
