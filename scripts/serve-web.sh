#!/bin/bash
# Serves the web build of the game at http://127.0.0.1:8080/ (another port
# with PORT=..., any free one with PORT=0), building it first when it is
# missing or older than any input of its build. Stop it with Ctrl+C.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=$root/build/web/site
port=${PORT:-8080}

if ! [[ $port =~ ^[0-9]{1,5}$ ]] || ((10#$port > 65535)); then
    echo "serve-web: PORT must be a port number from 1 to 65535 (or 0 for any free port), not \"$port\"" >&2
    exit 2
fi
port=$((10#$port))

# build-web.sh keeps the one list of what the site is built from.
if ! check=$(bash "$root/scripts/build-web.sh" --check); then
    echo "$check"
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
import urllib.parse
from http import HTTPStatus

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

    def send_head(self):
        # No file name holds a NUL, which the file system would refuse with an error.
        if "\0" in urllib.parse.unquote(urllib.parse.urlsplit(self.path).path):
            self.send_error(HTTPStatus.BAD_REQUEST, "No file name holds a NUL character")
            return None
        return super().send_head()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


handler = functools.partial(SiteHandler, directory=site)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
except OSError as error:
    sys.exit(f"serve-web: cannot serve on 127.0.0.1:{port} ({error.strerror}); "
             f"another server may have it: choose another port with PORT=...")
# The port the system gave, where PORT=0 asked for any.
print(f"クオリナ: open http://127.0.0.1:{server.server_address[1]}/ in a browser (Ctrl+C stops the server)",
      flush=True)
with server:
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
PYTHON
