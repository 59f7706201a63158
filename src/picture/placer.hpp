// The placer: every word and mark on a view that may stand in more than
// one place offers its places with their costs, and one search chooses a
// place for each, together, so that none runs into another and the sum of
// their costs is as low as the search finds.
#ifndef MOTION_PLAN_PLACER_HPP
#define MOTION_PLAN_PLACER_HPP

#include "medium.hpp"
#include "scene.hpp"
#include "screen.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One place a thing may take: where it stands, its box, the leader that
// ties it to what it names when it stands off, and what it costs.  A
// place below the drawing takes no room on it: only the way its leader
// runs down to the row, where it has one, may be in another's way, and
// where in the row it goes is settled after, at that way's foot where it
// is still clear.
struct candidate {
    point at;
    box bounds;
    std::optional<leader> tie;
    double cost;
    bool below;
};

// A thing to place, with the places it may take that nothing fixed on
// the drawing rules out, cheapest first.  A thing that may always go
// below the drawing offers that place last.  Words that are left out
// where they find no room may give way to a thing that must stand.
struct placed_item {
    placed_kind kind;
    std::vector<candidate> candidates;
    bool may_go_without = false;
};

// What a thing that may go without costs left with no place: more than
// any place it would take on the drawing.
inline constexpr double left_out_cost = 1e9;

// How hard the search may look: rounds over every thing, each trying to
// move it to a cheaper place, moving as many things in its way at most.
inline constexpr int search_rounds = 6;
inline constexpr std::size_t most_moved_aside = 2;
// A thing moved aside that finds no place clear of the rest may take one
// that a single thing more moves out of: of its places, so many at most.
inline constexpr std::size_t most_chained = 8;
inline constexpr std::uint64_t search_seed = 0x6d6f74696f6e;

// How many places each thing offers the search at the most, besides the
// row below the drawing: its cheapest.
inline constexpr std::size_t most_places = 40;
// And a number as many more as this, further off than those, for where
// the words round it take all of its nearer places.
inline constexpr std::size_t reserve_places = 8;

// The cheapest places, at most so many, cheapest first, in the order
// given where they cost the same.
void keep_cheapest(std::vector<candidate>& places, std::size_t most);

// Whether two things in those places run into one another, with the
// clearances of a medium.
bool conflicts(placed_kind a, const candidate& at_a, placed_kind b, const candidate& at_b,
               const medium& m);

// The place chosen for each thing, by its number in the thing's list;
// nothing for a thing that offered none.
std::vector<std::optional<std::size_t>> choose_places(const std::vector<placed_item>& items,
                                                      const medium& m);

#endif
