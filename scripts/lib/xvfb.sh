# Sourced by the scripts that drive the program under a private X server.
# start_xvfb FIRST LAST GEOMETRY LOG: starts Xvfb on the first free display number from FIRST to
# LAST with a screen of GEOMETRY (WxHxD), exports DISPLAY, sets XVFB_PID, and waits until the
# server answers. Returns 1 when no number is free or the server does not come up. XVFB_DISPLAY
# (a number) picks the display instead, for a machine where others start servers at the same time.
start_xvfb() {
  local first=${XVFB_DISPLAY:-$1} last=${XVFB_DISPLAY:-$2} geometry=$3 log=$4 n
  # Tests that start their servers at the same moment may pick the same free number: the one
  # that loses sees its server end and tries the next number.
  for n in $(seq "$first" "$last"); do
    [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || continue
    Xvfb ":$n" -screen 0 "$geometry" -nolisten tcp >"$log" 2>&1 &
    XVFB_PID=$!
    export DISPLAY=:$n
    for _ in $(seq 100); do
      # A server that ended lost the number to another: do not talk to that one.
      kill -0 "$XVFB_PID" 2>/dev/null || break
      if xdpyinfo >/dev/null 2>&1; then
        sleep 0.1
        kill -0 "$XVFB_PID" 2>/dev/null && return 0
        break
      fi
      sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  done
  echo "no X display number from $first to $last could be had" >&2
  return 1
}
