# Sourced by the scripts that run Windows programs: starts a private X server
# with no window manager on a free display, makes the project's Wine prefix,
# and exports DISPLAY and WINEPREFIX for scripts/wine-run.sh;
# stop_wine_session ends the prefix's wineserver and the X server.
#
#   source scripts/wine-session.sh
#   trap stop_wine_session EXIT
#   start_wine_session PREFIX_DIR
#
# The display is the first free one from KUORINA_FIRST_DISPLAY (default 90),
# so that several sessions on one machine do not meet.

_wine_session_xvfb=
_wine_session_prefix=

stop_wine_session() {
    if [ -n "$_wine_session_prefix" ]; then
        WINEPREFIX=$_wine_session_prefix wineserver -k 2>/dev/null || true
    fi
    if [ -n "$_wine_session_xvfb" ]; then
        kill "$_wine_session_xvfb" 2>/dev/null || true
        wait "$_wine_session_xvfb" 2>/dev/null || true
    fi
}

# Starts Xvfb on display N; true once it takes connections (it writes its
# display number to descriptor 3 then), false if the display is taken or the
# server did not come up.
_start_xvfb_on() {
    local n=$1 ready
    [ -e "/tmp/.X$n-lock" ] && return 1
    ready=$(mktemp)
    # -noreset: the server keeps its state between one program's last
    # connection and the next program's first, as a desktop's does.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset -displayfd 3 3>"$ready" >/dev/null 2>&1 &
    _wine_session_xvfb=$!
    for _ in $(seq 100); do
        if [ -s "$ready" ]; then
            rm -f "$ready"
            return 0
        fi
        kill -0 "$_wine_session_xvfb" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$ready"
    kill "$_wine_session_xvfb" 2>/dev/null || true
    _wine_session_xvfb=
    return 1
}

start_wine_session() {
    # A display number, written with its colon (:90) or without (90).
    local first=${KUORINA_FIRST_DISPLAY:-90} n
    first=${first#:}
    if ! [[ $first =~ ^[0-9]+$ ]]; then
        echo "KUORINA_FIRST_DISPLAY must be a display number such as 90, not '$KUORINA_FIRST_DISPLAY'" >&2
        return 1
    fi
    for ((n = first; n < first + 40; n++)); do
        _start_xvfb_on "$n" && break
    done
    [ -n "$_wine_session_xvfb" ] || { echo "no free X display from :$first on" >&2; return 1; }
    export DISPLAY=":$n"
    bash scripts/wine-prefix.sh "$1"
    export WINEPREFIX
    WINEPREFIX=$(realpath "$1")
    # One server and one start of Wine's services for the whole session:
    # otherwise they start afresh for each program, some two seconds every
    # time. The services keep the streams they are started with, so they
    # get none of the caller's, which a test runner would wait on. A server
    # already running for the prefix belongs to another run, which this one
    # would disturb, and is left to it.
    if ! wineserver -p </dev/null >/dev/null 2>&1; then
        echo "A Wine server already runs for $WINEPREFIX, another run's; wait for it to end," >&2
        echo "or stop it: WINEPREFIX=$WINEPREFIX wineserver -k" >&2
        return 1
    fi
    _wine_session_prefix=$WINEPREFIX
    wineboot </dev/null >/dev/null 2>&1
    # The first program of a fresh session once exited at once, silent and
    # failed, in a run of the whole test command on two busy cores; a
    # session is ready when a plain command runs in it.
    for _ in 1 2 3 4 5; do
        WINEDEBUG=-all wine cmd /c exit 0 </dev/null >/dev/null 2>&1 && return 0
        sleep 1
    done
    echo "Wine cannot start a program in $WINEPREFIX" >&2
    return 1
}
