// The terminal's drawing of random plans at 40, 80 and 200 columns, read
// back cell by cell: every word and number on the drawing reads whole
// where the layout put it, so nothing drawn after it covers it, no two of
// them share a cell, and every row fits the width; every inset's frame
// reads whole, no word, number or other frame on its sides, and no word
// or number stands on a locator's sides.
#include "cell_grid.hpp"
#include "cell_medium.hpp"
#include "page_text.hpp"
#include "spelling.hpp"
#include "text_view.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using cell_rows = std::vector<std::vector<std::string>>;

// The text's rows, a character to a cell.
cell_rows cells_of_text(const std::string& text)
{
    cell_rows rows(1);
    for (const std::string& c : characters_of(text, character_set::utf8)) {
        if (c == "\n")
            rows.emplace_back();
        else
            rows.back().push_back(c);
    }
    rows.pop_back();
    return rows;
}

std::string cell_text(const cell_rows& rows, int column, int row)
{
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 ||
        column >= static_cast<int>(rows[static_cast<std::size_t>(row)].size()))
        return " ";
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Words the drawing must show whole, each at its first cell.
struct placed_words {
    cell_place start;
    std::string words;
};

placed_words centred(point baseline_middle, const std::string& words, double above)
{
    const double width = static_cast<double>(characters_of(words, character_set::utf8).size()) * 10;
    return {words_start({baseline_middle.x - width / 2, baseline_middle.y}, above), words};
}

std::vector<placed_words> words_on_drawing(const scene& s)
{
    const double above = s.measures.words_above;
    std::vector<placed_words> all;
    for (const panel& v : s.panels) {
        for (const placed_label& label : v.labels)
            all.push_back(centred(label.at, label.words, above));
        for (const number_disc& n : v.numbers)
            all.push_back({{column_of(n.at.x), row_of(n.at.y)}, std::to_string(n.line + 1)});
        if (v.inset) {
            all.push_back({words_start(v.inset->name_at, above), std::string(inset_name)});
            all.push_back(centred(v.inset->bar.words_at, v.inset->bar.words, above));
        }
    }
    if (s.bar)
        all.push_back(centred(s.bar->words_at, s.bar->words, above));
    return all;
}

motion_plan_lines random_plan(std::mt19937& random)
{
    std::uniform_real_distribution<double> any(-1, 1);
    std::uniform_real_distribution<double> power(-3, 3);
    std::bernoulli_distribution still(0.3);
    motion_plan_lines plan{};
    for (std::size_t i = 0; i < 4; ++i) {
        const double scale = std::pow(10.0, power(random));
        plan[i] = {still(random) ? 0 : any(random) * scale, still(random) ? 0 : any(random) * 3,
                   std::pow(10.0, power(random) / 2)};
    }
    return plan;
}

std::string plan_text(const motion_plan_lines& plan)
{
    std::ostringstream text;
    text.precision(17);
    for (const plan_segment& line : plan)
        text << line.speed << ' ' << line.turn_rate << ' ' << line.duration << " / ";
    return text.str();
}

// A plan's scene in the terminal and its text, cell by cell.
struct drawn_view {
    scene laid;
    cell_rows rows;
};

std::optional<drawn_view> drawn(const motion_plan_lines& plan, int columns)
{
    const std::optional<scene> s = view_scene(plan, columns, std::nullopt, character_set::utf8);
    if (!s)
        return std::nullopt;
    return drawn_view{
        *s, cells_of_text(page_text(*s, {colour_depth::none, character_set::utf8, columns}))};
}

void check_view(const motion_plan_lines& plan, int columns)
{
    const std::optional<drawn_view> view = drawn(plan, columns);
    ASSERT_TRUE(view.has_value());
    const cell_rows& rows = view->rows;
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_LE(rows[r].size(), static_cast<std::size_t>(columns)) << "row " << r;
    std::map<std::pair<int, int>, std::string> taken;
    for (const placed_words& p : words_on_drawing(view->laid)) {
        int column = p.start.column;
        for (const std::string& c : characters_of(p.words, character_set::utf8)) {
            EXPECT_EQ(cell_text(rows, column, p.start.row), c)
                << "\"" << p.words << "\" at column " << column << ", row " << p.start.row;
            const auto [at, fresh] = taken.insert({{column, p.start.row}, p.words});
            EXPECT_TRUE(fresh) << "\"" << p.words << "\" and \"" << at->second << "\" share column "
                               << column << ", row " << p.start.row;
            ++column;
        }
    }
}

// A frame reads whole: its corners and sides where the layout put it,
// nothing drawn over them.
void check_sides(const cell_rows& rows, const box& frame)
{
    const cell_block f = cells_of(frame);
    const auto expect_cell = [&rows](int column, int row, const std::string& c) {
        EXPECT_EQ(cell_text(rows, column, row), c)
            << "a frame's side at column " << column << ", row " << row;
    };
    expect_cell(f.first_column, f.first_row, "┌");
    expect_cell(f.last_column, f.first_row, "┐");
    expect_cell(f.first_column, f.last_row, "└");
    expect_cell(f.last_column, f.last_row, "┘");
    for (int column = f.first_column + 1; column < f.last_column; ++column) {
        expect_cell(column, f.first_row, "─");
        expect_cell(column, f.last_row, "─");
    }
    for (int row = f.first_row + 1; row < f.last_row; ++row) {
        expect_cell(f.first_column, row, "│");
        expect_cell(f.last_column, row, "│");
    }
}

// Whether a cell lies on a box's sides as drawn.
bool on_sides(const cell_block& b, int column, int row)
{
    return inside(b, column, row) && (column == b.first_column || column == b.last_column ||
                                      row == b.first_row || row == b.last_row);
}

// Every inset's frame reads whole, and no word or number on the drawing
// stands on a locator's sides, where a mark may.
void check_frames(const motion_plan_lines& plan, int columns)
{
    const std::optional<drawn_view> view = drawn(plan, columns);
    ASSERT_TRUE(view.has_value());
    for (const panel& v : view->laid.panels) {
        if (!v.inset)
            continue;
        check_sides(view->rows, v.inset->frame);
        const cell_block locator = cells_of(v.inset->locator);
        for (const placed_words& p : words_on_drawing(view->laid)) {
            const int length = static_cast<int>(characters_of(p.words, character_set::utf8).size());
            for (int column = p.start.column; column < p.start.column + length; ++column)
                EXPECT_FALSE(on_sides(locator, column, p.start.row))
                    << "\"" << p.words << "\" on a locator's side at column " << column << ", row "
                    << p.start.row;
        }
    }
}

TEST(text_view, words_read_whole_where_they_stand_at_every_width)
{
    std::mt19937 random(2026);
    for (int k = 0; k < 150; ++k) {
        const motion_plan_lines plan = random_plan(random);
        for (const int columns : {40, 80, 200}) {
            SCOPED_TRACE(plan_text(plan) + std::to_string(columns) + " columns");
            check_view(plan, columns);
        }
    }
}

TEST(text_view, inset_frames_read_whole_at_every_width)
{
    // Two insets side by side, 8 units apart, once drew their facing
    // sides in one column.
    const motion_plan_lines side_by_side = {
        {{0, -0.08425872846706524, 0.9105363457993988},
         {50.3183191624068, -0, -0.16447285560862052},
         {2.924593901623261, 19.18908082222588, 0.10855670585261654},
         {29.72169742989322, 0, 3.2415126758429606e-05},
         {0, 0, 0}}};
    std::vector<motion_plan_lines> plans = {side_by_side};
    std::mt19937 random(2026);
    for (int k = 0; k < 150; ++k)
        plans.push_back(random_plan(random));
    for (const motion_plan_lines& plan : plans)
        for (const int columns : {40, 80, 200}) {
            SCOPED_TRACE(plan_text(plan) + std::to_string(columns) + " columns");
            check_frames(plan, columns);
        }
}

TEST(text_view, pages_fit_the_terminal)
{
    // Two insets, the second beside the drawing, that narrowing the
    // drawing a column at a time took in too slowly; a glyph's words at
    // the page's right edge, which no narrower drawing moved.
    const std::vector<std::pair<motion_plan_lines, int>> table = {
        {{{{15.087616938484135, 0, 14.115259574412821},
           {1.1187640842003022, 0, 8.8791239545376843},
           {0.040931747637112575, 1.3639947834469714, 0.56326101504321047},
           {-0.01880477496831363, -2.8161677378760412, 5.9273791190465328},
           {0, 0, 0}}},
         80},
        {{{{0, -1.1829850904035712, 31.541922360985318},
           {0, 2.7518809570135883, 0.89326184591417934},
           {0, 1.0115762903361862, 1.0812514849905397},
           {0, 0.59890609942401318, 4.1037797657310735},
           {0, 0, 0}}},
         40},
    };
    for (const auto& [plan, columns] : table) {
        const std::optional<scene> s = view_scene(plan, columns, std::nullopt, character_set::utf8);
        ASSERT_TRUE(s.has_value());
        EXPECT_LE(std::ceil(s->width / cell_width), columns)
            << plan_text(plan) << columns << " columns";
    }
}

} // namespace
