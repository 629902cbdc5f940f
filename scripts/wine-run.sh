#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, in the project's private
# Wine prefix, on the X display that scripts/windows-tests.sh started. CMake
# uses it as the cross-compiling emulator, so ctest runs the Windows tests
# through it. The program's exit code is this script's.
set -euo pipefail
: "${WINEPREFIX:?run the Windows tests through scripts/windows-tests.sh, which sets up the Wine prefix}"
: "${DISPLAY:?no X display: run the Windows tests through scripts/windows-tests.sh}"
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
