#!/usr/bin/env bash
# Runs two kotena-batch builds on the same random score files and options
# and reports every file where their exit codes, messages, store dumps or
# written files differ: work meant to change nothing but speed must pass it.
#   bench/compare_builds.sh OLD_KOTENA_BATCH NEW_KOTENA_BATCH [COUNT] [FIRST_SEED] [WORK_DIR]
# The files come from bench/random_score_file.py, seeds FIRST_SEED (1) on.
# The folder of each differing seed is kept in WORK_DIR (a new temporary
# folder unless named); the exit code is 1 when any differed.
set -uo pipefail
old=$1
new=$2
count=${3:-1000}
first=${4:-1}
work=${5:-$(mktemp -d)}
generator="$(cd "$(dirname "$0")" && pwd)/random_score_file.py"
mkdir -p "$work"
differing=0
for ((seed = first; seed < first + count; seed++)); do
  dir=$work/$seed
  rm -rf "$dir"
  mkdir -p "$dir"
  mapfile -t options < <(python3 "$generator" "$seed" "$dir/scores.csv")
  for side in old new; do
    binary=$old
    [ "$side" = new ] && binary=$new
    "$binary" "${options[@]}" --dump --out "$dir/$side" "$dir/scores.csv" >"$dir/$side.out" 2>"$dir/$side.err"
    echo $? >"$dir/$side.code"
    # Messages name the output folder, which differs by side.
    sed -i "s#$dir/$side/#OUT/#g" "$dir/$side.err"
  done
  same=true
  for part in code out err; do cmp -s "$dir/old.$part" "$dir/new.$part" || same=false; done
  if [ -e "$dir/old" ] || [ -e "$dir/new" ]; then
    diff -r "$dir/old" "$dir/new" >/dev/null 2>&1 || same=false
  fi
  if $same; then
    rm -rf "$dir"
  else
    differing=$((differing + 1))
    echo "seed $seed differs (exit codes $(cat "$dir/old.code") and $(cat "$dir/new.code")): ${options[*]}"
  fi
done
if [ "$differing" -eq 0 ]; then
  echo "$count files from seed $first: all alike"
  rmdir "$work" 2>/dev/null
  exit 0
fi
echo "$count files from seed $first: $differing differ, kept in $work"
exit 1
