#!/usr/bin/env bash
# What a screen reader hears of the calculator: the window on a private X server with its own
# session and accessibility buses, driven by keys, its AT-SPI events and tree read as Orca reads
# them (atspi_reader.py).
#   check_atspi.sh BUILD_DIR SOURCE_DIR
# Exit 0 = passed, 1 = failed, 77 = skipped (Xvfb, xdotool, D-Bus, AT-SPI or pyatspi missing).
set -uo pipefail
build=$1 source=$2
launcher=
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$l" ] && launcher=$l && break
done
for tool in Xvfb xdotool xdpyinfo dbus-daemon; do
  command -v $tool >/dev/null || {
    echo "$tool is not installed: skipped"
    exit 77
  }
done
[ -n "$launcher" ] || {
  echo "at-spi-bus-launcher (at-spi2-core) is not installed: skipped"
  exit 77
}
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
  echo "pyatspi (python3-pyatspi) is not installed: skipped"
  exit 77
}

work=$(mktemp -d /tmp/qrv-atspi.XXXXXX)
mkdir -p "$work/data" "$work/home" "$work/config"
pids=()
cleanup() {
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../../scripts/lib/xvfb.sh
. "$source/scripts/lib/xvfb.sh"
start_xvfb 300 340 1280x1024x24 "$work/xvfb.log" || exit 1
pids+=("$XVFB_PID")
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
chmod 700 "$work"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || exit 1
export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
pids+=("${bus##*$'\n'}")
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
sleep 1

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$build/quorvance" --defaults --data-dir "$work/data" \
  >"$work/app.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --name '^Velmora Quorvance 4$' | head -n 1)
[ -n "$window" ] || {
  echo "FAIL: the window did not open"
  cat "$work/app.log"
  exit 1
}
# No window manager: the window takes the keyboard by the X server's own focus.
xdotool windowfocus --sync "$window"
sleep 0.5
/usr/bin/python3 "$source/tests/shell/atspi_reader.py"
