#!/usr/bin/env bash
# packaging/build-deb.sh [BUILD_DIR [CMAKE_OPTION...]]
# Builds コテナ in Release with Debian's hardening flags in BUILD_DIR
# (default build/deb) and makes the package kotena_<version>_<arch>.deb there.
# Options go to cmake, e.g. -DKOTENA_PACKAGE_MAINTAINER="Name <address>".
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$source/build/deb}")
cd "$source"

# Debian's flags, without debugging data: the package is stripped anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Built for /usr, with the PDF module in Debian's folder for private,
# architecture-dependent files, /usr/lib/<multiarch>/kotena. In /usr/lib/kotena,
# right under one of ldconfig's folders, CPack took it for a public library
# and made maintainer scripts that run ldconfig; a module opened by its path
# needs none.
libdir=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOTENA_TESTS=OFF -DKOTENA_BENCH=OFF \
  -DKOTENA_SANITIZE=OFF -DKOTENA_FUZZ=OFF -DKOTENA_GUI=ON \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR="$libdir" -DKOTENA_INSTALL_MODULEDIR="$libdir/kotena" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" "${@:2}" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
cd "$build"
rm -f kotena_*.deb
cpack -G DEB >/dev/null
ls "$build"/kotena_*.deb
