#!/usr/bin/env python3
"""End-to-end tests of plan_svg, fed by motion_plan's real output.

Usage: plan_svg_test.py MOTION_PLAN PLAN_SVG.  The pictures are checked by a
real XML parser (xmllint) and a real SVG renderer (rsvg-convert).
"""

import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

from png_image import render_svg
from svg_words import width_of, words_of

MOTION_PLAN = ""
PLAN_SVG = ""
HANG_GUARD = 60.0

# The prompts with their answers, as a terminal shows them.
SESSION_START = (b"Please enter the maximum safe speed for the robot: 10\n"
                 b"Please enter the population of the alien planet: 100000\n")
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


def grouped(number):
    """A whole number as the picture writes it: thin spaces between
    thousands from five digits on."""
    return str(number) if abs(number) < 10000 else f"{number:,}".replace(",", "\u2009")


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
                    self.assertEqual(caption_population(svg), grouped(population))

    def test_says_when_the_digits_cannot_tell(self):
        # A speed that prints as zero leaves only the durations' ratio, and
        # the digits that the radius leaves in them, to tell populations by.
        svg = self.draw(plan_of("1e-300", 117))
        self.assertTrue(caption_text(svg).endswith(
            " Population encoded: one of 3; the printed digits cannot tell which:"
            " 117, 33\u2009117 or 66\u2009117 ".encode()), caption_text(svg))

    def test_says_when_no_population_fits(self):
        # Line 3 lasts a thousandth and a half: no whole number of them.
        plan = plan_of("4.75e5", 2000000001).replace(b" 0.001000\n", b" 0.001500\n")
        self.assertIn(b'aria-label="Population: none encoded; no population\'s plan prints these numbers"',
                      self.draw(plan))

    def test_the_plan_lines_alone_draw_the_same_picture(self):
        picture = self.draw(PLAN_10_100000)
        session = (b"user@host:~$ motion_plan\n" + SESSION_START + PLAN_10_100000
                   + b"Hit any key and press ENTER to continue..x\nuser@host:~$\n")
        for given in [plan_of("10", 100000), session]:
            with self.subTest(given=given[:30]):
                self.assertEqual(self.draw(given), picture)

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
            # The size the picture declares, at least as wide as the
            # legend's widest row, as the font's advances measure it, after
            # a margin of 48 and a swatch of 30, with an edge of 24 more,
            # rounded up: here the drawing is wider.  Below the drawing,
            # seven legend rows of 22 (five lines, the key, the population)
            # and 28: the 4 that words reach below their baseline and the
            # edge.
            svg = self.draw(PLAN_10_100000)
            width = int(re.search(rb'<svg [^>]*width="(\d+)"', svg).group(1))
            widest = width_of("Line 1: arc of radius 47.4159 through 5 rad counter-clockwise")
            self.assertGreaterEqual(width, math.ceil(78 + widest + 24))
            self.assertEqual(struct.unpack(">II", header[16:24]),
                             (width, math.ceil(legend_top(svg) + 7 * 22 + 28)))
            self.assertGreater(os.path.getsize(png_path), 5000)


    def test_the_size_is_whole_pixels_as_the_view_box(self):
        for plan in [plan_of("1", 1), plan_of("250000", 24999), plan_of("-1e6", 24999),
                     b"1 0 1.2\n1 0 100\n0 0 0\n0 0 0\n0 0 0\n"]:
            for args in [[], ["--animate"]]:
                with self.subTest(plan=plan[:40], args=args):
                    svg = run(PLAN_SVG, plan, *args).stdout.decode()
                    size = re.search(r'<svg [^>]*width="([^"]*)" height="([^"]*)" '
                                     r'viewBox="0 0 ([^ ]*) ([^"]*)"', svg).groups()
                    self.assertRegex(size[0], r"^\d+$")
                    self.assertRegex(size[1], r"^\d+$")
                    self.assertEqual(size[:2], size[2:])
        # The legend starts under the drawing on a whole pixel; its seven
        # rows of 22, 28 below them (the 4 its words reach below their
        # baseline and an edge of 24) and the clock's row of 22 make the
        # height: nothing drawn may be cut off.
        svg = run(PLAN_SVG, plan_of("1", 1), "--animate").stdout
        top = legend_top(svg)
        self.assertEqual(top, int(top))
        height = int(top) + 7 * 22 + 28 + 22
        self.assertRegex(svg, rb'height="%d" viewBox="0 0 \d+ %d"' % (height, height))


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
            (b"\n" + PLAN_10_100000, "line 1 is blank; a plan starts on its first line"),
            # A terminal session names the lines as the input numbers them.
            (SESSION_START + five(b"7.5 0.158175"), "line 3: expected 3 fields, found 2"),
            (SESSION_START + PLAN_10_100000 + b"Hit any key and press ENTER to continue..\n"
             b"\nk\n$ ls\n", "line 11: text after the end of the plan"),
            (b"0 0 0\n" * 20000, "the input is longer than any plan (over 64 KiB)"),
            (PLAN_10_100000 + SESSION_START + PLAN_10_100000, "line 1: text before the dialogue"),
            # Read as one session, the plan would start a line late and end
            # a line short.
            (b"Please enter the maximum safe speed for the robot: " + SESSION_START
             + PLAN_10_100000, "line 1: the speed prompt again; motion_plan asks once"),
            (SESSION_START + b"".join(PLAN_10_100000.splitlines(keepends=True)[:4]),
             "the input ends after line 6, the plan's line 4; a plan has 5 lines"),
            (PLAN_10_100000.replace(b"\n", b"\r"),
             "line 1: a carriage return without a line feed after it"),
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


COLOURS = [(0x00, 0x72, 0xb2), (0xd5, 0x5e, 0x00), (0x00, 0x9e, 0x73), (0xcc, 0x79, 0xa7)]
FIXED_END = b"0 0.1 20\n0 0 0\n"
# Plans whose lines once went missing from the picture: whole turns whose
# ends meet, lines too small beside the rest, lines driven backwards, and
# paths that end where they start.
HARD_PLANS = {
    "just short of a whole turn": b"1 1 6.283185\n0 0 0\n0 0 0\n0 1 3\n0 0 0\n",
    "a whole turn": b"1 1 6.283185307179586\n0 0 0\n0 0 0\n0 1 3\n0 0 0\n",
    "just past a whole turn": b"1 1 6.2831854\n0 0 0\n0 0 0\n0 1 3\n0 0 0\n",
    "two whole turns": b"1 1 12.566370614359172\n0 0 0\n0 0 0\n0 1 3\n0 0 0\n",
    "arcs beside a long run": ("250000", 24999),
    "a short run beside wide arcs": ("10", 2147483647),
    "backwards": b"-1 1 1.5\n1 0 -2\n1 -1 1\n" + FIXED_END,
    "back to the start": b"1 1 3.141593\n1 1 3.141593\n0 0 0\n" + FIXED_END,
    "a tiny speed": ("1e-300", 100000),
    "from motion_plan": ("10", 100000),
    # Turns on the spot anywhere in the plan, and lines driven again.
    "out and back": b"1 0 10\n0 1 3.141592653589793\n1 0 10\n0 1 3.141592653589793\n0 0 0\n",
    "a square loop":
        b"1 0 10\n0 1 1.5707963267948966\n1 0 10\n0 1 1.5707963267948966\n0 0 0\n",
    "a spin at the start": b"0 1 100\n1 0 1\n0 0 0\n0 0 0\n0 0 0\n",
    "back over most of it": b"10 0 1\n0 1 3.14159\n10 0 0.9999\n0 0 0\n0 0 0\n",
    "back and forth in the inset": b"1 0 1000\n-1 0.5 0.002\n1 0 0.003\n0 0 0\n0 0 0\n",
    # Small lines far apart, and small lines inside a circle.
    "small lines at both ends": b"1 1 0.01\n1 0 100000\n1 -1 0.01\n0 1 1\n0 0 0\n",
    "a short run inside the circle": ("10", 100001),
    "a short run inside the circle, backwards": ("-10", 100001),
    "an arc through the start": ("10", 125000),
    # Scales far apart within one plan, lines drawn over one another, and
    # marks crowded round a short path: each is prone to a fault of its own,
    # which test_each_hard_plan_is_drawn_without_its_fault looks for.
    "a tiny turn over a huge time": b"3 1e-9 3e9\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
    "speed 0.5, population 2147483647": ("0.5", 2147483647),
    "a full circle between two tiny arcs":
        b"1 1 0.001\n100 1 6.283185307179586\n1 1 0.001\n0 0 0\n0 0 0\n",
    "a small arc between long runs": b"1e5 0 10\n1 1e-9 1\n-1e5 0 10\n0 1 1\n0 0 0\n",
    "a long run over short ones": b"0.001 1 1\n0.001 0 1\n-0.001 0 1\n1000 0 1\n0 0 0\n",
    "a short run before a long one": b"1 0 1.2\n1 0 100\n0 0 0\n0 0 0\n0 0 0\n",
    "forward over a line driven back": b"1 0 1\n-1 0 0.5\n1 0 5\n0 0 0\n0 0 0\n",
    "arcs round one circle":
        b"1 1 6.283185307179586\n1 1 3.141592653589793\n2 2 1\n1 1 1\n0 0 0\n",
    "backwards out of an inset": b"-1 0 1000\n1 1 0.001\n0 0 0\n0 0 0\n0 0 0\n",
    "speed -1e6, population 24999": ("-1e6", 24999),
    "far from the origin": b"1e-200 0 1e-100\n1e-200 1e-200 1\n0 1 1\n1e-300 0 1\n0 0 0\n",
    "a line leading in through a turn": b"0 1.5707963 1\n1 0 1000\n0 -1 1\n1 0 1\n0 0 0\n",
    "a short run after a quarter turn":
        b"1 0 3\n0 1.5707963267948966 1\n1 0 0.02\n0 -1.5707963267948966 1\n0 0 0\n",
    "speed 1, population 1": ("1", 1),
    "a run up the page": b"0 1.5707963267948966 1\n1 0 10\n0 0 0\n0 0 0\n0 0 0\n",
    "a turn back with a short run": b"1 0 1\n0 3.14159 1\n1 0 0.98\n0 1 1\n0 0 0\n",
    # Each ring driven over the last: line 4 once lay whole on line 3.
    "four rings over one another":
        b"-0.00488864940240456 2.5575458638254732e+48 508.63670764361575\n"
        b"-0.0047630199854578744 2.5578016439898722e+48 168.3964517616597\n"
        b"-0.004805826337203681 2.5578016439898722e+48 -168.3964517616597\n"
        b"-0.004805826337203681 2.5578016439898722e+48 -168.3964517616597\n0 0 0\n",
}


def hard_plan(name):
    """The plan of that name in HARD_PLANS, from motion_plan if the table
    gives its speed and population."""
    plan = HARD_PLANS[name]
    return plan if isinstance(plan, bytes) else plan_of(*plan)


def near(pixel, colour):
    return abs(pixel[0] - colour[0]) + abs(pixel[1] - colour[1]) + abs(pixel[2] - colour[2]) < 60


def legend_top(svg):
    return float(re.search(rb'<g id="legend" transform="translate\(0,([^)]+)\)"', svg).group(1))


def points_of(image, colour, box):
    """Where the pixels close to the colour are, (x, y) within the box
    (left, top, right, bottom), its edges included."""
    rows, size = image
    left, top, right, low = box
    points = []
    for y in range(max(0, int(top)), min(len(rows), int(low) + 1)):
        row = rows[y]
        for x in range(max(0, int(left)), min(len(row) // size, int(right) + 1)):
            if near(row[x * size:x * size + 3], colour):
                points.append((x, y))
    return points


def pixels_of(image, colour, bottom, box=None):
    """Pixels of the drawing, above the legend at bottom, close to the
    colour: all of them, or those in the box (left, top, right, bottom)."""
    rows, size = image
    left, top, right, low = box if box else (0, 0, len(rows[0]) // size, bottom)
    return len(points_of(image, colour, (left, top, right, min(int(low), int(bottom) - 1))))


def numbers(text):
    return [float(n) for n in re.findall(rb"-?\d+(?:\.\d+)?", text)]


def arc_centre(x0, y0, r, large, sweep, x1, y1):
    """The centre of an SVG arc from its ends, radius and flags."""
    mx, my, dx, dy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    half = math.hypot(dx, dy)
    h = math.sqrt(max(r * r - half * half, 0))
    for side in (1, -1):
        cx, cy = mx - side * h * dy / half, my + side * h * dx / half
        turn = math.atan2(y1 - cy, x1 - cx) - math.atan2(y0 - cy, x0 - cx)
        turn = turn % (2 * math.pi) if sweep else -turn % (2 * math.pi)
        if (turn > math.pi) == bool(large):
            return cx, cy
    return mx, my


def drawing_of(svg):
    """The SVG without its legend."""
    return svg.split(b'<g id="legend"')[0]


NUMBER = re.compile(rb'<circle cx="([^"]+)" cy="([^"]+)" r="9" fill="#fff" stroke="#([0-9a-f]{6})"'
                    rb'[^>]*/>\n<g aria-label="(\d)"[^>]* class="number">.*?</g>\n')


def numbers_of(svg):
    """Each line number on the drawing: its digit, the centre of its disc
    and the colour of its ring."""
    return [(int(digit), (float(x), float(y)), tuple(bytes.fromhex(ring.decode())))
            for x, y, ring, digit in NUMBER.findall(drawing_of(svg))]


def without_numbers(svg):
    """The SVG with the line numbers' discs taken out, so that what shows
    of a line's colour is the line's own."""
    return NUMBER.sub(b"", svg)


def mark_boxes(svg):
    """Boxes (left, top, right, bottom) of the start and end marks, the
    heading arrow, the turn glyphs and the labels, from the SVG's geometry."""
    marks, labels = [], []
    svg = drawing_of(svg)
    for cx, cy, r in re.findall(rb'<circle cx="([^"]+)" cy="([^"]+)" r="([^"]+)"', svg):
        cx, cy, r = float(cx), float(cy), float(r) + 1
        marks.append((cx - r, cy - r, cx + r, cy + r))
    for data in re.findall(rb'<path d="([^"]+)"[^>]*marker-end', svg):
        values = numbers(data)
        if b"A" in data:  # a glyph: an arc round its spot, and its head
            x0, y0, r, _, _, large, sweep, x1, y1 = values
            cx, cy = arc_centre(x0, y0, r, large, sweep, x1, y1)
            start = math.atan2(y0 - cy, x0 - cx)
            turn = (math.atan2(y1 - cy, x1 - cx) - start) % (2 * math.pi)
            turn = turn if sweep else turn - 2 * math.pi
            xs, ys = [], []
            for k in range(65):
                xs.append(cx + r * math.cos(start + turn * k / 64))
                ys.append(cy + r * math.sin(start + turn * k / 64))
            head = 6
            marks.append((min(xs) - head, min(ys) - head, max(xs) + head, max(ys) + head))
        else:
            xs, ys = values[0::2], values[1::2]
            marks.append((min(xs), min(ys), max(xs), max(ys)))
    for words, left, y, width, _ in words_of(svg):
        if words in (b"start", b"end", b"start and end"):
            labels.append((left, y - 11, left + width, y + 3))
    return marks, labels


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def caption_text(svg):
    """The legend's words, its wrapped lines joined again by spaces."""
    legend = svg.split(b'<g id="legend"')[1]
    return b" ".join(words for words, *_ in words_of(legend)) + b" "


def label_boxes(svg):
    """Boxes of every word on the drawing, the legend left out: the marks'
    labels, the insets' names and the scale bars' lengths, as wide as the
    font's advances."""
    return [(words, (left, y - 12, left + width, y + 4))
            for words, left, y, width, _ in words_of(drawing_of(svg))]


def insets_of(svg):
    """Each inset's clip rect and its whole frame, the name row under the
    clip included, as boxes (left, top, right, bottom)."""
    found = re.findall(rb'<clipPath id="inset-\d+"><rect x="([^"]+)" y="([^"]+)" '
                       rb'width="([^"]+)" height="([^"]+)"/></clipPath>\s*'
                       rb'<rect x="([^"]+)" y="([^"]+)" width="([^"]+)" height="([^"]+)"', svg)
    insets = []
    for values in found:
        x, y, w, h, fx, fy, fw, fh = (float(v) for v in values)
        insets.append(((x, y, x + w, y + h), (fx, fy, fx + fw, fy + fh)))
    return insets


def inside(point, box, margin=0.0):
    return (box[0] - margin <= point[0] <= box[2] + margin
            and box[1] - margin <= point[1] <= box[3] + margin)


def main_view_points(image, colour, svg):
    """The colour's pixels on the drawing outside every inset's frame."""
    rows, size = image
    frames = [frame for _, frame in insets_of(svg)]
    everywhere = (0, 0, len(rows[0]) // size - 1, legend_top(svg) - 1)
    return [p for p in points_of(image, colour, everywhere)
            if not any(inside(p, frame, 1) for frame in frames)]


def views_of(image, colour, svg):
    """The colour's pixels in each view: the main view, then each inset."""
    return [main_view_points(image, colour, svg)] + [
        points_of(image, colour, clip) for clip, _ in insets_of(svg)]


def fitted_axis(points):
    """The mean of the points and the direction, a unit vector in pixels
    (y down), of the line that fits them best."""
    n = len(points)
    mx, my = sum(p[0] for p in points) / n, sum(p[1] for p in points) / n
    sxx = sum((p[0] - mx) ** 2 for p in points)
    syy = sum((p[1] - my) ** 2 for p in points)
    sxy = sum((p[0] - mx) * (p[1] - my) for p in points)
    angle = 0.5 * math.atan2(2 * sxy, sxx - syy)
    return (mx, my), (math.cos(angle), math.sin(angle))


def gaps_along(image, colour, points):
    """How often the stroke that the points draw breaks to bare background
    and goes on: along the line fitted to them, each step across the
    stroke is its colour, white, or something else: the blend at a dash's
    round end, or a mark over the stroke, which is no gap unless white
    shows."""
    rows, size = image
    (mx, my), (ux, uy) = fitted_axis(points)
    along = [(p[0] - mx) * ux + (p[1] - my) * uy for p in points]
    steps = []
    for t in range(int(min(along)), int(max(along)) + 1):
        seen = []
        for k in (-1.5, -1, -0.5, 0, 0.5, 1, 1.5):
            x, y = round(mx + t * ux - k * uy), round(my + t * uy + k * ux)
            if 0 <= y < len(rows) and 0 <= x < len(rows[y]) // size:
                seen.append(rows[y][x * size:x * size + 3])
        if any(near(pixel, colour) for pixel in seen):
            steps.append("c")
        elif seen and all(min(pixel) > 230 for pixel in seen):
            steps.append("w")
        else:
            steps.append("o")
    return len(re.findall(r"(?<=c)o*w{2,}o*(?=c)", "".join(steps)))


def direction_up(points):
    """The angle of the fitted line from +x with y up, modulo pi."""
    _, (ux, uy) = fitted_axis(points)
    return math.atan2(-uy, ux) % math.pi


def legend_row(svg, line):
    return re.search(rb"Line %d: (.*?) Line %d: " % (line, line + 1), caption_text(svg)).group(1)


def scale_bar_boxes(svg):
    """Each scale bar with the length written over it, as a box."""
    drawing, boxes = drawing_of(svg), []
    for x, y, w in re.findall(rb'<path d="M([^,]+),([^ ]+) v5 h([^ ]+) v-5"', drawing):
        x, y, w = float(x), float(y), float(w)
        box = [x - 0.75, y - 0.75, x + w + 0.75, y + 5.75]
        for _, (left, top, right, bottom) in label_boxes(svg):
            if abs((left + right) / 2 - (x + w / 2)) < 0.5 and abs(bottom - (y + 1)) < 0.5:
                box = [min(box[0], left), min(box[1], top), max(box[2], right),
                       max(box[3], bottom)]
        boxes.append(tuple(box))
    return boxes


def start_of(svg):
    """The centre of the start ring in the main view."""
    frames = [frame for _, frame in insets_of(svg)]
    for cx, cy in re.findall(rb'<circle cx="([^"]+)" cy="([^"]+)" r="[^"]+" fill="none" '
                             rb'stroke="#000"', drawing_of(svg)):
        centre = (float(cx), float(cy))
        if not any(inside(centre, frame) for frame in frames):
            return centre
    raise AssertionError("no start ring in the main view")


def main_scale(svg):
    """Pixels to a unit of the plan in the main view, from its scale bar."""
    frames = [frame for _, frame in insets_of(svg)]
    for x, y, w, length in re.findall(rb'<path d="M([^,]+),([^ ]+) v5 h([^ ]+) v-5"[^>]*/>\s*'
                                      rb'<g aria-label="([^"]*)"', drawing_of(svg)):
        if not any(inside((float(x), float(y)), frame) for frame in frames):
            return float(w) / float(length.replace("\u2009".encode(), b""))
    raise AssertionError("no scale bar in the main view")


def segment_crosses(a, b, box):
    """Whether the segment from a to b passes through the box."""
    low, high = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for p, q in [(-dx, a[0] - box[0]), (dx, box[2] - a[0]), (-dy, a[1] - box[1]),
                 (dy, box[3] - a[1])]:
        if p == 0:
            if q < 0:
                return False
        elif p < 0:
            low = max(low, q / p)
        else:
            high = min(high, q / p)
    return low <= high


def enough_of(test, name, image, svg, lines):
    """Each line shows as 20 pixels of its colour or more."""
    for line in lines:
        count = pixels_of(image, COLOURS[line - 1], legend_top(svg))
        test.assertGreaterEqual(count, 20, f"{name}: line {line} shows {count} pixels")


def turn_through_3_rad(test, name, svg, image):
    # 1e-9 rad a second for 3e9 seconds: the drawn turn, not its digits.
    test.assertRegex(caption_text(svg), rb"Line 1: arc [^:]* through 3 rad ", name)
    enough_of(test, name, image, svg, [1])


def drawn_radius_first(test, name, svg, image):
    # motion_plan prints 0.375 at 0.000290 rad a second: a radius of
    # 0.375 / 0.00029 = 1293.10, not the 1291.16 that the population gives.
    test.assertRegex(caption_text(svg), rb"Line 1: arc of radius 1293\.1 through [^(]*"
                                        rb"\(the population encodes radius 1291\.16 ", name)


def tiny_arcs_seen(test, name, svg, image):
    for line in [1, 3]:
        if legend_row(svg, line).endswith(b"(too small to draw)"):
            continue
        count = pixels_of(image, COLOURS[line - 1], legend_top(svg))
        test.assertGreaterEqual(count, 20, f"{name}: line {line} shows {count} pixels")


def small_arc_seen(test, name, svg, image):
    enough_of(test, name, image, svg, [2])


def short_runs_seen(test, name, svg, image):
    enough_of(test, name, image, svg, [1, 2, 3])


def short_first_run_seen(test, name, svg, image):
    enough_of(test, name, image, svg, [1])


def first_run_uncovered(test, name, svg, image):
    # Line 1 runs 1 to the right of the start; the main scale bar says how
    # many pixels that is.  Line 3 drives over its second half.
    length = main_scale(svg)
    cx, cy = start_of(svg)
    points = points_of(image, COLOURS[0], (cx, cy - 2, cx + length, cy + 2))
    columns = len({x for x, _ in points})
    test.assertGreaterEqual(columns, 0.8 * length,
                            f"{name}: line 1 shows in {columns} of {length:.0f} columns")


def circle_on_both_sides(test, name, svg, image):
    # The whole turn starts heading +x, so its centre is above the start.
    cx, _ = start_of(svg)
    points = main_view_points(image, COLOURS[0], svg)
    left = sum(1 for x, _ in points if x < cx - 10)
    right = sum(1 for x, _ in points if x > cx + 10)
    test.assertGreaterEqual(left, 20, f"{name}: line 1 on the left: {left} pixels")
    test.assertGreaterEqual(right, 20, f"{name}: line 1 on the right: {right} pixels")


def dashed_in_inset(line):
    def dashed_in_the_inset(test, name, svg, image):
        insets = insets_of(svg)
        test.assertTrue(insets, f"{name}: no inset")
        for clip, _ in insets:
            points = points_of(image, COLOURS[line - 1], clip)
            test.assertGreaterEqual(len(points), 20, f"{name}: line {line} not in the inset")
            gaps = gaps_along(image, COLOURS[line - 1], points)
            test.assertGreaterEqual(gaps, 2, f"{name}: line {line} in the inset has {gaps} gaps")
    return dashed_in_the_inset


def same_direction_in_every_view(test, name, svg, image):
    # Line 4 heads 1 rad from +x, after line 3 turned it on the spot.
    shown = [points for points in views_of(image, COLOURS[3], svg) if len(points) >= 20]
    test.assertTrue(shown, f"{name}: line 4 is in no view")
    for points in shown:
        angle = direction_up(points)
        off = (angle - 1 + math.pi / 2) % math.pi - math.pi / 2
        test.assertLess(abs(off), 0.05, f"{name}: line 4 drawn at {angle:.3f} rad")


def lead_in_and_turn_in_inset(test, name, svg, image):
    insets = insets_of(svg)
    test.assertTrue(insets, f"{name}: no inset")
    counts = [(len(points_of(image, COLOURS[1], clip)), len(points_of(image, COLOURS[2], clip)))
              for clip, _ in insets]
    test.assertTrue(any(lead >= 20 and turn >= 20 for lead, turn in counts),
                    f"{name}: pixels of line 2 and line 3 in each inset: {counts}")


def short_run_where_it_is(test, name, svg, image):
    # Line 3 leaves the end of line 1 at a right angle: none of it lies
    # back along line 1, in any view.  Where line 3 covers line 1, line 1's
    # own pixels stop short, so its row ends where either colour does.
    for first, third in zip(views_of(image, COLOURS[0], svg), views_of(image, COLOURS[2], svg)):
        if not first:
            continue
        row = sorted(y for _, y in first)[len(first) // 2]
        end = max(x for x, y in first + third if abs(y - row) <= 2)
        back = [p for p in third if p[0] < end - 3]
        test.assertFalse(back, f"{name}: line 3 lies left of line 1's end at x {end}: "
                               f"{back[:5]}")


def widest_empty_run(marked):
    """The longest run of False between two True in a list of whether each
    row (or column) holds anything drawn: the margins at the edges, whose
    width rests on how wide a font draws the words, are not between."""
    widest = run = 0
    for holds in marked:
        if holds:
            widest = max(widest, run)
        run = 0 if holds else run + 1
    return widest


def no_empty_bands(test, name, svg, image):
    # Across the whole picture and down the whole of it, between the things
    # drawn, no band of white wider than 60 pixels: a path is one unbroken
    # stroke, so a band inside its box always meets it.
    rows, size = image
    width = len(rows[0]) // size
    drawn_columns = [False] * width
    drawn_rows = []
    for row in rows:
        marked = [x for x in range(width) if min(row[x * size:x * size + 3]) < 200]
        drawn_rows.append(bool(marked))
        for x in marked:
            drawn_columns[x] = True
    test.assertLessEqual(widest_empty_run(drawn_rows), 60, f"{name}: rows")
    test.assertLessEqual(widest_empty_run(drawn_columns), 60, f"{name}: columns")


def as_wide_as_the_legend(test, name, svg, image):
    # A path narrower than its legend: the picture is as wide as the
    # legend's widest row, as the font's advances measure it, with an edge
    # of 24 after it.
    legend = svg.split(b'<g id="legend"')[1]
    widest = max(left + width for _, left, _, width, _ in words_of(legend))
    width = int(re.search(rb'<svg [^>]*width="(\d+)"', svg).group(1))
    test.assertEqual(width, math.ceil(widest + 24), name)


def no_moved_copies(test, name, svg, image):
    # No line of it is driven over another, so none needs moving aside.
    test.assertNotIn(b'class="connector"', svg, name)


def marks_fit_a_short_path(test, name, svg, image):
    # Every fault found, not just the first: they come from one crowding.
    faults = []
    # The ring grows round the end dot, hollow, so the lines that start
    # and end under it still show there: line 1 and line 3, which comes
    # back 0.02 short of the start.
    bottom = legend_top(svg)
    for cx, cy, r in re.findall(rb'<circle cx="([^"]+)" cy="([^"]+)" r="([^"]+)" fill="none" '
                                rb'stroke="#000"', drawing_of(svg)):
        cx, cy, inside_ring = float(cx), float(cy), float(r) - 2
        square = (cx - inside_ring, cy - inside_ring, cx + inside_ring, min(bottom, cy + inside_ring))
        for line in (1, 3):
            shown = [p for p in points_of(image, COLOURS[line - 1], square)
                     if math.dist(p, (cx, cy)) < inside_ring]
            if len(shown) < 3:
                faults.append(f"line {line} hidden inside the start ring of radius "
                              f"{r.decode()}")
    labels = [box for words, box in label_boxes(svg) if words == b"start and end"]
    test.assertTrue(labels, f"{name}: no start and end label")
    for bar in scale_bar_boxes(svg):
        if overlap(labels[0], bar):
            faults.append(f"the label at {labels[0]} on the scale bar at {bar}")
    # The arrow's head reaches 5 pixels past its end.
    width = float(re.search(rb'<svg [^>]*width="([^"]+)"', svg).group(1))
    canvas = (5, 5, width - 5, legend_top(svg) - 5)
    arrows = re.findall(rb'<path d="([^"A]+)" fill="none" stroke="#000" stroke-width="2" '
                        rb'marker-end', drawing_of(svg))
    test.assertTrue(arrows, f"{name}: no heading arrow")
    for data in arrows:
        values = numbers(data)
        for point in zip(values[0::2], values[1::2]):
            if not inside(point, canvas):
                faults.append(f"the heading arrow at {point}, out of the drawing {canvas}")
    test.assertEqual(faults, [], name)


def leaders_miss_the_words(test, name, svg, image):
    for data in re.findall(rb'<path d="([^"]+)" fill="none" stroke="#888" stroke-width="1"',
                           drawing_of(svg)):
        values = numbers(data)
        points = list(zip(values[0::2], values[1::2]))
        for a, b in zip(points, points[1:]):
            for words, box in label_boxes(svg):
                test.assertFalse(segment_crosses(a, b, box),
                                 f"{name}: leader {a}-{b} crosses {words.decode()!r} at {box}")


def every_ring_shows(test, name, svg, image):
    # Four rings of one size: line 4 once lay whole on line 3, which then
    # showed only its connectors and its number's ring, a tenth of a
    # ring's pixels.
    bottom = legend_top(svg)
    counts = [pixels_of(image, colour, bottom) for colour in COLOURS]
    for line, count in enumerate(counts, 1):
        test.assertGreaterEqual(count, max(counts) / 2,
                                f"{name}: line {line} shows {count} pixels of {counts}")


# Each plan with the check that its fault is not in the picture.
FAULT_CHECKS = [
    ("a tiny turn over a huge time", turn_through_3_rad),
    ("speed 0.5, population 2147483647", drawn_radius_first),
    ("a full circle between two tiny arcs", tiny_arcs_seen),
    ("a small arc between long runs", small_arc_seen),
    ("a long run over short ones", short_runs_seen),
    ("a short run before a long one", short_first_run_seen),
    ("forward over a line driven back", first_run_uncovered),
    ("arcs round one circle", circle_on_both_sides),
    ("backwards out of an inset", dashed_in_inset(1)),
    ("speed -1e6, population 24999", dashed_in_inset(3)),
    ("far from the origin", same_direction_in_every_view),
    ("a line leading in through a turn", lead_in_and_turn_in_inset),
    ("a short run after a quarter turn", short_run_where_it_is),
    ("speed 1, population 1", no_moved_copies),
    ("a turn back with a short run", marks_fit_a_short_path),
    ("speed 1, population 1", leaders_miss_the_words),
    ("a small arc between long runs", no_empty_bands),
    ("speed -1e6, population 24999", no_empty_bands),
    ("far from the origin", no_empty_bands),
    ("a run up the page", no_empty_bands),
    ("a run up the page", as_wide_as_the_legend),
    ("speed 1, population 1", no_empty_bands),
    ("four rings over one another", every_ring_shows),
]


class WhatThePictureShows(unittest.TestCase):

    def test_every_line_is_seen_and_no_word_lies_on_one(self):
        for name in HARD_PLANS:
            with self.subTest(plan=name):
                plan = hard_plan(name)
                done = run(PLAN_SVG, plan)
                self.assertEqual(done.returncode, 0, done.stderr)
                image = render_svg(without_numbers(done.stdout), HANG_GUARD)
                bottom = legend_top(done.stdout)
                lines = re.sub(rb"^Please[^:]*: Please[^:]*: ", b"", plan).split(b"\n")
                for i, colour in enumerate(COLOURS):
                    speed, rate, duration = (float(v) for v in
                                             lines[i].split(b" ")[-3:])
                    turns = speed == 0 and rate * duration != 0
                    if not (speed * duration != 0 or turns):
                        continue
                    # The description holds each line's words whole, on a row.
                    caption = re.search(rf"Line {i + 1}: [^<\n]*".encode(), done.stdout)
                    if caption.group(0).endswith(b"(too small to draw)"):
                        continue
                    self.assertGreaterEqual(pixels_of(image, colour, bottom), 20,
                                            f"line {i + 1}: {caption.group(0)}")
                for words, box in label_boxes(done.stdout):
                    for colour in COLOURS:
                        self.assertEqual(pixels_of(image, colour, bottom, box), 0,
                                         (words, box, colour))

    def test_each_line_carries_its_number_with_nothing_on_it(self):
        for name in HARD_PLANS:
            with self.subTest(plan=name):
                svg = run(PLAN_SVG, hard_plan(name)).stdout
                numbers = numbers_of(svg)
                swatches = re.findall(rb'<path d="M\S+ h22" fill="none" stroke="#([0-9a-f]{6})"',
                                      svg.split(b'<g id="legend"')[1])
                # One number for each line the legend gives a swatch, in
                # the line's colour.
                self.assertEqual(sorted(ring for _, _, ring in numbers),
                                 sorted(tuple(bytes.fromhex(s.decode())) for s in swatches))
                # A disc is white and drawn over what lies under it: with
                # the discs taken out, nothing of a line and no black mark or
                # word shows where one stood, out to its ring's outer edge.
                under = render_svg(without_numbers(svg), HANG_GUARD)
                for digit, (x, y), ring in numbers:
                    self.assertEqual(ring, COLOURS[digit - 1], digit)
                    for colour in COLOURS + [(0, 0, 0)]:
                        hidden = [p for p in points_of(under, colour,
                                                       (x - 11, y - 11, x + 11, y + 11))
                                  if math.hypot(p[0] + 0.5 - x, p[1] + 0.5 - y) < 10]
                        self.assertEqual(hidden, [], (digit, colour))

    def test_labels_and_marks_keep_apart(self):
        for name in HARD_PLANS:
            with self.subTest(plan=name):
                svg = run(PLAN_SVG, hard_plan(name)).stdout
                marks, labels = mark_boxes(svg)
                self.assertTrue(labels)
                for i, label in enumerate(labels):
                    for other in labels[i + 1:] + marks:
                        self.assertFalse(overlap(label, other), (label, other))

    def test_start_and_end_together_get_one_label(self):
        svg = drawing_of(run(PLAN_SVG, hard_plan("a whole turn")).stdout)
        self.assertIn(b'aria-label="start and end"', svg)
        self.assertNotIn(b'aria-label="start"', svg)
        # Both marks show: the ring round the dot, not under it.
        self.assertIn(b'r="9" fill="none" stroke="#000"', svg)
        self.assertIn(b'r="5" fill="#000"', svg)

    def test_caption_speaks_in_the_plan_s_terms(self):
        thin = "\u2009".encode()
        cases = [
            (plan_of("250000", 24999), [b"Line 1: arc of radius 30.2398 through 1 rad "
                                        b"counter-clockwise ",
                                        b"Line 2: arc of radius 30.2398 through 4 rad clockwise "]),
            # The robot drives the printed rate and duration, 147880.76 rad
            # on a radius of 0.00075 / 0.000001 = 750; so does the drawing,
            # and so every figure of the row is the drawn one.
            (plan_of("0.001", 2147483647),
             [b"Line 1: arc of radius 750 through 147" + thin + b"881 rad counter-clockwise "
              b"(the population encodes radius 1291.16 through 13" + thin +
              b"671 turns and 2.57367 rad) "]),
            # 0.005809 x 14788076.187364 = 85903.93 rad, 3.93 more than the
            # 85900 = 13671 x 2 pi + 2.57367 encoded: the robot ends facing
            # otherwise, so the row gives the drawn radius too, 7.5 /
            # 0.005809 = 1291.100.  Line 2's 0.005809 x 344.309108 =
            # 2.00009 rad ends as the 2 encoded, and its radius is 0.06 from
            # 1291.16: a hundredth of a pixel.
            (plan_of("10", 2147483647),
             [b"Line 1: arc of radius 1291.1 through 85" + thin + b"903.9 rad counter-clockwise "
              b"(the population encodes radius 1291.16 through 13" + thin +
              b"671 turns and 2.57367 rad) ",
              b"Line 2: arc of radius 1291.16 through 2 rad clockwise "]),
            # The drawn turn, not the digits the printed fields leave of it.
            (b"3 1e-9 3e9\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
             ["Line 1: arc of radius 3 \u00d7 10\u2079 through 3 rad counter-clockwise "
              .encode()]),
            (b"1 1e-7 1e7\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
             ["Line 1: arc of radius 10\u2077 through 1 rad counter-clockwise ".encode()]),
            (b"0 -0.5 1\n1 0 1\n0 0 0\n0 0 0\n0 0 0\n",
             [b"Line 1: turn on the spot through 0.5 rad clockwise "]),
            (hard_plan("backwards"), [b"Line 1: arc backwards of radius 1 through 1.5 rad "
                                      b"counter-clockwise ",
                                      b"Line 2: straight run backwards of length 2 "]),
            # Just past a whole turn, 6.2831854 rad, to six digits.
            (hard_plan("just past a whole turn"),
             [b"Line 1: arc of radius 1 through 6.28319 rad counter-clockwise "]),
            (b"1 1 0\n1 1e-300 1e-300\n0 0 0\n" + FIXED_END,
             ["Line 2: straight run of length 10\u207b\u00b3\u2070\u2070 ".encode()]),
            (b"7.5e296 0 1\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
             ["Line 1: straight run of length 7.5 \u00d7 10\u00b2\u2079\u2076 ".encode()]),
            (b"1 0 187312\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
             [b"Line 1: straight run of length 187" + thin + b"312 "]),
        ]
        for plan, expected in cases:
            with self.subTest(plan=plan[:40]):
                words = caption_text(run(PLAN_SVG, plan).stdout)
                for sentence in expected:
                    self.assertIn(sentence, words)

    def test_no_number_is_written_as_c_writes_it(self):
        huge = b"7.5e296 0 1\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n"
        for name, plan in [(name, hard_plan(name)) for name in HARD_PLANS] + [("huge", huge)]:
            with self.subTest(plan=name):
                svg = run(PLAN_SVG, plan).stdout
                texts = b" ".join(words for words, *_ in words_of(svg))
                self.assertNotRegex(texts, rb"\de[+-]?\d")

    def test_every_word_is_drawn_in_the_font_s_glyphs_each_defined_once(self):
        # Times signs, raised digits, a raised minus and thin spaces.
        odd = [b"7.5e296 0 1\n-1 -1e-9 3e9\n0 0 0\n0 0 0\n0 0 0\n",
               b"1 1e-9 1e5\n-1 -1e-9 3e9\n0 0 0\n0 0 0\n0 0 0\n",
               b"1 0 1e-9\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n"]
        for name, plan in [(name, hard_plan(name)) for name in HARD_PLANS] + list(enumerate(odd)):
            with self.subTest(plan=name):
                svg = run(PLAN_SVG, plan).stdout
                defined = re.findall(rb'<path id="g(\d+)"', svg)
                self.assertEqual(len(defined), len(set(defined)))
                self.assertNotIn(b"0", defined, "a character with no glyph")
                self.assertEqual(set(re.findall(rb'<use href="#g(\d+)"', svg)), set(defined))
                self.assertNotIn(b"<text", svg)
                for words, *_ in words_of(svg):
                    group = re.search(rb'aria-label="%s"[^>]*>(.*?)</g>' % re.escape(words), svg)
                    inked = [c for c in words.decode() if c not in " \u2009"]
                    self.assertEqual(len(re.findall(rb"<use ", group.group(1))), len(inked), words)

    def test_ink_stands_an_edge_in_from_every_side(self):
        # What is drawn stands 24 pixels in from each edge, as boxes; the
        # ink of strokes and words, as rsvg-convert draws it, lies no
        # nearer than 20 pixels and no further than 28 from any edge.
        plans = [(name, hard_plan(name)) for name in HARD_PLANS]
        for name, plan in plans + [("from motion_plan, animated", plan_of("10", 100000))]:
            args = ["--animate"] if "animated" in name else []
            with self.subTest(plan=name):
                rows, size = render_svg(run(PLAN_SVG, plan, *args).stdout, HANG_GUARD)
                width = len(rows[0]) // size
                inked = [(x, y) for y, row in enumerate(rows) for x in range(width)
                         if min(row[x * size:x * size + 3]) < 200]
                xs, ys = [x for x, _ in inked], [y for _, y in inked]
                margins = (min(xs), min(ys), width - 1 - max(xs), len(rows) - 1 - max(ys))
                for side, gap in zip(("left", "top", "right", "bottom"), margins):
                    self.assertGreaterEqual(gap, 20, f"{side}: {margins}")
                    self.assertLessEqual(gap, 28, f"{side}: {margins}")

    def test_legend_keys_what_is_drawn(self):
        # (plan, [(line, dashed)] for each swatch, key to a turn on the spot)
        cases = [
            (hard_plan("backwards"), [(1, True), (2, True), (3, False), (4, False)], True),
            # Line 4 of this one does not move: no swatch.
            (hard_plan("back over most of it"), [(1, False), (2, False), (3, False)], True),
            (hard_plan("out and back"), [(1, False), (2, False), (3, False), (4, False)], True),
            (b"1 0 10\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n", [(1, False)], False),
        ]
        for plan, swatches, turn_key in cases:
            with self.subTest(plan=plan[:40]):
                svg = run(PLAN_SVG, plan).stdout
                legend = svg.split(b'<g id="legend"')[1]
                found = re.findall(rb'<path d="M44.00,[^ ]+ h22" fill="none" stroke="([^"]+)"'
                                   rb' stroke-width="2.5" stroke-linecap="round"( stroke-dash)?',
                                   legend)
                colours = ["#%02x%02x%02x" % COLOURS[line - 1] for line, _ in swatches]
                self.assertEqual(found, [(c.encode(), b" stroke-dash" if dashed else b"")
                                         for c, (_, dashed) in zip(colours, swatches)])
                for words in [b'aria-label="start"', b'aria-label="end"',
                              b'aria-label="final heading"']:
                    self.assertIn(words, legend)
                self.assertEqual(b'aria-label="turn on the spot"' in legend, turn_key)

    def test_a_line_has_one_dash_in_every_view(self):
        # Line 1 drives backwards far out of the inset that enlarges line 2.
        # In motion_plan's plan for a negative speed, the arcs' durations
        # are negative too, so only the straight run, line 3, drives
        # backwards: out of the inset that enlarges the arcs.
        for name, dashed in [("backwards out of an inset", [1]),
                             ("speed -1e6, population 24999", [3])]:
            with self.subTest(plan=name):
                svg = run(PLAN_SVG, hard_plan(name)).stdout.decode()
                inset = svg.split('<g clip-path="url(#inset-0)">')[1].split("</g>")[0]
                for line, colour in enumerate(COLOURS[:3], 1):
                    strokes = re.findall(rf'stroke="#{"%02x%02x%02x" % colour}"[^>]*', inset)
                    self.assertTrue(strokes or line not in dashed, line)
                    for stroke in strokes:
                        self.assertEqual("stroke-dasharray" in stroke, line in dashed, stroke)

    def test_legend_wraps_to_the_picture(self):
        for speed in ["10", "0.001"]:
            with self.subTest(speed=speed):
                svg = run(PLAN_SVG, plan_of(speed, 2147483647)).stdout
                rows, size = render_svg(svg, HANG_GUARD)
                top = int(legend_top(svg))
                # Nothing of the legend in the last 24 columns.
                for row in rows[top:]:
                    right = row[-24 * size:]
                    self.assertTrue(all(v > 200 for v in right), "legend runs off")

    def test_shape_follows_the_path(self):
        # A straight run: the drawing ends 24 to 25 pixels below the lowest
        # thing drawn below the path, a label reaching 4 below its baseline,
        # the scale bar's box 2 below its ticks, which reach 5 below where
        # they start, a number's disc 10 below its centre; then seven
        # legend rows of 22 and 28.
        svg = run(PLAN_SVG, b"1 0 10\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n").stdout
        drawing = drawing_of(svg)
        lowest = max([y + 4 for _, _, y, _, _ in words_of(drawing)]
                     + [float(y) + 5 + 2 for y in re.findall(rb'<path d="M[^,]+,([^ ]+) v5 h', drawing)]
                     + [y + 10 for _, (_, y), _ in numbers_of(svg)])
        # On the first whole pixel 24 or more below it, to the hundredth
        # of a pixel that places are written to.
        top = legend_top(svg)
        self.assertEqual(top, int(top))
        self.assertGreaterEqual(top, lowest + 24 - 0.01)
        self.assertLess(top, lowest + 25 + 0.01)
        self.assertIn(b" v5 h", svg)
        self.assertIn(f'height="{math.ceil(legend_top(svg) + 7 * 22 + 28)}"'.encode(), svg)
        # Nothing moves: nothing to measure.
        still = run(PLAN_SVG, b"0 1 1\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n").stdout
        self.assertNotIn(b" v5 h", still)

    def test_insets_enlarge_each_cluster_and_fade_nothing(self):
        cases = [("small lines at both ends", 2), ("a short run inside the circle", 1),
                 ("a short run inside the circle, backwards", 1), ("arcs beside a long run", 1),
                 ("back and forth in the inset", 1)]
        for name, insets in cases:
            with self.subTest(plan=name):
                svg = run(PLAN_SVG, hard_plan(name)).stdout
                self.assertEqual(svg.count(b'<clipPath id="inset-'), insets)
                self.assertNotIn(b"opacity", svg)

    def test_each_hard_plan_is_drawn_without_its_fault(self):
        for name, check in FAULT_CHECKS:
            with self.subTest(plan=name, check=check.__name__):
                done = run(PLAN_SVG, hard_plan(name))
                self.assertEqual(done.returncode, 0, f"{name}: {done.stderr}")
                check(self, name, done.stdout, render_svg(done.stdout, HANG_GUARD))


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
