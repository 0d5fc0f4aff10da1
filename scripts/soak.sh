#!/usr/bin/env bash
# The full soak of the windows: 20,000 random events (or EVENTS) from a seeded monkey on Qt's
# offscreen platform, checking the program's invariants after each one.
#   scripts/soak.sh [EVENTS] [SEED | FIRST-LAST]
# A range of seeds runs JOBS seeds at a time (default: half the cores, at most 6), each into
# its own log in LOGS (default build/soak-logs), and ends with the seeds that broke.
# SANITIZE=1 builds and runs the windows under the address and undefined-behaviour sanitizers
# (in build-soak-sanitize, optimised as the program ships): any report breaks the seed.
set -euo pipefail
cd "$(dirname "$0")/.."

events=${1:-20000}
seeds=${2:-4}
sanitize=${SANITIZE:-0}
if [ "$sanitize" = 1 ]; then
  build=${BUILD:-build-soak-sanitize}
  flags=(-DQRV_SANITIZE=ON -DQRV_BENCH=OFF)
  # A report ends the process with a failure (the test program passes over fontconfig's
  # caches, tests/sanitizer/lsan_suppressions.cpp).
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  build=${BUILD:-build}
  flags=()
fi
logs=${LOGS:-$build/soak-logs}
cores=$(nproc)
jobs=${JOBS:-$(((cores / 2) < 1 ? 1 : ((cores / 2) > 6 ? 6 : cores / 2)))}

case "$seeds" in
  *-*) first=${seeds%-*} last=${seeds#*-} ;;
  *) first=$seeds last=$seeds ;;
esac
if ! [[ $first =~ ^[0-9]+$ && $last =~ ^[0-9]+$ && $first -le $last && $events =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/soak.sh [EVENTS] [SEED | FIRST-LAST]" >&2
  exit 2
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_WERROR=ON "${flags[@]}" >/dev/null
cmake --build "$build" -j "$cores" --target test_shell >/dev/null

run_one() {
  QT_QPA_PLATFORM=offscreen QRV_SOAK_EVENTS=$events QRV_SOAK_SEED=$1 \
    "$build/tests/test_shell" --gtest_filter='Soak.*' 2>&1 | grep -v 'This plugin does not support'
}

if [ "$first" = "$last" ]; then
  run_one "$first"
  exit
fi

mkdir -p "$logs"
export -f run_one
export events build
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'run_one {} > "$0/seed-{}.log" 2>&1' "$logs" || true
broken=()
for seed in $(seq "$first" "$last"); do
  # A leak is reported after the test passed; a sanitizer's report anywhere breaks the seed.
  if ! grep -q '^\[  PASSED  \] 1 test' "$logs/seed-$seed.log" ||
    grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$logs/seed-$seed.log"; then
    broken+=("$seed")
  fi
done
echo "soak: seeds $first-$last, $events events each: $((last - first + 1 - ${#broken[@]})) passed," \
  "${#broken[@]} broke${broken:+ (${broken[*]})}; logs in $logs"
[ ${#broken[@]} -eq 0 ]
