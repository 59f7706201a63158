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


SPEED_PROMPT = b"Please enter the maximum safe speed for the robot: "
POPULATION_PROMPT = b"Please enter the population of the alien planet: "
CLOSING = b"Hit any key and press ENTER to continue.."
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Copied from a terminal: each typed answer ends its prompt's line.
TYPED = (SPEED_PROMPT + b"10\n" + POPULATION_PROMPT + b"100000\n" + PLAN_10_100000
         + CLOSING + b"x\n")
# As a pipe carries it: nothing typed is echoed, and the output has no last line end.
PIPED = SPEED_PROMPT + POPULATION_PROMPT + PLAN_10_100000 + CLOSING


def recorded(name):
    """A session as a terminal showed it, recorded through a pseudo-terminal."""
    with open(os.path.join(SOURCE, "tests", "sessions", name), "rb") as fixture:
        return fixture.read()


def readme_session():
    """The README's first terminal session, the whole code block."""
    with open(os.path.join(SOURCE, "README.md"), "rb") as readme:
        text = readme.read()
    start = text.index(b"```\n$ ./build/motion_plan\n") + 4
    return text[start:text.index(b"```", start)]


def man_page_session(page):
    """The first example block of a manual page, as man shows it, indented."""
    shown = subprocess.run(["man", "-l", os.path.join(SOURCE, "man", page)], capture_output=True,
                           env={**os.environ, "MANWIDTH": "80", "MAN_KEEP_FORMATTING": ""},
                           timeout=HANG_GUARD, check=True).stdout
    lines = shown.split(b"\n")
    first = next(i for i, line in enumerate(lines) if line.strip() == b"$ motion_plan")
    last = next(i for i in range(first, len(lines)) if CLOSING in lines[i])
    return b"\n".join(lines[first:last + 1]) + b"\n"


class Sessions(unittest.TestCase):
    """A plan inside motion_plan's dialogue, as people copy it."""

    def test_sessions_decode_as_motion_plan_wrote_them(self):
        cases = [
            ("the plan lines alone", PLAN_10_100000),
            ("as a pipe carries it", PIPED),
            ("copied from a terminal", TYPED),
            ("the README's session whole", readme_session()),
            ("the manual page's session as man shows it", man_page_session("motion_plan.1")),
            ("indented by a tab", b"".join(b"\t" + line + b"\n" for line in TYPED.splitlines())),
            ("indented unevenly",
             b"".join(b" " * (n % 3) + b"\t" * (n % 2) + line + b"\n"
                      for n, line in enumerate((b"$ motion_plan\n" + TYPED).splitlines()))),
            ("a minus sign as some manual pages show it",
             TYPED.replace(b"-0.158175", "\u22120.158175".encode())),
            ("prompt $", b"$ motion_plan\n" + TYPED + b"$\n"),
            ("prompt #", b"# motion_plan\n" + TYPED + b"#\n"),
            ("prompt %", b"% motion_plan\n" + TYPED + b"% \n"),
            ("prompt user@host:~$", b"user@host:~$ ./build/motion_plan\n" + TYPED
             + b"user@host:~$ \n"),
            ("a shell prompt before the first prompt on its line", b"$ " + TYPED),
            ("a piped run's command line, and the next prompt on the closing line",
             b"$ printf '10\\n100000\\nx\\n' | ./build/motion_plan\n" + PIPED + b"$ \n"),
            ("blank lines around the command line", b"\n$ motion_plan\n\n" + TYPED + b"\n$\n\n"),
            ("ENTER before the speed", recorded("enter_before_speed.txt")),
            ("ENTER before the population", recorded("enter_before_population.txt")),
            ("ENTER before each answer and the key", recorded("enter_before_each.txt")),
            # The key is the 2: a population answer may look like a plan line.
            ("a population answer of three words",
             recorded("population_answer_of_three_words.txt")),
            ("blank lines between prompts, answers and the plan",
             SPEED_PROMPT + b"10\n\n" + POPULATION_PROMPT + b"100000\n\n" + PLAN_10_100000
             + b"\n" + CLOSING + b"\n\nx\n"),
            ("both answers at the first prompt",
             SPEED_PROMPT + b"10 100000\n" + POPULATION_PROMPT + PLAN_10_100000 + CLOSING
             + b"x\n"),
            ("both answers on a line after the first prompt",
             SPEED_PROMPT + b"\n10 100000\n" + POPULATION_PROMPT + PLAN_10_100000 + CLOSING
             + b"x\n"),
            ("CR LF line ends", TYPED.replace(b"\n", b"\r\n")),
            ("a byte-order mark", b"\xef\xbb\xbf" + TYPED),
        ]
        for name, given in cases:
            with self.subTest(name):
                done = run(PLAN_DECODE, given)
                self.assertEqual((done.stdout, done.stderr, done.returncode),
                                 (b"100000\n", b"", 0))

    def test_an_answer_that_stops_the_reads_leaves_the_plan_on_the_second_prompt(self):
        # "10x": the speed is 10, the population read stops at the x and
        # stays 0, and the x is the key; no second answer is waited for.
        done = run(PLAN_DECODE, recorded("speed_answer_with_letters.txt"))
        self.assertEqual((done.stdout, done.stderr, done.returncode), (b"0\n", b"", 0))
        # "abc": both reads stop, so the speed is 0 and the arcs last inf,
        # on the plan's first line, which follows the second prompt.
        done = run(PLAN_DECODE, recorded("speed_answer_of_letters.txt"))
        self.assertEqual((done.stdout, done.stderr, done.returncode),
                         (b"", b"plan_decode: line 2: 'inf' is not a finite number\n", 1))

    def test_text_that_is_not_the_session_is_refused(self):
        cases = [
            ("a plan before a session", PLAN_10_100000 + TYPED,
             "line 1: text before the dialogue"),
            ("a command that is not motion_plan", b"$ ls\n" + TYPED,
             "line 1: text before the dialogue"),
            ("two command lines", b"$ motion_plan\n$ motion_plan\n" + TYPED,
             "line 2: text before the dialogue"),
            ("words before the first prompt on its line", b"Answer: " + TYPED,
             "line 1: text before the dialogue"),
            ("two shell prompts after the session", TYPED + b"$\n$\n",
             "line 10: text after the end of the plan"),
            ("a command after the session", TYPED + b"$ ls\n",
             "line 9: text after the end of the plan"),
            ("CR alone ends the plan's lines", PLAN_10_100000.replace(b"\n", b"\r"),
             "line 1: a carriage return without a line feed after it"),
            ("CR alone ends the session's lines", TYPED.replace(b"\n", b"\r"),
             "line 1: a carriage return without a line feed after it"),
            ("a CR between fields", PLAN_10_100000.replace(b"0.158175 ", b"0.158175\r"),
             "line 1: a carriage return without a line feed after it"),
            ("a CR ends the input", PLAN_10_100000[:-1] + b"\r",
             "line 5: a carriage return without a line feed after it"),
            ("a plan line cut short in a session", TYPED.replace(b" 6.322118", b""),
             "line 4: expected 3 fields, found 2"),
        ]
        for name, given, message in cases:
            with self.subTest(name):
                done = run(PLAN_DECODE, given)
                self.assertEqual((done.stdout, done.stderr, done.returncode),
                                 (b"", f"plan_decode: {message}\n".encode(), 1))


class OddSessions(unittest.TestCase):
    """A session that motion_plan cannot have written is refused at the
    line at fault, with a message that says what is wrong there and
    nothing it contradicts."""

    def test_each_odd_session_is_refused_with_its_fault(self):
        plan_lines = PLAN_10_100000.splitlines(keepends=True)
        first_four = b"".join(plan_lines[:4])
        started = SPEED_PROMPT + b"10\n" + POPULATION_PROMPT + b"100000\n"
        cases = [
            # Piped, the plan's first line follows the prompts on line 1.
            ("the speed prompt twice on a piped run's line",
             SPEED_PROMPT + SPEED_PROMPT + POPULATION_PROMPT + PLAN_10_100000,
             "line 1: the speed prompt again; motion_plan asks once"),
            ("the speed asked for again on the next line",
             SPEED_PROMPT + b"10\n" + SPEED_PROMPT + b"20\n" + POPULATION_PROMPT
             + b"100000\n" + PLAN_10_100000 + CLOSING + b"x\n",
             "line 2: the speed prompt again; motion_plan asks once"),
            ("the population asked for twice",
             started + POPULATION_PROMPT + b"5\n" + PLAN_10_100000,
             "line 3: the population prompt again; motion_plan asks once"),
            ("the population asked for before the speed",
             POPULATION_PROMPT + b"100000\n" + SPEED_PROMPT + b"10\n" + PLAN_10_100000,
             "line 2: the speed prompt after the population prompt; "
             "motion_plan asks for the speed first"),
            ("a session pasted twice", TYPED + TYPED,
             "line 9: the speed prompt again; motion_plan asks once"),
            ("four plan lines before the closing message",
             started + first_four + CLOSING + b"x\n",
             "line 7: the closing message after the plan's line 4; a plan has 5 lines"),
            ("the closing message where the plan should be", started + CLOSING + b"x\n",
             "line 3: the closing message before the plan"),
            # The input's lines run two ahead of the plan's.
            ("a session cut after four plan lines", started + first_four,
             "the input ends after line 6, the plan's line 4; a plan has 5 lines"),
            # Piped, the input's lines and the plan's agree.
            ("a piped session cut after four plan lines",
             SPEED_PROMPT + POPULATION_PROMPT + first_four,
             "the input ends after line 4; a plan has 5 lines"),
            ("the prompts and answers alone", started, "no plan in the input"),
        ]
        for name, given, message in cases:
            with self.subTest(name):
                done = run(PLAN_DECODE, given)
                self.assertEqual((done.stdout, done.stderr, done.returncode),
                                 (b"", f"plan_decode: {message}\n".encode(), 1))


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
