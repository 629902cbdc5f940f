#!/usr/bin/env bash
# Builds the web site (scripts/build-web.sh) and runs its tests: the
# WebAssembly module under node's test runner, the page in Debian's headless
# chromium driven by playwright-core and in Firefox ESR driven by
# puppeteer-core, and last the page with Orca in a headed chromium and in
# Firefox ESR. Installs what it needs (as root or through sudo). In CI
# (CI=true) warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${WEB_TEST_PACKAGES[@]}" "${WEB_SCREEN_READER_PACKAGES[@]}"
command -v npm >/dev/null || bash scripts/install-deps.sh "${WEB_NPM_PACKAGES[@]}"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

bash scripts/build-web.sh

echo "== the web module under node"
node --test tests/web/module.test.mjs tests/web/module_number_text.test.mjs

echo "== the web page in headless chromium, and in Firefox ESR (page_firefox)"
KUORINA_CHROMIUM=${KUORINA_CHROMIUM:-$(command -v chromium)}
KUORINA_FIREFOX=${KUORINA_FIREFOX:-$(readlink -f "$(command -v firefox-esr)")}
export KUORINA_CHROMIUM KUORINA_FIREFOX
# One browser a test file; on two cores two files at once.
node --test --test-concurrency=2 tests/web/page_*.test.mjs tests/web/site_*.test.mjs

# Skipped (77) where they cannot run Orca as a user of its own; a failure in CI.
for browser in chromium firefox; do
    echo "== the web page with Orca, in $browser on an X server"
    test_file=tests/web/orca_page_test.py
    [ "$browser" = firefox ] && test_file=tests/web/orca_firefox_test.py
    status=0
    /usr/bin/python3 "$test_file" build/web/site || status=$?
    if [ "$status" -eq 77 ]; then
        echo "the page's Orca test in $browser was skipped"
    elif [ "$status" -ne 0 ]; then
        exit "$status"
    fi
done
