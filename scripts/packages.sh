# The Debian packages the build, the game and the tests need; sourced by the
# scripts beside it.
BUILD_PACKAGES=(cmake g++ make pkgconf qt6-base-dev qt6-qpa-plugins libgl-dev libx11-dev)
RUN_PACKAGES=(fonts-monapo qt6-qpa-plugins)
TEST_PACKAGES=(libgtest-dev xvfb xauth libcanberra0)
# For packaging/check.sh: the desktop entry and metainfo validators, the
# cross resource compiler for the Windows resources, dpkg-shlibdeps for the
# .deb's dependencies, and file.
PACKAGING_PACKAGES=(desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file)
# clang 14 with its libFuzzer runtime, for fuzz/run.sh
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# The X server and the X client libraries of bench/run.sh
BENCH_PACKAGES=(xvfb libx11-dev libxdamage-dev libxtst-dev)
# The Windows build: the mingw-w64 cross compiler (posix threads) with its
# binutils (windres, objdump, strip).
WINDOWS_BUILD_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
# Its tests: GoogleTest's sources for the cross build, Wine (the `wine`
# launcher and the 64-bit loader), an X server and the stand-in Japanese face.
WINDOWS_TEST_PACKAGES=(googletest wine wine64 xvfb fonts-monapo)
