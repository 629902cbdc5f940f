#!/usr/bin/python3
"""Writes the site's service worker from its source: the list of the files
it takes on install, the files it takes only when asked for, and a version
made from the contents of every file of the site folder, so that any change
to any file makes a new worker and a new cache.

Usage: write_worker.py WORKER_SOURCE SITE_DIR
"""
import argparse
import hashlib
import json
import os
import sys

WORKER = "service-worker.js"
# The page, kept once under the address it is opened by (the manifest's
# start_url), which answers for its file name too.
PAGE = "index.html"

# Files a player does not need to play offline, left off the install list:
# each is fetched when something asks for it and kept once fetched, and the
# stand-in, where named, answers for it offline.
ON_DEMAND = {
    # The denser covers, which only denser screens ask for; offline the plain
    # one, which the page draws at the same size.
    "cover-2x.png": "cover.png",
    "cover-3x.png": "cover.png",
    # The font's licence, which ships beside the font for whoever reads it.
    "kuorina-gothic-LICENSE.txt": None,
    # The manifest's icons and the home screen's, which the browser fetches
    # itself when it installs the page, and keeps. (Not the 192-pixel one:
    # Chromium asks for it at every load of the page, offline too, to know
    # whether the page can be installed, so it is installed with the rest.)
    "icon-16.png": None,
    "icon-512.png": None,
    "icon-maskable-512.png": None,
    "apple-touch-icon.png": None,
    # The manifest's screenshots, which only a browser's install dialog shows.
    "screenshot.png": None,
    "screenshot-phone-portrait.png": None,
}


def site_files(site):
    files = []
    for folder, subfolders, names in os.walk(site):
        subfolders.sort()
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != WORKER:
                files.append(path)
    return sorted(files)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("site")
    arguments = parser.parse_args()
    source, site = arguments.source, arguments.site
    files = site_files(site)
    for file, stand_in in ON_DEMAND.items():
        if file not in files or stand_in not in files + [None]:
            sys.exit(f"write_worker: {file} or {stand_in} is not in {site}")
    if PAGE not in files:
        sys.exit(f"write_worker: {PAGE} is not in {site}")
    digest = hashlib.sha256()
    for path in files:
        with open(os.path.join(site, path), "rb") as f:
            content = f.read()
        digest.update(path.encode() + b"\0" + str(len(content)).encode() + b"\0" + content)
    version = digest.hexdigest()[:16]
    urls = ["./"] + [file for file in files if file not in ON_DEMAND and file != PAGE]
    with open(source, encoding="utf-8") as f:
        worker = f.read()
    worker = (worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(urls))
              .replace("@ON_DEMAND@", json.dumps(ON_DEMAND, sort_keys=True)))
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as f:
        f.write(worker)
    print(f"service worker: version {version}, {len(urls)} entries, {len(ON_DEMAND)} on demand")


if __name__ == "__main__":
    main()
