#!/usr/bin/env bash
# desktop_entry_test.sh ENTRY: the desktop entry passes desktop-file-validate
# without an error or a warning (hints may stay), and says what the menu and
# the file manager need.
set -euo pipefail
entry=$1
report=$(desktop-file-validate "$entry" 2>&1) || { echo "$report"; exit 1; }
[ -n "$report" ] && echo "$report"
if grep -E ': (error|warning):' <<<"$report"; then exit 1; fi

status=0
for line in 'Name=コテナ' 'GenericName=成績処理' 'MimeType=text/csv;' \
            'Icon=kotena' 'Type=Application'; do
  grep -qxF "$line" "$entry" || { echo "missing: $line"; status=1; }
done
# Exactly one main category of the freedesktop.org menu standard, Education: with two,
# menus show the entry twice. The others may only be additional ones.
main_categories=$(sed -n 's/^Categories=//p' "$entry" | tr ';' '\n' |
  grep -xE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
[ "$main_categories" = Education ] || { echo "main categories: $(echo $main_categories) (Education alone expected)"; status=1; }
# The file manager's 開く passes one local file.
grep -qE '^Exec=kotena %f$' "$entry" || { echo "Exec must start kotena with %f"; status=1; }
LC_ALL=C.UTF-8 grep -qP '^Comment=.*[\p{Han}\p{Hiragana}\p{Katakana}]' "$entry" || { echo "the Comment is to be Japanese"; status=1; }
exit $status
