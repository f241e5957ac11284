#!/usr/bin/env bash
# Writes the reports of a score file in every format and cohort mode (with the
# roster and the store dump) into OUT, so two builds can be compared byte for
# byte: bench/all_reports.sh BUILD_DIR SCORE_FILE OUT
set -euo pipefail
build=$1 score=$2 out=$3
batch=$build/kotena-batch
for paging in "15 7" "4 3" "20 12"; do
  set -- $paging
  for format in latex csv text; do
    for cohort in grade track; do
      dir=$out/pages-$1-$2/$format-$cohort
      mkdir -p "$dir"
      "$batch" --format "$format" --cohort "$cohort" --subjects-per-page "$1" --classes-per-page "$2" \
        --roster --dump --out "$dir" "$score" >"$dir/dump.txt"
    done
  done
done
