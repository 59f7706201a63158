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
        self.assertEqual(caption_population(svg),
                         "one of 2 from 1073725647 to 2147483647; "
                         "the printed digits cannot tell which")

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
            self.assertEqual(struct.unpack(">II", header[16:24]), (800, 714))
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
