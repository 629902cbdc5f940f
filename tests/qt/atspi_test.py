#!/usr/bin/python3
"""The game as a screen reader meets it, over a real accessibility bus.

Starts its own X server and session bus, runs the game with Qt's AT-SPI
bridge on, and plays through the bus as a blind player would: reads the
board's colours from the cells' descriptions, presses the set-puzzle button
through its action, clicks the palette and the cells at the places the bus
gives (xdotool) and a few times through their click actions, and reads the
status notification after a set-puzzle press, a tenth miss and a success,
with the name-changed and showing events it sends, and hears each placement
in the description-changed event of its cell, which carries the colour's
name. The announcer in the board's status tells each colour chosen, miss
and placement once, but a placement on the focused cell, whose new colour is
heard of the focus; the rows' names and the status's give the board at a
glance, checked against puzzle 1 as written here. Last, it opens a text
box's context menu, whose entries are Qt's own texts.

Usage: atspi_test.py GAME. Exits 77 (skipped) when a tool is missing, except
in CI (CI=true), which installs them all.
Debian's python3-pyatspi is built for /usr/bin/python3, hence the first line.
"""
import ctypes
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
TOOLS = ["Xvfb", "dbus-daemon", "xdotool"]
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

CAPTION = "velmoギャラリー　クオリナ"
COLOUR_NAMES = ["赤", "青", "黄", "緑", "水色"]  # by palette slot
NEW_GAME = "お手つきは１０回までです。"
TOO_MANY_MISSES = "お手つきを１０回したのでやり直しです。"
SOLVED_PREFIX, SOLVED_SUFFIX = "正解です。時間は", "でした。"
# A text box's context menu as the bus names its entries: Qt's Japanese
# translation, the mnemonics' ampersands dropped, the shortcuts cut off.
CONTEXT_MENU = ["元に戻す(U)", "やり直す(R)", "切り取り(T)", "コピー(C)", "貼り付け(P)", "削除", "すべてを選択"]
# The board's rows read at a glance: the legend's first, puzzle 1's five
# (givens: 2 blue, 9 cyan, 13 yellow, 25 red, counted from 1), and its first
# two once cells 1, 3 and 4 hold cyan, red and yellow.
LEGEND_FIRST_ROW = "1行：対角線の色、無地、無地、無地、対角線の色"
PUZZLE_1_ROWS = ["1行：空き、青、空き、空き、空き", "2行：空き、空き、空き、水色、空き", "3行：空き、空き、黄、空き、空き",
                 "4行：空き、空き、空き、空き、空き", "5行：空き、空き、空き、空き、赤"]
PUZZLE_1_ROWS_AFTER_3 = ["1行：水色、青、赤、黄、空き", "2行：空き、空き、空き、水色、空き"]

# The thirteen regions that hold each colour once: rows, columns, both
# diagonals and the central plus, as cell indices (row-major).
REGIONS = ([[r * 5 + c for c in range(5)] for r in range(5)] + [[r * 5 + c for r in range(5)] for c in range(5)] +
           [[i * 6 for i in range(5)], [4 + i * 4 for i in range(5)], [7, 11, 12, 13, 17]])


def skip_unless_tools_are_there():
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append(BUS_LAUNCHER)
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi")
    if missing:
        print("missing:", ", ".join(missing))
        # CI installs every one of them, so there a missing tool is a fault.
        sys.exit(1 if os.environ.get("CI") == "true" else SKIPPED)


PR_SET_PDEATHSIG = 1


def end_with_the_test():
    """Run in each child before it starts: it gets SIGTERM when the test ends,
    however the test ends, so that no server outlives it."""
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def fail(message):
    raise AssertionError(message)


def check_equal(actual, expected, what):
    if actual != expected:
        fail(f"{what}: {actual!r}, expected {expected!r}")


def solve(board):
    """Fills the zeros of a 25-cell board of colour numbers 1 to 5."""
    try:
        empty = board.index(0)
    except ValueError:
        return board
    for colour in range(1, 6):
        if all(board[cell] != colour for region in REGIONS if empty in region for cell in region):
            board[empty] = colour
            if solve(board):
                return board
    board[empty] = 0
    return None


class Desktop:
    """Our own X server and session bus, so that tests run side by side."""

    def __enter__(self):
        # The accessibility bus puts its socket here, the game its runtime files.
        self.runtime = tempfile.TemporaryDirectory(prefix="kuorina-atspi-", ignore_cleanup_errors=True)
        os.environ["XDG_RUNTIME_DIR"] = self.runtime.name
        ready_read, ready_write = os.pipe()
        # -displayfd: the server takes the first free display and says which.
        # -noreset: a server that resets when its last client leaves says its
        # display again, into a pipe that nobody reads any more.
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ready_write), "-screen", "0", "1024x768x24",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=[ready_write], stderr=subprocess.DEVNULL,
                                     preexec_fn=end_with_the_test)
        os.close(ready_write)
        # Read to the end: the server writes the number and its newline
        # apart, and ends with a fatal error if the pipe closes between them.
        said = b""
        while chunk := os.read(ready_read, 64):
            said += chunk
        os.close(ready_read)
        display = said.decode().strip()
        if not display:
            fail("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + display
        # The accessibility bus that the session bus starts on demand ends
        # when the session bus does.
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, preexec_fn=end_with_the_test)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().decode().strip()
        return self

    def __exit__(self, *exc):
        self.bus.terminate()
        self.bus.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        self.runtime.cleanup()


class Player:
    """Drives the game through the accessibility bus, as a screen reader's user."""

    def __init__(self, game):
        import pyatspi  # after the bus exists: it connects on import
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.heard = []  # the status label's name at each name-changed event
        self.shown = []  # its name at each time it showed again
        self.told = []  # the announcer's name at each time it showed again
        self.menus = []  # the entries of each menu that popped up
        self.described = []  # (element's name, its new description) at each description-changed event
        # Before the game starts: Qt sends only the events that someone has
        # asked for, and might miss a request made while it connects.
        pyatspi.Registry.registerEventListener(self.on_name_changed, "object:property-change:accessible-name")
        pyatspi.Registry.registerEventListener(self.on_shown, "object:state-changed:showing")
        # Also heard by the bus's library, which keeps each description it
        # has read until such an event says it changed.
        pyatspi.Registry.registerEventListener(self.on_described, "object:property-change:accessible-description")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb",
                   CANBERRA_DRIVER="null")  # misses beep; no sound card here to hear them
        self.game = subprocess.Popen([game], env=env, preexec_fn=end_with_the_test)
        # The window reaches the bus when it shows, with every element made.
        self.window = self.wait_for(self.find_window, "the game's window on the bus", timeout=60)
        elements = [self.window.getChildAtIndex(i) for i in range(self.window.childCount)]
        # The board's rows group its cells and answer squares.
        self.rows = [e for e in elements if e.getRoleName() == "panel"]
        boxes = [row.getChildAtIndex(i) for row in self.rows for i in range(row.childCount)]
        self.by_name = {(e.getRoleName(), e.name): e for e in elements + boxes}
        notifications = [e for e in elements if e.getRoleName() == "notification"]
        check_equal(len(notifications), 1, "notifications (the status label is the one)")
        self.status = notifications[0]
        # The board's status, for assistive technology alone, with the
        # announcer of each action's outcome inside.
        bars = [e for e in elements if e.getRoleName() == "status bar"]
        check_equal(len(bars), 1, "status bars")
        self.board_status = bars[0]
        self.announcer = self.board_status.getChildAtIndex(0)

    def close(self):
        running = self.game.poll() is None
        self.game.terminate()
        self.game.wait()
        if not running:
            fail(f"the game ended by itself, with {self.game.returncode}")

    @staticmethod
    def is_announcer(accessible):
        return accessible.parent.getRoleName() == "status bar"

    def on_name_changed(self, event):
        if event.source.getRoleName() == "notification" and not self.is_announcer(event.source):
            self.heard.append(event.source.name)

    def on_described(self, event):
        self.described.append((event.source.name, event.any_data))

    def on_shown(self, event):
        if event.source.getRoleName() == "notification" and event.detail1:
            (self.told if self.is_announcer(event.source) else self.shown).append(event.source.name)
        # A popup is no child of the application on the bus; its showing is
        # how a screen reader meets it.
        if event.source.getRoleName() == "popup menu" and event.detail1:
            self.menus.append([entry.name.split("\t")[0] for entry in event.source
                               if entry.getRoleName() == "menu item"])

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    # Generous: a busy machine runs many tests side by side.
    def wait_for(self, probe, what, timeout=20):
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            result = probe()
            if result:
                return result
            if time.monotonic() > deadline:
                fail(f"timed out after {timeout} s waiting for {what}")
            time.sleep(0.02)

    def find_window(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
            for child in (app.getChildAtIndex(i) for i in range(app.childCount)):
                if child.name == CAPTION:
                    return child
        return None

    def element(self, role, name):
        if (role, name) not in self.by_name:
            fail(f"no {role} named {name!r}")
        return self.by_name[(role, name)]

    def cell(self, index):
        return self.element("table cell", f"{index // 5 + 1}行{index % 5 + 1}列のマス")

    def palette_box(self, colour):
        return self.element("push button", "使用する色：" + COLOUR_NAMES[colour - 1])

    def swatch(self):
        return self.element("push button", "選択色")

    def miss_count(self):
        text = self.element("text", "お手つき回数").queryText()
        return text.getText(0, -1)

    def press(self, name):
        action = self.element("push button", name).queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            fail(f"{name} offers no Press action, only {names}")
        action.doAction(names.index("Press"))

    def click(self, accessible, across=0, button=1):
        """Clicks the element's centre, or as many pixels right of it."""
        x, y, width, height = accessible.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        # The X server takes the motion and the click in order; no --sync,
        # which waits forever when the pointer is at the place already.
        subprocess.run(["xdotool", "mousemove", str(x + width // 2 + across), str(y + height // 2),
                        "click", str(button)], check=True)

    def choose(self, colour, through_action=False):
        if through_action:
            self.click_through_action(self.palette_box(colour))
        else:
            self.click(self.palette_box(colour))
        self.wait_for(lambda: self.swatch().description == COLOUR_NAMES[colour - 1], "the swatch to change")

    def click_through_action(self, accessible):
        """A screen reader's click: the box's first action, the default."""
        action = accessible.queryAction()
        check_equal((action.getName(0), action.getDescription(0)), ("Press", "クリック"),
                    f"{accessible.name}'s default action")
        action.doAction(0)

    def board_heard(self):
        """The board as the cells' descriptions say it: colour numbers, 0 for empty."""
        board = []
        for index in range(25):
            description = self.cell(index).description
            board.append(0 if description == "空き" else COLOUR_NAMES.index(description) + 1)
        return board

    def hear_told(self, expected, what):
        """Waits for the announcer to have told `expected`, each once, in order."""
        self.wait_for(lambda: len(self.told) >= len(expected), what)
        self.pump()
        check_equal(self.told, expected, f"what the announcer told of {what}")
        self.told.clear()

    def hear_status(self, expected, what):
        """Waits for the status label's name, then checks that it was announced
        once: named once, and shown once, as a screen reader speaks it."""
        self.wait_for(lambda: expected(self.status.name) and self.shown, what)
        self.pump()
        for events, kind in ((self.heard, "name changes"), (self.shown, "showings")):
            check_equal(events, [self.status.name], f"the status's {kind} after {what}")
            events.clear()
        return self.status.name


def focus():
    """Gives the game's window the keyboard, as a window manager would."""
    subprocess.run(["xdotool", "search", "--sync", "--name", CAPTION, "windowfocus", "--sync"],
                   check=True, stdout=subprocess.DEVNULL)


def play(player):
    focus()  # as a player's window is: the box a click gives the focus tells its own new colour
    # Before any puzzle: the names a player meets, and an empty status.
    check_equal(player.status.name, "", "the status at the start")
    # An answer square stands beside its cell in their row, not in the
    # cell, which a screen reader would read by the square's name.
    square = player.element("image", "1行2列のマスの解答")
    check_equal((square.parent.getRoleName(), square.parent.name), ("panel", LEGEND_FIRST_ROW),
                "an answer square's parent")
    check_equal(player.cell(1).parent, square.parent, "its cell's parent")
    check_equal(player.cell(1).childCount, 0, "a cell's children")
    check_equal(player.board_status.name, "空きなし", "the empty cells of the legend")
    check_equal(square.description, "", "a legend square's description")
    check_equal(player.swatch().description, "未選択", "the swatch at the start")
    check_equal(player.window.getRoleName(), "frame", "the window's role")
    check_equal(player.element("separator", "中央の＋の枠").name, "中央の＋の枠", "a bar of the central plus")
    # Named by their colours, the palette boxes stand left to right in the
    # palette's order: red, blue, yellow, green, cyan.
    lefts = [player.palette_box(colour).queryComponent().getExtents(player.pyatspi.DESKTOP_COORDS).x
             for colour in range(1, 6)]
    check_equal(lefts, sorted(lefts), "the palette boxes' places, by their names")

    player.press("問題セット")  # the number box holds 1: puzzle 1
    player.hear_status(lambda name: name == NEW_GAME, "a set-puzzle press")
    check_equal(player.told, [], "what the announcer told of a set-puzzle press")
    check_equal([row.name for row in player.rows], PUZZLE_1_ROWS, "the rows of puzzle 1")
    check_equal(player.board_status.name, "空き21マス", "the empty cells of puzzle 1")
    check_equal(player.cell(1).description, "青", "puzzle 1's given at cell 1")
    check_equal(player.cell(0).description, "空き", "an empty cell")
    check_equal(square.description, "青", "puzzle 1's answer at cell 1, hidden")
    givens = player.board_heard()
    solution = solve(list(givens))
    if solution is None:
        fail(f"the board heard has no solution: {givens}")

    # Ten misses on one empty cell end the game.
    target = next(i for i in range(25) if givens[i] == 0)
    wrong = next(colour for colour in range(1, 6) if colour != solution[target])
    player.choose(wrong)
    player.hear_told([COLOUR_NAMES[wrong - 1] + "を選択"], "a colour chosen")
    for miss in range(1, 11):
        # A little apart each time, or two quick clicks make a double click.
        player.click(player.cell(target), across=8 if miss % 2 else -8)
        player.wait_for(lambda: player.miss_count() == str(miss), f"miss {miss}")
        if miss < 10:
            check_equal(player.heard + player.shown, [], f"announcements after miss {miss}")
            player.hear_told([f"お手つき{miss}回"], f"miss {miss}")
    player.hear_status(lambda name: name == TOO_MANY_MISSES, "a tenth miss")
    check_equal(player.told, [], "what the announcer told of the tenth miss")

    # A fresh game on the same puzzle, played to its end from the board heard.
    player.press("問題セット")
    player.hear_status(lambda name: name == NEW_GAME, "a set-puzzle press after the tenth miss")
    for n, index in enumerate(i for i in range(25) if givens[i] == 0):
        # The first two as a screen reader clicks, through the boxes'
        # actions, which leave the focus where it is: on the first, which the
        # misses clicked. Its new colour is heard of the focused cell; the
        # second's is told. A mouse click gives the cell the focus.
        by_action = n < 2
        player.choose(solution[index], through_action=by_action)
        colour = COLOUR_NAMES[solution[index] - 1]
        if by_action:
            player.click_through_action(player.cell(index))
        else:
            player.click(player.cell(index))
        player.wait_for(lambda: player.cell(index).description == colour, f"cell {index} to take its colour")
        check_equal(player.miss_count(), "0", f"misses after placing cell {index}")
        # The colour's name in the event itself, as a screen reader hears it (not read back).
        described = (f"{index // 5 + 1}行{index % 5 + 1}列のマス", colour)
        player.wait_for(lambda: described in player.described, f"the description-changed event {described}")
        player.hear_told([colour + "を選択"] + ([colour] if n == 1 else []), f"placing cell {index}")
        if n == 2:  # cells 0, 2 and 3 placed
            check_equal([row.name for row in player.rows][:2], PUZZLE_1_ROWS_AFTER_3, "the first rows")
            check_equal(player.board_status.name, "空き18マス", "the empty cells left")
    solved = player.hear_status(lambda name: name.startswith(SOLVED_PREFIX), "a success")
    check_equal(player.board_status.name, "空きなし", "the empty cells of a solved board")
    if not solved.endswith(SOLVED_SUFFIX):
        fail(f"the success message: {solved!r}")

    # Qt's own texts are Japanese too: a right click on the number box.
    player.click(player.element("text", "問題番号"), button=3)
    check_equal(player.wait_for(lambda: player.menus, "the number box's context menu"), [CONTEXT_MENU],
                "the number box's context menu")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    skip_unless_tools_are_there()
    # A timeout's SIGTERM unwinds the test, which ends what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    with Desktop():
        player = Player(sys.argv[1])
        try:
            play(player)
        finally:
            player.close()
    print("the game reads and plays over the accessibility bus")


if __name__ == "__main__":
    main()
