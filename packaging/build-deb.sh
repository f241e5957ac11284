#!/usr/bin/env bash
# packaging/build-deb.sh [BUILD_DIR]
# Builds コテナ in Release with Debian's hardening flags in BUILD_DIR
# (default build/deb) and makes the package kotena_<version>_<arch>.deb there.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source/build/deb}

# Debian's flags, without debugging data: the package is stripped anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOTENA_TESTS=OFF -DKOTENA_BENCH=OFF \
  -DKOTENA_SANITIZE=OFF -DKOTENA_FUZZ=OFF -DKOTENA_GUI=ON \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
cd "$build"
rm -f kotena_*.deb
cpack -G DEB >/dev/null
ls "$build"/kotena_*.deb
