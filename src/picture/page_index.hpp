// An index of the page: short runs of chains of points listed by the
// cells of a grid that they come near, so that what runs near a point is
// found by looking in that point's cell, not along every chain drawn.
#ifndef MOTION_PLAN_PAGE_INDEX_HPP
#define MOTION_PLAN_PAGE_INDEX_HPP

#include "screen.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

// A span of the grid's cells, by their numbers across and down.
struct cell_span {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
};

// A run of a chain's stretches: the chain's number, the points that start
// its first stretch and end its last, the box round them, and the cells it
// is listed in (none for a run kept aside).
struct indexed_run {
    std::size_t chain;
    std::size_t from;
    std::size_t to;
    box bounds;
    cell_span cells;
};

// A run listed in a cell, and the next entry of that cell.
struct cell_entry {
    std::size_t run;
    std::size_t next;
};

// Chains indexed for the question "which come nearer this point than
// reach". The cells held are a span of the grid, grown as runs are listed
// past it, each holding its first entry, row after row, so that a cell is
// found by its numbers alone; runs too long or too far out for the grid,
// or too far from the rest for the span to hold them, are kept aside and
// asked about every time: they are rare, and asking them is exact.
struct page_index {
    double reach;
    std::vector<std::vector<point>> chains;
    std::vector<indexed_run> runs;
    cell_span held;
    std::vector<std::size_t> cell_firsts;
    std::vector<cell_entry> entries;
    std::vector<std::size_t> aside;
};

page_index index_of(double reach);

// Adds a chain and returns its number: chains are numbered in the order
// they were added.  A chain of one point is a point, which only a box can
// be crossed by.
std::size_t add_chain(page_index& index, std::vector<point> chain);

// The numbers of the chains that come nearer p than the index's reach,
// each once, in increasing order.
void chains_near(const page_index& index, point p, std::vector<std::size_t>& found);

// Whether any chain comes nearer p than the index's reach, or than a
// reach of the question's own.
bool near_any(const page_index& index, point p);
bool near_any(const page_index& index, point p, double reach);
// The same of the chains that counted holds true for, by their numbers.
bool near_any_of(const page_index& index, point p, double reach, const std::vector<bool>& counted);

// How near p comes to the chains, where that is within the index's reach;
// where it is not, some distance beyond the reach.
double nearest_within(const page_index& index, point p);

// Whether any chain passes through the box: a stretch, or a chain's lone
// point.
bool crosses_any(const page_index& index, const box& b);

#endif
