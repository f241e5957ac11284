#!/usr/bin/env bash
# ./kotena.sh        install what is missing, build, run コテナ
# ./kotena.sh test   install what is missing, build with sanitizers, run every test
# ./kotena.sh web    install what is missing, build the browser edition build/web/kotena.html
set -euo pipefail
cd "$(dirname "$0")"

build_packages=(g++ cmake ninja-build pkg-config libgtest-dev libbenchmark-dev qt6-base-dev qt6-svg-dev
                qt6-translations-l10n fonts-ipafont)
test_packages=(python3 texlive-lang-japanese texlive-latex-base xauth xvfb clang libclang-rt-14-dev
               desktop-file-utils man-db dpkg-dev file binutils lintian poppler-utils clang-format)
# The browser edition: Emscripten, whose optimiser needs Node's acorn module.
web_packages=(cmake ninja-build python3 emscripten node-acorn)
# The browser tests: the page in Debian's chromium, driven from Node.
web_test_packages=(chromium unzip)
# Node from elsewhere (its own packages bring npm) clashes with Debian's:
# only a machine without them gets Debian's.
command -v node >/dev/null 2>&1 || web_packages+=(nodejs)
command -v npm >/dev/null 2>&1 || web_test_packages+=(npm)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "kotena.sh: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

# Each stage's time, printed when the script ends, also when a stage fails:
# the wall time, and the processor time of its processes, which a busy
# machine inflates less.
stage_rows=()
stage_name="" stage_wall=0 stage_cpu=0
cpu_seconds() {  # of every child of this shell that has ended
  local stat
  read -r stat </proc/$$/stat
  set -- ${stat##*) }
  awk -v ticks="$((${14} + ${15}))" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", ticks / hz }'
}
stage_row() {  # what follows the times
  awk -v n="$stage_name" -v w0="$stage_wall" -v w1="$EPOCHREALTIME" -v c0="$stage_cpu" -v c1="$(cpu_seconds)" \
    -v end="$1" 'BEGIN { printf "  %-26s %8.1f s %8.1f s%s", n, w1 - w0, c1 - c0, end }'
}
stage() {  # name, command...
  stage_name=$1 stage_wall=$EPOCHREALTIME stage_cpu=$(cpu_seconds)
  shift
  "$@"
  stage_rows+=("$(stage_row "")")
  stage_name=""
}
print_stage_times() {
  [ ${#stage_rows[@]} -gt 0 ] || [ -n "$stage_name" ] || return 0
  {
    printf '%-28s %10s %10s\n' "kotena.sh: stage" "wall" "processor"
    [ ${#stage_rows[@]} -eq 0 ] || printf '%s\n' "${stage_rows[@]}"
    [ -z "$stage_name" ] || echo "$(stage_row "  FAILED")"
    printf '  %-26s %8d s\n' "whole run" "$SECONDS"
  } >&2
}
trap print_stage_times EXIT

configure_and_build() {  # build-dir, cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# The browser edition: the engine compiled to WebAssembly and the page around
# it, one file.
build_web() {  # cmake options...
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOTENA_GUI=OFF -DKOTENA_TESTS=OFF "$@" >/dev/null
  cmake --build build/web -j "$jobs"
}

# The tree stays as clang-format leaves it, so no change drifts from it.
check_format() {
  if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror; then
    echo "kotena.sh: run clang-format -i on the files above" >&2
    exit 1
  fi
}

# A short, bounded fuzzing run on the kept corpus (which ctest replays in every build).
run_fuzzer() {
  rm -rf build/fuzz/ci-corpus && mkdir -p build/fuzz/ci-corpus && cp fuzz/corpus/* build/fuzz/ci-corpus/
  if ! (cd build/fuzz && ./fuzz/kotena_fuzz -max_total_time=45 -max_len=4096 -dict=../../fuzz/score_file.dict \
          ci-corpus >fuzz.log 2>&1); then
    tail -n 60 build/fuzz/fuzz.log
    echo "kotena.sh: the fuzzer found a fault (build/fuzz/fuzz.log)" >&2
    exit 1
  fi
  echo "fuzzer: $(grep -c . build/fuzz/fuzz.log) lines of progress, no fault in 45 s"
}

case "${1:-run}" in
  test)
    stage "install" install_missing "${build_packages[@]}" "${test_packages[@]}"
    stage "clang-format" check_format
    # Line tables are all the sanitizers' reports need (file and line of every
    # frame); full debugging data made each file 11 to 18 % slower to compile.
    stage "build build/test" configure_and_build build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
      -DKOTENA_SANITIZE=ON -DKOTENA_BENCH=OFF -DKOTENA_WERROR=ON
    # The engine and renderers once more as the programs ship them: faults
    # that only the optimiser brings out show here. This build also splits
    # rows with the plain byte loop, which no other build uses.
    stage "build build/release-test" configure_and_build build/release-test -DCMAKE_BUILD_TYPE=Release \
      -DKOTENA_GUI=OFF -DKOTENA_BENCH=OFF -DKOTENA_WERROR=ON -DKOTENA_SSE2=OFF
    # Before the tests: build/test's ctest checks the browser's engine against kotena-batch.
    stage "install (web)" install_missing "${web_packages[@]}"
    stage "build build/web" build_web -DKOTENA_WERROR=ON
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    if command -v clang++ >/dev/null 2>&1; then
      stage "build build/fuzz" configure_and_build build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
        -DKOTENA_FUZZ=ON -DKOTENA_SANITIZE=ON -DKOTENA_GUI=OFF -DKOTENA_TESTS=OFF
      stage "fuzzer" run_fuzzer
    fi
    stage "ctest build/release-test" ctest --test-dir build/release-test --output-on-failure -j "$jobs"
    stage "ctest build/test" ctest --test-dir build/test --output-on-failure -j "$jobs"
    # The browser edition as a teacher uses it, against this build's kotena-batch.
    stage "install (browser tests)" install_missing "${web_test_packages[@]}"
    stage "browser tests" web/tests/run.sh build/web/kotena.html build/test
    ;;
  run)
    install_missing "${build_packages[@]}"
    configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DKOTENA_TESTS=OFF
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/release/kotena ]; then
      exec build/release/kotena
    fi
    out=build/demo-reports
    echo "No display: writing the demo's reports with kotena-batch into $out"
    for format in latex csv text pdf; do
      build/release/kotena-batch --format "$format" --out "$out" samples/demo.csv
    done
    ls "$out"
    ;;
  web)
    install_missing "${web_packages[@]}"
    build_web
    ls -l build/web/kotena.html 2>/dev/null || echo "kotena.sh: web/page/kotena.html is missing: only the engine was built"
    ;;
  *)
    echo "usage: ./kotena.sh [test|web]" >&2
    exit 3
    ;;
esac
