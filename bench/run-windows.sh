#!/usr/bin/env bash
# Measures the Windows build under Wine against a Win32 window with the same
# controls and texts and no game (bench/win32_baseline), on a private Xvfb
# with no window manager: the size of kuorina.exe as the zip holds it, and,
# as the median of BENCH_RUNS runs (default 10) with min and max and the
# ratio to the baseline, start-up to the window mapped and to its first
# frame and peak resident memory. Installs what it needs; cross-builds a
# Release build in build/windows-bench. Not a test: it prints and never
# fails on a figure. Windows itself is not measured here.
#
# Usage: bash bench/run-windows.sh [GAME_EXE]   (default: the one it builds)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${WINDOWS_BENCH_PACKAGES[@]}" \
    "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
source scripts/wine-session.sh

runs=${BENCH_RUNS:-10}
# The X client that watches start-up, from the native benchmark build.
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKUORINA_BUILD_BENCH=ON -DKUORINA_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench --parallel "$(nproc)" --target startup_watch >/dev/null
watch=build/bench/bench/startup_watch

build=build/windows-bench
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DKUORINA_BUILD_BENCH=ON -DKUORINA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target kuorina bench_win32_baseline >/dev/null
game=$(realpath "${1:-$build/win32/kuorina.exe}")
baseline=$(realpath "$build/bench/win32_baseline/bench_win32_baseline.exe")

work=$(mktemp -d)
trap 'stop_wine_session; rm -rf "$work"' EXIT
start_wine_session "$build/wineprefix"

# Both windows show red (#ff0000) at 44,324: the first palette box.
probe=44,324,ff0000
measure() {
    "$watch" --probe "$probe" -- scripts/wine-run.sh "$1"
}

echo "Start-up and memory under Wine, $runs runs each (after one warm-up run)..."
measure "$game" >/dev/null || { echo "kuorina.exe ($game) shows no red palette box at $probe" >&2; exit 1; }
measure "$baseline" >/dev/null
for _ in $(seq "$runs"); do
    measure "$game" >>"$work/game"
    measure "$baseline" >>"$work/baseline"
done

# median min max of KEY in FILE, scaled by SCALE
stats() {
    grep "^$1=" "$2" | cut -d= -f2 | sort -g | awk -v s="$3" '
        { v[NR] = $1 / s }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}

# row LABEL KEY SCALE TARGET
row() {
    read -r gm gmin gmax < <(stats "$2" "$work/game" "$3")
    read -r bm bmin bmax < <(stats "$2" "$work/baseline" "$3")
    awk -v l="$1" -v gm="$gm" -v gmin="$gmin" -v gmax="$gmax" -v bm="$bm" -v bmin="$bmin" -v bmax="$bmax" -v t="$4" '
        BEGIN {
            printf "%-34s %8.1f [%6.1f-%6.1f]  %8.1f [%6.1f-%6.1f]  %6.2f  %s\n", l, gm, gmin, gmax, bm, bmin, bmax, gm / bm, t
        }'
}

# The size a player downloads: the program stripped, as the zip holds it.
stripped_size() {
    x86_64-w64-mingw32-strip -o "$work/stripped.exe" "$1"
    stat -c %s "$work/stripped.exe"
}
game_size=$(stripped_size "$game")
baseline_size=$(stripped_size "$baseline")

echo
echo "kuorina.exe ($game) against the bare Win32 window under $(wine --version), median [min-max] of $runs runs"
printf "%-34s %26s  %26s  %6s  %s\n" "" "game" "baseline" "ratio" "target"
awk -v g="$game_size" -v b="$baseline_size" 'BEGIN {
    printf "%-34s %8.1f %17s  %8.1f %17s  %6.2f\n", "exe size, stripped (KiB)", g / 1024, "", b / 1024, "", g / b }'
row "start-up to window mapped (ms)" map_ms 1 ""
row "start-up to first frame (ms)" first_frame_ms 1 "<= 1.1 x"
row "peak resident memory VmHWM (MB)" vm_hwm_kb 1024 "<= 1.1 x"
echo
echo "Start-up is timed from fork+exec of wine to the X server's MapNotify and to"
echo "the first damage after which the window shows its red box; memory is the"
echo "VmHWM of the Wine process that runs the program, half a second after its"
echo "first frame. Wine's server and services run throughout, as on a desktop."
