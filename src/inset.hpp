// The insets: which lines are too small to see at the drawing's scale,
// the detail views that enlarge them, where those go, and what they show.
#ifndef MOTION_PLAN_INSET_HPP
#define MOTION_PLAN_INSET_HPP

#include "canvas.hpp"
#include "geometry.hpp"

#include <array>
#include <string>
#include <vector>

struct inset {
    box frame;
    view shown;
    // The lines it enlarges, and how far each is moved to the side there.
    per_line<bool> small;
    per_line<point> offsets;
};

struct inset_plan {
    std::vector<inset> insets;
    // The lines that no view shows: too small even in an inset, or in a
    // third cluster of small lines.
    per_line<bool> too_small;
};

// What the insets must leave clear on the main view: the lines drawn
// there, as chains of points, and the boxes of marks and the scale bar.
struct main_view {
    view shown;
    box drawing;
    std::vector<std::vector<point>> chains;
    std::vector<box> kept;
};

// At most two insets, one for each cluster of lines too small to see in
// the main view, each where it covers nothing drawn; an inset that finds
// no such place goes to the right of the drawing.
inset_plan insets_for(const main_view& main, const traced_plan& traced,
                      const motion_plan_lines& plan);

// An inset's frame and contents, and a locator from the place it
// enlarges in the main view; number tells insets apart in the document.
void draw_inset(std::string& out, const view& main, const inset& detail, std::size_t number,
                const traced_plan& traced, const motion_plan_lines& plan,
                std::string_view bar_words);

// The lines an inset draws in full, as draw_inset does, rather than only
// the start of them or nothing; a line that stays on its spot counts when
// the inset reaches the spot.
per_line<bool> shown_in_full(const inset& detail, const traced_plan& traced);

// The id of the clip path that keeps an inset's drawing inside its view.
std::string inset_clip_id(std::size_t number);

// Whether a place is in an inset's reach, where it draws marks.
bool reaches(const inset& detail, place p);

// The length an inset's scale bar stands for, in world units.
double inset_bar_length(const inset& detail);

#endif
