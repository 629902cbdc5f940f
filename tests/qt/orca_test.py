#!/usr/bin/python3
"""The game with a real screen reader: Debian's Orca, beside the window.

Runs Orca with its debug log on the X server and buses of atspi_test.py's
Desktop and finds what it says among the utterances it sent to speech (its
"SPEECH OUTPUT" lines): the first row's overview as the focus enters it;
the new game's message after a real click on 問題セット from the start,
which moves the focus as the whole board changes, and again after a second
click; a colour chosen; misses with their counts and the tenth by its
message; the numbers ▲ and ▼ give, and 解答を見る on and off; a colour
placed on the focused cell, heard once, and one placed on another cell; the
success message; the empty cells in Orca's "read status bar"; a row's
overview as Tab enters it; with the answers shown, an answer square and its
cell each by its own name and colour; and the time box read once as Tab
reaches it, not at the clock's ticks, and again at "where am I".

Orca refuses to start while another Orca of the same user runs, so the test
runs as a user of its own, made when missing; as anyone else but root or
that user it is skipped. Speech goes through speech-dispatcher and espeak-ng
to ALSA's null device: with no sound server the speech server would wait
for one, and Orca with it.

With KUORINA_ORCA_KEYBOARD_PLAY=1 the game starts with keyboard play
switched on, as its settings file keeps it, and the same is heard; then,
with the answers still shown, a colour chosen by its key and placed by
Space in the focused cell under its answer square is heard once.

Usage: orca_test.py GAME. Exits 77 (skipped) when a tool is missing or the
test cannot become its user, except in CI (CI=true), which installs them all.
"""
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

import atspi_test
from atspi_test import NEW_GAME, SKIPPED, SOLVED_PREFIX, TOO_MANY_MISSES, check_equal, end_with_the_test, fail, focus

TEST_USER = "kuorina-orca"
TOOLS = ["orca", "speech-dispatcher"]
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
AS_TEST_USER = "--as-test-user"

# Orca's own words stay English whatever the machine's language; the game's
# are Japanese.
LOCALE = "C.UTF-8"
ASOUNDRC = "pcm.!default { type null }\n"
SPEECHD_CONF = 'AudioOutputMethod "alsa"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n' \
               'DefaultModule espeak-ng\nDefaultLanguage "ja"\n'

# Each line: the utterance in quotes, then the voice it was spoken in.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\[?\{")


def skip_unless_tools_are_there():
    atspi_test.skip_unless_tools_are_there()
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if not os.access(ESPEAK_MODULE, os.X_OK):
        missing.append(ESPEAK_MODULE)
    if missing:
        print("missing:", ", ".join(missing))
        sys.exit(1 if os.environ.get("CI") == "true" else SKIPPED)


def test_user():
    """The test's own user, made when missing (as root); None if out of reach."""
    try:
        return pwd.getpwnam(TEST_USER)
    except KeyError:
        if os.getuid() != 0:
            return None
    subprocess.run(["/usr/sbin/useradd", "--system", "--user-group", "--no-create-home", "--home-dir", "/nonexistent",
                    "--shell", "/usr/sbin/nologin", TEST_USER], check=True)
    return pwd.getpwnam(TEST_USER)


def become(user):
    """Run in the child: it becomes the user, then dies with the test."""
    def switch():
        os.setgroups([])
        os.setgid(user.pw_gid)
        os.setuid(user.pw_uid)
        end_with_the_test()  # after the switch, which clears the death signal
    return switch


class Home:
    """A fresh home for the test's user: sound to nowhere, speech through ALSA."""

    def __enter__(self):
        self.dir = tempfile.TemporaryDirectory(prefix="kuorina-orca-", ignore_cleanup_errors=True)
        home = self.dir.name
        os.environ.update(HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                          XDG_CACHE_HOME=f"{home}/cache", LANG=LOCALE, LC_ALL=LOCALE)
        with open(f"{home}/.asoundrc", "w") as out:
            out.write(ASOUNDRC)
        os.makedirs(f"{home}/config/speech-dispatcher")
        with open(f"{home}/config/speech-dispatcher/speechd.conf", "w") as out:
            out.write(SPEECHD_CONF)
        self.log = f"{home}/orca-debug.out"
        return self

    def __exit__(self, *exc):
        # Where to keep Orca's log when the test is done, to read what it did.
        if os.environ.get("KUORINA_KEEP_ORCA_LOG") and os.path.exists(self.log):
            shutil.copy(self.log, os.environ["KUORINA_KEEP_ORCA_LOG"])
        self.dir.cleanup()


class ScreenReader:
    """Orca with its speech server, both ours, and what Orca said."""

    def __init__(self, home):
        self.keep = home.log
        self.lines = []  # Orca's debug log so far
        self.spoken = []  # the utterances among them
        self.parsed = 0  # lines looked through for them
        self.read = 0  # utterances already heard
        # The log goes to a terminal of ours: Orca writes a file in blocks,
        # and the last lines would wait in its buffer while it is idle, but a
        # terminal takes each line as it is written.
        self.terminal, self.log = os.openpty()
        tty.setraw(self.log)
        self.reader = threading.Thread(target=self.take_log, daemon=True)
        self.reader.start()
        # Started here, not by Orca's client: speech-dispatcher spawned that
        # way leaves for a daemon of its own and outlives the test.
        self.speech = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       preexec_fn=end_with_the_test)
        self.orca = subprocess.Popen(["orca", "--debug-file", os.ttyname(self.log)], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, preexec_fn=end_with_the_test)

    def take_log(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.terminal, 65536)
            except OSError:  # the terminal's other end has closed
                chunk = b""
            if not chunk:
                break
            pending += chunk
            *complete, pending = pending.split(b"\n")
            self.lines.extend(line.decode("utf-8", "replace") for line in complete)

    def close(self):
        # The speech server first: Orca, as it ends, waits for what it has
        # queued to be spoken. Orca's own handler runs once its main loop
        # next runs Python, at an event, which a window gone quiet does not
        # send: a key wakes it.
        for process in (self.speech, self.orca):
            process.terminate()
            if process is self.orca:
                key("shift")
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        os.close(self.log)  # held open till now: reading a terminal that nobody holds fails
        self.reader.join(timeout=10)
        os.close(self.terminal)
        with open(self.keep, "w") as out:
            out.write("\n".join(self.lines))

    def utterances(self):
        new = self.lines[self.parsed:len(self.lines)]
        self.parsed += len(new)
        self.spoken.extend(m.group(1) for m in map(SPOKEN.search, new) if m)
        return self.spoken

    def hear(self, player, heard, what, timeout=30):
        """Waits until Orca says something `heard` accepts, after what it said before."""
        def said():
            new = self.utterances()[self.read:]
            for n, utterance in enumerate(new):
                if heard(utterance):
                    self.read += n + 1
                    return utterance
            return None
        try:
            return player.wait_for(said, what, timeout=timeout)
        except AssertionError:
            fail(f"Orca did not say {what}; it said {self.utterances()[self.read:]}")

    def settle(self, player, quiet=0.3):
        """Waits until Orca has caught up with the game, its log quiet a while,
        as a player waits to hear what came of a step. Orca drops what comes
        in a flood of events (its "deluge"), which this test's quick play
        makes and a player's hand does not."""
        last = [-1, time.monotonic()]
        def caught_up():
            if len(self.lines) != last[0]:
                last[:] = [len(self.lines), time.monotonic()]
            return time.monotonic() - last[1] >= quiet
        player.wait_for(caught_up, "Orca to catch up", timeout=60)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def heard_once(reader, player, words, what):
    """Checks that Orca, caught up, has said `words` exactly once since it last heard."""
    reader.settle(player)
    said = reader.utterances()[reader.read:]
    check_equal(sum(utterance.rstrip(".") == words for utterance in said), 1, f"{what} in {said}")
    reader.read += len(said)


def play(player, reader):
    # Orca reads the window when it takes the focus: Orca is listening. Cell
    # 0 holds the focus, its legend square shown, and is read by its own
    # name, after its row's overview as the focus enters the row.
    focus()
    reader.hear(player, lambda said: atspi_test.CAPTION in said, "the window's caption")
    reader.hear(player, lambda said: said.startswith(atspi_test.LEGEND_FIRST_ROW), "the legend's first row")
    said = reader.hear(player, lambda said: said.startswith("1行1列のマス"), "cell 0's name")
    check_equal(said.startswith("1行1列のマスの解答"), False, f"cell 0 heard by its answer square ({said!r})")

    # 問題セット clicked from the start: the focus moves to the button as all
    # 25 answer squares hide and all 25 cells change, and the message is
    # heard; clicked again, it is heard again.
    reader.settle(player)
    set_puzzle = player.element("push button", "問題セット")
    player.click(set_puzzle)
    reader.hear(player, lambda said: NEW_GAME in said, "the new game's message after a click from the start")
    reader.settle(player)
    player.click(set_puzzle)
    reader.hear(player, lambda said: NEW_GAME in said, "the same message again")

    # A colour chosen, then ten misses clicked on one cell, which then holds
    # the focus: each miss with its count, the tenth by its message alone.
    givens = player.board_heard()
    solution = atspi_test.solve(list(givens))
    target = next(i for i in range(25) if givens[i] == 0)
    wrong = next(colour for colour in range(1, 6) if colour != solution[target])
    player.choose(wrong)
    reader.hear(player, lambda said: said == atspi_test.COLOUR_NAMES[wrong - 1] + "を選択.", "the colour chosen")
    for miss in range(1, 11):
        if miss == 10:
            reader.settle(player)
        player.click(player.cell(target), across=8 if miss % 2 else -8)  # apart: no double click
        player.wait_for(lambda: player.miss_count() == str(miss), f"miss {miss}")
        if miss <= 2:
            reader.hear(player, lambda said: said == f"お手つき{miss}回.", f"miss {miss} with its count")
    reader.hear(player, lambda said: TOO_MANY_MISSES in said, "the tenth miss's message")

    # The step buttons say the puzzle they name, and the answer button
    # whether the answers now show.
    for button, words in (("問題番号を増やす", "第2問."), ("問題番号を減らす", "第1問."), ("解答を見る", "解答を表示."),
                          ("解答を見る", "解答を非表示.")):
        player.press(button)
        reader.hear(player, lambda said: said == words, f"{button}'s outcome")

    # Solved mostly as a screen reader's user plays, through the boxes'
    # click, which leaves the focus where it is: clicked with the mouse, each
    # box would take the focus, and Orca would read each. Cell 0, focused,
    # is clicked where it is: Orca hears its new colour from the change
    # alone, once. The others' colours are told. The last cell is clicked
    # too, and the success is heard.
    reader.settle(player)
    player.press("問題セット")
    reader.hear(player, lambda said: NEW_GAME in said, "the new game's message a third time")
    empty = [i for i in range(25) if givens[i] == 0]
    for index in empty:
        player.choose(solution[index], through_action=True)
        colour = atspi_test.COLOUR_NAMES[solution[index] - 1]
        if index in (target, empty[-1]):
            reader.settle(player)
            player.click(player.cell(index))
        else:
            player.click_through_action(player.cell(index))
        player.wait_for(lambda: player.cell(index).description == colour, f"cell {index} to take its colour")
        if index == target:
            heard_once(reader, player, colour, f"the focused cell's new colour {colour!r}")
        elif index == empty[1]:
            reader.hear(player, lambda said: said == colour + ".", f"the colour {colour!r} placed on cell {index}")
    reader.hear(player, lambda said: SOLVED_PREFIX in said, "the success message")

    # The board at a glance: the empty cells with Orca's "read status bar"
    # (its key pressed twice), and a row's overview as the focus enters it.
    reader.settle(player)
    for _ in range(2):
        key("Insert+KP_Enter")
    reader.hear(player, lambda said: said.startswith("空きなし"), "the empty cells in the status bar")
    player.cell(4).queryComponent().grabFocus()
    reader.hear(player, lambda said: said.startswith("1行5列のマス"), "cell 4's name")
    reader.settle(player)
    key("Tab")
    overview = "2行：" + "、".join(atspi_test.COLOUR_NAMES[colour - 1] for colour in solution[5:10])
    reader.hear(player, lambda said: said.startswith(overview), "the second row's overview")

    # The time box, reached by Tab, is read once with its time, and not
    # again as the clock ticks; "where am I" reads it again.
    player.press("問題セット")
    reader.hear(player, lambda said: NEW_GAME in said, "the new game's message for the clock")
    player.element("text", "お手つき回数").queryComponent().grabFocus()
    reader.hear(player, lambda said: said.startswith("お手つき回数"), "the miss box")
    reader.settle(player)
    key("Tab")
    reader.hear(player, lambda said: said.startswith("時間"), "the time box's name")
    # Said with the selection Tab makes, or, where Orca asks before it
    # has heard of the selection (a slow machine), without it.
    reader.hear(player, lambda said: re.fullmatch(r" 0: 0: \d( selected)?\.", said), "the time box's time")
    time.sleep(2.2)  # two ticks
    reader.settle(player)
    check_equal([said for said in reader.utterances()[reader.read:] if " 0: 0:" in said], [], "the time at each tick")
    key("KP_Enter")
    reader.hear(player, lambda said: re.fullmatch(r" 0: 0: \d\.", said), "the time box's time on where am I")

    # With the answers shown, a cell's answer square, next in the Tab
    # order, is read by its own name and colour, and the cell, back with
    # Shift+Tab, by its own: the focus ends on a cell.
    player.cell(5).queryComponent().grabFocus()
    reader.hear(player, lambda said: said.startswith("2行1列のマス"), "cell 5's name")
    colour = atspi_test.COLOUR_NAMES[solution[5] - 1]
    player.press("解答を見る")
    reader.hear(player, lambda said: said == "解答を表示.", "the answers shown")
    reader.settle(player)
    key("Tab")
    reader.hear(player, lambda said: said.startswith("2行1列のマスの解答"), "the answer square's name")
    reader.hear(player, lambda said: said.startswith(colour), f"the answer square's colour {colour!r}")
    reader.settle(player)
    key("shift+Tab")
    said = reader.hear(player, lambda said: said.startswith("2行1列のマス"), "the cell's name")
    check_equal(said.startswith("2行1列のマスの解答"), False, f"the cell heard by its answer square ({said!r})")
    reader.hear(player, lambda said: said.startswith("空き"), "the cell's colour, empty in the new game")
    return solution


def play_by_keys(player, reader, solution):
    """With keyboard play on: on cell 5, empty, its answer square shown, the
    colour's key chooses it and Space places it in the cell, heard once."""
    colour = atspi_test.COLOUR_NAMES[solution[5] - 1]
    reader.settle(player)
    key(str(solution[5]))
    reader.hear(player, lambda said: said == colour + "を選択.", "the colour chosen by its key")
    reader.settle(player)
    key("space")
    player.wait_for(lambda: player.cell(5).description == colour, "cell 5 placed by Space while its answer shows")
    heard_once(reader, player, colour, f"cell 5's new colour {colour!r}, placed by Space")


def switch_keyboard_play_on(home):
    """As the game keeps the switch once the player has turned it."""
    os.makedirs(f"{home.dir.name}/config/kuorina")
    with open(f"{home.dir.name}/config/kuorina/kuorina.conf", "w") as out:
        out.write("[General]\nkeyboardPlay=true\n")


def run_as_test_user(game):
    keyboard_play = os.environ.get("KUORINA_ORCA_KEYBOARD_PLAY") == "1"
    with Home() as home, atspi_test.Desktop():
        if keyboard_play:
            switch_keyboard_play_on(home)
        player = atspi_test.Player(game)
        reader = ScreenReader(home)
        try:
            solution = play(player, reader)
            if keyboard_play:
                play_by_keys(player, reader, solution)
        finally:
            reader.close()
            player.close()
    print("Orca says the status messages, every outcome, the cells' names and the board at a glance")


def start(run_as_test_user, check_tools, usage, what):
    """The start both Orca tests share. Run again as the test's user (the
    command line AS_TEST_USER ARGUMENT), it plays and returns None; else it
    returns the test's user, once the tools are there, or skips the test."""
    if len(sys.argv) == 3 and sys.argv[1] == AS_TEST_USER:
        run_as_test_user(sys.argv[2])
        return None
    if len(sys.argv) != 2:
        sys.exit(usage)
    check_tools()
    user = test_user()
    if user is None or (os.getuid() != 0 and os.getuid() != user.pw_uid):
        print(f"neither root nor {TEST_USER}: {what} is skipped")
        sys.exit(SKIPPED)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    return user


def main():
    user = start(run_as_test_user, skip_unless_tools_are_there, __doc__, "Orca's test")
    if user is None:
        return
    with tempfile.TemporaryDirectory(prefix="kuorina-orca-game-") as place:
        # Copies that the test's user can surely read and run, wherever the
        # tree is (a home of root's is closed to others).
        os.chmod(place, 0o755)
        game = shutil.copy(sys.argv[1], place)
        here = os.path.dirname(os.path.abspath(__file__))
        for script in ("orca_test.py", "atspi_test.py"):
            shutil.copy(os.path.join(here, script), place)
        if os.getuid() == user.pw_uid:
            run_as_test_user(game)
            return
        result = subprocess.run([sys.executable, os.path.join(place, "orca_test.py"), AS_TEST_USER, game],
                                preexec_fn=become(user), cwd="/")
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
