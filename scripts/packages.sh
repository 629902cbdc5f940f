# The Debian packages the build, the game and the tests need; sourced by the
# scripts beside it.
BUILD_PACKAGES=(cmake g++ make pkgconf qt6-base-dev qt6-qpa-plugins libgl-dev libx11-dev)
RUN_PACKAGES=(fonts-monapo qt6-qpa-plugins qt6-translations-l10n)
# qt6-base-private-dev lets a window test switch Qt's accessibility on as Qt's own
# tests do; at-spi2-core, dbus-daemon, python3-pyatspi and xdotool play the
# game over a real accessibility bus.
TEST_PACKAGES=(libgtest-dev qt6-base-private-dev xvfb xauth libcanberra0 at-spi2-core dbus-daemon python3-pyatspi
    xdotool)
# For packaging/check.sh: the desktop entry and metainfo validators, the
# cross resource compiler for the Windows resources, dpkg-shlibdeps for the
# .deb's dependencies, file, and lintian, Debian's checker of the .deb.
PACKAGING_PACKAGES=(desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file lintian)
# clang 14 with its libFuzzer runtime, for fuzz/run.sh
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# The X server and the X client libraries of bench/run.sh, the session bus
# and accessibility bus every desktop program finds, and the two peer puzzle
# games it measures the game against.
BENCH_PACKAGES=(xvfb libx11-dev libxdamage-dev libxtst-dev dbus-daemon at-spi2-core sgt-puzzles gnome-sudoku)
