// The legend under the drawing: its rows, broken to the picture's width,
// and how wide the picture must be for them.
#include "legend.hpp"
#include "palette.hpp"
#include "screen.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Room for a row's swatch before its words.
constexpr double swatch_room = 30;

// Words broken at spaces into lines no wider than room.
std::vector<std::string> wrapped(const std::string& words, double room, const medium& m)
{
    std::vector<std::string> lines = {""};
    std::size_t at = 0;
    while (at < words.size()) {
        const std::size_t space = std::min(words.find(' ', at + 1), words.size());
        const std::string word = words.substr(at, space - at);
        if (!lines.back().empty() && m.words_width(lines.back() + word) > room) {
            lines.push_back(word.substr(1));
        }
        else {
            lines.back() += word;
        }
        at = space;
    }
    return lines;
}

// Whether some view draws a line: a stroke of it, or a glyph for a turn.
bool drawn_anywhere(const std::vector<panel>& panels, std::size_t line)
{
    return std::any_of(panels.begin(), panels.end(), [line](const panel& v) {
        return std::any_of(v.strokes.begin(), v.strokes.end(),
                           [line](const line_stroke& s) {
                               return s.line == line && s.role == stroke_role::line;
                           }) ||
               std::any_of(v.glyphs.begin(), v.glyphs.end(), [line](const turn_glyph& g) {
                   return g.line == line;
               });
    });
}

// How wide the picture must be for its legend: as wide as its widest row,
// the rows broken where they would make it wider than the widest drawing.
// Rows broken again at that width break at the same words.
double legend_needs(const caption_words& words, bool key_turns, const medium& m)
{
    const double room = m.page_width - margin - edge - swatch_room;
    double right = 0;
    for (const key_entry& entry : key_shown(m, key_turns))
        right = std::max(right, entry.name + m.words_width(entry.words));
    for (const std::string& line : words.lines)
        for (const std::string& part : wrapped(line, room, m))
            right = std::max(right, margin + swatch_room + m.words_width(part));
    for (const std::string& sentence : words.population)
        for (const std::string& part : wrapped(sentence, room + swatch_room, m))
            right = std::max(right, margin + m.words_width(part));
    return std::ceil(right + edge);
}

} // namespace

void lay_out_legend(scene& s, const motion_plan_lines& plan, const population_reading& reading,
                    const lines_shown& shown, const medium& m)
{
    const caption_words words = caption_for(plan, reading, shown);
    s.width = std::max(s.width, legend_needs(words, s.key_turns, m));
    const double room = std::min(s.width, m.legend_width) - margin - edge - swatch_room;
    double rows = 0;
    const double key_rows = key_lines(m, s.key_turns);
    const auto add = [&s, &rows, key_rows](legend_row row) {
        row.baseline = (rows + 1) * legend_line;
        rows += row.key ? key_rows : std::max(1.0, static_cast<double>(row.lines.size()));
        s.legend.push_back(std::move(row));
    };
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool drawn = !shown.too_small[i] && drawn_anywhere(s.panels, i);
        add({drawn ? std::optional<std::size_t>(i) : std::nullopt, colours[i],
             run_length(plan[i]) < 0, false, wrapped(words.lines[i], room, m), 0,
             margin + swatch_room});
    }
    add({std::nullopt, nullptr, false, true, {}, 0, margin});
    for (const std::string& sentence : words.population)
        add({std::nullopt, nullptr, false, false, wrapped(sentence, room + swatch_room, m), 0,
             margin});
    s.height = s.legend_top + rows * legend_line + legend_below;
}

double legend_guess(const traced_plan& traced, const motion_plan_lines& plan,
                    const population_reading& reading, const medium& m)
{
    const projection likely =
        fit(traced.world, {margin, margin, m.drawing_width - margin, m.tallest_drawing - margin});
    lines_shown guess{};
    guess.scale.fill(likely.scale);
    const bool turns = std::any_of(plan.begin(), plan.end(), [](const plan_segment& p) {
        return turns_on_the_spot(p);
    });
    return legend_needs(caption_for(plan, reading, guess), turns, m);
}
