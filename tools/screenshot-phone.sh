#!/usr/bin/env bash
# Takes the pictures of the phone arrangements: the shipped site in headless
# chromium emulating a phone held upright and on its side, a game under way.
# Usage: tools/screenshot-phone.sh [OUT_DIR]   (docs/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
source scripts/packages.sh
bash scripts/install-deps.sh "${WEB_TEST_PACKAGES[@]}"
[ -f build/web/site/service-worker.js ] || bash scripts/build-web.sh
[ -d tests/web/node_modules/playwright-core ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
export KUORINA_CHROMIUM=${KUORINA_CHROMIUM:-$(command -v chromium)}
node tools/screenshot_phone.mjs build/web/site "$out"
