#!/usr/bin/env bash
# install_test.sh BUILD_DIR SOURCE_DIR: installs the build into a private
# prefix and runs the installed programs from there: kotena-batch on the demo
# (the same reports as the build's own copy), and kotena on the offscreen
# platform with a score file to open.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
window=
cleanup() {
  [ -n "$window" ] && kill -KILL "$window" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/kotena bin/kotena-batch share/applications/kotena.desktop \
         share/icons/hicolor/48x48/apps/kotena.png share/icons/hicolor/128x128/apps/kotena.png \
         share/icons/hicolor/scalable/apps/kotena.svg share/man/man1/kotena.1.gz share/man/man1/kotena-batch.1.gz \
         share/man/ja/man1/kotena.1.gz share/man/ja/man1/kotena-batch.1.gz \
         share/doc/kotena/copyright share/doc/kotena/changelog.gz share/doc/kotena/examples/demo.csv; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for size in 48 128; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/kotena.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}x${size} icon is not a PNG of that size"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/kotena.svg" || fail "the scalable icon is not SVG"
for page in man1/kotena.1 man1/kotena-batch.1 ja/man1/kotena.1 ja/man1/kotena-batch.1; do
  zcat "$prefix/share/man/$page.gz" | cmp -s - "$source/packaging/$(sed 's,man1/,,' <<<"$page")" ||
    fail "the installed manual page $page differs from its source"
done
cmp -s "$prefix/share/doc/kotena/copyright" "$source/packaging/copyright" || fail "the installed copyright file differs"

# Nothing installed may lead back to the build or the source folder.
for program in "$prefix"/bin/*; do
  if readelf -d "$program" | grep -E 'R(UN)?PATH'; then fail "$program carries a library path"; fi
done

# kotena-batch writes the same reports as the build's copy.
mkdir -p "$work/scores" "$work/elsewhere"
cp "$source/samples/demo.csv" "$work/scores/demo.csv"
(cd "$work/elsewhere" && "$prefix/bin/kotena-batch" --format text --out ../installed ../scores/demo.csv) ||
  fail "the installed kotena-batch ended with status $?"
"$build/kotena-batch" --format text --out "$work/built" "$work/scores/demo.csv"
for report in 学年TXT.txt 平均TXT.txt 学級TXT.txt; do
  cmp "$work/installed/$report" "$work/built/$report" || fail "$report differs from the build's"
done

# It finds its PDF module in the installed module folder.
[ -n "$(find "$prefix" -path '*/lib*/kotena/kotena_pdf.so')" ] || fail "not installed: the PDF module kotena_pdf.so"
(cd "$work/elsewhere" && "$prefix/bin/kotena-batch" --format pdf --out ../installed-pdf ../scores/demo.csv) ||
  fail "the installed kotena-batch ended with status $? for PDF"
"$build/kotena-batch" --format pdf --out "$work/built-pdf" "$work/scores/demo.csv"
for report in 学年PDF.pdf 平均PDF.pdf 学級PDF.pdf; do
  pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
  [ -n "$(pages "$work/installed-pdf/$report")" ] && [ "$(pages "$work/installed-pdf/$report")" = "$(pages "$work/built-pdf/$report")" ] ||
    fail "$report from the installed program differs in its pages from the build's"
done

# kotena opens the file it is given: the stale log beside the file goes to
# the trash, as the Open command does, and the window keeps running until
# it is told to end.
printf 'stale\r\n' >"$work/scores/Error.txt"
mkdir -p "$work/run" "$work/data" "$work/home"
chmod 700 "$work/run"
(cd "$work/elsewhere" &&
  exec env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" HOME="$work/home" \
    ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/kotena" ../scores/demo.csv 2>"$work/kotena.err") &
window=$!
for _ in $(seq 600); do
  [ -e "$work/scores/Error.txt" ] || break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$window" 2>/dev/null || { cat "$work/kotena.err"; fail "kotena ended by itself"; }
[ ! -e "$work/scores/Error.txt" ] || fail "kotena did not open the file (the stale log is still there)"
grep -q stale "$work/data/Trash/files/Error.txt" || fail "the stale log is not in the trash"
sleep 1
kill -TERM "$window"
status=0
wait "$window" || status=$?
window=
[ "$status" -eq 143 ] || { cat "$work/kotena.err"; fail "kotena ended with $status, not by the signal"; }
if grep -E 'runtime error|AddressSanitizer|Segmentation|QPainter|Cannot|Failed|fault' "$work/kotena.err"; then
  fail "kotena complained at start"
fi
echo "installed into $prefix: kotena-batch and kotena ran from there"
