#!/usr/bin/env bash
# Takes the README's picture of the window: the game started under Xvfb,
# captured as the player first sees it. Usage: tools/screenshot.sh [GAME] [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/qt/kuorina}
out=${2:-docs/screenshot.png}
bash scripts/install-deps.sh xvfb xauth x11-utils imagemagick

xvfb-run -a -s "-screen 0 800x800x24" bash -c '
    "$1" &
    game=$!
    for _ in $(seq 100); do
        id=$(xwininfo -root -tree 2>/dev/null | awk "/\"velmo/ {print \$1; exit}")
        [ -n "$id" ] && break
        sleep 0.1
    done
    sleep 1  # let the first frame paint
    import -window "$id" "$2"
    kill "$game"
' _ "$game" "$out"
echo "wrote $out"
