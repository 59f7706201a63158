#!/usr/bin/env python3
"""plan_svg --animate, watched in a real browser.

Usage: plan_svg_animate_test.py MOTION_PLAN PLAN_SVG FUZZ_CORPUS.  Frames are taken
with headless Chromium: a test-only page holds the SVG, pauses its
animations and seeks them to chosen moments before the screenshot, so that
no frame lands late.  The robot is found in the screenshot by its colour,
and the clock's text is read from the page's DOM.  When each line plays
comes from this test's own timetable; where the robot should be then, from
the strokes the picture draws for that line.
"""

import html
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

from png_image import decode_png, render_svg

MOTION_PLAN = ""
PLAN_SVG = ""
FUZZ_CORPUS = ""
HANG_GUARD = 120.0
SVG = "{http://www.w3.org/2000/svg}"
COLOURS = ["#0072b2", "#d55e00", "#009e73", "#cc79a7", "#555555"]
ROBOT = (0xff, 0x7f, 0x0e)
PLAYING = 12.0
HOLD = 2.0
# How far the robot's centre, found in a screenshot, may be from where the
# drawing has it.  The orange blob's centroid sits a little behind the
# triangle's, the point the robot is driven by: the black outline and the
# anti-aliased edges take more of the narrow point than of the broad back.
# That came to at most 0.73 px on these plans, so a pixel is enough.
TOLERANCE = 1.0
# A plan written by hand: two whole turns and more, a run backwards, a turn
# on the spot in the middle, and an arc after it.
HAND_PLAN = b"2 1 14\n-1 0 3\n0 -1 2\n1 0.5 2\n0 0 0\n"
# A run, half of it back, then on over both: the last two lines are drawn
# moved aside, with connectors.
DRIVEN_BACK_OVER = b"1 0 1\n-1 0 0.5\n1 0 5\n0 0 0\n0 0 0\n"


def run(program, given, *args):
    return subprocess.run([program, *args], input=given, capture_output=True,
                          timeout=HANG_GUARD, check=False)


def plan_of(speed, population):
    return run(MOTION_PLAN, f"{speed}\n{population}\nx\n".encode()).stdout


def plan_lines(plan):
    text = re.sub(rb"^Please[^:]*: Please[^:]*: ", b"", plan).decode()
    return [tuple(float(v) for v in line.split()) for line in text.splitlines()[:5]]


# The robot's own geometry, from the rules: a line (v, w, t) drives for t at
# speed v while the heading turns at rate w.

def moves(line):
    return line[0] != 0 and line[2] != 0


def plays(line):
    return moves(line) or line[1] * line[2] != 0


def drive(pose, line, fraction=1.0):
    """The pose after fraction of a line: along the chord of its arc."""
    x, y, heading = pose
    speed, rate, duration = line
    length, angle = speed * duration * fraction, rate * duration * fraction
    if not moves(line):
        return (x, y, heading + angle)
    chord = length if angle == 0 else length * math.sin(angle / 2) / (angle / 2)
    return (x + chord * math.cos(heading + angle / 2), y + chord * math.sin(heading + angle / 2),
            heading + angle)


def poses(lines):
    found = [(0.0, 0.0, 0.0)]
    for line in lines:
        found.append(drive(found[-1], line))
    return found


def timetable(lines, seconds):
    """(begin, length) of each line's play: a second for each line that
    moves or turns when there is time for that, the rest in proportion to
    the durations' magnitudes."""
    total = sum(abs(line[2]) for line in lines)
    playing = sum(1 for line in lines if plays(line))
    floor = 1.0 if seconds >= playing else 0.0
    rest = seconds - floor * playing
    windows, at = [], 0.0
    for line in lines:
        length = (floor if plays(line) else 0.0) + (rest * abs(line[2]) / total if total else 0.0)
        windows.append((at, length))
        at += length
    return windows


def whole_turns(line):
    return moves(line) and abs(line[1] * line[2]) >= 2 * math.pi


class Moment:
    """A moment of play: which line plays (None in the hold at the end), the
    robot's heading in the world then and the plan's time then."""

    def __init__(self, name, seconds, heading, line, plan_time):
        self.name, self.seconds, self.heading, self.line, self.plan_time = (
            name, seconds, heading, line, plan_time)


def turned(line):
    """How far a line turns the robot as it is shown: many turns on the spot
    are shown as one and the rest."""
    angle = line[1] * line[2]
    if not moves(line) and abs(angle) >= 2 * math.pi:
        return math.copysign(2 * math.pi + math.fmod(abs(angle), 2 * math.pi), angle)
    return angle


def moments(lines, seconds):
    """The start; just after the start, the middle and just before the end
    of each line's window of play, so that each line's first and last
    stretch is seen and not the next line's; the hold at the end, and a
    moment once play has started again."""
    windows, start, chosen = timetable(lines, seconds), poses(lines), []
    first = next((i for i, window in enumerate(windows) if window[1] > 0), None)
    chosen.append(Moment("start", 0.0, start[0][2], first, 0.0))
    before = 0.0
    for i, line in enumerate(lines):
        begin, length = windows[i]
        for fraction in (0.02, 0.5, 0.98) if length > 0 else ():
            chosen.append(Moment(f"line {i + 1} at {fraction:.0%} of its play",
                                 begin + fraction * length, start[i][2] + fraction * turned(line),
                                 i, before + fraction * abs(line[2])))
        before += abs(line[2])
    chosen.append(Moment("hold at the end", seconds + HOLD / 2, start[-1][2], None, before))
    again = chosen[1]
    chosen.append(Moment("played again", seconds + HOLD + again.seconds, again.heading,
                         again.line, again.plan_time))
    return chosen


# The views of the picture, from its own strokes: each plan line's strokes
# that the robot drives, as short straight pieces on the picture.

def numbers(text):
    return [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", text)]


STEP = 0.25
ANGLE_STEP = 0.05


def arc_points(start, radius, large, sweep, end):
    """Points along the arc of an SVG "A r,r 0 large sweep x,y" from start,
    with y pointing down, each with the direction of travel there as an
    angle with y pointing up; the first point is start."""
    (x0, y0), (x1, y1) = start, end
    if (x0, y0) == (x1, y1):
        return []
    # Half the chord, in a frame centred between the ends.
    hx, hy = (x0 - x1) / 2, (y0 - y1) / 2
    # Radii too small to span the ends (numbers written rounded) are scaled
    # up until they just do, as SVG renderers do.
    radius = max(abs(radius), math.hypot(hx, hy))
    factor = math.sqrt(max(0.0, radius * radius / (hx * hx + hy * hy) - 1))
    if large == sweep:
        factor = -factor
    cx, cy = factor * hy + (x0 + x1) / 2, -factor * hx + (y0 + y1) / 2
    first = math.atan2(y0 - cy, x0 - cx)
    swept = math.remainder(math.atan2(y1 - cy, x1 - cx) - first, 2 * math.pi)
    if abs(math.pi - abs(swept)) < 1e-9:
        # Half a circle: which half is the sweep flag's alone.
        swept = math.pi if sweep else -math.pi
    elif sweep and swept < 0:
        swept += 2 * math.pi
    elif not sweep and swept > 0:
        swept -= 2 * math.pi
    # Fine in length, and in direction too on arcs far smaller than a pixel.
    count = max(math.ceil(radius * abs(swept) / STEP), math.ceil(abs(swept) / ANGLE_STEP))
    points = []
    for k in range(count + 1):
        angle = first + swept * k / count
        # A positive sweep turns clockwise on the screen, y pointing down.
        direction = angle + math.copysign(math.pi / 2, swept)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle),
                       math.atan2(-math.sin(direction), math.cos(direction))))
    return points


def line_points(start, end):
    if start == end:
        return []
    heading = math.atan2(-(end[1] - start[1]), end[0] - start[0])
    count = math.ceil(math.dist(start, end) / STEP)
    return [(start[0] + (end[0] - start[0]) * k / count,
             start[1] + (end[1] - start[1]) * k / count, heading) for k in range(count + 1)]


def path_segments(data):
    """Path data of M, L and A commands as short straight segments, each
    (from, to, directions of travel at its ends); a move that draws
    nothing more is a segment from a place to itself, with no direction."""
    tokens = re.findall(r"[A-Za-z]|-?\d*\.?\d+(?:[eE][-+]?\d+)?", data)
    segments, at, command, place, drawn = [], 0, None, None, True
    while at < len(tokens):
        if tokens[at].isalpha():
            command, at = tokens[at], at + 1
        if command not in ("M", "L", "A"):
            raise ValueError(f"path command {command} in {data}")
        size = 7 if command == "A" else 2
        values = [float(v) for v in tokens[at:at + size]]
        at += size
        end = (values[-2], values[-1])
        if command == "M":
            if not drawn:
                segments.append((place, place, ()))
            place, drawn, command = end, False, "L"
            continue
        points = (arc_points(place, values[0], values[3], values[4], end) if command == "A"
                  else line_points(place, end))
        segments += [(a[:2], b[:2], (a[2], b[2])) for a, b in zip(points, points[1:])]
        place, drawn = end, drawn or bool(points)
    if place is not None and not drawn:
        segments.append((place, place, ()))
    return segments


def reach(segments, place):
    """How near place comes to the segments, and the directions of travel
    along them wherever they pass within TOLERANCE of it."""
    nearest, directions = math.inf, []
    for (ax, ay), (bx, by), ends in segments:
        dx, dy = bx - ax, by - ay
        along = 0.0 if dx == dy == 0 else ((place[0] - ax) * dx + (place[1] - ay) * dy) / (
            dx * dx + dy * dy)
        along = min(1.0, max(0.0, along))
        distance = math.hypot(ax + along * dx - place[0], ay + along * dy - place[1])
        nearest = min(nearest, distance)
        if distance <= TOLERANCE:
            directions += ends
    return nearest, directions


class View:
    """The main view (frame None) or an inset (frame its clip rect): the
    segments of each plan line's drivable strokes in it, in drawing order,
    and where its start mark and end dot are."""

    def __init__(self, frame, elements):
        self.frame, self.lines, self.start, self.end = frame, {}, None, None
        for element in elements:
            if element.tag == SVG + "path" and element.get("class") in ("line", "connector"):
                self.lines.setdefault(COLOURS.index(element.get("stroke")), []).extend(
                    path_segments(element.get("d")))
            elif element.tag == SVG + "circle":
                place = (float(element.get("cx")), float(element.get("cy")))
                if element.get("fill") == "#000":
                    self.end = place
                elif element.get("fill") == "#fff":
                    self.start = place

    def holds(self, place):
        return self.frame is not None and (self.frame[0] <= place[0] <= self.frame[2] and
                                           self.frame[1] <= place[1] <= self.frame[3])

    def spot(self, line):
        """Where the robot turns on the spot or waits during line: the end of
        the strokes of the last line before it that has some here, else the
        start."""
        before = [i for i in self.lines if i < line]
        return self.lines[max(before)][-1][1] if before else self.start

    def name(self):
        return "main view" if self.frame is None else f"inset at {self.frame[:2]}"


def views(svg):
    """The main view and each inset, from the groups clipped to an inset's
    rect (its drawing and its robot's) and the picture's own children."""
    root = ET.fromstring(svg)
    clips = {c.get("id"): c.find(SVG + "rect") for c in root.iter(SVG + "clipPath")}
    insets = {}
    for g in root.iter(SVG + "g"):
        if g.get("clip-path"):
            insets.setdefault(g.get("clip-path")[5:-1], []).extend(g.iter())
    found = [View(None, list(root))]
    for name, elements in insets.items():
        x, y = float(clips[name].get("x")), float(clips[name].get("y"))
        found.append(View((x, y, x + float(clips[name].get("width")),
                           y + float(clips[name].get("height"))), elements))
    return found


def legend_rows(svg):
    """Where the legend starts, and the baseline of each plan line's first
    row in it, on the picture."""
    legend = next(g for g in ET.fromstring(svg).iter(SVG + "g") if g.get("id") == "legend")
    top = numbers(legend.get("transform"))[1]
    rows = [top + min(numbers(g.get("transform"))[1] for g in legend.iter(SVG + "g")
                      if (g.get("aria-label") or "").startswith(f"Line {i + 1}:"))
            for i in range(5)]
    return top, rows


# Frames in Chromium.

CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                  "--force-device-scale-factor=1",
                  # Only so that the page's own seeking has run before the
                  # capture; the frames themselves are sought, not waited for.
                  "--virtual-time-budget=2000"]

PAGE_SCRIPT = """<script>
window.addEventListener('load', () => setTimeout(() => {
  const moments = %s, clocks = [];
  document.querySelectorAll('iframe').forEach((frame, i) => {
    const svg = frame.contentDocument.querySelector('svg');
    svg.pauseAnimations();
    svg.setCurrentTime(moments[i]);
    clocks.push([...svg.querySelectorAll('#clock g.time')]
      .filter(g => getComputedStyle(g).visibility === 'visible')
      .map(g => 'Plan time: ' + g.getAttribute('aria-label')));
  });
  document.getElementById('clocks').textContent = JSON.stringify(clocks);
}, 0));
</script>"""


def frames(svg, seconds, folder):
    """A screenshot of the picture at each moment, one under the other, and
    the clock texts shown at each."""
    root = ET.fromstring(svg)
    width, height = int(float(root.get("width"))), int(float(root.get("height")))
    inner = ("<!DOCTYPE html><html><head><style>html,body{margin:0}svg{display:block}"
             "</style></head><body>" + svg.decode().split("?>", 1)[1] + "</body></html>")
    page = ("<!DOCTYPE html><html><head><style>html,body{margin:0;overflow:hidden}"
            "iframe{display:block;border:0}</style></head><body>" +
            "".join(f'<iframe srcdoc="{html.escape(inner)}" width="{width}" height="{height}">'
                    "</iframe>" for _ in seconds) +
            '<pre id="clocks"></pre>' + PAGE_SCRIPT % json.dumps(seconds) + "</body></html>")
    page_path, shot = os.path.join(folder, "page.html"), os.path.join(folder, "frames.png")
    with open(page_path, "w", encoding="utf-8") as out:
        out.write(page)

    def chromium(*args):
        profile = tempfile.mkdtemp(dir=folder)
        return subprocess.run(["chromium", *CHROMIUM_FLAGS, f"--user-data-dir={profile}", *args,
                               "file://" + page_path], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=HANG_GUARD, check=True).stdout

    chromium(f"--window-size={width},{height * len(seconds)}", f"--screenshot={shot}")
    dom = chromium("--dump-dom").decode()
    clocks = json.loads(html.unescape(re.search(r'<pre id="clocks">(.*?)</pre>', dom, re.S)
                                      .group(1)))
    with open(shot, "rb") as png:
        return decode_png(png.read()), height, clocks


def is_robot(row, x):
    return abs(row[x] - ROBOT[0]) + abs(row[x + 1] - ROBOT[1]) + abs(row[x + 2] - ROBOT[2]) < 60


def blobs(image, top, bottom):
    """Each patch of the robot's colour between rows top and bottom: its
    centre, and the direction from it to its farthest pixel, the point."""
    rows, size = image
    found = set()
    for y in range(top, bottom):
        row = rows[y]
        for x in range(0, len(row), size):
            if is_robot(row, x):
                found.add((x // size, y))
    patches = []
    while found:
        patch, todo = [], [found.pop()]
        while todo:
            x, y = todo.pop()
            patch.append((x, y))
            for near in [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]:
                if near in found:
                    found.remove(near)
                    todo.append(near)
        if len(patch) < 20:
            continue
        # Pixel (x, y) covers the square from (x, y) to (x + 1, y + 1).
        cx = sum(p[0] for p in patch) / len(patch) + 0.5
        cy = sum(p[1] for p in patch) / len(patch) + 0.5 - top
        tip = max(patch, key=lambda p: (p[0] + 0.5 - cx) ** 2 + (p[1] + 0.5 - top - cy) ** 2)
        patches.append(((cx, cy), math.atan2(-(tip[1] + 0.5 - top - cy), tip[0] + 0.5 - cx)))
    return patches


def clock_value(text):
    """The number a clock text shows, as "57.9", "12 300" or "1.23 × 10⁻⁴"."""
    shown = text.removeprefix("Plan time: ").replace("\u2009", "")
    if " × 10" not in shown:
        return float(shown)
    mantissa, power = shown.split(" × 10")
    power = power.translate(str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹⁻", "0123456789-"))
    return float(mantissa) * 10 ** int(power)


def angle_between(a, b):
    return abs(math.remainder(a - b, 2 * math.pi))


class InTheBrowser(unittest.TestCase):
    """Frames of each plan, at the start, inside each line, in the hold and
    once play has started again."""

    PLANS = [("speed 10, population 100000", None, "10", 100000),
             ("speed 250000, population 24999: an inset", None, "250000", 24999),
             ("by hand: whole turns, backwards, a turn on the spot", HAND_PLAN),
             ("a line driven back over", DRIVEN_BACK_OVER),
             ("speed 1, population 1", None, "1", 1)]

    watched = {}

    @classmethod
    def setUpClass(cls):
        if shutil.which("chromium") is None:
            raise RuntimeError("chromium is missing; ./setup --tests installs it")

    def watch(self, case):
        """Each plan is watched once, for all the tests that look at it."""
        if case[0] not in self.watched:
            self.watched[case[0]] = self.take_frames(case)
        return self.watched[case[0]]

    def take_frames(self, case):
        plan = case[1] if case[1] is not None else plan_of(case[2], case[3])
        lines = plan_lines(plan)
        done = run(PLAN_SVG, plan, "--animate")
        self.assertEqual((done.stderr, done.returncode), (b"", 0))
        svg = done.stdout
        chosen = moments(lines, PLAYING)
        with tempfile.TemporaryDirectory() as folder:
            image, height, clocks = frames(svg, [m.seconds for m in chosen], folder)
        return svg, lines, chosen, image, height, clocks

    def test_the_robot_drives_the_plan(self):
        for case in self.PLANS:
            svg, lines, chosen, image, height, clocks = self.watch(case)
            legend = legend_rows(svg)[0]
            shown = views(svg)
            for k, moment in enumerate(chosen):
                with self.subTest(plan=case[0], moment=moment.name):
                    found = []
                    for centre, pointing in blobs(image, k * height, k * height + int(legend)):
                        # What is seen inside an inset is that inset's robot.
                        view = next((v for v in shown if v.holds(centre)), shown[0])
                        found.append((view, centre, pointing))
                    self.assertIn(shown[0], [view for view, _, _ in found],
                                  f"no robot in the main view, only at {[c for _, c, _ in found]}")
                    for view, centre, pointing in found:
                        self.check_robot(lines, moment, view, centre, pointing)

    def check_robot(self, lines, moment, view, centre, pointing):
        """The robot is on the strokes of the line playing, at the spot where
        it turns or waits, or at the end dot in the hold, and points as the
        plan has it there."""
        robot = f"robot at ({centre[0]:.2f}, {centre[1]:.2f}) in the {view.name()}"
        line = None if moment.line is None else lines[moment.line]
        headings = [moment.heading]
        if line is not None and moves(line):
            place = f"line {moment.line + 1}'s strokes"
            distance, directions = reach(view.lines.get(moment.line, []), centre)
            # Driven backwards, the robot faces away from where it goes.
            turn = math.pi if line[0] * line[2] < 0 else 0.0
            headings = [] if whole_turns(line) else [d + turn for d in directions]
        else:
            place = view.end if line is None else view.spot(moment.line)
            self.assertIsNotNone(place, f"{robot}, which has no end dot or start mark")
            distance = math.dist(place, centre)
        self.assertLessEqual(distance, TOLERANCE, f"{robot} is {distance:.2f} px from {place}")
        if headings:
            shown = sorted({round(math.remainder(h, 2 * math.pi), 2) for h in headings})
            self.assertLess(min(angle_between(pointing, h) for h in headings), 0.45,
                            f"{robot} points at {pointing:.2f} rad, not along any of {shown}")

    def test_the_legend_points_at_the_line_being_driven(self):
        svg, lines, chosen, image, height, clocks = self.watch(self.PLANS[2])
        rows = legend_rows(svg)[1]
        pixels, size = image
        for k, moment in enumerate(chosen):
            with self.subTest(moment=moment.name):
                pointed = [i for i, row in enumerate(rows)
                           if sum(1 for y in range(int(row) - 14, int(row) + 2)
                                  for x in range(24 * size, 44 * size, size)
                                  if is_robot(pixels[k * height + y], x)) > 20]
                self.assertEqual(pointed, [] if moment.line is None else [moment.line])

    def test_the_ink_stands_an_edge_in_from_every_side(self):
        # As Chromium draws each frame, robot, pointer and clock included,
        # no ink lies nearer than 20 pixels to an edge, and some lies within
        # 28 of each.
        for case in self.PLANS:
            svg, lines, chosen, image, height, clocks = self.watch(case)
            pixels, size = image
            width = len(pixels[0]) // size
            for k, moment in enumerate(chosen):
                with self.subTest(plan=case[0], moment=moment.name):
                    inked = [(x, y) for y in range(height) for x in range(width)
                             if min(pixels[k * height + y][x * size:x * size + 3]) < 200]
                    xs, ys = [x for x, _ in inked], [y for _, y in inked]
                    margins = (min(xs), min(ys), width - 1 - max(xs), height - 1 - max(ys))
                    for side, gap in zip(("left", "top", "right", "bottom"), margins):
                        self.assertGreaterEqual(gap, 20, f"{side}: {margins}")
                        self.assertLessEqual(gap, 28, f"{side}: {margins}")

    def test_the_clock_shows_the_plan_s_time(self):
        for case in self.PLANS[0], self.PLANS[2]:
            svg, lines, chosen, image, height, clocks = self.watch(case)
            for moment, shown in zip(chosen, clocks):
                with self.subTest(plan=case[0], moment=moment.name):
                    self.assertEqual(len(shown), 1, shown)
                    value = clock_value(shown[0])
                    # It ticks at least ten times a line, and keeps three digits.
                    step = 0 if moment.line is None else abs(lines[moment.line][2]) / 10
                    self.assertLessEqual(value, moment.plan_time * 1.005 + 1e-12)
                    self.assertGreaterEqual(value, (moment.plan_time - step) * 0.995)


class WithoutABrowser(unittest.TestCase):

    def test_the_animation_only_adds_to_the_picture(self):
        """Taking the animation away leaves the picture plan_svg draws
        without --animate, and without it there is no animation at all."""
        for plan in [plan_of("10", 100000), plan_of("250000", 24999), HAND_PLAN]:
            with self.subTest(plan=plan[:30]):
                plain = run(PLAN_SVG, plan).stdout
                self.assertNotIn(b"<set", plain)
                self.assertNotIn(b"<animate", plain)
                animated = ET.fromstring(run(PLAN_SVG, plan, "--animate").stdout)

                def animates(element):
                    return any(e.tag.removeprefix(SVG) in ("set", "animate", "animateMotion",
                                                            "animateTransform")
                               for e in element.iter())

                for parent in list(animated.iter()):
                    for child in list(parent):
                        if animates(child) or "robot" in (child.get("id") or ""):
                            parent.remove(child)
                # and the outlines of the glyphs that only the clock uses.
                used = {use.get("href") for use in animated.iter(SVG + "use")}
                defs = next(animated.iter(SVG + "defs"))
                for glyph in list(defs.iter(SVG + "path")):
                    if (glyph.get("id") or "").startswith("g") and f"#{glyph.get('id')}" not in used:
                        defs.remove(glyph)
                still = ET.fromstring(plain)
                self.assertEqual(float(animated.get("height")), float(still.get("height")) + 22)
                for tree in animated, still:
                    del tree.attrib["height"], tree.attrib["viewBox"]
                self.assertEqual(ET.tostring(animated), ET.tostring(still))

    def test_a_still_renderer_shows_the_robot_at_the_end(self):
        plan = plan_of("10", 100000)
        svg = run(PLAN_SVG, plan, "--animate").stdout
        end = re.search(rb'<circle cx="([^"]+)" cy="([^"]+)" r="5" fill="#000"/>', svg)
        found = blobs(render_svg(svg, HANG_GUARD), 0, int(legend_rows(svg)[0]))
        self.assertEqual(len(found), 1, found)
        self.assertLess(math.dist(found[0][0], (float(end.group(1)), float(end.group(2)))), 3)
        self.assertLess(angle_between(found[0][1], poses(plan_lines(plan))[-1][2]), 0.45)

    def test_the_clock_at_rest_shows_the_whole_plan_s_time(self):
        cases = [(PLAN_10_100000_LINES, "57.9"), (b"0 1 0.000123\n" + ZEROS * 4, "0.000123"),
                 (b"0 1 0.0000123\n" + ZEROS * 4, "1.23 × 10⁻⁵"),
                 (b"0 1 12345\n" + ZEROS * 4, "12\u2009300"),
                 (b"0 1 999.96\n" + ZEROS * 4, "1000"),
                 (b"0 1 -2\n0 0 -0.5\n" + ZEROS * 3, "2.50"),
                 (b"0 1 1e7\n0 1 2.5e7\n" + ZEROS * 3, "3.50 × 10⁷"),
                 (b"0 0 1e308\n0 0 1e308\n" + ZEROS * 3, "\u221e"),
                 (ZEROS * 5, "0")]
        for plan, shown in cases:
            with self.subTest(plan=plan):
                svg = run(PLAN_SVG, plan, "--animate").stdout.decode()
                clock = svg[svg.index('<g id="clock">'):]
                self.assertTrue(clock.startswith('<g id="clock">\n<g aria-label="Plan time:"'))
                self.assertRegex(clock, f'<g aria-label="{re.escape(shown)}" [^>]*class="time"')

    def check_times(self, svg, plan, seconds):
        """Every time is a clock value of at most 9 significant digits, no
        duration is 0, play lasts seconds, and each line of plan that moves
        or turns plays: the legend points at it for a while."""
        for kind, text in re.findall(r'\b(begin|dur)="([^"]*)"', svg):
            for clock in re.split(r"[;+]", text):
                if clock in ("playing.begin", "playing.end"):
                    continue
                self.assertRegex(clock, r"^\d+(\.\d+)?s$")
                self.assertLessEqual(len(clock[:-1].replace(".", "").lstrip("0")), 9, clock)
                if kind == "dur":
                    self.assertGreater(float(clock[:-1]), 0, clock)
        playing = re.search(r'id="playing"[^>]*dur="([\d.]+)s"', svg)
        self.assertAlmostEqual(float(playing.group(1)), seconds, delta=5e-5)
        lines = [[float(field) for field in line.split()] for line in plan.splitlines()]
        plays = [line for line in lines if (line[0] != 0 and line[2] != 0) or line[1] * line[2] != 0]
        self.assertGreaterEqual(svg.count("l-12,-6 v12 z"), len(plays))

    def test_every_playing_time_taken_plays_every_line(self):
        # Four lines that move or turn, one far longer than the rest.
        plan = b"1 0 1e-9\n1 1 1e9\n0 1 1\n-1 0 1\n0 0 0\n"
        for value, seconds in [(None, 12), ("0.5", 0.5), ("0x0.8p0", 0.5),
                               ("0.50000001", 0.50000001), ("1", 1), ("3.0", 3), ("0x10", 16),
                               ("1e3", 1000), ("+20", 20), ("12345.678901", 12345.678901),
                               ("86399.99999", 86399.99999), ("86400", 86400),
                               ("8.64e4", 86400)]:
            argument = "--animate" if value is None else f"--animate={value}"
            with self.subTest(argument=argument):
                done = run(PLAN_SVG, plan, argument)
                self.assertEqual((done.stderr, done.returncode), (b"", 0))
                self.assertEqual(done.stdout.decode().count("l-12,-6 v12 z"), 4)
                self.check_times(done.stdout.decode(), plan, seconds)

    def test_every_corpus_plan_animates_to_well_formed_svg(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in sorted(os.listdir(FUZZ_CORPUS)):
                with open(os.path.join(FUZZ_CORPUS, name), "rb") as seed:
                    plan = seed.read()
                for option in ["--animate", "--animate=0.5", "--animate=86400"]:
                    with self.subTest(seed=name, option=option):
                        done = run(PLAN_SVG, plan, option)
                        plain = run(PLAN_SVG, plan)
                        self.assertEqual((done.returncode, done.stderr),
                                         (plain.returncode, plain.stderr))
                        if done.returncode != 0:
                            continue
                        self.assertIsNone(re.search(rb".{0,80}(nan|inf).{0,20}", done.stdout))
                        seconds = float(option.partition("=")[2] or 12)
                        self.check_times(done.stdout.decode(), read_plan(plan), seconds)
                        path = os.path.join(folder, "a.svg")
                        with open(path, "wb") as out:
                            out.write(done.stdout)
                        subprocess.run(["xmllint", "--noout", path], check=True,
                                       timeout=HANG_GUARD)


def read_plan(text):
    """The five plan lines of a plan or of motion_plan's whole output."""
    for words in [b"Please enter the maximum safe speed for the robot: ",
                  b"Please enter the population of the alien planet: ",
                  b"Hit any key and press ENTER to continue.."]:
        text = text.replace(words, b"\n")

    def numbers(line):
        try:
            return len([float(field) for field in line.split()]) == 3
        except ValueError:
            return False
    return b"\n".join([line for line in text.splitlines() if numbers(line)][:5])


ZEROS = b"0 0 0\n"
PLAN_10_100000_LINES = (b"7.500000 0.158175 31.610592\n7.500000 -0.158175 6.322118\n"
                        b"7.500000 0.000000 0.000000\n0 0.100000 20.000000\n0 0 0\n")

if __name__ == "__main__":
    MOTION_PLAN = os.path.abspath(sys.argv.pop(1))
    PLAN_SVG = os.path.abspath(sys.argv.pop(1))
    FUZZ_CORPUS = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
