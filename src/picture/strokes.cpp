// A view's strokes: lines on the page, moved aside to parallel curves where
// they are driven again, their connectors, and the robot's legs over them.
#include "strokes.hpp"
#include "page_index.hpp"
#include "palette.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>

namespace {

// How long, in pixels, a line runs close to an earlier one when it is
// taken to drive over it, and how many times at most it is moved aside;
// how close, and how far each time, the medium says.
constexpr double retraced_run = 20;
// Enough to clear the four lines before the last where their strokes lie
// a few pixels apart, as rings of nearly one radius do: a step may land
// on the next of them.
constexpr int most_steps = 6;
// An arc moved towards its centre keeps at least this radius, else it is
// moved outward instead.
constexpr double tightest_moved = 10;
// Wider circles than this are drawn as straight stretches: no renderer
// bends them visibly, and some lose precision on them.
constexpr double widest_arc = 1e5;
// How much of a neighbour an inset draws, along it from where it meets
// the lines the inset enlarges.
constexpr double neighbour_reach = 400;

constexpr double line_width = 2.5;
constexpr double connector_width = 1.5;

// The robot's left on the page, for a world heading.
point left_of(double heading)
{
    return {-std::sin(heading), -std::cos(heading)};
}

point moved(point p, point towards, double by)
{
    return {p.x + towards.x * by, p.y + towards.y * by};
}

// Whether two points print as the same hundredth of a pixel.
bool same_print(point a, point b)
{
    return std::round(a.x * 100) == std::round(b.x * 100) &&
           std::round(a.y * 100) == std::round(b.y * 100);
}

// The signed radius of a moving line's circle on the page, positive when
// its centre lies to the robot's left; infinite for a straight run.
double signed_radius(const projection& v, const plan_segment& motion)
{
    const double angle = sweep(motion);
    return angle == 0 ? HUGE_VAL : run_length(motion) / angle * v.scale;
}

// How far one step aside moves a line: the medium's step, or, where it
// steps further across the page than up it, as a grid of cells does, the
// least move that takes a straight run a step either way; an arc, whose
// direction turns, the whole step.
double side_step_for(const pose& from, const plan_segment& motion, const medium& m)
{
    if (m.side_step == m.side_step_up || sweep(motion) != 0)
        return m.side_step;
    const point left = left_of(from.heading);
    const double up = std::fabs(left.x) > 0 ? m.side_step_up / std::fabs(left.x) : HUGE_VAL;
    const double across = std::fabs(left.y) > 0 ? m.side_step / std::fabs(left.y) : HUGE_VAL;
    return std::min(up, across);
}

// The offset of step steps to one side of the robot (+1 its left, -1 its
// right), or to the other where a tight arc would close up, so that a
// moved arc stays concentric.
double offset_for(const projection& v, const pose& from, const plan_segment& motion, int step,
                  double side, const medium& m)
{
    const double wanted = side_step_for(from, motion, m) * step * side;
    const double radius = signed_radius(v, motion);
    const bool inward = radius * side > 0;
    return inward && std::isfinite(radius) && std::fabs(radius) - std::fabs(wanted) < tightest_moved
               ? -wanted
               : wanted;
}

// A moving motion from a pose as the page draws it, offset pixels to the
// robot's left: a straight run moved, an arc concentric with its own.
stroke stroke_of(const projection& v, const pose& from, const plan_segment& motion, double offset)
{
    const std::vector<pose> ends = piece_poses(from, motion);
    const double radius = signed_radius(v, motion);
    const double drawn_radius = std::fabs(radius - offset);
    const bool straight = !std::isfinite(radius) || drawn_radius > widest_arc;
    const auto at = [&v, offset](const pose& p) {
        return moved(on_screen(v, {p.x, p.y}), left_of(p.heading), offset);
    };
    // The part of a line so short that its duration rounds to nothing
    // leaves its spot no more than a wait does.
    if (ends.empty())
        return {at(from), {}};
    stroke s{at(ends.front()), {}};
    point last = s.from;
    for (std::size_t k = 1; k < ends.size(); ++k) {
        const point p = at(ends[k]);
        // SVG draws nothing for a piece whose ends print as one point; the
        // last piece drawn still ends where the line does, where the next
        // starts, though it prints the same.
        if (same_print(p, last)) {
            if (k + 1 == ends.size() && !s.pieces.empty())
                s.pieces.back().to = p;
            continue;
        }
        s.pieces.push_back({p, straight ? 0 : drawn_radius, sweep(motion) < 0});
        last = p;
    }
    return s;
}

point stroke_end(const stroke& s)
{
    return s.pieces.empty() ? s.from : s.pieces.back().to;
}

// The centre of an arc piece from a, and the angle it turns through on
// the page, y pointing down: positive when clockwise.
struct arc_turn {
    point centre;
    double start;
    double angle;
};

arc_turn turn_of(point a, const stroke_piece& piece)
{
    const point b = piece.to;
    const double half = distance(a, b) / 2;
    const double rise = std::sqrt(std::max(piece.radius * piece.radius - half * half, 0.0));
    const point across = {-(b.y - a.y) / (2 * half), (b.x - a.x) / (2 * half)};
    const point middle = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    for (const double side : {1.0, -1.0}) {
        const point c = moved(middle, across, side * rise);
        const double start = std::atan2(a.y - c.y, a.x - c.x);
        double angle = std::remainder(std::atan2(b.y - c.y, b.x - c.x) - start, two_pi);
        if (rise == 0)
            angle = piece.clockwise ? std::numbers::pi : -std::numbers::pi;
        if ((angle >= 0) == piece.clockwise)
            return {c, start, angle};
    }
    return {middle, 0, 0};
}

double piece_length(point a, const stroke_piece& piece)
{
    if (piece.radius == 0)
        return distance(a, piece.to);
    return piece.radius * std::fabs(turn_of(a, piece).angle);
}

// Calls visit with points along a stroke at most spacing pixels apart,
// its ends included, in order, and how far along the stroke each lies
// from the one before, until it returns false: a question answered near
// the start need not work out the rest.
template <typename visitor> void walk_stroke(const stroke& s, double spacing, visitor&& visit)
{
    if (!visit(s.from, 0.0))
        return;
    point a = s.from;
    for (const stroke_piece& piece : s.pieces) {
        const double length = piece_length(a, piece);
        const double steps = std::ceil(length / spacing);
        // A piece longer than any page is measured at its ends alone.
        const int count = steps >= 1 && steps < 1e6 ? static_cast<int>(steps) : 1;
        const arc_turn turn = piece.radius == 0 ? arc_turn{} : turn_of(a, piece);
        // Along an arc, each point is the one before turned by a step: a
        // sine and a cosine for the piece, not for every point, which a
        // walk a pixel apart round a ring would spend most of its time on.
        const double step = turn.angle / count;
        const double step_length = length / count;
        const point turn_by = {std::cos(step), std::sin(step)};
        point facing = {std::cos(turn.start), std::sin(turn.start)};
        for (int k = 1; k <= count; ++k) {
            const double t = static_cast<double>(k) / count;
            facing = {facing.x * turn_by.x - facing.y * turn_by.y,
                      facing.x * turn_by.y + facing.y * turn_by.x};
            const point p = k == count ? piece.to
                            : piece.radius == 0
                                ? point{a.x + (piece.to.x - a.x) * t, a.y + (piece.to.y - a.y) * t}
                                : point{turn.centre.x + piece.radius * facing.x,
                                        turn.centre.y + piece.radius * facing.y};
            if (!visit(p, step_length))
                return;
        }
        a = piece.to;
    }
}

// The length of a chain of points.
double chain_length(const std::vector<point>& points)
{
    double length = 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        length += distance(points[k], points[k + 1]);
    return length;
}

// How far a chain of points reaches across or down, whichever is more.
double span_of(const std::vector<point>& points)
{
    if (points.empty())
        return 0;
    const box b = box_of(points);
    return std::max(b.right - b.left, b.bottom - b.top);
}

// The longest run of a stroke's samples for which near says yes, in
// pixels along them.
struct run_along {
    double run;
    double longest;
};

void step_run(run_along& r, bool near, double step)
{
    r.run = near ? r.run + step : 0;
    r.longest = std::max(r.longest, r.run);
}

// The earlier strokes of a view, indexed, and each one's length; and
// those drawn since a later one last asked, measured and indexed only
// once one does: the last stroke drawn is asked of by none.
struct earlier_strokes {
    page_index index;
    std::vector<double> lengths;
    std::vector<stroke> unmeasured;
};

// The strokes drawn since a later one last asked, among those later ones
// may run along.  One that this view draws too small to see hides nothing
// that a later line could: a later one runs over it where it runs.
void measure_earlier(earlier_strokes& earlier)
{
    for (const stroke& s : earlier.unmeasured) {
        std::vector<point> drawn = stroke_points(s, 2);
        if (span_of(drawn) < least_seen)
            continue;
        earlier.lengths.push_back(chain_length(drawn));
        add_chain(earlier.index, std::move(drawn));
    }
    earlier.unmeasured.clear();
}

// Whether a stroke runs along an earlier one: within a few pixels of it
// for 20 pixels on end, or for half its length, if it is shorter.
bool driven_over(const stroke& s, earlier_strokes& earlier)
{
    measure_earlier(earlier);
    // The first stroke drawn has none to run along, and walking it to ask
    // would find none near.
    if (earlier.lengths.empty())
        return false;
    // Too short to see in this view, where moving it would only leave a
    // dot beside a line; an inset enlarges it and judges it there.
    const double length = stroke_length(s);
    if (length < least_seen)
        return false;
    const double along_any_needed = std::min(retraced_run, std::max(1.0, length / 2));
    // Along one for half of it, where that is shorter than 40 pixels:
    // else it would hide a short line.
    // Or for so much of it that less than a stretch to see by is left.
    std::vector<double> needed;
    for (const double other : earlier.lengths) {
        const double leaves = other > seen_stretch ? other - seen_stretch : HUGE_VAL;
        needed.push_back(
            std::min(retraced_run, std::max(1.0, std::min(std::min(length, other) / 2, leaves))));
    }
    // Each sample looked up once, the runs along any earlier stroke and
    // along each one counted together, and done at the first run long
    // enough: a line driven over is most often found so within a few
    // samples.
    // Samples a pixel apart can miss up to a pixel of a run between them:
    // a run that may reach what is needed counts, though only a run there
    // is: where less than a pixel is needed, none at all would count.
    constexpr double spacing = 1;
    const auto reaches = [](double run, double wanted) {
        return run > 0 && run + spacing >= wanted;
    };
    run_along along_any{0, 0};
    std::vector<run_along> along_each(needed.size(), {0, 0});
    // A run along one stroke is a run along any, so where none needs a
    // shorter run than any does, the run along any decides alone, and
    // whether a point is near some stroke is all there is to ask.
    const bool each_decides = std::any_of(needed.begin(), needed.end(), [&](double n) {
        return n < along_any_needed;
    });
    std::vector<std::size_t> near;
    bool over = false;
    walk_stroke(s, spacing, [&](point p, double step) {
        if (!each_decides) {
            step_run(along_any, near_any(earlier.index, p), step);
            over = reaches(along_any.longest, along_any_needed);
            return !over;
        }
        chains_near(earlier.index, p, near);
        step_run(along_any, !near.empty(), step);
        over = reaches(along_any.longest, along_any_needed);
        for (std::size_t c = 0; c < along_each.size() && !over; ++c) {
            step_run(along_each[c], std::binary_search(near.begin(), near.end(), c), step);
            over = reaches(along_each[c].longest, needed[c]);
        }
        return !over;
    });
    return over;
}

// The part of a moving line that a view draws: whole, or as much of it
// as reaches from its start or its end into the view.
plan_segment part_of(const projection& v, const plan_segment& motion, bool whole)
{
    if (whole)
        return motion;
    const double pixels = std::fabs(run_length(motion)) * v.scale;
    const double share = pixels > neighbour_reach ? neighbour_reach / pixels : 1;
    return {motion.speed, motion.turn_rate, motion.duration * share};
}

// A stroke drawn, for a later one to ask of.
void add_earlier(earlier_strokes& earlier, const stroke& s)
{
    earlier.unmeasured.push_back(s);
}

struct drawing {
    const lines_to_draw& lines;
    const motion_plan_lines& plan;
    const medium& m;
    lines_drawn out;
    earlier_strokes earlier;
};

// The longest stretch of a chain of points that keeps clear of what an
// index holds, up to the stretch a line is seen by: no more is asked.
double clear_up_to_seen(const std::vector<point>& chain, const page_index& over)
{
    run_along clear{0, 0};
    for (std::size_t k = 0; k < chain.size() && clear.longest < seen_stretch; ++k)
        step_run(clear, !near_any(over, chain[k]), k == 0 ? 0 : distance(chain[k - 1], chain[k]));
    return clear.longest;
}

// Whether a stroke leaves an earlier one, long enough to be seen by, no
// stretch to see it by clear of it: as a line moved aside off the end of
// a short one does where it bends back across it.
bool leaves_unseen(const stroke& s, earlier_strokes& earlier)
{
    measure_earlier(earlier);
    page_index over = index_of(earlier.index.reach);
    add_chain(over, stroke_points(s, 2));
    const box near = grown(box_of(over.chains.front()), earlier.index.reach);
    return std::any_of(earlier.index.chains.begin(), earlier.index.chains.end(),
                       [&over, &near](const std::vector<point>& chain) {
                           return overlap(box_of(chain), near) &&
                                  chain_length(chain) >= seen_stretch &&
                                  clear_up_to_seen(chain, over) < seen_stretch;
                       });
}

struct stepped_aside {
    double offset;
    stroke path;
};

// The first step to one side of the robot (+1 its left, -1 its right)
// at which a part no longer runs along an earlier stroke, if any does.
std::optional<stepped_aside> first_clear_step(drawing& d, const pose& from,
                                              const plan_segment& motion, double side)
{
    const projection& v = d.lines.shown;
    for (int step = 1; step <= most_steps; ++step) {
        const double offset = offset_for(v, from, motion, step, side, d.m);
        stroke s = stroke_of(v, from, motion, offset);
        if (!driven_over(s, d.earlier))
            return stepped_aside{offset, std::move(s)};
    }
    return std::nullopt;
}

// A part that runs along an earlier stroke, moved aside: to the robot's
// left first; to its right where no step left clears, as where it runs
// back along an arc that bends to its left, or where the step left would
// leave an earlier line too little to see by and the step right would
// not, as where it bends back across the short line it ran along. Where
// neither clears, as far left as it goes.
stepped_aside step_aside(drawing& d, const pose& from, const plan_segment& motion)
{
    std::optional<stepped_aside> left = first_clear_step(d, from, motion, 1);
    if (left && !leaves_unseen(left->path, d.earlier))
        return std::move(*left);
    std::optional<stepped_aside> right = first_clear_step(d, from, motion, -1);
    if (right && (!left || !leaves_unseen(right->path, d.earlier)))
        return std::move(*right);
    if (left)
        return std::move(*left);
    const double offset = offset_for(d.lines.shown, from, motion, most_steps, 1, d.m);
    return {offset, stroke_of(d.lines.shown, from, motion, offset)};
}

// A part of line i from `from`, moved aside as far as it needs; returns
// the indexes of its strokes, connectors included, in the robot's order.
std::vector<std::size_t> add_part(drawing& d, std::size_t i, const pose& from,
                                  const plan_segment& motion, stroke_role role)
{
    const projection& v = d.lines.shown;
    stepped_aside aside = {0, stroke_of(v, from, motion, 0)};
    if (driven_over(aside.path, d.earlier))
        aside = step_aside(d, from, motion);
    const double offset = aside.offset;
    stroke s = std::move(aside.path);
    const bool dashed = run_length(motion) < 0;
    std::vector<std::size_t> added;
    const auto add = [&](stroke_role r, stroke path, double width) {
        added.push_back(d.out.strokes.size());
        d.out.strokes.push_back({i, r, std::move(path), colours[i], width,
                                 dashed && r != stroke_role::connector, offset});
    };
    const point start = on_screen(v, {from.x, from.y});
    const pose to = drive(from, motion);
    const point end = on_screen(v, {to.x, to.y});
    if (offset != 0 && !same_print(start, s.from))
        add(stroke_role::connector, {start, {{s.from, 0, false}}}, connector_width);
    add_earlier(d.earlier, s);
    const point drawn_end = stroke_end(s);
    add(role, std::move(s), line_width);
    if (offset != 0 && !same_print(drawn_end, end))
        add(stroke_role::connector, {drawn_end, {{end, 0, false}}}, connector_width);
    return added;
}

void add_line(drawing& d, std::size_t i, const box& area)
{
    const plan_segment& motion = d.plan[i];
    const pose& from = d.lines.poses[i];
    robot_leg& leg = d.out.robot[i];
    leg = leg_from(d.lines.shown, from, motion, area);
    const line_part part = d.lines.parts[i];
    if (!moves(motion))
        return;
    const projection& v = d.lines.shown;
    if (part == line_part::whole) {
        leg.strokes = add_part(d, i, from, motion, stroke_role::line);
        leg.shown = true;
        const bool draws = std::any_of(leg.strokes.begin(), leg.strokes.end(), [&d](std::size_t k) {
            return !d.out.strokes[k].path.pieces.empty();
        });
        // Too small for this view to draw: the robot waits where it starts.
        if (!draws)
            leg.strokes.clear();
        return;
    }
    if (part == line_part::start || part == line_part::start_and_end)
        add_part(d, i, from, part_of(v, motion, false), stroke_role::neighbour);
    if (part == line_part::end || part == line_part::start_and_end) {
        const plan_segment last = part_of(v, motion, false);
        add_part(d, i, drive_back(d.lines.poses[i + 1], last), last, stroke_role::neighbour);
    }
}

// Whether stroke j would run along the strokes drawn before it, were the
// strokes marked under drawn first.
bool driven_over_after(const std::vector<line_stroke>& strokes, const std::vector<bool>& under,
                       std::size_t j, const medium& m)
{
    earlier_strokes earlier{index_of(m.retraced), {}, {}};
    for (std::size_t k = 0; k < strokes.size(); ++k)
        if (k != j && strokes[k].role != stroke_role::connector && (k < j || under[k]))
            add_earlier(earlier, strokes[k].path);
    return driven_over(strokes[j].path, earlier);
}

// The strokes in the order given, the robot's legs following them.
lines_drawn in_order(lines_drawn drawn, const std::vector<std::size_t>& order)
{
    std::vector<std::size_t> moved_to(order.size());
    lines_drawn out{{}, drawn.robot};
    for (const std::size_t k : order) {
        moved_to[k] = out.strokes.size();
        out.strokes.push_back(std::move(drawn.strokes[k]));
    }
    for (robot_leg& leg : out.robot)
        std::transform(leg.strokes.begin(), leg.strokes.end(), leg.strokes.begin(),
                       [&moved_to](std::size_t k) {
                           return moved_to[k];
                       });
    return out;
}

// An inset's neighbours are there to show where its lines lead: one drawn
// where it runs goes under the lines before it, which it would otherwise
// hide, so long as none of them then runs along it and would have to be
// moved aside; one drawn aside hides nothing and stays on top, showing
// that it runs back over them.
lines_drawn neighbours_under(lines_drawn drawn, const medium& m)
{
    const std::vector<line_stroke>& strokes = drawn.strokes;
    std::vector<bool> under(strokes.size(), false);
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        if (strokes[k].role != stroke_role::neighbour || strokes[k].offset != 0)
            continue;
        under[k] = true;
        for (std::size_t j = 0; j < k && under[k]; ++j)
            under[k] = under[j] || strokes[j].role == stroke_role::connector ||
                       strokes[j].offset != 0 || !driven_over_after(strokes, under, j, m);
    }
    std::vector<std::size_t> order(strokes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_partition(order.begin(), order.end(), [&under](std::size_t k) {
        return under[k];
    });
    return in_order(std::move(drawn), order);
}

// The longest stretch of a stroke, up to seen_stretch, that the strokes
// listed leave clear where they are drawn over it.
double clear_under(const stroke& s, const std::vector<line_stroke>& strokes,
                   const std::vector<std::size_t>& over, const medium& m)
{
    page_index index = index_of(m.retraced);
    for (const std::size_t k : over)
        add_chain(index, stroke_points(strokes[k].path, 2));
    run_along clear{0, 0};
    walk_stroke(s, 1, [&](point p, double step) {
        step_run(clear, !near_any(index, p), step);
        return clear.longest < seen_stretch;
    });
    return clear.longest;
}

// Whether stroke k, drawn over all the others, would run along one of
// them as a line moved aside off it does.
bool runs_along_others(const std::vector<line_stroke>& strokes, std::size_t k, const medium& m)
{
    earlier_strokes others{index_of(m.retraced), {}, {}};
    for (std::size_t j = 0; j < strokes.size(); ++j)
        if (j != k && strokes[j].role != stroke_role::connector)
            add_earlier(others, strokes[j].path);
    return driven_over(strokes[k].path, others);
}

// A line that the strokes drawn after it leave no stretch to be seen by,
// as a short one does that a circle from its end curls back along, or a
// later line crosses at a shallow angle, is drawn over them where that
// shows it and leaves each of them seen as before: it is not moved aside,
// as they run along it for less than that takes.
lines_drawn covered_on_top(lines_drawn drawn, const medium& m)
{
    const std::vector<line_stroke>& strokes = drawn.strokes;
    std::vector<std::size_t> order(strokes.size());
    std::iota(order.begin(), order.end(), 0);
    const auto after = [&order](std::size_t at) {
        return std::vector<std::size_t>(order.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                        order.end());
    };
    const auto seen_at = [&](std::size_t at) {
        return clear_under(strokes[order[at]].path, strokes, after(at), m) >= seen_stretch;
    };
    // Each is lifted once at most: the lines lifted after it may cover it
    // again, and it stays under them.
    std::vector<bool> lifted_once(strokes.size(), false);
    for (std::size_t at = 0; at < order.size();) {
        const std::size_t k = order[at];
        if (strokes[k].role != stroke_role::line || lifted_once[k] || seen_at(at) ||
            clear_under(strokes[k].path, strokes, {}, m) < seen_stretch ||
            runs_along_others(strokes, k, m)) {
            ++at;
            continue;
        }
        lifted_once[k] = true;
        std::vector<bool> was_seen(order.size(), false);
        for (std::size_t j = at + 1; j < order.size(); ++j)
            was_seen[j] = strokes[order[j]].role == stroke_role::line && seen_at(j);
        std::vector<std::size_t> lifted = order;
        std::rotate(lifted.begin() + static_cast<std::ptrdiff_t>(at),
                    lifted.begin() + static_cast<std::ptrdiff_t>(at) + 1, lifted.end());
        std::swap(order, lifted);
        bool keeps = true;
        for (std::size_t j = at; j + 1 < order.size() && keeps; ++j)
            keeps = !was_seen[j + 1] || seen_at(j);
        if (!keeps) {
            std::swap(order, lifted);
            ++at;
        }
    }
    return in_order(std::move(drawn), order);
}

// Calls visit with each of a view's lines' strokes, from the last back,
// and an index of what is drawn over it: the chains given (glyphs, ties,
// outlines) and the strokes drawn after it, as near as a stroke runs over
// another.
template <typename visitor>
void each_line_back(const std::vector<line_stroke>& strokes,
                    const std::vector<std::vector<point>>& chains, const medium& m, visitor&& visit)
{
    page_index later = index_of(m.retraced);
    for (const std::vector<point>& chain : chains)
        add_chain(later, chain);
    // A stroke drawn before every line's is over none of them: it need
    // not be indexed.
    const auto is_line = [](const line_stroke& s) {
        return s.role == stroke_role::line;
    };
    const std::size_t first_line = static_cast<std::size_t>(
        std::find_if(strokes.begin(), strokes.end(), is_line) - strokes.begin());
    for (std::size_t k = strokes.size(); k-- > first_line;) {
        if (is_line(strokes[k]))
            visit(strokes[k], later);
        if (k > first_line)
            add_chain(later, stroke_points(strokes[k].path, 2));
    }
}

// Whether a mark's box, or what is drawn later, covers a point of a
// stroke: the boxes first, as asking them is cheap and they hold all of a
// stroke that leaves the view.
bool covered_at(const page_index& later, const std::vector<box>& marks, point p)
{
    return std::any_of(marks.begin(), marks.end(),
                       [p](const box& b) {
                           return contains(b, p);
                       }) ||
           near_any(later, p);
}

} // namespace

robot_leg leg_from(const projection& v, const pose& from, const plan_segment& motion,
                   const box& area)
{
    const point spot = on_screen(v, {from.x, from.y});
    return {!moves(motion) && contains(grown(area, 1), spot),
            {},
            run_length(motion) < 0,
            spot,
            normal_heading(from.heading),
            sweep(motion)};
}

lines_drawn draw_lines(const lines_to_draw& lines, const motion_plan_lines& plan, const box& area,
                       const medium& m)
{
    drawing d{lines, plan, m, {}, {index_of(m.retraced), {}, {}}};
    for (std::size_t i = 0; i < plan.size(); ++i)
        add_line(d, i, area);
    return covered_on_top(neighbours_under(std::move(d.out), m), m);
}

std::vector<point> stroke_points(const stroke& s, double spacing)
{
    std::vector<point> points;
    walk_stroke(s, spacing, [&points](point p, double) {
        points.push_back(p);
        return true;
    });
    return points;
}

double stroke_length(const stroke& s)
{
    double length = 0;
    point a = s.from;
    for (const stroke_piece& piece : s.pieces) {
        length += piece_length(a, piece);
        a = piece.to;
    }
    return length;
}

per_line<bool> seen_clear(const std::vector<line_stroke>& strokes, const std::vector<box>& marks,
                          const medium& m, const std::vector<std::vector<point>>& chains)
{
    per_line<bool> seen{};
    each_line_back(strokes, chains, m, [&](const line_stroke& measured, const page_index& later) {
        if (seen[measured.line])
            return;
        run_along clear{0, 0};
        walk_stroke(measured.path, 1, [&](point p, double step) {
            step_run(clear, !covered_at(later, marks, p), step);
            return clear.longest < seen_stretch;
        });
        seen[measured.line] = clear.longest >= seen_stretch;
    });
    return seen;
}

std::vector<walked_stroke> walk_clear(const std::vector<line_stroke>& strokes,
                                      const std::vector<box>& marks, const medium& m,
                                      const std::vector<std::vector<point>>& chains,
                                      const per_line<bool>& asked)
{
    std::vector<walked_stroke> walked;
    each_line_back(strokes, chains, m, [&](const line_stroke& measured, const page_index& later) {
        if (!asked[measured.line])
            return;
        walked_stroke w{measured.line, {}};
        walk_stroke(measured.path, 1, [&](point p, double step) {
            w.steps.push_back({p, step, !covered_at(later, marks, p)});
            return true;
        });
        walked.push_back(std::move(w));
    });
    return walked;
}

std::vector<walked_stroke> walk_enlarged(const panel& v, std::vector<box> marks,
                                         const std::vector<std::vector<point>>& chains,
                                         const medium& m)
{
    const box& a = v.area;
    marks.insert(marks.end(), {box{-HUGE_VAL, -HUGE_VAL, a.left, HUGE_VAL},
                               box{a.right, -HUGE_VAL, HUGE_VAL, HUGE_VAL},
                               box{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, a.top},
                               box{-HUGE_VAL, a.bottom, HUGE_VAL, HUGE_VAL}});
    return walk_clear(v.strokes, marks, m, chains, v.enlarges);
}

bool seen_beside(const std::vector<walked_stroke>& walked, std::size_t line, const box& over)
{
    return std::any_of(walked.begin(), walked.end(), [line, &over](const walked_stroke& w) {
        if (w.line != line)
            return false;
        run_along clear{0, 0};
        for (const clear_step& s : w.steps) {
            step_run(clear, s.clear && !contains(over, s.at), s.length);
            if (clear.longest >= seen_stretch)
                return true;
        }
        return false;
    });
}
