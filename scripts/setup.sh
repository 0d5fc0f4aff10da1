#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, builds, and then either starts the calculator
# (`run`) or runs every test (`test`). Installing needs root or sudo; what is already there is
# not installed again.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
. scripts/lib/packages.sh

case "$mode" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: scripts/setup.sh run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "scripts/setup.sh $mode needs these Debian packages, and installing them needs root:" >&2
      echo "  ${missing[*]}" >&2
      echo "Install them as root (apt-get install ${missing[*]}), then run it again." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

jobs=$(nproc)
case "$mode" in
  run)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_TESTS=OFF -DQRV_BENCH=OFF >/dev/null
    cmake --build build -j "$jobs" --target quorvance
    exec build/quorvance
    ;;
  test)
    # The tests and benchmarks are switched on whatever an earlier `run` left in the cache, and a
    # run that finds no tests fails.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_WERROR=ON -DQRV_TESTS=ON \
      -DQRV_BENCH=ON >/dev/null
    cmake --build build -j "$jobs"
    (cd build && ctest --output-on-failure --no-tests=error -j "$jobs")
    # Every test again, the windows and the commands included, under the address and
    # undefined-behaviour sanitizers, optimised as the program ships (some reports only show
    # there). Leaks in fontconfig's caches are passed over (tests/sanitizer/).
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_CORE_ONLY=OFF \
      -DQRV_SANITIZE=ON -DQRV_WERROR=ON -DQRV_TESTS=ON -DQRV_BENCH=OFF >/dev/null
    cmake --build build-asan -j "$jobs"
    (cd build-asan && ctest --output-on-failure --no-tests=error -j "$jobs")
    # The Release build, as the package makes it, and the package itself, free of warnings and
    # of lintian's complaints.
    rm -f build-package/quorvance4_*.deb
    QRV_WERROR=ON scripts/package.sh build-package
    lintian --fail-on error,warning build-package/quorvance4_*.deb
    # The other compiler, which catches what one lets through.
    CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQRV_WERROR=ON -DQRV_TESTS=OFF -DQRV_BENCH=OFF >/dev/null
    cmake --build build-clang -j "$jobs"
    ;;
esac
