// What is already on a drawing, and whether a new place keeps clear of it.
#include "taken.hpp"
#include "geometry.hpp"

#include <algorithm>
#include <cmath>

namespace {

bool hits_boxes(const std::vector<box>& boxes, const box& b)
{
    return std::any_of(boxes.begin(), boxes.end(), [&b](const box& other) {
        return overlap(b, other);
    });
}

// Whether a box runs over a mark or a glyph, room left for their strokes.
bool hits_marks(const taken& t, const box& b)
{
    const auto crossed = [&b](double by) {
        return [&b, by](const std::vector<point>& chain) {
            return crosses(grown(b, by), chain);
        };
    };
    return std::any_of(t.marks.begin(), t.marks.end(), crossed(2)) ||
           std::any_of(t.glyphs.begin(), t.glyphs.end(), crossed(3));
}

// How near a point comes to any of the chains.
double nearest(point p, const std::vector<std::vector<point>>& chains)
{
    double least = HUGE_VAL;
    for (const std::vector<point>& chain : chains)
        for (std::size_t k = 0; k + 1 < chain.size(); ++k)
            least = std::min(least, distance_to(p, chain[k], chain[k + 1]));
    return least;
}

} // namespace

bool hits_lines(const taken& t, const box& b)
{
    return std::any_of(t.lines.begin(), t.lines.end(), [&b](const std::vector<point>& chain) {
        return crosses(b, chain);
    });
}

bool on_canvas(const taken& t, const box& b)
{
    return contains(grown(t.canvas, -2), b);
}

bool free_for(const taken& t, const box& b, bool mind_lines)
{
    return on_canvas(t, b) && !hits_boxes(t.boxes, b) && !hits_boxes(t.frames, grown(b, 3)) &&
           !hits_marks(t, b) && !(mind_lines && hits_lines(t, b));
}

// Whether any of the chains comes nearer a point than reach: each stretch
// passed over at once where its box lies further off.
bool within(point p, const std::vector<std::vector<point>>& chains, double reach)
{
    for (const std::vector<point>& chain : chains)
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            const point a = chain[k];
            const point b = chain[k + 1];
            if (p.x < std::min(a.x, b.x) - reach || p.x > std::max(a.x, b.x) + reach ||
                p.y < std::min(a.y, b.y) - reach || p.y > std::max(a.y, b.y) + reach)
                continue;
            if (distance_to(p, a, b) < reach)
                return true;
        }
    return false;
}

// A circle as a closed chain of so many stretches.
std::vector<point> circle_chain(point centre, double radius, int stretches)
{
    std::vector<point> circle;
    for (int k = 0; k <= stretches; ++k)
        circle.push_back({centre.x + radius * std::cos(two_pi * k / stretches),
                          centre.y + radius * std::sin(two_pi * k / stretches)});
    return circle;
}

double nearest_mark(point p, const taken& t)
{
    return std::min(nearest(p, t.marks), nearest(p, t.glyphs));
}
