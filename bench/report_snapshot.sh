#!/usr/bin/env bash
# Writes every report of the limit file and of samples/demo.csv in every
# format, cohort mode and paging setting (and the roster) into OUT_DIR, so
# that two builds can be compared with `diff -r`.
#   bench/report_snapshot.sh BUILD_DIR OUT_DIR
# BUILD_DIR is a build with -DKOTENA_BENCH=ON (kotena-batch, bench/kotena_limit_file).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
limit="$out/limit.csv"
"$build/bench/kotena_limit_file" "$limit"
for input in "$limit" samples/demo.csv; do
  name=$(basename "$input" .csv)
  for format in latex csv text; do
    for cohort in grade track; do
      for classes in 1 7 12; do
        for subjects in 1 15 20; do
          "$build/kotena-batch" --format "$format" --cohort "$cohort" --classes-per-page "$classes" \
            --subjects-per-page "$subjects" --roster --out "$out/$name/$format-$cohort-c$classes-s$subjects" "$input"
        done
      done
    done
  done
done
rm "$limit"
echo "$(find "$out" -type f | wc -l) files in $out"
