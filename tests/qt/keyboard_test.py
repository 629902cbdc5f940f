#!/usr/bin/python3
"""A whole game by real keys alone, as a player without a mouse plays it.

On atspi_test.py's X server and buses, the real program with a settings
folder of its own: keyboard play switched on from the window's menu with the
Menu key, then from the opening focus, by keys that the X server delivers
(xdotool): a puzzle typed into the number box and set with 問題セット,
colours chosen by the arrows and Space on the palette and by 1 to 5,
placements right and wrong, the answers shown, the tenth miss, and a second
game solved with its time. What the game shows is read over the
accessibility bus; the switch is found kept in the settings file.

Usage: keyboard_test.py GAME. Exits 77 (skipped) when a tool is missing,
except in CI (CI=true), which installs them all.
"""
import os
import signal
import subprocess
import sys
import tempfile

import atspi_test
from atspi_test import COLOUR_NAMES, NEW_GAME, SOLVED_PREFIX, TOO_MANY_MISSES, check_equal, fail


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "15", *names], check=True)


def focused(player):
    """The role and name of the element that has the keyboard focus."""
    for (role, name), element in player.by_name.items():
        if element.getState().contains(player.pyatspi.STATE_FOCUSED):
            return role, name
    return None


def cell_name(index):
    return "table cell", f"{index // 5 + 1}行{index % 5 + 1}列のマス"


def reach(player, expected, what):
    player.wait_for(lambda: focused(player) == expected, f"the focus on {what} {expected}")


def arrows(player, start, target):
    """Arrow keys from one cell to another, by rows and columns."""
    down, right = target // 5 - start // 5, target % 5 - start % 5
    moves = ["Down" if down > 0 else "Up"] * abs(down) + ["Right" if right > 0 else "Left"] * abs(right)
    if moves:
        keys(*moves)
    reach(player, cell_name(target), "the cell")


def play(player, settings_file):
    focus()
    reach(player, cell_name(0), "the opening cell")

    # The Menu key opens the window's menu; its second switch is keyboard play.
    keys("Menu")
    player.wait_for(lambda: player.menus, "the aids' menu")
    check_equal(player.menus, [["色に字を添える", "キーボードで遊ぶ"]], "the aids' menu")
    keys("Down", "Down", "Return")
    player.wait_for(lambda: os.path.exists(settings_file), "the switch to be kept")
    with open(settings_file) as kept:
        check_equal(kept.read(), "[General]\nkeyboardPlay=true\n", "the settings file")
    reach(player, cell_name(0), "the opening cell, back from the menu")

    # Puzzle 3 typed into the number box, 60 Tabs on (every cell and its
    # shown answer square, the palette, the four buttons), and 問題セット.
    keys(*["Tab"] * 60)
    reach(player, ("text", "問題番号"), "the number box")
    keys("ctrl+a", "3")
    keys(*["shift+Tab"] * 4)
    reach(player, ("push button", "問題セット"), "問題セット")
    keys("Return")
    player.hear_status(lambda name: name == NEW_GAME, "問題セット by Enter")
    givens = player.board_heard()
    solution = atspi_test.solve(list(givens))
    empty = [i for i in range(25) if givens[i] == 0]

    # Back to the last cell (the answer squares are hidden now).
    keys(*["shift+Tab"] * 7)
    last = empty[-1]
    reach(player, cell_name(24), "the last cell")
    arrows(player, 24, last)
    # Its colour chosen on the palette with the arrows and Space.
    keys("Tab")
    reach(player, ("push button", "使用する色：赤"), "the red box")
    keys(*["Right"] * (solution[last] - 1), "space")
    player.wait_for(lambda: player.swatch().description == COLOUR_NAMES[solution[last] - 1], "the colour chosen")
    keys(*["shift+Tab"] * solution[last])
    reach(player, cell_name(24), "the last cell again")
    arrows(player, 24, last)
    keys("space")
    player.wait_for(lambda: player.cell(last).description == COLOUR_NAMES[solution[last] - 1], "the placement")
    check_equal(player.miss_count(), "0", "misses after a right placement")

    # A wrong colour by its digit on another empty cell: a miss.
    other = empty[-2]
    wrong = next(colour for colour in range(1, 6) if colour != solution[other])
    arrows(player, last, other)
    keys(str(wrong), "KP_Enter")
    player.wait_for(lambda: player.miss_count() == "1", "the first miss")
    check_equal(player.cell(other).description, "空き", "the cell missed")

    # 解答を見る by Space, then nine more misses on the filled cell.
    keys(*["Tab"] * (24 - other + 6 + 2))
    reach(player, ("push button", "解答を見る"), "解答を見る")
    keys("space")
    player.wait_for(lambda: player.element("image", "1行1列のマスの解答").getState().contains(
        player.pyatspi.STATE_SHOWING), "the answers shown")
    keys(*["shift+Tab"] * 9)
    reach(player, cell_name(24), "the last cell with the answers shown")
    arrows(player, 24, last)
    for miss in range(2, 11):
        keys("space")
        player.wait_for(lambda: player.miss_count() == str(miss), f"miss {miss}")
    player.hear_status(lambda name: name == TOO_MANY_MISSES, "the tenth miss")

    # A new game, solved with the digits.
    keys(*["Tab"] * (2 * (24 - last) + 1 + 6 + 1))
    reach(player, ("push button", "問題セット"), "問題セット again")
    keys("space")
    player.hear_status(lambda name: name == NEW_GAME, "問題セット by Space")
    check_equal(player.miss_count(), "0", "misses in the new game")
    keys(*["shift+Tab"] * 7)
    reach(player, cell_name(24), "the last cell in the new game")
    at = 24
    for index in reversed(empty):
        arrows(player, at, index)
        keys(str(solution[index]), "space")
        player.wait_for(lambda: player.cell(index).description == COLOUR_NAMES[solution[index] - 1],
                        f"cell {index} placed")
        at = index
    solved = player.hear_status(lambda name: name.startswith(SOLVED_PREFIX), "the success")
    check_equal(player.miss_count(), "0", "misses in the solved game")
    if not solved.endswith("でした。"):
        fail(f"the success message: {solved!r}")


def focus():
    """Gives the game's window the keyboard, as a window manager would."""
    subprocess.run(["xdotool", "search", "--sync", "--name", atspi_test.CAPTION, "windowfocus", "--sync"],
                   check=True, stdout=subprocess.DEVNULL)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    atspi_test.skip_unless_tools_are_there()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    with tempfile.TemporaryDirectory(prefix="kuorina-keys-") as config, atspi_test.Desktop():
        os.environ["XDG_CONFIG_HOME"] = config
        player = atspi_test.Player(sys.argv[1])
        try:
            play(player, os.path.join(config, "kuorina", "kuorina.conf"))
        finally:
            player.close()
    print("a whole game played by keys alone")


if __name__ == "__main__":
    main()
