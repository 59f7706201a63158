// An index of the page: runs of chains listed by grid cell.
#include "page_index.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Cells about as wide as a run with the reach round it that it is listed
// for, so that each run lands in a cell or four and a cell lists few of
// them.
constexpr double cell = 24;
// How many stretches a run holds: a stroke's chain has a point every two
// pixels, so a run spans about half a cell, and a point asked measures
// few stretches of each run near it.
constexpr std::size_t run_stretches = 6;
// Cells are numbered within this distance of the origin, in cells: far
// enough for any page, near enough that a number fits 32 bits.
constexpr double farthest_cell = 1 << 30;
// A run spanning more cells than this is kept aside.
constexpr double most_cells = 256;
// No entry: an empty cell, and the end of a cell's list.
constexpr std::size_t none = static_cast<std::size_t>(-1);

// The cell a coordinate falls in, or nothing off the grid (NaN included):
// converting a double out of an integer's range is undefined.
std::optional<std::int64_t> cell_of(double coordinate)
{
    const double n = coordinate / cell;
    if (!(std::fabs(n) < farthest_cell))
        return std::nullopt;
    // Rounded down by hand: std::floor is a call into the library on a
    // processor without SSE4.1, and this is asked for every point looked up.
    const auto toward_zero = static_cast<std::int64_t>(n);
    return static_cast<double>(toward_zero) > n ? toward_zero - 1 : toward_zero;
}

// The cells a box falls in, or nothing where some of it lies off the grid.
std::optional<cell_span> cells_of(const box& b)
{
    const auto left = cell_of(b.left);
    const auto top = cell_of(b.top);
    const auto right = cell_of(b.right);
    const auto bottom = cell_of(b.bottom);
    if (!left || !top || !right || !bottom)
        return std::nullopt;
    return cell_span{*left, *top, *right, *bottom};
}

// The most cells the span held may number: a page's cells, and those
// of its insets, number a few thousand.
constexpr std::int64_t most_held = 1 << 16;
// How many cells further a span grows past the cells it must hold, so
// that it grows seldom.
constexpr std::int64_t held_slack = 4;

// Where a cell of the span stands among its cells, row after row.
std::size_t cell_number(const cell_span& s, std::int64_t column, std::int64_t row)
{
    return static_cast<std::size_t>((row - s.top) * (s.right - s.left + 1) + (column - s.left));
}

// The first entry of a cell, none for a cell outside the span held.
std::size_t first_in(const page_index& index, std::int64_t column, std::int64_t row)
{
    const cell_span& s = index.held;
    if (column < s.left || column > s.right || row < s.top || row > s.bottom)
        return none;
    return index.cell_firsts[cell_number(s, column, row)];
}

// Whether the span held takes in the cells of r, grown to take them in,
// each cell's list with it, where that leaves it no more than most_held
// cells: runs far from the rest are kept aside.
bool hold(page_index& index, const cell_span& r)
{
    const cell_span& s = index.held;
    const bool any = !index.cell_firsts.empty();
    if (any && r.left >= s.left && r.right <= s.right && r.top >= s.top && r.bottom <= s.bottom)
        return true;
    const cell_span to = {std::min(any ? s.left : r.left, r.left - held_slack),
                          std::min(any ? s.top : r.top, r.top - held_slack),
                          std::max(any ? s.right : r.right, r.right + held_slack),
                          std::max(any ? s.bottom : r.bottom, r.bottom + held_slack)};
    const std::int64_t across = to.right - to.left + 1;
    const std::int64_t down = to.bottom - to.top + 1;
    if (across > most_held || down > most_held || across * down > most_held)
        return false;
    std::vector<std::size_t> firsts(static_cast<std::size_t>(across * down), none);
    if (any)
        for (std::int64_t row = s.top; row <= s.bottom; ++row)
            for (std::int64_t column = s.left; column <= s.right; ++column)
                firsts[cell_number(to, column, row)] = first_in(index, column, row);
    index.held = to;
    index.cell_firsts = std::move(firsts);
    return true;
}

void list_in_cell(page_index& index, std::int64_t column, std::int64_t row, std::size_t run)
{
    std::size_t& first = index.cell_firsts[cell_number(index.held, column, row)];
    index.entries.push_back({run, first});
    first = index.entries.size() - 1;
}

// The box round a run's points.
box bounds_of(const page_index& index, std::size_t chain, std::size_t from, std::size_t to)
{
    const std::vector<point>& points = index.chains[chain];
    box b = {points[from].x, points[from].y, points[from].x, points[from].y};
    for (std::size_t k = from + 1; k <= to; ++k)
        b = united(b, {points[k].x, points[k].y, points[k].x, points[k].y});
    return b;
}

// The cells a box falls in, or nothing where it spans too many or lies
// off the grid.
std::optional<cell_span> few_cells(const box& b)
{
    const std::optional<cell_span> r = cells_of(b);
    if (!r ||
        static_cast<double>(r->right - r->left + 1) * static_cast<double>(r->bottom - r->top + 1) >
            most_cells)
        return std::nullopt;
    return r;
}

// Lists the stretches of a chain from one point to another as a run.
void list_run(page_index& index, std::size_t chain, std::size_t from, std::size_t to)
{
    const box bounds = bounds_of(index, chain, from, to);
    // Listed where a point within reach of it may fall, and a pixel more,
    // so that rounding in the box never leaves out such a cell.
    const std::optional<cell_span> r = few_cells(grown(bounds, index.reach + 1));
    // A long stretch among short ones: the short ones listed alone.
    if (!r && to - from > 1) {
        for (std::size_t k = from; k < to; ++k)
            list_run(index, chain, k, k + 1);
        return;
    }
    const std::size_t run = index.runs.size();
    const bool held = r && hold(index, *r);
    index.runs.push_back({chain, from, to, bounds, held ? *r : cell_span{1, 1, 0, 0}});
    if (!held) {
        index.aside.push_back(run);
        return;
    }
    for (std::int64_t column = r->left; column <= r->right; ++column)
        for (std::int64_t row = r->top; row <= r->bottom; ++row)
            list_in_cell(index, column, row, run);
}

// Whether p lies further than by from the box round the stretch from a
// to b, along x or y: most stretches in a cell do, and telling so costs a
// fraction of measuring the distance itself.
bool off_by(point p, point a, point b, double by)
{
    return p.x < std::min(a.x, b.x) - by || p.x > std::max(a.x, b.x) + by ||
           p.y < std::min(a.y, b.y) - by || p.y > std::max(a.y, b.y) + by;
}

bool is_near(point p, const std::vector<point>& chain, std::size_t k, double reach)
{
    const point a = chain[k];
    const point b = chain[k + 1];
    return !off_by(p, a, b, reach) && nearer_than(p, a, b, reach);
}

bool run_near(const page_index& index, point p, const indexed_run& run, double reach)
{
    const std::vector<point>& chain = index.chains[run.chain];
    for (std::size_t k = run.from; k < run.to; ++k)
        if (is_near(p, chain, k, reach))
            return true;
    return false;
}

// Calls visit with each run whose box, grown by a reach no further than
// the index's, holds p, those in its cell and those kept aside, until it
// returns true. A run whose box p lies further from than the reach, along
// x or y, has no stretch within it: each stretch's box lies inside the
// run's.
template <typename visitor>
void each_run_by(const page_index& index, point p, double reach, visitor&& visit)
{
    const auto reaches = [&index, p, reach](std::size_t run) {
        return contains(grown(index.runs[run].bounds, reach), p);
    };
    for (const std::size_t run : index.aside)
        if (reaches(run) && visit(index.runs[run]))
            return;
    const auto column = cell_of(p.x);
    const auto row = cell_of(p.y);
    // Off the grid, p is far from every run listed by cell.
    if (!column || !row)
        return;
    for (std::size_t k = first_in(index, *column, *row); k != none; k = index.entries[k].next)
        if (reaches(index.entries[k].run) && visit(index.runs[index.entries[k].run]))
            return;
}

// Whether a run passes through a box.
bool run_crosses(const page_index& index, const box& b, const indexed_run& run)
{
    const std::vector<point>& chain = index.chains[run.chain];
    if (run.from == run.to)
        return crosses(b, chain[run.from], chain[run.from]);
    for (std::size_t k = run.from; k < run.to; ++k)
        if (crosses(b, chain[k], chain[k + 1]))
            return true;
    return false;
}

// Whether any run listed in the cells of a span meets the test: a run
// listed in several of them is asked in the first alone, its top left one
// among the span's.
template <typename run_test>
bool any_run_in(const page_index& index, const cell_span& r, run_test meets)
{
    if (index.entries.empty())
        return false;
    for (std::int64_t column = r.left; column <= r.right; ++column)
        for (std::int64_t row = r.top; row <= r.bottom; ++row) {
            for (std::size_t k = first_in(index, column, row); k != none;
                 k = index.entries[k].next) {
                const indexed_run& run = index.runs[index.entries[k].run];
                if (column == std::max(run.cells.left, r.left) &&
                    row == std::max(run.cells.top, r.top) && meets(run))
                    return true;
            }
        }
    return false;
}

// Whether a run of a chain that counts comes nearer p than a reach
// further than the index lists by.  A point of such a run within reach of
// p lies within the index's reach of some point of the box round p grown
// by the difference, so the run is listed in a cell that box meets.
template <typename chain_test>
bool near_any_further(const page_index& index, point p, double reach, chain_test counts)
{
    const auto near = [&index, p, reach, &counts](const indexed_run& run) {
        return counts(run.chain) && contains(grown(run.bounds, reach), p) &&
               run_near(index, p, run, reach);
    };
    const std::optional<cell_span> r =
        few_cells(around(p, reach - index.reach, reach - index.reach));
    if (!r)
        return std::any_of(index.runs.begin(), index.runs.end(), near);
    if (std::any_of(index.aside.begin(), index.aside.end(), [&](std::size_t run) {
            return near(index.runs[run]);
        }))
        return true;
    return any_run_in(index, *r, near);
}

// Whether a run of a chain that counts comes nearer p than reach.
template <typename chain_test>
bool near_where(const page_index& index, point p, double reach, chain_test counts)
{
    // Nothing indexed yet, as under a view's last stroke, is near nothing:
    // no cell need be looked up.
    if (index.runs.empty())
        return false;
    if (reach > index.reach)
        return near_any_further(index, p, reach, counts);
    bool near = false;
    each_run_by(index, p, reach, [&](const indexed_run& run) {
        near = counts(run.chain) && run_near(index, p, run, reach);
        return near;
    });
    return near;
}

} // namespace

page_index index_of(double reach)
{
    return {reach, {}, {}, {0, 0, -1, -1}, {}, {}, {}};
}

std::size_t add_chain(page_index& index, std::vector<point> chain)
{
    const std::size_t number = index.chains.size();
    index.chains.push_back(std::move(chain));
    const std::size_t points = index.chains[number].size();
    if (points == 1)
        list_run(index, number, 0, 0);
    for (std::size_t k = 0; k + 1 < points; k += run_stretches)
        list_run(index, number, k, std::min(k + run_stretches, points - 1));
    return number;
}

void chains_near(const page_index& index, point p, std::vector<std::size_t>& found)
{
    found.clear();
    each_run_by(index, p, index.reach, [&](const indexed_run& run) {
        // A cell lists each chain's runs together, so a chain found near
        // is most often the last one found.
        if ((found.empty() || (found.back() != run.chain &&
                               std::find(found.begin(), found.end(), run.chain) == found.end())) &&
            run_near(index, p, run, index.reach))
            found.push_back(run.chain);
        return false;
    });
    std::sort(found.begin(), found.end());
}

double nearest_within(const page_index& index, point p)
{
    double least = HUGE_VAL;
    each_run_by(index, p, index.reach, [&](const indexed_run& run) {
        const std::vector<point>& chain = index.chains[run.chain];
        for (std::size_t k = run.from; k < run.to; ++k) {
            // A stretch further off along x or y than the nearest so far,
            // or than the reach, cannot be the nearest within reach.
            const point a = chain[k];
            const point b = chain[k + 1];
            if (!off_by(p, a, b, std::min(least, index.reach)))
                least = std::min(least, distance_to(p, a, b));
        }
        return false;
    });
    return least;
}

bool near_any(const page_index& index, point p)
{
    return near_any(index, p, index.reach);
}

bool near_any(const page_index& index, point p, double reach)
{
    return near_where(index, p, reach, [](std::size_t) {
        return true;
    });
}

bool near_any_of(const page_index& index, point p, double reach, const std::vector<bool>& counted)
{
    return near_where(index, p, reach, [&counted](std::size_t chain) {
        return counted[chain];
    });
}

bool crosses_any(const page_index& index, const box& b)
{
    // Boxes that touch count as meeting, as a stretch along an edge does.
    const auto met = [&index, &b](const indexed_run& run) {
        const box& r = run.bounds;
        return r.left <= b.right && b.left <= r.right && r.top <= b.bottom && b.top <= r.bottom &&
               run_crosses(index, b, run);
    };
    // Runs kept aside may hold what no box holds, a NaN or an infinity:
    // each is asked whole.
    if (std::any_of(index.aside.begin(), index.aside.end(), [&](std::size_t run) {
            return run_crosses(index, b, index.runs[run]);
        }))
        return true;
    // A run is listed in every cell its box meets, so one that crosses the
    // box is listed in a cell the box meets; a box of many cells is asked
    // of every run at once.
    const std::optional<cell_span> r = few_cells(b);
    if (!r)
        return std::any_of(index.runs.begin(), index.runs.end(), met);
    return any_run_in(index, *r, met);
}
