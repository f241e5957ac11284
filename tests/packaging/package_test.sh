#!/usr/bin/env bash
# package_test.sh DEB_BUILD_DIR [WEB_PAGE]: the Debian package that
# build-deb.sh made holds the programs and their files under /usr (and the
# browser edition's page WEB_PAGE, unchanged, when that exists), depends on
# every library they load, runs no maintainer script, runs once unpacked, and
# lintian finds no error and no warning in it.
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
# The package names alone, one a line.
depends_names=$(sed 's/ *([^)]*)//g; s/ *| */\n/g; s/, */\n/g' <<<"$depends")
depended() { grep -qxF "$1" <<<"$depends_names"; }
for needed in fonts-ipafont qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  depended "$needed" || fail "Depends lacks $needed"
done
[ "$(field Suggests)" = texlive-lang-japanese ] || fail "Suggests is not texlive-lang-japanese"
description=$(field Description)
grep -q 'PDF' <<<"$description" || fail "the description does not mention PDF"
grep -qi 'print' <<<"$description" || fail "the description does not mention printing"
grep -q 'MIT licence' <<<"$description" || fail "the description does not name the licence"

# Nothing to run at installation: the PDF module is private and opened by
# its path, so no maintainer script calls ldconfig.
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's,^\./,,' | grep -xE 'preinst|postinst|prerm|postrm' || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $(echo $scripts)"

contents=$(dpkg-deb --contents "$deb")
echo "$contents"
for path in ./usr/bin/kotena ./usr/bin/kotena-batch ./usr/share/applications/kotena.desktop \
            ./usr/share/icons/hicolor/48x48/apps/kotena.png ./usr/share/icons/hicolor/128x128/apps/kotena.png \
            ./usr/share/icons/hicolor/scalable/apps/kotena.svg \
            ./usr/share/man/man1/kotena.1.gz ./usr/share/man/man1/kotena-batch.1.gz \
            ./usr/share/man/ja/man1/kotena.1.gz ./usr/share/man/ja/man1/kotena-batch.1.gz \
            ./usr/share/doc/kotena/copyright ./usr/share/doc/kotena/changelog.gz \
            ./usr/share/doc/kotena/examples/demo.csv; do
  awk '{print $6}' <<<"$contents" | grep -qxF "$path" || fail "the package lacks $path"
done
awk '{print $6}' <<<"$contents" | grep -qxE '\./usr/lib/[a-z0-9_]+-linux-[a-z0-9_]+/kotena/kotena_pdf\.so' ||
  fail "the PDF module is not in /usr/lib/<multiarch>/kotena"
outside=$(awk '{print $6}' <<<"$contents" | grep -vE '^\./(usr(/.*)?)?$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# Every library a program or module of the package loads belongs to a
# package that Depends names.
dpkg-deb -x "$deb" "$work/root"
if [ -n "${2:-}" ] && [ -f "$2" ]; then
  cmp -s "$2" "$work/root/usr/share/kotena/kotena.html" || fail "the package lacks the browser edition's page as built"
fi
libraries=$(ldconfig -p)
# The package of a library file; with a merged /usr, dpkg may know it by its
# name with or without /usr.
owner_of() {
  [ -n "$1" ] || return 0
  local real
  real=$(readlink -f "$1")
  for candidate in "$1" "$real" "${real#/usr}" "/usr$1"; do
    dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1 && return 0
  done
}
elves=$(find "$work/root" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF" && echo "$1"' sh {} \;)
[ -n "$elves" ] || fail "no program in the package"
for elf in $elves; do
  for soname in $(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    library=$(awk -v n="$soname" '$1 == n {print $NF}' <<<"$libraries" | head -n1)
    owner=$(owner_of "$library")
    [ -n "$owner" ] || { fail "no package holds $soname of ${elf#"$work/root"}"; continue; }
    depended "$owner" || fail "$soname of ${elf#"$work/root"} comes from $owner, which Depends lacks"
  done
done

# The unpacked Release programs run.
mkdir "$work/out"
"$work/root/usr/bin/kotena-batch" --format csv --out "$work/out" "$work/root/usr/share/doc/kotena/examples/demo.csv" ||
  fail "the packaged kotena-batch ended with status $?"
[ -f "$work/out/平均CSV.csv" ] || fail "the packaged kotena-batch wrote no averages report"
# kotena-batch carries its own C++ library; the PDF module it opens uses the
# system's, beside Qt's.
"$work/root/usr/bin/kotena-batch" --format pdf --out "$work/out" "$work/root/usr/share/doc/kotena/examples/demo.csv" ||
  fail "the packaged kotena-batch ended with status $? making PDF"
for report in 学年PDF.pdf 平均PDF.pdf 学級PDF.pdf; do
  pages=$(pdfinfo "$work/out/$report" 2>/dev/null | sed -n 's/^Pages: *//p')
  [ "${pages:-0}" -gt 0 ] || fail "the packaged kotena-batch wrote no readable $report"
done

lintian_report=$(lintian --tag-display-limit 0 "$deb" 2>&1) || true
echo "lintian:"
echo "${lintian_report:-(nothing)}"
if grep -E '^[EW]: ' <<<"$lintian_report" >/dev/null; then fail "lintian reports errors or warnings"; fi
exit $status
