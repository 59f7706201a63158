// The words on the drawing that name its marks: the start and the end,
// and the angles of turns too small to draw to scale, each near its mark
// or tied to it by a leader, clear of what is already there.
#include "labels.hpp"
#include "glyphs.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

// The box of words half so wide, standing on at, their baseline's middle.
box label_box(point at, double half, const medium& m)
{
    return {at.x - half, at.y - m.words_above, at.x + half, at.y + m.words_below};
}

// Whether a leader from the mark at a spot to a label would cross a
// label, the scale bar or another leader already placed.
bool leader_crosses(const taken& t, const std::vector<placed_label>& labels,
                    const std::optional<scale_mark>& bar, point from, point to, point at)
{
    if (bar && crosses(bar->bounds, from, to))
        return true;
    return leader_blocked(t, from, to, leader_from::mark, at) ||
           std::any_of(labels.begin(), labels.end(), [&](const placed_label& l) {
               return crosses(grown(l.bounds, 1), from, to);
           });
}

// How far a box lies off a mark's square, across and down.
point off_square(const box& square, const box& b)
{
    return {std::max({square.left - b.right, 0.0, b.left - square.right}),
            std::max({square.top - b.bottom, 0.0, b.top - square.bottom})};
}

// Whether gap_from(mark, b) < gap, to the last bit, mostly without a
// square root: the squares of the distances decide, but where they lie
// within a hair of each other, where gap_from does.  Asked many times for
// each label's place.
bool gap_under(const mark_anchor& mark, const box& b, double gap)
{
    const point near = nearest_in(b, mark.spot);
    const double dx = near.x - mark.spot.x;
    const double dy = near.y - mark.spot.y;
    const double squared = dx * dx + dy * dy;
    const double round = gap + mark.reach;
    if (gap > 0 && round > 0) {
        const double bound = round * round;
        if (squared < bound * (1 - 1e-9))
            return true;
        if (squared > bound * (1 + 1e-9)) {
            if (!mark.square)
                return false;
            // Not within the gap round the mark: whether within it of the
            // mark's square decides, by the squares too.
            const point off = off_square(*mark.square, b);
            return hypot_under(off.x, off.y, gap);
        }
    }
    return gap_from(mark, b) < gap;
}

// Where a label stands, along a direction from its mark, for its box to
// lie gap pixels beyond the mark's outermost.
point label_along(const mark_anchor& mark, double direction, double gap, double half,
                  const medium& m)
{
    const point way = {std::cos(direction), std::sin(direction)};
    // The baseline stands below the box's middle by half of what the words
    // reach above it past what they reach below, so that the box's middle
    // runs along the direction.
    const double below_middle = (m.words_above - m.words_below) / 2;
    const auto at_along = [&](double along) {
        return point{mark.spot.x + along * way.x, mark.spot.y + below_middle + along * way.y};
    };
    // The box's gap from the mark grows as it moves out.
    double low = 0;
    double high = gap + mark.reach + 2 * half + 16;
    if (mark.square)
        high += (mark.square->right - mark.square->left) + (mark.square->bottom - mark.square->top);
    for (int step = 0; step < 16; ++step) {
        const double middle = (low + high) / 2;
        (gap_under(mark, label_box(at_along(middle), half, m), gap) ? low : high) = middle;
    }
    return at_along(high);
}

// How much nearer the mark they name than any other of its kind words
// with no leader stand: by a pixel or two a reader cannot tell which is
// nearer, and a glyph's head reaches a little further than its reach.
constexpr double plainly_nearer = 2;

// Whether words with no leader would stand nearer another mark of their
// kind than the one they name, or not plainly further.
bool nearer_a_rival(const label_wish& wish, const box& b)
{
    const double own = gap_from(wish.mark, b) + plainly_nearer;
    return std::any_of(wish.rivals.begin(), wish.rivals.end(), [own, &b](const mark_anchor& rival) {
        return gap_under(rival, b, own);
    });
}

// The label in a band of the row below the drawing whose foot is at
// bottom, under x, tied to the mark.
placed_label row_label(const taken& t, const mark_anchor& mark, const std::string& words, double x,
                       double bottom, const medium& m)
{
    const double half = m.words_width(words) / 2;
    const point at = {within_band(t, x, half), bottom - m.words_below - band_pad};
    const box b = label_box(at, half, m);
    return placed_label{at, words, b, leader_to(mark, b)};
}

// The label in that band under first, or else under the mark or as near
// it as its leader keeps clear of the rest, and its words of the ways
// down that the row's later words take; nothing where every leader tried
// runs into something.
std::optional<placed_label> in_row(const taken& t, const std::vector<placed_label>& labels,
                                   const std::optional<scale_mark>& bar,
                                   const std::vector<leader>& ways_to_come, const mark_anchor& mark,
                                   const std::string& words, double first, double bottom,
                                   const medium& m)
{
    // Places pressed against the drawing's sides stand where one before
    // stood, and are not asked again.
    std::vector<double> asked;
    const auto clear = [&](const placed_label& label) {
        if (std::find(asked.begin(), asked.end(), label.at.x) != asked.end())
            return false;
        asked.push_back(label.at.x);
        const box kept = grown(label.bounds, m.leader_clearance);
        return !leader_crosses(t, labels, bar, label.tie->from, label.tie->to, mark.spot) &&
               std::none_of(ways_to_come.begin(), ways_to_come.end(), [&kept](const leader& way) {
                   return crosses(kept, way.from, way.to);
               });
    };
    // Not asked whether its leader runs along a line: a way down turned
    // off a line is as often one across a frame or words, which is worse.
    if (placed_label label = row_label(t, mark, words, first, bottom, m); clear(label))
        return label;
    for (int step = 0; step < band_tries; ++step) {
        placed_label label = row_label(t, mark, words, band_try(mark.spot.x, step), bottom, m);
        if (clear(label))
            return label;
    }
    return std::nullopt;
}

// A label with nowhere free near its mark: in a band of its own below
// the drawing, tied to the mark by a leader, under first where that
// leader keeps clear; straight under the mark where none does.
placed_label below_drawing(taken& t, const panel& v, const std::optional<scale_mark>& bar,
                           const std::vector<leader>& ways_to_come, const mark_anchor& mark,
                           const std::string& words, double first, const medium& m)
{
    t.canvas.bottom += row_band(m);
    if (std::optional<placed_label> label =
            in_row(t, v.labels, bar, ways_to_come, mark, words, first, t.canvas.bottom, m))
        return *label;
    return row_label(t, mark, words, mark.spot.x, t.canvas.bottom, m);
}

} // namespace

double row_band(const medium& m)
{
    return m.words_above + m.words_below + 2 * band_pad;
}

mark_anchor anchor_round(const panel& v, const std::vector<box>& locators, point spot, double own)
{
    mark_anchor mark{spot, own, std::nullopt};
    // The start ring grown round the end dot, and the dot within it.
    if (v.start && distance(v.start->at, spot) <= v.start->radius)
        mark.reach = std::max(mark.reach,
                              distance(v.start->at, spot) + v.start->radius + v.start->width / 2);
    if (v.end && distance(v.end->at, spot) <= v.end->radius)
        mark.reach = std::max(mark.reach, distance(v.end->at, spot) + v.end->radius);
    // Every glyph that runs round the spot, about it or about a spot near.
    for (const turn_glyph& g : v.glyphs)
        if (distance(g.spot, spot) < g.radius)
            mark.reach =
                std::max(mark.reach, distance(g.spot, spot) + glyph_reach(g.radius, g.whole_turns));
    for (const box& locator : locators)
        if (contains(locator, spot))
            mark.square = mark.square ? united(*mark.square, locator) : locator;
    return mark;
}

std::vector<box> locators_of(const scene& s)
{
    std::vector<box> locators;
    for (std::size_t k = 1; k < s.panels.size(); ++k)
        locators.push_back(s.panels[k].inset->locator);
    return locators;
}

double gap_from(const mark_anchor& mark, const box& b)
{
    const double off_round =
        std::max(0.0, distance(nearest_in(b, mark.spot), mark.spot) - mark.reach);
    if (!mark.square)
        return off_round;
    const point off = off_square(*mark.square, b);
    return std::min(off_round, std::hypot(off.x, off.y));
}

leader leader_to(const mark_anchor& mark, const box& b)
{
    const point to = nearest_in(b, mark.spot);
    // From 2 pixels beyond the mark's outermost, found along the way out.
    double low = 0;
    double high = 1;
    const auto along = [&](double part) {
        return point{mark.spot.x + (to.x - mark.spot.x) * part,
                     mark.spot.y + (to.y - mark.spot.y) * part};
    };
    for (int step = 0; step < 24; ++step) {
        const double middle = (low + high) / 2;
        (gap_under(mark, around(along(middle), 0, 0), 2) ? low : high) = middle;
    }
    return {along(high), to, false};
}

placed_item label_places(const taken& t, const label_wish& wish, const medium& m, bool may_go_below)
{
    // Beside the mark, no further than a reader takes it for the mark's;
    // further off, with a leader no longer than a glance, where few places
    // beside it are free of lines.
    const std::array bare = {0.25 * m.beside, 0.6 * m.beside, 0.9 * m.beside};
    const std::array tied = {0.3 * m.longest_leader, 0.45 * m.longest_leader,
                             0.6 * m.longest_leader, 0.8 * m.longest_leader,
                             0.95 * m.longest_leader};
    constexpr int steps = 16;
    constexpr std::size_t enough_beside = 8;
    const double half = m.words_width(wish.words) / 2;
    const auto turned = [&wish](int step) {
        const double side = step % 2 == 0 ? 1.0 : -1.0;
        const double turns = std::floor((step + 1) / 2.0);
        return std::pair{wish.preferred + side * turns * two_pi / steps, turns};
    };
    placed_item item{placed_kind::label, {}};
    std::size_t clear_of_lines = 0;
    for (int step = 0; step < steps; ++step)
        for (const double gap : bare) {
            const auto [direction, turns] = turned(step);
            const point at = label_along(wish.mark, direction, gap, half, m);
            const box b = label_box(at, half, m);
            if (!free_for(t, b, false) || nearer_a_rival(wish, b))
                continue;
            const bool over_lines = hits_lines(t, grown(b, 2));
            clear_of_lines += over_lines ? 0 : 1;
            item.candidates.push_back({at, b, std::nullopt,
                                       label_costs.gap * gap + label_costs.turn * turns +
                                           (over_lines ? label_costs.over_lines : 0),
                                       false});
        }
    for (int step = 0; step < steps && clear_of_lines < enough_beside; ++step)
        for (const double gap : tied) {
            const auto [direction, turns] = turned(step);
            const point at = label_along(wish.mark, direction, gap, half, m);
            const box b = label_box(at, half, m);
            if (!free_for(t, b, false))
                continue;
            const leader tie = leader_to(wish.mark, b);
            if (distance(tie.from, tie.to) > m.longest_leader ||
                leader_blocked(t, tie.from, tie.to, leader_from::mark, wish.mark.spot) ||
                runs_along_lines(t, tie.from, tie.to))
                continue;
            const bool over_lines = hits_lines(t, grown(b, 2));
            item.candidates.push_back({at, b, tie,
                                       label_costs.leader + label_costs.gap * gap +
                                           label_costs.turn * turns +
                                           (over_lines ? label_costs.over_lines : 0),
                                       false});
        }
    keep_cheapest(item.candidates, most_places);
    // In the row, the first way down that keeps clear of all that is fixed
    // on the drawing, which the search keeps clear of what it places; the
    // way straight down where none does. Words an inset gives already may
    // be left out, and are, rather than sent down where none does; so may
    // the start's and end's, which the key names, where none does.
    item.may_go_without = wish.said_in_an_inset;
    if (!may_go_below)
        return item;
    const mark_anchor& from = wish.down_from;
    const std::optional<placed_label> row = in_row(t, {}, std::nullopt, {}, from, wish.words,
                                                   from.spot.x, t.canvas.bottom + row_band(m), m);
    if (row)
        item.candidates.push_back({row->at, {}, row->tie, label_costs.below, true});
    else if (wish.named_by_key)
        item.may_go_without = true;
    else if (!wish.said_in_an_inset)
        // Its leader runs through what every other place keeps clear of:
        // worse than leaving out words the key names, which may give way.
        item.candidates.push_back(
            {from.spot,
             {},
             leader{{from.spot.x, from.spot.y + from.reach}, {from.spot.x, t.canvas.bottom}, false},
             2 * left_out_cost,
             true});
    return item;
}

void put_label(panel& v, const std::optional<scale_mark>& bar,
               const std::vector<leader>& ways_to_come, taken& t, const label_wish& wish,
               const candidate& place, const medium& m)
{
    placed_label label = place.below ? below_drawing(t, v, bar, ways_to_come, wish.down_from,
                                                     wish.words, place.at.x, m)
                                     : placed_label{place.at, wish.words, place.bounds, place.tie};
    t.boxes.push_back(label.bounds);
    if (label.tie)
        add_chain(t.marks, {label.tie->from, label.tie->to});
    v.labels.push_back(std::move(label));
}

std::vector<label_wish> end_label_wishes(const panel& main, const std::vector<box>& locators)
{
    const point start = main.start->at;
    const point end = main.end->at;
    const double behind =
        std::atan2(std::sin(main.robot_end_heading), -std::cos(main.robot_end_heading));
    const mark_anchor at_start = anchor_round(main, locators, start, 0);
    const mark_anchor at_end = anchor_round(main, locators, end, 0);
    if (distance(start, end) < 40)
        return {{at_end,
                 behind,
                 "start and end",
                 {},
                 start.y > end.y ? at_start : at_end,
                 false,
                 true}};
    return {{at_start, std::numbers::pi / 2, "start", {at_end}, at_start, false, true},
            {at_end, behind, "end", {at_start}, at_end, false, true}};
}

std::vector<label_wish> glyph_label_wishes(const panel& v, const std::vector<box>& locators,
                                           const std::vector<glyph_words>& glyph_labels)
{
    // A glyph's words to its right, clear of the other glyphs elsewhere.
    std::vector<label_wish> wishes;
    for (const glyph_words& g : glyph_labels) {
        const turn_glyph& glyph = v.glyphs[g.glyph];
        const mark_anchor mark =
            anchor_round(v, locators, glyph.spot, glyph_reach(glyph.radius, glyph.whole_turns));
        label_wish wish = {mark, 0, g.words, {}, mark};
        for (const turn_glyph& other : v.glyphs)
            if (distance(other.spot, glyph.spot) > 1)
                wish.rivals.push_back(anchor_round(v, locators, other.spot,
                                                   glyph_reach(other.radius, other.whole_turns)));
        wishes.push_back(std::move(wish));
    }
    return wishes;
}
