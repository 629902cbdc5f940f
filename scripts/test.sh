#!/usr/bin/env bash
# Builds everything and runs every test, once plainly and once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs what it needs.
# In CI (CI=true) warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    "${PACKAGING_PACKAGES[@]}"

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DKUORINA_WARNINGS_AS_ERRORS="$werror" "$@"
    cmake --build "$dir" --parallel "$jobs"
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"
}

echo "== tests"
run_suite build/tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
run_suite build/sanitized -DCMAKE_BUILD_TYPE=Debug -DKUORINA_SANITIZE=ON

# The fuzzers, about a minute each (FUZZ_SECONDS): in CI, or when FUZZ=1 asks.
if [ "${CI:-}" = "true" ] || [ "${FUZZ:-}" = "1" ]; then
    echo "== fuzzing"
    bash fuzz/run.sh
fi

# The desktop entry, metainfo, install, .deb and Windows resources, checked on
# the plain suite's build.
echo "== packaging"
bash packaging/check.sh build/tests

# kuorina.exe and its tests, cross-built with mingw-w64 and run under Wine.
echo "== Windows build under Wine"
bash scripts/windows-tests.sh

# The game in the browser: its WebAssembly module under node, its page in
# headless chromium.
echo "== web build in headless chromium"
bash scripts/web-tests.sh
