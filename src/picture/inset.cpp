// The insets: framed detail views of the lines too small to see beside the
// rest of the path, each where it hides no part of the drawing.
#include "inset.hpp"
#include "readable_numbers.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

namespace {

// A line whose drawing spans fewer pixels than this is too small to see.
constexpr double visible = 8;
// A line is seen in the main view where it draws a stretch this long,
// clear of the marks at its ends; a shorter one is enlarged in an inset.
constexpr double seen_length = 28;
// Nor is a line seen whose drawing, a small circle perhaps, spans less.
constexpr double seen_span = 16;
constexpr double inset_width = 240;
constexpr double inset_height = 180;
// The band under an inset's view that holds its name and scale bar.
constexpr double strip = 28;
// How many times larger an inset must show its lines to be worth one.
constexpr double least_magnification = 2;
// A neighbour no longer than this on the inset's page is drawn whole.
constexpr double whole_neighbour = 800;
// How many times wider than its smallest line a cluster may be, so that an
// inset that fits the whole shows each of its lines large enough to see.
constexpr double greatest_spread = 4;
// Small lines whose drawings lie closer than this share an inset.
constexpr double cluster_gap = 40;

struct cluster {
    extent world;
    box on_screen;
    per_line<bool> lines;
    // The span of its smallest line, in world units.
    double smallest;
};

// How long a moving line is drawn at a scale: its length, or one turn
// round its circle where it runs round it more than once.
double drawn_length(const plan_segment& motion, double scale)
{
    const double length = std::fabs(run_length(motion));
    const double turns = std::fabs(sweep(motion)) / two_pi;
    return (turns > 1 ? length / turns : length) * scale;
}

point middle_of(const box& b)
{
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

box screen_box(const view& v, const extent& world)
{
    const point a = on_screen(v, {world.min_x, world.min_y});
    const point b = on_screen(v, {world.max_x, world.max_y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The lines too small for the main view, gathered by where they are.
std::vector<cluster> small_clusters(const main_view& main, const traced_plan& traced,
                                    const motion_plan_lines& plan)
{
    const view& v = main.shown;
    std::vector<cluster> found;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const extent& line = traced.extents[i];
        const bool small = drawn_length(plan[i], v.scale) < seen_length ||
                           span_on_screen(line, v.scale) < seen_span || main.unseen[i];
        if (!moves(plan[i]) || !small)
            continue;
        const box at = screen_box(v, line);
        const double span = span_on_screen(line, 1);
        // Close by, and of a size that one view shows beside the rest.
        const auto near = std::find_if(found.begin(), found.end(), [&](const cluster& c) {
            extent both = c.world;
            include(both, {line.min_x, line.min_y});
            include(both, {line.max_x, line.max_y});
            const double widest = span_on_screen(both, 1);
            return overlap(grown(c.on_screen, cluster_gap), at) &&
                   widest <= greatest_spread * std::min(span, c.smallest);
        });
        if (near == found.end()) {
            found.push_back({line, at, {}, span});
            found.back().lines[i] = true;
            continue;
        }
        include(near->world, {line.min_x, line.min_y});
        include(near->world, {line.max_x, line.max_y});
        near->on_screen = screen_box(v, near->world);
        near->lines[i] = true;
        near->smallest = std::min(near->smallest, span);
    }
    return found;
}

// Where an inset may go: the drawing's corners and the middles of its
// sides, nearest the lines it enlarges first, as long as it covers
// nothing drawn and no other inset.
std::optional<box> free_place(const main_view& main, const std::vector<box>& placed, point spot)
{
    const box& d = main.drawing;
    const double gap = margin / 2;
    const std::array<double, 3> tops = {d.top + gap, d.bottom - gap - inset_height,
                                        (d.top + d.bottom - inset_height) / 2};
    const std::array<double, 3> lefts = {d.right - gap - inset_width, d.left + gap,
                                         (d.left + d.right - inset_width) / 2};
    std::vector<box> frames;
    for (std::size_t k = 0; k < tops.size() * lefts.size(); ++k) {
        const double top = tops[k / lefts.size()];
        const double left = lefts[k % lefts.size()];
        frames.push_back({left, top, left + inset_width, top + inset_height});
    }
    const auto away = [spot](const box& f) {
        return distance(middle_of(f), spot);
    };
    std::stable_sort(frames.begin(), frames.end(), [&away](const box& a, const box& b) {
        return away(a) < away(b);
    });
    for (const box& frame : frames) {
        const box clear = grown(frame, 4);
        if (frame.top < d.top || frame.bottom > d.bottom)
            continue;
        // Nor over the place it enlarges, where its locator goes.
        if (overlap(clear, around(spot, 20, 20)))
            continue;
        // Nor where its tie would have to cross another inset.
        const point middle = middle_of(frame);
        if (std::any_of(placed.begin(), placed.end(), [spot, middle](const box& other) {
                return crosses(grown(other, 4), spot, middle);
            }))
            continue;
        const bool covers = std::any_of(main.chains.begin(), main.chains.end(),
                                        [&clear](const std::vector<point>& c) {
                                            return crosses(clear, c);
                                        }) ||
                            std::any_of(main.kept.begin(), main.kept.end(),
                                        [&clear](const box& b) {
                                            return overlap(clear, b);
                                        }) ||
                            std::any_of(placed.begin(), placed.end(), [&clear](const box& other) {
                                return overlap(clear, other);
                            });
        if (!covers)
            return frame;
    }
    return std::nullopt;
}

// Beside the drawing, to its right, below any inset already there, and
// lower yet where its tie from the spot would cross another inset.
box beside(const main_view& main, const std::vector<box>& placed, point spot)
{
    const auto there = std::count_if(placed.begin(), placed.end(), [&main](const box& other) {
        return other.left >= main.drawing.right;
    });
    double top =
        main.drawing.top + margin / 2 + static_cast<double>(there) * (inset_height + margin / 2);
    // A gap from the drawing, where the heading arrow of a path that ends
    // at its edge may stand.
    const double left = main.drawing.right + main.beside_gap;
    const auto crossed = [&placed, spot, left, &top] {
        const point to = {left, top + inset_height / 2};
        return std::any_of(placed.begin(), placed.end(), [spot, to](const box& other) {
            return crosses(grown(other, 4), spot, to);
        });
    };
    // The drawing grows to hold it, though no more than a few frames' worth.
    const double lowest = top + 3 * inset_height;
    while (crossed() && top + margin / 2 <= lowest)
        top += margin / 2;
    return {left, top, left + inset_width, top + inset_height};
}

// Whether a place lands near enough the view to be drawn, out of the
// range where clipping it would still need numbers SVG cannot hold.
bool near_view(const view& v, const pose& p)
{
    const point s = on_screen(v, {p.x, p.y});
    return std::fabs(s.x) < 1e4 && std::fabs(s.y) < 1e4;
}

// The plan traced afresh from the start of line first, taken as the
// origin with the heading the robot has there, forwards after it and
// backwards before it.
std::array<pose, 6> local_poses(const traced_plan& traced, const motion_plan_lines& plan,
                                std::size_t first)
{
    std::array<pose, 6> poses{};
    poses[first] = {0, 0, traced.poses[first].heading};
    for (std::size_t j = first; j < plan.size(); ++j)
        poses[j + 1] = drive(poses[j], plan[j]);
    for (std::size_t j = first; j-- > 0;)
        poses[j] = drive_back(poses[j + 1], plan[j]);
    return poses;
}

// The moving line before line i and the one after it, if any.
std::optional<std::size_t> moving_before(const motion_plan_lines& plan, std::size_t i)
{
    for (std::size_t j = i; j-- > 0;)
        if (moves(plan[j]))
            return j;
    return std::nullopt;
}

std::optional<std::size_t> moving_after(const motion_plan_lines& plan, std::size_t i)
{
    for (std::size_t j = i + 1; j < plan.size(); ++j)
        if (moves(plan[j]))
            return j;
    return std::nullopt;
}

// How much of each line an inset draws: its own lines whole, and the
// moving lines that lead into them and away: whole where they are short
// enough to show, else the stretch next to where they meet them.
per_line<line_part> parts_in(const view& v, const std::array<pose, 6>& poses,
                             const motion_plan_lines& plan, const per_line<bool>& small)
{
    per_line<line_part> parts{};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (!moves(plan[i]))
            continue;
        const std::optional<std::size_t> before = moving_before(plan, i);
        const std::optional<std::size_t> after = moving_after(plan, i);
        const bool leads_on = before && small[*before];
        const bool leads_in = after && small[*after];
        const bool short_enough = std::fabs(run_length(plan[i])) * v.scale <= whole_neighbour &&
                                  near_view(v, poses[i]) && near_view(v, poses[i + 1]);
        if (small[i] || ((leads_on || leads_in) && short_enough))
            parts[i] = line_part::whole;
        else if (leads_on && leads_in)
            parts[i] = line_part::start_and_end;
        else if (leads_on)
            parts[i] = line_part::start;
        else if (leads_in)
            parts[i] = line_part::end;
    }
    return parts;
}

// The box of the lines a cluster enlarges, in the inset's own world.
extent local_extent(const std::array<pose, 6>& poses, const motion_plan_lines& plan,
                    const per_line<bool>& small, std::size_t first)
{
    extent world = extent_of(poses[first]);
    for (std::size_t i = first; i < plan.size(); ++i)
        if (small[i]) {
            include(world, {poses[i].x, poses[i].y});
            widen_for(world, poses[i], plan[i]);
        }
    return world;
}

} // namespace

inset_plan insets_for(const main_view& main, const traced_plan& traced,
                      const motion_plan_lines& plan)
{
    inset_plan result{};
    for (const cluster& c : small_clusters(main, traced, plan)) {
        std::vector<box> frames;
        std::transform(result.insets.begin(), result.insets.end(), std::back_inserter(frames),
                       [](const inset_place& other) {
                           return other.frame;
                       });
        const box frame = result.insets.size() < 2
                              ? free_place(main, frames, middle_of(c.on_screen))
                                    .value_or(beside(main, frames, middle_of(c.on_screen)))
                              : box{};
        // Its lines fill the middle of the view; their neighbours show
        // round them, cut off at the frame.
        const box room = {frame.left + 30, frame.top + 24, frame.right - 30,
                          frame.bottom - strip - 16};
        const std::size_t first = static_cast<std::size_t>(
            std::find(c.lines.begin(), c.lines.end(), true) - c.lines.begin());
        const std::array<pose, 6> poses = local_poses(traced, plan, first);
        const view shown = fit(local_extent(poses, plan, c.lines, first), room);
        const bool enlarges =
            result.insets.size() < 2 && shown.scale >= least_magnification * main.shown.scale;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            result.too_small[i] =
                result.too_small[i] ||
                (c.lines[i] &&
                 (!enlarges || span_on_screen(traced.extents[i], shown.scale) < visible));
        if (!enlarges)
            continue;
        const box area = {frame.left, frame.top, frame.right, frame.bottom - strip};
        // Half the span from the least bound: the sum of two bounds near the
        // largest double would overflow.
        const point spot =
            on_screen(main.shown, {c.world.min_x + (c.world.max_x - c.world.min_x) / 2,
                                   c.world.min_y + (c.world.max_y - c.world.min_y) / 2});
        result.insets.push_back(
            {frame, area, spot, c.lines, {shown, poses, parts_in(shown, poses, plan, c.lines)}});
    }
    return result;
}

double inset_bar_length(const inset_place& detail)
{
    return round_length(100 / detail.lines.shown.scale);
}
