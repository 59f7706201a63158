#!/usr/bin/env python3
"""End-to-end tests of plan_decode, fed by motion_plan's real output.

Usage: plan_decode_test.py MOTION_PLAN PLAN_DECODE.
"""

import os
import random
import subprocess
import sys
import tempfile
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


def ending_for(count):
    """Standard error and exit status when count populations fit."""
    if count == 1:
        return b"", 0
    return (f"plan_decode: {count} populations fit; "
            "the printed digits cannot tell them apart\n".encode(), 3)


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
                    self.assertEqual((done.stderr, done.returncode), ending_for(len(candidates)))

    def test_a_tiny_speed_lists_every_population_that_fits(self):
        # The durations' ratio allows 1073725647 too, but no speed prints
        # its plan with these digits.
        done = run(PLAN_DECODE, plan_of("1e-300", 2147483647))
        self.assertEqual((done.stdout, done.stderr, done.returncode), (b"2147483647\n", b"", 0))

    def test_lists_only_populations_that_some_speed_prints(self):
        # Each of these once listed populations that no speed prints.
        cases = [
            ("1e-300", 2147483647, [2147483647]),
            ("1e-7", 199994, [25994, 199994]),
            ("1e-6", 788334128, [788334128]),
            ("1e-9", 1056598105, [1056598105]),
            ("1e-300", 117, [117, 33117, 66117]),
            ("-1e-300", 117, [117, 33117, 66117]),
        ]
        for speed, population, fitting in cases:
            with self.subTest(speed=speed, population=population):
                done = run(PLAN_DECODE, plan_of(speed, population))
                self.assertEqual(done.stdout, "".join(f"{p}\n" for p in fitting).encode())
                self.assertEqual((done.stderr, done.returncode), ending_for(len(fitting)))

    def test_a_whole_number_of_thousandths_decodes(self):
        plan = plan_of("4.75e5", 2000000001).replace(b" 0.001000\n", b" 0.002000\n")
        done = run(PLAN_DECODE, plan)
        self.assertEqual((done.stdout, done.stderr, done.returncode), (b"2000000002\n", b"", 0))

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


def listed(decoded):
    """(population, speed) for each line that plan_decode --speed writes."""
    pairs = []
    for line in decoded.decode().splitlines():
        population, speed = line.split("\t")
        pairs.append((int(population), speed))
    return pairs


def random_speed(draw):
    """Any finite double, most of them tiny: the plans with fewest digits."""
    if draw.random() < 0.6:
        exponent = draw.uniform(-323.3, -5)
    else:
        exponent = draw.uniform(-5, 307.2)
    return draw.choice([1, -1]) * draw.uniform(1, 10) * 10.0 ** exponent


def random_population(draw):
    return draw.choice([draw.randrange(0, 100000), draw.randrange(0, 2**31)])


class Speeds(unittest.TestCase):

    def test_each_speed_prints_its_population(self):
        done = run(PLAN_DECODE, plan_of("1e-300", 117), "--speed")
        pairs = listed(done.stdout)
        self.assertEqual([population for population, _ in pairs], [117, 33117, 66117])
        self.assertEqual(done.returncode, 3)
        for population, speed in pairs:
            with self.subTest(population=population):
                self.assertRegex(speed, r"^0x1(\.[0-9a-f]+)?p-99[0-9]$")
                self.assertEqual(plan_of(speed, population), plan_of("1e-300", 117))

    def test_options_and_file_in_any_order(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "plan.txt")
            with open(path, "wb") as plan:
                plan.write(PLAN_10_100000)
            for args in [["--speed", path], [path, "--speed"], ["--speed", "--", path],
                         ["--speed", "--speed", path]]:
                with self.subTest(args=args):
                    done = run(PLAN_DECODE, b"", *args)
                    self.assertEqual(done.returncode, 0)
                    [(population, speed)] = listed(done.stdout)
                    self.assertEqual(population, 100000)
                    self.assertEqual(plan_of(speed, 100000), plan_of("10", 100000))

    def test_random_plans_list_the_true_population_and_only_populations_that_fit(self):
        draw = random.Random(12)
        tried = 0
        while tried < 250:
            speed, population = repr(random_speed(draw)), random_population(draw)
            plan = plan_of(speed, population)
            if b"inf" in plan or b"nan" in plan:
                continue
            tried += 1
            with self.subTest(speed=speed, population=population):
                done = run(PLAN_DECODE, plan, "--speed")
                pairs = listed(done.stdout)
                self.assertIn(population, [listed_population for listed_population, _ in pairs])
                self.assertEqual(done.returncode, 0 if len(pairs) == 1 else 3)
                for listed_population, listed_speed in pairs:
                    self.assertEqual(plan_of(listed_speed, listed_population), plan,
                                     f"{listed_population} at {listed_speed}")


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
            # The arcs allow both 2000000001 and 2000000002 here, so only
            # the straight run's thousandths can tell, and 1.5 is not whole.
            (plan_of("4.75e5", 2000000001).replace(b" 0.001000\n", b" 0.001500\n"),
             "no population fits: no speed makes motion_plan print these numbers "
             "for any population"),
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
