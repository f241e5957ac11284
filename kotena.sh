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

case "${1:-run}" in
  test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    # The tree stays as clang-format leaves it, so no change drifts from it.
    if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror; then
      echo "kotena.sh: run clang-format -i on the files above" >&2
      exit 1
    fi
    configure_and_build build/test -DCMAKE_BUILD_TYPE=Debug -DKOTENA_SANITIZE=ON -DKOTENA_BENCH=OFF -DKOTENA_WERROR=ON
    # The engine and renderers once more as the programs ship them: faults
    # that only the optimiser brings out show here. This build also splits
    # rows with the plain byte loop, which no other build uses.
    configure_and_build build/release-test -DCMAKE_BUILD_TYPE=Release -DKOTENA_GUI=OFF -DKOTENA_BENCH=OFF \
      -DKOTENA_WERROR=ON -DKOTENA_SSE2=OFF
    # Before the tests: build/test's ctest checks the browser's engine against kotena-batch.
    install_missing "${web_packages[@]}"
    build_web -DKOTENA_WERROR=ON
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    if command -v clang++ >/dev/null 2>&1; then
      # A short, bounded fuzzing run on the kept corpus (which ctest replays in every build).
      configure_and_build build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DKOTENA_FUZZ=ON \
        -DKOTENA_SANITIZE=ON -DKOTENA_GUI=OFF -DKOTENA_TESTS=OFF
      rm -rf build/fuzz/ci-corpus && mkdir -p build/fuzz/ci-corpus && cp fuzz/corpus/* build/fuzz/ci-corpus/
      if ! (cd build/fuzz && ./fuzz/kotena_fuzz -max_total_time=45 -max_len=4096 -dict=../../fuzz/score_file.dict \
              ci-corpus >fuzz.log 2>&1); then
        tail -n 60 build/fuzz/fuzz.log
        echo "kotena.sh: the fuzzer found a fault (build/fuzz/fuzz.log)" >&2
        exit 1
      fi
      echo "fuzzer: $(grep -c . build/fuzz/fuzz.log) lines of progress, no fault in 45 s"
    fi
    ctest --test-dir build/release-test --output-on-failure -j "$jobs"
    ctest --test-dir build/test --output-on-failure -j "$jobs"
    # The browser edition as a teacher uses it, against this build's kotena-batch.
    install_missing "${web_test_packages[@]}"
    web/tests/run.sh build/web/kotena.html build/test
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
