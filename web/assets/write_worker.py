#!/usr/bin/python3
"""Writes the site's service worker from its source: the list of every file
in the site folder, and a version made from their contents, so that any
change to any file makes a new worker and a new cache.

Usage: write_worker.py WORKER_SOURCE SITE_DIR
"""
import hashlib
import json
import os
import sys

WORKER = "service-worker.js"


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
    source, site = sys.argv[1], sys.argv[2]
    files = site_files(site)
    digest = hashlib.sha256()
    for path in files:
        with open(os.path.join(site, path), "rb") as f:
            content = f.read()
        digest.update(path.encode() + b"\0" + str(len(content)).encode() + b"\0" + content)
    version = digest.hexdigest()[:16]
    # "./" is the address the page is opened by (the manifest's start_url).
    urls = ["./"] + files
    with open(source, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(urls))
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as f:
        f.write(worker)
    print(f"service worker: version {version}, {len(urls)} entries")


if __name__ == "__main__":
    main()
