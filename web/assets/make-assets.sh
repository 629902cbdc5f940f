#!/bin/bash
# Adds the web site's own assets to a built site folder: the game's font cut
# from Monapo with its licence, the icons, the web app manifest with its
# screenshots and, last, the service worker that keeps the folder's files for
# offline play.
#
# Usage: bash web/assets/make-assets.sh SITE_DIR
# Needs /usr/bin/python3 with fontTools and brotli (python3-fonttools,
# python3-brotli) and fonts-monapo; scripts/build-web.sh installs them.
set -euo pipefail

site=${1:?usage: make-assets.sh SITE_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
python=/usr/bin/python3
monapo=/usr/share/fonts/truetype/monapo/monapo.ttf
copyright=/usr/share/doc/fonts-monapo/copyright
# The window's 3-D face colour, as the page draws it, for the manifest's
# splash screen and title bar and the page's theme colour.
face_colour=$(sed -n 's/.*SYSTEM_BUTTON_FACE) return "\(#[0-9a-fA-F]\{6\}\)".*/\1/p' "$root/web/page_style.cpp")
[[ -n $face_colour ]] || { echo "make-assets: no face colour found in web/page_style.cpp" >&2; exit 1; }

for needed in "$monapo" "$copyright"; do
    [[ -f $needed ]] || { echo "make-assets: $needed is missing (apt-get install fonts-monapo)" >&2; exit 1; }
done
[[ -d $site ]] || { echo "make-assets: no site folder $site" >&2; exit 1; }
"$python" -c 'import fontTools.subset, brotli' 2>/dev/null ||
    { echo "make-assets: fontTools and brotli are missing (apt-get install python3-fonttools python3-brotli)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The font, regular and bold: the window's fixed texts, the status messages,
# the page's own Japanese texts, its template's and its scripts' (the window
# written into the site's page holds names a screen reader reads, which no
# face draws), and what the aids show (the colours' marks, and the words
# when a switch cannot be kept).
page_sources=("$root/web/index.html" "$root/web/page_start.js" "$root/layout/colour_marks.cpp" "$root/layout/player_aids.h")
for page_file in kuorina.js; do
    [[ -f $site/$page_file ]] && page_sources+=("$site/$page_file")
done
"$python" "$here/make_font.py" "$monapo" "$site/kuorina-gothic.woff2" "$site/kuorina-gothic-bold.woff2" \
    --window "$root/layout/window_layout.cpp" --status "$root/core/game_texts.h" --page "${page_sources[@]}" \
    --chars-out "$work/characters.txt"

# Its licence: a note of what was derived from what, then the licence's text.
monapo_version=$(dpkg-query -W -f='${Version}' fonts-monapo 2>/dev/null || echo unknown)
"$python" "$here/write_font_licence.py" "$here/font-licence-note.txt" "$copyright" \
    "$work/characters.txt" "$monapo_version" "$site/kuorina-gothic-LICENSE.txt"

# The icons: the small ones as drawn, the large ones scaled up whole pixels.
cp "$root/packaging/icon/kuorina-16.png" "$site/icon-16.png"
cp "$root/packaging/icon/kuorina-32.png" "$site/icon-32.png"
"$python" "$here/scale_icon.py" "$root/packaging/icon/kuorina-32.png" 6 "$site/icon-192.png"
"$python" "$here/scale_icon.py" "$root/packaging/icon/kuorina-32.png" 16 "$site/icon-512.png"
# A phone's home screen: a square it cuts round corners from, and one it
# may cut any shape from (maskable), both full of the face colour.
cp "$root/packaging/icon/kuorina-touch-180.png" "$site/apple-touch-icon.png"
cp "$root/packaging/icon/kuorina-maskable-512.png" "$site/icon-maskable-512.png"

# The README's pictures of the window and of a phone upright, which the
# manifest names for a browser's install dialog.
cp "$root/docs/screenshot.png" "$root/docs/screenshot-phone-portrait.png" "$site/"
sed "s/@FACE_COLOUR@/$face_colour/g" "$here/manifest.webmanifest.in" >"$site/manifest.webmanifest"
# The page's own colour for a phone browser's bars, before the game has drawn.
sed -i "s/@FACE_COLOUR@/$face_colour/g" "$site/index.html"

# Last, once every other file is in place: the worker's lists and version
# (write_worker.py names the files it takes only when asked for).
"$python" "$here/write_worker.py" "$here/service-worker.js" "$site"
