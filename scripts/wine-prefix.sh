#!/usr/bin/env bash
# Makes one of the project's private Wine prefixes (once; later calls reuse
# it). The tests' prefix has Monapo standing in for the design face
# "ＭＳ Ｐゴシック" and for Wine's own interface faces, which hold no Japanese
# glyphs, as it does on Linux. With "without-design-face" only the interface
# faces are replaced, as on a Windows that lacks the design face but links
# its message font to a Japanese one: the window must find a face itself.
# Usage: scripts/wine-prefix.sh PREFIX_DIR [without-design-face]
#   (needs DISPLAY or none: wineboot runs headless)
set -euo pipefail
prefix=$(realpath -m "$1")
variant=${2:-}
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$prefix/.kuorina-ready" ] && exit 0

rm -rf "$prefix"
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1
replacements='HKCU\Software\Wine\Fonts\Replacements'
faces=("MS Shell Dlg" "MS Shell Dlg 2" Tahoma "MS Sans Serif")
[ "$variant" = without-design-face ] || faces+=("ＭＳ Ｐゴシック" "ＭＳ ゴシック")
for face in "${faces[@]}"; do
    wine reg add "$replacements" /v "$face" /t REG_SZ /d Monapo /f >/dev/null 2>&1
done
wineserver -w
touch "$prefix/.kuorina-ready"
