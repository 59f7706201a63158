// The inset: a framed detail view of the lines too small to see beside the
// rest of the path, in the drawing's least crowded corner.
#include "inset.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

namespace {

// A line whose drawing spans fewer pixels than this is too small to see.
constexpr double visible = 8;
constexpr double inset_width = 240;
constexpr double inset_height = 180;

// The corner of the drawing that the fewest drawn places fall in.
box free_corner(const view& v, const traced_plan& traced)
{
    const double right = canvas_width - margin / 2;
    const double bottom = drawing_height - margin / 2;
    const std::array<box, 4> corners = {
        box{right - inset_width, margin / 2, right, margin / 2 + inset_height},
        box{margin / 2, margin / 2, margin / 2 + inset_width, margin / 2 + inset_height},
        box{right - inset_width, bottom - inset_height, right, bottom},
        box{margin / 2, bottom - inset_height - 24, margin / 2 + inset_width, bottom - 24},
    };
    std::array<int, 4> crowd{};
    for (const std::vector<place>& pieces : traced.pieces)
        for (const place& p : pieces)
            for (std::size_t c = 0; c < corners.size(); ++c)
                crowd[c] += overlap(corners[c], around(on_screen(v, p), 1, 1)) ? 1 : 0;
    for (const pose& p : traced.poses)
        for (std::size_t c = 0; c < corners.size(); ++c)
            crowd[c] += overlap(corners[c], around(on_screen(v, {p.x, p.y}), 30, 30)) ? 1 : 0;
    return corners[static_cast<std::size_t>(std::min_element(crowd.begin(), crowd.end()) -
                                            crowd.begin())];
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

// A neighbour of the enlarged lines that runs far out of the inset: the
// start of it, along its tangent where it meets them, as far as shows.
void neighbour_stub(std::string& out, const view& v, const pose& at, double length,
                    const char* colour)
{
    const point p = on_screen(v, {at.x, at.y});
    const double heading = normal_heading(at.heading);
    const double shown = std::copysign(std::min(std::fabs(length) * v.scale, 400.0), length);
    const point q = {p.x + shown * std::cos(heading), p.y - shown * std::sin(heading)};
    path_element(out, fmt::format("M{} L{}", p, q), colour, solid);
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
void inset_lines(std::string& out, const view& v, const traced_plan& traced,
                 const motion_plan_lines& plan, const std::array<bool, 5>& small)
{
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool after_small = i > 0 && small[i - 1];
        const bool before_small = i + 1 < plan.size() && small[i + 1];
        if (traced.pieces[i].empty() || !(small[i] || after_small || before_small))
            continue;
        if (near_view(v, traced.pieces[i])) {
            line_element(out, v, traced.pieces[i], plan[i], colours[i]);
            continue;
        }
        const double length = run_length(plan[i]);
        if (after_small)
            neighbour_stub(out, v, traced.poses[i], length, colours[i]);
        if (before_small) {
            pose back = traced.poses[i + 1];
            back.heading += std::numbers::pi;
            neighbour_stub(out, v, back, length, colours[i]);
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

std::optional<inset> inset_for(const view& main, const traced_plan& traced,
                               const motion_plan_lines& plan)
{
    std::array<bool, 5> small{};
    std::optional<extent> world;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (!moves(plan[i]))
            continue;
        const extent& line = traced.extents[i];
        small[i] = span_on_screen(line, main.scale) < visible;
        if (!small[i])
            continue;
        if (!world)
            world = line;
        include(*world, {line.min_x, line.min_y});
        include(*world, {line.max_x, line.max_y});
    }
    if (!world)
        return std::nullopt;
    const box frame = free_corner(main, traced);
    // The small lines fill the middle of the frame; their neighbours show
    // round them, cut off at the frame.
    const box room = {frame.left + 40, frame.top + 30, frame.right - 40, frame.bottom - 40};
    return inset{frame, fit(*world, room), small};
}

std::array<bool, 5> too_small_in(const inset& detail, const traced_plan& traced)
{
    std::array<bool, 5> too_small{};
    for (std::size_t i = 0; i < too_small.size(); ++i)
        too_small[i] =
            detail.small[i] && span_on_screen(traced.extents[i], detail.shown.scale) < visible;
    return too_small;
}

bool draws_in_full(const inset& detail, const traced_plan& traced, std::size_t line)
{
    // As inset_lines draws them.
    const std::vector<place>& pieces = traced.pieces[line];
    if (pieces.empty())
        return reaches(detail, {traced.poses[line].x, traced.poses[line].y});
    const bool after_small = line > 0 && detail.small[line - 1];
    const bool before_small = line + 1 < detail.small.size() && detail.small[line + 1];
    return (detail.small[line] || after_small || before_small) && near_view(detail.shown, pieces);
}

bool reaches(const inset& detail, place p)
{
    return near_view(detail.shown, p);
}

void draw_inset(std::string& out, const view& main, const inset& detail, const traced_plan& traced,
                const motion_plan_lines& plan)
{
    inset_locator(out, main, detail);
    const box& f = detail.frame;
    const std::string frame = fmt::format(R"(x="{:.2f}" y="{:.2f}" width="{:.2f}" height="{:.2f}")",
                                          f.left, f.top, f.right - f.left, f.bottom - f.top);
    fmt::format_to(std::back_inserter(out),
                   R"(<clipPath id="inset"><rect {}/></clipPath>)"
                   "\n"
                   R"(<rect {} fill="#fff" stroke="#888" stroke-width="1.5"/>)"
                   "\n"
                   R"svg(<g clip-path="url(#inset)">)svg"
                   "\n",
                   frame, frame);
    inset_lines(out, detail.shown, traced, plan, detail.small);
    // A band behind the scale bar, which neighbours may run through.
    fmt::format_to(std::back_inserter(out),
                   "</g>\n"
                   R"(<rect x="{:.2f}" y="{:.2f}" width="{:.2f}" height="30" fill="#fff" )"
                   R"(fill-opacity="0.85"/>)"
                   "\n",
                   f.left + 1, f.bottom - 31, f.right - f.left - 2);
    text(out, {f.left + 8, f.top + 18}, "detail");
    scale_bar(out, detail.shown, {f.left + 10, f.bottom - 8}, 100);
}
