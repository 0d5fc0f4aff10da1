#!/usr/bin/env bash
# Installs the program into a fresh temporary prefix and checks it as a desktop user would meet it.
#   check_install.sh CHECK CMAKE BUILD_DIR SOURCE_DIR
# CHECK is one of: layout, per-user, shipped-files, docs, readme, desktop-entry, completions,
# open-file,
# metainfo, ids, window-ids, uninstall, deb.
# Exit 0 = passed, 1 = failed, 77 = skipped (a validator or the X server is not installed).
set -uo pipefail

check=$1 cmake=$2 build=$3 source=$4
# The desktop entry, the AppStream component and the window share this id.
app_id=io.github.quorvance.quorvance4

# the unprivileged user of the per-user check must be able to reach the installed files
umask 022
work=$(mktemp -d /tmp/qrv-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
prefix=$work/prefix
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "passed"
  exit 0
}

if [ "$check" = deb ]; then
  # The Debian package, made by CPack from the same build, lands in a folder of its own.
  for tool in dpkg-deb dpkg-shlibdeps lintian; do
    command -v $tool >/dev/null || {
      echo "$tool is not installed: skipped"
      exit 77
    }
  done
  cpack=$(dirname "$cmake")/cpack
  if ! (cd "$build" && "$cpack" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1); then
    cat "$work/cpack.log"
    echo "FAIL: cpack did not succeed"
    exit 1
  fi
  deb=$(ls "$work"/deb/quorvance4_*.deb 2>/dev/null | head -n 1)
  [ -n "$deb" ] || {
    echo "FAIL: no quorvance4_*.deb"
    exit 1
  }
  dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
  for path in ./usr/bin/quorvance ./usr/lib/quorvance4/quorvance-window \
    ./usr/lib/quorvance4/modules/quorvance-print.so ./usr/lib/quorvance4/modules/quorvance-svg.so \
    ./usr/share/applications/$app_id.desktop \
    ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/man/man1/quorvance.1.gz \
    ./usr/share/mime/packages/$app_id.xml \
    ./usr/share/bash-completion/completions/quorvance \
    ./usr/share/zsh/vendor-completions/_quorvance \
    ./usr/share/fish/vendor_completions.d/quorvance.fish \
    ./usr/share/man/man5/quorvance-formulas.5.gz \
    ./usr/share/icons/hicolor/48x48/apps/quorvance4.png ./usr/share/doc/quorvance4/copyright \
    ./usr/share/doc/quorvance4/changelog.gz; do
    grep -qx -- "$path" "$work/contents" || fail "the package lacks $path"
  done
  for f in "$source"/data/*.grm "$source"/data/*.ico "$source"/data/*.bmp; do
    [ -e "$f" ] || continue
    grep -qx -- "./usr/share/quorvance4/$(basename "$f")" "$work/contents" ||
      fail "the package lacks share/quorvance4/$(basename "$f")"
  done
  depends=$(dpkg-deb -f "$deb" Depends)
  for dep in libqt6widgets6 fonts-liberation fonts-dejavu-core; do
    case ", $depends," in
      *", $dep"[\ ,]*) ;;
      *) fail "the package does not depend on $dep: $depends" ;;
    esac
  done
  recommends=$(dpkg-deb -f "$deb" Recommends)
  [ "$recommends" = qt6-wayland ] || fail "the package recommends '$recommends', not qt6-wayland"
  # The changelog's newest entry is this version.
  dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/quorvance4/changelog.gz |
    gzip -dc | head -n 1 >"$work/changelog-top"
  version=$(dpkg-deb -f "$deb" Version)
  grep -q "^quorvance4 ($version) " "$work/changelog-top" ||
    fail "the changelog's newest entry is not $version: $(cat "$work/changelog-top")"
  # Neither errors nor warnings.
  if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1; then
    cat "$work/lintian"
    fail "lintian rejects the package"
  fi
  finish
fi

unset DESTDIR
install_into() {
  if ! "$cmake" --install "$build" --prefix "$1" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install did not succeed"
    exit 1
  fi
}
# The uninstall check installs into prefixes of its own.
[ "$check" = uninstall ] || install_into "$prefix"
program=$prefix/bin/quorvance
share=$prefix/share
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml

# Every file and folder under a folder, one a line, relative to it.
tree_of() {
  (cd "$1" && find . -mindepth 1 | LC_ALL=C sort)
}

# The width and height of a PNG, from its IHDR chunk.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}

# Runs the installed program as a user who cannot write the program's folder: as root, the
# unprivileged "nobody" (root may write anywhere); otherwise the folder is made read-only.
run_as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
  else
    "$@"
  fi
}
make_user_folder() {
  mkdir -p "$1"
  if [ "$(id -u)" -eq 0 ]; then chown 65534:65534 "$1"; fi
}
lock_program_folder() {
  if [ "$(id -u)" -ne 0 ]; then chmod a-w "$prefix/bin"; fi
}

# What `quorvance formulas` prints on a fresh data folder: the twelve built-in formulas.
expected_formulas() {
  local t=$'\t'
  cat <<EOF
1${t}Surface Area of RC Cylinder${t}Radius of right circular cylinder${t}Height of cylinder
2${t}Volume of RC Cylinder${t}Radius of right circular cylinder${t}Height of cylinder
3${t}Zone Area of Sphere${t}Radius of sphere${t}Height of zone
4${t}Force of Earth/Body Attraction${t}Mass of Earth${t}Mass of body in Earth's grav. field${t}Radius of Earth${t}Distance of body above Earth's surface
5${t}Doppler Shift Transmitted Freq.${t}Observer velocity${t}Source velocity${t}Observed frequency${t}Velocity of wave
6${t}Escape Vel. of Body From Earth${t}Gravitating mass${t}Radius of Earth
7${t}Strength of Grav. Force${t}Mass of gravitating object${t}Mass of orbiting body${t}Radius of Earth
8${t}Simple Sine Wave${t}Coefficient${t}Angle
9${t}Parabolic Function${t}Coefficient${t}Variable${t}Exponent
10${t}Length of Median of Triangle${t}Length of side 1${t}Length of side 2${t}Length of side 3
11${t}Period of a Compound Pendulum${t}Radius of gyration about pivot${t}Distance from pivot to ctr. gravity
12${t}Period of Circular Earth Orbit${t}Radius of orbit${t}Mass of object being orbited
EOF
}

check_formulas_output() {
  local out=$1 what=$2
  if ! diff <(expected_formulas) "$out" >"$work/formulas.diff"; then
    fail "$what: the formula list differs from the twelve built-in formulas:"
    cat "$work/formulas.diff"
  fi
}

# The commands `quorvance --help` lists.
listed_commands() {
  "$program" --help | awk '/^Commands:/ {on = 1; next} on && NF {print $1}'
}

case "$check" in
  layout)
    [ -x "$program" ] || fail "bin/quorvance is missing or not executable"
    # Every shipped data file of the source tree, byte for byte.
    shipped=0
    for f in "$source"/data/*.grm "$source"/data/*.ico "$source"/data/*.bmp; do
      [ -e "$f" ] || continue
      shipped=$((shipped + 1))
      name=$(basename "$f")
      cmp -s "$f" "$share/quorvance4/$name" || fail "share/quorvance4/$name missing or different"
    done
    echo "shipped data files: $shipped"
    # Nothing writable is shipped: the formula and constants files are made per user.
    for name in qrvnfmla.dat qrvncnst.dat; do
      [ ! -e "$share/quorvance4/$name" ] || fail "share/quorvance4/$name should not be installed"
    done
    [ -f "$desktop" ] || fail "desktop entry $app_id.desktop missing"
    [ -f "$metainfo" ] || fail "AppStream metadata missing"
    [ -f "$share/man/man1/quorvance.1.gz" ] || fail "man page missing"
    [ -f "$share/man/man5/quorvance-formulas.5.gz" ] || fail "man page of the formula text missing"
    for size in 32 48 128 256; do
      icon=$share/icons/hicolor/${size}x${size}/apps/quorvance4.png
      if [ ! -f "$icon" ]; then
        fail "icon ${size}x${size} missing"
      elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
        fail "icon ${size}x${size} is $(png_size "$icon")"
      fi
    done
    grep -q '<svg' "$share/icons/hicolor/scalable/apps/quorvance4.svg" 2>/dev/null ||
      fail "scalable icon missing"
    # The desktop entry starts the installed program and names the installed icon.
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not the installed program"
    [ -f "$share/icons/hicolor/48x48/apps/$icon_name.png" ] || fail "Icon=$icon_name not installed"
    # The licence in Debian's machine-readable copyright format: its terms are LICENSE's.
    copyright=$share/doc/quorvance4/copyright
    grep -qx 'License: MIT' "$copyright" || fail "the copyright file does not name the MIT licence"
    diff <(sed -n '/^Permission/,$p' "$source/LICENSE" | sed 's/^$/./') \
      <(sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //') >"$work/copyright.diff" ||
      fail "the copyright file's terms differ from LICENSE: $(cat "$work/copyright.diff")"
    gzip -dc "$share/doc/quorvance4/changelog.gz" | grep -q '^quorvance4 (' ||
      fail "no changelog installed"
    # The window part lies where the program looks for it; the text commands run without
    # starting it or loading Qt, and a picture command runs in it.
    [ -x "$prefix/lib/quorvance4/quorvance-window" ] ||
      fail "lib/quorvance4/quorvance-window is missing"
    LD_DEBUG=files "$program" --data-dir "$work/data" keys 2 + 3 = >"$work/keys.out" \
      2>"$work/keys.libs" || fail "quorvance keys failed"
    [ "$(cat "$work/keys.out")" = 5 ] || fail "quorvance keys 2 + 3 = printed $(cat "$work/keys.out")"
    if grep -qE 'file=[^ ]*libQt6|quorvance-window' "$work/keys.libs"; then
      fail "quorvance keys loads $(grep -oE 'file=[^ ]*libQt6[^ ]*|[^ ]*quorvance-window[^ ]*' \
        "$work/keys.libs" | head -n 1)"
    fi
    plotted=$(LD_DEBUG=files "$program" --data-dir "$work/data" plot --angle 30 --radius 10 \
      2>"$work/plot.err" | head -n 1)
    [ "$plotted" = 8.66 ] || fail "quorvance plot did not run: $plotted"
    grep -q "needed by [^ ]*/lib/quorvance4/quorvance-window " "$work/plot.err" ||
      fail "quorvance plot did not run in the installed window part"
    # The window part keeps the data where the program would: an installed program's per-user
    # folder, not beside the window part.
    mkdir -p "$work/xdg-chart"
    env -i PATH=/usr/bin:/bin HOME="$work/xdg-chart" XDG_DATA_HOME="$work/xdg-chart" \
      QT_QPA_PLATFORM=offscreen "$program" chart "Simple Sine Wave" --x 2 0 360 \
      -o "$work/sine.png" >/dev/null 2>"$work/chart.err" ||
      fail "the installed quorvance chart failed: $(cat "$work/chart.err")"
    [ -s "$work/sine.png" ] || fail "the installed quorvance chart wrote no picture"
    # SVG writing is a module the installed window part finds in its modules/.
    env -i PATH=/usr/bin:/bin HOME="$work/xdg-chart" XDG_DATA_HOME="$work/xdg-chart" \
      QT_QPA_PLATFORM=offscreen "$program" chart "Simple Sine Wave" --x 2 0 360 \
      -o "$work/sine.svg" >/dev/null 2>"$work/chart.err" ||
      fail "the installed quorvance chart wrote no SVG: $(cat "$work/chart.err")"
    grep -q '<svg ' "$work/sine.svg" || fail "the installed quorvance chart's SVG holds no picture"
    # ...and neither it nor printing is loaded with the window.
    ! readelf -d "$prefix/lib/quorvance4/quorvance-window" | grep -E 'Qt6(Svg|PrintSupport)' ||
      fail "the window part links what its modules should load on demand"
    [ -e "$work/xdg-chart/quorvance4/qrvnfmla.dat" ] ||
      fail "the installed chart did not keep its data in \$XDG_DATA_HOME/quorvance4"
    [ "$(ls -A "$prefix/lib/quorvance4" | tr '\n' ' ')" = "modules quorvance-window " ] &&
      [ "$(ls -A "$prefix/lib/quorvance4/modules" | tr '\n' ' ')" = "quorvance-print.so quorvance-svg.so " ] ||
      fail "written beside the window part: $(ls -AR "$prefix/lib/quorvance4" | tr '\n' ' ')"
    # The installed program runs on its own.
    version=$("$program" --version) || fail "quorvance --version failed"
    case "$version" in
      "quorvance "[0-9]*) ;;
      *) fail "quorvance --version printed '$version'" ;;
    esac
    finish
    ;;

  per-user)
    # A fresh user: the data files go to $XDG_DATA_HOME/quorvance4, not beside the program.
    lock_program_folder
    make_user_folder "$work/home"
    make_user_folder "$work/xdg"
    if ! run_as_user env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
      QT_QPA_PLATFORM=offscreen "$program" formulas >"$work/out" 2>"$work/err"; then
      fail "quorvance formulas failed: $(cat "$work/err")"
    fi
    check_formulas_output "$work/out" "XDG_DATA_HOME"
    for name in qrvnfmla.dat qrvncnst.dat; do
      [ -e "$work/xdg/quorvance4/$name" ] || fail "$name not created in \$XDG_DATA_HOME/quorvance4"
      [ ! -e "$prefix/bin/$name" ] || fail "$name written beside the installed program"
    done
    [ -s "$work/xdg/quorvance4/qrvncnst.dat" ] || fail "qrvncnst.dat holds no constants"
    # For an installed program the per-user folder is where data lives: nothing to tell.
    [ ! -s "$work/err" ] || fail "the first run said: $(cat "$work/err")"
    [ -z "$(ls -A "$work/home")" ] || fail "files written into HOME although XDG_DATA_HOME was set"

    # Without XDG_DATA_HOME the per-user folder is ~/.local/share/quorvance4.
    make_user_folder "$work/home2"
    if ! run_as_user env -i PATH=/usr/bin:/bin HOME="$work/home2" QT_QPA_PLATFORM=offscreen \
      "$program" formulas >"$work/out2" 2>"$work/err2"; then
      fail "quorvance formulas without XDG_DATA_HOME failed: $(cat "$work/err2")"
    fi
    check_formulas_output "$work/out2" "HOME"
    [ -e "$work/home2/.local/share/quorvance4/qrvncnst.dat" ] ||
      fail "qrvncnst.dat not created in ~/.local/share/quorvance4"

    # A relative XDG_DATA_HOME is invalid: ignored as if unset, nothing made in the current folder.
    make_user_folder "$work/home3"
    make_user_folder "$work/cwd"
    if ! (cd "$work/cwd" && run_as_user env -i PATH=/usr/bin:/bin HOME="$work/home3" \
      XDG_DATA_HOME=rel/dir QT_QPA_PLATFORM=offscreen "$program" formulas \
      >"$work/out4" 2>"$work/err4"); then
      fail "quorvance formulas with a relative XDG_DATA_HOME failed: $(cat "$work/err4")"
    fi
    check_formulas_output "$work/out4" "relative XDG_DATA_HOME"
    [ -e "$work/home3/.local/share/quorvance4/qrvncnst.dat" ] ||
      fail "with a relative XDG_DATA_HOME, qrvncnst.dat not created in ~/.local/share/quorvance4"
    [ -z "$(ls -A "$work/cwd")" ] ||
      fail "a relative XDG_DATA_HOME made $(ls -A "$work/cwd") in the current folder"

    # --data-dir wins over both.
    make_user_folder "$work/chosen"
    if ! run_as_user env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
      QT_QPA_PLATFORM=offscreen "$program" --data-dir "$work/chosen" formulas \
      >"$work/out3" 2>"$work/err3"; then
      fail "quorvance --data-dir DIR formulas failed: $(cat "$work/err3")"
    fi
    check_formulas_output "$work/out3" "--data-dir"
    [ -e "$work/chosen/qrvncnst.dat" ] || fail "qrvncnst.dat not created in the --data-dir folder"
    finish
    ;;

  shipped-files)
    # The installed program reads its shipped files from ../share/quorvance4, seen through the
    # files the window opens at start-up (it reads the pointer figure for the plotter).
    command -v strace >/dev/null || {
      echo "strace is not installed: skipped"
      exit 77
    }
    [ -e "$source/data/pointer.grm" ] || {
      echo "no pointer figure is shipped yet: skipped"
      exit 77
    }
    make_user_folder "$work/home"
    # The window runs until it is closed: it is stopped once the figure was read, or after a
    # while.
    strace -f -qq -e trace=open,openat -o "$work/trace" env -i PATH=/usr/bin:/bin \
      HOME="$work/home" XDG_DATA_HOME="$work/home" QT_QPA_PLATFORM=offscreen \
      "$program" --data-dir "$work/home" >"$work/out" 2>"$work/err" &
    traced=$!
    read_it() { grep -F "$share/quorvance4/pointer.grm" "$work/trace" 2>/dev/null | grep -qv ENOENT; }
    for _ in $(seq 200); do
      read_it && break
      kill -0 "$traced" 2>/dev/null || break
      sleep 0.1
    done
    # strace outlives a signal of its own while its program runs: stop the program, whose id
    # leads each line of the trace.
    window=$(awk 'NR == 1 { print $1 }' "$work/trace" 2>/dev/null)
    [ -n "$window" ] && kill "$window" 2>/dev/null
    wait "$traced" 2>/dev/null
    read_it || fail "the window did not read share/quorvance4/pointer.grm: $(cat "$work/err")"
    finish
    ;;

  docs)
    # The man page documents every command and every option that the program's help names.
    man_page=$work/quorvance.1 formulas_page=$work/quorvance-formulas.5
    gzip -dc "$share/man/man1/quorvance.1.gz" >"$man_page" || fail "the man page is not gzip"
    gzip -dc "$share/man/man5/quorvance-formulas.5.gz" >"$formulas_page" ||
      fail "the formula text's man page is not gzip"
    commands=$(listed_commands)
    [ -n "$commands" ] || fail "quorvance --help lists no commands"
    for c in $commands; do
      # the command's entry: from its tag line (the line after a .TP) to the next .TP
      awk -v c="$c" '
        prev == ".TP" && $0 ~ "^[.]BI? \"?" c "( |\"|$)" { on = 1; print; next }
        on && /^[.](TP|SH)/ { exit }
        on { print }
        { prev = $0 }' "$man_page" >"$work/entry"
      [ -s "$work/entry" ] || fail "the man page has no entry for '$c'"
      "$program" "$c" --help >"$work/help" 2>&1 || fail "quorvance $c --help failed"
      [ -s "$work/help" ] || fail "quorvance $c --help printed nothing"
      for opt in $(grep -oE '(^|[^a-z-])--[a-z][a-z-]*' "$work/help" | grep -oE -- '--[a-z-]+' |
        sort -u); do
        case "$opt" in
          --help | --data-dir | --zoom) where=$man_page ;; # under OPTIONS, for every command
          *) where=$work/entry ;;
        esac
        grep -q -- "${opt//-/\\\\-}" "$where" || fail "the man page's $c entry does not name $opt"
      done
    done
    for opt in $("$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
      grep -q -- "${opt//-/\\\\-}" "$man_page" || fail "the man page does not name $opt"
    done
    for name in pointer.grm qrvance4.ico nc3.bmp nc3lo.bmp nc3hi.bmp qrvnfmla.dat qrvncnst.dat \
      XDG_DATA_HOME share/quorvance4; do
      grep -q "$name" "$man_page" || fail "the man page does not name $name"
    done
    if command -v groff >/dev/null; then
      for page in "$man_page" "$formulas_page"; do
        warnings=$(groff -man -ww -z "$page" 2>&1)
        [ -z "$warnings" ] || fail "groff warns about $(basename "$page"): $warnings"
      done
    fi
    finish
    ;;

  readme)
    # Every command of the README's command-line examples prints what the README shows, run
    # in order against the installed program on a fresh data folder.
    mkdir -p "$work/run" "$work/data"
    awk '/^```console$/ {on = 1; next} /^```$/ {on = 0} on' "$source/README.md" >"$work/session"
    [ -s "$work/session" ] || fail "the README has no console example"
    quorvance() { "$program" --data-dir "$work/data" "$@"; }
    export -f quorvance
    export program work
    run_example() {
      (cd "$work/run" && QT_QPA_PLATFORM=offscreen bash -c "$1" 2>/dev/null) >"$work/actual"
      if ! cmp -s "$work/expected" "$work/actual"; then
        fail "\$ $1 printed:"
        diff "$work/expected" "$work/actual" | sed 's/^/    /'
      fi
    }
    command_line=
    : >"$work/expected"
    examples=0
    while IFS= read -r line; do
      if [ "${line#\$ }" != "$line" ]; then
        [ -z "$command_line" ] || run_example "$command_line"
        command_line=${line#\$ }
        examples=$((examples + 1))
        : >"$work/expected"
      else
        printf '%s\n' "$line" >>"$work/expected"
      fi
    done <"$work/session"
    [ -z "$command_line" ] || run_example "$command_line"
    echo "README examples run: $examples"
    finish
    ;;

  desktop-entry)
    command -v desktop-file-validate >/dev/null || {
      echo "desktop-file-validate is not installed: skipped"
      exit 77
    }
    desktop-file-validate "$desktop" ||
      fail "desktop-file-validate rejects the desktop entry"
    # The entry opens table files: it names their type and takes the file (%f).
    grep -qx 'MimeType=application/x-quorvance-table;' "$desktop" ||
      fail "the desktop entry does not name application/x-quorvance-table"
    grep -qE '^Exec=quorvance %f$' "$desktop" || fail "the desktop entry's Exec takes no %f"
    # The type itself: shared-mime-info builds its database from the installed package file,
    # and *.qvt is then a table file.
    command -v update-mime-database >/dev/null || {
      echo "update-mime-database is not installed: skipped"
      exit 77
    }
    [ -f "$share/mime/packages/$app_id.xml" ] || fail "no share/mime/packages/$app_id.xml"
    update-mime-database "$share/mime" >"$work/mime.log" 2>&1 ||
      fail "update-mime-database rejects the type: $(cat "$work/mime.log")"
    grep -q '^[0-9]*:application/x-quorvance-table:\*\.qvt' "$share/mime/globs2" ||
      fail "the MIME database does not map *.qvt to application/x-quorvance-table"
    grep -q 'Quorvance 4 table' "$share/mime/application/x-quorvance-table.xml" 2>/dev/null ||
      fail "the MIME database has no application/x-quorvance-table"
    finish
    ;;

  completions)
    # bash, zsh and fish find the completions in their folders for packages; asked as a user
    # types, they offer every command and every option that --help names, the formula names
    # and, for an option that takes a file, the files of its types.
    bash_file=$share/bash-completion/completions/quorvance
    zsh_file=$share/zsh/vendor-completions/_quorvance
    fish_file=$share/fish/vendor_completions.d/quorvance.fish
    for f in "$bash_file" "$zsh_file" "$fish_file"; do
      [ -s "$f" ] || fail "no completions in ${f#"$prefix"/}"
    done
    bash -n "$bash_file" || fail "bash cannot read its completions"
    mkdir -p "$work/files/sub" "$work/home"
    touch "$work/files/a.png" "$work/files/b.txt" "$work/files/c.SVG" "$work/files/t.qvt"
    # What bash offers for the words of a command line (the last one being typed).
    offered_bash() {
      (cd "$work/files" && HOME=$work/home XDG_DATA_HOME=$work/home PATH=$prefix/bin:$PATH \
        bash -c 'source "$0"; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _quorvance
          printf "%s\n" "${COMPREPLY[@]}"' "$bash_file" quorvance "$@" | sort)
    }
    offered_fish() {
      (cd "$work/files" && HOME=$work/home XDG_DATA_HOME=$work/home PATH=$prefix/bin:$PATH \
        fish -c "source $fish_file; complete -C '$*'" | cut -f1 | sort)
    }
    # Every item of the first list is in the second (both one a line).
    lacks() { comm -23 <(sort -u <<<"$1") <(sort -u <<<"$2") | tr '\n' ' '; }
    have_fish=$(command -v fish || true)
    commands=$(listed_commands)
    missing=$(lacks "$commands" "$(offered_bash '')")
    [ -z "$missing" ] || fail "bash does not offer the commands $missing"
    globals=$("$program" --help | awk '/^Options:/ {on = 1; next} /^[^ ]/ {on = 0} on' |
      grep -oE -- '^ +--[a-z][a-z-]*' | tr -d ' ' | sort -u)
    missing=$(lacks "$globals" "$(offered_bash -)")
    [ -z "$missing" ] || fail "bash does not offer the options $missing"
    for c in $commands; do
      options=$("$program" "$c" --help | grep -oE -- '(^|[^a-z-])--[a-z][a-z-]*' |
        grep -oE -- '--[a-z-]+' | sort -u)
      missing=$(lacks "$options" "$(offered_bash "$c" -)")
      [ -z "$missing" ] || fail "bash does not offer $missing for $c"
      for opt in $options; do
        grep -qE -- "'\*?$opt\[" "$zsh_file" || fail "the zsh completions lack $opt of $c"
      done
      if [ -n "$have_fish" ]; then
        missing=$(lacks "$options" "$(offered_fish "quorvance $c -")")
        [ -z "$missing" ] || fail "fish does not offer $missing for $c"
      fi
    done
    # Formula names, choices and files of the type an option takes.
    [ "$(offered_bash solve Vol)" = 'Volume\ of\ RC\ Cylinder' ] ||
      fail "bash offers '$(offered_bash solve Vol)' for solve Vol"
    [ "$(offered_bash plot --unit '')" = "$(printf 'deg\ngrad\nrad')" ] ||
      fail "bash offers '$(offered_bash plot --unit '')' for plot --unit"
    [ "$(offered_bash chart -o '' | tr '\n' ' ')" = "a.png c.SVG sub " ] ||
      fail "bash offers '$(offered_bash chart -o '' | tr '\n' ' ')' for chart -o"
    if [ -n "$have_fish" ]; then
      fish -n "$fish_file" || fail "fish cannot read its completions"
      [ "$(offered_fish quorvance table -o '' | tr '\n' ' ')" = "sub/ t.qvt " ] ||
        fail "fish offers '$(offered_fish quorvance table -o '' | tr '\n' ' ')' for table -o"
      [ "$(offered_fish quorvance solve Vol)" = "Volume of RC Cylinder" ] ||
        fail "fish offers '$(offered_fish quorvance solve Vol)' for solve Vol"
    fi
    if command -v zsh >/dev/null; then
      zsh -n "$zsh_file" || fail "zsh cannot read its completions"
    fi
    finish
    ;;

  open-file)
    # A table file named on the command line (as the desktop entry's %f gives it) opens the
    # calculator with the table window on it; a damaged one the message, and the calculator.
    for tool in Xvfb xdotool xdpyinfo; do
      command -v $tool >/dev/null || {
        echo "$tool is not installed: skipped"
        exit 77
      }
    done
    # shellcheck source=../../scripts/lib/xvfb.sh
    . "$source/scripts/lib/xvfb.sh"
    # (a range of its own: the Wayland check may start its server at the same time)
    start_xvfb 291 340 1280x1024x24 "$work/xvfb.log" || exit 1
    make_user_folder "$work/home"
    printf 'not a table\n' >"$work/damaged.qvt"
    for file in "$source/tests/datawin/fixtures/parabolic.qvt" "$work/damaged.qvt"; do
      HOME=$work/home XDG_DATA_HOME=$work/home XDG_CONFIG_HOME=$work/home/config \
        QT_QPA_PLATFORM=xcb "$program" "$file" >"$work/app.log" 2>&1 &
      app=$!
      panel=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" --name 'Quorvance 4$' \
        2>/dev/null | head -n 1)
      if [ "${file##*/}" = damaged.qvt ]; then
        other=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" \
          --name 'Quorvance 4 Message' 2>/dev/null | head -n 1)
        what="the message for a damaged table file"
      else
        other=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" \
          --name 'Quorvance Table' 2>/dev/null | head -n 1)
        what="the table window"
      fi
      kill "$app" 2>/dev/null
      wait "$app" 2>/dev/null
      [ -n "$panel" ] || fail "${file##*/}: the calculator did not open: $(cat "$work/app.log")"
      [ -n "$other" ] || fail "${file##*/}: $what did not show"
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    finish
    ;;

  metainfo)
    command -v appstreamcli >/dev/null || {
      echo "appstreamcli is not installed: skipped"
      exit 77
    }
    # Clean even of the pedantic hints, which do not change the exit status.
    appstreamcli validate --pedantic --no-net "$metainfo" >"$work/validate" 2>&1 ||
      fail "appstreamcli rejects the metadata"
    cat "$work/validate"
    ! grep -qE '^[EWIP]: ' "$work/validate" || fail "appstreamcli has remarks on the metadata"
    # the whole tree: metadata, the desktop entry it launches and the icons together
    appstreamcli validate-tree --pedantic --no-net "$prefix" >"$work/validate-tree" 2>&1 ||
      fail "appstreamcli rejects the installed tree"
    cat "$work/validate-tree"
    ! grep -qE '^[EWIP]: ' "$work/validate-tree" || fail "appstreamcli has remarks on the tree"
    finish
    ;;

  ids)
    # One id for the desktop entry, the AppStream component and what it launches.
    component=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
    [ "$component" = "$app_id" ] || fail "the AppStream id is '$component', not $app_id"
    grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
      fail "the metadata does not launch $app_id.desktop"
    ls "$share/applications" >"$work/entries"
    [ "$(cat "$work/entries")" = "$app_id.desktop" ] ||
      fail "share/applications holds $(tr '\n' ' ' <"$work/entries"), not $app_id.desktop alone"
    # The program gives the same id to its windows (their Wayland application id).
    grep -qaF "$app_id" "$prefix/lib/quorvance4/quorvance-window" ||
      fail "the window part does not name $app_id"
    # The licence, the home page and a release note for this version.
    grep -q '^MIT License$' "$source/LICENSE" || fail "LICENSE is not the MIT licence"
    grep -qF '<project_license>MIT</project_license>' "$metainfo" ||
      fail "the metadata does not give the MIT licence"
    grep -qE '<url type="homepage">https://[^<]+</url>' "$metainfo" || fail "no homepage URL"
    version=$("$program" --version | awk '{print $2}')
    newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
    [ "$newest" = "$version" ] ||
      fail "the newest release note is for '$newest', the program is $version"
    awk '/<release version=/ {on = 1} on && /<li>|<p>/ {n++} /<\/release>/ {exit} END {exit n < 2}' \
      "$metainfo" || fail "the release $version has no notes"
    # The screenshots are those of docs/screenshots/, each with its size as stored.
    grep -o 'docs/screenshots/[^<]*\.png' "$metainfo" | sed 's:.*/::' | sort >"$work/shots-named"
    (cd "$source/docs/screenshots" && ls -- *.png | sort) >"$work/shots-there"
    diff "$work/shots-there" "$work/shots-named" >"$work/shots.diff" ||
      fail "the metadata's screenshots differ from docs/screenshots: $(cat "$work/shots.diff")"
    while read -r shot; do
      size=$(png_size "$source/docs/screenshots/$shot")
      grep -qE "width=\"${size%x*}\" height=\"${size#*x}\">[^<]*/$shot<" "$metainfo" ||
        fail "the metadata does not give $shot its size $size"
    done <"$work/shots-there"
    finish
    ;;

  window-ids)
    # The installed program's window under an X server: its class is the launcher's
    # StartupWMClass, so that a task bar puts the window under its launcher.
    for tool in Xvfb xdotool xprop xdpyinfo; do
      command -v $tool >/dev/null || {
        echo "$tool is not installed: skipped"
        exit 77
      }
    done
    # shellcheck source=../../scripts/lib/xvfb.sh
    . "$source/scripts/lib/xvfb.sh"
    start_xvfb 191 240 1280x1024x24 "$work/xvfb.log" || exit 1
    make_user_folder "$work/home"
    HOME=$work/home XDG_DATA_HOME=$work/home QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
    app=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -n 1)
    wm_class=
    [ -n "$window" ] && wm_class=$(xprop -id "$window" WM_CLASS)
    kill "$app" "$XVFB_PID" 2>/dev/null
    wait "$app" "$XVFB_PID" 2>/dev/null
    [ -n "$window" ] || {
      cat "$work/app.log"
      fail "no window of the installed program appeared"
      finish
    }
    class=$(echo "$wm_class" | sed -n 's/.*= "[^"]*", "\([^"]*\)".*/\1/p')
    startup=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    printf 'launcher %s.desktop StartupWMClass=%s | window %s\n' "$app_id" "$startup" "$wm_class"
    [ -n "$class" ] || fail "the window has no WM_CLASS: '$wm_class'"
    [ "$startup" = "$class" ] || fail "StartupWMClass=$startup but the window's class is '$class'"
    finish
    ;;

  uninstall)
    # `cmake --build BUILD --target uninstall` takes away every file the install wrote and the
    # folders it made, and leaves what was there before.
    uninstall() {
      "$cmake" --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || {
        cat "$work/uninstall.log"
        fail "the uninstall did not succeed"
      }
    }
    # into a prefix that is not there yet: nothing is left, not even the prefix
    install_into "$prefix"
    [ -x "$prefix/bin/quorvance" ] || fail "the install wrote no program"
    uninstall
    if [ -e "$prefix" ]; then
      fail "the uninstall left behind: $(tree_of "$prefix" | tr '\n' ' ')"
    fi
    # into a prefix with folders and a file of its own: exactly those stay
    other=$work/usr
    mkdir -p "$other/share/man/man1" "$other/share/applications" "$other/bin"
    echo "[Desktop Entry]" >"$other/share/applications/other.desktop"
    tree_of "$other" >"$work/before"
    install_into "$other"
    [ -f "$other/share/applications/$app_id.desktop" ] || fail "the install wrote no desktop entry"
    uninstall
    tree_of "$other" >"$work/after"
    diff "$work/before" "$work/after" >"$work/left.diff" ||
      fail "after the uninstall the prefix differs from before: $(cat "$work/left.diff")"
    finish
    ;;

  *)
    echo "unknown check '$check'" >&2
    exit 2
    ;;
esac
