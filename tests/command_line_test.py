#!/usr/bin/env python3
"""The command-line conventions that all four programs follow.

Usage: command_line_test.py MOTION_PLAN PLAN_SVG PLAN_DECODE PLAN_VIEW
VERSION, the version that CMake sets.
"""

import os
import subprocess
import sys
import tempfile
import unittest

PROGRAMS = {}
HANG_GUARD = 60.0
VERSION = ""

USAGE = {
    "motion_plan":
        b"usage: motion_plan\n"
        b"       motion_plan --help | --version\n"
        b"Asks on standard input for a robot's maximum safe speed and an alien planet's\n"
        b"population, prints the five-line motion plan whose path encodes the\n"
        b"population, and waits for a key and ENTER.\n",
    "plan_svg":
        b"usage: plan_svg [--animate[=SECONDS]] [FILE] > picture.svg\n"
        b"       plan_svg --help | --version\n"
        b"Reads a motion plan from FILE, or from standard input when FILE is - or absent:\n"
        b"the five plan lines alone or the whole output of motion_plan. Writes an SVG\n"
        b"picture of the robot's path on standard output.\n"
        b"  --animate[=SECONDS]  also show the robot driving the plan, in SECONDS\n"
        b"                       (from 0.5 to 86400, a day; 12 unless given), then\n"
        b"                       holding the end for 2 more, over and over\n",
    "plan_decode":
        b"usage: plan_decode [--speed] [FILE]\n"
        b"       plan_decode --help | --version\n"
        b"Reads a motion plan from FILE, or from standard input when FILE is - or absent:\n"
        b"the five plan lines alone or the whole output of motion_plan. Prints the\n"
        b"population it encodes; when the printed digits fit several, prints each of\n"
        b"them, one per line, and exits with status 3. A population fits when some\n"
        b"maximum safe speed makes motion_plan print the plan's first three lines as\n"
        b"given, each number read with six decimals.\n"
        b"  --speed  after each population, print a tab and such a speed, in C's\n"
        b"           hexadecimal (%a), which motion_plan reads back exactly\n",
    "plan_view":
        b"usage: plan_view [--color[=WHEN]] [--width=COLUMNS] [--ascii] [FILE]\n"
        b"       plan_view --help | --version\n"
        b"Reads a motion plan from FILE, or from standard input when FILE is - or absent:\n"
        b"the five plan lines alone or the whole output of motion_plan. Draws the robot's\n"
        b"path as text on standard output, in braille dots, with its legend below.\n"
        b"  --color[=WHEN]     colour the lines: auto (on a terminal; the default),\n"
        b"                     always (also a bare --color) or never\n"
        b"  --width=COLUMNS    draw in COLUMNS columns, a whole number from 40 to\n"
        b"                     1000, not the terminal's width\n"
        b"  --ascii            draw with ASCII characters alone, where the terminal's\n"
        b"                     font lacks braille or box-drawing characters\n",
}

# What a misuse prints after its message: the synopsis and where to look.
MISUSE_HINT = {
    "motion_plan": b"usage: motion_plan\n"
                   b"Try 'motion_plan --help' for more information.\n",
    "plan_svg": b"usage: plan_svg [--animate[=SECONDS]] [FILE] > picture.svg\n"
                b"Try 'plan_svg --help' for more information.\n",
    "plan_decode": b"usage: plan_decode [--speed] [FILE]\n"
                   b"Try 'plan_decode --help' for more information.\n",
    "plan_view": b"usage: plan_view [--color[=WHEN]] [--width=COLUMNS] [--ascii] [FILE]\n"
                 b"Try 'plan_view --help' for more information.\n",
}

PLAN_10_100000 = (b"7.500000 0.158175 31.610592\n"
                  b"7.500000 -0.158175 6.322118\n"
                  b"7.500000 0.000000 0.000000\n"
                  b"0 0.100000 20.000000\n"
                  b"0 0 0\n")


def run(name, *args, given=b""):
    return subprocess.run([PROGRAMS[name], *args], input=given, capture_output=True,
                          timeout=HANG_GUARD, check=False)


class EveryProgram(unittest.TestCase):

    def test_help_and_version(self):
        for name, usage in USAGE.items():
            for args, expected in [(["--help"], usage), (["--version"], f"{name} {VERSION}\n"),
                                   (["--help", "--bogus"], usage),
                                   (["--version", "--help"], f"{name} {VERSION}\n")]:
                with self.subTest(program=name, args=args):
                    done = run(name, *args)
                    expected = expected if isinstance(expected, bytes) else expected.encode()
                    self.assertEqual((done.stdout, done.stderr, done.returncode),
                                     (expected, b"", 0))

    def test_unknown_options_are_usage_errors(self):
        cases = [(name, args, unknown) for name in USAGE
                 for args, unknown in [(["-h"], "-h"), (["--bogus"], "--bogus"),
                                       (["-x", "--help"], "-x"), (["--hel"], "--hel"),
                                       (["--bogus=1"], "--bogus=1")]]
        # An option of one program is unknown to the others, and none is abbreviated.
        cases += [("motion_plan", ["--speed"], "--speed"), ("plan_svg", ["--speed"], "--speed"),
                  ("motion_plan", ["--animate"], "--animate"),
                  ("plan_decode", ["--animate=5"], "--animate=5"),
                  ("plan_decode", ["--speed", "-s"], "-s"), ("plan_decode", ["--spe"], "--spe"),
                  ("plan_svg", ["--anim=5"], "--anim=5")]
        for name, args, unknown in cases:
            with self.subTest(program=name, args=args):
                done = run(name, *args, given=PLAN_10_100000)
                self.assertEqual(done.stderr,
                                 f"{name}: unknown option '{unknown}'\n".encode()
                                 + MISUSE_HINT[name])
                self.assertEqual((done.stdout, done.returncode), (b"", 2))

    def test_a_value_to_an_option_that_takes_none(self):
        cases = [(name, argument, option) for name in USAGE
                 for argument, option in [("--help=3", "--help"), ("--version=1", "--version"),
                                          ("--help=", "--help")]]
        cases += [("plan_decode", "--speed=1", "--speed"), ("plan_decode", "--speed=", "--speed")]
        for name, argument, option in cases:
            with self.subTest(program=name, argument=argument):
                done = run(name, argument, given=PLAN_10_100000)
                self.assertEqual(done.stderr,
                                 f"{name}: option '{option}' doesn't allow an argument\n"
                                 .encode() + MISUSE_HINT[name])
                self.assertEqual((done.stdout, done.returncode), (b"", 2))

    def test_animate_values_outside_what_a_picture_plays_are_refused(self):
        for value in ["0", "-1", "", "nan", "inf", "-inf", "1e999", "5s", " 5", "5 ", "1,5",
                      "-0", "0.49", "0.4999999999", "86400.001", "86401", "1e307", "4.9e-7",
                      "0x0.7p0", "\u221212"]:
            with self.subTest(value=value):
                done = run("plan_svg", f"--animate={value}", given=PLAN_10_100000)
                self.assertEqual(done.stderr,
                                 f"plan_svg: invalid argument '{value}' for '--animate'\n"
                                 "Valid arguments are numbers of seconds from 0.5 to 86400.\n"
                                 .encode() + MISUSE_HINT["plan_svg"])
                self.assertEqual((done.stdout, done.returncode), (b"", 2))

    def test_a_value_meant_for_animate_gets_a_hint(self):
        done = run("plan_svg", "--animate", "20", given=PLAN_10_100000)
        self.assertEqual(done.stderr, b"plan_svg: 20: No such file or directory\n"
                         b"plan_svg: a value of --animate is attached by '=', "
                         b"as in --animate=20\n")
        self.assertEqual((done.stdout, done.returncode), (b"", 1))
        # A file of that name is read, and a name that is no number gets no hint.
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "20"), "wb") as plan:
                plan.write(PLAN_10_100000)
            done = subprocess.run([PROGRAMS["plan_svg"], "--animate", "20"], cwd=folder,
                                  capture_output=True, timeout=HANG_GUARD, check=False)
            self.assertEqual((done.stderr, done.returncode), (b"", 0))
            self.assertIn(b"<animateMotion", done.stdout)
        done = run("plan_svg", "--animate", "plan.txt", given=PLAN_10_100000)
        self.assertEqual(done.stderr, b"plan_svg: plan.txt: No such file or directory\n")
        # A number that is no playing time is not offered as one.
        done = run("plan_svg", "--animate", "0.1", given=PLAN_10_100000)
        self.assertEqual(done.stderr, b"plan_svg: 0.1: No such file or directory\n"
                         b"plan_svg: a value of --animate is attached by '=': --animate=SECONDS."
                         b" Valid arguments are numbers of seconds from 0.5 to 86400.\n")

    def test_control_bytes_in_arguments_are_shown_escaped(self):
        for name, argument, message in [
                ("plan_svg", "--animate=\x1b[31m",
                 b"plan_svg: invalid argument '\\x1b[31m' for '--animate'\n"
                 b"Valid arguments are numbers of seconds from 0.5 to 86400.\n"),
                ("plan_decode", "--bogus\x07", b"plan_decode: unknown option '--bogus\\x07'\n"),
                ("motion_plan", "a\tb", b"motion_plan: unexpected operand 'a\\x09b'\n")]:
            with self.subTest(program=name, argument=argument):
                done = run(name, argument, given=PLAN_10_100000)
                self.assertEqual((done.stdout, done.stderr, done.returncode),
                                 (b"", message + MISUSE_HINT[name], 2))

    def test_long_arguments_are_cut_at_forty_characters(self):
        forty = "1" * 40
        for name, argument, message in [
                ("plan_svg", "--animate=" + "1" * 5000,
                 f"plan_svg: invalid argument '{forty}...' for '--animate'\n"
                 "Valid arguments are numbers of seconds from 0.5 to 86400.\n"),
                # Forty characters whole are shown whole.
                ("plan_svg", "--animate=" + forty,
                 f"plan_svg: invalid argument '{forty}' for '--animate'\n"
                 "Valid arguments are numbers of seconds from 0.5 to 86400.\n"),
                # Characters, not bytes: a cut never splits one.
                ("plan_svg", "--animate=" + "\u00e9" * 41,
                 "plan_svg: invalid argument '" + "\u00e9" * 40 + "...' for '--animate'\n"
                 "Valid arguments are numbers of seconds from 0.5 to 86400.\n"),
                ("plan_decode", "--" + "x" * 100, "plan_decode: unknown option '--" + "x" * 38
                 + "...'\n"),
                ("motion_plan", "y" * 41, "motion_plan: unexpected operand '" + "y" * 40
                 + "...'\n")]:
            with self.subTest(program=name, argument=argument[:50]):
                done = run(name, argument, given=PLAN_10_100000)
                self.assertEqual((done.stdout, done.stderr, done.returncode),
                                 (b"", message.encode() + MISUSE_HINT[name], 2))
        # Bytes that continue no character are cut after 160, four
        # characters' worth of UTF-8.
        done = run("plan_svg", b"--animate=" + b"\x80" * 5000, given=PLAN_10_100000)
        self.assertEqual(done.stderr, b"plan_svg: invalid argument '" + b"\x80" * 160
                         + b"...' for '--animate'\n"
                         b"Valid arguments are numbers of seconds from 0.5 to 86400.\n"
                         + MISUSE_HINT["plan_svg"])

    def test_lost_help_is_a_failure(self):
        for name in USAGE:
            with self.subTest(program=name), open("/dev/full", "wb") as full:
                done = subprocess.run([PROGRAMS[name], "--help"], stdout=full,
                                      stderr=subprocess.PIPE, timeout=HANG_GUARD, check=False)
                self.assertEqual(done.stderr,
                                 f"{name}: write error: No space left on device\n".encode())
                self.assertEqual(done.returncode, 1)


class Operands(unittest.TestCase):

    def test_motion_plan_takes_none(self):
        for args, operand in [(["plan.txt"], "plan.txt"), (["-"], "-"), (["--", "--help"], "--help")]:
            with self.subTest(args=args):
                done = run("motion_plan", *args, given=b"10\n100000\nx\n")
                self.assertEqual(done.stderr, f"motion_plan: unexpected operand '{operand}'\n"
                                 .encode() + MISUSE_HINT["motion_plan"])
                self.assertEqual((done.stdout, done.returncode), (b"", 2))

    def test_readers_take_one_file_or_standard_input(self):
        with tempfile.TemporaryDirectory() as folder:
            plan = os.path.join(folder, "plan.txt")
            with open(plan, "wb") as out:
                out.write(PLAN_10_100000)
            dash_file = os.path.join(folder, "-")
            with open(dash_file, "wb") as out:
                out.write(PLAN_10_100000.replace(b"0.158175", b"0.158176"))
            for args, given in [([plan], b""), (["-"], PLAN_10_100000), ([], PLAN_10_100000),
                                (["--", plan], b"")]:
                with self.subTest(args=args):
                    done = run("plan_decode", *args, given=given)
                    self.assertEqual((done.stdout, done.stderr, done.returncode),
                                     (b"100000\n", b"", 0))
                    picture = run("plan_svg", *args, given=given)
                    self.assertEqual((picture.stderr, picture.returncode), (b"", 0))
                    self.assertIn("Population encoded: 100\u2009000<".encode(), picture.stdout)

    def test_files_that_cannot_be_read(self):
        # A name is quoted as a shell would take it back, unless it is plain.
        with tempfile.TemporaryDirectory() as folder:
            missing = os.path.join(folder, "missing.txt")
            cases = [([missing], None, f"{missing}: No such file or directory"),
                     ([folder], None, f"{folder}: Is a directory"),
                     ([], folder, "-: Is a directory"),
                     ([""], None, "'': No such file or directory"),
                     ([f"{folder}/my plan"], None,
                      f"'{folder}/my plan': No such file or directory"),
                     ([f"{folder}/it's"], None,
                      f"'{folder}/it'\\''s': No such file or directory"),
                     ([f"{folder}/a\nb"], None,
                      f"'{folder}/a'$'\\x0a''b': No such file or directory")]
            for name in ["plan_svg", "plan_decode"]:
                for args, stdin_folder, message in cases:
                    with self.subTest(program=name, args=args, stdin=stdin_folder):
                        stdin = os.open(stdin_folder or os.devnull, os.O_RDONLY)
                        try:
                            done = subprocess.run([PROGRAMS[name], *args], stdin=stdin,
                                                  capture_output=True, timeout=HANG_GUARD,
                                                  check=False)
                        finally:
                            os.close(stdin)
                        self.assertEqual(done.stderr, f"{name}: {message}\n".encode())
                        self.assertEqual((done.stdout, done.returncode), (b"", 1))

    def test_one_ctrl_d_ends_typed_input(self):
        # At a terminal, Ctrl-D after a line end ends the input; a reader
        # that asks again after it would wait for a second one.
        for name in ["plan_svg", "plan_decode"]:
            master, tty = os.openpty()
            with self.subTest(program=name), subprocess.Popen(
                    [PROGRAMS[name]], stdin=tty, stdout=subprocess.PIPE,
                    stderr=subprocess.PIPE) as proc:
                try:
                    os.write(master, PLAN_10_100000 + b"\x04")
                    self.assertEqual(proc.wait(timeout=HANG_GUARD), 0)
                    self.assertEqual(proc.stderr.read(), b"")
                    if name == "plan_decode":
                        self.assertEqual(proc.stdout.read(), b"100000\n")
                    else:
                        self.assertIn("Population encoded: 100\u2009000<".encode(), proc.stdout.read())
                finally:
                    proc.kill()
                    os.close(master)
                    os.close(tty)

    def test_an_option_after_the_options_end_is_a_file(self):
        done = run("plan_decode", "--", "--speed", given=PLAN_10_100000)
        self.assertEqual(done.stderr, b"plan_decode: --speed: No such file or directory\n")
        self.assertEqual((done.stdout, done.returncode), (b"", 1))

    def test_a_second_file_is_a_usage_error(self):
        for name in ["plan_svg", "plan_decode"]:
            with self.subTest(program=name):
                done = run(name, "a.txt", "b.txt")
                self.assertEqual(done.stderr,
                                 f"{name}: extra operand 'b.txt'\n".encode() + MISUSE_HINT[name])
                self.assertEqual((done.stdout, done.returncode), (b"", 2))


if __name__ == "__main__":
    for program in ["motion_plan", "plan_svg", "plan_decode", "plan_view"]:
        PROGRAMS[program] = os.path.abspath(sys.argv.pop(1))
    VERSION = sys.argv.pop(1)
    unittest.main(verbosity=2)
