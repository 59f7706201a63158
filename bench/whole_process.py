"""What the benchmarks share: building the programs as the README builds
them, and timing one program as a whole process, from its start to its
exit, on the clock and in processor time (user and system)."""

import os
import statistics
import subprocess
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build-bench")


def build(*programs):
    """Paths to the programs, built for release in a folder of their own."""
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release",
                    "-DBUILD_TESTING=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "--target", *programs], check=True,
                   stdout=subprocess.DEVNULL)
    return [os.path.join(BUILD, program) for program in programs]


def seconds(command, given):
    """One run's time on the clock, and the processor time it took."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        with subprocess.Popen(command, stdin=subprocess.PIPE, stdout=null,
                              stderr=null) as process:
            process.stdin.write(given)
            process.stdin.close()
            _, _, usage = os.wait4(process.pid, 0)
            process.returncode = 0
        wall = time.perf_counter() - start
    return wall, usage.ru_utime + usage.ru_stime


def slowest(command, named_inputs):
    """The input that takes the most processor time, which other work on
    the machine hardly changes: (name, input), and how many were tried."""
    timed = [(min(seconds(command, given)[1] for _ in range(3)), name, given)
             for name, given in named_inputs]
    _, name, given = max(timed)
    return name, given, len(timed)


def summary(label, times):
    times = sorted(times)
    return (f"{label}: median {statistics.median(times) * 1e3:.2f} ms, 95th percentile "
            f"{times[int(len(times) * 0.95)] * 1e3:.2f} ms, slowest {times[-1] * 1e3:.2f} ms")


def report(command, given, runs):
    """Times runs of the whole process and prints both summaries."""
    walls, processor = zip(*(seconds(command, given) for _ in range(runs)))
    print(summary("  on the clock", walls))
    print(summary("  processor   ", processor))
