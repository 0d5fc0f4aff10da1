#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, builds, and then either starts the calculator
# (`run`) or runs every test (`test`).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
packages=(g++ cmake make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-liberation fonts-dejavu-core xvfb xauth xdotool x11-utils imagemagick
  desktop-file-utils appstream clang libclang-rt-14-dev bc dpkg-dev strace file locales libpng-dev libfontconfig-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
case "$mode" in
  run)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_TESTS=OFF -DQRV_BENCH=OFF >/dev/null
    cmake --build build -j "$jobs" --target quorvance
    exec build/quorvance
    ;;
  test)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_WERROR=ON >/dev/null
    cmake --build build -j "$jobs"
    (cd build && ctest --output-on-failure -j "$jobs")
    # The core tests again under the address and undefined-behaviour sanitizers.
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQRV_CORE_ONLY=ON -DQRV_SANITIZE=ON \
      -DQRV_WERROR=ON -DQRV_BENCH=OFF >/dev/null
    cmake --build build-asan -j "$jobs"
    (cd build-asan && ctest --output-on-failure -j "$jobs")
    ;;
  *)
    echo "usage: scripts/setup.sh run|test" >&2
    exit 2
    ;;
esac
