#!/usr/bin/env python3
"""End-to-end tests of plan_view: through pipes, on a pseudo-terminal, and
in tmux, whose screen is read back with its colours.

Usage: plan_view_test.py MOTION_PLAN PLAN_SVG PLAN_VIEW DOCS_FOLDER.
"""

import html
import os
import pty
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import plan_svg_test

MOTION_PLAN = ""
PLAN_SVG = ""
PLAN_VIEW = ""
DOCS = ""
HANG_GUARD = 60.0

README_PLAN = (b"7.500000 0.158175 31.610592\n"
               b"7.500000 -0.158175 6.322118\n"
               b"7.500000 0.000000 0.000000\n"
               b"0 0.100000 20.000000\n"
               b"0 0 0\n")

# The line colours in 24-bit colour, the 256-colour palette and the 8 named
# colours.
FULL = [(0x00, 0x72, 0xb2), (0xd5, 0x5e, 0x00), (0x00, 0x9e, 0x73), (0xcc, 0x79, 0xa7)]
INDEXED = [25, 166, 36, 175]
NAMED = [34, 31, 32, 35]

THIN = "\u2009"


def environment(**changes):
    """A clean environment: UTF-8, no terminal hints, and the changes."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8"}
    env.update(changes)
    return {name: value for name, value in env.items() if value is not None}


def view(given, *args, **env):
    # A session of its own, so that no controlling terminal lends its width.
    return subprocess.run([PLAN_VIEW, *args], input=given, capture_output=True,
                          timeout=HANG_GUARD, check=False, env=environment(**env),
                          start_new_session=True)


def text_of(done):
    return done.stdout.decode("utf-8")


SGR = re.compile("\x1b\\[([0-9;]*)m")


def cells(text):
    """Each row as a list of (character, colour): colour None for the
    terminal's own ink, "dim", ("full", r, g, b), ("indexed", n) or
    ("named", n)."""
    rows = []
    for line in text.split("\n")[:-1]:
        row, colour, at = [], None, 0
        for match in SGR.finditer(line):
            row += [(c, colour) for c in line[at:match.start()]]
            at = match.end()
            code = match.group(1)
            if code == "0":
                colour = None
            elif code == "2":
                colour = "dim"
            elif code.startswith("38;2;"):
                colour = ("full", *map(int, code.split(";")[2:]))
            elif code.startswith("38;5;"):
                colour = ("indexed", int(code.split(";")[2]))
            else:
                colour = ("named", int(code))
        row += [(c, colour) for c in line[at:]]
        rows.append(row)
    return rows


def legend_start(rows):
    """The index of the legend's first row: the one that names line 1."""
    return next(i for i, row in enumerate(rows) if "Line 1:" in "".join(c for c, _ in row))


def moves_or_turns(plan):
    """For each of the plan's first four lines, whether it moves or turns."""
    numbers = r"(-?[0-9.e+-]+) (-?[0-9.e+-]+) (-?[0-9.e+-]+)$"
    lines = [[float(field) for field in re.search(numbers, line).groups()]
             for line in plan.decode().splitlines() if re.search(numbers, line)]
    return [speed * time != 0 or rate * time != 0 for speed, rate, time in lines[:4]]


def described_words(svg):
    """The picture's legend as words, in the order the terminal writes its
    rows: the lines' rows, the key's names, then the population's."""
    desc = html.unescape(re.search(r"<desc>(.*)</desc>", svg.decode(), re.S).group(1))
    words = []
    for row in desc.split("\n")[1:]:
        if row.startswith("Key: "):
            for name in row[len("Key: "):].rstrip(".").split(", "):
                words += name.split()
        else:
            words += row.split()
    return words


def legend_gist(words):
    """The legend's words with what the layout judges left out: for each
    line, what kind of line it is, but not its numbers, which are written
    as precisely as the drawing shows them, nor whether it is too small or
    too crowded to see; the key and the population whole."""
    text = " ".join(words)
    kept = re.split(r"(?=Line \d: )", text)
    gist = [re.match(r"Line \d: [^\d(]*", row).group(0).strip() for row in kept[1:-1]]
    last = re.match(r"(Line \d: end of the plan) (.*)", kept[-1])
    return gist + [last.group(1), last.group(2)]


class ThroughAPipe(unittest.TestCase):

    def test_colour_is_off_by_default_and_on_as_asked(self):
        cases = [
            ((), {}, None),
            (("--color=never",), {"TERM": "xterm", "COLORTERM": "truecolor"}, None),
            (("--color=auto",), {"TERM": "xterm"}, None),
            (("--color=always",), {"COLORTERM": "truecolor", "TERM": "xterm-256color"},
             "\x1b[38;2;0;114;178m"),
            (("--color=always",), {"COLORTERM": "24bit"}, "\x1b[38;2;0;114;178m"),
            (("--color=always",), {"TERM": "xterm-256color"}, "\x1b[38;5;25m"),
            (("--color",), {"TERM": "xterm"}, "\x1b[34m"),
            (("--color=never", "--color=always"), {}, "\x1b[34m"),
        ]
        for args, env, first_line in cases:
            with self.subTest(args=args, env=env):
                done = view(README_PLAN, "--width=80", *args, **env)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                text = text_of(done)
                if first_line is None:
                    self.assertNotIn("\x1b", text)
                else:
                    self.assertIn(first_line, text)
                    # Every coloured run ends with a reset before another
                    # starts and before its row ends.
                    for row in text.split("\n"):
                        codes = SGR.findall(row)
                        self.assertEqual(codes[1::2], ["0"] * (len(codes) // 2), row)
                        self.assertEqual(len(codes) % 2, 0, row)
                        self.assertNotIn("0", codes[0::2], row)

    def test_the_legend_rows_are_the_pictures_words_in_cells(self):
        done = view(README_PLAN, "--width=80", "--color=always", TERM="xterm")
        rows = text_of(done).split("\n")
        start = next(i for i, row in enumerate(rows) if "Line 1:" in row)
        swatch = "\x1b[{}m\u2501\u2501\u2501\x1b[0m"
        self.assertEqual(rows[start:], [
            "    " + swatch.format(34) + " Line 1: arc of radius 47.4159 through 5 rad"
            " counter-clockwise",
            "    " + swatch.format(31) + " Line 2: arc of radius 47.4159 through 1 rad clockwise",
            "        Line 3: no motion",
            "    " + swatch.format(35) + " Line 4: turn on the spot through 2 rad"
            " counter-clockwise",
            "        Line 5: end of the plan",
            "     \u25cb start   \u25cf end   \u2192 final heading   \u21bb turn on the spot",
            "     Population encoded: 100" + THIN + "000",
            "",
        ])

    def test_the_key_breaks_where_the_width_is_narrow(self):
        rows = text_of(view(README_PLAN, "--width=40")).split("\n")
        start = rows.index("     \u25cb start   \u25cf end")
        self.assertEqual(rows[start:start + 4], [
            "     \u25cb start   \u25cf end",
            "     \u2192 final heading",
            "     \u21bb turn on the spot",
            "     Population encoded: 100" + THIN + "000",
        ])

    def test_the_width_is_asked_for_found_or_bounded(self):
        cases = [
            (("--width=40",), {}, 40),
            (("--width=200",), {}, 200),
            (("--width=1000",), {}, 1000),
            ((), {"COLUMNS": "120"}, 120),
            ((), {"COLUMNS": "12"}, 40),
            ((), {"COLUMNS": "0"}, 40),
            ((), {"COLUMNS": "wide"}, 80),
            ((), {}, 80),
        ]
        for args, env, columns in cases:
            with self.subTest(args=args, env=env):
                rows = cells(text_of(view(README_PLAN, *args, **env)))
                widest = max(len(row) for row in rows)
                self.assertLessEqual(widest, columns)
                # The drawing fills most of what it is given.
                self.assertGreater(widest, min(columns, 300) * 0.6)

    def test_words_wider_than_the_page_keep_to_its_width(self):
        # A huge count of turns, whose words are wider than 40 columns.
        plan = b"1 1e-15 1e15\n1 1e15 1e-15\n1 1 1e9\n0 1e9 1e9\n0 0 0\n"
        for columns in [40, 41, 47]:
            with self.subTest(columns=columns):
                rows = cells(text_of(view(plan, f"--width={columns}")))
                self.assertLessEqual(max(len(row) for row in rows), columns)
                legend = rows[legend_start(rows):]
                self.assertIn("Line 4: turn on the spot", "\n".join(
                    "".join(c for c, _ in row) for row in legend))

    def test_widths_out_of_bounds_are_refused(self):
        for argument in ["--width=39", "--width=1001", "--width=80.5", "--width=x", "--width"]:
            with self.subTest(argument=argument):
                done = view(README_PLAN, argument)
                self.assertEqual((done.returncode, done.stdout), (2, b""))
                self.assertTrue(done.stderr.startswith(b"plan_view: "), done.stderr)
                self.assertIn(b"Valid arguments are whole numbers of columns from 40 to 1000.",
                              done.stderr)
        done = view(README_PLAN, "--color=sometimes")
        self.assertEqual(done.returncode, 2)
        self.assertEqual(done.stderr.split(b"\n")[:2], [
            b"plan_view: invalid argument 'sometimes' for '--color'",
            b"Valid arguments are 'auto', 'always' and 'never'."])

    def test_ascii_where_the_locale_says_or_as_asked(self):
        cases = [
            ((), {"LC_ALL": "C"}, True),
            ((), {"LC_ALL": None, "LANG": "C"}, True),
            ((), {"LC_ALL": "xx_YY.UTF-8"}, False),
            ((), {"LC_ALL": None, "LC_CTYPE": "xx_YY.utf8"}, False),
            ((), {"LC_ALL": "xx_YY.ISO-8859-1"}, True),
            ((), {"LC_ALL": "xx_YY.utf-8@euro"}, False),
            ((), {"LC_ALL": "xx_YY.UTF8"}, False),
            ((), {"LC_ALL": "xx_YY"}, True),
            ((), {"LC_ALL": None}, True),
            (("--ascii",), {}, True),
        ]
        for args, env, ascii_only in cases:
            with self.subTest(args=args, env=env):
                done = view(README_PLAN, "--width=80", *args, **env)
                self.assertEqual(done.returncode, 0)
                self.assertEqual(all(byte < 0x80 for byte in done.stdout), ascii_only)

    def test_ascii_spells_what_it_cannot_write(self):
        # A run so long that its length is written with a power of ten and
        # a times sign, and a population grouped with a thin space.
        plan = b"1 0 3e296\n1 0 1e-9\n0 0 0\n0 0 0\n0 0 0\n"
        rows = text_of(view(plan, "--width=200", "--ascii")).split("\n")
        legend = "\n".join(rows[next(i for i, r in enumerate(rows) if "Line 1:" in r):])
        self.assertIn("Line 1: straight run of length 3 x 10^296", legend)
        self.assertIn("Line 2: straight run of length 10^-9", legend)
        rows = text_of(view(README_PLAN, "--ascii")).split("\n")
        self.assertIn("     S start   E end   > final heading   @ turn on the spot", rows)
        self.assertIn("     Population encoded: 100 000", rows)

    def test_rows_end_in_a_newline_with_no_blanks_before_it(self):
        for args in [(), ("--ascii",), ("--color=always",)]:
            with self.subTest(args=args):
                text = text_of(view(README_PLAN, *args, TERM="xterm"))
                self.assertTrue(text.endswith("\n"))
                self.assertNotIn("\r", text)
                for row in SGR.sub("", text).split("\n"):
                    self.assertEqual(row, row.rstrip(" "))
                self.assertNotIn("\u2800", text)

    def test_refusals_are_the_other_readers(self):
        for given in [b"", b"1 2 3\n", b"nan 0 1\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
                      b"1 0 1e308\n1 0 1e308\n1 0 1e308\n0 0 0\n0 0 0\n", b"x" * 70000]:
            with self.subTest(given=given[:40]):
                done = view(given)
                svg = subprocess.run([PLAN_SVG], input=given, capture_output=True,
                                     timeout=HANG_GUARD, check=False)
                self.assertEqual(done.returncode, svg.returncode)
                self.assertNotEqual(done.returncode, 0)
                self.assertEqual(done.stdout, b"")
                self.assertEqual(done.stderr, svg.stderr.replace(b"plan_svg: ", b"plan_view: "))

    def test_a_session_copied_whole_reads_as_the_plan(self):
        session = subprocess.run([MOTION_PLAN], input=b"10\n100000\nx\n", capture_output=True,
                                 timeout=HANG_GUARD, check=True).stdout
        self.assertEqual(view(session).stdout, view(README_PLAN).stdout)

    def test_the_readme_drawing_is_the_one_in_docs(self):
        with open(os.path.join(DOCS, "plan_view.txt"), "rb") as kept:
            expected = kept.read()
        self.assertEqual(view(README_PLAN, "--width=80", "--color=never").stdout, expected)


def random_plans(count, seed):
    """Plans from motion_plan at random speeds and populations, and plans
    typed by hand with random fields."""
    chooser = random.Random(seed)
    plans = []
    for _ in range(count):
        if chooser.random() < 0.5:
            speed = chooser.choice(["-", ""]) + f"{10 ** chooser.uniform(-3, 7):.6g}"
            population = chooser.randrange(0, 2147483648)
            plans.append(plan_svg_test.plan_of(speed, population))
            continue
        lines = []
        for _ in range(4):
            speed = chooser.choice([0, 0, chooser.uniform(-5, 5)])
            rate = chooser.choice([0, chooser.uniform(-2, 2)])
            lines.append(f"{speed:.6f} {rate:.6f} {10 ** chooser.uniform(-3, 2):.6f}")
        plans.append(("\n".join(lines) + "\n0 0 0\n").encode())
    return plans


class WhatTheViewShows(unittest.TestCase):
    """The drawing's promises, read from plan_view's own output in 24-bit
    colour, cell by cell."""

    def check_view(self, plan, columns):
        done = view(plan, f"--width={columns}", "--color=always", COLORTERM="truecolor")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        rows = cells(text_of(done))
        self.assertLessEqual(max(len(row) for row in rows), columns)
        start = legend_start(rows)
        drawing = rows[:start]
        # A blank row above and a blank column left of the drawing.
        self.assertTrue(all(c == " " for c, _ in drawing[0]))
        self.assertTrue(all(not row or row[0][0] == " " for row in drawing))
        legend = " ".join(" ".join("".join(c for c, _ in row) for row in rows[start:]).split())
        svg = subprocess.run([PLAN_SVG], input=plan, capture_output=True, timeout=HANG_GUARD,
                             check=True).stdout
        marks = set("\u2501\u254d\u25cb\u25cf\u2192\u21bb")
        self.assertEqual(legend_gist([w for w in legend.split() if not set(w) <= marks]),
                         legend_gist(described_words(svg)))
        colours = [colour for row in drawing for _, colour in row if colour not in (None, "dim")]
        self.assertTrue(set(colours) <= {("full", *rgb) for rgb in FULL}, set(colours))
        for line, moves in enumerate(moves_or_turns(plan)):
            too_small = re.search(f"Line {line + 1}: [^L]*too (small|crowded)", legend)
            if moves and not too_small:
                seen = colours.count(("full", *FULL[line]))
                self.assertGreaterEqual(seen, 3, f"line {line + 1} seen in {seen} cells")

    def test_hard_plans_at_every_width(self):
        for name in plan_svg_test.HARD_PLANS:
            plan = plan_svg_test.hard_plan(name)
            for columns in [40, 80, 200]:
                with self.subTest(plan=name, columns=columns):
                    self.check_view(plan, columns)

    def test_random_plans_at_every_width(self):
        for plan in random_plans(40, 2027):
            for columns in [40, 80, 200]:
                with self.subTest(plan=plan.decode(), columns=columns):
                    self.check_view(plan, columns)


def on_pseudo_terminal(args, env, rows=30, columns=100):
    """What plan_view writes to a pseudo-terminal of a size."""
    import fcntl
    import struct
    import termios
    leader, follower = pty.openpty()
    fcntl.ioctl(follower, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    with open(os.devnull, "rb") as nothing:
        process = subprocess.Popen([PLAN_VIEW, *args], stdin=nothing, stdout=follower,
                                   stderr=follower, env=environment(**env),
                                   start_new_session=True)
    os.close(follower)
    output = b""
    while True:
        try:
            chunk = os.read(leader, 65536)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    os.close(leader)
    process.wait(timeout=HANG_GUARD)
    return output.replace(b"\r\n", b"\n").decode("utf-8")


def readme_plan_file(test):
    """The README plan in a file of its own, removed when the test ends."""
    folder = tempfile.mkdtemp()
    test.addCleanup(shutil.rmtree, folder)
    path = os.path.join(folder, "plan.txt")
    with open(path, "wb") as file:
        file.write(README_PLAN)
    return path


class OnATerminal(unittest.TestCase):

    def setUp(self):
        self.plan = readme_plan_file(self)

    def test_auto_colours_a_terminal_unless_told_not_to(self):
        cases = [({"TERM": "xterm"}, True), ({"TERM": "xterm", "NO_COLOR": "1"}, False),
                 ({"TERM": "xterm", "NO_COLOR": ""}, True), ({"TERM": "dumb"}, False),
                 ({}, False)]
        for env, coloured in cases:
            with self.subTest(env=env):
                text = on_pseudo_terminal([self.plan], env)
                self.assertEqual("\x1b[34m" in text, coloured)

    def test_the_terminals_size_bounds_the_drawing(self):
        text = on_pseudo_terminal([self.plan], {"TERM": "xterm"}, rows=30, columns=100)
        rows = cells(text)
        self.assertLessEqual(max(len(row) for row in rows), 100)
        self.assertGreater(max(len(row) for row in rows), 60)
        # The drawing and its legend, and two rows more, fit the screen.
        self.assertLessEqual(len(rows) + 2, 30)


def tmux(socket, *args):
    return subprocess.run(["tmux", "-L", socket, "-f", "/dev/null", *args],
                          capture_output=True, timeout=HANG_GUARD, check=False)


class InTmux(unittest.TestCase):

    def setUp(self):
        self.plan = readme_plan_file(self)
        # A server of its own: one test's server still going down as the
        # next starts its session would leave that session a blank screen.
        self.socket = f"plan_view_test_{os.getpid()}_{self._testMethodName}"
        self.addCleanup(tmux, self.socket, "kill-server")

    def screen_after(self, command, until):
        started = tmux(self.socket, "new-session", "-d", "-x", "90", "-y", "40",
                       "-e", "LC_ALL=C.UTF-8", "-e", "COLORTERM=", "-e", "NO_COLOR=", command)
        self.assertEqual(started.returncode, 0, started.stderr.decode("utf-8", "replace"))
        deadline = time.monotonic() + HANG_GUARD
        while time.monotonic() < deadline:
            screen = tmux(self.socket, "capture-pane", "-p", "-e").stdout.decode(
                "utf-8", "replace")
            if until in screen:
                return screen
            time.sleep(0.2)
        self.fail(f"{until!r} never showed: {screen}")
        return ""

    def test_width_height_and_colours_on_screen(self):
        screen = self.screen_after(f"{PLAN_VIEW} {self.plan}; echo DONE; sleep 60", "DONE")
        rows = cells(screen)
        self.assertIn("Population encoded: 100" + THIN + "000",
                      "\n".join("".join(c for c, _ in row) for row in rows))
        done = next(i for i, row in enumerate(rows) if "DONE" in "".join(c for c, _ in row))
        self.assertLessEqual(done + 2, 40)
        self.assertGreater(max(len("".join(c for c, _ in row).rstrip()) for row in rows), 60)
        colours = {colour for row in rows for _, colour in row if colour not in (None, "dim")}
        self.assertTrue(colours, "no colour on screen")

    def test_colours_survive_less(self):
        screen = self.screen_after(
            f"{PLAN_VIEW} --color=always --width=80 {self.plan} | less -R", "Population")
        rows = cells(screen)
        colours = {colour for row in rows for _, colour in row if colour not in (None, "dim")}
        self.assertTrue(colours, "no colour through less")
        self.assertIn("\u25cb start", screen)


if __name__ == "__main__":
    MOTION_PLAN = os.path.abspath(sys.argv.pop(1))
    PLAN_SVG = os.path.abspath(sys.argv.pop(1))
    PLAN_VIEW = os.path.abspath(sys.argv.pop(1))
    DOCS = os.path.abspath(sys.argv.pop(1))
    plan_svg_test.MOTION_PLAN = MOTION_PLAN
    plan_svg_test.PLAN_SVG = PLAN_SVG
    unittest.main(verbosity=2)
