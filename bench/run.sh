#!/usr/bin/env bash
# Measures the game under Xvfb with no window manager against two baselines
# and two peer puzzle games, and prints each figure as the median of
# BENCH_RUNS runs (default 10) with its min and max and the game's ratio to
# each baseline.
#
# - The same window, no game (bench/window_baseline): the game's window
#   built from the same layout table by the same element factory, with the
#   same captions and fonts, and no game, events, clock or bell behind it.
# - A bare window (bench/baseline): a Qt window of the game's size holding
#   three dozen plain coloured boxes and no text.
# - Two puzzle games from Debian, measured as programs: sgt-puzzles' Towers
#   and GNOME Sudoku, each at its own first window.
#
# Figures: start-up to the window mapped and to its first frame and peak
# resident memory for every program; CPU time and wake-ups over
# BENCH_IDLE_SECONDS (default 20) with the clock stopped and running for the
# game and the baselines. Every program runs in the same session: one D-Bus
# session bus for the whole run, as on a desktop, and fresh settings and data
# folders, so no saved state of anyone's changes what a program first shows.
#
# BENCH_COMPARE_WITH names another build of the game (of an earlier commit,
# say): it starts in every round beside this one, in turn just before and just
# after it, and the two are compared round by round, for a change whose gain
# is smaller than one run differs from the next.
#
# Installs what it needs; builds a Release build in build/bench. Not a test:
# it prints and never fails on a figure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

runs=${BENCH_RUNS:-10}
idle=${BENCH_IDLE_SECONDS:-20}
compared=${BENCH_COMPARE_WITH:-}
if [ -n "$compared" ] && [ ! -x "$compared" ]; then
    echo "bench/run.sh: BENCH_COMPARE_WITH=$compared is not a program" >&2
    exit 2
fi
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKUORINA_BUILD_BENCH=ON -DKUORINA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" \
    --target kuorina bench_window_baseline bench_baseline startup_watch >/dev/null

game=$build/qt/kuorina
same_window=$build/bench/bench_window_baseline
bare_window=$build/bench/bench_baseline
watch=$build/bench/startup_watch
# The game and both baselines show red (#ff0000) at 44,324: the game's first
# palette box.
probe=(--probe 44,324,ff0000)
# Towers' board: its left edge, black, beside the inside of a cell.
towers=(/usr/games/sgt-towers)
towers_probe=(--probe 54,150,000000 --probe 80,150,e6e6e6)
# GNOME Sudoku opens on its choice of difficulty: the chosen row, blue,
# above a white one. Its settings live in memory for the run.
sudoku=(env GSETTINGS_BACKEND=memory GDK_BACKEND=x11 /usr/games/gnome-sudoku)
sudoku_probe=(--probe 100,204,3584e4 --probe 100,284,ffffff)
# The middle of 問題セット (Command1), in window coordinates.
set_puzzle=468,60

work=$(mktemp -d)
servers=()
bus_pid=
# Ends the session bus and every service it started. dbus-daemon --fork leads
# a process group of its own, and the services it activates stay in it; they
# leave when the bus goes, within a second or so, and the document portal
# that a GTK peer brings up takes its FUSE mount (runtime/doc) down as it
# goes. What is still there after five seconds is killed.
stop_bus() {
    [ -n "$bus_pid" ] || return 0
    kill "$bus_pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 -- "-$bus_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL -- "-$bus_pid" 2>/dev/null || true
}
# The mounts under the run's folder, one a line.
mounts_left() { awk -v under="$work/" 'index($2, under) == 1 { print $2 }' /proc/self/mounts; }
# Takes down a mount that outlives its portal: fusermount3's auto-unmount
# helper normally does it as soon as the portal has gone.
unmount_left() {
    for _ in $(seq 20); do
        [ -z "$(mounts_left)" ] && return 0
        sleep 0.1
    done
    local mount
    for mount in $(mounts_left); do fusermount -u "$mount" || fusermount3 -u "$mount"; done
}
cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    stop_bus
    unmount_left
    wait "${servers[@]}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime" "$work/config" "$work/data"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS

# Starts X server number N with no window manager; its display goes into
# displays[N]. Like a desktop's, the server keeps its state between programs
# (-noreset): what the first toolkit program of a session leaves on the root
# window for the next ones, such as GTK's choice of visuals, which under Xvfb
# costs its first program a load of Mesa's software renderer (about 55 MB),
# falls on the warm-up run. The server takes the first free display, or display
# BENCH_FIRST_DISPLAY + N where that is set.
displays=()
start_server() {
    local file="$work/display.$1"
    if [ -n "${BENCH_FIRST_DISPLAY:-}" ]; then
        local number=$((BENCH_FIRST_DISPLAY + $1))
        Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        servers+=($!)
        for _ in $(seq 100); do
            [ -S "/tmp/.X11-unix/X$number" ] && break
            sleep 0.05
        done
        [ -S "/tmp/.X11-unix/X$number" ] && echo "$number" >"$file"
    else
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$file" >/dev/null 2>&1 &
        servers+=($!)
        for _ in $(seq 100); do
            [ -s "$file" ] && break
            sleep 0.05
        done
    fi
    [ -s "$file" ] || { echo "bench/run.sh: Xvfb did not start" >&2; exit 1; }
    displays[$1]=":$(head -n1 "$file")"
}
for server in 0 1 2 3; do start_server "$server"; done

# watch_on DISPLAY OUTPUT-FILE [startup_watch options] -- program
watch_on() {
    local display=$1 output=$2
    shift 2
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$watch" "$@" >>"$output"
}

# start_up OUTPUT-FILE ROUND: every program once, one after another, so that
# whatever else the machine does falls on them alike. The compared build of
# the game goes before the game in odd rounds and after it in even ones.
start_up() {
    local at=$1 round=$2
    if [ -n "$compared" ] && [ $((round % 2)) -eq 1 ]; then
        watch_on "${displays[0]}" "$at/compared.start" "${probe[@]}" -- "$compared"
    fi
    watch_on "${displays[0]}" "$at/game.start" "${probe[@]}" -- "$game"
    if [ -n "$compared" ] && [ $((round % 2)) -eq 0 ]; then
        watch_on "${displays[0]}" "$at/compared.start" "${probe[@]}" -- "$compared"
    fi
    watch_on "${displays[0]}" "$at/same_window.start" "${probe[@]}" -- "$same_window"
    watch_on "${displays[0]}" "$at/bare_window.start" "${probe[@]}" -- "$bare_window"
    # A peer that shows something else than the probes expect (another
    # version, another theme) is reported as not measured.
    watch_on "${displays[0]}" "$at/towers.start" "${towers_probe[@]}" -- "${towers[@]}" || true
    watch_on "${displays[0]}" "$at/sudoku.start" "${sudoku_probe[@]}" -- "${sudoku[@]}" || true
}

echo "Start-up and memory, $runs runs of each program (after one warm-up run)..."
mkdir "$work/warm-up"
start_up "$work/warm-up" 0
for round in $(seq "$runs"); do start_up "$work" "$round"; done

echo "Idle cost, $runs runs of ${idle}s, the four cases side by side on their own X servers..."
for _ in $(seq "$runs"); do
    watchers=()
    watch_on "${displays[0]}" "$work/game.stopped" "${probe[@]}" --idle-seconds "$idle" -- "$game" &
    watchers+=($!)
    watch_on "${displays[1]}" "$work/game.running" "${probe[@]}" --click "$set_puzzle" --idle-seconds "$idle" \
        -- "$game" &
    watchers+=($!)
    watch_on "${displays[2]}" "$work/same_window.idle" "${probe[@]}" --idle-seconds "$idle" -- "$same_window" &
    watchers+=($!)
    watch_on "${displays[3]}" "$work/bare_window.idle" "${probe[@]}" --idle-seconds "$idle" -- "$bare_window" &
    watchers+=($!)
    wait "${watchers[@]}"
done

# stats KEY FILE [SCALE]: median, min and max of KEY in FILE, divided by SCALE
stats() {
    local key=$1 file=$2 scale=${3:-1}
    grep "^$key=" "$file" | cut -d= -f2 | sort -g | awk -v s="$scale" '
        { v[NR] = $1 / s }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}

# row LABEL KEY GAME-FILE SAME-WINDOW-FILE BARE-WINDOW-FILE SCALE TARGET
row() {
    local label=$1 key=$2 game_file=$3 same_file=$4 bare_file=$5 scale=$6 target=$7
    read -r gm gmin gmax < <(stats "$key" "$game_file" "$scale")
    read -r sm smin smax < <(stats "$key" "$same_file" "$scale")
    read -r bm bmin bmax < <(stats "$key" "$bare_file" "$scale")
    awk -v l="$label" -v t="$target" \
        -v gm="$gm" -v gmin="$gmin" -v gmax="$gmax" -v sm="$sm" -v smin="$smin" -v smax="$smax" \
        -v bm="$bm" -v bmin="$bmin" -v bmax="$bmax" '
        function ratio(a, b) { return (b > 0) ? sprintf("%.2f", a / b) : "-" }
        BEGIN {
            printf "%-34s %8.1f [%6.1f-%6.1f]  %8.1f [%6.1f-%6.1f] %5s  %8.1f [%6.1f-%6.1f] %5s  %s\n",
                l, gm, gmin, gmax, sm, smin, smax, ratio(gm, sm), bm, bmin, bmax, ratio(gm, bm), t
        }'
}

# peer LABEL FILE: a program's start-up and memory, and the game's ratio to it
peer() {
    local label=$1 file=$2 key m min max gm
    local -a figures=()
    if ! grep -q '^first_frame_ms=' "$file" 2>/dev/null; then
        printf "%-22s not measured: its first window never showed the probe colours\n" "$label"
        return
    fi
    local measured
    measured=$(grep -c '^first_frame_ms=' "$file")
    [ "$measured" -eq "$runs" ] || label="$label ($measured of $runs)"
    for key in map_ms first_frame_ms vm_hwm_kb; do
        local scale=1
        [ "$key" = vm_hwm_kb ] && scale=1024
        read -r m min max < <(stats "$key" "$file" "$scale")
        read -r gm _ _ < <(stats "$key" "$work/game.start" "$scale")
        figures+=("$(awk -v m="$m" -v min="$min" -v max="$max" -v gm="$gm" \
            'BEGIN { printf "%6.1f [%6.1f-%6.1f] %4.2f", m, min, max, gm / m }')")
    done
    printf "%-22s %-30s %-30s %-30s\n" "$label" "${figures[@]}"
}

echo
echo "クオリナ ($game) against the same window with no game and a bare window,"
echo "median [min-max] of $runs runs; each ratio is the game's to the baseline on its left"
printf "%-34s %26s  %26s %5s  %26s %5s  %s\n" "" "game" "same window, no game" "ratio" "bare window" "ratio" "target"
row "start-up to window mapped (ms)" map_ms \
    "$work/game.start" "$work/same_window.start" "$work/bare_window.start" 1 ""
row "start-up to first frame (ms)" first_frame_ms \
    "$work/game.start" "$work/same_window.start" "$work/bare_window.start" 1 "<= 1.05 x same window"
row "peak resident memory VmHWM (MB)" vm_hwm_kb \
    "$work/game.start" "$work/same_window.start" "$work/bare_window.start" 1024 "<= 1.05 x same window"
row "idle CPU, clock stopped (ms/${idle}s)" idle_cpu_ms \
    "$work/game.stopped" "$work/same_window.idle" "$work/bare_window.idle" 1 "0 ms"
row "wake-ups, clock stopped (/${idle}s)" idle_wakeups \
    "$work/game.stopped" "$work/same_window.idle" "$work/bare_window.idle" 1 "0"
row "idle CPU, clock running (ms/${idle}s)" idle_cpu_ms \
    "$work/game.running" "$work/same_window.idle" "$work/bare_window.idle" 1 "a few ms"
row "wake-ups, clock running (/${idle}s)" idle_wakeups \
    "$work/game.running" "$work/same_window.idle" "$work/bare_window.idle" 1 "~${idle}"

echo
echo "Peer puzzle games, median [min-max] of $runs runs and the game's ratio to each"
printf "%-22s %-30s %-30s %-30s\n" "" "mapped (ms)" "first frame (ms)" "VmHWM (MB)"
peer "the game" "$work/game.start"
peer "sgt-puzzles Towers" "$work/towers.start"
peer "GNOME Sudoku" "$work/sudoku.start"

# paired LABEL KEY SCALE: the game's figure and the compared build's, and the
# game's less the other's round by round: its median, min and max, and in how
# many rounds the game's was the lower.
paired() {
    local label=$1 key=$2 scale=$3 gm cm
    read -r gm _ _ < <(stats "$key" "$work/game.start" "$scale")
    read -r cm _ _ < <(stats "$key" "$work/compared.start" "$scale")
    paste -d' ' <(grep "^$key=" "$work/game.start" | cut -d= -f2) <(grep "^$key=" "$work/compared.start" | cut -d= -f2) |
        awk -v s="$scale" '{ print ($1 - $2) / s, ($1 < $2) }' | sort -g |
        awk -v l="$label" -v gm="$gm" -v cm="$cm" '
            { d[NR] = $1; lower += $2 }
            END {
                m = (NR % 2) ? d[(NR + 1) / 2] : (d[NR / 2] + d[NR / 2 + 1]) / 2
                printf "%-34s %8.1f %8.1f  %+7.1f [%+6.1f %+6.1f]  %3d of %d\n", l, gm, cm, m, d[1], d[NR], lower, NR
            }'
}

if [ -n "$compared" ]; then
    echo
    echo "The game against the compared build ($compared), each started $runs times,"
    echo "side by side: medians, and the game's figure less the other's, round by round"
    printf "%-34s %8s %8s  %-24s %s\n" "" "game" "compared" "difference [min max]" "game lower in"
    paired "start-up to window mapped (ms)" map_ms 1
    paired "start-up to first frame (ms)" first_frame_ms 1
    paired "peak resident memory VmHWM (MB)" vm_hwm_kb 1024
fi

echo
echo "Start-up is timed from fork+exec to the X server's MapNotify and to the first"
echo "damage after which the window shows its probe colours, seen by an X client"
echo "that waits on the server's events (about 0.1 ms resolution). Memory is VmHWM"
echo "half a second after the first frame. CPU time is the sum of every thread's"
echo "schedstat run time; wake-ups are their context switches."
