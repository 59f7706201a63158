#!/usr/bin/env python3
"""Runs every example session in the README and the manual pages.

Usage: docs_test.py SOURCE_DIR BUILD_DIR VERSION, the version that CMake
sets, which the documents must name.  A session is a line "$ command"
in a README code block or a manual page's EXAMPLES, followed by what the
command prints.  In a dialogue, the text typed after a prompt is
the program's input, not its output.  Each command runs in a scratch folder
where ./build is the built tree and the programs are on PATH.
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

SOURCE = ""
BUILD = ""
VERSION = ""
HANG_GUARD = 60.0
PROMPTS = ["Please enter the maximum safe speed for the robot: ",
           "Please enter the population of the alien planet: ",
           "Hit any key and press ENTER to continue.."]


def sessions(lines):
    """(command, printed lines) for each "$ command" among lines.

    A command that ends in a pipe goes on in the next line, as in a shell.
    """
    found = []
    for line in lines:
        if line.startswith("$ "):
            found.append((line[2:], []))
        elif found and found[-1][0].endswith("|") and not found[-1][1]:
            found[-1] = (found[-1][0] + "\n" + line, [])
        elif found and line != "$":
            found[-1][1].append(line)
    return found


def readme_sessions():
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
        blocks = re.findall(r"^```\n(.*?)^```$", readme.read(), re.S | re.M)
    return [session for block in blocks for session in sessions(block.splitlines())]


def unescaped(roff):
    roff = roff.replace("\\\n", "")
    for escape, text in [("\\(aq", "'"), ("\\-", "-"), ("\\&", ""), ("\\e", "\\")]:
        roff = roff.replace(escape, text)
    return roff


def man_sessions(page):
    with open(os.path.join(SOURCE, "man", page), encoding="utf-8") as source:
        examples = source.read().split(".SH EXAMPLES", 1)[1].split("\n.SH ", 1)[0]
    blocks = re.findall(r"^\.EX\n(.*?)^\.EE$", examples, re.S | re.M)
    return [session for block in blocks for session in sessions(unescaped(block).splitlines())]


def typed_and_printed(lines):
    """Splits a transcript into what was typed and what the program wrote."""
    typed, printed = "", ""
    for line in lines:
        prompt = next((p for p in PROMPTS if line.startswith(p) and line != p), None)
        if prompt is None:
            printed += line + "\n"
        else:
            printed += prompt
            typed += line[len(prompt):] + "\n"
    return typed, printed


class Documents(unittest.TestCase):

    def check(self, command, lines):
        typed, printed = typed_and_printed(lines)
        with tempfile.TemporaryDirectory() as folder:
            os.symlink(BUILD, os.path.join(folder, "build"))
            # The documents show a UTF-8 terminal's drawings.
            environment = dict(os.environ, PATH=BUILD + os.pathsep + os.environ["PATH"],
                               LC_ALL="C.UTF-8")
            done = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=folder,
                                  input=typed.encode(), capture_output=True, env=environment,
                                  timeout=HANG_GUARD, check=False)
        self.assertEqual(done.stderr.decode(), "")
        self.assertEqual(done.stdout.decode(), printed)
        self.assertEqual(done.returncode, 0)

    def test_readme(self):
        found = readme_sessions()
        self.assertGreaterEqual(len(found), 3)
        for command, lines in found:
            with self.subTest(command=command):
                self.check(command, lines)

    def test_readme_session_is_a_plan(self):
        # Saved from the terminal, the first session is input a plan reader takes.
        _, lines = readme_sessions()[0]
        done = subprocess.run([os.path.join(BUILD, "plan_decode")],
                              input=("\n".join(lines) + "\n").encode(), capture_output=True,
                              timeout=HANG_GUARD, check=False)
        self.assertEqual((done.stdout, done.stderr, done.returncode), (b"100000\n", b"", 0))

    def test_manual_pages_fit_80_columns(self):
        environment = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        for page in ["motion_plan.1", "plan_svg.1", "plan_decode.1", "plan_view.1"]:
            with self.subTest(page=page):
                done = subprocess.run(["man", "-l", os.path.join(SOURCE, "man", page)],
                                      capture_output=True, env=environment,
                                      timeout=HANG_GUARD, check=False)
                self.assertEqual(done.returncode, 0)
                # Bold and underlining, where kept, are a character, a backspace and another.
                shown = re.sub(".\b", "", done.stdout.decode())
                self.assertGreater(len(shown.splitlines()), 20)
                self.assertEqual([line for line in shown.splitlines() if len(line) > 80], [])

    def test_every_document_names_the_version(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
            packages = re.findall(r"motion-plan_([^_]*)-1_amd64\.deb", readme.read())
        self.assertTrue(packages)
        self.assertEqual(set(packages), {VERSION})
        for page in ["motion_plan.1", "plan_svg.1", "plan_decode.1"]:
            with open(os.path.join(SOURCE, "man", page), encoding="utf-8") as source:
                title = source.readline()
            with self.subTest(page=page):
                self.assertRegex(title, rf'^\.TH [A-Z_]+ 1 \S+ "motion_plan {re.escape(VERSION)}" ')
        with open(os.path.join(SOURCE, "packaging", "changelog"), encoding="utf-8") as changelog:
            self.assertEqual(changelog.readline().split()[:2],
                             ["motion-plan", f"({VERSION}-1)"])

    def test_manual_pages(self):
        for page in ["motion_plan.1", "plan_svg.1", "plan_decode.1"]:
            found = man_sessions(page)
            self.assertTrue(found, page)
            for command, lines in found:
                with self.subTest(page=page, command=command):
                    self.check(command, lines)


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    BUILD = os.path.abspath(sys.argv.pop(1))
    VERSION = sys.argv.pop(1)
    unittest.main(verbosity=2)
