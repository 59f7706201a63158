"""The tests' reading of a picture's words: each is a group that names its
words and stands at the start of their baseline, and is as wide as the
font's advances of its characters, read from the committed glyph table."""

import re
from functools import cache
from pathlib import Path

TABLE = Path(__file__).resolve().parent.parent / "src" / "picture" / "glyph_table.cpp"
UNITS_PER_EM = 2048
FONT_SIZE = 14

WORDS = re.compile(rb'<g aria-label="([^"]*)" transform="translate\(([^,]+),([^)]+)\)"([^>]*)>')


@cache
def advances():
    """Each character's advance in the font's units; the box for any other."""
    table = TABLE.read_text()
    found = {chr(int(code, 16)): int(advance)
             for code, advance in re.findall(r'\{0x([0-9a-f]+), (\d+), "', table)}
    assert len(found) > 95, f"no glyph table read from {TABLE}"
    return found


def width_of(words):
    """How wide words are drawn, in pixels."""
    missing = advances()["\0"]
    return sum(advances().get(c, missing) for c in words) * FONT_SIZE / UNITS_PER_EM


def words_of(svg):
    """Each group of words in the markup: (words, left, baseline, width,
    the group's other attributes), words as bytes."""
    return [(words, float(x), float(y), width_of(words.decode()), rest)
            for words, x, y, rest in WORDS.findall(svg)]
