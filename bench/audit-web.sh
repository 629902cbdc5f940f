#!/usr/bin/env bash
# Audits the built web site with Lighthouse (npm, pinned in
# tests/web/package-lock.json) in Debian's chromium, in its mobile and its
# desktop preset: prints the four scores of each and every audit that does
# not pass. Builds the site when it is missing. Not a test: it prints and
# never fails on a score. About a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${WEB_TEST_PACKAGES[@]}"
bash scripts/build-web.sh --check >/dev/null || bash scripts/build-web.sh
[ -d tests/web/node_modules/lighthouse ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

export KUORINA_CHROMIUM=${KUORINA_CHROMIUM:-$(command -v chromium)}
node bench/audit-web.mjs build/web/site
