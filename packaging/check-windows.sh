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
# The accessibility libraries load when assistive technology first asks,
# so that a start without it spends nothing on them.
if grep -Ei '^(oleacc|oleaut32|uiautomationcore)\.dll$' "$work/imports" >"$work/eager"; then
    fail "kuorina.exe loads accessibility libraries at start: $(tr '\n' ' ' <"$work/eager")"
fi

echo "-- the zip"
cpack --config "$build/CPackConfig.cmake" -B "$work/zip" >/dev/null
zip=$work/zip/kuorina-1.00-windows-x64.zip
[ -f "$zip" ] || fail "cpack made no kuorina-1.00-windows-x64.zip"
(cd "$work" && cmake -E tar tf "$zip") | sort >"$work/zip-files"
cat "$work/zip-files"
printf '%s\n' kuorina-1.00-windows-x64/kuorina.exe kuorina-1.00-windows-x64/readme.txt >"$work/expected-files"
diff -u "$work/expected-files" "$work/zip-files" || fail "the zip holds other files"
mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
folder=$work/unzipped/kuorina-1.00-windows-x64

x86_64-w64-mingw32-objdump -t "$folder/kuorina.exe" | grep -q "no symbols" || fail "the zipped kuorina.exe is not stripped"
x86_64-w64-mingw32-objdump -h "$folder/kuorina.exe" | grep -q "\.debug" && fail "the zipped kuorina.exe holds debug sections"
# Stripping leaves the resources: the icon, the version record, the manifest.
x86_64-w64-mingw32-windres -i "$folder/kuorina.exe" -O rc -o "$work/zipped.rc" ||
    fail "the resources of the zipped kuorina.exe cannot be read"
for resource in '^1 14 /\* RT_GROUP_ICON \*/' '^1 VERSIONINFO' '^1 24 /\* RT_MANIFEST \*/'; do
    grep -q "$resource" "$work/zipped.rc" || fail "the zipped kuorina.exe lacks its resource \"$resource\""
done
echo "kuorina.exe: $(stat -c %s "$folder/kuorina.exe") bytes, stripped, with its icon, version record and manifest"

readme=$folder/readme.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "readme.txt does not start with a UTF-8 BOM"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "readme.txt is not UTF-8"
grep -q $'[^\r]$' "$readme" && fail "readme.txt has a line that does not end in CRLF"
# It names the version and the window's controls as the window shows them,
# and gives the contact the window's own notice gives.
contact=$(sed -n 's/^constexpr std::string_view CONTACT_TEXT = "\(.*\)";$/\1/p' layout/window_layout.cpp)
[ -n "$contact" ] || fail "no CONTACT_TEXT in layout/window_layout.cpp"
for text in "1.00" "問題セット" "▲▼" "解答を見る" "お手つき" "フリーソフト" ${contact//　/ }; do
    grep -qF -- "$text" "$readme" || fail "readme.txt does not say $text"
done
echo "readme.txt: UTF-8 with BOM, CRLF, names the version, the controls and the contact"

echo "Windows packaging checks passed"
