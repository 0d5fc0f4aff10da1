#!/usr/bin/env bash
# Times the calculator from exec until its window is mapped, beside a minimal Qt window with a
# few dozen buttons, in the same run on a private Xvfb display, and reads each one's resident
# memory once its window shows. Prints the medians and their ratios; exits 1 when the calculator
# takes more than 1.15 times the minimal window's time or 1.2 times its memory.
#   bench/startup.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
runs=${2:-15}
program=$build/quorvance
minimal=$build/bench/minimal_window
for f in "$program" "$minimal"; do
  [ -x "$f" ] || {
    echo "missing $f: build the targets quorvance and minimal_window first" >&2
    exit 2
  }
done
for tool in Xvfb xwininfo xdpyinfo; do
  command -v "$tool" >/dev/null || {
    echo "startup.sh needs $tool" >&2
    exit 2
  }
done

work=$(mktemp -d /tmp/qrv-startup.XXXXXX)
cleanup() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../scripts/lib/xvfb.sh
. scripts/lib/xvfb.sh
start_xvfb 141 190 1600x1200x24 "$work/xvfb.log" || exit 2
export QT_QPA_PLATFORM=xcb

# time_one TITLE COMMAND...: microseconds from exec until the window titled TITLE is viewable,
# and the program's resident memory then (KiB), on one line.
time_one() {
  local title=$1
  shift
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$title: the program ended before its window showed" >&2
      return 1
    fi
  done
  end=$(date +%s%N)
  # Settled a moment, as the user sees it: what the first frames needed is in memory.
  sleep 0.3
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(((end - start) / 1000)) $rss"
}

# median COLUMN SCALE: the median of a column of numbers, divided by SCALE.
median() { awk -v c="$1" '{ print $c }' | sort -n | awk -v s="$2" '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.1f", (NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2) / s }'; }

: >"$work/minimal"
: >"$work/calc"
# A warm-up of each, so that both start from a warm file cache.
time_one "Minimal Window" "$minimal" >/dev/null
time_one "Velmora Quorvance 4" "$program" --data-dir "$work/data" >/dev/null
for _ in $(seq "$runs"); do
  time_one "Minimal Window" "$minimal" >>"$work/minimal"
  time_one "Velmora Quorvance 4" "$program" --data-dir "$work/data" >>"$work/calc"
done

m=$(median 1 1000 <"$work/minimal")
c=$(median 1 1000 <"$work/calc")
mr=$(median 2 1024 <"$work/minimal")
cr=$(median 2 1024 <"$work/calc")
ratio=$(awk -v c="$c" -v m="$m" 'BEGIN { printf "%.2f", c / m }')
rss_ratio=$(awk -v c="$cr" -v m="$mr" 'BEGIN { printf "%.2f", c / m }')
echo "minimal window: median ${m} ms, ${mr} MiB resident over $runs runs"
echo "quorvance:      median ${c} ms, ${cr} MiB resident over $runs runs"
echo "time ratio:     ${ratio} (limit 1.15)"
echo "memory ratio:   ${rss_ratio} (limit 1.20)"
awk -v r="$ratio" -v q="$rss_ratio" 'BEGIN { exit !(r <= 1.15 && q <= 1.20) }'
