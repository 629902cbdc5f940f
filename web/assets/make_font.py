#!/usr/bin/python3
"""Cuts the game's web font, Kuorina Gothic, out of Monapo: only the glyphs
of the texts the window shows and of what a player types into the number box,
in two weights: the face as it is, and a bold cut thickened as a browser's
synthetic bold thickens it (embolden.py) with the face's own advances, so
that every engine draws the bold texts at the same widths.

Usage: make_font.py MONAPO_TTF OUT_WOFF2 BOLD_OUT_WOFF2 --window LAYOUT_CPP
           --status STATUS_H --page PAGE_FILE ... [--chars-out FILE]
LAYOUT_CPP is the C++ file of the window's elements, whose string literals
are its fixed texts; STATUS_H the one of the status messages (shown bold);
each PAGE_FILE has more texts the page shows: an .html or .js file in its
non-ASCII characters, a C++ file (.cpp, .h) in its string literals. The bold cut holds only what bold elements show or take: the
texts of the window's bold elements, the status messages and what a player
types; the regular cut every character.
The same inputs give the same bytes: no timestamp goes into the font.
"""
import argparse
import logging
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

from embolden import STRENGTH_PER_EM, embolden_glyph

FAMILY = "Kuorina Gothic"
VERSION = "Version 1.00"
# Each weight's style name, PostScript name, OS/2 weight class and its
# bits of OS/2 fsSelection (bold, regular) and head macStyle (bold).
WEIGHTS = {
    False: ("Regular", "KuorinaGothic-Regular", 400, 1 << 6, 0),
    True: ("Bold", "KuorinaGothic-Bold", 700, 1 << 5, 1 << 0),
}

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


# An element of the window's table, and a named text of the table's file.
ELEMENT = re.compile(r"elements\[n\+\+\]\s*=\s*\w+\((.*?)\);", re.S)
NAMED_TEXT = re.compile(r'constexpr\s+std::string_view\s+(\w+)\s*=\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+);')
BOLD_FONT = re.compile(r"\b\w*_BOLD\b")


def literal_characters(code):
    literals = (m.group(1) for m in CPP_TOKEN.finditer(code) if m.group(1) is not None)
    return {ch for literal in literals for ch in literal_text(literal)}


def characters_of(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith((".cpp", ".h")):
        return literal_characters(text)
    return {ch for ch in text if ord(ch) > 0x7F}


def bold_element_characters(path):
    """The characters of the texts of the table's elements in a bold font:
    their literals, and those of the named texts they use."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    named = {m.group(1): literal_characters(m.group(2)) for m in NAMED_TEXT.finditer(text)}
    chars = set()
    for element in ELEMENT.finditer(text):
        arguments = element.group(1)
        if not BOLD_FONT.search(arguments):
            continue
        chars |= literal_characters(arguments)
        for word in re.findall(r"\b[A-Z][A-Z0-9_]*\b", arguments):
            chars |= named.get(word, set())
    if not chars:
        sys.exit(f"make_font: no bold element's text found in {path}")
    return chars


def rename(font, note, bold):
    """Gives the subset a name of its own in every record a system or a
    browser shows, as the licence asks of a derived font, and keeps the
    copyright notices."""
    style, postscript = WEIGHTS[bold][:2]
    name = font["name"]
    original_copyright = name.getDebugName(0) or ""
    name.names = []
    records = {
        0: "Copyright 2007-2011 Information-technology Promotion Agency, Japan. "
        "Copyright 2009-2017 UTUMI Hirosi. Mona font glyphs " + original_copyright + ".",
        1: FAMILY,
        2: style,
        3: FAMILY + " " + style + " " + VERSION,
        4: FAMILY if not bold else FAMILY + " " + style,
        5: VERSION,
        6: postscript,
        10: note,
        13: "Licensed under the IPA Font License Agreement v1.0; "
        "its text is in kuorina-gothic-LICENSE.txt beside this font.",
    }
    for name_id, text in records.items():
        name.setName(text, name_id, 3, 1, 0x409)


def embolden(font):
    """Makes the cut bold: every outline thickened, the advances kept, and
    the weight named in OS/2 and head."""
    glyf = font["glyf"]
    strength = font["head"].unitsPerEm * STRENGTH_PER_EM
    hmtx = font["hmtx"]
    for glyph_name in font.getGlyphOrder():
        glyph = glyf[glyph_name]
        embolden_glyph(glyph, glyf, strength)
        if glyph.numberOfContours > 0:
            advance, _ = hmtx[glyph_name]
            hmtx[glyph_name] = (advance, glyph.xMin)
    weight_class, selection, mac_style = WEIGHTS[True][2:]
    os2 = font["OS/2"]
    os2.usWeightClass = weight_class
    os2.fsSelection = (os2.fsSelection & ~(WEIGHTS[False][3] | WEIGHTS[True][3])) | selection
    font["head"].macStyle |= mac_style


def cut(monapo, unicodes, out, bold):
    font = TTFont(monapo, recalcTimestamp=False)
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = ["*"]  # replaced below anyway
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM"]  # FontForge's build timestamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    if bold:
        embolden(font)
    note = ("A subset of Monapo (Debian's fonts-monapo) holding the %d characters of the game "
            "クオリナ's texts, made with fontTools." % len(unicodes))
    if bold:
        note += " Its outlines are thickened by a twenty-fourth of the em; its advances are Monapo's."
    rename(font, note, bold)
    # Keep the face's own dates, so every build writes the same bytes.
    font.flavor = "woff2"
    font.save(out, reorderTables=False)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("monapo")
    parser.add_argument("out")
    parser.add_argument("bold_out")
    parser.add_argument("--window", required=True)
    parser.add_argument("--status", required=True)
    parser.add_argument("--page", nargs="*", default=[])
    parser.add_argument("--chars-out")
    args = parser.parse_args()

    status = characters_of(args.status)
    chars = set(TYPED) | characters_of(args.window) | status
    for source in args.page:
        chars |= characters_of(source)
    bold = (set(TYPED) | status | bold_element_characters(args.window)) - {"\n", "\t"}
    chars -= {"\n", "\t"}
    unicodes = sorted(ord(ch) for ch in chars)
    bold_unicodes = sorted(ord(ch) for ch in bold)

    # Monapo's creation date is older than fontTools expects; it is kept as it is.
    logging.getLogger("fontTools.ttLib.tables._h_e_a_d").setLevel(logging.ERROR)
    missing = [u for u in unicodes if u not in TTFont(args.monapo, lazy=True).getBestCmap()]
    if missing:
        # The page shows these in the system's faces; worth knowing, not fatal.
        print("make_font: not in the face: " + " ".join("U+%04X" % u for u in missing), file=sys.stderr)

    cut(args.monapo, unicodes, args.out, bold=False)
    cut(args.monapo, bold_unicodes, args.bold_out, bold=True)

    if args.chars_out:
        with open(args.chars_out, "w", encoding="utf-8") as f:
            f.write("".join(chr(u) for u in unicodes) + "\n")
            f.write("".join(chr(u) for u in bold_unicodes) + "\n")


if __name__ == "__main__":
    main()
