#!/usr/bin/env bash
# The browser edition's engine against kotena-batch on the limit file: the
# median time of engine.run in Node (the score file processed, the reports
# written into the page's memory and the three reports laid out), then of
# drawing every sheet as SVG, against the whole kotena-batch process natively
# (hyperfine -N), for each format, and the ratio.
#   bench/web_engine.sh BUILD_DIR [WEB_BUILD_DIR [RUNS]]
# BUILD_DIR is a Release build with -DKOTENA_BENCH=ON (pdf too where it has
# the PDF module, which a build with the window has); WEB_BUILD_DIR the
# browser edition's (default build/web). Needs hyperfine and node.
set -euo pipefail
build=$(cd "$1" && pwd)
web=$(cd "${2:-build/web}" && pwd)
runs=${3:-50}
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/kotena_limit_file" "$work/limit.csv"
cat "$web/web/kotena_engine.js" "$source/web/engine_api.js" >"$work/engine.js"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
formats=(latex csv text)
[ -e "$build/kotena_pdf.so" ] && formats+=(pdf)
for format in "${formats[@]}"; do
  hyperfine -N --warmup 5 --runs "$runs" --export-json "$work/$format.json" \
    "$build/kotena-batch --format $format --out $work/out $work/limit.csv" >/dev/null
  native=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['results'][0]['median']*1000)" "$work/$format.json")
  node "$source/bench/web_engine_run.js" "$work/engine.js" "$work/limit.csv" "$format" "$runs" "$native"
done
