// The insets: which lines are too small to see at the drawing's scale,
// how they cluster, where the detail view of each cluster goes, and the
// path as it shows it, traced afresh from where its lines start.
#ifndef MOTION_PLAN_INSET_HPP
#define MOTION_PLAN_INSET_HPP

#include "geometry.hpp"
#include "medium.hpp"
#include "screen.hpp"
#include "strokes.hpp"
#include "taken.hpp"

#include <array>
#include <vector>

// What an inset must leave clear on the main view: the lines drawn there,
// as chains of points, and the boxes of its marks.
struct kept_clear {
    projection shown;
    box drawing;
    std::vector<std::vector<point>> chains;
    std::vector<box> kept;
    // The room the glyphs of turns on the spot may take, at the most, and
    // the places the heading arrow may take.
    std::vector<box> glyph_room;
    std::vector<box> arrow_room;
    // Where the start or end marks stand on a turn's spot, or the spot
    // stands so near a locator that its glyphs must ring it, the room its
    // glyphs take ringed round the locator, which that locator grows
    // round: a frame inside the drawing keeps clear of it as of the
    // glyphs' room.
    std::vector<box> ringed_room;
    // The lines that later lines or marks cover there, whatever their size.
    per_line<bool> unseen;
    // The lines it draws large enough to see, moved aside as they are.
    per_line<bool> drawn;
    // How far from the drawing an inset beside it stands.
    double beside_gap;
};

// Half the side of a locator's square round the place an inset enlarges,
// where nothing it must hold whole makes it larger.
inline constexpr double locator_half = 8;
// Locators closer than this share one square, round both, where that
// square runs into no frame.
inline constexpr double near_locators = 32;

// The square round the place an inset enlarges, 16 pixels across, or wide
// enough to hold whole the main view's start and end marks there, by
// their boxes.
box locator_round(point spot, const std::vector<box>& marks);

// Where a locator's tie may leave its square or meet its frame: a box's
// corners and the middles of its sides.
std::array<point, 8> tie_ends(const box& b);

// Whether a tie between those ends runs through the inside of its own
// locator or frame, rather than leaving one and meeting the other.
bool through_own(const box& locator, const box& frame, point from, point to);

struct inset_place {
    box frame;
    // Whether it stands beside the drawing, found no room inside it.
    bool beside;
    // The part of the frame above its strip, where the path shows.
    box area;
    // Where it enlarges on the main view.
    point spot;
    // The lines it enlarges.
    per_line<bool> small;
    // The path in the inset's own world, whose origin is where its first
    // enlarged line starts, so that far from the plan's origin no small
    // step is lost: the view, the poses and how much of each line shows.
    lines_to_draw lines;
};

// The locator an inset is first drawn with: round the place it enlarges,
// and the main view's start ring and end dot there.
box first_locator(const inset_place& detail, const panel& main);

struct inset_plan {
    std::vector<inset_place> insets;
    // The lines that no view shows large enough to see: too small even in
    // an inset, or in a third cluster; and of those the ones that the main
    // view draws 8 pixels or more across, small or covered, which are drawn
    // and so not too small to draw.
    per_line<bool> too_small;
    per_line<bool> crowded;
};

// At most two insets, one for each cluster of lines too small to see in
// the main view, each where it covers nothing drawn; an inset that finds
// no such place goes to the right of the drawing.
inset_plan insets_for(const kept_clear& laid, const traced_plan& traced,
                      const motion_plan_lines& plan, const medium& m);

// The length an inset's scale bar stands for, in world units.
double inset_bar_length(const inset_place& detail);

// An inset's start ring and end dot, where the whole mark shows in its
// view: its clip would cut the rest; the ring round the dot where the two
// stand close, as in the main view.
void mark_inset_ends(panel& view, const projection& v, const std::array<pose, 6>& poses,
                     const medium& m);

// What an inset's start ring and end dot take, before its glyphs go round
// them.
taken taken_by_ends(const panel& view, const medium& m);

// How far down a drawing must reach to hold a frame: a gap below it.
double foot_holding(const box& frame);

#endif
