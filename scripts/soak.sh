#!/usr/bin/env bash
# The full soak of the windows: 20,000 random events (or EVENTS) from a seeded monkey on Qt's
# offscreen platform, checking the program's invariants after each one.
#   scripts/soak.sh [EVENTS] [SEED | FIRST-LAST]
# A range of seeds runs JOBS seeds at a time (default: half the cores, at most 6), each into
# its own log in LOGS (default build/soak-logs), and ends with the seeds that broke.
set -euo pipefail
cd "$(dirname "$0")/.."

events=${1:-20000}
seeds=${2:-4}
build=${BUILD:-build}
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

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_WERROR=ON >/dev/null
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
  grep -q '^\[  PASSED  \] 1 test' "$logs/seed-$seed.log" || broken+=("$seed")
done
echo "soak: seeds $first-$last, $events events each: $((last - first + 1 - ${#broken[@]})) passed," \
  "${#broken[@]} broke${broken:+ (${broken[*]})}; logs in $logs"
[ ${#broken[@]} -eq 0 ]
