#!/usr/bin/env bash
# Takes a screenshot of each window — main, chart, table, plotter — into docs/screenshots/.
#   scripts/screenshots.sh [PROGRAM] [OUTPUT_FOLDER]
# Runs the program (default build/quorvance) on a private Xvfb display with a fresh data folder,
# drives it with xdotool as a user would (a calculation, a formula charted and tabulated, a point
# on the plotter's compass) and captures each window with ImageMagick's import.
# ZOOM (default 1.5) is passed to --zoom; every position below is in the layout's twips.
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/quorvance}
out=${2:-docs/screenshots}
zoom=${ZOOM:-1.5}
for tool in Xvfb xdotool import xdpyinfo; do
  command -v "$tool" >/dev/null || {
    echo "screenshots.sh needs $tool (scripts/setup.sh installs it)" >&2
    exit 1
  }
done
[ -x "$program" ] || {
  echo "no program at $program: build it first (scripts/setup.sh run)" >&2
  exit 1
}
mkdir -p "$out"

work=$(mktemp -d /tmp/qrv-shots.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}" ${XVFB_PID:-}; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=lib/xvfb.sh
. scripts/lib/xvfb.sh
start_xvfb 91 140 1920x1200x24 "$work/xvfb.log" || exit 1

# twips (15 a pixel at 96 dpi) to pixels at the zoom
px() { awk -v t="$1" -v z="$zoom" 'BEGIN { printf "%d", t * z / 15 + 0.5 }'; }

window() {
  local id
  # Qt may append the application name to a title
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1" | head -n 1) || true
  [ -n "$id" ] || {
    echo "the window \"$1\" did not appear" >&2
    return 1
  }
  echo "$id"
}

settle() { sleep "${1:-0.6}"; }

# click WINDOW X Y [BUTTON]: a click at twips (X, Y) of the window's client area
click() {
  # there is no window manager: raise and focus by hand
  xdotool windowraise "$1"
  xdotool windowfocus "$1" 2>/dev/null || true
  xdotool mousemove --window "$1" "$(px "$2")" "$(px "$3")"
  settle 0.15
  xdotool click "${4:-1}"
  settle 0.3
}

# fill WINDOW X Y TEXT: replaces the text of the box at (X, Y)
fill() {
  click "$1" "$2" "$3"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$4"
  settle 0.2
}

shoot() {
  settle 1
  import -window "$1" "$out/$2.png"
  echo "$out/$2.png"
}

# The settings of a user's own runs neither change the pictures nor are changed by them.
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb "$program" --zoom "$zoom" --data-dir "$work" >"$work/program.log" 2>&1 &
pids+=($!)
main=$(window "Velmora Quorvance 4")
settle 1.5

# The parameter bay (panel at 240, 1000): row k at top 120 + 240 k, 260 high.
bay_y() { echo $((1000 + 120 + 240 * $1 + 130)); }
param_x=4506    # Param(k): 3600 + 1332 / 2 into the bay
to_x=6666       # ParamTo(k): 5760 + 1332 / 2
axis_x=5766     # AxisSelect(k): 5280 + 492 / 2

# choose_formula N: picks entry N (1 = first) of the FORMULA list through its drop-down arrow.
choose_formula() {
  click "$main" 6392 804
  settle 0.4
  xdotool key Home
  for _ in $(seq 2 "$1"); do xdotool key Down; done
  xdotool key Return
  settle 0.4
}

# The main window: "Simple Sine Wave" in the bay, the angle marked x from 0 to 360, and a
# calculation on the keypad.
choose_formula 8
fill "$main" "$param_x" "$(bay_y 0)" 1
fill "$main" "$param_x" "$(bay_y 1)" 0
fill "$main" "$to_x" "$(bay_y 1)" 360
click "$main" "$axis_x" "$(bay_y 1)" 1
# 355 / 113 = on the keypad: digit keys in the panel at 2760, 3480, 372 x 252 on a 360 x 240 pitch
digit() {
  local row=$(((9 - $1) / 3)) col=$((($1 - 1) % 3))
  click "$main" $((2760 + 120 + 360 * col + 186)) $((3480 + 600 + 240 * row + 126))
}
digit 3
digit 5
digit 5
click "$main" 4506 3966 # the divide key
digit 1
digit 1
digit 3
click "$main" 4506 4926 # the equals key (key 17 in its ALG place)
shoot "$main" main

# The chart of that formula (ShowChart in the window buttons' panel at 240, 4560).
click "$main" 558 4758
chart=$(window "Quorvance Chart")
shoot "$chart" chart

# A table: the volume of a cylinder over radius 1..13 (x) and height 1..23 (y).
choose_formula 2
fill "$main" "$param_x" "$(bay_y 0)" 1
fill "$main" "$to_x" "$(bay_y 0)" 13
fill "$main" "$param_x" "$(bay_y 1)" 1
fill "$main" "$to_x" "$(bay_y 1)" 23
click "$main" "$axis_x" "$(bay_y 0)" 1
click "$main" "$axis_x" "$(bay_y 1)" 3
click "$main" 1128 4764
table=$(window "Quorvance Table")
shoot "$table" table

# The plotter, with a point committed on its compass (a click while the pointer follows the
# mouse); the triangle of that point appears on the field.
click "$main" 1700 4764
plotter=$(window "Quorvance Plotter")
settle 1
xdotool mousemove --window "$plotter" "$(px 6805)" "$(px 1566)"
settle 0.3
xdotool mousemove --window "$plotter" "$(px 6810)" "$(px 1563)"
settle 0.3
xdotool click 1
shoot "$plotter" plotter
