#!/usr/bin/python3
"""The page with a real screen reader: Debian's Orca beside Debian's chromium.

Serves the built site and opens it in a headed chromium, its accessibility
forced on, on the X server and buses of tests/qt/atspi_test.py with Orca as
tests/qt/orca_test.py runs it (as a user of its own, speech to ALSA's null
device). Then plays as a blind player, through the elements' own actions (a
screen reader's click, which chromium gives as a press and release at the
element's centre after focusing it), and finds
in Orca's utterances: a cell's name and the legend's colour at the start;
each status message every time the game writes it, the same message again
included (問題セット twice, the tenth miss, 問題セット, the success and a
click on the full board); a placement's colour on the focused cell; a cell's
name and colour at Tab; and a grid bar read as a board line, never as a
splitter.

Usage: orca_page_test.py SITE. Exits 77 (skipped) when a tool is missing or
the test cannot become Orca's user, except in CI (CI=true), which installs
them all.
"""
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
QT_TESTS = os.path.join(HERE, "..", "qt")
sys.path.insert(0, QT_TESTS)

import atspi_test  # noqa: E402
import orca_test  # noqa: E402
from atspi_test import (CAPTION, COLOUR_NAMES, NEW_GAME, SKIPPED, SOLVED_PREFIX, TOO_MANY_MISSES,  # noqa: E402
                        check_equal, end_with_the_test, fail)
from orca_test import AS_TEST_USER  # noqa: E402

SEPARATOR_WORDS = "区切り線"  # how the page says a grid bar's role
COVER = "パズル集の表紙"
FIRST_BAR = "盤の外枠"  # the first grid bar of the Tab order, after the cover


def chromium_path():
    for candidate in ("/usr/bin/chromium", shutil.which("chromium")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


def skip_unless_tools_are_there():
    orca_test.skip_unless_tools_are_there()
    if chromium_path() is None:
        print("missing: chromium")
        sys.exit(1 if os.environ.get("CI") == "true" else SKIPPED)


def serve(folder):
    """Serves the site on 127.0.0.1 from a thread of this process; its URL."""
    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f"http://127.0.0.1:{server.server_address[1]}/"


class PagePlayer(atspi_test.Player):
    """The page in chromium, played through the accessibility bus as the Qt
    window is: the same board reading and waiting, chromium's roles and actions."""

    def __init__(self, url, home):
        import pyatspi  # after the bus exists: it connects on import
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        # A profile of its own that asks nothing: no offer to translate a
        # Japanese page, which would speak over the game.
        profile = os.path.join(home, "chromium")
        os.makedirs(os.path.join(profile, "Default"))
        with open(os.path.join(profile, "Default", "Preferences"), "w") as out:
            json.dump({"translate": {"enabled": False}}, out)
        # --test-type: no bar warning of --no-sandbox (the sandbox needs
        # namespaces a container may lack), which a screen reader would read.
        self.game = subprocess.Popen(
            [chromium_path(), "--force-renderer-accessibility", "--no-sandbox", "--test-type",
             f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check", "--disable-gpu",
             "--mute-audio", "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--password-store=basic", "--window-position=0,0", "--window-size=800,750", f"--app={url}"],
            # Its accessibility bridge on from the start, whether or not Orca
            # has told the bus yet that a screen reader runs.
            env=dict(os.environ, ACCESSIBILITY_ENABLED="1"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=end_with_the_test)
        self.window = self.wait_for(self.find_document, "the page on the bus", timeout=60)
        self.by_name = {}
        self.wait_for(lambda: self.read_page() and ("push button", "1行1列のマス") in self.by_name,
                      "the window's elements in the page")

    def close(self):
        self.game.terminate()
        self.game.wait()

    def find_document(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
            if app is None or app.name != "Chromium":
                continue
            found = self.pyatspi.findDescendant(
                app, lambda node: node.getRoleName() == "document web" and node.name == CAPTION)
            if found is not None:
                return found
        return None

    def read_page(self):
        try:
            elements = self.pyatspi.findAllDescendants(self.window, lambda node: bool(node.name))
        except TypeError:
            # A child gone before the walk reached it (None, which the walk
            # then iterates), while the module builds the page: read again.
            return False
        self.by_name = {(e.getRoleName(), e.name): e for e in elements}
        return True

    def cell(self, index):
        return self.element("push button", f"{index // 5 + 1}行{index % 5 + 1}列のマス")

    def miss_count(self):
        return self.element("entry", "お手つき回数").queryText().getText(0, -1)

    def click_through_action(self, accessible):
        """A screen reader's click: the element's default action."""
        action = accessible.queryAction()
        check_equal(action.getName(0), "press", f"{accessible.name}'s default action")
        action.doAction(0)

    def press(self, name):
        self.click_through_action(self.element("push button", name))

    def focus_on(self, accessible):
        """Moves the focus there as Orca's own commands do, and waits until
        the page has moved it: on a loaded machine a grab can come to nothing."""
        focused = self.pyatspi.STATE_FOCUSED
        last_grab = [0.0]
        def has_focus():
            if accessible.getState().contains(focused):
                return True
            if time.monotonic() - last_grab[0] >= 1:
                accessible.queryComponent().grabFocus()
                last_grab[0] = time.monotonic()
            return False
        self.wait_for(has_focus, f"{accessible.name} to take the focus")


def play(player, reader):
    orca_test.focus()
    # The focus is on the first cell from the start, read with the legend's colour.
    reader.hear(player, lambda said: said.startswith("1行1列のマス"), "the first cell's name")
    reader.hear(player, lambda said: said.startswith("対角線の色"), "the first cell's legend colour")

    for time in ("", " again"):
        reader.settle(player)
        player.press("問題セット")
        reader.hear(player, lambda said: said.startswith(NEW_GAME), f"the new game's message{time}")

    givens = player.board_heard()
    solution = atspi_test.solve(list(givens))
    if solution is None:
        fail(f"the board heard has no solution: {givens}")
    # Chromium's click action is a press and release at the element's centre,
    # after focusing it: two on one cell within the double-click time are a
    # double click, and so the misses go to two given cells in turn.
    given, other = [i for i in range(24) if givens[i] != 0][:2]
    for miss in range(1, 11):
        if miss == 10:
            reader.settle(player)
        player.click_through_action(player.cell(given if miss % 2 else other))
        player.wait_for(lambda: player.miss_count() == str(miss), f"miss {miss}")
    reader.hear(player, lambda said: said.startswith(TOO_MANY_MISSES), "the tenth miss's message")

    reader.settle(player)
    player.press("問題セット")
    reader.hear(player, lambda said: said.startswith(NEW_GAME), "the new game's message after the tenth miss")

    # The first placement with the focus on its cell, as a player who has
    # just heard the cell: its colour is said when it takes it.
    empty = [i for i in range(25) if givens[i] == 0]
    first = empty[0]
    reader.settle(player)
    player.focus_on(player.cell(first))
    reader.hear(player, lambda said: said.startswith(player.cell(first).name), "the focused cell's name")
    colour = COLOUR_NAMES[solution[first] - 1]
    for index in empty:
        player.choose(solution[index], through_action=True)
        if index == first or index == empty[-1]:
            reader.settle(player)
        player.click_through_action(player.cell(index))
        player.wait_for(lambda: player.cell(index).description == COLOUR_NAMES[solution[index] - 1],
                        f"cell {index} to take its colour")
        if index == first:
            reader.hear(player, lambda said: said.startswith(colour), f"the placed colour {colour!r}")
    reader.hear(player, lambda said: said.startswith(SOLVED_PREFIX), "the success message")
    # A click on the full board is a miss, and the success is written again.
    reader.settle(player)
    player.click_through_action(player.cell(given))
    reader.hear(player, lambda said: said.startswith(SOLVED_PREFIX), "the success message again")

    # Tab from the cell clicked last (the click focused it) to the next, its
    # answer square hidden, read by its name and colour.
    following = given + 1
    reader.settle(player)
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    name = player.cell(following).name
    reader.hear(player, lambda said: said.startswith(name), f"the cell's name {name!r} at Tab")
    colour = COLOUR_NAMES[solution[following] - 1]
    reader.hear(player, lambda said: said.startswith(colour), f"the cell's colour {colour!r} at Tab")

    # From the cover picture, Tab reaches the first grid bar: a board line.
    reader.settle(player)
    player.focus_on(player.element("image", COVER))
    reader.hear(player, lambda said: said.startswith(COVER), "the cover picture")
    reader.settle(player)
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    said = reader.hear(player, lambda said: FIRST_BAR in said, "the first grid bar")
    # Neither a splitter to move nor anything to click.
    check_equal(SEPARATOR_WORDS in said and not {"splitter", "clickable"} & set(said.lower().split()), True,
                f"the bar as read ({said!r})")


def run_as_test_user(url):
    with orca_test.Home() as home, atspi_test.Desktop():
        reader = orca_test.ScreenReader(home)
        player = None
        try:
            player = PagePlayer(url, home.dir.name)
            play(player, reader)
        finally:
            reader.close()
            if player is not None:
                player.close()
    print("Orca says the page's messages, every time, and its cells' and bars' names")


def main():
    user = orca_test.start(run_as_test_user, skip_unless_tools_are_there, __doc__, "the page's Orca test")
    if user is None:
        return
    # Served from here, so that the test's user needs to read no file of the tree.
    url = serve(os.path.abspath(sys.argv[1]))
    if os.getuid() == user.pw_uid:
        run_as_test_user(url)
        return
    with tempfile.TemporaryDirectory(prefix="kuorina-orca-page-") as place:
        # Copies of the scripts that the test's user can surely read.
        os.chmod(place, 0o755)
        for script in (os.path.join(HERE, "orca_page_test.py"), os.path.join(QT_TESTS, "orca_test.py"),
                       os.path.join(QT_TESTS, "atspi_test.py")):
            shutil.copy(script, place)
        result = subprocess.run([sys.executable, os.path.join(place, "orca_page_test.py"), AS_TEST_USER, url],
                                preexec_fn=orca_test.become(user), cwd="/")
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
