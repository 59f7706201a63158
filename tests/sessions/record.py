#!/usr/bin/env python3
"""Records what a terminal shows of a program while keys are typed to it.

Usage: record.py PROGRAM OUTPUT KEYS...  Each KEYS argument, with its
backslash escapes (\\n for ENTER), is typed in one go after the screen has
settled; OUTPUT gets every byte the pseudo-terminal showed, the echo of
the keys included.  The sessions here were recorded with motion_plan:
  enter_before_speed.txt       '\\n' '10\\n' '100000\\n' 'x\\n'
  enter_before_population.txt  '10\\n' '\\n' '100000\\n' 'x\\n'
  enter_before_each.txt        '\\n' '\\n' '10\\n' '\\n' '100000\\n' '\\n' 'x\\n'
  population_answer_of_three_words.txt  '10\\n' '100000 2 3\\n'
  speed_answer_with_letters.txt         '10x\\n'
  speed_answer_of_letters.txt           'abc\\n'
"""

import os
import pty
import select
import sys
import time

SETTLE = 0.3


def shown_within(master, seconds):
    shown = b""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ready, _, _ = select.select([master], [], [], 0.05)
        if not ready:
            continue
        try:
            data = os.read(master, 4096)
        except OSError:  # the program has ended and closed the terminal
            break
        if not data:
            break
        shown += data
    return shown


def main():
    program, output, *keys = sys.argv[1:]
    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    shown = shown_within(master, SETTLE)
    for typed in keys:
        os.write(master, typed.encode().decode("unicode_escape").encode())
        shown += shown_within(master, SETTLE)
    os.waitpid(pid, 0)
    with open(output, "wb") as out:
        out.write(shown)


if __name__ == "__main__":
    main()
