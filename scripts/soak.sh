#!/usr/bin/env bash
# The full soak of the windows: 20,000 random events (or EVENTS) from a seeded monkey on Qt's
# offscreen platform, checking the program's invariants after each one.
#   scripts/soak.sh [EVENTS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."

events=${1:-20000}
seed=${2:-4}
build=${BUILD:-build}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target test_shell >/dev/null
QT_QPA_PLATFORM=offscreen QRV_SOAK_EVENTS=$events QRV_SOAK_SEED=$seed \
  "$build/tests/test_shell" --gtest_filter='Soak.*' 2>&1 | grep -v 'This plugin does not support'
