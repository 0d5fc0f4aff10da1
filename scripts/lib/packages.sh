# Sourced by the scripts that install what the project needs on Debian 12.
# What building and running the calculator need.
run_packages=(g++ cmake make pkg-config qt6-base-dev qt6-svg-dev libgl-dev libpng-dev libfontconfig-dev
  fonts-liberation fonts-dejavu-core qt6-wayland)
# What the tests, the benchmarks (and the start-up timing's stopwatch), the second compiler, the
# X and Wayland servers the window tests start, the accessibility bus and its reader the
# screen-reader check uses, and the package check add.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth
  xdotool x11-utils weston imagemagick desktop-file-utils shared-mime-info appstream bc dpkg-dev lintian strace
  file locales groff-base zsh fish hyperfine libxcb-damage0-dev libxcb-xtest0-dev
  dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0)
