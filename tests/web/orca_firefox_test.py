#!/usr/bin/python3
"""The page with a real screen reader in a second engine: Debian's Orca
beside Debian's Firefox ESR.

Plays as orca_page_test.py plays in chromium, with the same checks, in
firefox-esr shown whole-screen on its own (kiosk), its accessibility on from
the start, a profile of its own that asks nothing: each status message every
time, the colour chosen, a miss with its count, 解答を見る on and off, ▲ and
▼ with the new number, every placement said once (one by a screen reader's
click, one by keyboard play's Space with the answer square shown), a row's
colours, the time read on focus and on request and not at its ticks.

Usage: orca_firefox_test.py SITE. Exits 77 (skipped) when a tool is missing
or the test cannot become Orca's user, except in CI (CI=true).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import orca_page_test  # noqa: E402

if __name__ == "__main__":
    orca_page_test.main("firefox", __file__, __doc__)
