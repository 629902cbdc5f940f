#!/usr/bin/env bash
# Measures the game against a bare Qt window of the same size (bench/baseline)
# under Xvfb with no window manager, and prints each figure as the median of
# BENCH_RUNS runs (default 10) with its min and max and the ratio to the
# baseline: start-up to the window mapped and to its first frame, peak
# resident memory, and CPU time and wake-ups over BENCH_IDLE_SECONDS (default
# 20) with the clock stopped and running. Installs what it needs; builds a
# Release build in build/bench. Not a test: it prints and never fails on a
# figure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

runs=${BENCH_RUNS:-10}
idle=${BENCH_IDLE_SECONDS:-20}
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKUORINA_BUILD_BENCH=ON -DKUORINA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target kuorina bench_baseline startup_watch >/dev/null

game=$build/qt/kuorina
baseline=$build/bench/bench_baseline
watch=$build/bench/startup_watch
# Both windows show red (#ff0000) at 44,324: the game's first palette box.
probe=44,324,ff0000
# The middle of 問題セット (Command1), in window coordinates.
set_puzzle=468,60

work=$(mktemp -d)
servers=()
cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Starts X server number N with no window manager; its display goes into
# displays[N].
displays=()
start_server() {
    local file="$work/display.$1"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
    servers+=($!)
    for _ in $(seq 100); do
        [ -s "$file" ] && break
        sleep 0.05
    done
    [ -s "$file" ] || { echo "bench/run.sh: Xvfb did not start" >&2; exit 1; }
    displays[$1]=":$(head -n1 "$file")"
}
start_server 0
start_server 1
start_server 2

# watch DISPLAY OUTPUT-FILE [startup_watch options] -- program
watch_on() {
    local display=$1 output=$2
    shift 2
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$watch" --probe "$probe" "$@" >>"$output"
}

echo "Start-up and memory, $runs runs each (after one warm-up run)..."
watch_on "${displays[0]}" /dev/null -- "$game"
watch_on "${displays[0]}" /dev/null -- "$baseline"
for _ in $(seq "$runs"); do
    watch_on "${displays[0]}" "$work/game.start" -- "$game"
    watch_on "${displays[0]}" "$work/baseline.start" -- "$baseline"
done

echo "Idle cost, $runs runs of ${idle}s, the three cases side by side on their own X servers..."
for _ in $(seq "$runs"); do
    watchers=()
    watch_on "${displays[0]}" "$work/game.stopped" --idle-seconds "$idle" -- "$game" &
    watchers+=($!)
    watch_on "${displays[1]}" "$work/game.running" --click "$set_puzzle" --idle-seconds "$idle" -- "$game" &
    watchers+=($!)
    watch_on "${displays[2]}" "$work/baseline.idle" --idle-seconds "$idle" -- "$baseline" &
    watchers+=($!)
    wait "${watchers[@]}"
done

# median min max of KEY in FILE, scaled by SCALE
stats() {
    local key=$1 file=$2 scale=${3:-1}
    grep "^$key=" "$file" | cut -d= -f2 | sort -g | awk -v s="$scale" '
        { v[NR] = $1 / s }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}

# row LABEL KEY GAME-FILE BASELINE-FILE SCALE TARGET
row() {
    local label=$1 key=$2 game_file=$3 base_file=$4 scale=$5 target=$6
    read -r gm gmin gmax < <(stats "$key" "$game_file" "$scale")
    read -r bm bmin bmax < <(stats "$key" "$base_file" "$scale")
    awk -v l="$label" -v gm="$gm" -v gmin="$gmin" -v gmax="$gmax" -v bm="$bm" -v bmin="$bmin" -v bmax="$bmax" -v t="$target" '
        BEGIN {
            ratio = (bm > 0) ? sprintf("%.2f", gm / bm) : "-"
            printf "%-34s %8.1f [%6.1f-%6.1f]  %8.1f [%6.1f-%6.1f]  %6s  %s\n", l, gm, gmin, gmax, bm, bmin, bmax, ratio, t
        }'
}

echo
echo "クオリナ ($game) against the bare Qt window, median [min-max] of $runs runs"
printf "%-34s %26s  %26s  %6s  %s\n" "" "game" "baseline" "ratio" "target"
row "start-up to window mapped (ms)" map_ms "$work/game.start" "$work/baseline.start" 1 ""
row "start-up to first frame (ms)" first_frame_ms "$work/game.start" "$work/baseline.start" 1 "<= 1.25 x"
row "peak resident memory VmHWM (MB)" vm_hwm_kb "$work/game.start" "$work/baseline.start" 1024 "<= 1.2 x"
row "idle CPU, clock stopped (ms/${idle}s)" idle_cpu_ms "$work/game.stopped" "$work/baseline.idle" 1 "0 ms"
row "wake-ups, clock stopped (/${idle}s)" idle_wakeups "$work/game.stopped" "$work/baseline.idle" 1 "0"
row "idle CPU, clock running (ms/${idle}s)" idle_cpu_ms "$work/game.running" "$work/baseline.idle" 1 "a few ms"
row "wake-ups, clock running (/${idle}s)" idle_wakeups "$work/game.running" "$work/baseline.idle" 1 "~${idle}"
echo
echo "Start-up is timed from fork+exec to the X server's MapNotify and to the first"
echo "damage after which the window shows its red box, seen by an X client that"
echo "waits on the server's events (about 0.1 ms resolution). CPU time is the sum of"
echo "every thread's schedstat run time; wake-ups are their context switches."
