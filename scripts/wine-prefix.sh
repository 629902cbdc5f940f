#!/usr/bin/env bash
# Makes the project's private Wine prefix (once; later calls reuse it), with
# Monapo standing in for the design face "ＭＳ Ｐゴシック" and for Wine's own
# interface faces, which hold no Japanese glyphs, as it does on Linux.
# Usage: scripts/wine-prefix.sh PREFIX_DIR   (needs DISPLAY or none: wineboot runs headless)
set -euo pipefail
prefix=$(realpath -m "$1")
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$prefix/.kuorina-ready" ] && exit 0

rm -rf "$prefix"
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1
replacements='HKCU\Software\Wine\Fonts\Replacements'
for face in "ＭＳ Ｐゴシック" "ＭＳ ゴシック" "MS Shell Dlg" "MS Shell Dlg 2" Tahoma "MS Sans Serif"; do
    wine reg add "$replacements" /v "$face" /t REG_SZ /d Monapo /f >/dev/null 2>&1
done
wineserver -w
touch "$prefix/.kuorina-ready"
