#!/usr/bin/python3
"""Writes the font's licence file: the note of what was derived from what,
filled in, then the IPA Font License's text exactly as the fonts-monapo
package states it in its copyright file.

Usage: write_font_licence.py NOTE COPYRIGHT CHARACTERS_FILE MONAPO_VERSION OUT
CHARACTERS_FILE holds two lines: the regular cut's characters and the bold cut's.
"""
import sys


def licence_text(copyright_path):
    """The stand-alone "License: IPA-1" paragraph of a machine-readable
    Debian copyright file, unwrapped: its lines lose their leading space and
    a line of one "." stands for an empty line."""
    with open(copyright_path, encoding="utf-8") as f:
        paragraphs = f.read().split("\n\n")
    for paragraph in paragraphs:
        lines = paragraph.strip("\n").split("\n")
        if lines[0].strip() == "License: IPA-1" and len(lines) > 1:
            body = [line[1:] if line.startswith(" ") else line for line in lines[1:]]
            return "\n".join("" if line == "." else line for line in body) + "\n"
    sys.exit(f"write_font_licence: no IPA licence text in {copyright_path}")


def main():
    note_path, copyright_path, characters_path, monapo_version, out = sys.argv[1:]
    # Two lines: the regular cut's characters, then the bold cut's.
    with open(characters_path, encoding="utf-8") as f:
        characters, bold_characters = f.read().rstrip("\n").split("\n")
    with open(note_path, encoding="utf-8") as f:
        note = f.read()
    note = (note.replace("@CHARACTERS@", characters)
            .replace("@CHARACTER_COUNT@", str(len(characters)))
            .replace("@BOLD_CHARACTERS@", bold_characters)
            .replace("@BOLD_CHARACTER_COUNT@", str(len(bold_characters)))
            .replace("@MONAPO_VERSION@", monapo_version))
    text = licence_text(copyright_path)
    if "Article 5 (Governing Law)" not in text:
        sys.exit("write_font_licence: the licence text found is not the whole IPA Font License")
    with open(out, "w", encoding="utf-8") as f:
        f.write(note + "\n" + text)


if __name__ == "__main__":
    main()
