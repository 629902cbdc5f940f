#!/usr/bin/python3
"""Writes the site's service worker from its source: the list of every file
in the site folder, and a version made from their contents, so that any
change to any file makes a new worker and a new cache. A file given with
--on-demand FILE[=STAND_IN] is left off the list the worker takes on
install: it is fetched only when something asks for it, and STAND_IN, where
given, answers for it offline.

Usage: write_worker.py WORKER_SOURCE SITE_DIR [--on-demand FILE[=STAND_IN]]...
"""
import argparse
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
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("site")
    parser.add_argument("--on-demand", action="append", default=[], metavar="FILE[=STAND_IN]")
    arguments = parser.parse_args()
    source, site = arguments.source, arguments.site
    files = site_files(site)
    on_demand = dict((pair.split("=", 1) + [None])[:2] for pair in arguments.on_demand)
    for file, stand_in in on_demand.items():
        if file not in files or stand_in not in files + [None]:
            sys.exit(f"write_worker: {file} or {stand_in} is not in {site}")
    digest = hashlib.sha256()
    for path in files:
        with open(os.path.join(site, path), "rb") as f:
            content = f.read()
        digest.update(path.encode() + b"\0" + str(len(content)).encode() + b"\0" + content)
    version = digest.hexdigest()[:16]
    # "./" is the address the page is opened by (the manifest's start_url).
    urls = ["./"] + [file for file in files if file not in on_demand]
    with open(source, encoding="utf-8") as f:
        worker = f.read()
    worker = (worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(urls))
              .replace("@ON_DEMAND@", json.dumps(on_demand, sort_keys=True)))
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as f:
        f.write(worker)
    print(f"service worker: version {version}, {len(urls)} entries, {len(on_demand)} on demand")


if __name__ == "__main__":
    main()
