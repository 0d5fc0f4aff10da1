#!/usr/bin/env bash
# Fuzzes every target for SECONDS seconds (default 60) under the address and undefined-behaviour
# sanitizers. New coverage goes to build-fuzz/work/<target>; a crashing input is kept in
# fuzz/corpus/<target>/ so that, once fixed, it replays in every test run.
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=build-fuzz
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQRV_FUZZ=ON -DQRV_CORE_ONLY=ON -DQRV_TESTS=OFF -DQRV_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for d in fuzz/corpus/*/; do
    t=$(basename "$d")
    [ -x "$build/fuzz/fuzz_$t" ] && targets+=("$t")
  done
fi

mkdir -p "$build/logs"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/work/$t"
  # Targets run side by side, each on one core; the seed corpus is read, never written.
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="fuzz/corpus/$t/crash-" \
    "$build/work/$t" "fuzz/corpus/$t" >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
printf '%-18s %12s %8s %10s  %s\n' target executions seconds "exec/s" result
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  result=clean
  wait "${pids[$i]}" || { result="CRASH (see $build/logs/$t.log)"; status=1; }
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | tail -1 |
    awk '{print $2}')
  time=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$build/logs/$t.log" | tail -1 |
    awk '{print $5}')
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$build/logs/$t.log" | tail -1 |
    awk '{print $2}')
  printf '%-18s %12s %8s %10s  %s\n' "$t" "${runs:-?}" "${time:-$seconds}" "${rate:-?}" "$result"
done
ls fuzz/corpus/*/crash-* 2>/dev/null && echo "new crashing inputs are kept above"
exit $status
