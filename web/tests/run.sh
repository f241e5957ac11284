#!/usr/bin/env bash
# The browser tests: the page in Debian's chromium against kotena-batch.
#   web/tests/run.sh PAGE BUILD_DIR [TEST_FILE...]
# PAGE is kotena.html as ./kotena.sh web writes it; BUILD_DIR a build with
# kotena-batch, its PDF module and bench/kotena_limit_file (build/test of
# ./kotena.sh test). Needs chromium, nodejs, npm, poppler-utils, unzip, python3.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$(realpath "$1")
build=$(realpath "$2")
shift 2
modules=$here/../../build/web-tests
mkdir -p "$modules"
# puppeteer-core from the registry drives the system's chromium and never
# downloads a browser of its own.
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json"; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error)
fi
tests=("$@")
[ ${#tests[@]} -eq 0 ] && tests=("$here"/*_test.js)
export KOTENA_PAGE=$page KOTENA_BATCH=$build/kotena-batch KOTENA_LIMIT_FILE=$build/bench/kotena_limit_file \
  NODE_PATH=$modules/node_modules
# One browser for every test file, started once: each test opens a context
# of its own in it. It lives until its standard input closes.
coproc BROWSER { node "$here/browser.js"; }
browser_in=${BROWSER[1]} browser_pid=$BROWSER_PID
trap 'exec {browser_in}>&-; wait $browser_pid 2>/dev/null || true' EXIT
read -r KOTENA_BROWSER <&"${BROWSER[0]}" || { echo "run.sh: the browser did not start" >&2; exit 1; }
export KOTENA_BROWSER
# One file after another: the machines that run this have few cores.
status=0
for test in "${tests[@]}"; do
  start=${EPOCHREALTIME/./}
  node --test "$test" || status=1
  elapsed=$(( ${EPOCHREALTIME/./} - start ))
  printf '%s: %d.%d s\n' "$(basename "$test")" $((elapsed / 1000000)) $((elapsed / 100000 % 10))
done
exit $status
