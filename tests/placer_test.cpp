#include "picture_medium.hpp"
#include "placer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

candidate place_at(box bounds, double cost)
{
    return {{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2},
            bounds,
            std::nullopt,
            cost,
            false};
}

candidate below(double cost)
{
    return {{0, 0}, {0, 0, 0, 0}, std::nullopt, cost, true};
}

// Clearances between kinds, from the picture's table: words keep 6 px
// from a number's disc and 2 px from other words.
TEST(conflicts, keep_the_clearance_each_pair_of_kinds_keeps)
{
    const candidate words = place_at({0, 0, 40, 16}, 0);
    const struct {
        placed_kind other;
        double gap;
        bool clash;
    } cases[] = {
        {placed_kind::label, 3, false},  {placed_kind::label, 1, true},
        {placed_kind::number, 7, false}, {placed_kind::number, 5, true},
        {placed_kind::arrow, 4, false},  {placed_kind::arrow, 2, true},
    };
    for (const auto& c : cases) {
        const candidate other = place_at({40 + c.gap, 0, 60 + c.gap, 16}, 0);
        EXPECT_EQ(conflicts(placed_kind::label, words, c.other, other, picture_medium), c.clash)
            << "kind " << static_cast<int>(c.other) << ", " << c.gap << " px apart";
        EXPECT_EQ(conflicts(c.other, other, placed_kind::label, words, picture_medium), c.clash)
            << "kind " << static_cast<int>(c.other) << ", " << c.gap << " px apart, swapped";
    }
}

TEST(conflicts, a_leader_may_not_cross_another_thing_or_leader)
{
    candidate tied = place_at({100, 0, 140, 16}, 0);
    tied.tie = leader{{0, 50}, {100, 8}, false};
    // Another label over the leader's way, and one clear of it.
    EXPECT_TRUE(conflicts(placed_kind::label, tied, placed_kind::label,
                          place_at({40, 20, 60, 36}, 0), picture_medium));
    EXPECT_FALSE(conflicts(placed_kind::label, tied, placed_kind::label,
                           place_at({40, 60, 60, 76}, 0), picture_medium));
    // Two leaders that cross.
    candidate crossing = place_at({100, 60, 140, 76}, 0);
    crossing.tie = leader{{0, 0}, {100, 68}, false};
    EXPECT_TRUE(conflicts(placed_kind::label, tied, placed_kind::number, crossing, picture_medium));
}

TEST(conflicts, the_row_below_the_drawing_clashes_with_nothing)
{
    const candidate anywhere = place_at({0, 0, 40, 16}, 0);
    EXPECT_FALSE(
        conflicts(placed_kind::label, below(1000), placed_kind::label, anywhere, picture_medium));
    EXPECT_FALSE(
        conflicts(placed_kind::number, anywhere, placed_kind::label, below(1000), picture_medium));
}

// Words in the row below are tied to their mark by a leader down from it:
// what stands on that way is in its way, what stands beside it is not.
TEST(conflicts, a_leader_down_to_the_row_below_clashes_with_what_is_on_its_way)
{
    candidate tied_below = below(2000);
    tied_below.tie = leader{{20, -50}, {20, 300}, false};
    const candidate on_the_way = place_at({0, 100, 40, 116}, 0);
    const candidate beside_it = place_at({60, 100, 100, 116}, 0);
    EXPECT_TRUE(
        conflicts(placed_kind::label, tied_below, placed_kind::bar, on_the_way, picture_medium));
    EXPECT_TRUE(
        conflicts(placed_kind::number, on_the_way, placed_kind::label, tied_below, picture_medium));
    EXPECT_FALSE(
        conflicts(placed_kind::label, tied_below, placed_kind::bar, beside_it, picture_medium));
    EXPECT_FALSE(
        conflicts(placed_kind::label, tied_below, placed_kind::bar, below(1000), picture_medium));
}

// Two things of two places each: the first, taken first, would take the
// place the second needs most; the search moves it to its other place,
// at a cost of 1, so that the second need not pay 100.
TEST(choose_places, moves_a_thing_out_of_the_way_where_that_costs_less)
{
    const box shared = {0, 0, 40, 16};
    const std::vector<placed_item> items = {
        {placed_kind::label, {place_at(shared, 0), place_at({0, 100, 40, 116}, 1)}},
        {placed_kind::label, {place_at(shared, 0), place_at({0, 200, 40, 216}, 100)}},
    };
    const std::vector<std::optional<std::size_t>> chosen = choose_places(items, picture_medium);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0], std::optional<std::size_t>(1));
    EXPECT_EQ(chosen[1], std::optional<std::size_t>(0));
}

// The third thing's cheapest place lies over both of the others', taken
// first: the search moves both to their other places, at a cost of 1
// each, so that it need not pay 100.
TEST(choose_places, moves_two_things_out_of_the_way_where_that_costs_less)
{
    const std::vector<placed_item> items = {
        {placed_kind::label, {place_at({0, 0, 40, 16}, 0), place_at({0, 100, 40, 116}, 1)}},
        {placed_kind::label, {place_at({60, 0, 100, 16}, 0), place_at({60, 100, 100, 116}, 1)}},
        {placed_kind::label,
         {place_at({0, 0, 100, 16}, 0), place_at({0, 200, 100, 216}, 100),
          place_at({0, 300, 100, 316}, 100)}},
    };
    const std::vector<std::optional<std::size_t>> chosen = choose_places(items, picture_medium);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0], std::optional<std::size_t>(1));
    EXPECT_EQ(chosen[1], std::optional<std::size_t>(1));
    EXPECT_EQ(chosen[2], std::optional<std::size_t>(0));
}

// The third thing's cheapest place is the first's; the first's other
// place is the second's, which has one more place: the search moves the
// second out of the first's way, and the first out of the third's.
TEST(choose_places, moves_a_thing_out_of_the_way_of_one_moved_aside)
{
    const std::vector<placed_item> items = {
        {placed_kind::label, {place_at({0, 0, 40, 16}, 0), place_at({0, 100, 40, 116}, 1)}},
        {placed_kind::label, {place_at({0, 100, 40, 116}, 0), place_at({0, 200, 40, 216}, 1)}},
        {placed_kind::arrow,
         {place_at({0, 0, 40, 16}, 0), place_at({0, 300, 40, 316}, 100),
          place_at({0, 400, 40, 416}, 100)}},
    };
    const std::vector<std::optional<std::size_t>> chosen = choose_places(items, picture_medium);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0], std::optional<std::size_t>(1));
    EXPECT_EQ(chosen[1], std::optional<std::size_t>(1));
    EXPECT_EQ(chosen[2], std::optional<std::size_t>(0));
}

TEST(choose_places, the_thing_with_fewest_places_chooses_first)
{
    // The second has one place, the first's cheapest: the first takes its
    // other, though it is given first.
    const std::vector<placed_item> items = {
        {placed_kind::label, {place_at({0, 0, 40, 16}, 0), place_at({0, 100, 40, 116}, 5)}},
        {placed_kind::number, {place_at({10, 0, 30, 16}, 0)}},
    };
    const std::vector<std::optional<std::size_t>> chosen = choose_places(items, picture_medium);
    EXPECT_EQ(chosen[0], std::optional<std::size_t>(1));
    EXPECT_EQ(chosen[1], std::optional<std::size_t>(0));
}

TEST(choose_places, a_thing_with_no_free_place_goes_below_or_nowhere)
{
    const box only = {0, 0, 40, 16};
    const std::vector<placed_item> items = {
        {placed_kind::arrow, {place_at(only, 0)}},
        {placed_kind::label, {place_at(only, 0), below(2000)}},
        {placed_kind::number, {place_at(only, 0)}},
    };
    const std::vector<std::optional<std::size_t>> chosen = choose_places(items, picture_medium);
    EXPECT_EQ(chosen[0], std::optional<std::size_t>(0));
    EXPECT_EQ(chosen[1], std::optional<std::size_t>(1));
    EXPECT_EQ(chosen[2], std::nullopt);
}

// The arrow, placed last, finds its one near place taken by the first
// words, whose other place on the drawing the second words hold: the
// search moves the second words to their other place and the first to
// theirs, at 1 each, rather than the first below the drawing at 2000,
// which would cost more than the arrow's 1000 saves.
TEST(choose_places, a_thing_in_the_way_goes_below_only_where_nothing_on_the_drawing_is_free)
{
    const box near = {0, 0, 40, 16};
    const box other = {0, 100, 40, 116};
    const std::vector<placed_item> items = {
        {placed_kind::arrow,
         {place_at(near, 0), place_at({0, 300, 40, 316}, 1000), place_at({0, 400, 40, 416}, 1000),
          place_at({0, 500, 40, 516}, 1000)}},
        {placed_kind::label, {place_at(near, 0), place_at(other, 1), below(2000)}},
        {placed_kind::label, {place_at(other, 0), place_at({0, 200, 40, 216}, 1)}},
    };
    const std::vector<std::optional<std::size_t>> chosen = choose_places(items, picture_medium);
    EXPECT_EQ(chosen[0], std::optional<std::size_t>(0));
    EXPECT_EQ(chosen[1], std::optional<std::size_t>(1));
    EXPECT_EQ(chosen[2], std::optional<std::size_t>(1));
}

// Words that may go without give way to a number that must stand, where
// both have the one place; words that may not keep it.
TEST(choose_places, words_that_may_go_without_give_way_to_a_number)
{
    const box only = {0, 0, 40, 16};
    for (const bool may_go_without : {true, false}) {
        std::vector<placed_item> items = {
            {placed_kind::label, {place_at(only, 0)}},
            {placed_kind::number, {place_at(only, 5)}},
        };
        items[0].may_go_without = may_go_without;
        const std::vector<std::optional<std::size_t>> chosen = choose_places(items, picture_medium);
        SCOPED_TRACE(may_go_without ? "words that may go without" : "words that must stand");
        EXPECT_EQ(chosen[0], may_go_without ? std::nullopt : std::optional<std::size_t>(0));
        EXPECT_EQ(chosen[1], may_go_without ? std::optional<std::size_t>(0) : std::nullopt);
    }
}

} // namespace
