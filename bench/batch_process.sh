#!/usr/bin/env bash
# The whole kotena-batch process on the limit file, from exec to exit with the
# reports written, for each format: the median time (hyperfine -N), the peak
# memory (max RSS) and the iconv converters it opens; and the start-up floor:
# kotena-batch --help, which does nothing but start and end.
#   bench/batch_process.sh BUILD_DIR [RUNS]
# BUILD_DIR is a Release build with -DKOTENA_BENCH=ON. Needs hyperfine and
# GNU time (Debian packages hyperfine and time).
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/kotena_limit_file" "$work/limit.csv"
mkdir "$work/out"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for format in latex csv text; do
  command="$build/kotena-batch --format $format --out $work/out $work/limit.csv"
  hyperfine -N --warmup 20 --runs "$runs" --export-json "$work/$format.json" "$command" >/dev/null
  median=$(python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][0]; print(f\"{r['median']*1000:.2f} ms (mean {r['mean']*1000:.2f}, min {r['min']*1000:.2f})\")" "$work/$format.json")
  rss=$(/usr/bin/time -f "%M" $command 2>&1 >/dev/null | tail -1)
  converters=$(LD_PRELOAD="$build/bench/libkotena_converter_count.so" $command 2>&1 >/dev/null | sed -n 's/iconv converters opened: //p')
  printf '%-6s median %s, max RSS %s KB, iconv converters opened %s\n' "$format" "$median" "$rss" "$converters"
done
hyperfine -N --warmup 20 --runs "$runs" --export-json "$work/help.json" "$build/kotena-batch --help" >/dev/null
python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][0]; print(f\"--help median {r['median']*1000:.2f} ms (start and end only)\")" "$work/help.json"
