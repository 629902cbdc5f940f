#!/usr/bin/python3
"""The page with a real screen reader: Debian's Orca beside Debian's chromium.

Serves the built site and opens it in a headed chromium, its accessibility
forced on, on the X server and buses of tests/qt/atspi_test.py with Orca as
tests/qt/orca_test.py runs it (as a user of its own, speech to ALSA's null
device). Then plays as a blind player, through the elements' own actions (a
screen reader's click, which chromium gives as a press and release at the
element's centre after focusing it) and by keys, and finds in Orca's
utterances: a cell's name and the legend's colour at the start; each status
message every time the game writes it, the same message again included
(問題セット twice, the tenth miss, 問題セット, the success and a click on the
full board); the colour chosen, a miss with its count, 解答を見る on and off,
▲ and ▼ with the new number, each told once; a placement's colour on the
focused cell, heard once; a row's colours as the focus comes into it; the
time box read once on focus and on "where am I", and not at each tick;
keyboard play switched on from its check box, and a cell placed by Space
while its answer square shows, heard once; a cell's name and colour at Tab;
and a grid bar read as a board line, never as a splitter.

orca_firefox_test.py plays the same in Firefox ESR (BROWSER below).

Usage: orca_page_test.py SITE. Exits 77 (skipped) when a tool is missing or
the test cannot become Orca's user, except in CI (CI=true), which installs
them all.
"""
import functools
import http.server
import json
import os
import re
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
KEYBOARD_PLAY = "キーボードで遊ぶ"
# What the page tells of each outcome, written down.
CHOSEN = "{}を選択"
MISSED = "お手つき{}回"
ANSWERS_SHOWN = "解答を表示"
ANSWERS_HIDDEN = "解答を非表示"
PUZZLE_NUMBER = "第{}問"
WORD_JOINER = "\u2060"  # on every other text the page tells, so that the same words are heard again
TIME = re.compile(r"-?\d+: *-?\d+: *-?\d+")

# The browser this file plays in; orca_firefox_test.py plays in Firefox ESR.
BROWSER = "chromium"
BROWSERS = {
    # Its executables, its name on the accessibility bus, and its cells' default action.
    "chromium": (("/usr/bin/chromium", "chromium"), "Chromium", "press"),
    "firefox": (("/usr/bin/firefox-esr", "firefox-esr"), "Firefox", "click"),
}


def browser_path(browser):
    for candidate in BROWSERS[browser][0]:
        found = candidate if os.path.isabs(candidate) else shutil.which(candidate)
        if found and os.access(found, os.X_OK):
            return found
    return None


def skip_unless_tools_are_there(browser=BROWSER):
    orca_test.skip_unless_tools_are_there()
    if browser_path(browser) is None:
        print(f"missing: {browser}")
        sys.exit(1 if os.environ.get("CI") == "true" else SKIPPED)


def serve(folder):
    """Serves the site on 127.0.0.1 from a thread of this process; its URL."""
    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f"http://127.0.0.1:{server.server_address[1]}/"


# Firefox's preferences for a profile that asks nothing and shows nothing
# but the page: no first-run pages, no translation offer, no reports.
FIREFOX_PREFERENCES = {
    "browser.aboutwelcome.enabled": False, "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore", "startup.homepage_welcome_url": "",
    "browser.startup.page": 0, "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False, "browser.translations.enable": False,
    "browser.translations.automaticallyPopup": False, "app.update.disabledForTesting": True,
    "browser.sessionstore.resume_from_crash": False, "accessibility.force_disabled": 0,
}


def browser_command(browser, url, home):
    """The browser's command line and environment, its profile in `home`."""
    profile = os.path.join(home, browser)
    if browser == "firefox":
        os.makedirs(profile)
        with open(os.path.join(profile, "user.js"), "w") as out:
            for name, value in FIREFOX_PREFERENCES.items():
                out.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        # The page alone (kiosk), its accessibility on from the start.
        return ([browser_path(browser), "--no-remote", "--new-instance", "--profile", profile, "--kiosk", url],
                dict(os.environ, GNOME_ACCESSIBILITY="1", MOZ_CRASHREPORTER_DISABLE="1"))
    # A profile of its own that asks nothing: no offer to translate a
    # Japanese page, which would speak over the game.
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w") as out:
        json.dump({"translate": {"enabled": False}}, out)
    # --test-type: no bar warning of --no-sandbox (the sandbox needs
    # namespaces a container may lack), which a screen reader would read.
    return ([browser_path(browser), "--force-renderer-accessibility", "--no-sandbox", "--test-type",
             f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check", "--disable-gpu",
             "--mute-audio", "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--password-store=basic", "--window-position=0,0", "--window-size=800,750", f"--app={url}"],
            # Its accessibility bridge on from the start, whether or not Orca
            # has told the bus yet that a screen reader runs.
            dict(os.environ, ACCESSIBILITY_ENABLED="1"))


class PagePlayer(atspi_test.Player):
    """The page in a browser, played through the accessibility bus as the Qt
    window is: the same board reading and waiting, the browser's roles and actions."""

    def __init__(self, url, home, browser=BROWSER):
        import pyatspi  # after the bus exists: it connects on import
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.browser = browser
        self.app_name, self.cell_action = BROWSERS[browser][1:]
        command, env = browser_command(browser, url, home)
        self.game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=end_with_the_test)
        self.window = self.wait_for(self.find_document, "the page on the bus", timeout=60)
        self.by_name = {}
        # The window is in the page's markup, which the browser may still be
        # reading: its last element in the page's order, the aids' last
        # switch, says the whole window is there.
        self.wait_for(lambda: self.read_page() and ("check box", KEYBOARD_PLAY) in self.by_name,
                      "the window's elements in the page")

    def element(self, role, name):
        # An element not met yet (the page read before the browser had it
        # all) is looked for again, a while.
        if (role, name) not in self.by_name:
            self.wait_for(lambda: self.read_page() and (role, name) in self.by_name, f"the {role} {name!r} in the page")
        return self.by_name[(role, name)]

    def close(self):
        self.game.terminate()
        self.game.wait()

    def find_document(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
            if app is None or app.name != self.app_name:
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

    def click_through_action(self, accessible, action_name=None):
        """A screen reader's click: the element's default action (a box's
        is the browser's own for an element that takes clicks)."""
        action = accessible.queryAction()
        check_equal(action.getName(0), action_name or self.cell_action, f"{accessible.name}'s default action")
        action.doAction(0)

    def press(self, name):
        self.click_through_action(self.element("push button", name), "press")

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


def said_by(player, reader, act, quiet=0.6):
    """What Orca says of `act`: all it says from then until it has been
    quiet a while, as a player waits to hear what came of a step."""
    reader.settle(player)
    reader.read = len(reader.utterances())
    act()
    reader.settle(player, quiet)
    said = reader.utterances()[reader.read:]
    reader.read += len(said)
    return said


def heard_once(said, text, what, role=None):
    """`text` among the utterances `said` exactly once, marked apart or not,
    or followed by its role's word as Orca says it of a group."""
    heard = [utterance.rstrip(WORD_JOINER) for utterance in said]
    check_equal(heard.count(text if role is None else f"{text} {role}."), 1, f"{what}: {text!r} in {said}")


def row_heard(player, row):
    """A row as its cells' descriptions give it: what its group is named."""
    return f"{row + 1}行：" + "、".join(player.cell(5 * row + column).description for column in range(5))


def play(player, reader):
    orca_test.focus()
    if player.browser == "chromium":
        # The focus is on the first cell from the start, read with the
        # legend's colour. (Firefox is not yet on the bus when the page
        # gives it, and says it only when the focus next moves.)
        reader.hear(player, lambda said: said.startswith("1行1列のマス"), "the first cell's name")
        reader.hear(player, lambda said: said.startswith("対角線の色"), "the first cell's legend colour")

    for time_ in ("", " again"):
        reader.settle(player)
        player.press("問題セット")
        reader.hear(player, lambda said: said.startswith(NEW_GAME), f"the new game's message{time_}")

    givens = player.board_heard()
    solution = atspi_test.solve(list(givens))
    if solution is None:
        fail(f"the board heard has no solution: {givens}")
    # A screen reader's click on a cell is a press and release at its centre
    # in chromium: two on one cell within the double-click time are a double
    # click, and so the misses go to two given cells in turn.
    given, other = [i for i in range(24) if givens[i] != 0][:2]
    for miss in range(1, 11):
        def click():
            player.click_through_action(player.cell(given if miss % 2 else other))
            player.wait_for(lambda: player.miss_count() == str(miss), f"miss {miss}")
        if miss in (1, 10):
            said = said_by(player, reader, click)
            if miss == 1:
                heard_once(said, MISSED.format(1), "the first miss")
            else:
                check_equal(any(utterance.startswith(TOO_MANY_MISSES) for utterance in said), True,
                            f"the tenth miss's message in {said}")
                check_equal(MISSED.format(10) in said, False, "the tenth miss told only by its message")
        else:
            click()

    reader.settle(player)
    player.press("問題セット")
    reader.hear(player, lambda said: said.startswith(NEW_GAME), "the new game's message after the tenth miss")

    # The first placement with the focus on its cell, as a player who has
    # just heard the cell: its colour is chosen, and then said once as the cell takes it.
    empty = [i for i in range(25) if givens[i] == 0]
    first = empty[0]
    colour = COLOUR_NAMES[solution[first] - 1]
    heard_once(said_by(player, reader, lambda: player.choose(solution[first], through_action=True)),
               CHOSEN.format(colour), "a colour chosen")
    reader.settle(player)
    player.focus_on(player.cell(first))
    reader.hear(player, lambda said: said.startswith(player.cell(first).name), "the focused cell's name")
    said = said_by(player, reader, lambda: (player.click_through_action(player.cell(first)), player.wait_for(
        lambda: player.cell(first).description == colour, "the first cell to take its colour")))
    heard_once(said, colour, "the placed colour")

    # The answers shown and hidden, the number stepped up and down.
    for button, told in (("解答を見る", ANSWERS_SHOWN), ("解答を見る", ANSWERS_HIDDEN),
                         ("問題番号を増やす", PUZZLE_NUMBER.format(2)), ("問題番号を減らす", PUZZLE_NUMBER.format(1))):
        heard_once(said_by(player, reader, lambda: player.press(button)), told, f"{button} pressed")

    # A row read as the focus comes into it: another row than the first's.
    elsewhere = next(i for i in reversed(empty) if i // 5 != first // 5)
    said = said_by(player, reader, lambda: player.focus_on(player.cell(elsewhere)))
    heard_once(said, row_heard(player, elsewhere // 5), "the row's colours as its cell takes the focus", "panel")

    # The time: read once as Tab brings the focus, then silent at its ticks,
    # and read again, once, when the player asks where they are.
    player.focus_on(player.element("entry", "お手つき回数"))
    said = said_by(player, reader, lambda: subprocess.run(["xdotool", "key", "Tab"], check=True))
    check_equal(len([utterance for utterance in said if TIME.search(utterance)]), 1, f"the time on focus: {said}")
    said = said_by(player, reader, lambda: time.sleep(2.5))
    check_equal([utterance for utterance in said if TIME.search(utterance)], [], "the time box at its ticks")
    said = said_by(player, reader, lambda: subprocess.run(["xdotool", "key", "KP_Enter"], check=True))
    check_equal(len([utterance for utterance in said if TIME.search(utterance)]), 1, f"the time on request: {said}")

    # Keyboard play, switched on at its check box, its answer squares shown:
    # Space on a focused cell places its colour, said once.
    keys = player.element("check box", KEYBOARD_PLAY)
    player.focus_on(keys)
    said = said_by(player, reader, lambda: subprocess.run(["xdotool", "key", "space"], check=True))
    check_equal("checked" in said, True, f"keyboard play switched on: {said}")
    player.press("解答を見る")
    by_key = empty[1]
    colour = COLOUR_NAMES[solution[by_key] - 1]
    player.focus_on(player.cell(by_key))
    # Keys pass to the page in Orca's focus mode, made to stay (Orca+A twice).
    said = said_by(player, reader, lambda: subprocess.run(["xdotool", "key", "Insert+a", "Insert+a"], check=True))
    check_equal("Focus mode is sticky." in said, True, f"Orca's focus mode kept: {said}")
    heard_once(said_by(player, reader, lambda: subprocess.run(["xdotool", "key", str(solution[by_key])], check=True)),
               CHOSEN.format(colour), "a colour chosen by its key")
    said = said_by(player, reader, lambda: (subprocess.run(["xdotool", "key", "space"], check=True), player.wait_for(
        lambda: player.cell(by_key).description == colour, "the cell to take its colour by Space")))
    heard_once(said, colour, "the colour placed by Space with the answer square shown")
    check_equal(player.miss_count(), "0", "misses after the placement by Space")
    player.press("解答を見る")

    for index in empty[2:]:
        player.choose(solution[index], through_action=True)
        if index == empty[-1]:
            reader.settle(player)
        player.click_through_action(player.cell(index))
        player.wait_for(lambda: player.cell(index).description == COLOUR_NAMES[solution[index] - 1],
                        f"cell {index} to take its colour")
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


def run_as_test_user(url, browser=BROWSER):
    with orca_test.Home() as home, atspi_test.Desktop():
        reader = orca_test.ScreenReader(home)
        player = None
        try:
            player = PagePlayer(url, home.dir.name, browser)
            play(player, reader)
        finally:
            reader.close()
            if player is not None:
                player.close()
    print(f"Orca says the page's messages and outcomes in {browser}, each once, and its cells' and bars' names")


def main(browser=BROWSER, script=__file__, usage=__doc__):
    """Runs the test in `browser`, `script` being the file run as the test's user."""
    user = orca_test.start(functools.partial(run_as_test_user, browser=browser),
                           functools.partial(skip_unless_tools_are_there, browser), usage,
                           f"the page's Orca test in {browser}")
    if user is None:
        return
    # Served from here, so that the test's user needs to read no file of the tree.
    url = serve(os.path.abspath(sys.argv[1]))
    if os.getuid() == user.pw_uid:
        run_as_test_user(url, browser)
        return
    with tempfile.TemporaryDirectory(prefix="kuorina-orca-page-") as place:
        # Copies of the scripts that the test's user can surely read.
        os.chmod(place, 0o755)
        for copied in {os.path.abspath(script), os.path.join(HERE, "orca_page_test.py"),
                       os.path.join(QT_TESTS, "orca_test.py"), os.path.join(QT_TESTS, "atspi_test.py")}:
            shutil.copy(copied, place)
        result = subprocess.run([sys.executable, os.path.join(place, os.path.basename(script)), AS_TEST_USER, url],
                                preexec_fn=orca_test.become(user), cwd="/")
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
