// An index of the page: short runs of chains of points listed by the
// cells of a grid that they come near, so that what runs near a point is
// found by looking in that point's cell, not along every chain drawn.
#ifndef MOTION_PLAN_PAGE_INDEX_HPP
#define MOTION_PLAN_PAGE_INDEX_HPP

#include "screen.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

// A run of a chain's stretches: the chain's number, and the points that
// start its first stretch and end its last.
struct chain_run {
    std::size_t chain;
    std::size_t from;
    std::size_t to;
};

// A run listed in a cell, and the next one listed there.
struct listed_run {
    chain_run run;
    std::size_t next;
};

// Chains indexed for the question "which come nearer this point than
// reach". Cells are found by open addressing in one table, each holding
// the first of its runs; runs too long or too far out for the grid are
// kept aside and asked about every time: they are rare, and asking them
// is exact.
struct page_index {
    double reach;
    std::vector<std::vector<point>> chains;
    std::vector<std::uint64_t> cell_keys;
    std::vector<std::size_t> cell_firsts;
    std::size_t cells_used;
    std::vector<listed_run> listed;
    std::vector<chain_run> aside;
};

page_index index_of(double reach);

// Adds a chain and returns its number: chains are numbered in the order
// they were added.
std::size_t add_chain(page_index& index, std::vector<point> chain);

// The numbers of the chains that come nearer p than the index's reach,
// each once, in increasing order.
void chains_near(const page_index& index, point p, std::vector<std::size_t>& found);

// Whether any chain comes nearer p than the index's reach.
bool near_any(const page_index& index, point p);

#endif
