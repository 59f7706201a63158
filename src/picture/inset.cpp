// The insets: framed detail views of the lines too small to see beside the
// rest of the path, each where it hides no part of the drawing.
#include "inset.hpp"
#include "glyphs.hpp"
#include "readable_numbers.hpp"
#include "taken.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The band under an inset's view that holds its name and scale bar.
// How many times larger an inset must show its lines to be worth one.
constexpr double least_magnification = 2;
// A neighbour no longer than this on the inset's page is drawn whole.
constexpr double whole_neighbour = 800;
// How many times wider than its smallest line a cluster may be, so that an
// inset that fits the whole shows each of its lines large enough to see;
// of a line the plan ends by, only what the end dot leaves of it.
constexpr double greatest_spread = 4;
// How large a frame an inset takes where its full size finds no place.
constexpr double smaller_frame = 5.0 / 6;
// Small lines whose drawings lie closer than this share an inset.
constexpr double cluster_gap = 40;
// How far inside an inset's view its own lines keep, moved to make room
// for glyphs, so that its frame does not hide them.
constexpr double lines_off_frame = 8;
// The steps by which an inset's lines give their glyphs room.
constexpr double need_step = 4;
// How far round a trial of an inset's glyphs they may reach.
constexpr double trial_canvas = 1000;

struct cluster {
    extent world;
    box on_screen;
    per_line<bool> lines;
    // The span of its smallest line, in world units.
    double smallest;
};

// How many times wider a cluster is than its smallest line, as large as
// the smaller frame shows that line beside the glyphs: asked only of a
// cluster that no full frame finds a place for, as the glyphs' room takes
// long to work out.
using spread_of_cluster = std::function<double(const cluster&)>;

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

box screen_box(const projection& v, const extent& world)
{
    const point a = on_screen(v, {world.min_x, world.min_y});
    const point b = on_screen(v, {world.max_x, world.max_y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Where an inset's own lines go in its frame: its middle, above the strip,
// their neighbours round them.
box lines_room(const box& frame, double strip)
{
    return {frame.left + 30, frame.top + 24, frame.right - 30, frame.bottom - strip - 16};
}

// How much room a frame of a size leaves its lines, the narrower way.
double inset_room(double width, double height, double strip)
{
    const box room = lines_room({0, 0, width, height}, strip);
    return std::min(room.right - room.left, room.bottom - room.top);
}

// A line's span, less the end dot's width where the plan ends on the line
// or by it, as the path may come back past it to end: the dot is filled
// and may hide any stretch of it, and where it stands inside the span it
// leaves only the longer side to be seen by. Its width in the world's
// units is the most an inset that fits a cluster as wide as widest shows
// it at.
double span_beside_end(const extent& line, const pose& end, double widest, const medium& m)
{
    const double span = span_on_screen(line, 1);
    const double room = inset_room(m.inset_width, m.inset_height, m.inset_strip);
    if (!(room > 0))
        return span;
    const double dot = 2 * m.inset_dot_radius * widest / room;
    const bool on = end.x >= line.min_x - dot && end.x <= line.max_x + dot &&
                    end.y >= line.min_y - dot && end.y <= line.max_y + dot;
    if (!on)
        return span;
    const double beside_x = std::max(end.x - line.min_x, line.max_x - end.x);
    const double beside_y = std::max(end.y - line.min_y, line.max_y - end.y);
    return std::min(span, std::max(beside_x, beside_y)) - dot;
}

// The lines too small for the main view, gathered by where they are.
std::vector<cluster> small_clusters(const kept_clear& main, const traced_plan& traced,
                                    const motion_plan_lines& plan, const medium& m)
{
    const projection& v = main.shown;
    std::vector<cluster> found;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const extent& line = traced.extents[i];
        const bool small = drawn_length(plan[i], v.scale) < m.seen_length ||
                           span_on_screen(line, v.scale) < m.seen_span || main.unseen[i];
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
            double least = span_beside_end(line, traced.poses.back(), widest, m);
            for (std::size_t k = 0; k < c.lines.size(); ++k)
                if (c.lines[k])
                    least = std::min(
                        least, span_beside_end(traced.extents[k], traced.poses.back(), widest, m));
            return overlap(grown(c.on_screen, cluster_gap), at) &&
                   widest <= greatest_spread * least;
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

// The cells of an 8-pixel grid over the drawing, each counted as taken
// where something an inset must not cover comes within 4 pixels of it,
// summed so that whether a frame covers any is answered at once.
constexpr double cell = 8;

struct occupancy {
    box drawing;
    std::size_t columns;
    std::size_t rows;
    // The taken cells above and left of each corner, row by row.
    std::vector<int> sums;
};

std::size_t cell_index(double offset, std::size_t count)
{
    return static_cast<std::size_t>(
        std::clamp(std::floor(offset / cell), 0.0, static_cast<double>(count) - 1));
}

void take(std::vector<int>& cells, const occupancy& o, const box& b)
{
    if (!overlap(b, o.drawing))
        return;
    const std::size_t left = cell_index(b.left - o.drawing.left, o.columns);
    const std::size_t right = cell_index(b.right - o.drawing.left, o.columns);
    const std::size_t top = cell_index(b.top - o.drawing.top, o.rows);
    const std::size_t bottom = cell_index(b.bottom - o.drawing.top, o.rows);
    for (std::size_t row = top; row <= bottom; ++row)
        for (std::size_t column = left; column <= right; ++column)
            cells[row * o.columns + column] = 1;
}

// The drawing's grid, and the cells every inset keeps clear of: its
// lines and marks, with room round them, and the places the insets
// enlarge. The same for every inset placed on it, so worked out once.
struct cells_kept {
    occupancy grid;
    std::vector<int> cells;
};

cells_kept cells_kept_in(const kept_clear& main, const std::vector<cluster>& clusters)
{
    const box& d = main.drawing;
    cells_kept kept{{d,
                     static_cast<std::size_t>(std::ceil((d.right - d.left) / cell)),
                     static_cast<std::size_t>(std::ceil((d.bottom - d.top) / cell)),
                     {}},
                    {}};
    kept.cells.assign(kept.grid.columns * kept.grid.rows, 0);
    for (const std::vector<point>& chain : main.chains)
        for (std::size_t k = 0; k + 1 < chain.size(); ++k)
            for (const point p : points_along(chain[k], chain[k + 1], 2))
                take(kept.cells, kept.grid, around(p, 4, 4));
    // The marks with room round them for a locator's tie, which may have
    // to grow round the glyphs there.
    for (const auto* boxes : {&main.kept, &main.arrow_room})
        for (const box& b : *boxes)
            take(kept.cells, kept.grid, grown(b, 16));
    // Past the glyphs, room for a locator grown round them and its tie,
    // which keeps clear of them.
    for (const auto* boxes : {&main.glyph_room, &main.ringed_room})
        for (const box& b : *boxes)
            take(kept.cells, kept.grid, grown(b, 40));
    // Nor over any place an inset enlarges, where its locator goes, grown
    // round another's close by.
    for (const cluster& c : clusters)
        take(kept.cells, kept.grid, around(middle_of(c.on_screen), 32, 32));
    return kept;
}

occupancy occupancy_of(const cells_kept& kept, const std::vector<inset_place>& placed,
                       double frames_apart)
{
    occupancy o = kept.grid;
    std::vector<int> cells = kept.cells;
    for (const inset_place& other : placed)
        take(cells, o, grown(other.frame, frames_apart));
    o.sums.assign((o.columns + 1) * (o.rows + 1), 0);
    const std::size_t width = o.columns + 1;
    for (std::size_t row = 0; row < o.rows; ++row)
        for (std::size_t column = 0; column < o.columns; ++column)
            o.sums[(row + 1) * width + column + 1] =
                cells[row * o.columns + column] + o.sums[row * width + column + 1] +
                o.sums[(row + 1) * width + column] - o.sums[row * width + column];
    return o;
}

// The cells from one edge to the other along an axis, the last one
// past: where a frame's sides fall on the occupancy grid.
struct cell_interval {
    std::size_t first;
    std::size_t past;
};

cell_interval cells_across(double from, double to, double origin, std::size_t count)
{
    return {cell_index(from - origin, count), cell_index(to - origin, count) + 1};
}

bool covers_any(const occupancy& o, cell_interval across, cell_interval down)
{
    const std::size_t width = o.columns + 1;
    return o.sums[down.past * width + across.past] - o.sums[down.first * width + across.past] -
               o.sums[down.past * width + across.first] +
               o.sums[down.first * width + across.first] >
           0;
}

// Nearest first, and of frames as near the first in the grid's order,
// which their numbers keep: the first few that satisfy clear, looked for
// among the nearest few before the rest are sorted, as they are most
// often among them.
template <typename test>
std::vector<std::size_t> nearest_that(std::vector<std::pair<double, std::size_t>> nearest,
                                      test&& clear, std::size_t most)
{
    constexpr std::size_t few = 64;
    // A distance that is no number sorts last.
    for (auto& n : nearest)
        n.first = std::isnan(n.first) ? HUGE_VAL : n.first;
    const auto first_few =
        nearest.begin() + static_cast<std::ptrdiff_t>(std::min(few, nearest.size()));
    std::partial_sort(nearest.begin(), first_few, nearest.end());
    std::vector<std::size_t> found;
    for (auto n = nearest.begin(); n != nearest.end() && found.size() < most; ++n) {
        if (n == first_few)
            std::sort(first_few, nearest.end());
        if (clear(n->second))
            found.push_back(n->second);
    }
    return found;
}

std::array<point, 4> corners_of(const box& b)
{
    return {point{b.left, b.top}, point{b.right, b.top}, point{b.left, b.bottom},
            point{b.right, b.bottom}};
}

// The tie an inset already placed will likely get: from its spot to the
// nearest corner of its frame; with the frame it must not cross.
struct placed_tie {
    box frame;
    point from;
    point to;
};

std::vector<placed_tie> likely_ties(const std::vector<inset_place>& placed)
{
    std::vector<placed_tie> ties;
    for (const inset_place& other : placed) {
        const std::array<point, 4> corners = corners_of(other.frame);
        const point nearest =
            *std::min_element(corners.begin(), corners.end(), [&other](point a, point b) {
                return distance(a, other.spot) < distance(b, other.spot);
            });
        ties.push_back({grown(other.frame, 4), other.spot, nearest});
    }
    return ties;
}

// Whether some corner of a frame can be tied to the spot past every
// other inset and the tie it likely has.
bool tie_clear(const box& frame, const std::vector<placed_tie>& placed, point spot)
{
    const std::array<point, 4> corners = corners_of(frame);
    return std::any_of(corners.begin(), corners.end(), [&placed, spot](point corner) {
        return std::none_of(placed.begin(), placed.end(), [spot, corner](const placed_tie& other) {
            return crosses(other.frame, spot, corner) ||
                   segments_cross(spot, corner, other.from, other.to);
        });
    });
}

// Where an inset may go, at most so many places, nearest the lines it
// enlarges first: anywhere on an 8-pixel grid inside the drawing, at its
// full size or, where none is free, a sixth smaller, as long as it covers
// nothing drawn and no other inset, and its tie from the spot crosses no
// other inset.  The smaller frame is taken only where it still shows the
// cluster's smallest line half as large as the full one would show a
// cluster of one line, so that the marks at its ends leave it seen;
// spread is how many times the cluster is wider than that line, and
// larger where its lines give glyphs room.  Smaller still, it would not.
std::vector<box> free_places(const kept_clear& main, const cells_kept& kept,
                             const std::vector<inset_place>& placed, const cluster& c,
                             const spread_of_cluster& spread, std::size_t most, const medium& m)
{
    const point spot = middle_of(c.on_screen);
    const double strip = m.inset_strip;
    const double inset_width = m.inset_width;
    const double inset_height = m.inset_height;
    const box& d = main.drawing;
    const occupancy o = occupancy_of(kept, placed, m.frames_apart);
    const std::vector<placed_tie> ties = likely_ties(placed);
    const double gap = margin / 2;
    const double least_room = inset_room(inset_width, inset_height, strip) / 2;
    for (const double shrink : {1.0, smaller_frame}) {
        const double width = inset_width * shrink;
        const double height = inset_height * shrink;
        if (shrink < 1 && !(inset_room(width, height, strip) / spread(c) >= least_room))
            break;
        const auto across = [height, width, gap](double room, bool rows) {
            return static_cast<int>(std::floor((room - 2 * gap - (rows ? height : width)) / cell));
        };
        const int last_row = across(d.bottom - d.top, true);
        const int last_column = across(d.right - d.left, false);
        // Where each column of frames falls on the grid, worked out once.
        std::vector<cell_interval> columns;
        for (int column = 0; column <= last_column; ++column) {
            const double left = d.left + gap + column * cell;
            columns.push_back(cells_across(left, left + width, d.left, o.columns));
        }
        // Each free frame, and how far its middle is from the spot, squared,
        // with its place in the grid's order.
        std::vector<box> frames;
        std::vector<std::pair<double, std::size_t>> nearest;
        for (int row = 0; row <= last_row; ++row) {
            const double top = d.top + gap + row * cell;
            const cell_interval down = cells_across(top, top + height, d.top, o.rows);
            for (int column = 0; column <= last_column; ++column) {
                if (covers_any(o, columns[static_cast<std::size_t>(column)], down))
                    continue;
                const double left = d.left + gap + column * cell;
                const box frame = {left, top, left + width, top + height};
                const point middle = middle_of(frame);
                const double dx = middle.x - spot.x;
                const double dy = middle.y - spot.y;
                nearest.emplace_back(dx * dx + dy * dy, frames.size());
                frames.push_back(frame);
            }
        }
        const std::vector<std::size_t> found = nearest_that(
            std::move(nearest),
            [&](std::size_t n) {
                return tie_clear(frames[n], ties, spot);
            },
            most);
        if (!found.empty()) {
            std::vector<box> places;
            std::transform(found.begin(), found.end(), std::back_inserter(places),
                           [&frames](std::size_t n) {
                               return frames[n];
                           });
            return places;
        }
    }
    return {};
}

// Beside the drawing, to its right, below any inset already there, and
// lower yet where its tie from the spot would cross another inset.
box beside(const kept_clear& main, const std::vector<box>& placed, point spot, const medium& m)
{
    const double inset_width = m.inset_width;
    const double inset_height = m.inset_height;
    // A gap from what is drawn, where the heading arrow of a path that
    // ends at its edge may stand: no wider than it needs.
    double drawn_right = main.drawing.left;
    for (const std::vector<point>& chain : main.chains)
        for (const point& p : chain)
            drawn_right = std::max(drawn_right, p.x);
    for (const auto* boxes : {&main.kept, &main.glyph_room})
        for (const box& b : *boxes)
            drawn_right = std::max(drawn_right, b.right);
    // Right of the insets inside the drawing too, never over one; below
    // those beside it already.
    double inside_right = drawn_right;
    for (const box& other : placed)
        if (other.right <= main.drawing.right)
            inside_right = std::max(inside_right, other.right);
    const double left = std::max(std::min(main.drawing.right, drawn_right + 8), inside_right) +
                        std::max(main.beside_gap, m.frames_apart);
    const auto there = std::count_if(placed.begin(), placed.end(), [left](const box& other) {
        return other.left >= left - 1;
    });
    double top = main.drawing.top + margin / 2 +
                 static_cast<double>(there) * (inset_height + std::max(margin / 2, m.frames_apart));
    const auto crossed = [&placed, spot, left, &top, inset_height] {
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

// How many of the first inset's places, far enough apart to differ, are
// weighed with where each leaves the second, and of how many nearest.
constexpr std::size_t paired_places = 8;
constexpr std::size_t considered_places = 256;

// The first places, at most so many, each apart from those before it by
// a step along one side or the other, so that they differ in more than
// a few pixels.
std::vector<box> spread_apart(const std::vector<box>& places, std::size_t most, double step)
{
    std::vector<box> kept;
    for (const box& b : places) {
        if (kept.size() == most)
            break;
        if (std::all_of(kept.begin(), kept.end(), [&b, step](const box& k) {
                return std::fabs(k.left - b.left) >= step || std::fabs(k.top - b.top) >= step;
            }))
            kept.push_back(b);
    }
    return kept;
}

// The ties that may run from a locator round a spot to a frame without
// crossing another frame, nor the other's locator or the room of the
// glyphs on the other's spot, unless the two lie close enough to share
// one: the glyphs there ring the other's locator, which grows round them
// for its own tie, not for this one, and are placed before either tie.
struct tie_way {
    point from;
    point to;
};

std::vector<tie_way> ties_clear_of(point spot, const box& frame, point other_spot,
                                   const box& other_frame, const kept_clear& main)
{
    const box locator = locator_round(spot, main.kept);
    const box other_locator = locator_round(other_spot, main.kept);
    const bool shared = overlap(grown(locator, near_locators), other_locator);
    std::vector<box> other_glyphs;
    for (const auto* rooms : {&main.glyph_room, &main.ringed_room})
        std::copy_if(rooms->begin(), rooms->end(), std::back_inserter(other_glyphs),
                     [&other_locator](const box& room) {
                         return contains(other_locator, middle_of(room));
                     });
    const auto clear_of_other = [&other_locator, &other_glyphs](point from, point to) {
        return !crosses(other_locator, from, to) &&
               std::none_of(other_glyphs.begin(), other_glyphs.end(), [from, to](const box& room) {
                   return crosses(room, from, to);
               });
    };
    // Nor across the start ring or the end dot, where the locator is not
    // round it.
    const auto clear_of_ends = [&locator, &main](point from, point to) {
        return std::none_of(main.kept.begin(), main.kept.end(), [&locator, from, to](const box& b) {
            return !overlap(b, locator) && crosses(b, from, to);
        });
    };
    std::vector<tie_way> ties;
    for (const point from : tie_ends(locator))
        for (const point to : tie_ends(frame))
            if (!through_own(locator, frame, from, to) && !crosses(other_frame, from, to) &&
                clear_of_ends(from, to) && (shared || clear_of_other(from, to)))
                ties.push_back({from, to});
    return ties;
}

// Whether two insets can each be tied to its spot clear of the other's
// frame, locator, glyphs and tie.
bool ties_run_clear(point spot_a, const box& a, point spot_b, const box& b, const kept_clear& main)
{
    const std::vector<tie_way> from_a = ties_clear_of(spot_a, a, spot_b, b, main);
    const std::vector<tie_way> from_b = ties_clear_of(spot_b, b, spot_a, a, main);
    return std::any_of(from_a.begin(), from_a.end(), [&from_b](const tie_way& tie) {
        return std::any_of(from_b.begin(), from_b.end(), [&tie](const tie_way& other) {
            return !segments_cross(tie.from, tie.to, other.from, other.to);
        });
    });
}

// Where an inset's frame goes, and whether that is beside the drawing.
struct frame_place {
    box frame;
    bool beside;
};

// How far a frame, with the gap kept below it, reaches past the drawing's
// foot; a place inside reaches none, to within rounding.
double past_foot(const kept_clear& main, const box& frame)
{
    const double past = foot_holding(frame) - main.drawing.bottom;
    return past > 0.5 ? past : 0;
}

// Places for two insets, the first's and the second's placed round it,
// and how bad they are: whether their ties cannot both run clear, whether
// the second goes beside the drawing, and how far both are from their
// spots and the second reaches past the drawing's foot, which the picture
// grows by. Both places, or neither.
struct two_places {
    std::tuple<bool, bool, double> bad;
    std::optional<frame_place> first;
    std::optional<frame_place> second;
};

// Of the leading inset's nearest places, each with the following one's
// nearest place round it, the least bad; the nearest, where both ties can
// run clear from there and the following one reaches no more than a gap
// past the drawing's foot, which costs little and would take all eight
// weighed to better.  Where they cannot, the following one's nearest place
// round it from which both can is weighed too, or, with none inside, its
// place beside the drawing: the nearest may stand across the only ways of
// the leading one's tie.  None where the leading one has no place inside.
two_places places_in_order(const kept_clear& main, const cells_kept& kept, const cluster& leading,
                           const cluster& following, const spread_of_cluster& spread,
                           const medium& m)
{
    const point spot = middle_of(leading.on_screen);
    const point other_spot = middle_of(following.on_screen);
    two_places best = {{true, true, HUGE_VAL}, std::nullopt, std::nullopt};
    for (const box& frame :
         spread_apart(free_places(main, kept, {}, leading, spread, considered_places, m),
                      paired_places, m.inset_width / 4)) {
        const std::vector<inset_place> placed = {{frame, false, {}, spot, {}, {}}};
        const auto paired = [&](const box& other, bool is_beside) {
            return two_places{{!ties_run_clear(spot, frame, other_spot, other, main), is_beside,
                               distance(middle_of(frame), spot) +
                                   distance(middle_of(other), other_spot) + past_foot(main, other)},
                              frame_place{frame, false},
                              frame_place{other, is_beside}};
        };
        const std::vector<box> inside = free_places(main, kept, placed, following, spread, 1, m);
        const two_places these = inside.empty() ? paired(beside(main, {frame}, other_spot, m), true)
                                                : paired(inside.front(), false);
        if (!best.first && !std::get<0>(these.bad) &&
            past_foot(main, these.second->frame) <= margin / 2)
            return these;
        if (!best.first || these.bad < best.bad)
            best = these;
        if (!std::get<0>(these.bad) || inside.empty())
            continue;
        const std::vector<box> nearest =
            free_places(main, kept, placed, following, spread, considered_places, m);
        const auto clear = std::find_if(nearest.begin(), nearest.end(), [&](const box& other) {
            return ties_run_clear(spot, frame, other_spot, other, main);
        });
        const two_places apart = clear != nearest.end()
                                     ? paired(*clear, false)
                                     : paired(beside(main, {frame}, other_spot, m), true);
        if (apart.bad < best.bad)
            best = apart;
    }
    return best;
}

// Where the first two insets go, chosen together: each in turn placed
// first, as a tie to the one placed first may take the only clear way of
// the other's.  The first's places, as weighed in that order, are kept
// where they leave both ties a clear way; else the least bad.  Where
// neither has a place inside, both stand beside the drawing, the one that
// enlarges the higher place above the other, as the ties to them would
// cross the other way round.
two_places places_for_two(const kept_clear& main, const cells_kept& kept, const cluster& first,
                          const cluster& second, const spread_of_cluster& spread, const medium& m)
{
    const two_places forwards = places_in_order(main, kept, first, second, spread, m);
    if (!std::get<0>(forwards.bad))
        return forwards;
    const two_places backwards = places_in_order(main, kept, second, first, spread, m);
    if (backwards.first && backwards.bad < forwards.bad)
        return {backwards.bad, backwards.second, backwards.first};
    if (forwards.first || backwards.first)
        return forwards;
    const point spot = middle_of(first.on_screen);
    const point other_spot = middle_of(second.on_screen);
    const bool second_higher = other_spot.y < spot.y;
    const box upper = beside(main, {}, second_higher ? other_spot : spot, m);
    const box lower = beside(main, {upper}, second_higher ? spot : other_spot, m);
    return {forwards.bad, frame_place{second_higher ? lower : upper, true},
            frame_place{second_higher ? upper : lower, true}};
}

// Where the inset of cluster k goes, round those placed: the first two
// as chosen together, where the first was placed; others at their
// nearest free place inside the drawing, two at most, else beside it.
frame_place place_of(const kept_clear& main, const cells_kept& kept,
                     const std::vector<cluster>& clusters, std::size_t k, const two_places& chosen,
                     const std::vector<inset_place>& placed, const spread_of_cluster& spread,
                     const medium& m)
{
    if (k == 0 && chosen.first)
        return *chosen.first;
    if (k == 1 && placed.size() == 1 && chosen.second)
        return *chosen.second;
    const point spot = middle_of(clusters[k].on_screen);
    if (placed.size() < 2) {
        const std::vector<box> places = free_places(main, kept, placed, clusters[k], spread, 1, m);
        if (!places.empty())
            return {places.front(), false};
    }
    std::vector<box> frames;
    std::transform(placed.begin(), placed.end(), std::back_inserter(frames),
                   [](const inset_place& other) {
                       return other.frame;
                   });
    return {beside(main, frames, spot, m), true};
}

// Whether a place lands near enough the view to be drawn, out of the
// range where clipping it would still need numbers SVG cannot hold.
bool near_view(const projection& v, const pose& p)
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
// moving lines that lead into them and away, or start or end in its view:
// whole where they are short enough to show, else the stretch next to
// where they meet them or start or end.
per_line<line_part> parts_in(const projection& v, const box& area, const std::array<pose, 6>& poses,
                             const motion_plan_lines& plan, const per_line<bool>& small)
{
    const auto in_view = [&](const pose& p) {
        return contains(area, on_screen(v, {p.x, p.y}));
    };
    per_line<line_part> parts{};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (!moves(plan[i]))
            continue;
        const std::optional<std::size_t> before = moving_before(plan, i);
        const std::optional<std::size_t> after = moving_after(plan, i);
        // Its start is drawn where it follows the lines enlarged or lies in
        // the view, so that a start ring or a turn there stands on a line;
        // its end likewise.
        const bool leads_on = (before && small[*before]) || in_view(poses[i]);
        const bool leads_in = (after && small[*after]) || in_view(poses[i + 1]);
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

// The room for an inset's lines, need pixels inside its view at least.
box room_within(const box& room, const box& area, double need)
{
    return {std::max(room.left, area.left + need), std::max(room.top, area.top + need),
            std::min(room.right, area.right - need), std::min(room.bottom, area.bottom - need)};
}

// The box the glyphs of the turns on the spot take at a scale, sized as
// the inset's own layout will size them, round one another and round its
// start ring and end dot, and, where they can inside its area, leaving
// the lines it enlarges seen, on a canvas with room for any of them.
box glyphs_box(const projection& v, const per_line<bool>& turns, const std::array<pose, 6>& poses,
               const motion_plan_lines& plan, const per_line<bool>& small, const box& area,
               const medium& m)
{
    panel trial{};
    trial.area = grown(around(v.screen_centre, 0, 0), trial_canvas);
    // Only the lines it enlarges: those round them are drawn under them.
    trial.enlarges = small;
    per_line<line_part> parts{};
    for (std::size_t i = 0; i < plan.size(); ++i)
        parts[i] = small[i] ? line_part::whole : line_part::none;
    trial.strokes = draw_lines({v, poses, parts}, plan, trial.area, m).strokes;
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (turns[i])
            trial.robot[i] = leg_from(v, poses[i], plan[i], trial.area);
    mark_inset_ends(trial, v, poses, m);
    taken t = taken_by_ends(trial, m);
    place_glyphs(trial, plan, t, area, m);
    return std::accumulate(trial.glyphs.begin(), trial.glyphs.end(), box_of({}),
                           [](const box& so_far, const turn_glyph& g) {
                               return united(so_far, g.bounds);
                           });
}

// A span along one axis, and the span it must lie within.
struct span_within {
    double low;
    double high;
    double least;
    double most;
};

// How far inside its own a move that brings a span to the very end of it
// leaves it, where there is room: the glyphs made room for are drawn
// afresh in the moved view, and a rounding error would take them past
// the end, off the canvas the layout places them on. Far less than the
// page prints.
constexpr double rounding_room = 1e-6;

// How far to move two spans together to bring each within its own, as
// little as may be; and how far past their own they still reach, 0 where
// that move brings both within. Where none does, the move halfway
// between the least each must make, so that they reach past both ends
// alike.
struct span_shift {
    double by;
    double past;
};

span_shift shift_into(const span_within& a, const span_within& b)
{
    const double lower = std::max(a.least - a.low, b.least - b.low);
    const double upper = std::min(a.most - a.high, b.most - b.high);
    if (!(lower <= upper))
        return {lower / 2 + upper / 2, lower - upper};
    const double room = std::min(rounding_room, (upper - lower) / 2);
    if (lower > 0)
        return {lower + room, 0};
    if (upper < 0)
        return {upper - room, 0};
    return {0, 0};
}

// The turns on the spot whose spots a view of an inset shows.
per_line<bool> turns_shown(const projection& v, const box& area, const std::array<pose, 6>& poses,
                           const motion_plan_lines& plan)
{
    per_line<bool> turns{};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const robot_leg leg = leg_from(v, poses[i], plan[i], area);
        turns[i] = leg.shown && leg.turn != 0;
    }
    return turns;
}

// How an inset shows its lines: they fill the room left them where the
// glyphs of the turns on the spot that it shows fit whole inside the view
// with them; else the room narrows, step by step, until lines and glyphs
// fit together, and they move as far as they must to lie inside. A glyph
// grows round the marks and the glyphs close by, and a smaller scale
// brings more of them close, so each room is tried in turn. A room fits
// only where the move shows the turns whose glyphs it made room for, no
// more and no fewer: a turn just outside the view may come into it as the
// lines move, its glyph not made room for. Where none fits, the room in
// which they reach least far past the view, the widest of those that
// reach as little.
projection fit_with_turns(const extent& world, const box& room, const box& area,
                          const std::array<pose, 6>& poses, const motion_plan_lines& plan,
                          const per_line<bool>& small, const medium& m)
{
    const projection widest = fit(world, room);
    const auto none = [](const per_line<bool>& turns) {
        return std::none_of(turns.begin(), turns.end(), [](bool t) {
            return t;
        });
    };
    if (none(turns_shown(widest, area, poses, plan)))
        return widest;
    // Where the glyphs' bounds must lie for the layout to place them on
    // the view's canvas, as on_canvas asks; and the lines, where the frame
    // does not hide them.
    const box glyphs_inside = grown(area, -2);
    const box lines_inside = grown(area, -lines_off_frame);
    const double most = std::min(area.right - area.left, area.bottom - area.top) / 2 - need_step;
    std::optional<box> tried;
    projection least_past = widest;
    double reached_past = HUGE_VAL;
    for (int step = 0; static_cast<double>(step) * need_step <= most; ++step) {
        const box narrowed = room_within(room, area, static_cast<double>(step) * need_step);
        // Until it passes the room's own margins, the room is the same.
        if (tried && same_box(*tried, narrowed))
            continue;
        tried = narrowed;
        projection v = fit(world, narrowed);
        const per_line<bool> turns = turns_shown(v, area, poses, plan);
        if (none(turns))
            return v;
        const box glyphs = glyphs_box(v, turns, poses, plan, small, area, m);
        const box lines = screen_box(v, world);
        const span_shift across =
            shift_into({lines.left, lines.right, lines_inside.left, lines_inside.right},
                       {glyphs.left, glyphs.right, glyphs_inside.left, glyphs_inside.right});
        const span_shift down =
            shift_into({lines.top, lines.bottom, lines_inside.top, lines_inside.bottom},
                       {glyphs.top, glyphs.bottom, glyphs_inside.top, glyphs_inside.bottom});
        v.screen_centre.x += across.by;
        v.screen_centre.y += down.by;
        if (turns_shown(v, area, poses, plan) != turns)
            continue;
        const double past = across.past + down.past;
        if (past == 0)
            return v;
        if (past < reached_past) {
            reached_past = past;
            least_past = v;
        }
    }
    return least_past;
}

// How many times smaller the smaller frame shows a cluster than its room
// would, its lines giving the glyphs of its turns room: a few glyphs take
// little of a full frame and all of one a little smaller.
double glyphs_shrink_of(const cluster& c, const traced_plan& traced, const motion_plan_lines& plan,
                        const medium& m)
{
    const box frame = {0, 0, m.inset_width * smaller_frame, m.inset_height * smaller_frame};
    const box area = {frame.left, frame.top, frame.right, frame.bottom - m.inset_strip};
    const std::size_t first =
        static_cast<std::size_t>(std::find(c.lines.begin(), c.lines.end(), true) - c.lines.begin());
    const std::array<pose, 6> poses = local_poses(traced, plan, first);
    const extent world = local_extent(poses, plan, c.lines, first);
    const box room = lines_room(frame, m.inset_strip);
    const double with_turns = fit_with_turns(world, room, area, poses, plan, c.lines, m).scale;
    // A room that draws its lines at no size shows them not at all.
    if (!(with_turns > 0))
        return HUGE_VAL;
    return fit(world, room).scale / with_turns;
}

} // namespace

void mark_inset_ends(panel& view, const projection& v, const std::array<pose, 6>& poses,
                     const medium& m)
{
    const point start = on_screen(v, {poses[0].x, poses[0].y});
    const point end = on_screen(v, {poses[5].x, poses[5].y});
    if (contains(view.area, around(end, m.inset_dot_radius, m.inset_dot_radius)))
        view.end = dot_mark{end, m.inset_dot_radius};
    // The ring grows round the dot close by, and is drawn only where it
    // shows whole.
    const ring_mark ring = start_ring(start, m.inset_ring_radius, m.inset_ring_width, view.end);
    const double ring_reach = ring.radius + ring.width / 2;
    if (contains(view.area, around(start, ring_reach, ring_reach)))
        view.start = ring;
}

taken taken_by_ends(const panel& view, const medium& m)
{
    // Inside the frame's sides as drawn.
    taken inside = taken_on(grown(view.area, -m.frame_side), m.retraced);
    if (view.start)
        inside.boxes.push_back(ring_box(*view.start));
    if (view.end)
        inside.boxes.push_back(dot_box(*view.end));
    return inside;
}

box locator_round(point spot, const std::vector<box>& marks)
{
    double half = locator_half;
    // Twice over: a mark taken in may bring the square to the other.
    for (int pass = 0; pass < 2; ++pass)
        for (const box& mark : marks)
            if (overlap(around(spot, half + 1, half + 1), mark))
                half =
                    std::max({half, std::fabs(mark.left - spot.x), std::fabs(mark.right - spot.x),
                              std::fabs(mark.top - spot.y), std::fabs(mark.bottom - spot.y)}) +
                    1;
    return around(spot, half, half);
}

box first_locator(const inset_place& detail, const panel& main)
{
    return locator_round(detail.spot, {ring_box(*main.start), dot_box(*main.end)});
}

namespace {

// Where the glyphs of a turn on the spot, at their least, would reach a
// locator's square from outside it, they ring the square, which then
// grows round them for its tie: a frame inside the drawing keeps clear of
// the room they take so ringed, as of the room round the start and end.
kept_clear ringing_locators(kept_clear main, const std::vector<cluster>& clusters,
                            const motion_plan_lines& plan)
{
    const double reach = glyphs_reach(plan, 0);
    const std::vector<box> rooms = main.glyph_room;
    for (const box& room : rooms)
        for (const cluster& c : clusters) {
            const box locator = locator_round(middle_of(c.on_screen), main.kept);
            const point spot = middle_of(room);
            if (contains(locator, spot) || !overlap(around(spot, reach, reach), locator))
                continue;
            const double ringed = glyphs_reach_round(plan, spot, locator) + glyph_room_past_reach;
            main.ringed_room.push_back(around(spot, ringed, ringed));
        }
    return main;
}

} // namespace

inset_plan insets_for(const kept_clear& laid, const traced_plan& traced,
                      const motion_plan_lines& plan, const medium& m)
{
    const double strip = m.inset_strip;
    inset_plan result{};
    const std::vector<cluster> clusters = small_clusters(laid, traced, plan, m);
    const kept_clear main = ringing_locators(laid, clusters, plan);
    // Each cluster's shrink worked out the first time it is asked.
    std::vector<std::optional<double>> shrinks(clusters.size());
    const spread_of_cluster spread = [&](const cluster& c) {
        std::optional<double>& shrink = shrinks[static_cast<std::size_t>(&c - clusters.data())];
        if (!shrink)
            shrink = glyphs_shrink_of(c, traced, plan, m);
        return span_on_screen(c.world, 1) / c.smallest * *shrink;
    };
    const cells_kept kept = clusters.empty() ? cells_kept{} : cells_kept_in(main, clusters);
    const two_places chosen = clusters.size() > 1
                                  ? places_for_two(main, kept, clusters[0], clusters[1], spread, m)
                                  : two_places{};
    for (std::size_t k = 0; k < clusters.size(); ++k) {
        const cluster& c = clusters[k];
        const frame_place place =
            place_of(main, kept, clusters, k, chosen, result.insets, spread, m);
        const box& frame = place.frame;
        // Its lines fill the middle of the view; their neighbours show
        // round them, cut off at the frame.
        const box area = {frame.left, frame.top, frame.right, frame.bottom - strip};
        const std::size_t first = static_cast<std::size_t>(
            std::find(c.lines.begin(), c.lines.end(), true) - c.lines.begin());
        const std::array<pose, 6> poses = local_poses(traced, plan, first);
        const projection shown =
            fit_with_turns(local_extent(poses, plan, c.lines, first), lines_room(frame, strip),
                           area, poses, plan, c.lines, m);
        // A medium with no room for an inset has none.
        const bool enlarges = m.inset_width > 0 && result.insets.size() < 2 &&
                              shown.scale >= least_magnification * main.shown.scale;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const bool unshown =
                c.lines[i] &&
                (!enlarges || span_on_screen(traced.extents[i], shown.scale) < m.least_seen);
            result.too_small[i] = result.too_small[i] || (unshown && !main.drawn[i]);
            result.crowded[i] = result.crowded[i] || (unshown && main.drawn[i]);
        }
        if (!enlarges)
            continue;
        // Half the span from the least bound: the sum of two bounds near the
        // largest double would overflow.
        const point spot =
            on_screen(main.shown, {c.world.min_x + (c.world.max_x - c.world.min_x) / 2,
                                   c.world.min_y + (c.world.max_y - c.world.min_y) / 2});
        result.insets.push_back({frame,
                                 place.beside,
                                 area,
                                 spot,
                                 c.lines,
                                 {shown, poses, parts_in(shown, area, poses, plan, c.lines)}});
    }
    return result;
}

std::array<point, 8> tie_ends(const box& b)
{
    const double middle_x = (b.left + b.right) / 2;
    const double middle_y = (b.top + b.bottom) / 2;
    return {point{b.left, b.top},     point{b.right, b.top},   point{b.left, b.bottom},
            point{b.right, b.bottom}, point{middle_x, b.top},  point{middle_x, b.bottom},
            point{b.left, middle_y},  point{b.right, middle_y}};
}

bool through_own(const box& locator, const box& frame, point from, point to)
{
    return crosses(grown(frame, -1), from, to) || crosses(grown(locator, -1), from, to);
}

double inset_bar_length(const inset_place& detail)
{
    return round_length(100 / detail.lines.shown.scale);
}

double foot_holding(const box& frame)
{
    return frame.bottom + margin / 2;
}
