#!/usr/bin/env bash
# Checks how the game is packaged: the desktop entry and metainfo validate,
# an install puts every file in its place, the Debian package has the right
# dependencies and files and lintian finds no error or warning in it, the
# Windows resources decode to the exact version record, and the committed
# icon images are what their pixel art makes.
#
# Usage: bash packaging/check.sh [BUILD_DIR]
# BUILD_DIR (default build/tests) is a configured and built tree of the
# project with its tests, configured while the packages of PACKAGING_PACKAGES
# in scripts/packages.sh were installed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/tests}
app_id=com.example.kuorina

fail() {
    echo "packaging check failed: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every file the program installs, below the prefix.
installed=(
    games/kuorina
    share/applications/$app_id.desktop
    share/doc/kuorina/changelog.gz
    share/doc/kuorina/copyright
    share/man/man6/kuorina.6.gz
    share/man/ja/man6/kuorina.6.gz
    share/metainfo/$app_id.metainfo.xml
)
for size in 16 32 48 64 128; do
    installed+=(share/icons/hicolor/${size}x${size}/apps/$app_id.png)
done

echo "-- desktop entry and metainfo"
desktop-file-validate packaging/linux/$app_id.desktop
appstreamcli validate --no-net --pedantic packaging/linux/$app_id.metainfo.xml
grep -qx "Icon=$app_id" packaging/linux/$app_id.desktop || fail "the desktop entry names another icon"
grep -q "<id>$app_id</id>" packaging/linux/$app_id.metainfo.xml || fail "the metainfo has another id"
grep -q "APPLICATION_ID\[\] = \"$app_id\"" qt/app_identity.h || fail "the program gives Qt another id"

echo "-- install into a staging folder"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
for file in "${installed[@]}"; do
    [ -f "$work/stage/usr/$file" ] || fail "the install lacks /usr/$file"
done
[ -x "$work/stage/usr/games/kuorina" ] || fail "the installed program is not executable"
for size in 16 32 48 64 128; do
    file -b "$work/stage/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" |
        grep -q "PNG image data, $size x $size" || fail "the ${size}x${size} icon has another size"
done

echo "-- Debian package"
cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null
deb=$(echo "$work"/deb/*.deb)
[ -f "$deb" ] || fail "cpack made no .deb"
[ "$(dpkg-deb -f "$deb" Package)" = kuorina ] || fail "the package has another name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.00 ] || fail "the package has another version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The Qt libraries, the platform plugins, Qt's Japanese texts and the
# Japanese font, which a machine installed without recommends would otherwise
# lack.
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n fonts-monapo; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort >"$work/deb-files"
printf '%s\n' "${installed[@]}" | sort >"$work/expected-files"
diff -u "$work/expected-files" "$work/deb-files" || fail "the package holds other files than the install"
# Debian's own checker: no error and no warning (lintian refuses root unless told).
lintian --allow-root --fail-on error,warning "$deb" || fail "lintian finds fault with the package"

echo "-- Windows resources"
ctest --test-dir "$build" -L windows-resource --no-tests=error --output-on-failure >"$work/ctest.log" ||
    { cat "$work/ctest.log"; fail "the Windows resources do not decode to their record"; }
grep "tests passed" "$work/ctest.log"

echo "-- icon images made from their pixel art"
tools=build/packaging-tools
cmake -S . -B "$tools" -DKUORINA_BUILD_TOOLS=ON -DKUORINA_BUILD_TESTS=OFF >/dev/null
cmake --build "$tools" --target icon_generator >/dev/null
mkdir "$work/icons"
"$tools/tools/icon/icon_generator" packaging/icon "$work/icons"
for made in "$work"/icons/*; do
    cmp -s "$made" "packaging/icon/$(basename "$made")" ||
        fail "packaging/icon/$(basename "$made") differs from what its pixel art makes (cmake --build ... --target icons)"
done

echo "packaging checks passed"
