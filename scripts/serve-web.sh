#!/bin/bash
# Serves the web build of the game at http://127.0.0.1:8080/ (another port
# with PORT=...), building it first when it is missing or older than its
# sources. Stop it with Ctrl+C.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=$root/build/web/site
port=${PORT:-8080}

# The site is stale when any source is newer than its service worker, which
# the build writes last.
stamp=$site/service-worker.js
if [[ ! -f $stamp ]] || [[ -n $(find "$root/core" "$root/layout" "$root/web" "$root/packaging/icon" \
    "$root/scripts/build-web.sh" -newer "$stamp" -type f -print -quit 2>/dev/null) ]]; then
    echo "Building the web site first (bash scripts/build-web.sh)..."
    bash "$root/scripts/build-web.sh"
fi

# Python's own server, with the types a browser insists on for the module,
# the manifest and the font, and revalidation on every load so that a new
# build shows at once.
exec /usr/bin/python3 - "$site" "$port" <<'PYTHON'
import functools
import http.server
import sys

site, port = sys.argv[1], int(sys.argv[2])


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".woff2": "font/woff2",
        ".js": "text/javascript",
        ".css": "text/css",
        ".html": "text/html; charset=utf-8",
        ".txt": "text/plain; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


handler = functools.partial(SiteHandler, directory=site)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
except OSError as error:
    sys.exit(f"serve-web: cannot serve on 127.0.0.1:{port} ({error.strerror}); "
             f"another server may have it: choose another port with PORT=...")
print(f"クオリナ: open http://127.0.0.1:{port}/ in a browser (Ctrl+C stops the server)", flush=True)
with server:
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
PYTHON
