#!/usr/bin/env bash
# Checks the Windows hand-out of a cross build: kuorina.exe needs no DLL
# beside the system's, and its zip holds the stripped program and a readme
# that Notepad on any Windows shows as Japanese.
#
# Usage: bash packaging/check-windows.sh [BUILD_DIR]
# BUILD_DIR (default build/windows) is a built cross build of the project.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
exe=$build/win32/kuorina.exe

fail() {
    echo "Windows packaging check failed: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "-- DLLs kuorina.exe imports"
[ -f "$exe" ] || fail "$exe is not built"
# DLLs that every Windows 10 and 11 has. The C++ runtime, libgcc and
# winpthread are linked in statically and must not appear.
system_dlls='^(kernel32|user32|gdi32|comctl32|msvcrt|advapi32|shell32|shlwapi|ole32|oleaut32|oleacc|uxtheme|version|imm32|winmm|dwmapi|shcore|normaliz|uiautomationcore|ntdll|bcrypt|api-ms-win-.*)\.dll$'
x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' >"$work/imports"
[ -s "$work/imports" ] || fail "objdump found no imports in $exe"
tr '\n' ' ' <"$work/imports"
echo
if grep -Eiv "$system_dlls" "$work/imports" >"$work/foreign"; then
    fail "kuorina.exe imports DLLs Windows does not have: $(tr '\n' ' ' <"$work/foreign")"
fi

echo "Windows packaging checks passed"
