#!/usr/bin/env bash
# Runs the game's clock for CLOCK_SECONDS (default 600, ten minutes) through
# the real window on Qt's offscreen platform and prints how the seconds shown
# in the time box keep to a steady clock. Run by hand: it takes that long.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

seconds=${CLOCK_SECONDS:-600}
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKUORINA_BUILD_BENCH=ON -DKUORINA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target clock_accuracy >/dev/null

echo "Running the clock for ${seconds}s..."
QT_QPA_PLATFORM=offscreen "$build/bench/clock_accuracy" "$seconds" 2>/dev/null
echo
echo "delay: when the time box showed count n, minus n seconds after the set-puzzle"
echo "press. The count is a second behind the wall clock when a delay reaches"
echo "1000 ms; drift is the least-squares trend of the delays."
