#!/usr/bin/env bash
# Fuzzes every target for SECONDS seconds (default 60) under the address and undefined-behaviour
# sanitizers, all targets side by side. New coverage goes to build-fuzz/work/<target>; a
# crashing (or hanging, or memory-eating) input is kept in fuzz/corpus/<target>/ so that, once
# fixed, it replays in every test run. A crash does not end the run: the fuzzer goes on looking.
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
build=build-fuzz
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQRV_FUZZ=ON -DQRV_CORE_ONLY=ON -DQRV_TESTS=OFF -DQRV_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all >/dev/null

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for d in fuzz/corpus/*/; do
    t=$(basename "$d")
    [ -x "$build/fuzz/fuzz_$t" ] && targets+=("$t")
  done
fi

found() { ls "fuzz/corpus/$1" | grep -cE '^(crash|oom|timeout|leak)-' || true; }

mkdir -p "$build/logs"
pids=()
before=()
for t in "${targets[@]}"; do
  mkdir -p "$build/work/$t"
  before+=("$(found "$t")")
  # The seed corpus is read, never written; only what fails lands in it.
  "$build/fuzz/fuzz_$t" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="fuzz/corpus/$t/" "$build/work/$t" "fuzz/corpus/$t" \
    >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
printf '%-16s %12s %8s %10s  %s\n' target executions seconds "exec/s" result
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  wait "${pids[$i]}" || true
  last=$(grep -E '^#[0-9]+: cov:' "$build/logs/$t.log" | tail -1 || true)
  runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
  time=$(sed -nE 's/.* time: ([0-9]+)s.*/\1/p' <<<"$last")
  new=$(($(found "$t") - ${before[$i]}))
  result=clean
  if [ "$new" -gt 0 ]; then
    result="$new new failing input(s) in fuzz/corpus/$t/ (see $build/logs/$t.log)"
    status=1
  fi
  rate=$([ -n "$time" ] && [ "$time" -gt 0 ] && echo $((runs / time)) || echo "?")
  printf '%-16s %12s %8s %10s  %s\n' "$t" "${runs:-?}" "${time:-?}" "$rate" "$result"
done
exit $status
