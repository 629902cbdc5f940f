#!/usr/bin/env bash
# Builds the game for the browser into build/web/site/ (index.html with the
# window's first frame written in by the module under node, kuorina.js,
# kuorina.css, kuorina.wasm, the cover in three densities, and what
# web/assets/make-assets.sh adds: the web font, icons, manifest and service
# worker), the tests' module into build/web/test/, and the site's zip,
# build/web/kuorina-1.00-web.zip. Installs what it needs (as root or
# through sudo). In CI (CI=true) warnings are errors.
#
# With --check it builds nothing: it exits 0 when the site is newer than
# every input of its build, and 1 (naming the first newer input) when not.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every input of the build, folders whole: the module's sources and CMake
# files, the tests' checker and tables the tests' module holds, the CMake
# modules and toolchain files, the version in the top CMakeLists.txt, the
# page and its assets, the cover picture, the icons, the manifest's
# screenshots, and these scripts.
WEB_INPUTS=(core layout web tests/invariants tests/layout cmake CMakeLists.txt
    qt/resources/cover.png packaging/icon docs/screenshot.png docs/screenshot-phone-portrait.png
    scripts/build-web.sh scripts/packages.sh scripts/install-deps.sh)
site=build/web/site
# The service worker is written last, once every other file is in place.
stamp=$site/service-worker.js

if [ "${1:-}" = "--check" ]; then
    [ -f "$stamp" ] || { echo "build-web: no site built yet"; exit 1; }
    newer=$(find "${WEB_INPUTS[@]}" -newer "$stamp" -type f -print -quit)
    [ -z "$newer" ] || { echo "build-web: $newer is newer than the site"; exit 1; }
    exit 0
fi

source scripts/packages.sh
bash scripts/install-deps.sh "${WEB_BUILD_PACKAGES[@]}" "${WEB_ASSET_PACKAGES[@]}"

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
module_build=build/web/module
tests=build/web/test

cmake -S web -B "$module_build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm32-wasi.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DKUORINA_WARNINGS_AS_ERRORS="$werror"
cmake --build "$module_build" --parallel "$(nproc)"
clang_version=$(sed -n 's/^KUORINA_WASM_CLANG_VERSION:[A-Z]*=//p' "$module_build/CMakeCache.txt")
echo "Built the module with clang $clang_version for wasm32-wasi"

rm -rf "$site"
mkdir -p "$site" "$tests"
cp "$module_build/kuorina.wasm" "$site/kuorina.wasm"
cp "$module_build/kuorina_test.wasm" "$tests/kuorina-test.wasm"
cp web/kuorina.css "$site/"
node web/shipped_script.mjs web/kuorina.js "$site/kuorina.js"
# The page, with the window's first frame drawn in by the module itself.
node web/write_page.mjs web/index.html web/page_start.js "$site/kuorina.wasm" \
    "$module_build/kuorina_page_writer.wasm" "$site/index.html"
cp qt/resources/cover.png "$site/cover.png"
cp web/assets/cover-2x.png web/assets/cover-3x.png "$site/"

if [ -f web/assets/make-assets.sh ]; then
    bash web/assets/make-assets.sh "$site"
fi

version=$(sed -n 's/^    VERSION \([0-9]*\)\.\([0-9]*\)\..*/\1.\2/p' CMakeLists.txt | head -n 1)
version=$(printf '%d.%02d' "${version%%.*}" "${version#*.}")
zip_file=build/web/kuorina-$version-web.zip
rm -f "$zip_file"
# The site in one folder, as the Windows zip holds its program.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp -r "$site" "$staging/kuorina-$version-web"
(cd "$staging" && zip -q -r -X "$OLDPWD/$zip_file" "kuorina-$version-web")
raw=$(stat -c %s "$site/kuorina.wasm")
# Gzipped as a web host's zlib does it (GNU gzip's own deflate differs).
gzipped=$(/usr/bin/python3 -c 'import gzip, sys; print(len(gzip.compress(open(sys.argv[1], "rb").read(), 9)))' "$site/kuorina.wasm")
echo "The module: $raw bytes, $gzipped gzipped"
echo "The web site: $(realpath "$site")"
echo "The web zip: $(realpath "$zip_file")"
