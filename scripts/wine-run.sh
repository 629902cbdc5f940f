#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, in the project's private
# Wine prefix, on the X display that scripts/windows-tests.sh started. CMake
# uses it as the cross-compiling emulator, so ctest runs the Windows tests
# through it. The program's exit code is this script's.
set -euo pipefail
: "${WINEPREFIX:?run the Windows tests through scripts/windows-tests.sh, which sets up the Wine prefix}"
: "${DISPLAY:?no X display: run the Windows tests through scripts/windows-tests.sh}"
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# A program under Wine now and then ends before its main runs: within a few
# milliseconds, failed, with no output at all (twice in a day of whole test
# runs on two busy cores, each time another test, which passed when run
# again). A program that fails that fast is run once more: one that really
# fails fails again, and that failure stands.
started=$EPOCHREALTIME
status=0
wine "$@" || status=$?
if [ "$status" -ne 0 ] && (( ${EPOCHREALTIME//[.,]/} - ${started//[.,]/} < 100000 )); then
    echo "wine-run: $(basename "$1") ended with status $status at once; running it again" >&2
    status=0
    wine "$@" || status=$?
fi
exit "$status"
