# Sourced by the scripts that drive the program under a private X server.
# start_xvfb FIRST LAST GEOMETRY LOG: starts Xvfb on the first free display number from FIRST to
# LAST with a screen of GEOMETRY (WxHxD), exports DISPLAY, sets XVFB_PID, and waits until the
# server answers. Returns 1 when no number is free or the server does not come up. XVFB_DISPLAY
# (a number) picks the display instead, for a machine where others start servers at the same time.
start_xvfb() {
  local first=${XVFB_DISPLAY:-$1} last=${XVFB_DISPLAY:-$2} geometry=$3 log=$4 n display=
  for n in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      display=:$n
      break
    fi
  done
  [ -n "$display" ] || {
    echo "no free X display number" >&2
    return 1
  }
  Xvfb "$display" -screen 0 "$geometry" -nolisten tcp >"$log" 2>&1 &
  XVFB_PID=$!
  export DISPLAY=$display
  for _ in $(seq 100); do
    # A server that ended lost the number to another: do not talk to that one.
    kill -0 "$XVFB_PID" 2>/dev/null || break
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Xvfb did not start" >&2
  return 1
}
