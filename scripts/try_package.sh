#!/usr/bin/env bash
# Tries the Debian package the way a new machine meets it, on two fresh Debian 12 roots: the
# first builds it with scripts/package.sh, the second installs it with `apt install ./….deb`,
# runs the installed commands and the window (under Xvfb) as an ordinary user, removes it with
# `apt remove --purge` and checks that nothing of it is left.
#   scripts/try_package.sh ROOT.tar [DISPLAY_NUMBER]
# ROOT.tar is a pristine Debian 12 root (debootstrap --variant=minbase bookworm, packed with tar).
# Needs root (for chroot) and the Debian mirror apt uses. It clones the checkout, so it tries what
# is committed. The X server in the second root listens on DISPLAY_NUMBER (default 127).
set -euo pipefail
cd "$(dirname "$0")/.."
tarball=$(readlink -f "$1")
display=:${2:-127}
[ "$(id -u)" -eq 0 ] || {
  echo "try_package.sh needs root for chroot" >&2
  exit 1
}
. scripts/lib/packages.sh

work=$(mktemp -d /tmp/qrv-try-package.XXXXXX)
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount "$m/dev/pts" "$m/dev" "$m/proc" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# new_root NAME: a fresh copy of the pristine root, with /proc, /dev and the name server.
new_root() {
  local r=$work/$1
  mkdir -p "$r"
  tar -C "$r" -xf "$tarball"
  cp /etc/resolv.conf "$r/etc/resolv.conf"
  mount -t proc proc "$r/proc"
  mount --bind /dev "$r/dev"
  mount --bind /dev/pts "$r/dev/pts"
  mounted+=("$r")
}
# in_root NAME COMMAND: runs a shell command in the root, as root, with a clean environment.
in_root() {
  chroot "$work/$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "$2"
}
step() { echo "== $*"; }

step "building the package in a fresh root"
new_root build
git clone -q . "$work/build/src"
in_root build "apt-get update -qq && apt-get install -y -qq --no-install-recommends \
  ${run_packages[*]} dpkg-dev file >/dev/null"
in_root build "cd /src && scripts/package.sh" | tee "$work/package.out"
deb=$(ls "$work"/build/src/build-package/quorvance4_*.deb)
# The whole control file is printed.
for field in Package Version Architecture Maintainer Depends Recommends Description; do
  grep -q "^$field: " "$work/package.out" || {
    echo "FAIL: package.sh did not print $field"
    exit 1
  }
done

step "installing it into a second fresh root"
new_root user
cp "$deb" "$work/user/tmp/"
in_root user "apt-get update -qq && apt-get install -y -qq --no-install-recommends \
  xvfb xauth xdotool x11-utils >/dev/null"
in_root user "apt-get install -y -qq /tmp/$(basename "$deb") >/dev/null"
in_root user "useradd -m newuser"

step "the installed program as an ordinary user"
cat >"$work/user/tmp/as-user.sh" <<'EOF'
set -euo pipefail
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cd "$HOME"
expect() { # expect OUTPUT COMMAND...: the command prints OUTPUT and nothing on standard error
  local want=$1 got
  shift
  got=$("$@" 2>err) || fail "$* exited $?"
  [ "$got" = "$want" ] || fail "$* printed '$got', not '$want'"
  [ ! -s err ] || fail "$* said on standard error: $(cat err)"
}
expect 5 quorvance keys 2 + 3 =
expect 125.6637 quorvance solve "Volume of RC Cylinder" --param 1=2 --param 2=10
expect 13 quorvance learn "Rectangle Area" --name 1=Width --name 2=Height m1 x m2 =
expect 12 quorvance solve 13 --param 1=3 --param 2=4
[ "$(quorvance formulas | wc -l)" = 13 ] || fail "formulas does not list 13 formulas"
expect "" quorvance forget 13
expect "" quorvance chart "Simple Sine Wave" --param 1=1 --x 2 0 360 -o sine.png
[ -s sine.png ] || fail "chart wrote no picture"
quorvance plot --angle 30 --radius 10 -o plot.png >/dev/null 2>err || fail "plot failed"
[ -s plot.png ] || fail "plot wrote no picture"
[ -e .local/share/quorvance4/qrvnfmla.dat ] || fail "no formula file in ~/.local/share/quorvance4"
man -w quorvance >/dev/null 2>&1 || [ -e /usr/share/man/man1/quorvance.1.gz ] || fail "no man page"
# Without a display the window says so in a line and ends with 1.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY quorvance >out 2>err || code=$?
[ "$code" = 1 ] || fail "without a display the window ended with $code"
[ "$(wc -l <err)" = 1 ] || fail "without a display the window said: $(cat err)"
# The window, under an X server of its own.
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
quorvance >window.log 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -n 1 || true)
if [ -n "$window" ]; then
  xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' ' | tr '\n' ' '
  echo
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool type --delay 50 '7*6'
  xdotool key Return
  sleep 0.5
  kill -0 "$app" 2>/dev/null || fail "the window ended after typing"
  [ ! -s window.log ] || fail "the window said: $(cat window.log)"
else
  fail "no window appeared: $(cat window.log)"
fi
kill "$app" "$xvfb" 2>/dev/null || true
wait 2>/dev/null || true
[ "$failures" = 0 ] || exit 1
echo "passed"
EOF
# As a desktop session has it: a runtime folder of the user's own.
in_root user "install -d -m 700 -o newuser -g newuser /run/user/1000-newuser"
in_root user "cd /tmp && runuser -u newuser -- env -i PATH=/usr/bin:/bin HOME=/home/newuser \
  LANG=C.UTF-8 DISPLAY=$display XDG_RUNTIME_DIR=/run/user/1000-newuser bash /tmp/as-user.sh"

step "removing it"
in_root user "dpkg -L quorvance4" >"$work/files"
in_root user "apt-get remove --purge -y -qq quorvance4 >/dev/null"
left=0
while read -r f; do
  # a folder other packages share (/usr/share/man/man1) stays; any file of the package goes
  if [ -e "$work/user$f" ] && ! [ -d "$work/user$f" ]; then
    echo "FAIL: left behind: $f"
    left=1
  fi
done <"$work/files"
for d in /usr/share/quorvance4 /usr/lib/quorvance4 /usr/share/doc/quorvance4; do
  [ ! -e "$work/user$d" ] || {
    echo "FAIL: left behind: $d"
    left=1
  }
done
if in_root user "dpkg -s quorvance4 >/dev/null 2>&1"; then
  echo "FAIL: dpkg still knows quorvance4"
  left=1
fi
[ "$left" = 0 ]
echo "try_package.sh: the package built, installed, ran as an ordinary user and went without trace"
