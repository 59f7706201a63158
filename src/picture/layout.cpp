// The picture's layout: the main view fitted to the path's shape, its
// lines, the insets with their locators and ties, then a row of placers,
// each given what is already taken and adding what it places: turn
// glyphs, the heading arrow, the scale bar, labels, the lines' numbers,
// and last, the drawing cut to what it holds, the legend.
#include "layout.hpp"
#include "caption.hpp"
#include "glyphs.hpp"
#include "inset.hpp"
#include "labels.hpp"
#include "legend.hpp"
#include "numbers.hpp"
#include "page_index.hpp"
#include "palette.hpp"
#include "readable_numbers.hpp"
#include "strokes.hpp"
#include "taken.hpp"
#include "trim.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

// Room enough round a flat path for its labels, and for an inset.
constexpr double flattest_drawing = 150;

// The main view, as large as fits, and a drawing no taller and no wider
// than the path needs at that scale, though as wide as least_width, with
// the path in its middle; room added for insets goes above the path.
struct fitted {
    projection main;
    double width;
    double height;
};

fitted fit_drawing(const extent& world, double least_height, double least_width, double room,
                   const medium& m)
{
    const double drawing_width = m.drawing_width;
    const double tallest_drawing = m.tallest_drawing;
    const double right = drawing_width - room;
    const projection widest = fit(world, {room, room, right, tallest_drawing - room});
    const double span_x =
        std::min((world.max_x - world.min_x) * widest.scale, drawing_width - 2 * room);
    const double span_y =
        std::min((world.max_y - world.min_y) * widest.scale, tallest_drawing - 2 * room);
    // Taller than the tallest only where insets beside it need the room.
    const double height = std::max(least_height, std::min(span_y + 2 * room, tallest_drawing));
    const double width = std::max(least_width, span_x + 2 * room);
    // The widest view's scale, since the band fits the path at it; fitted
    // again to a band of no height, a flat path would get a scale of 0.
    const double path_top = std::max(room, height - room - span_y);
    fitted f{widest, width, height};
    f.main.screen_centre = {width / 2, (path_top + height - room) / 2};
    return f;
}

bool finite(point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Whether every stroke lands on the page in numbers SVG can hold.
bool all_finite(const std::vector<line_stroke>& strokes)
{
    return std::all_of(strokes.begin(), strokes.end(), [](const line_stroke& s) {
        return finite(s.path.from) &&
               std::all_of(s.path.pieces.begin(), s.path.pieces.end(), [](const stroke_piece& p) {
                   return finite(p.to) && std::isfinite(p.radius);
               });
    });
}

std::vector<std::vector<point>> chains_of(const std::vector<line_stroke>& strokes)
{
    std::vector<std::vector<point>> chains;
    chains.reserve(strokes.size());
    std::transform(strokes.begin(), strokes.end(), std::back_inserter(chains),
                   [](const line_stroke& s) {
                       return stroke_points(s.path, 4);
                   });
    return chains;
}

// The lines a view draws large enough to see, moved aside as they are:
// a tight arc moved aside swells into a ring that is drawn, however
// small the line is where it runs.
per_line<bool> drawn_large(const std::vector<line_stroke>& strokes, const medium& m)
{
    per_line<std::vector<point>> points{};
    for (const line_stroke& s : strokes)
        if (s.role == stroke_role::line) {
            const std::vector<point> along = stroke_points(s.path, 2);
            points[s.line].insert(points[s.line].end(), along.begin(), along.end());
        }
    per_line<bool> large{};
    for (std::size_t i = 0; i < large.size(); ++i) {
        const box b = box_of(points[i]);
        large[i] =
            !points[i].empty() && std::max(b.right - b.left, b.bottom - b.top) >= m.least_seen;
    }
    return large;
}

// The start ring as drawn over the lines, for what it leaves of them seen.
std::vector<point> start_ring_chain(const panel& v)
{
    return circle_chain(v.start->at, v.start->radius, 32);
}

// The start's ring and the end's dot; where they would touch, the ring
// grows round the dot.
void place_ends(panel& v, point start, point end, const medium& m)
{
    v.end = dot_mark{end, m.end_dot_radius};
    v.start = start_ring(start, m.start_ring_radius, m.start_ring_width, v.end);
}

// The arrow's box: its shaft and its head, as drawn.
box arrow_bounds(point from, point to)
{
    const double length = std::max(distance(from, to), 1e-9);
    const point u = {(to.x - from.x) / length, (to.y - from.y) / length};
    const double half = 0.5 * arrow_stroke;
    const auto [tip, wing, other_wing] = arrowhead_at(to, u, arrow_stroke);
    const std::array<point, 5> corners = {point{from.x - half * u.y, from.y + half * u.x},
                                          point{from.x + half * u.y, from.y - half * u.x}, tip,
                                          wing, other_wing};
    return box_of(corners);
}

// The heading arrow's lengths, longest first, and how far it may stand
// to either side of straight ahead of the end.
constexpr std::array arrow_lengths = {30.0, 18.0, 10.0};
constexpr std::array arrow_shifts = {0.0,   6.0,  -6.0,  12.0, -12.0, 20.0,
                                     -20.0, 30.0, -30.0, 40.0, -40.0};

// How near the heading arrow's axis, or where it would stand, a line or
// a tie counts as running under it: half the arrow's head across, and a
// little.
constexpr double arrow_way_reach = head_units_wide * arrow_stroke / 4 + 2;

// Whether a line runs under the heading arrow: inside its box, or near
// its axis from its tail to its head's tip, where a short or slanting
// arrow's box leaves out a line that its head or shaft still hides. The
// axis is asked at points half that reach apart, so that a line across
// it between two comes within reach of one; and only where a line comes
// within reach of its box at all.
bool arrow_over_lines(const taken& t, const heading_arrow& a)
{
    if (hits_lines(t, grown(a.bounds, -2)))
        return true;
    if (!hits_lines(t, grown(a.bounds, arrow_way_reach)))
        return false;
    const double length = std::max(distance(a.from, a.to), 1e-9);
    const point u = {(a.to.x - a.from.x) / length, (a.to.y - a.from.y) / length};
    const point tip = arrowhead_at(a.to, u, arrow_stroke)[0];
    const std::vector<point> along = points_along(a.from, tip, arrow_way_reach / 2);
    return std::any_of(along.begin(), along.end(), [&t](point p) {
        return near_any(t.lines, p, arrow_way_reach);
    });
}

// How far past the end's marks the arrow's tail may stand: within what
// the medium promises, then further off.
std::array<double, 5> arrow_gaps(const medium& m)
{
    return {m.beside / 3, 2 * m.beside / 3, 0.95 * m.beside, 5 * m.beside / 3, 8 * m.beside / 3};
}

// The heading arrow along the heading, its tail out so far from the end
// and shifted so far to its side.
heading_arrow arrow_ahead(point end, point facing, double out, double shift, double length)
{
    const point side = {-facing.y, facing.x};
    const point from = {end.x + out * facing.x + shift * side.x,
                        end.y + out * facing.y + shift * side.y};
    const point to = {from.x + length * facing.x, from.y + length * facing.y};
    return {from, to, arrow_bounds(from, to)};
}

// The heading arrow's first place: its longest, nearest and straight
// ahead, which the room round the path is kept for.
heading_arrow first_arrow_place(const panel& main, double heading, double reach, const medium& m)
{
    return arrow_ahead(main.end->at, facing_on_screen(heading), reach + arrow_gaps(m)[0],
                       arrow_shifts[0], arrow_lengths[0]);
}

// How far to either side of straight ahead of the end the arrow's tail
// stands a gap from the side of the locator that frames the end: beside
// it where the locator takes the places ahead; and how far along the
// heading the corner outermost that way lies, where a tail beside a
// slanting locator stands only that gap from it.
struct side_past {
    double shift;
    double along;
};

std::vector<side_past> sides_past(const box& square, point end, point facing,
                                  const std::array<double, 3>& near)
{
    const point side = {-facing.y, facing.x};
    side_past least = {HUGE_VAL, 0};
    side_past most = {-HUGE_VAL, 0};
    for (const point corner :
         {point{square.left, square.top}, point{square.right, square.top},
          point{square.left, square.bottom}, point{square.right, square.bottom}}) {
        const point d = {corner.x - end.x, corner.y - end.y};
        const side_past at = {d.x * side.x + d.y * side.y, d.x * facing.x + d.y * facing.y};
        if (at.shift < least.shift)
            least = at;
        if (at.shift > most.shift)
            most = at;
    }
    std::vector<side_past> sides;
    for (const double gap : near) {
        sides.push_back({most.shift + gap, most.along});
        sides.push_back({least.shift - gap, least.along});
    }
    return sides;
}

// The heading arrow beside the end's marks, its tail level with the end
// or stepped back from it by each gap, and to either side as little as
// keeps its box the nearest gap off their round: where the places ahead
// are taken, as by a locator just past the end with its ties to either
// side, the arrow may still stand by the end, where a tail a gap round
// the marks has its box slant across them.
std::vector<heading_arrow> arrows_beside(point end, point facing, double reach,
                                         const std::array<double, 3>& near, double length)
{
    const double clear = reach + near[0];
    const point side = {-facing.y, facing.x};
    std::vector<heading_arrow> beside;
    for (const double along : {0.0, -near[0], -near[1], -near[2]}) {
        // Moved aside, the box moves with the arrow: worked out once.
        const box unmoved = arrow_ahead(end, facing, along, 0, length).bounds;
        const auto clears = [&](double shift) {
            const box b = {unmoved.left + shift * side.x, unmoved.top + shift * side.y,
                           unmoved.right + shift * side.x, unmoved.bottom + shift * side.y};
            return distance(nearest_in(b, end), end) >= clear;
        };
        for (const double way : {1.0, -1.0}) {
            // The box leaves the end further the further it moves aside:
            // halved so often, the shift is found to a few millionths of
            // a pixel.
            constexpr int halvings = 24;
            double low = 0;
            double high = clear + length + head_units_long * arrow_stroke;
            for (int step = 0; step < halvings; ++step) {
                const double middle = (low + high) / 2;
                (clears(way * middle) ? high : low) = middle;
            }
            beside.push_back(arrow_ahead(end, facing, along, way * high, length));
        }
    }
    return beside;
}

// Where the heading arrow may stand: along the heading from the end, its
// tail some way past the outermost of the marks there; the nearest first,
// then shorter, then moved to either side, and beside the locator that
// frames the end, there also level with its corner outermost that way.
std::vector<heading_arrow> arrow_places(const panel& main, double heading, const mark_anchor& mark,
                                        const medium& m)
{
    const std::array<double, 5> gaps = arrow_gaps(m);
    const std::array near = {gaps[0], gaps[1], gaps[2]};
    const point facing = facing_on_screen(heading);
    const point end = main.end->at;
    const double reach = mark.reach;
    std::vector<double> shifts(arrow_shifts.begin(), arrow_shifts.end());
    const std::vector<side_past> past =
        mark.square ? sides_past(*mark.square, end, facing, near) : std::vector<side_past>{};
    std::transform(past.begin(), past.end(), std::back_inserter(shifts), [](const side_past& side) {
        return side.shift;
    });
    std::vector<heading_arrow> places;
    for (const double length : arrow_lengths)
        for (const double gap : gaps)
            std::transform(shifts.begin(), shifts.end(), std::back_inserter(places),
                           [&](double shift) {
                               return arrow_ahead(end, facing, reach + gap, shift, length);
                           });
    for (const double length : arrow_lengths)
        std::transform(past.begin(), past.end(), std::back_inserter(places),
                       [&](const side_past& side) {
                           return arrow_ahead(end, facing, side.along, side.shift, length);
                       });
    for (const double length : arrow_lengths) {
        const std::vector<heading_arrow> beside = arrows_beside(end, facing, reach, near, length);
        places.insert(places.end(), beside.begin(), beside.end());
    }
    // Where nothing ahead is free: its tail as near the end's marks on
    // some other side, still pointing along the heading.
    constexpr int around_the_end = 16;
    for (const double length : arrow_lengths)
        for (const double gap : near)
            for (int k = 1; k < around_the_end; ++k) {
                const double turn = two_pi * k / around_the_end;
                const point way = {facing.x * std::cos(turn) - facing.y * std::sin(turn),
                                   facing.x * std::sin(turn) + facing.y * std::cos(turn)};
                const point from = {end.x + (reach + gap) * way.x, end.y + (reach + gap) * way.y};
                const point to = {from.x + length * facing.x, from.y + length * facing.y};
                places.push_back({from, to, arrow_bounds(from, to)});
            }
    return places;
}

// What the heading arrow's places cost: per pixel its tail stands off
// the end's marks, per pixel it is shorter than the longest, for standing
// over lines, and for standing further off than a reader takes it for
// the end's: more than words sent below the drawing to leave it room
// there, which their leader still ties to what they name.
struct arrow_cost_weights {
    double off;
    double shorter;
    double over_lines;
    double far;
    // For its tail standing to the side of the end or behind it, not ahead,
    // at its most.
    double aside;
};

// The arrow's standing far off costs half as much again as words sent
// below the drawing.
constexpr double far_arrow_cost = 1.5 * label_costs.below;

constexpr arrow_cost_weights arrow_costs = {1, 1, 150, far_arrow_cost, 40};

// The heading arrow's places clear of all that is fixed, cheapest first,
// and the same places as arrows.
struct arrow_offer {
    placed_item item;
    std::vector<heading_arrow> arrows;
};

arrow_offer arrow_item(taken& t, const std::vector<heading_arrow>& places, const mark_anchor& end,
                       const dot_mark& dot, const medium& m)
{
    const auto off_of = [&end](const heading_arrow& p) {
        return gap_from(end, around(p.from, 0, 0));
    };
    const auto cost_of = [&](const heading_arrow& p) {
        const double off = off_of(p);
        // How far round from straight ahead of the end its tail stands.
        const double length = distance(p.from, p.to);
        const double out = std::max(distance(p.from, end.spot), 1e-9);
        const double ahead = ((p.from.x - end.spot.x) * (p.to.x - p.from.x) +
                              (p.from.y - end.spot.y) * (p.to.y - p.from.y)) /
                             (out * std::max(length, 1e-9));
        return arrow_costs.off * off + arrow_costs.shorter * (30 - length) +
               arrow_costs.aside * (1 - ahead) / 2 +
               (arrow_over_lines(t, p) ? arrow_costs.over_lines : 0) +
               (off > m.beside ? arrow_costs.far : 0);
    };
    // The drawing may grow right for the arrow: nothing placed with it
    // or after it depends on how wide it is, and the picture is cut to
    // what it holds.
    taken open = t;
    open.canvas.right += m.tallest_drawing;
    std::vector<std::pair<candidate, heading_arrow>> free;
    for (const heading_arrow& p : places)
        if (free_by_dot(open, p.bounds, dot))
            free.push_back({{p.from, p.bounds, std::nullopt, cost_of(p), false}, p});
    // Nowhere free near the end's marks on the drawing: the first place
    // near them that would be, were the drawing larger, offered too, and
    // the drawing made larger for it on the side it stands past, which the
    // trimming cuts to what it holds. Nowhere free at all: the first place
    // that would be anywhere, or else the first on the drawing.
    const auto near = [&](const heading_arrow& p) {
        return off_of(p) <= m.beside;
    };
    if (std::none_of(free.begin(), free.end(), [&near](const auto& f) {
            return near(f.second);
        })) {
        taken larger = t;
        larger.canvas = grown(t.canvas, m.tallest_drawing);
        auto grows = std::find_if(places.begin(), places.end(), [&](const heading_arrow& p) {
            return near(p) && free_by_dot(larger, p.bounds, dot);
        });
        if (grows == places.end() && free.empty())
            grows = std::find_if(places.begin(), places.end(), [&](const heading_arrow& p) {
                return free_by_dot(larger, p.bounds, dot);
            });
        if (grows != places.end()) {
            t.canvas = united(t.canvas, grown(grows->bounds, 8));
            free.push_back(
                {{grows->from, grows->bounds, std::nullopt, cost_of(*grows), false}, *grows});
        }
        else if (free.empty()) {
            const auto inside =
                std::find_if(places.begin(), places.end(), [&t](const heading_arrow& p) {
                    return on_canvas(t, p.bounds);
                });
            const heading_arrow& p = inside != places.end() ? *inside : places.front();
            free.push_back({{p.from, p.bounds, std::nullopt, 0, false}, p});
        }
    }
    std::stable_sort(free.begin(), free.end(), [](const auto& a, const auto& b) {
        return a.first.cost < b.first.cost;
    });
    arrow_offer offer{{placed_kind::arrow, {}}, {}};
    for (const auto& [place, arrow] : free) {
        offer.item.candidates.push_back(place);
        offer.arrows.push_back(arrow);
    }
    return offer;
}

// The scale bar, for a path that moves at all, and its places: in the
// bottom left corner of the drawing, or another place along its bottom
// clear of everything drawn; last, a band of its own below the drawing.
struct bar_offer {
    placed_item item;
    scale_mark bar;
};

// A scale bar whose line starts at left, so many pixels long, its words
// centred over it; its box holds its ticks and its words, 2 pixels round.
scale_mark scale_bar_at(point left, double pixels, std::string words, const medium& m)
{
    const double half = std::max(pixels, m.words_width(words)) / 2;
    const double middle = left.x + pixels / 2;
    const point words_at = {middle, left.y - m.bar_words_rise};
    const box bounds = {middle - half - 2, words_at.y - m.words_above - 2, middle + half + 2,
                        left.y + 2};
    return {left, pixels, std::move(words), bounds, words_at};
}

std::optional<bar_offer> bar_item(const taken& t, double scale, double drawing_height,
                                  const medium& m)
{
    const double length = round_length(160 / scale);
    const double pixels = length * scale;
    // A path longer than any double's length has no bar to measure it by.
    if (!std::isfinite(pixels) || !(pixels > 0))
        return std::nullopt;
    const std::string words = readable(length, 6);
    const double right = t.canvas.right - margin - pixels;
    // Below what is drawn, not the room kept round it for marks elsewhere.
    double lowest = -HUGE_VAL;
    for (const auto* index : {&t.lines, &t.glyphs, &t.marks})
        for (const std::vector<point>& chain : index->chains)
            for (const point& p : chain)
                lowest = std::max(lowest, p.y);
    for (const auto* boxes : {&t.boxes, &t.frames})
        for (const box& b : *boxes)
            lowest = std::max(lowest, b.bottom);
    const double bottom = std::min(drawing_height - margin / 2, lowest + margin);
    // Along the bottom, the corners first: at the top it could stand far
    // from all else.
    std::vector<point> places = {{margin, bottom}, {right, bottom}};
    for (int step = 1; margin + 16 * step < right; ++step)
        places.push_back({margin + 16 * step, bottom});
    bar_offer offer{{placed_kind::bar, {}}, scale_bar_at({margin, bottom}, pixels, words, m)};
    for (std::size_t k = 0; k < places.size(); ++k) {
        const box b = scale_bar_at(places[k], pixels, words, m).bounds;
        if (free_for(t, b, true))
            offer.item.candidates.push_back(
                {places[k], b, std::nullopt, static_cast<double>(k), false});
    }
    keep_cheapest(offer.item.candidates, most_places);
    offer.item.candidates.push_back({{margin, bottom}, {}, std::nullopt, 1000, true});
    return offer;
}

// The scale bar where the search chose, or in a band below the drawing.
scale_mark put_bar(const bar_offer& offer, const candidate& place, double& drawing_height,
                   const medium& m)
{
    point left = place.at;
    // A band as tall as the bar's words and ticks reach, and a little.
    if (place.below) {
        drawing_height += m.words_above + m.bar_words_rise + 12;
        left = {margin, drawing_height - 6};
    }
    return scale_bar_at(left, offer.bar.pixels, offer.bar.words, m);
}

// The main view and its lines, and the insets, with the drawing made
// taller, once, where the insets reach past its foot.
struct views_laid {
    fitted drawing;
    // The room kept round the path.
    double room;
    panel main;
    inset_plan insets;
    // The lines the insets knew were seen too little each time they were
    // placed: laid out again for them, the layout would come out the same.
    per_line<bool> unseen;
};

// A main view's strokes, and which of its lines show clear of the end
// dot and the start ring: a layout tried again often meets a view it has drawn already, and
// draws each once.
struct drawn_main {
    projection shown;
    box drawing;
    lines_drawn lines;
    std::vector<std::vector<point>> chains;
    std::optional<per_line<bool>> seen;
};

bool same_projection(const projection& a, const projection& b)
{
    return a.scale == b.scale && a.world_centre.x == b.world_centre.x &&
           a.world_centre.y == b.world_centre.y && a.screen_centre.x == b.screen_centre.x &&
           a.screen_centre.y == b.screen_centre.y;
}

// The strokes of the main view in a drawing, drawn the first time it is
// asked for; kept as long as the layout lasts.
drawn_main& main_drawn(std::vector<drawn_main>& drawn, const traced_plan& traced,
                       const motion_plan_lines& plan, const projection& main, const box& drawing,
                       const medium& m)
{
    const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const drawn_main& d) {
        return same_projection(d.shown, main) && same_box(d.drawing, drawing);
    });
    if (found != drawn.end())
        return *found;
    // A drawing made taller moves the path down in it, at the same scale:
    // the view drawn before is moved, not drawn again.
    const auto same_scale = std::find_if(drawn.begin(), drawn.end(), [&](const drawn_main& d) {
        return d.shown.scale == main.scale && d.shown.world_centre.x == main.world_centre.x &&
               d.shown.world_centre.y == main.world_centre.y &&
               d.shown.screen_centre.x == main.screen_centre.x &&
               d.drawing.right == drawing.right && d.drawing.bottom < drawing.bottom;
    });
    if (same_scale != drawn.end()) {
        drawn_main moved = *same_scale;
        move_lines(moved.lines.strokes, moved.lines.robot,
                   {0, same_scale->shown.screen_centre.y - main.screen_centre.y});
        moved.shown = main;
        moved.drawing = drawing;
        moved.chains = chains_of(moved.lines.strokes);
        drawn.push_back(std::move(moved));
        return drawn.back();
    }
    lines_drawn lines = draw_lines({main,
                                    traced.poses,
                                    {line_part::whole, line_part::whole, line_part::whole,
                                     line_part::whole, line_part::whole}},
                                   plan, drawing, m);
    std::vector<std::vector<point>> chains = chains_of(lines.strokes);
    drawn.push_back({main, drawing, std::move(lines), std::move(chains), std::nullopt});
    return drawn.back();
}

// How far the end's marks and the glyphs that will ring it reach round
// the end in a main view: the start ring grown round the end dot reaches
// further than the dot alone.
double end_reach_in(const panel& main, const motion_plan_lines& plan)
{
    return std::max(anchor_round(main, {}, main.end->at, 0).reach, end_glyphs_reach(plan));
}

// The room kept round the path: for the glyphs and as asked, or more,
// for the heading arrow's first place where the path fitted in the room
// for the glyphs puts it further out. Decided from that fit alone, the
// only one whose end marks are known before any room is chosen.
double room_round_path(const traced_plan& traced, const motion_plan_lines& plan, double least_room,
                       double least_width, const medium& m)
{
    const double room = std::max(room_for_glyphs(plan), least_room);
    const fitted drawing = fit_drawing(traced.world, flattest_drawing, least_width, room, m);
    panel main{};
    const pose& end = traced.poses.back();
    place_ends(main, on_screen(drawing.main, {0, 0}), on_screen(drawing.main, {end.x, end.y}), m);
    const heading_arrow first =
        first_arrow_place(main, normal_heading(end.heading), end_reach_in(main, plan), m);
    return std::max(room, distance(main.end->at, first.to) + 4);
}

// How far down a drawing must reach to hold its insets, a gap below the
// lowest.
double lowest_inset_foot(const inset_plan& insets)
{
    double lowest = 0;
    for (const inset_place& detail : insets.insets)
        lowest = std::max(lowest, foot_holding(detail.frame));
    return lowest;
}

// The main view laid in a drawing, its strokes and end marks, and what
// the insets keep clear of there: the path, the ends, where the heading
// arrow may stand and the glyphs may reach, and the lines seen too little.
kept_clear lay_out_main(views_laid& laid, drawn_main& strokes, const traced_plan& traced,
                        const motion_plan_lines& plan, const per_line<bool>& covered,
                        const medium& m)
{
    const box drawing = {0, 0, laid.drawing.width, laid.drawing.height};
    const projection& main = laid.drawing.main;
    const lines_drawn& lines = strokes.lines;
    laid.main = panel{drawing, main.scale,  std::nullopt, {}, lines.strokes, {}, {}, {}, {},
                      {},      lines.robot, {},           0};
    const pose& end = traced.poses.back();
    place_ends(laid.main, on_screen(main, {0, 0}), on_screen(main, {end.x, end.y}), m);
    laid.main.robot_end = laid.main.end->at;
    laid.main.robot_end_heading = normal_heading(end.heading);
    // The heading arrow's first choice, clear of the end's marks and the
    // glyphs that will ring it; the scale bar finds its own place once the
    // insets have theirs.
    const double end_reach = end_reach_in(laid.main, plan);
    const heading_arrow first =
        first_arrow_place(laid.main, laid.main.robot_end_heading, end_reach, m);
    // The arrow may have to stand further off, round a locator at the end:
    // the insets keep clear of that too.
    const heading_arrow further =
        first_arrow_place(laid.main, laid.main.robot_end_heading, end_reach + 44, m);
    // Insets beside the drawing stand half a margin off what it draws: the
    // heading arrow's places keep as clear of their frames as of all else.
    kept_clear clear_of = {main,
                           drawing,
                           strokes.chains,
                           {ring_box(*laid.main.start), dot_box(*laid.main.end)},
                           {},
                           {grown(first.bounds, 4), grown(further.bounds, 4)},
                           {},
                           {},
                           drawn_large(lines.strokes, m),
                           margin / 2};
    // A line seen for less than this, what covers it counted, is enlarged
    // in an inset.
    if (!strokes.seen)
        strokes.seen =
            seen_clear(lines.strokes, {dot_box(*laid.main.end)}, m, {start_ring_chain(laid.main)});
    for (std::size_t i = 0; i < plan.size(); ++i)
        clear_of.unseen[i] = moves(plan[i]) && (covered[i] || !(*strokes.seen)[i]);
    // And of the glyphs the turns on the spot will get, at the most, and
    // as they ring a locator round the start and end marks on the spot.
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (turns_on_the_spot(plan[i])) {
            const point spot = laid.main.robot[i].spot;
            const double reach = glyphs_reach(plan, 0) + glyph_room_past_reach;
            clear_of.glyph_room.push_back(around(spot, reach, reach));
            if (std::any_of(clear_of.kept.begin(), clear_of.kept.end(), [spot](const box& b) {
                    return contains(b, spot);
                })) {
                const double ringed =
                    glyphs_reach_round(plan, spot, locator_round(spot, clear_of.kept)) +
                    glyph_room_past_reach;
                clear_of.ringed_room.push_back(around(spot, ringed, ringed));
            }
        }
    return clear_of;
}

std::optional<views_laid> lay_out_views(const traced_plan& traced, const motion_plan_lines& plan,
                                        double least_room, const per_line<bool>& covered,
                                        double least_width, std::vector<drawn_main>& drawn,
                                        const medium& m)
{
    views_laid laid{};
    laid.room = room_round_path(traced, plan, least_room, least_width, m);
    const auto fitted_main = [&](double least) -> drawn_main& {
        laid.drawing = fit_drawing(traced.world, least, least_width, laid.room, m);
        return main_drawn(drawn, traced, plan, laid.drawing.main,
                          {0, 0, laid.drawing.width, laid.drawing.height}, m);
    };
    drawn_main& flat = fitted_main(flattest_drawing);
    if (!all_finite(flat.lines.strokes))
        return std::nullopt;
    const kept_clear flat_clear = lay_out_main(laid, flat, traced, plan, covered, m);
    laid.unseen = flat_clear.unseen;
    laid.insets = insets_for(flat_clear, traced, plan, m);
    // Where the insets reach past its foot, the drawing is made as tall as
    // they reach, the path lower in it and the room above it free for them,
    // and they are placed once more: in it they may stand above the path,
    // or they stand beside it as before, moved down with the path.
    const double reached = lowest_inset_foot(laid.insets);
    if (reached > laid.drawing.height) {
        const kept_clear tall_clear =
            lay_out_main(laid, fitted_main(reached), traced, plan, covered, m);
        for (std::size_t i = 0; i < plan.size(); ++i)
            laid.unseen[i] = laid.unseen[i] && tall_clear.unseen[i];
        laid.insets = insets_for(tall_clear, traced, plan, m);
    }
    return laid;
}

// How far past the box round a glyph's chain a locator grown round it
// reaches.
constexpr double locator_past_chain = 10;

// How near a mark or a glyph a tie runs before it counts as running over
// it, though clear of it.
constexpr double tie_near_marks = 9;

// The locator's tie: from a corner or side's middle of the square to one
// of the frame, the shortest that keeps well clear of the glyphs, marks,
// boxes and other insets.  Where none does, the one that runs over the
// fewest of them, and over no other inset where it can: clear says which.
struct routed_tie {
    leader tie;
    bool clear;
};

// The ways an inset still to be tied may take: through neither its own
// locator nor its own frame, across no other frame, and over no box but
// the one it leaves, as another's locator or the start ring.
struct tie_to_come {
    std::vector<leader> ways;
};

// Whether a tie leaves an inset still to be tied only ways that cross it
// or that start where it starts (at a shared locator's corner, which the
// two would leave side by side); one with no way at all it cannot block.
bool blocks(point from, point to, const tie_to_come& later)
{
    return !later.ways.empty() &&
           std::all_of(later.ways.begin(), later.ways.end(), [from, to](const leader& way) {
               return segments_cross(from, to, way.from, way.to) ||
                      (way.from.x == from.x && way.from.y == from.y);
           });
}

routed_tie tie_round(const box& locator, const box& frame, const taken& t,
                     const std::vector<leader>& ties, const std::vector<tie_to_come>& later,
                     const leader& arrow_way)
{
    // How badly a tie runs: over other insets' frames, over their
    // locators and ties, across every way of an inset still to be tied,
    // over marks and boxes, and near them, then where the heading arrow
    // would stand; then how long it is.
    using badness = std::array<double, 7>;
    std::optional<std::pair<badness, leader>> best;
    for (const point from : tie_ends(locator))
        for (const point to : tie_ends(frame)) {
            if (through_own(locator, frame, from, to))
                continue;
            // Another inset's frame, locator and tie are asked exactly:
            // a tie that only clips a corner would slip between points
            // along it.
            const auto frames_crossed =
                std::count_if(t.frames.begin(), t.frames.end(), [&frame, from, to](const box& f) {
                    return !same_box(f, frame) && crosses(f, from, to);
                });
            const auto locators_crossed = std::count_if(
                t.locators.begin(), t.locators.end(), [&locator, from, to](const box& l) {
                    return !same_box(l, locator) && crosses(l, from, to);
                });
            const auto ties_crossed =
                std::count_if(ties.begin(), ties.end(), [from, to](const leader& other) {
                    return segments_cross(from, to, other.from, other.to);
                });
            // A tie that would leave one still to come only ways across it
            // is next worst.
            const auto ties_blocked =
                std::count_if(later.begin(), later.end(), [from, to](const tie_to_come& l) {
                    return blocks(from, to, l);
                });
            badness bad = {static_cast<double>(frames_crossed),
                           static_cast<double>(locators_crossed + ties_crossed),
                           static_cast<double>(ties_blocked),
                           0,
                           0,
                           0,
                           distance(from, to)};
            // Clear all the way, it would still be no better than the best.
            if (best && !(bad < best->first))
                continue;
            // The counts only grow along the tie: once they are worse than
            // the best way's, this way cannot be chosen.
            const auto beaten = [&best, &bad] {
                return best &&
                       std::lexicographical_compare(best->first.begin(), best->first.begin() + 6,
                                                    bad.begin(), bad.begin() + 6);
            };
            // The boxes it may run over: not the one it leaves.
            std::vector<box> others;
            std::copy_if(t.boxes.begin(), t.boxes.end(), std::back_inserter(others),
                         [from](const box& b) {
                             return !contains(b, from);
                         });
            // Point by point, none worked out past where the way is beaten.
            const int count = stretches_along(from, to, 2);
            for (int k = 0; k <= count; ++k) {
                if (beaten())
                    break;
                const point p = point_along(from, to, k, count);
                const bool in_box = std::any_of(others.begin(), others.end(), [p](const box& b) {
                    return contains(b, p);
                });
                const bool near_box =
                    in_box || std::any_of(others.begin(), others.end(), [p](const box& b) {
                        return contains(grown(b, 2), p);
                    });
                const double mark = nearest_mark(p, t);
                bad[3] += in_box || mark < 3 ? 1 : 0;
                bad[4] += near_box || mark <= tie_near_marks ? 1 : 0;
                bad[5] += nearer_than(p, arrow_way.from, arrow_way.to, arrow_way_reach) ? 1 : 0;
            }
            if (!best || bad < best->first)
                best = std::pair{bad, leader{from, to, true}};
        }
    if (!best)
        return {{{locator.right, locator.top}, {frame.left, frame.bottom}, true}, false};
    const badness& bad = best->first;
    return {best->second, bad[0] == 0 && bad[1] == 0 && bad[3] == 0 && bad[4] == 0};
}

// The places each label offers, then each number, after those given.
void offer_places(std::vector<placed_item>& items, const taken& t,
                  const std::vector<label_wish>& labels, bool may_go_below,
                  const std::vector<number_wish>& numbers, const medium& m)
{
    std::transform(labels.begin(), labels.end(), std::back_inserter(items),
                   [&](const label_wish& wish) {
                       return label_places(t, wish, m, may_go_below);
                   });
    std::transform(numbers.begin(), numbers.end(), std::back_inserter(items),
                   [&](const number_wish& wish) {
                       return number_places(t, wish, m, may_go_below);
                   });
}

// The strokes of the lines an inset enlarges, not of those it shows
// round them.
std::vector<line_stroke> enlarged_strokes(const panel& inset)
{
    std::vector<line_stroke> strokes;
    std::copy_if(inset.strokes.begin(), inset.strokes.end(), std::back_inserter(strokes),
                 [&inset](const line_stroke& s) {
                     return s.role == stroke_role::line && inset.enlarges[s.line];
                 });
    return strokes;
}

// The lines an inset enlarges, which it alone shows large enough to see:
// where they run, and, walked the first time words cross one, how what
// hides them before the words are placed leaves them, and which show.
struct enlarged_lines {
    page_index runs;
    std::optional<std::vector<walked_stroke>> walked;
    per_line<bool> seen;
};

// What hides them: the inset's marks' boxes, all that lies outside its
// view, as the frame clips it, and the chains of its glyphs, ties and
// leaders.
void walk_before_words(enlarged_lines& lines, const panel& v, const taken& t, const medium& m)
{
    std::vector<std::vector<point>> chains = t.marks.chains;
    chains.insert(chains.end(), t.glyphs.chains.begin(), t.glyphs.chains.end());
    lines.walked = walk_enlarged(v, t.boxes, chains, m);
    // A box that holds no point: each line as it shows now.
    const box none = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (std::size_t i = 0; i < lines.seen.size(); ++i)
        lines.seen[i] = v.enlarges[i] && seen_beside(*lines.walked, i, none);
}

// Whether words would leave a line the inset enlarges, seen there round
// its marks, seen nowhere: the inset is the only place that shows it.
bool hides_enlarged(enlarged_lines& lines, const panel& v, const taken& t, const box& words,
                    const medium& m)
{
    if (!crosses_any(lines.runs, grown(words, 2)))
        return false;
    if (!lines.walked)
        walk_before_words(lines, v, t, m);
    for (std::size_t i = 0; i < lines.seen.size(); ++i)
        if (lines.seen[i] && !seen_beside(*lines.walked, i, words))
            return true;
    return false;
}

// An inset's glyphs' words and its numbers, placed together inside it,
// and taken; words with no room there are left out.
void place_inset_words(panel& v, taken& t, const std::vector<glyph_words>& glyph_labels,
                       const per_line<bool>& numbered, const medium& m)
{
    const std::vector<label_wish> labels = glyph_label_wishes(v, {}, glyph_labels);
    const std::vector<number_wish> numbers = number_wishes(v, numbered);
    std::vector<placed_item> items;
    offer_places(items, t, labels, false, numbers, m);
    // Words stand anywhere but where they would hide what the inset is
    // for.
    enlarged_lines enlarged = {taken_lines(chains_of(enlarged_strokes(v))), std::nullopt, {}};
    for (std::size_t k = 0; k < labels.size(); ++k) {
        std::erase_if(items[k].candidates, [&](const candidate& c) {
            return hides_enlarged(enlarged, v, t, c.bounds, m);
        });
        items[k].may_go_without = true;
    }
    const std::vector<std::optional<std::size_t>> chosen = choose_places(items, m);
    for (std::size_t k = 0; k < labels.size(); ++k)
        if (chosen[k])
            put_label(v, std::nullopt, {}, t, labels[k], items[k].candidates[*chosen[k]], m);
    for (std::size_t k = 0; k < numbers.size(); ++k)
        if (chosen[labels.size() + k])
            put_number(v, t, numbers[k].line,
                       items[labels.size() + k].candidates[*chosen[labels.size() + k]], m);
}

// Whether a scale bar, its line or its words, comes within the clearance
// of words' box.
bool bar_reaches(const scale_mark& bar, const box& words, const medium& m)
{
    const double clearance = m.clearances[static_cast<std::size_t>(placed_kind::bar)]
                                         [static_cast<std::size_t>(placed_kind::label)];
    const double half = m.words_width(bar.words) / 2;
    const box bar_words = {bar.words_at.x - half, bar.words_at.y - m.words_above,
                           bar.words_at.x + half, bar.words_at.y + m.words_below};
    const box line = {bar.left.x, bar.left.y - 5, bar.left.x + bar.pixels, bar.left.y};
    // The bar's own 2 pixels round what it draws, as its bounds keep.
    const box kept = grown(words, clearance + 2);
    return overlap(kept, bar_words) || overlap(kept, line);
}

// An inset's scale bar along the right of its foot, it and its words
// inside the frame and clear of the inset's name: a bar of a round length
// near 100 pixels, or, where it would reach the name, half as long, and so
// on.
scale_mark inset_bar(const inset_place& detail, const box& name, const medium& m)
{
    const double scale = detail.lines.shown.scale;
    const box& f = detail.frame;
    scale_mark bar{};
    double length = inset_bar_length(detail);
    for (int tries = 0; tries < 8; ++tries) {
        const double pixels = length * scale;
        const std::string words = readable(length, 6);
        // Its right end, or its words' where they are wider, 10 in.
        const double reach = std::max(pixels, m.words_width(words));
        bar = scale_bar_at({f.right - 10 - (reach + pixels) / 2, f.bottom - m.inset_bar_above_foot},
                           pixels, words, m);
        if (!bar_reaches(bar, name, m))
            break;
        length = round_length(length / 2);
    }
    return bar;
}

// An inset as a view: its frame, locator and bar, and the path in it.
panel inset_view(const inset_place& detail, const lines_drawn& lines, std::size_t number,
                 const motion_plan_lines& plan, const panel& main, const per_line<bool>& numbered,
                 const medium& m)
{
    const projection& v = detail.lines.shown;
    const box& f = detail.frame;
    const point name_at = {f.left + 8, f.bottom - m.inset_name_above_foot};
    // The tie is routed once the glyphs are placed.
    inset_frame frame = {
        f,
        detail.area,
        first_locator(detail, main),
        {},
        name_at,
        inset_bar(detail,
                  {name_at.x, name_at.y - m.words_above, name_at.x + m.words_width(inset_name),
                   name_at.y + m.words_below},
                  m),
        fmt::format("inset-{}", number)};
    panel view_of{detail.area, v.scale, frame, detail.small, lines.strokes, {}, {}, {}, {}, {},
                  lines.robot, {},      0};
    const std::array<pose, 6>& poses = detail.lines.poses;
    mark_inset_ends(view_of, v, poses, m);
    const point end = on_screen(v, {poses[5].x, poses[5].y});
    // The robot may show in part where the end lies just outside the view.
    if (contains(grown(detail.area, 14), end)) {
        view_of.robot_end = end;
        view_of.robot_end_heading = normal_heading(poses[5].heading);
    }
    taken inside = taken_by_ends(view_of, m);
    const std::vector<glyph_words> glyph_labels =
        place_glyphs(view_of, plan, inside, view_of.area, m);
    inside.lines = taken_lines(chains_of(view_of.strokes));
    place_inset_words(view_of, inside, glyph_labels, numbered, m);
    return view_of;
}

// A locator grown round the start ring and the end dot where its sides
// would cut them; twice over, as taking in one may bring it to the other.
box round_ends(box locator, const panel& main)
{
    const auto take_in = [&locator](const box& mark) {
        if (overlap(locator, mark))
            locator = united(locator, grown(mark, 1));
    };
    for (int pass = 0; pass < 2; ++pass) {
        take_in(ring_box(*main.start));
        take_in(dot_box(*main.end));
    }
    return locator;
}

// How near a locator grown round glyphs may come to another glyph before
// it grows round that one too, so that its sides keep well clear of them
// all.
constexpr double glyphs_taken_in = 24;

// A locator grown round every glyph that its square would come nearer
// than reach to, or that rings a spot so near it, which no tie could
// leave, and round the start and end marks that growing would cut in
// turn.
box round_glyphs(box locator, const taken& t, const panel& main, double reach)
{
    for (int pass = 0; pass < 4; ++pass) {
        box wider = locator;
        for (const std::vector<point>& chain : t.glyphs.chains) {
            const bool cut = std::any_of(chain.begin(), chain.end(), [&locator, reach](point p) {
                return contains(grown(locator, reach), p);
            });
            if (!cut)
                continue;
            wider = united(wider, grown(box_of(chain), locator_past_chain));
        }
        for (const turn_glyph& g : main.glyphs)
            if (contains(grown(locator, reach), g.spot))
                wider = united(wider, grown(g.bounds, locator_past_glyph));
        locator = round_ends(wider, main);
    }
    return locator;
}

// Insets that enlarge places too close to frame apart, a small line and a
// far smaller one beside it, share one locator round both: the box round
// both squares, grown round the start ring or end dot whose sides it would
// cut where neither square did.
void share_locators(scene& s)
{
    for (std::size_t k = 2; k < s.panels.size(); ++k)
        for (std::size_t j = 1; j < k; ++j) {
            box& later = s.panels[k].inset->locator;
            box& earlier = s.panels[j].inset->locator;
            const box both = united(later, earlier);
            const bool touch = overlap(grown(later, 4), earlier);
            const bool near =
                overlap(grown(later, near_locators), earlier) &&
                std::none_of(s.panels.begin() + 1, s.panels.end(), [&both](const panel& v) {
                    return overlap(grown(both, 4), v.inset->frame);
                });
            if (!touch && !near)
                continue;
            later = round_ends(both, s.panels.front());
            earlier = later;
        }
}

taken taken_by(const scene& s, double drawing_height)
{
    taken t = taken_on({0, 0, s.width, drawing_height}, s.measures.retraced);
    t.frame_side = s.measures.frame_side;
    const panel& main = s.panels.front();
    t.lines = taken_lines(chains_of(main.strokes));
    t.boxes = {ring_box(*main.start), dot_box(*main.end)};
    for (std::size_t k = 1; k < s.panels.size(); ++k) {
        const inset_frame& f = *s.panels[k].inset;
        t.frames.push_back(f.frame);
        t.boxes.push_back(f.locator);
        t.locators.push_back(f.locator);
    }
    return t;
}

lines_shown lines_shown_of(const inset_plan& insets, double main_scale)
{
    lines_shown shown{};
    shown.too_small = insets.too_small;
    shown.crowded = insets.crowded;
    for (std::size_t i = 0; i < shown.scale.size(); ++i) {
        shown.scale[i] = main_scale;
        for (const inset_place& detail : insets.insets)
            if (detail.small[i])
                shown.scale[i] = detail.lines.shown.scale;
    }
    return shown;
}

namespace {

// Where the heading arrow would stand ahead of the end: along the final
// heading from past the end's marks, or the locator that frames the end,
// as far as its longest length stands out beside them.
leader arrow_way(const scene& s, const medium& m)
{
    const panel& main = s.panels.front();
    const mark_anchor end = anchor_round(main, locators_of(s), main.end->at, 0);
    const point facing = facing_on_screen(main.robot_end_heading);
    double out = end.reach;
    if (end.square) {
        // Along the heading to the square's side.
        const box& b = *end.square;
        const auto to_side = [](double from, double low, double high, double way) {
            return way > 0 ? (high - from) / way : way < 0 ? (low - from) / way : HUGE_VAL;
        };
        out = std::max(out, std::min(to_side(end.spot.x, b.left, b.right, facing.x),
                                     to_side(end.spot.y, b.top, b.bottom, facing.y)));
    }
    const double far = out + m.beside + arrow_lengths[0];
    return {{end.spot.x + out * facing.x, end.spot.y + out * facing.y},
            {end.spot.x + far * facing.x, end.spot.y + far * facing.y},
            false};
}

// Insets beside the drawing, right of all the main view draws, that a
// locator grown round the glyphs would run into, or come nearer than
// their sides keep apart, move right, clear of it by a gap: nothing
// stands further right for them to run into.
void move_clear_beside(scene& s, taken& t, const box& grown_round)
{
    const double drawn_right = main_drawn_box(s).right;
    for (std::size_t k = 1; k < s.panels.size(); ++k) {
        const box frame = s.panels[k].inset->frame;
        if (!(frame.left > drawn_right) || !locator_meets_frame(grown_round, frame, t))
            continue;
        move_inset(s.panels[k], {frame.left - (grown_round.right + 8 + sides_apart(t)), 0});
        std::replace_if(
            t.frames.begin(), t.frames.end(),
            [&frame](const box& b) {
                return same_box(b, frame);
            },
            s.panels[k].inset->frame);
    }
}

// The insets after the k-th, to be tied after it.
std::vector<tie_to_come> ties_to_come(const scene& s, const taken& t, std::size_t k)
{
    std::vector<tie_to_come> later;
    for (std::size_t j = k + 1; j < s.panels.size(); ++j) {
        const inset_frame& f = *s.panels[j].inset;
        tie_to_come& to_come = later.emplace_back();
        for (const point from : tie_ends(f.locator))
            for (const point to : tie_ends(f.frame))
                if (!through_own(f.locator, f.frame, from, to) &&
                    std::none_of(t.frames.begin(), t.frames.end(),
                                 [&f, from, to](const box& b) {
                                     return !same_box(b, f.frame) && crosses(b, from, to);
                                 }) &&
                    std::none_of(t.boxes.begin(), t.boxes.end(), [from, to](const box& b) {
                        return !contains(b, from) && crosses(b, from, to);
                    }))
                    to_come.ways.push_back({from, to, true});
    }
    return later;
}

// Whether a glyph runs over a locator's sides, neither framed by it nor
// clear of it: as one may that no size of it kept clear of all round it.
bool cuts_a_glyph(const box& locator, const taken& t)
{
    const box reached = grown(locator, glyph_off_boxes);
    const box framed = grown(locator, -glyph_off_boxes);
    return std::any_of(t.glyphs.chains.begin(), t.glyphs.chains.end(),
                       [&reached, &framed](const std::vector<point>& chain) {
                           return crosses(reached, chain) && !contains(framed, box_of(chain));
                       });
}

// A locator grown round the glyphs its tie runs over or near, which may
// stand further off than round_glyphs looks: every way from the square to
// a frame far off may cross the ring round a spot close by.
box round_tied_glyphs(box locator, const leader& tie, const taken& t)
{
    for (const std::vector<point>& chain : t.glyphs.chains) {
        bool run_over = false;
        for (std::size_t k = 0; k < chain.size() && !run_over; ++k)
            run_over =
                nearer_than(chain[k], tie.from, tie.to, tie_near_marks) ||
                (k + 1 < chain.size() && segments_cross(chain[k], chain[k + 1], tie.from, tie.to));
        if (run_over)
            locator = united(locator, grown(box_of(chain), locator_past_chain));
    }
    return locator;
}

// A locator grown round glyphs that would come nearer another inset's
// locator than their sides keep apart takes that one in, and the glyphs
// that the square round both would come nearer than reach to: the two
// insets share it.
box round_locators(box square, const scene& s, const taken& t, std::size_t k, double reach)
{
    for (std::size_t j = 1; j < s.panels.size(); ++j) {
        const box& other = s.panels[j].inset->locator;
        if (j != k && !same_box(other, s.panels[k].inset->locator) &&
            locator_meets_frame(square, other, t))
            square = round_glyphs(united(square, other), t, s.panels.front(), reach);
    }
    return square;
}

// Whether a locator grown round glyphs comes nearer a frame than their
// sides keep apart.
bool meets_a_frame(const box& grown_round, const taken& t)
{
    return std::any_of(t.frames.begin(), t.frames.end(), [&grown_round, &t](const box& frame) {
        return locator_meets_frame(grown_round, frame, t);
    });
}

// The locator of inset k grown round the glyphs its tie runs over or near
// and round those its sides would come near, well clear of them where
// the frames leave room, once the insets beside have moved clear of it;
// else only round those its sides would cut, as the glyphs were placed to
// leave room for; none where that too meets a frame.
std::optional<box> grown_clear_of_frames(scene& s, taken& t, std::size_t k, const leader& tie)
{
    const box tied = round_tied_glyphs(s.panels[k].inset->locator, tie, t);
    for (const double reach : {glyphs_taken_in, glyph_off_boxes}) {
        const box grown_round =
            round_locators(round_glyphs(tied, t, s.panels.front(), reach), s, t, k, reach);
        move_clear_beside(s, t, grown_round);
        if (!meets_a_frame(grown_round, t))
            return grown_round;
    }
    return std::nullopt;
}

// Where a stretch from a point in a box leaves it.
point leaving(const box& b, point from, point to)
{
    double along = 1;
    const auto side = [&along](double start, double way, double low, double high) {
        if (way > 0)
            along = std::min(along, (high - start) / way);
        else if (way < 0)
            along = std::min(along, (low - start) / way);
    };
    side(from.x, to.x - from.x, b.left, b.right);
    side(from.y, to.y - from.y, b.top, b.bottom);
    along = std::max(along, 0.0);
    return {from.x + along * (to.x - from.x), from.y + along * (to.y - from.y)};
}

// The locator of inset k grown to a square: a locator shared with
// another inset grows for both, as does one it took in; a tie drawn from
// either already starts where it leaves the square.
void take_grown_locator(scene& s, taken& t, std::size_t k, const box& grown_round,
                        std::vector<leader>& ties)
{
    inset_frame& f = *s.panels[k].inset;
    const box was = f.locator;
    std::vector<box> taken_in;
    for (std::size_t j = 1; j < s.panels.size(); ++j) {
        inset_frame& other = *s.panels[j].inset;
        if (!same_box(other.locator, was) && !(j != k && contains(grown_round, other.locator)))
            continue;
        if (!same_box(other.locator, was))
            taken_in.push_back(other.locator);
        other.locator = grown_round;
        if (j < k) {
            other.tie.from = leaving(grown_round, other.tie.from, other.tie.to);
            ties[j - 1] = other.tie;
        }
    }
    // Taken as drawn: the grown square in place of the one it grew from
    // and of those it took in, whose sides no longer stand.
    for (std::vector<box>* taken_boxes : {&t.boxes, &t.locators}) {
        std::erase_if(*taken_boxes, [&taken_in](const box& b) {
            return std::any_of(taken_in.begin(), taken_in.end(), [&b](const box& in) {
                return same_box(b, in);
            });
        });
        std::replace_if(
            taken_boxes->begin(), taken_boxes->end(),
            [&was](const box& b) {
                return same_box(b, was);
            },
            f.locator);
    }
}

// Each locator's tie, round the glyphs and clear of where the heading
// arrow would stand; where every way out crosses a glyph, or a glyph runs
// over its sides, the square grows round them, and the drawing's foot
// holds it, so that the words and the bar that go below the drawing stand
// clear of it.  Nothing may stand on a tie after.
void route_ties(scene& s, taken& t, const medium& m)
{
    const leader way = arrow_way(s, m);
    std::vector<leader> ties;
    for (std::size_t k = 1; k < s.panels.size(); ++k) {
        inset_frame& f = *s.panels[k].inset;
        routed_tie tie = tie_round(f.locator, f.frame, t, ties, ties_to_come(s, t, k), way);
        if (!tie.clear || cuts_a_glyph(f.locator, t)) {
            if (const std::optional<box> grown_round = grown_clear_of_frames(s, t, k, tie.tie)) {
                take_grown_locator(s, t, k, *grown_round, ties);
                t.canvas.bottom = std::max(t.canvas.bottom, f.locator.bottom + m.frame_side);
                tie = tie_round(f.locator, f.frame, t, ties, ties_to_come(s, t, k), way);
            }
        }
        f.tie = tie.tie;
        ties.push_back(f.tie);
        add_chain(t.marks, {f.tie.from, f.tie.to});
    }
}

// The lines of the main view that no inset enlarges and that its marks,
// words, ties and leaders, placed after them, leave too little of to see;
// not those too small to draw, which nothing covers, nor those the insets
// already knew were seen too little.
per_line<bool> covered_by_marks(const scene& s, const taken& t, const motion_plan_lines& plan,
                                const per_line<bool>& too_small, const per_line<bool>& unseen,
                                const medium& m)
{
    const panel& main = s.panels.front();
    std::vector<box> boxes = {dot_box(*main.end), s.arrow.bounds};
    std::transform(main.labels.begin(), main.labels.end(), std::back_inserter(boxes),
                   [](const placed_label& label) {
                       return label.bounds;
                   });
    if (s.bar)
        boxes.push_back(s.bar->bounds);
    std::vector<std::vector<point>> chains = t.marks.chains;
    chains.insert(chains.end(), t.glyphs.chains.begin(), t.glyphs.chains.end());
    chains.push_back(start_ring_chain(main));
    for (std::size_t k = 1; k < s.panels.size(); ++k) {
        const box& l = s.panels[k].inset->locator;
        chains.push_back({{l.left, l.top},
                          {l.right, l.top},
                          {l.right, l.bottom},
                          {l.left, l.bottom},
                          {l.left, l.top}});
    }
    const per_line<bool> seen = seen_clear(main.strokes, boxes, m, chains);
    per_line<bool> covered{};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool enlarged = std::any_of(s.panels.begin(), s.panels.end(), [i](const panel& v) {
            return v.enlarges[i];
        });
        covered[i] = moves(plan[i]) && !enlarged && !too_small[i] && !unseen[i] && !seen[i];
    }
    return covered;
}

// Whether an inset gives a glyph's words by its own glyph of the same
// turn.
bool said_in_an_inset(const scene& s, std::size_t line, const std::string& words)
{
    return std::any_of(s.panels.begin() + 1, s.panels.end(), [line, &words](const panel& v) {
        return std::any_of(v.glyphs.begin(), v.glyphs.end(),
                           [line](const turn_glyph& g) {
                               return g.line == line;
                           }) &&
               std::any_of(v.labels.begin(), v.labels.end(), [&words](const placed_label& l) {
                   return l.words == words;
               });
    });
}

// The heading arrow, the scale bar, the labels and the main view's
// numbers, placed together by one search, and taken; the drawing grows
// down for what goes below it.
void place_together(scene& s, taken& t, const std::vector<glyph_words>& glyph_labels,
                    const per_line<bool>& numbered, const motion_plan_lines& plan, const medium& m)
{
    panel& main = s.panels.front();
    // The end's marks, which anchor_round reaches round, the ring grown
    // round the end among them.
    const std::vector<box> locators = locators_of(s);
    const mark_anchor end = anchor_round(main, locators, main.end->at, 0);
    const arrow_offer arrow =
        arrow_item(t, arrow_places(main, main.robot_end_heading, end, m), end, *main.end, m);
    double drawing_height = t.canvas.bottom;
    const bool anything_moves = std::any_of(plan.begin(), plan.end(), [](const plan_segment& p) {
        return moves(p);
    });
    const std::optional<bar_offer> bar =
        anything_moves ? bar_item(t, main.scale, drawing_height, m) : std::nullopt;
    std::vector<label_wish> labels = end_label_wishes(main, locators);
    std::vector<label_wish> glyph_wishes = glyph_label_wishes(main, locators, glyph_labels);
    for (std::size_t k = 0; k < glyph_wishes.size(); ++k)
        glyph_wishes[k].said_in_an_inset =
            said_in_an_inset(s, main.glyphs[glyph_labels[k].glyph].line, glyph_wishes[k].words);
    labels.insert(labels.end(), std::make_move_iterator(glyph_wishes.begin()),
                  std::make_move_iterator(glyph_wishes.end()));
    const std::vector<number_wish> numbers = number_wishes(main, numbered);
    std::vector<placed_item> items = {arrow.item};
    if (bar)
        items.push_back(bar->item);
    offer_places(items, t, labels, true, numbers, m);
    const std::vector<std::optional<std::size_t>> chosen = choose_places(items, m);
    s.arrow = arrow.arrows[chosen[0].value_or(0)];
    t.boxes.push_back(s.arrow.bounds);
    std::size_t item = 1;
    const std::optional<candidate> bar_place =
        bar ? std::optional(items[1].candidates[chosen[1].value_or(items[1].candidates.size() - 1)])
            : std::nullopt;
    const auto put_the_bar = [&] {
        s.bar = put_bar(*bar, *bar_place, drawing_height, m);
        t.boxes.push_back(s.bar->bounds);
    };
    // A bar on the drawing first, as the labels' leaders keep clear of it;
    // a bar in a band of its own below the labels' row, where no leader
    // from the drawing to the row crosses it.
    if (bar_place && !bar_place->below)
        put_the_bar();
    item += bar ? 1 : 0;
    t.canvas.bottom = drawing_height;
    // Where each label goes: words an inset gives, with no place found,
    // are left out.
    std::vector<std::optional<candidate>> places;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const placed_item& offered = items[item + k];
        places.push_back(
            chosen[item + k] || !offered.may_go_without
                ? std::optional(
                      offered.candidates[chosen[item + k].value_or(offered.candidates.size() - 1)])
                : std::nullopt);
    }
    // The row's earlier words keep clear of the ways down its later ones
    // take, each to a band of its own below theirs: a way was offered
    // down to the first.
    std::vector<double> band_below(labels.size(), 0);
    double below = 0;
    for (std::size_t k = 0; k < labels.size(); ++k)
        if (places[k] && places[k]->below) {
            band_below[k] = below;
            below += row_band(m);
        }
    for (std::size_t k = 0; k < labels.size(); ++k) {
        std::vector<leader> ways_to_come;
        for (std::size_t j = k + 1; j < labels.size(); ++j)
            if (places[j] && places[j]->below && places[j]->tie) {
                leader way = *places[j]->tie;
                way.to.y += band_below[j];
                ways_to_come.push_back(way);
            }
        if (places[k])
            put_label(main, s.bar, ways_to_come, t, labels[k], *places[k], m);
    }
    item += labels.size();
    // Numbers in bands of their own below the labels' row, and above the
    // bar's, for the same reason.
    for (const number_wish& wish : numbers) {
        if (chosen[item])
            put_number(main, t, wish.line, items[item].candidates[*chosen[item]], m);
        ++item;
    }
    if (bar_place && bar_place->below) {
        drawing_height = t.canvas.bottom;
        put_the_bar();
        t.canvas.bottom = drawing_height;
    }
}

// A scene, and how much more room round the path its glyphs wanted than
// they had.
struct composed {
    scene s;
    double room;
    double glyphs_want;
    // And which lines the marks and words placed after them cover.
    per_line<bool> covered;
};

// What composing takes: the room round the path, the lines covered, and
// the least width of the drawing.
struct composing {
    double room;
    per_line<bool> covered;
    double least_width;
    bool operator==(const composing&) const = default;
};

std::optional<composed> compose(const traced_plan& traced, const motion_plan_lines& plan,
                                const population_reading& reading, const composing& given,
                                std::vector<drawn_main>& mains, const medium& m)
{
    const std::optional<views_laid> laid =
        lay_out_views(traced, plan, given.room, given.covered, given.least_width, mains, m);
    if (!laid)
        return std::nullopt;
    composed c{};
    c.room = laid->room;
    scene& s = c.s;
    s.measures = m;
    s.width = laid->drawing.width;
    s.panels.push_back(laid->main);
    std::vector<lines_drawn> inset_lines;
    std::transform(laid->insets.insets.begin(), laid->insets.insets.end(),
                   std::back_inserter(inset_lines), [&plan, &m](const inset_place& detail) {
                       return draw_lines(detail.lines, plan, detail.area, m);
                   });
    for (std::size_t k = 0; k < laid->insets.insets.size(); ++k) {
        const inset_place& detail = laid->insets.insets[k];
        s.width = std::max(s.width, detail.frame.right + margin / 2);
        s.panels.push_back(
            inset_view(detail, inset_lines[k], k, plan, s.panels.front(),
                       numbered_in(k + 1, laid->insets, inset_lines, laid->main, plan, m), m));
    }
    share_locators(s);
    taken t = taken_by(s, laid->drawing.height);
    for (std::size_t k = 0; k < laid->insets.insets.size(); ++k)
        if (laid->insets.insets[k].beside)
            t.beside.push_back(s.panels[k + 1].inset->frame);
    panel& main = s.panels.front();
    const std::vector<glyph_words> glyph_labels = place_glyphs(main, plan, t, main.area, m);
    route_ties(s, t, m);
    // Glyphs that found room only off the drawing want more room round it.
    const box canvas = t.canvas;
    place_together(s, t, glyph_labels,
                   numbered_in(0, laid->insets, inset_lines, laid->main, plan, m), plan, m);
    // As far as they reach past it, and 4 pixels more; those on it want
    // none.  The canvas grew for the arrow where it had to.
    for (const turn_glyph& g : main.glyphs)
        if (!on_canvas(canvas, g.bounds))
            c.glyphs_want =
                std::max({c.glyphs_want, 4 - g.bounds.top, 4 - g.bounds.left,
                          g.bounds.right + 4 - canvas.right, g.bounds.bottom + 4 - canvas.bottom});
    c.covered = covered_by_marks(s, t, plan, laid->insets.too_small, laid->unseen, m);
    s.key_turns = std::any_of(s.panels.begin(), s.panels.end(), [](const panel& v) {
        return !v.glyphs.empty();
    });
    // No wide empty band between the insets and the path below them,
    // beside them or above them.
    close_band_above(s, t, 2 * edge);
    close_band_beside(s, t, 2 * edge);
    close_band_below(s, t, 2 * edge);
    // The drawing cut in to what it holds, an edge's width round it, so
    // that no room kept for marks that went elsewhere stands empty, and
    // moved out from an edge that something reached.
    const box drawn = drawn_box(s);
    const point by = {drawn.left - edge, drawn.top - edge};
    move_by(s, by);
    s.width = std::ceil(drawn.right - by.x + edge);
    // On a whole pixel, as the page's sides are.
    s.legend_top = std::ceil(drawn.bottom - by.y + edge);
    s.panels.front().area = {0, 0, s.width, s.legend_top};
    lay_out_legend(s, plan, reading, lines_shown_of(laid->insets, laid->drawing.main.scale), m);
    // Whole pixels, so that a viewer draws the page on its pixel grid.
    s.width = std::ceil(s.width);
    s.height = std::ceil(s.height);
    // The clock in a row of its own under the legend's last.
    s.playing_height = s.height + legend_line;
    s.clock_at = {margin, s.height - legend_below + legend_line};
    s.clock_time_at = {s.clock_at.x + m.words_width(clock_words) + m.words_width(" "),
                       s.clock_at.y};
    return c;
}

} // namespace

std::optional<scene> lay_out(const motion_plan_lines& plan, const population_reading& reading,
                             const medium& m)
{
    const std::optional<traced_plan> traced = trace(plan);
    if (!traced)
        return std::nullopt;
    // Laid out again, at most twice, with the room the glyphs wanted and
    // an inset for each line that what was placed after it covers.
    composing given{0, {}, legend_guess(*traced, plan, reading, m)};
    std::vector<drawn_main> mains;
    std::optional<composed> c;
    for (int attempt = 0; attempt < 3; ++attempt) {
        c = compose(*traced, plan, reading, given, mains, m);
        if (!c)
            return std::nullopt;
        const bool covers = std::any_of(c->covered.begin(), c->covered.end(), [](bool b) {
            return b;
        });
        if (c->glyphs_want <= 0 && !covers)
            break;
        const composing before = given;
        given.room = c->room + (c->glyphs_want > 0 ? c->glyphs_want + 8 : 0);
        for (std::size_t i = 0; i < given.covered.size(); ++i)
            given.covered[i] = given.covered[i] || c->covered[i];
        // Laid out with what it was given, it would come out the same.
        if (given == before)
            break;
    }
    if (!c)
        return std::nullopt;
    return c->s;
}
