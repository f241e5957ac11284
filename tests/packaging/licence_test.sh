#!/usr/bin/env bash
# licence_test.sh SOURCE_DIR: コテナ is free software under the MIT licence,
# and every place that says so says the same: LICENSE, the package's
# machine-readable copyright file (License: Expat, with the same holder and
# the same text) and the README.
set -euo pipefail
source=$1
status=0
fail() { echo "FAIL: $*"; status=1; }

license=$source/LICENSE copyright=$source/packaging/copyright
[ "$(head -n1 "$license")" = "MIT License" ] || fail "LICENSE does not start with \"MIT License\""
holder=$(sed -n 's/^Copyright (c) //p' "$license")
[ -n "$holder" ] || fail "LICENSE names no copyright holder"
# The permission notice and the disclaimer, from their first line to the end.
notice=$(sed -n '/^Permission is hereby granted/,$p' "$license")
[ -n "$notice" ] || fail "LICENSE lacks the MIT permission notice"

[ "$(head -n1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in the machine-readable format"
# Paragraphs of the copyright file, one a record.
files_paragraph=$(awk -v RS= '/^Files: \*\n/' "$copyright")
grep -qxF "Copyright: $holder" <<<"$files_paragraph" || fail "the copyright file's holder is not LICENSE's: $holder"
grep -qxF "License: Expat" <<<"$files_paragraph" || fail "Files: * is not under License: Expat"
# The stand-alone licence paragraph, unfolded: one leading space off, "." for an empty line.
licence_text=$(awk -v RS= '/^License: Expat\n/' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//')
[ "$licence_text" = "$notice" ] || {
  fail "the Expat text of the copyright file differs from LICENSE (< LICENSE, > copyright):"
  diff <(echo "$notice") <(echo "$licence_text") || true
}
if grep -qiE 'all[ -]rights' "$copyright"; then fail "the copyright file still reserves all rights"; fi

readme_licence=$(awk '/^## /{in_section = ($0 == "## License")} in_section' "$source/README.md")
grep -q 'MIT' <<<"$readme_licence" && grep -q 'LICENSE' <<<"$readme_licence" ||
  fail "the README has no License section naming the MIT licence and LICENSE"
exit $status
