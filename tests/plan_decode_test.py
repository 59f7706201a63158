#!/usr/bin/env python3
"""End-to-end tests of plan_decode, fed by motion_plan's real output.

Usage: plan_decode_test.py MOTION_PLAN PLAN_DECODE.
"""

import os
import subprocess
import sys
import unittest

MOTION_PLAN = ""
PLAN_DECODE = ""
HANG_GUARD = 60.0

PLAN_10_100000 = (b"7.500000 0.158175 31.610592\n"
                  b"7.500000 -0.158175 6.322118\n"
                  b"7.500000 0.000000 0.000000\n"
                  b"0 0.100000 20.000000\n"
                  b"0 0 0\n")

BOUNDARIES = [0, 1, 7999, 8000, 16000, 24999, 25000, 100000, 123456789, 2147483647]


def run(program, given, *args):
    return subprocess.run([program, *args], input=given, capture_output=True,
                          timeout=HANG_GUARD, check=False)


def plan_of(speed, population):
    return run(MOTION_PLAN, f"{speed}\n{population}\nx\n".encode()).stdout


class RoundTrip(unittest.TestCase):

    def test_ordinary_speeds_give_the_population_back(self):
        for speed in ["0.5", "1", "10", "7.25", "1000", "1e6", "-0.5", "-10", "-1e6", "1.7e308"]:
            for population in BOUNDARIES:
                with self.subTest(speed=speed, population=population):
                    done = run(PLAN_DECODE, plan_of(speed, population))
                    self.assertEqual((done.stdout, done.stderr, done.returncode),
                                     (f"{population}\n".encode(), b"", 0))

    def test_extreme_speeds_keep_the_population_among_the_candidates(self):
        for speed in ["1e-300", "1e-9", "1e-6", "1e9", "1e12", "-1e12"]:
            for population in BOUNDARIES:
                with self.subTest(speed=speed, population=population):
                    done = run(PLAN_DECODE, plan_of(speed, population))
                    candidates = [int(line) for line in done.stdout.splitlines()]
                    self.assertIn(population, candidates)
                    self.assertEqual(candidates, sorted(set(candidates)))
                    if len(candidates) == 1:
                        self.assertEqual((done.stderr, done.returncode), (b"", 0))
                    else:
                        self.assertEqual(done.stderr,
                                         f"plan_decode: {len(candidates)} populations fit; "
                                         "the printed digits cannot tell them apart\n".encode())
                        self.assertEqual(done.returncode, 3)

    def test_a_tiny_speed_lists_every_population_that_fits(self):
        done = run(PLAN_DECODE, plan_of("1e-300", 2147483647))
        self.assertEqual(done.stdout, b"1073725647\n2147483647\n")
        self.assertEqual(done.stderr, b"plan_decode: 2 populations fit; "
                                      b"the printed digits cannot tell them apart\n")
        self.assertEqual(done.returncode, 3)

    def test_the_plan_as_people_copy_it_decodes_the_same(self):
        speed_prompt = b"Please enter the maximum safe speed for the robot: "
        population_prompt = b"Please enter the population of the alien planet: "
        closing = b"Hit any key and press ENTER to continue.."
        for given in [
                PLAN_10_100000,
                # A terminal session: each typed answer ends its prompt's line.
                speed_prompt + b"10\n" + population_prompt + b"100000\n" + PLAN_10_100000
                + closing + b"x\n",
                # Both answers at the first prompt; ENTER pressed twice before the key.
                speed_prompt + b"10 100000\n" + population_prompt + PLAN_10_100000 + closing
                + b"\n\nq\n",
                # Saved by an editor that starts its files with a byte-order mark.
                b"\xef\xbb\xbf" + PLAN_10_100000,
        ]:
            with self.subTest(input=given[:60]):
                done = run(PLAN_DECODE, given)
                self.assertEqual((done.stdout, done.stderr, done.returncode),
                                 (b"100000\n", b"", 0))


class Refusals(unittest.TestCase):
    """One line on standard error, nothing on standard output, status 1."""

    def test_each_fault_is_named(self):
        cases = [
            (b"Hello, world\n", "line 1: expected 3 fields, found 2"),
            (PLAN_10_100000.replace(b"0 0 0\n", b"0 0 1\n"),
             "line 5: a plan ends with the line 0 0 0"),
            (plan_of("0", 100), "line 1: 'inf' is not a finite number"),
            (b"1 1 1.570796\n2 0 3\n0 1 1\n0 0.1 20\n0 0 0\n",
             "the plan does not have the shape of one that encodes a population"),
            (PLAN_10_100000.replace(b"0.100000", b"0.200000"),
             "the plan does not have the shape of one that encodes a population"),
        ]
        for given, message in cases:
            with self.subTest(input=given[:60]):
                done = run(PLAN_DECODE, given)
                self.assertEqual(done.stderr, f"plan_decode: {message}\n".encode())
                self.assertEqual(done.stdout, b"")
                self.assertEqual(done.returncode, 1)

    def test_lost_output_is_a_failure(self):
        for plan in [PLAN_10_100000, plan_of("1e-300", 2147483647)]:
            with self.subTest(plan=plan[:30]), open("/dev/full", "wb") as full:
                done = subprocess.run([PLAN_DECODE], input=plan, stdout=full,
                                      stderr=subprocess.PIPE, timeout=HANG_GUARD, check=False)
                self.assertEqual(done.stderr,
                                 b"plan_decode: write error: No space left on device\n")
                self.assertEqual(done.returncode, 1)


if __name__ == "__main__":
    MOTION_PLAN = os.path.abspath(sys.argv.pop(1))
    PLAN_DECODE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
