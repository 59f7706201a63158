#!/usr/bin/env python3
"""End-to-end tests of plan_svg, fed by motion_plan's real output.

Usage: plan_svg_test.py MOTION_PLAN PLAN_SVG.  The pictures are checked by a
real XML parser (xmllint) and a real SVG renderer (rsvg-convert).
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

from png_image import decode_png

MOTION_PLAN = ""
PLAN_SVG = ""
HANG_GUARD = 60.0

PLAN_10_100000 = (b"7.500000 0.158175 31.610592\n"
                  b"7.500000 -0.158175 6.322118\n"
                  b"7.500000 0.000000 0.000000\n"
                  b"0 0.100000 20.000000\n"
                  b"0 0 0\n")


def run(program, given, *args):
    return subprocess.run([program, *args], input=given, capture_output=True,
                          timeout=HANG_GUARD, check=False)


def plan_of(speed, population):
    dialogue = run(MOTION_PLAN, f"{speed}\n{population}\nx\n".encode())
    return dialogue.stdout


def caption_population(svg):
    return re.search(rb"Population encoded: ([^<]*)<", svg).group(1).decode()


class Pictures(unittest.TestCase):

    def draw(self, given):
        done = run(PLAN_SVG, given)
        self.assertEqual(done.stderr, b"")
        self.assertEqual(done.returncode, 0)
        return done.stdout

    def test_reads_the_population_back_from_motion_plan(self):
        populations = [0, 1, 7999, 8000, 24999, 25000, 100000, 123456789, 2147483647]
        populations += range(3, 2147483647, 97654321)
        for speed in ["10", "0.75", "-3", "250000"]:
            for population in populations:
                with self.subTest(speed=speed, population=population):
                    svg = self.draw(plan_of(speed, population))
                    self.assertEqual(caption_population(svg), str(population))

    def test_says_when_the_digits_cannot_tell(self):
        svg = self.draw(plan_of("1e-300", 2147483647))
        self.assertIn(b">Population encoded: one of 2; the printed digits cannot tell which:<"
                      b"/text>\n<text x=\"48.00\" y=\"720.00\" text-anchor=\"start\">"
                      b"1073725647 or 2147483647</text>", svg)

    def test_the_plan_lines_alone_draw_the_same_picture(self):
        self.assertEqual(self.draw(PLAN_10_100000), self.draw(plan_of("10", 100000)))

    def test_picture_parses_and_renders(self):
        with tempfile.TemporaryDirectory() as folder:
            svg_path = os.path.join(folder, "path.svg")
            png_path = os.path.join(folder, "path.png")
            with open(svg_path, "wb") as svg:
                svg.write(self.draw(PLAN_10_100000))
            subprocess.run(["xmllint", "--noout", svg_path], check=True, timeout=HANG_GUARD)
            subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True,
                           timeout=HANG_GUARD)
            with open(png_path, "rb") as png:
                header = png.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", header[16:24]), (800, 736))
            self.assertGreater(os.path.getsize(png_path), 5000)


class BadInput(unittest.TestCase):
    """One line on standard error that says which line and why, status 1."""

    def test_each_fault_is_named(self):
        five = lambda first: first + b"\n" + PLAN_10_100000.split(b"\n", 1)[1]
        cases = [
            (b"", "no plan in the input"),
            (b" \n\n", "no plan in the input"),
            (b"Hello, world\n", "line 1: expected 3 fields, found 2"),
            (five(b"7.5 0.158175"), "line 1: expected 3 fields, found 2"),
            (five(b"7.5 0.158175 31.6 1"), "line 1: expected 3 fields, found 4"),
            (five(b"7.5 0.158175 x"), "line 1: 'x' is not a number"),
            (five(b"7.5 0.158175 3,5"), "line 1: '3,5' is not a number"),
            (five(b"7.5 \x1b[31m 1"), "line 1: '\\x1b[31m' is not a number"),
            (five(b"7.5 1 " + b"9" * 50 + b"z"),
             "line 1: '" + "9" * 40 + "...' is not a number"),
            (five(b"7.5 nan 1"), "line 1: 'nan' is not a finite number"),
            (five(b"1e999 1 1"), "line 1: '1e999' is not a finite number"),
            (five(b"1e300 0 1e300"), "the path is too large to draw"),
            (b"1 1 1\n1 1 1\n", "the input ends after line 2; a plan has 5 lines"),
            (PLAN_10_100000.replace(b"0 0 0\n", b"0 0 1\n"),
             "line 5: a plan ends with the line 0 0 0"),
            (PLAN_10_100000 + b"0 0 0\n", "line 6: text after the end of the plan"),
            (b"0 0 0\n" * 20000, "the input is longer than any plan (over 64 KiB)"),
            (b"1e300 1 1e300\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n", "the path is too large to draw"),
            # What motion_plan prints for a speed of 0.
            (plan_of("0", 100), "line 1: 'inf' is not a finite number"),
        ]
        for given, message in cases:
            with self.subTest(input=given[:60]):
                done = run(PLAN_SVG, given)
                self.assertEqual(done.stderr, f"plan_svg: {message}\n".encode())
                self.assertEqual(done.stdout, b"")
                self.assertEqual(done.returncode, 1)

    def test_negative_population_is_refused(self):
        # Its arcs are not-a-number, whose sign is the platform's.
        done = run(PLAN_SVG, plan_of("4", -5))
        self.assertRegex(done.stderr, rb"^plan_svg: line 1: '-?nan' is not a finite number\n$")
        self.assertEqual(done.stdout, b"")
        self.assertEqual(done.returncode, 1)


COLOURS = [(0x1f, 0x77, 0xb4), (0xd6, 0x27, 0x28), (0x2c, 0xa0, 0x2c), (0x94, 0x67, 0xbd)]
DRAWING_HEIGHT = 560
FIXED_END = b"0 0.1 20\n0 0 0\n"
# Plans whose lines once went missing from the picture: whole turns whose
# ends meet, lines too small beside the rest, lines driven backwards, and
# paths that end where they start.
HARD_PLANS = [
    ("just short of a whole turn", b"1 1 6.283185\n0 0 0\n0 0 0\n0 1 3\n0 0 0\n"),
    ("a whole turn", b"1 1 6.283185307179586\n0 0 0\n0 0 0\n0 1 3\n0 0 0\n"),
    ("just past a whole turn", b"1 1 6.2831854\n0 0 0\n0 0 0\n0 1 3\n0 0 0\n"),
    ("two whole turns", b"1 1 12.566370614359172\n0 0 0\n0 0 0\n0 1 3\n0 0 0\n"),
    ("arcs beside a long run", None, "250000", 24999),
    ("a short run beside wide arcs", None, "10", 2147483647),
    ("backwards", b"-1 1 1.5\n1 0 -2\n1 -1 1\n" + FIXED_END),
    ("back to the start", b"1 1 3.141593\n1 1 3.141593\n0 0 0\n" + FIXED_END),
    ("a tiny speed", None, "1e-300", 100000),
    ("from motion_plan", None, "10", 100000),
]


def plan_for(case):
    return case[1] if case[1] is not None else plan_of(case[2], case[3])


def render(svg, folder):
    svg_path, png_path = os.path.join(folder, "p.svg"), os.path.join(folder, "p.png")
    with open(svg_path, "wb") as out:
        out.write(svg)
    subprocess.run(["rsvg-convert", "-b", "white", "-o", png_path, svg_path], check=True,
                   timeout=HANG_GUARD)
    with open(png_path, "rb") as png:
        return decode_png(png.read())


def pixels_of(image, colour):
    """Pixels of the drawing, above the caption, close to the colour."""
    rows, size = image
    count = 0
    for row in rows[:DRAWING_HEIGHT]:
        for x in range(0, len(row), size):
            if abs(row[x] - colour[0]) + abs(row[x + 1] - colour[1]) + abs(row[x + 2] - colour[2]) < 60:
                count += 1
    return count


def numbers(text):
    return [float(n) for n in re.findall(rb"-?\d+(?:\.\d+)?", text)]


def mark_boxes(svg):
    """Boxes (left, top, right, bottom) of the start and end marks, the
    heading arrow, the turn glyph and the labels, from the SVG's geometry."""
    marks, labels = [], []
    for cx, cy, r in re.findall(rb'<circle cx="([^"]+)" cy="([^"]+)" r="([^"]+)"', svg):
        cx, cy, r = float(cx), float(cy), float(r) + 1
        marks.append((cx - r, cy - r, cx + r, cy + r))
    for data in re.findall(rb'<path d="([^"]+)"[^>]*marker-end', svg):
        values = numbers(data)
        if b"A" in data:  # the glyph: an arc round the end mark
            end = marks[-1]
            r = values[2] + 1
            cx, cy = (end[0] + end[2]) / 2, (end[1] + end[3]) / 2
            marks.append((cx - r, cy - r, cx + r, cy + r))
        else:
            xs, ys = values[0::2], values[1::2]
            marks.append((min(xs), min(ys), max(xs), max(ys)))
    for x, y, words in re.findall(rb'<text x="([^"]+)" y="([^"]+)" text-anchor="middle">'
                                  rb'(start|end|start and end)<', svg):
        half = 0.3 * 14 * len(words)
        labels.append((float(x) - half, float(y) - 11, float(x) + half, float(y) + 3))
    return marks, labels


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class WhatThePictureShows(unittest.TestCase):

    def test_every_moving_line_is_seen_or_declared_too_small(self):
        with tempfile.TemporaryDirectory() as folder:
            for case in HARD_PLANS:
                with self.subTest(plan=case[0]):
                    plan = plan_for(case)
                    done = run(PLAN_SVG, plan)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    image = render(done.stdout, folder)
                    lines = re.sub(rb"^Please[^:]*: Please[^:]*: ", b"", plan).split(b"\n")
                    for i, colour in enumerate(COLOURS):
                        speed, rate, duration = (float(v) for v in
                                                 lines[i].split(b" ")[-3:])
                        turns = speed == 0 and rate * duration != 0
                        if not (speed * duration != 0 or turns):
                            continue
                        caption = re.search(rf"Line {i + 1}: [^<]*".encode(), done.stdout)
                        if caption.group(0).endswith(b"(too small to draw)"):
                            continue
                        self.assertGreater(pixels_of(image, colour), 15,
                                           f"line {i + 1}: {caption.group(0)}")

    def test_labels_and_marks_keep_apart(self):
        for case in HARD_PLANS:
            with self.subTest(plan=case[0]):
                svg = run(PLAN_SVG, plan_for(case)).stdout
                marks, labels = mark_boxes(svg)
                self.assertTrue(labels)
                for i, label in enumerate(labels):
                    for other in labels[i + 1:] + marks:
                        self.assertFalse(overlap(label, other), (label, other))

    def test_start_and_end_together_get_one_label(self):
        svg = run(PLAN_SVG, HARD_PLANS[1][1]).stdout
        self.assertIn(b">start and end</text>", svg)
        self.assertNotIn(b">start</text>", svg)

    def test_caption_speaks_in_the_plan_s_terms(self):
        cases = [
            (plan_of("250000", 24999), [b"Line 1: arc of radius 30.2398 through 1 rad "
                                        b"counter-clockwise<",
                                        b"Line 2: arc of radius 30.2398 through 4 rad clockwise<"]),
            (plan_of("0.001", 2147483647),
             [b"Line 1: arc of radius 1291.16 through 13 671 turns and 2.57367 rad "
              b"counter-clockwise<"]),
            (HARD_PLANS[6][1], [b"Line 1: arc backwards of radius 1 through 1.5 rad "
                                b"counter-clockwise<",
                                b"Line 2: straight run backwards of length 2<"]),
            # Just past a whole turn: the rest is smaller than the printed
            # digits can tell, so none of its digits are shown.
            (HARD_PLANS[2][1], [b"Line 1: arc of radius 1 through 1 turn and 0 rad "
                                b"counter-clockwise<"]),
            (b"1 1 0\n1 1e-300 1e-300\n0 0 0\n" + FIXED_END,
             [b"Line 2: straight run of length 1e-300<"]),
        ]
        for plan, expected in cases:
            with self.subTest(plan=plan[:40]):
                svg = run(PLAN_SVG, plan).stdout
                for words in expected:
                    self.assertIn(words, svg)
        dashed = run(PLAN_SVG, HARD_PLANS[6][1]).stdout
        self.assertEqual(dashed.count(b'stroke-dasharray="9 6"'), 2)


class LostOutput(unittest.TestCase):

    def test_lost_picture_is_a_failure(self):
        with open("/dev/full", "wb") as full:
            done = subprocess.run([PLAN_SVG], input=PLAN_10_100000, stdout=full,
                                  stderr=subprocess.PIPE, timeout=HANG_GUARD, check=False)
        self.assertEqual(done.stderr, b"plan_svg: write error: No space left on device\n")
        self.assertEqual(done.returncode, 1)


if __name__ == "__main__":
    MOTION_PLAN = os.path.abspath(sys.argv.pop(1))
    PLAN_SVG = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
