// The insets: framed detail views of the lines too small to see beside the
// rest of the path, each where it hides no part of the drawing.
#include "inset.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

namespace {

// A line whose drawing spans fewer pixels than this is too small to see.
constexpr double visible = 8;
constexpr double inset_width = 240;
constexpr double inset_height = 180;
// The band under an inset's view that holds its name and scale bar.
constexpr double strip = 28;
// How many times larger an inset must show its lines to be worth one.
constexpr double least_magnification = 2;
// Small lines whose drawings lie closer than this share an inset.
constexpr double cluster_gap = 40;

struct cluster {
    extent world;
    box on_screen;
    per_line<bool> lines;
};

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
std::vector<cluster> small_clusters(const view& v, const traced_plan& traced,
                                    const motion_plan_lines& plan)
{
    std::vector<cluster> found;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const extent& line = traced.extents[i];
        if (!moves(plan[i]) || span_on_screen(line, v.scale) >= visible)
            continue;
        const box at = screen_box(v, line);
        const auto near = std::find_if(found.begin(), found.end(), [&at](const cluster& c) {
            return overlap(grown(c.on_screen, cluster_gap), at);
        });
        if (near == found.end()) {
            found.push_back({line, at, {}});
            found.back().lines[i] = true;
            continue;
        }
        include(near->world, {line.min_x, line.min_y});
        include(near->world, {line.max_x, line.max_y});
        near->on_screen = screen_box(v, near->world);
        near->lines[i] = true;
    }
    return found;
}

// Where an inset may go: the drawing's corners and the middles of its
// sides, nearest the lines it enlarges first, as long as it covers
// nothing drawn and no other inset.
std::optional<box> free_place(const main_view& main, const std::vector<inset>& placed, point spot)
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
    const auto distance = [spot](const box& f) {
        return std::hypot((f.left + f.right) / 2 - spot.x, (f.top + f.bottom) / 2 - spot.y);
    };
    std::stable_sort(frames.begin(), frames.end(), [&distance](const box& a, const box& b) {
        return distance(a) < distance(b);
    });
    for (const box& frame : frames) {
        const box clear = grown(frame, 4);
        if (frame.top < d.top || frame.bottom > d.bottom)
            continue;
        const bool covers = std::any_of(main.chains.begin(), main.chains.end(),
                                        [&clear](const std::vector<point>& c) {
                                            return crosses(clear, c);
                                        }) ||
                            std::any_of(main.kept.begin(), main.kept.end(),
                                        [&clear](const box& b) {
                                            return overlap(clear, b);
                                        }) ||
                            std::any_of(placed.begin(), placed.end(), [&clear](const inset& other) {
                                return overlap(clear, other.frame);
                            });
        if (!covers)
            return frame;
    }
    return std::nullopt;
}

// Beside the drawing, to its right, below any inset already there.
box beside(const main_view& main, const std::vector<inset>& placed)
{
    const auto there = std::count_if(placed.begin(), placed.end(), [&main](const inset& other) {
        return other.frame.left >= main.drawing.right;
    });
    const double top =
        main.drawing.top + margin / 2 + static_cast<double>(there) * (inset_height + margin / 2);
    return {main.drawing.right, top, main.drawing.right + inset_width, top + inset_height};
}

// Whether a place lands near enough the view to be drawn, out of the
// range where clipping it would still need numbers SVG cannot hold.
bool near_view(const view& v, place p)
{
    const point s = on_screen(v, p);
    return std::fabs(s.x) < 1e4 && std::fabs(s.y) < 1e4;
}

bool near_view(const view& v, const std::vector<place>& pieces)
{
    return std::all_of(pieces.begin(), pieces.end(), [&v](const place& p) {
        return near_view(v, p);
    });
}

// The lines an inset draws in full: its own and its neighbours, where
// they stay near enough to it.
per_line<bool> drawn_in(const view& v, const traced_plan& traced, const per_line<bool>& small)
{
    per_line<bool> drawn{};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const bool beside_small = (i > 0 && small[i - 1]) || (i + 1 < drawn.size() && small[i + 1]);
        drawn[i] = !traced.pieces[i].empty() && (small[i] || beside_small) &&
                   near_view(v, traced.pieces[i]);
    }
    return drawn;
}

// A neighbour's stub: from where it meets the enlarged lines, along its
// tangent there, as far as shows.
std::vector<point> stub(const view& v, const pose& at, double length)
{
    const point p = on_screen(v, {at.x, at.y});
    const double heading = normal_heading(at.heading);
    const double shown = std::copysign(std::min(std::fabs(length) * v.scale, 400.0), length);
    return {p, {p.x + shown * std::cos(heading), p.y - shown * std::sin(heading)}};
}

// The stub of a neighbour that runs far out of the inset, at its end
// that meets the enlarged lines: its start after them, else its end.
std::vector<point> neighbour(const view& v, const traced_plan& traced, const plan_segment& motion,
                             std::size_t line, const per_line<bool>& small)
{
    if (line > 0 && small[line - 1])
        return stub(v, traced.poses[line], run_length(motion));
    pose back = traced.poses[line + 1];
    back.heading += std::numbers::pi;
    return stub(v, back, run_length(motion));
}

// How far each line in an inset is moved aside: judged on every line it
// shows as it shows it, its neighbours' stubs too.
per_line<point> offsets_in(const view& v, const traced_plan& traced, const motion_plan_lines& plan,
                           const per_line<bool>& small)
{
    const per_line<bool> drawn = drawn_in(v, traced, small);
    per_line<std::vector<point>> chains;
    per_line<double> headings{};
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const bool beside_small = (i > 0 && small[i - 1]) || (i + 1 < small.size() && small[i + 1]);
        headings[i] = traced.poses[i].heading;
        if (drawn[i])
            chains[i] = on_screen(v, traced.outlines[i], {0, 0});
        else if (beside_small && !traced.pieces[i].empty())
            chains[i] = neighbour(v, traced, plan[i], i, small);
    }
    return retrace_offsets(chains, headings);
}

// A neighbour of the enlarged lines that runs far out of the inset: the
// start of it, along its tangent where it meets them, as far as shows.
void neighbour_stub(std::string& out, const view& v, const pose& at, double length,
                    const char* colour, std::string_view style)
{
    const std::vector<point> ends = stub(v, at, length);
    path_element(out, fmt::format("M{} L{}", ends.front(), ends.back()), colour, style);
}

// The start and end marks, where the inset shows them.
void ends_in_inset(std::string& out, const view& v, const traced_plan& traced)
{
    const place start = {traced.poses[0].x, traced.poses[0].y};
    const place end = {traced.poses[5].x, traced.poses[5].y};
    if (near_view(v, start))
        start_mark(out, on_screen(v, start), 4, 1.5);
    if (near_view(v, end))
        end_mark(out, on_screen(v, end), 3.5);
}

// In the inset: the lines too small for the main view, and as much of
// their neighbours as places them.
void inset_lines(std::string& out, const inset& detail, const traced_plan& traced,
                 const motion_plan_lines& plan)
{
    const view& v = detail.shown;
    const per_line<bool> drawn = drawn_in(v, traced, detail.small);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (drawn[i]) {
            line_element(out, v, traced.pieces[i], plan[i], colours[i], detail.offsets[i]);
            continue;
        }
        if (traced.pieces[i].empty())
            continue;
        const double length = run_length(plan[i]);
        if (i > 0 && detail.small[i - 1])
            neighbour_stub(out, v, traced.poses[i], length, colours[i], line_style(plan[i]));
        if (i + 1 < plan.size() && detail.small[i + 1]) {
            pose back = traced.poses[i + 1];
            back.heading += std::numbers::pi;
            neighbour_stub(out, v, back, length, colours[i], line_style(plan[i]));
        }
    }
    ends_in_inset(out, v, traced);
}

// A grey square round the place the inset enlarges, with a dashed line to
// the inset's nearest corner, so that the eye can find one from the other.
void inset_locator(std::string& out, const view& main, const inset& shown)
{
    const point spot = on_screen(main, shown.shown.world_centre);
    const box& f = shown.frame;
    const point corner = {
        std::fabs(f.left - spot.x) < std::fabs(f.right - spot.x) ? f.left : f.right,
        std::fabs(f.top - spot.y) < std::fabs(f.bottom - spot.y) ? f.top : f.bottom};
    fmt::format_to(std::back_inserter(out),
                   R"(<rect x="{:.2f}" y="{:.2f}" width="16" height="16" fill="none" )"
                   R"(stroke="#888" stroke-width="1.5"/>)"
                   "\n"
                   R"(<path d="M{} L{}" fill="none" stroke="#888" stroke-dasharray="3 3"/>)"
                   "\n",
                   spot.x - 8, spot.y - 8, spot, corner);
}

} // namespace

inset_plan insets_for(const main_view& main, const traced_plan& traced,
                      const motion_plan_lines& plan)
{
    inset_plan result{};
    for (const cluster& c : small_clusters(main.shown, traced, plan)) {
        const box frame = result.insets.size() < 2
                              ? free_place(main, result.insets, middle_of(c.on_screen))
                                    .value_or(beside(main, result.insets))
                              : box{};
        // Its lines fill the middle of the view; their neighbours show
        // round them, cut off at the frame.
        const box room = {frame.left + 30, frame.top + 24, frame.right - 30,
                          frame.bottom - strip - 16};
        const view shown = fit(c.world, room);
        const bool enlarges =
            result.insets.size() < 2 && shown.scale >= least_magnification * main.shown.scale;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            result.too_small[i] =
                result.too_small[i] ||
                (c.lines[i] &&
                 (!enlarges || span_on_screen(traced.extents[i], shown.scale) < visible));
        if (enlarges)
            result.insets.push_back(
                {frame, shown, c.lines, offsets_in(shown, traced, plan, c.lines)});
    }
    return result;
}

per_line<bool> shown_in_full(const inset& detail, const traced_plan& traced)
{
    per_line<bool> shown = drawn_in(detail.shown, traced, detail.small);
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (traced.pieces[i].empty())
            shown[i] = reaches(detail, {traced.poses[i].x, traced.poses[i].y});
    return shown;
}

bool reaches(const inset& detail, place p)
{
    return near_view(detail.shown, p);
}

std::string inset_clip_id(std::size_t number)
{
    return fmt::format("inset-{}", number);
}

double inset_bar_length(const inset& detail)
{
    return round_length(100 / detail.shown.scale);
}

void draw_inset(std::string& out, const view& main, const inset& detail, std::size_t number,
                const traced_plan& traced, const motion_plan_lines& plan,
                std::string_view bar_words)
{
    inset_locator(out, main, detail);
    const box& f = detail.frame;
    const double view_bottom = f.bottom - strip;
    fmt::format_to(std::back_inserter(out),
                   R"(<clipPath id="{0}"><rect x="{1:.2f}" y="{2:.2f}" width="{3:.2f}" )"
                   R"(height="{4:.2f}"/></clipPath>)"
                   "\n"
                   R"(<rect x="{1:.2f}" y="{2:.2f}" width="{3:.2f}" height="{5:.2f}" fill="#fff" )"
                   R"(stroke="#888" stroke-width="1.5"/>)"
                   "\n"
                   R"svg(<g clip-path="url(#{0})">)svg"
                   "\n",
                   inset_clip_id(number), f.left, f.top, f.right - f.left, view_bottom - f.top,
                   f.bottom - f.top);
    inset_lines(out, detail, traced, plan);
    // The name and scale bar stand below the view, where no line runs.
    fmt::format_to(std::back_inserter(out),
                   "</g>\n"
                   R"(<path d="M{:.2f},{:.2f} h{:.2f}" fill="none" stroke="#888"/>)"
                   "\n",
                   f.left, view_bottom, f.right - f.left);
    text(out, {f.left + 8, f.bottom - 9}, "detail");
    const double pixels = inset_bar_length(detail) * detail.shown.scale;
    scale_bar(out, {f.right - 10 - pixels, f.bottom - 4}, pixels, bar_words);
}
