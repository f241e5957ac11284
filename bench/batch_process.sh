#!/usr/bin/env bash
# The whole kotena-batch process on the limit file, from exec to exit with the
# reports written, for each format: the median time (hyperfine -N) when the
# reports replace those of the run before (the usual case) and when they go
# into a folder that does not exist yet and the peak memory (max RSS); and the
# start-up floor: kotena-batch --help, which does nothing but start and end.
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
median() {
  python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][0]; print(f\"{r['median']*1000:.2f} ms (mean {r['mean']*1000:.2f}, min {r['min']*1000:.2f})\")" "$1"
}
for format in latex csv text; do
  command="$build/kotena-batch --format $format --out $work/out $work/limit.csv"
  hyperfine -N --warmup 20 --runs "$runs" --export-json "$work/$format.json" "$command" >/dev/null
  # Replacing a file by rename makes ext4 start writing the new one out at
  # once; reports written where none stood skip that.
  hyperfine -N --warmup 20 --runs "$runs" --prepare "rm -rf $work/new" --export-json "$work/$format-new.json" \
    "$build/kotena-batch --format $format --out $work/new $work/limit.csv" >/dev/null
  rss=$(/usr/bin/time -f "%M" $command 2>&1 >/dev/null | tail -1)
  printf '%-6s replacing: median %s; into a new folder: median %s\n' "$format" "$(median "$work/$format.json")" "$(median "$work/$format-new.json")"
  printf '       max RSS %s KB\n' "$rss"
  # Instructions do not depend on what else the machine is doing: the figure
  # to compare two builds by on a busy machine.
  if command -v valgrind >/dev/null; then
    instructions=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null $command 2>&1 | sed -n 's/.*Collected : //p')
    printf '       instructions of the whole process (callgrind) %s\n' "$instructions"
  fi
done
hyperfine -N --warmup 20 --runs "$runs" --export-json "$work/help.json" "$build/kotena-batch --help" >/dev/null
python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][0]; print(f\"--help median {r['median']*1000:.2f} ms (start and end only)\")" "$work/help.json"
