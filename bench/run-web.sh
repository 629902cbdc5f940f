#!/usr/bin/env bash
# Measures the web site in headless chromium against its floor, the same page
# saved as static markup once the module has built it (the same elements,
# styles, font and picture, and no script or module): the bytes a first visit
# transfers, gzipped where a server would, by file and in all, and, as the
# median of BENCH_RUNS runs (default 10) with min and max, the time from
# navigation to the window's first painted frame (its font and its cover
# loaded) and to the game's answer to a click made the moment that frame is
# painted, cold (a new profile) and warm (the same profile again, the
# service worker holding the files), on loopback and on a throttled
# network; the same on a phone in portrait, against the floor of the
# page in the phone's arrangement, by taps; and the page's memory over
# BENCH_CLICKS seeded clicks (default 50000; 0 leaves it out). The floor is
# one arrangement, the one its screen shows, whatever the game's page holds
# for others.
# Builds the site when it is missing.
# Not a test: it prints and never fails on a figure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${WEB_TEST_PACKAGES[@]}"
[ -f build/web/site/service-worker.js ] || bash scripts/build-web.sh
[ -d tests/web/node_modules/playwright-core ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

export KUORINA_CHROMIUM=${KUORINA_CHROMIUM:-$(command -v chromium)}
node bench/run-web.mjs build/web/site build/web/floor "${BENCH_RUNS:-10}" "${BENCH_CLICKS:-50000}"
