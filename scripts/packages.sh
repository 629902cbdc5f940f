# The Debian packages the build, the game and the tests need; sourced by the
# scripts beside it.
# libfontconfig-dev for the one call the start-up makes to fontconfig itself.
# Every build (this, Windows, web) needs the number text's two header-only
# libraries: a double's shortest digits and reading a decimal correctly rounded.
NUMBER_TEXT_PACKAGES=(libdragonbox-dev libfast-float-dev)
BUILD_PACKAGES=(cmake g++ make pkgconf qt6-base-dev qt6-qpa-plugins libgl-dev libx11-dev libfontconfig-dev
    "${NUMBER_TEXT_PACKAGES[@]}")
RUN_PACKAGES=(fonts-monapo qt6-qpa-plugins qt6-translations-l10n)
# qt6-base-private-dev lets a window test switch Qt's accessibility on as Qt's own
# tests do; at-spi2-core, dbus-daemon, python3-pyatspi and xdotool play the
# game over a real accessibility bus; orca, speech-dispatcher with its espeak-ng
# module and espeak-ng play it with a real screen reader.
TEST_PACKAGES=(libgtest-dev qt6-base-private-dev xvfb xauth libcanberra0 at-spi2-core dbus-daemon python3-pyatspi
    xdotool orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)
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
# The Windows build: the mingw-w64 cross compiler (posix threads) with its
# binutils (windres, objdump, strip).
WINDOWS_BUILD_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 "${NUMBER_TEXT_PACKAGES[@]}")
# Its tests: GoogleTest's sources for the cross build, Wine (the `wine`
# launcher and the 64-bit loader), an X server and the stand-in Japanese face;
# and the X libraries Wine's X11 driver loads at run time, which libwine only
# recommends (Render for anti-aliased text, XInput2 for the mouse, RandR and
# Xinerama for the screen, and the rest), so that Wine draws and takes input
# as it does on a desktop.
WINDOWS_TEST_PACKAGES=(googletest wine wine64 xvfb fonts-monapo
    libxrender1 libxi6 libxrandr2 libxinerama1 libxcursor1 libxcomposite1 libxfixes3)
# The X client libraries of bench/startup_watch, for bench/run-windows.sh.
WINDOWS_BENCH_PACKAGES=(libx11-dev libxdamage-dev libxtst-dev)
# The web build: Debian's clang for wasm32-wasi (the newest N Debian 12
# offers, from its security archive) with lld, llvm's archiver, wasi-libc
# and the versioned wasm32 C++ runtime, binaryen's wasm-opt for the linked
# module, zip for the site's zip, and node, which runs the built module to
# write the window's first frame into the page.
WEB_CLANG_VERSION=22
WEB_BUILD_PACKAGES=(cmake make "clang-$WEB_CLANG_VERSION" "lld-$WEB_CLANG_VERSION" "llvm-$WEB_CLANG_VERSION" wasi-libc
    "libc++-$WEB_CLANG_VERSION-dev-wasm32" "libc++abi-$WEB_CLANG_VERSION-dev-wasm32"
    "libclang-rt-$WEB_CLANG_VERSION-dev-wasm32" binaryen zip nodejs "${NUMBER_TEXT_PACKAGES[@]}")
# What web/assets/make-assets.sh needs for the site's font and icons.
WEB_ASSET_PACKAGES=(python3-fonttools python3-brotli fonts-monapo zip)
# The web tests: node (its test runner), Debian's headless chromium that
# playwright-core drives, and Firefox ESR, the second engine, that
# puppeteer-core drives; npm fetches both drivers. A nodejs that brings
# its own npm (as the machine's image has) conflicts with Debian's npm, so
# scripts/web-tests.sh installs WEB_NPM_PACKAGES only where npm is missing.
WEB_TEST_PACKAGES=(nodejs chromium firefox-esr)
WEB_NPM_PACKAGES=(npm)
# The page with Orca, as tests/qt/orca_test.py runs it: an X server, the
# session and accessibility buses, pyatspi, xdotool, and Orca with its speech.
WEB_SCREEN_READER_PACKAGES=(xvfb at-spi2-core dbus-daemon python3-pyatspi xdotool orca speech-dispatcher
    speech-dispatcher-espeak-ng espeak-ng)
