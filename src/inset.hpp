// The inset: whether a plan needs one, where it goes on the drawing, and
// what it shows of the lines too small to see at the drawing's scale.
#ifndef MOTION_PLAN_INSET_HPP
#define MOTION_PLAN_INSET_HPP

#include "canvas.hpp"
#include "geometry.hpp"

#include <array>
#include <optional>
#include <string>

struct inset {
    box frame;
    view shown;
    // The lines it enlarges: those too small for the main view.
    std::array<bool, 5> small;
};

// The inset that enlarges the lines too small to see in the main view, if
// there are any.
std::optional<inset> inset_for(const view& main, const traced_plan& traced,
                               const motion_plan_lines& plan);

// The lines still too small to see in the inset.
std::array<bool, 5> too_small_in(const inset& detail, const traced_plan& traced);

// Whether the inset draws a line in full, rather than only the start of
// it or nothing; a line that stays on its spot counts when the inset
// reaches the spot.
bool draws_in_full(const inset& detail, const traced_plan& traced, std::size_t line);

// Whether a place is in the inset's reach, where it draws marks.
bool reaches(const inset& detail, place p);

// The inset's frame and contents, and a locator from the place it
// enlarges in the main view.
void draw_inset(std::string& out, const view& main, const inset& detail, const traced_plan& traced,
                const motion_plan_lines& plan);

#endif
