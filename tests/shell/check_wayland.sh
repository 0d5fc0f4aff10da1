#!/usr/bin/env bash
# The calculator window under Wayland, through Qt's Wayland plugin, seen from the compositor:
#  1. weston's headless back end: the window asks for its designed size as both its smallest and
#     its largest (it cannot be resized), and its app id is the desktop entry's id;
#  2. weston's X11 back end inside Xvfb, which has a keyboard (the headless one has none): F1,
#     typed into weston, reaches the window, which opens its help window.
# What the window asks and is told is read from weston's protocol log.
#   check_wayland.sh BUILD_DIR SOURCE_DIR
# Exit 0 = passed, 1 = failed, 77 = skipped (weston, Xvfb or Qt's Wayland plugin is missing).
set -uo pipefail
build=$1 source=$2
app_id=io.github.quorvance.quorvance4
# The main window's layout is 7716 x 5304 twips, 15 twips a pixel.
designed="514, 354"

for tool in weston Xvfb xdotool xdpyinfo; do
  command -v $tool >/dev/null || {
    echo "$tool is not installed: skipped"
    exit 77
  }
done
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null || {
  echo "Qt's Wayland plugin (qt6-wayland) is not installed: skipped"
  exit 77
}

work=$(mktemp -d /tmp/qrv-wayland.XXXXXX)
runtime=$work/runtime
mkdir -m 700 "$runtime" "$work/data" "$work/home"
pids=()
cleanup() {
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# wait_for FILE PATTERN: waits up to 15 s until a line of FILE matches the extended PATTERN.
wait_for() {
  for _ in $(seq "${3:-300}"); do
    grep -qE "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# start_weston NAME BACKEND [OPTION...]: weston on the socket NAME, logging the protocol.
start_weston() {
  local name=$1 backend=$2
  shift 2
  XDG_RUNTIME_DIR=$runtime weston --backend="$backend" --socket="$name" --no-config --debug \
    --logger-scopes=proto --log="$work/$name.log" "$@" >"$work/$name.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    [ -S "$runtime/$name" ] && return 0
    sleep 0.05
  done
  cat "$work/$name.out"
  return 1
}

# start_window NAME: the calculator as a client of the weston on socket NAME, as a new user
# (no settings kept from an earlier run, such as a zoom).
start_window() {
  env -u DISPLAY -u XDG_CONFIG_HOME HOME="$work/home" XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DISPLAY="$1" QT_QPA_PLATFORM=wayland \
    "$build/quorvance" --data-dir "$work/data" >"$work/$1-window.log" 2>&1 &
  pids+=($!)
}

# The client and the xdg_toplevel that took the app id.
toplevel_of() {
  sed -nE "s/.*client (0x[0-9a-f]+) rq (xdg_toplevel@[0-9]+)\.set_app_id\(\"$app_id\"\).*/\1 \2/p" \
    "$1" | head -n 1
}

# 1. Headless: the designed size and the app id.
headless=qrv-headless-$$
if start_weston "$headless" headless-backend.so --width=1280 --height=1024; then
  start_window "$headless"
  log=$work/$headless.log
  if wait_for "$log" "set_app_id\(\"$app_id\"\)"; then
    read -r client toplevel < <(toplevel_of "$log")
    for request in set_min_size set_max_size; do
      asked=$(grep -F "client $client rq $toplevel.$request(" "$log" | tail -n 1 |
        sed -E 's/.*\((.*)\).*/\1/')
      [ "$asked" = "$designed" ] || fail "the window's $request is ($asked), not ($designed)"
    done
    echo "app id $app_id on $toplevel; smallest and largest size ($designed)"
  else
    fail "no window took the app id $app_id: $(grep -o 'set_app_id([^)]*)' "$log" | head -n 3)"
    cat "$work/$headless-window.log"
  fi
else
  fail "weston's headless back end did not start"
fi

# 2. A key typed into weston reaches the window.
# shellcheck source=../../scripts/lib/xvfb.sh
. "$source/scripts/lib/xvfb.sh"
if start_xvfb 291 340 1024x768x24 "$work/xvfb.log"; then
  pids+=("$XVFB_PID")
  nested=qrv-nested-$$
  if start_weston "$nested" x11-backend.so --use-pixman --width=800 --height=600; then
    start_window "$nested"
    log=$work/$nested.log
    if wait_for "$log" "set_app_id\(\"$app_id\"\)"; then
      read -r client toplevel < <(toplevel_of "$log")
      # weston gives the new window the keyboard focus
      wait_for "$log" "client $client ev wl_keyboard@[0-9]+\.enter" ||
        fail "the window never had the keyboard focus"
      # On a loaded machine (the sanitizer build beside every other test) a key typed before
      # weston's own window has the X server's focus is lost: type it again until one arrives.
      helped=
      for _ in 1 2 3 4; do
        xdotool key F1
        if wait_for "$log" "client $client rq xdg_toplevel@[0-9]+\.set_title\(\"Quorvance 4 Help\"\)" 200; then
          helped=yes
          break
        fi
      done
      [ -n "$helped" ] || {
        fail "F1 typed into weston did not open the help window"
        tail -n 20 "$work/$nested-window.log"
      }
      grep -qE "client $client ev wl_keyboard@[0-9]+\.key\(" "$log" ||
        fail "weston passed no key to the window"
    else
      fail "no window appeared under the nested weston"
      cat "$work/$nested-window.log"
    fi
  else
    fail "weston's X11 back end did not start"
  fi
else
  fail "Xvfb did not start"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "passed"
