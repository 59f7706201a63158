#!/usr/bin/env python3
"""End-to-end tests of the motion_plan binary named on the command line.

The program is driven through pipes, files and a pseudo-terminal, the ways
a person or a script meets it.  Timeouts here only turn a hang into a
failure; nothing is timed.
"""

import fcntl
import os
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

BINARY = ""
HANG_GUARD = 20.0

SPEED_PROMPT = b"Please enter the maximum safe speed for the robot: "
POPULATION_PROMPT = b"Please enter the population of the alien planet: "
CLOSING = b"Hit any key and press ENTER to continue.."
FIXED_LINES = b"0 0.100000 20.000000\n0 0 0\n"

# Plans worked out by hand for the inputs used below: (speed, population).
PLAN_10_100000 = (b"7.500000 0.158175 31.610592\n"
                  b"7.500000 -0.158175 6.322118\n"
                  b"7.500000 0.000000 0.000000\n") + FIXED_LINES
PLAN_10_2 = (b"7.500000 3.318700 0.301323\n"
             b"7.500000 -3.318700 0.301323\n"
             b"7.500000 0.000000 0.002000\n") + FIXED_LINES
PLAN_10_0 = (b"7.500000 7.500000 0.133333\n"
             b"7.500000 -7.500000 0.133333\n"
             b"7.500000 0.000000 0.000000\n") + FIXED_LINES
PLAN_1_1 = (b"0.750000 0.375000 2.666667\n"
            b"0.750000 -0.375000 2.666667\n"
            b"0.750000 0.000000 0.001000\n") + FIXED_LINES
# What stands in for two unread numbers: speed 0 and population 0.
PLAN_0_0 = (b"0.000000 0.000000 inf\n"
            b"0.000000 -0.000000 inf\n"
            b"0.000000 0.000000 0.000000\n") + FIXED_LINES
PLAN_INF_0 = (b"inf inf 0.000000\n"
              b"inf -inf 0.000000\n"
              b"inf 0.000000 0.000000\n") + FIXED_LINES
PLAN_10_INT32_MAX = (b"7.500000 0.005809 14788076.187364\n"
                     b"7.500000 -0.005809 344.309108\n"
                     b"7.500000 0.000000 0.647000\n") + FIXED_LINES
PLAN_10_INT32_MIN = (b"7.500000 -nan -nan\n"
                     b"7.500000 nan -nan\n"
                     b"7.500000 0.000000 -0.648000\n") + FIXED_LINES


def whole_output(plan):
    return SPEED_PROMPT + POPULATION_PROMPT + plan + CLOSING


def without_nan_signs(text):
    """A not-a-number's sign is the compiler's and the processor's choice."""
    return text.replace(b"-nan", b"nan")


def read_until(fd, expected):
    """Reads fd until exactly `expected` has arrived; fails on more or on a hang."""
    received = b""
    deadline = time.monotonic() + HANG_GUARD
    while len(received) < len(expected):
        remaining = deadline - time.monotonic()
        ready, _, _ = select.select([fd], [], [], max(remaining, 0))
        if not ready:
            break
        chunk = os.read(fd, len(expected) - len(received))
        if not chunk:
            break
        received += chunk
    return received


def bytes_waiting(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


def process_state(pid):
    with open(f"/proc/{pid}/stat", "rb") as stat:
        return stat.read().rsplit(b")", 1)[1].split()[0]


def wait_until_reading(proc, tty):
    """Waits until the program has taken every typed byte and sleeps again.

    Once the terminal holds nothing unread, a sleeping program is blocked on
    a new read: it took the input and asked for more rather than ending.
    """
    deadline = time.monotonic() + HANG_GUARD
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            return False
        if bytes_waiting(tty) == 0 and process_state(proc.pid) == b"S":
            return True
        time.sleep(0.01)
    return False


class FinishedInput(unittest.TestCase):
    """Input closed after the fixture: the program must end by itself."""

    def test_whole_output_for_each_fixture(self):
        cases = [
            (b"10\n100000\nx\n", PLAN_10_100000),
            (b"10\n100000\n", PLAN_10_100000),
            (b"10 100000", PLAN_10_100000),
            (b" \t\n+1e1\n\n  +100000 k", PLAN_10_100000),
            (b"0x1.4p3\n100000\n", PLAN_10_100000),
            (b"inf\n0\n", PLAN_INF_0),
            (b"", PLAN_0_0),
            (b"\n\n", PLAN_0_0),
            (b"10\n", PLAN_10_0),
            (b"1\n1", PLAN_1_1),
            # Too large for 32 bits: the nearest limit, not a wrapped value.
            (b"10\n99999999999999999999\n", PLAN_10_INT32_MAX),
            (b"10\n2147483647\n", PLAN_10_INT32_MAX),
            (b"10\n-2147483649\n", PLAN_10_INT32_MIN),
            (b"10\n-2147483648\n", PLAN_10_INT32_MIN),
        ]
        for given, plan in cases:
            with self.subTest(input=given):
                done = subprocess.run([BINARY], input=given, capture_output=True,
                                      timeout=HANG_GUARD, check=False)
                self.assertEqual(without_nan_signs(done.stdout),
                                 without_nan_signs(whole_output(plan)))
                self.assertEqual(done.stderr, b"")
                self.assertEqual(done.returncode, 0)

    def test_redirected_from_files(self):
        for given, plan in [(b"10\n100000\n", PLAN_10_100000), (b"", PLAN_0_0)]:
            with self.subTest(input=given), tempfile.TemporaryFile() as source:
                source.write(given)
                source.seek(0)
                done = subprocess.run([BINARY], stdin=source, capture_output=True,
                                      timeout=HANG_GUARD, check=False)
                self.assertEqual(done.stdout, whole_output(plan))
                self.assertEqual(done.stderr, b"")
                self.assertEqual(done.returncode, 0)

    def test_closed_standard_input(self):
        done = subprocess.run([BINARY], stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=HANG_GUARD, check=False, preexec_fn=lambda: os.close(0))
        self.assertEqual(done.stdout, whole_output(PLAN_0_0))
        self.assertEqual(done.stderr, b"")
        self.assertEqual(done.returncode, 0)


class HeldOpenInput(unittest.TestCase):
    """Input left open: the program ends only once it has read its key."""

    def run_held_open(self, given):
        with subprocess.Popen([BINARY], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE) as proc:
            proc.stdin.write(given)
            proc.stdin.flush()
            try:
                status = proc.wait(timeout=HANG_GUARD)
            finally:
                proc.kill()
                proc.stdin.close()
            return status, proc.stdout.read(), proc.stderr.read()

    def test_ends_once_a_key_is_read(self):
        cases = [
            (b"10\n100000\nk\n", PLAN_10_100000),
            (b"10 100000 k", PLAN_10_100000),
            (b"10\n100000\n\n \t\n  k and more\n", PLAN_10_100000),
            # The integer read stops at the full stop, which ends the pause.
            (b"10\n2.5\n", PLAN_10_2),
            # Letters fail both reads and the first of them ends the pause.
            (b"abc\n", PLAN_0_0),
            # A lone sign is taken by the failed read; what follows ends it.
            (b"10\n-x\n", PLAN_10_0),
        ]
        for given, plan in cases:
            with self.subTest(input=given):
                status, output, errors = self.run_held_open(given)
                self.assertEqual(output, whole_output(plan))
                self.assertEqual(errors, b"")
                self.assertEqual(status, 0)

    def test_each_prompt_reaches_the_pipe_before_its_answer(self):
        with subprocess.Popen([BINARY], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE) as proc:
            try:
                out = proc.stdout.fileno()
                self.assertEqual(read_until(out, SPEED_PROMPT), SPEED_PROMPT)
                proc.stdin.write(b"10\n")
                proc.stdin.flush()
                self.assertEqual(read_until(out, POPULATION_PROMPT), POPULATION_PROMPT)
                proc.stdin.write(b"100000\n")
                proc.stdin.flush()
                rest = PLAN_10_100000 + CLOSING
                self.assertEqual(read_until(out, rest), rest)
                self.assertIsNone(proc.poll())
                proc.stdin.write(b"k\n")
                proc.stdin.close()
                self.assertEqual(proc.wait(timeout=HANG_GUARD), 0)
                self.assertEqual(proc.stdout.read(), b"")
                self.assertEqual(proc.stderr.read(), b"")
            finally:
                proc.kill()


class Terminal(unittest.TestCase):
    """On a pseudo-terminal, with its echo and its line ends."""

    def setUp(self):
        self.master, self.tty = os.openpty()
        self.proc = subprocess.Popen([BINARY], stdin=self.tty, stdout=self.tty,
                                     stderr=subprocess.PIPE)

    def tearDown(self):
        self.proc.kill()
        self.proc.wait()
        self.proc.stderr.close()
        os.close(self.master)
        os.close(self.tty)

    def type_and_see(self, typed, expected_screen):
        os.write(self.master, typed)
        self.assertEqual(read_until(self.master, expected_screen), expected_screen)

    def see(self, expected_screen):
        self.assertEqual(read_until(self.master, expected_screen), expected_screen)

    def assert_ended_cleanly(self):
        self.assertEqual(self.proc.wait(timeout=HANG_GUARD), 0)
        self.assertEqual(self.proc.stderr.read(), b"")

    def test_whole_dialogue_with_a_pause_that_outlasts_enter(self):
        self.see(SPEED_PROMPT)
        self.type_and_see(b"10\n", b"10\r\n" + POPULATION_PROMPT)
        self.type_and_see(b"100000\n",
                          b"100000\r\n" + PLAN_10_100000.replace(b"\n", b"\r\n") + CLOSING)
        self.type_and_see(b"\n", b"\r\n")
        self.assertTrue(wait_until_reading(self.proc, self.tty))
        self.type_and_see(b"  \n", b"  \r\n")
        self.assertTrue(wait_until_reading(self.proc, self.tty))
        self.type_and_see(b"k\n", b"k\r\n")
        self.assert_ended_cleanly()

    def test_both_numbers_on_the_first_line(self):
        self.see(SPEED_PROMPT)
        self.type_and_see(b"10 100000\n", b"10 100000\r\n" + POPULATION_PROMPT
                          + PLAN_10_100000.replace(b"\n", b"\r\n") + CLOSING)
        self.assertTrue(wait_until_reading(self.proc, self.tty))
        self.type_and_see(b"q\n", b"q\r\n")
        self.assert_ended_cleanly()

    def test_fractional_population_ends_without_a_pause(self):
        self.see(SPEED_PROMPT)
        self.type_and_see(b"10\n", b"10\r\n" + POPULATION_PROMPT)
        self.type_and_see(b"2.5\n", b"2.5\r\n" + PLAN_10_2.replace(b"\n", b"\r\n") + CLOSING)
        self.assert_ended_cleanly()


class LostOutput(unittest.TestCase):
    """A plan that never reached its reader is not reported as success."""

    def run_with_stdout(self, **how):
        return subprocess.run([BINARY], input=b"10\n100000\nk\n", stderr=subprocess.PIPE,
                              timeout=HANG_GUARD, check=False, **how)

    def test_full_disk(self):
        with open("/dev/full", "wb") as full:
            done = self.run_with_stdout(stdout=full)
        self.assertEqual(done.stderr, b"motion_plan: write error: No space left on device\n")
        self.assertEqual(done.returncode, 1)

    def test_closed_standard_output(self):
        done = self.run_with_stdout(preexec_fn=lambda: os.close(1))
        self.assertEqual(done.stderr, b"motion_plan: write error: Bad file descriptor\n")
        self.assertEqual(done.returncode, 1)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
