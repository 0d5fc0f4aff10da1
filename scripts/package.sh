#!/usr/bin/env bash
# Builds a Debian package of the calculator: scripts/package.sh [BUILD_FOLDER]
# The package installs into /usr and lands in the build folder as quorvance4_<version>_<arch>.deb;
# its control file is printed after it. QRV_WERROR=ON makes every compiler warning an error.
# Needs what `scripts/setup.sh run` installs, dpkg-dev and file.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-package}
# CPack works out the library dependencies with dpkg-shlibdeps, and finds the programs with file.
missing=()
command -v dpkg-shlibdeps >/dev/null || missing+=(dpkg-dev)
command -v file >/dev/null || missing+=(file)
[ ${#missing[@]} -eq 0 ] || {
  echo "package.sh needs: sudo apt-get install ${missing[*]}" >&2
  exit 1
}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQRV_TESTS=OFF \
  -DQRV_BENCH=OFF -DQRV_WERROR="${QRV_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorvance
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/quorvance4_*.deb | head -n 1)
echo "$deb"
dpkg-deb --field "$deb"
