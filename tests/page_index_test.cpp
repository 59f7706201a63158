// The page index must answer exactly as measuring every stretch would:
// the layout's choices, and so the pictures' bytes, rest on it.
#include "page_index.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Which chains come nearer p than reach, measured along every stretch.
std::vector<std::size_t> near_by_measure(const std::vector<std::vector<point>>& chains, point p,
                                         double reach)
{
    std::vector<std::size_t> near;
    for (std::size_t c = 0; c < chains.size(); ++c)
        for (std::size_t k = 0; k + 1 < chains[c].size(); ++k)
            if (distance_to(p, chains[c][k], chains[c][k + 1]) < reach) {
                near.push_back(c);
                break;
            }
    return near;
}

std::string text_of(point p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// How near p comes to the chains, measured along every stretch.
double nearest_by_measure(const std::vector<std::vector<point>>& chains, point p)
{
    double least = HUGE_VAL;
    for (const std::vector<point>& chain : chains)
        for (std::size_t k = 0; k + 1 < chain.size(); ++k)
            least = std::min(least, distance_to(p, chain[k], chain[k + 1]));
    return least;
}

// Every question the index answers about a point, against measuring.
void expect_as_measured(const page_index& index, point p)
{
    const std::vector<std::size_t> expected = near_by_measure(index.chains, p, index.reach);
    std::vector<std::size_t> found;
    chains_near(index, p, found);
    EXPECT_EQ(found, expected) << "at " << text_of(p);
    EXPECT_EQ(near_any(index, p), !expected.empty()) << "at " << text_of(p);
    // Every other chain counted, as a number asks of the lines but its own.
    std::vector<bool> counted(index.chains.size());
    for (std::size_t c = 0; c < counted.size(); c += 2)
        counted[c] = true;
    for (const double reach : {index.reach / 3, index.reach * 2, index.reach * 7}) {
        const std::vector<std::size_t> near = near_by_measure(index.chains, p, reach);
        EXPECT_EQ(near_any(index, p, reach), !near.empty())
            << "at " << text_of(p) << " within " << reach;
        EXPECT_EQ(near_any_of(index, p, reach, counted), std::any_of(near.begin(), near.end(),
                                                                     [&counted](std::size_t c) {
                                                                         return counted[c];
                                                                     }))
            << "at " << text_of(p) << " within " << reach << ", even chains only";
    }
    const double nearest = nearest_by_measure(index.chains, p);
    const double within = nearest_within(index, p);
    if (nearest <= index.reach)
        EXPECT_EQ(within, nearest) << "at " << text_of(p);
    else
        EXPECT_TRUE(!(within <= index.reach)) << "at " << text_of(p) << ": " << within;
}

// Whether any chain passes through the box, tried on every stretch.
bool crossed_by_measure(const std::vector<std::vector<point>>& chains, const box& b)
{
    return std::any_of(chains.begin(), chains.end(), [&b](const std::vector<point>& chain) {
        return crosses(b, chain);
    });
}

void expect_crossed_as_measured(const page_index& index, const box& b)
{
    EXPECT_EQ(crosses_any(index, b), crossed_by_measure(index.chains, b))
        << "box " << text_of({b.left, b.top}) << " to " << text_of({b.right, b.bottom});
}

// A small generator of its own, so that every compiler draws the same.
struct draws {
    std::uint64_t state;
};

double uniform(draws& d, double least, double most)
{
    d.state += 0x9e3779b97f4a7c15U;
    std::uint64_t z = d.state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9U;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebU;
    z ^= z >> 31;
    return least + (most - least) * static_cast<double>(z >> 11) * 0x1p-53;
}

// A chain as a stroke gives one: points two pixels apart along a wavy
// path, some of it off the page.
std::vector<point> stroke_like(draws& d)
{
    std::vector<point> chain;
    point p = {uniform(d, -200, 1000), uniform(d, -200, 800)};
    double heading = uniform(d, 0, 6.3);
    const int count = static_cast<int>(uniform(d, 2, 400));
    for (int k = 0; k < count; ++k) {
        chain.push_back(p);
        heading += uniform(d, -0.3, 0.3);
        p = {p.x + 2 * std::cos(heading), p.y + 2 * std::sin(heading)};
    }
    return chain;
}

TEST(page_index, finds_what_measuring_every_stretch_finds)
{
    draws d{20261217};
    for (int round = 0; round < 20; ++round) {
        page_index index = index_of(round % 2 == 0 ? 2.5 : 13);
        for (int c = 0; c < 6; ++c)
            add_chain(index, stroke_like(d));
        // Long stretches, which span more cells than are listed.
        add_chain(index, {{uniform(d, 0, 800), uniform(d, 0, 600)},
                          {uniform(d, -1e6, 1e6), uniform(d, -1e6, 1e6)},
                          {uniform(d, 0, 800), uniform(d, 0, 600)}});
        for (int q = 0; q < 3000; ++q) {
            // Most questions near a chain's point, where the answer turns.
            const std::vector<point>& chain =
                index.chains[static_cast<std::size_t>(uniform(d, 0, 6.999))];
            const point on = chain[static_cast<std::size_t>(
                uniform(d, 0, static_cast<double>(chain.size()) - 0.001))];
            const double off = index.reach * 1.2;
            const point p = {on.x + uniform(d, -off, off), on.y + uniform(d, -off, off)};
            expect_as_measured(index, p);
            // Boxes from a point across to a page's width, as placers ask.
            const double wide = 10.0 * uniform(d, 0, 1) * uniform(d, 0, 1) * uniform(d, 0, 40);
            expect_crossed_as_measured(index, around(p, wide, uniform(d, 0, 1) * wide));
        }
    }
}

TEST(page_index, answers_at_cell_edges_and_off_the_grid)
{
    const double huge = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    page_index index = index_of(2.5);
    // A stretch along a cell's edge, one across a page-wide span, one far
    // out, one from far out to the page, and chains that hold a NaN, an
    // infinity or a single point.
    add_chain(index, {{8, 0}, {8, 16}});
    add_chain(index, {{-5000, 300}, {5000, 301}});
    add_chain(index, {{1e15, 1e15}, {1e15 + 2, 1e15}});
    add_chain(index, {{huge, 0}, {0, 40}});
    add_chain(index, {{nan, 0}, {100, 100}, {102, 100}});
    add_chain(index, {{HUGE_VAL, 50}, {100, 50}});
    add_chain(index, {{300, 300}});
    for (const box& b :
         {box{299, 299, 301, 301}, box{300, 300, 300, 300}, box{8, 16, 9, 17}, box{9, 17, 10, 18},
          box{-1e300, -1e300, 1e300, 1e300}, box{1e15 + 1, 1e15 - 1, 1e15 + 3, 1e15 + 1},
          box{-8, 38, -6, 42}, box{nan, 0, 1, 1}, box{98, 101, 99, 102}})
        expect_crossed_as_measured(index, b);
    const point questions[] = {{8, 8},         {10.49, 8},   {10.5, 8},     {5.51, 15.99},
                               {7.99, -2.49},  {0, 300.4},   {4999, 303.5}, {1e15 + 1, 1e15 + 2},
                               {1e15, 1e15},   {0, 39},      {101, 101},    {101, 98},
                               {60, 51},       {300, 300},   {nan, 8},      {-huge, -huge},
                               {HUGE_VAL, 50}, {-8.0, -0.0}, {1e300, 1e300}};
    for (const point p : questions)
        expect_as_measured(index, p);
}

} // namespace
