// The picture's layout: the main view fitted to the path's shape, lines
// moved aside where they are driven again, insets, turn glyphs, marks,
// the heading arrow, labels kept clear of all of them, and the legend.
#include "layout.hpp"
#include "readable_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

constexpr double drawing_width = 800;
constexpr double tallest_drawing = 560;
// Room enough round a flat path for its labels, and for an inset.
constexpr double flattest_drawing = 150;
constexpr double swatch_room = 30;

bool anything_moves(const traced_plan& traced)
{
    return std::any_of(traced.pieces.begin(), traced.pieces.end(), [](const std::vector<place>& p) {
        return !p.empty();
    });
}

// The main view, as large as fits, and a drawing no taller than the path
// needs at that scale; room added for insets goes above the path.
void fit_drawing(picture_layout& l, double least_height)
{
    const extent& world = l.traced.world;
    const double right = drawing_width - margin;
    const view widest = fit(world, {margin, margin, right, tallest_drawing - margin});
    const double span_y =
        std::min((world.max_y - world.min_y) * widest.scale, tallest_drawing - 2 * margin);
    l.width = drawing_width;
    l.drawing_height = std::clamp(span_y + 2 * margin, least_height, tallest_drawing);
    // The widest view's scale, since the band fits the path at it; fitted
    // again to a band of no height, a flat path would get a scale of 0.
    const double path_top = std::max(margin, l.drawing_height - margin - span_y);
    l.main = widest;
    l.main.screen_centre.y = (path_top + l.drawing_height - margin) / 2;
}

bool all_finite(const std::vector<point>& chain)
{
    return std::all_of(chain.begin(), chain.end(), [](point p) {
        return std::isfinite(p.x) && std::isfinite(p.y);
    });
}

// Whether every place the lines are drawn through lands on the screen in
// numbers SVG can hold.
bool all_on_screen(const picture_layout& l)
{
    for (std::size_t i = 0; i < l.chains.size(); ++i)
        if (!all_finite(l.chains[i]) ||
            !all_finite(on_screen(l.main, l.traced.pieces[i], l.offsets[i])))
            return false;
    return true;
}

void place_lines(picture_layout& l)
{
    per_line<bool> drawn{};
    for (std::size_t i = 0; i < drawn.size(); ++i)
        drawn[i] = !l.traced.pieces[i].empty();
    per_line<std::vector<point>> chains;
    per_line<double> headings{};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        chains[i] = on_screen(l.main, l.traced.outlines[i], {0, 0});
        headings[i] = l.traced.poses[i].heading;
    }
    l.offsets = retrace_offsets(chains, headings);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        l.chains[i] = on_screen(l.main, l.traced.outlines[i], l.offsets[i]);
}

void place_marks(picture_layout& l)
{
    const pose& start = l.traced.poses.front();
    const pose& end = l.traced.poses.back();
    l.start = on_screen(l.main, {start.x, start.y});
    l.end = on_screen(l.main, {end.x, end.y});
    // Where the marks would touch, the start ring grows round the end dot.
    const double dx = std::fabs(l.start.x - l.end.x);
    const double dy = std::fabs(l.start.y - l.end.y);
    l.start_radius = std::max(dx, dy) < 15 ? std::hypot(dx, dy) + 9 : 6;
    l.start_box = around(l.start, l.start_radius + 2, l.start_radius + 2);
    l.end_box = around(l.end, 7, 7);
}

bool inside(const box& b, const picture_layout& l)
{
    return b.left >= 2 && b.top >= 2 && b.right <= l.width - 2 && b.bottom <= l.drawing_height - 2;
}

bool hits_lines(const box& b, const picture_layout& l)
{
    return std::any_of(l.chains.begin(), l.chains.end(), [&b](const std::vector<point>& chain) {
        return crosses(b, chain);
    });
}

bool hits_frames(const box& b, const picture_layout& l)
{
    return std::any_of(l.insets.begin(), l.insets.end(), [&b](const inset& detail) {
        return overlap(b, grown(detail.frame, 3));
    });
}

bool hits_marks(const box& b, const picture_layout& l)
{
    return overlap(b, l.start_box) || overlap(b, l.end_box) || overlap(b, l.arrow_box) ||
           std::any_of(l.glyphs.begin(), l.glyphs.end(), [&b](const turn_glyph& g) {
               return overlap(b, g.bounds);
           });
}

// The scale bar, for a path that moves at all: in the bottom left corner
// of the drawing, or the first other corner clear of everything drawn.
void place_scale_bar(picture_layout& l)
{
    if (!anything_moves(l.traced))
        return;
    const double length = round_length(160 / l.main.scale);
    const double pixels = length * l.main.scale;
    // A path longer than any double's length has no bar to measure it by.
    if (!std::isfinite(pixels))
        return;
    const std::string words = readable(length, 6);
    const double half = std::max(pixels, words_width(words)) / 2;
    const double right = l.width - margin - pixels;
    const double bottom = l.drawing_height - margin / 2;
    const std::array<point, 4> corners = {point{margin, bottom}, point{right, bottom},
                                          point{margin, margin}, point{right, margin}};
    const auto bounds = [pixels, half](point left) {
        const double middle = left.x + pixels / 2;
        return box{middle - half - 2, left.y - 22, middle + half + 2, left.y + 2};
    };
    const auto clear = [&l, &bounds](point left) {
        const box b = bounds(left);
        return inside(b, l) && !hits_lines(b, l) && !hits_frames(b, l) && !hits_marks(b, l);
    };
    const auto found = std::find_if(corners.begin(), corners.end(), clear);
    if (found != corners.end()) {
        l.bar = scale_mark{*found, pixels, words, bounds(*found)};
        return;
    }
    // No corner is clear: a band of its own below the drawing.
    l.drawing_height += 32;
    const point below = {margin, l.drawing_height - 6};
    l.bar = scale_mark{below, pixels, words, bounds(below)};
}

// The arrow's box: its shaft, and its head, 10 pixels wide, at to.
box arrow_bounds(point from, point to)
{
    return {std::min(from.x - 2, to.x - 6), std::min(from.y - 2, to.y - 6),
            std::max(from.x + 2, to.x + 6), std::max(from.y + 2, to.y + 6)};
}

// How far from the end dot the heading arrow starts: clear of the dot,
// or of the start ring round it, on the diagonal too.
double arrow_gap(const picture_layout& l)
{
    const double reach =
        l.start_radius == 6
            ? 7
            : l.start_radius + 2 + std::hypot(l.start.x - l.end.x, l.start.y - l.end.y);
    return std::max(14.0, 1.45 * reach + 2);
}

// A place for the heading arrow: where it starts and ends, and its box.
struct arrow_place {
    point from;
    point to;
    box bounds;
};

// Where the heading arrow may stand, best first: along the heading just
// clear of the end's marks, then shorter, then moved to either side.
std::vector<arrow_place> arrow_places(const picture_layout& l)
{
    const double heading = normal_heading(l.traced.poses.back().heading);
    const point facing = {std::cos(heading), -std::sin(heading)};
    const point side = {-facing.y, facing.x};
    const double gap = arrow_gap(l);
    std::vector<arrow_place> places;
    for (const double length : {30.0, 18.0, 10.0})
        for (const double shift : {0.0, 9.0, -9.0, 18.0, -18.0}) {
            const point from = {l.end.x + gap * facing.x + shift * side.x,
                                l.end.y + gap * facing.y + shift * side.y};
            const point to = {from.x + length * facing.x, from.y + length * facing.y};
            places.push_back({from, to, arrow_bounds(from, to)});
        }
    return places;
}

std::vector<box> marks_kept(const picture_layout& l)
{
    // The heading arrow's first choice; the scale bar finds its own place
    // once the insets have theirs.
    return {l.start_box, l.end_box, grown(arrow_places(l).front().bounds, 4)};
}

// The insets, with the drawing made tall enough for one where needed.
per_line<bool> place_insets(picture_layout& l, const motion_plan_lines& plan)
{
    const std::vector<std::vector<point>> chains(l.chains.begin(), l.chains.end());
    const main_view main = {l.main, {0, 0, l.width, l.drawing_height}, chains, marks_kept(l)};
    const inset_plan found = insets_for(main, l.traced, plan);
    l.insets = found.insets;
    for (const inset& detail : l.insets) {
        l.width = std::max(l.width, detail.frame.right + margin / 2);
        l.inset_bars.push_back(readable(inset_bar_length(detail), 6));
    }
    return found.too_small;
}

void place_glyphs(picture_layout& l, const motion_plan_lines& plan)
{
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const double angle = sweep(plan[i]);
        if (moves(plan[i]) || angle == 0)
            continue;
        const pose& at = l.traced.poses[i];
        const point spot = on_screen(l.main, {at.x, at.y});
        // Rings round one spot, further out for each turn made there.
        const auto before = std::count_if(l.glyphs.begin(), l.glyphs.end(), [&spot](const auto& g) {
            return std::hypot(g.spot.x - spot.x, g.spot.y - spot.y) < 6;
        });
        // Outside the start ring, where that has grown round the end dot.
        const double from_start = std::hypot(spot.x - l.start.x, spot.y - l.start.y);
        const double least = l.start_radius > 6 && from_start < l.start_radius + 2
                                 ? from_start + l.start_radius + 7
                                 : 16;
        const double radius = least + 9 * static_cast<double>(before);
        const double sign = angle < 0 ? -1 : 1;
        // Long enough to see, stopping short of the heading it turns to.
        const double shown = sign * std::clamp(std::fabs(angle) - 0.4, 1.5, 0.9 * two_pi);
        l.glyphs.push_back({i, spot, radius, normal_heading(at.heading), shown,
                            around(spot, radius + 3, radius + 3)});
    }
}

// The heading arrow, along the final heading from the end dot; moved to
// the side, parallel, where it would lie on the path or leave the picture.
void place_arrow(picture_layout& l)
{
    const std::vector<arrow_place> places = arrow_places(l);
    // Over a line or an inset only where nothing else will do.
    for (const bool strict : {true, false})
        for (const arrow_place& p : places) {
            const box& b = p.bounds;
            if (inside(b, l) && !overlap(b, l.end_box) && !overlap(b, l.start_box) &&
                !(strict && (hits_lines(grown(b, -2), l) || hits_frames(b, l)))) {
                l.arrow_from = p.from;
                l.arrow_to = p.to;
                l.arrow_box = b;
                return;
            }
        }
    // Nowhere clear: the first choice, as it is.
    l.arrow_from = places.front().from;
    l.arrow_to = places.front().to;
    l.arrow_box = places.front().bounds;
}

box label_box(point at, std::string_view words)
{
    const double half = words_width(words) / 2;
    return {at.x - half, at.y - 12, at.x + half, at.y + 4};
}

// What a label must keep clear of, besides the lines and the frames.
std::vector<box> taken_boxes(const picture_layout& l)
{
    std::vector<box> taken = {l.start_box, l.end_box, l.arrow_box};
    if (l.bar)
        taken.push_back(l.bar->bounds);
    std::transform(l.glyphs.begin(), l.glyphs.end(), std::back_inserter(taken),
                   [](const turn_glyph& g) {
                       return g.bounds;
                   });
    std::transform(l.labels.begin(), l.labels.end(), std::back_inserter(taken),
                   [](const placed_label& other) {
                       return other.bounds;
                   });
    return taken;
}

// A label near its mark: first in the preferred direction, then round it
// and further out, clear of everything drawn; a label that has to stand
// far off gets a leader line.  Never dropped: with nowhere clear of the
// lines, it keeps clear of the marks and labels at least.
void place_label(picture_layout& l, point mark, double preferred, std::string words)
{
    const std::vector<box> taken = taken_boxes(l);
    for (const bool mind_lines : {true, false})
        for (const double distance : {22.0, 32.0, 44.0, 60.0, 80.0, 110.0, 150.0, 200.0, 270.0})
            for (int step = 0; step < 16; ++step) {
                const double side = step % 2 == 0 ? 1.0 : -1.0;
                const double turn = side * std::floor((step + 1) / 2.0) * two_pi / 16;
                const point at = {mark.x + distance * std::cos(preferred + turn),
                                  mark.y + 5 + distance * std::sin(preferred + turn)};
                const box b = label_box(at, words);
                const bool clear = inside(b, l) && !hits_frames(b, l) &&
                                   !(mind_lines && hits_lines(grown(b, 2), l)) &&
                                   std::none_of(taken.begin(), taken.end(), [&b](const box& t) {
                                       return overlap(b, t);
                                   });
                if (!clear)
                    continue;
                const std::optional<point> leader =
                    distance > 44 ? std::optional<point>(mark) : std::nullopt;
                l.labels.push_back({at, std::move(words), b, leader});
                return;
            }
    l.labels.push_back({{mark.x, mark.y + 27}, words, label_box({mark.x, mark.y + 27}, words), {}});
}

void place_labels(picture_layout& l)
{
    // Labels go behind the robot, out of the way of its heading arrow.
    const double heading = normal_heading(l.traced.poses.back().heading);
    const double behind = std::atan2(std::sin(heading), -std::cos(heading));
    if (std::hypot(l.start.x - l.end.x, l.start.y - l.end.y) < 40) {
        place_label(l, l.end, behind, "start and end");
        return;
    }
    place_label(l, l.start, std::numbers::pi / 2, "start");
    place_label(l, l.end, behind, "end");
}

// Words broken at spaces into lines no wider than room.
std::vector<std::string> wrapped(const std::string& words, double room)
{
    std::vector<std::string> lines = {""};
    std::size_t at = 0;
    while (at < words.size()) {
        const std::size_t space = std::min(words.find(' ', at + 1), words.size());
        const std::string word = words.substr(at, space - at);
        if (!lines.back().empty() && words_width(lines.back() + word) > room) {
            lines.push_back(word.substr(1));
        }
        else {
            lines.back() += word;
        }
        at = space;
    }
    return lines;
}

void lay_out_legend(picture_layout& l, const motion_plan_lines& plan,
                    const population_reading& reading, const per_line<bool>& too_small)
{
    line_views shown{};
    shown.too_small = too_small;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        shown.scale[i] = l.main.scale;
        for (const inset& detail : l.insets)
            if (detail.small[i])
                shown.scale[i] = detail.shown.scale;
    }
    const caption_words words = caption_for(plan, reading, shown);
    const double room = l.width - 2 * margin - swatch_room;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool glyph = std::any_of(l.glyphs.begin(), l.glyphs.end(), [i](const turn_glyph& g) {
            return g.line == i;
        });
        const bool drawn = (!l.traced.pieces[i].empty() && !too_small[i]) || glyph;
        l.legend.push_back({drawn ? std::optional<std::size_t>(i) : std::nullopt, false,
                            wrapped(words.lines[i], room)});
    }
    l.legend.push_back({std::nullopt, true, {}});
    for (const std::string& sentence : words.population)
        l.legend.push_back({std::nullopt, false, wrapped(sentence, room + swatch_room)});
    // Each row a line of the legend high, or as many as its words wrap to.
    double rows = 0;
    for (legend_row& row : l.legend) {
        row.baseline = (rows + 1) * legend_line;
        rows += row.key ? 1 : std::max(1.0, static_cast<double>(row.lines.size()));
    }
    l.legend_top = l.drawing_height;
    l.height = l.legend_top + rows * legend_line + 20;
}

} // namespace

double words_width(std::string_view words)
{
    // UTF-8 continuation bytes are 10xxxxxx: count the others.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < words.size(); ++i)
        characters += (static_cast<unsigned char>(words[i]) & 0xc0U) != 0x80U ? 1 : 0;
    return 0.6 * font_size * static_cast<double>(characters);
}

std::optional<picture_layout> lay_out(const motion_plan_lines& plan,
                                      const population_reading& reading)
{
    const std::optional<traced_plan> traced = trace(plan);
    if (!traced)
        return std::nullopt;
    picture_layout l{};
    l.traced = *traced;
    per_line<bool> too_small{};
    // Made taller, once or twice, where the insets beside it need more.
    double least = flattest_drawing;
    for (int attempt = 0; attempt < 3; ++attempt) {
        l = picture_layout{};
        l.traced = *traced;
        fit_drawing(l, least);
        place_lines(l);
        if (!all_on_screen(l))
            return std::nullopt;
        place_marks(l);
        too_small = place_insets(l, plan);
        double needed = least;
        for (const inset& detail : l.insets)
            needed = std::max(needed, detail.frame.bottom + margin / 2);
        if (needed <= l.drawing_height)
            break;
        least = needed;
    }
    place_glyphs(l, plan);
    place_arrow(l);
    place_scale_bar(l);
    place_labels(l);
    l.too_small = too_small;
    lay_out_legend(l, plan, reading, too_small);
    // Whole pixels, so that a viewer draws the page on its pixel grid.
    l.width = std::ceil(l.width);
    l.height = std::ceil(l.height);
    return l;
}
