#!/usr/bin/env bash
# package_test.sh DEB_BUILD_DIR: the Debian package that build-deb.sh made
# holds the programs and their files under /usr, depends on every library
# they load, runs once unpacked, and lintian finds no error in it.
set -euo pipefail
deb=$(ls "$1"/kotena_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; status=1; }
status=0

info=$(dpkg-deb --info "$deb")
echo "$info"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kotena ] || fail "the package is not named kotena"
[ "$(field Section)" = education ] || fail "section"
depends=$(field Depends)
for needed in fonts-ipafont qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done
[ "$(field Suggests)" = texlive-lang-japanese ] || fail "Suggests is not texlive-lang-japanese"

contents=$(dpkg-deb --contents "$deb")
echo "$contents"
for path in ./usr/bin/kotena ./usr/bin/kotena-batch ./usr/share/applications/kotena.desktop \
            ./usr/share/icons/hicolor/48x48/apps/kotena.png ./usr/share/icons/hicolor/128x128/apps/kotena.png \
            ./usr/share/icons/hicolor/scalable/apps/kotena.svg \
            ./usr/share/man/man1/kotena.1.gz ./usr/share/man/man1/kotena-batch.1.gz \
            ./usr/share/doc/kotena/copyright ./usr/share/doc/kotena/changelog.gz \
            ./usr/share/doc/kotena/examples/demo.csv; do
  awk '{print $6}' <<<"$contents" | grep -qxF "$path" || fail "the package lacks $path"
done
outside=$(awk '{print $6}' <<<"$contents" | grep -vE '^\./(usr(/.*)?)?$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# Every library a program or module of the package loads belongs to a
# package that Depends names.
dpkg-deb -x "$deb" "$work/root"
while IFS= read -r elf; do
  for soname in $(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    library=$(ldconfig -p | awk -v n="$soname" '$1 == n && /x86-64|64bit/ {print $NF; exit}')
    [ -n "$library" ] || library=$(ldconfig -p | awk -v n="$soname" '$1 == n {print $NF; exit}')
    owner=$(dpkg -S "$(readlink -f "$library")" 2>/dev/null | head -n1 | cut -d: -f1)
    [ -n "$owner" ] || { fail "no package holds $soname of ${elf#"$work/root"}"; continue; }
    grep -qE "(^|, )$owner( |,|$)" <<<"$depends" || fail "$soname of ${elf#"$work/root"} comes from $owner, not in Depends"
  done
done < <(find "$work/root" -type f -exec sh -c 'file -b "$1" | grep -q ELF && echo "$1"' sh {} \;)

# The unpacked Release programs run.
mkdir "$work/out"
"$work/root/usr/bin/kotena-batch" --format csv --out "$work/out" "$work/root/usr/share/doc/kotena/examples/demo.csv" ||
  fail "the packaged kotena-batch ended with status $?"
[ -f "$work/out/平均CSV.csv" ] || fail "the packaged kotena-batch wrote no averages report"

lintian_report=$(lintian --no-tag-display-limit "$deb" 2>&1) || true
echo "lintian:"
echo "${lintian_report:-(nothing)}"
if grep -E '^E: ' <<<"$lintian_report" >/dev/null; then fail "lintian reports errors"; fi
exit $status
