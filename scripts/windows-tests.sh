#!/usr/bin/env bash
# Cross-builds the Windows program and its tests with mingw-w64 into
# build/windows and runs the tests under Wine, on a private X server and in
# the project's private Wine prefix; then checks what kuorina.exe links and
# what its zip holds. Installs what it needs. In CI (CI=true) warnings are
# errors.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
source scripts/wine-session.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
build=build/windows
jobs=$(nproc)

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DKUORINA_BUILD_TESTS=ON -DKUORINA_WARNINGS_AS_ERRORS="$werror"
cmake --build "$build" --parallel "$jobs"

# The font test runs in a second prefix, without the design face; its
# wineserver lives only while a test runs there.
bare_prefix=$build/wineprefix-without-design-face
trap 'WINEPREFIX=$(realpath -m "$bare_prefix") wineserver -k 2>/dev/null || true; stop_wine_session' EXIT
start_wine_session "$build/wineprefix"
bash scripts/wine-prefix.sh "$bare_prefix" without-design-face
echo "Wine on $DISPLAY, prefix $WINEPREFIX"
# One test at a time: the window tests share the display's mouse, keyboard
# and foreground window.
ctest --test-dir "$build" --output-on-failure

bash packaging/check-windows.sh "$build"
