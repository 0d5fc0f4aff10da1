#!/usr/bin/env bash
# Times the calculator beside a minimal Qt window with a few dozen buttons, in interleaved rounds
# on a private Xvfb display, as the X server sees them (bench/frame_watch): from exec until the
# window is mapped and until its first frame is on the screen, its resident memory once it has
# settled, and the first opening of the chart, table and plotter windows (from the click until
# the window is mapped and painted) beside the minimal window opening a second one. Prints the
# medians and their ratios; exits 1 when the calculator maps later than 1.10 times the minimal
# window, paints its first frame later than 1.15 times, or holds more than 1.15 times its memory.
#   bench/startup.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
runs=${2:-15}
program=$build/quorvance
minimal=$build/bench/minimal_window
watch=$build/bench/frame_watch
for f in "$program" "$minimal" "$watch"; do
  [ -x "$f" ] || {
    echo "missing $f: build the targets quorvance, minimal_window and frame_watch first" \
      "(frame_watch needs libxcb-damage0-dev and libxcb-xtest0-dev)" >&2
    exit 2
  }
done
for tool in Xvfb xdotool xdpyinfo; do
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
# The calculator keeps its settings (the zoom among them) between runs: it starts from the
# designed ones here, whatever the user's last run left.
export XDG_CONFIG_HOME=$work/config

# Places at zoom 1, in pixels (the layout's twips / 15): the FORMULA list's arrow, the first two
# rows of the parameter bay (value, range end, axis button) and the window buttons.
combo_arrow="426 54"
row_y=(83 99)
value_x=300
to_x=444
axis_x=384
chart_button="37 317"
table_button="75 318"
plotter_button="113 318"

# fill WINDOW X Y TEXT: types TEXT into the box at X, Y in place of what it holds.
fill() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  xdotool key ctrl+a
  xdotool type --delay 5 "$4"
}

# The volume of a cylinder over radius 1..13 (x) and height 1..23 (y), as a user sets it up:
# then the Chart and Table buttons have something to show.
set_up_range() {
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" $combo_arrow click 1
  sleep 0.3
  xdotool key Home Down Return
  sleep 0.2
  fill "$1" "$value_x" "${row_y[0]}" 1
  fill "$1" "$to_x" "${row_y[0]}" 13
  fill "$1" "$value_x" "${row_y[1]}" 1
  fill "$1" "$to_x" "${row_y[1]}" 23
  xdotool mousemove --window "$1" "$axis_x" "${row_y[0]}" click 1
  xdotool mousemove --window "$1" "$axis_x" "${row_y[1]}" click 3
  sleep 0.3
}

# One round of the minimal window: start, then open its second window.
minimal_round() {
  coproc W { "$watch" "Minimal Window" "$minimal"; }
  local start second
  read -r start <&"${W[0]}"
  echo "open 20 20 Minimal Second" >&"${W[1]}"
  read -r second <&"${W[0]}"
  exec {W[1]}>&-
  wait "$W_PID" || true
  echo "$start $second"
}

# One round of the calculator: start, set up a range, then open the chart, the table and
# the plotter, each for the first time in the run.
calc_round() {
  coproc W { XDG_CONFIG_HOME=$work/config "$watch" "Velmora Quorvance 4" "$program" --data-dir "$work/data"; }
  local start chart table plotter id
  read -r start <&"${W[0]}"
  id=$(xdotool search --onlyvisible --name "^Velmora Quorvance 4" | head -n 1)
  set_up_range "$id"
  echo "open $chart_button Quorvance Chart" >&"${W[1]}"
  read -r chart <&"${W[0]}"
  sleep 0.3
  echo "open $table_button Quorvance Table" >&"${W[1]}"
  read -r table <&"${W[0]}"
  sleep 0.3
  echo "open $plotter_button Quorvance Plotter" >&"${W[1]}"
  read -r plotter <&"${W[0]}"
  exec {W[1]}>&-
  wait "$W_PID" || true
  echo "$start $chart $table $plotter"
}

: >"$work/minimal"
: >"$work/calc"
# A warm-up of each, so that both start from a warm file cache.
minimal_round >/dev/null
calc_round >/dev/null
for _ in $(seq "$runs"); do
  minimal_round >>"$work/minimal"
  calc_round >>"$work/calc"
done
for f in minimal calc; do
  [ "$(awk 'NF > 4' "$work/$f" | wc -l)" -eq "$runs" ] || {
    echo "a round of $f did not complete" >&2
    exit 2
  }
done

# median FILE COLUMN SCALE: the median of a column of numbers, divided by SCALE.
median() { awk -v c="$2" '{ print $c }' "$1" | sort -n | awk -v s="$3" '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.1f", (NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2) / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

mm=$(median "$work/minimal" 1 1000) cm=$(median "$work/calc" 1 1000)
mf=$(median "$work/minimal" 2 1000) cf=$(median "$work/calc" 2 1000)
mr=$(median "$work/minimal" 3 1024) cr=$(median "$work/calc" 3 1024)
mo=$(median "$work/minimal" 5 1000)
printf '%-24s %8s %8s %6s\n' "" "minimal" "quorv." "ratio"
printf '%-24s %8s %8s %6s  (limit 1.10)\n' "mapped, ms" "$mm" "$cm" "$(ratio "$cm" "$mm")"
printf '%-24s %8s %8s %6s  (limit 1.15)\n' "first frame, ms" "$mf" "$cf" "$(ratio "$cf" "$mf")"
printf '%-24s %8s %8s %6s  (limit 1.15)\n' "resident, MiB" "$mr" "$cr" "$(ratio "$cr" "$mr")"
col=5
for w in chart table plotter; do
  o=$(median "$work/calc" $col 1000)
  printf '%-24s %8s %8s %6s\n' "$w first open, ms" "$mo" "$o" "$(ratio "$o" "$mo")"
  col=$((col + 2))
done
echo "(medians of $runs interleaved rounds; a first open is the time from the click until the"
echo " new window's first frame, the minimal window's being a second window like itself)"
awk -v m="$(ratio "$cm" "$mm")" -v f="$(ratio "$cf" "$mf")" -v r="$(ratio "$cr" "$mr")" \
  'BEGIN { exit !(m <= 1.10 && f <= 1.15 && r <= 1.15) }'
