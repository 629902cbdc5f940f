#!/usr/bin/python3
"""Cuts the game's web font, Kuorina Gothic, out of Monapo: only the glyphs
of the texts the window shows and of what a player types into the number box.

Usage: make_font.py MONAPO_TTF OUT_WOFF2 SOURCE ... [--chars-out FILE]
Each SOURCE is a C++ file whose string literals are the window's fixed texts,
or a page file (.html, .js) whose non-ASCII characters are the page's own.
The same inputs give the same bytes: no timestamp goes into the font.
"""
import argparse
import logging
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Kuorina Gothic"
POSTSCRIPT = "KuorinaGothic-Regular"
VERSION = "Version 1.00"

# What a player may type into the number box besides the texts: every ASCII
# character, and the full-width digits, signs, point, exponent and blank an
# IME types, which the page folds to ASCII before reading. (The face has no
# U+2212 minus, which some input methods give: that one falls back to the
# system's faces like any other character outside the subset.)
TYPED = "".join(chr(c) for c in range(0x20, 0x7F)) + "０１２３４５６７８９＋－．ｅＥ\u3000"

# One pass over C++ source: a string literal, or a comment or character
# literal to step over whole, so that neither "//" inside a string (an
# address) nor a quote inside a comment is taken for what it is not.
CPP_TOKEN = re.compile(r'"((?:[^"\\\n]|\\.)*)"|//[^\n]*|/\*.*?\*/|\'(?:[^\'\\\n]|\\.)*\'', re.S)


def literal_text(body):
    # The layout's texts are plain UTF-8; \uXXXX and the simple escapes are
    # all a C++ literal of ours could hold besides.
    return re.sub(
        r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)",
        lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] in "uU" else m.group(1),
        body,
    )


def characters_of(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith((".cpp", ".h")):
        literals = (m.group(1) for m in CPP_TOKEN.finditer(text) if m.group(1) is not None)
        return {ch for literal in literals for ch in literal_text(literal)}
    return {ch for ch in text if ord(ch) > 0x7F}


def rename(font, note):
    """Gives the subset a name of its own in every record a system or a
    browser shows, as the licence asks of a derived font, and keeps the
    copyright notices."""
    name = font["name"]
    original_copyright = name.getDebugName(0) or ""
    name.names = []
    records = {
        0: "Copyright 2007-2011 Information-technology Promotion Agency, Japan. "
        "Copyright 2009-2017 UTUMI Hirosi. Mona font glyphs " + original_copyright + ".",
        1: FAMILY,
        2: "Regular",
        3: FAMILY + " Regular " + VERSION,
        4: FAMILY,
        5: VERSION,
        6: POSTSCRIPT,
        10: note,
        13: "Licensed under the IPA Font License Agreement v1.0; "
        "its text is in kuorina-gothic-LICENSE.txt beside this font.",
    }
    for name_id, text in records.items():
        name.setName(text, name_id, 3, 1, 0x409)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("monapo")
    parser.add_argument("out")
    parser.add_argument("sources", nargs="+")
    parser.add_argument("--chars-out")
    args = parser.parse_args()

    chars = set(TYPED)
    for source in args.sources:
        chars |= characters_of(source)
    chars -= {"\n", "\t"}
    unicodes = sorted(ord(ch) for ch in chars)

    # Monapo's creation date is older than fontTools expects; it is kept as it is.
    logging.getLogger("fontTools.ttLib.tables._h_e_a_d").setLevel(logging.ERROR)
    font = TTFont(args.monapo, recalcTimestamp=False)
    missing = [u for u in unicodes if u not in font.getBestCmap()]
    if missing:
        # The page shows these in the system's faces; worth knowing, not fatal.
        print("make_font: not in the face: " + " ".join("U+%04X" % u for u in missing), file=sys.stderr)

    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = ["*"]  # replaced below anyway
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM"]  # FontForge's build timestamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)

    rename(font, "A subset of Monapo (Debian's fonts-monapo) holding the %d characters of the game "
           "クオリナ's texts, made with fontTools." % len(unicodes))
    # Keep the face's own dates, so every build writes the same bytes.
    font.flavor = "woff2"
    font.save(args.out, reorderTables=False)

    if args.chars_out:
        with open(args.chars_out, "w", encoding="utf-8") as f:
            f.write("".join(chr(u) for u in unicodes) + "\n")


if __name__ == "__main__":
    main()
