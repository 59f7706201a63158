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

// Room for a row's swatch before its words, and how far left of the
// words' margin the swatch starts.
constexpr double swatch_room = 30;
constexpr double swatch_before = 4;
// How far left of the swatches the pointer at the line playing stands.
constexpr double pointer_before = 4;

// The key's marks, and the swatches, stand so far above their words'
// baseline, the middle of their small letters; the key's heading arrow
// starts so far before its mark's place and ends so far after; its turn's
// circle has this radius.
constexpr double key_mark_rise = 5;
constexpr double key_arrow_back = 6;
constexpr double key_arrow_ahead = 18;
constexpr double key_turn_radius = 7;

// The key's marks and names in a row whose first baseline is given.
legend_key key_at(double baseline, bool turns, const medium& m)
{
    const auto& [start, end, heading, turn] = m.key;
    const auto rise = [baseline](const key_entry& entry) {
        return baseline + entry.line * legend_line - key_mark_rise;
    };
    legend_key key = {{{start.mark, rise(start)}, m.start_ring_radius, m.start_ring_width, false},
                      {{end.mark, rise(end)}, m.end_dot_radius},
                      {heading.mark - key_arrow_back, rise(heading)},
                      {heading.mark + key_arrow_ahead, rise(heading)},
                      std::nullopt,
                      key_turn_radius,
                      {}};
    if (turns)
        key.turn = point{turn.mark, rise(turn)};
    for (const key_entry& entry : key_shown(m, turns))
        key.names.push_back({{entry.mark, rise(entry)},
                             {entry.name, baseline + entry.line * legend_line},
                             entry.words,
                             entry.line});
    return key;
}

// Words broken at spaces into lines no wider than room.  Widths add up,
// so a line is measured a word at a time, not whole again for each word.
std::vector<std::string> wrapped(const std::string& words, double room, const medium& m)
{
    std::vector<std::string> lines = {""};
    double width = 0;
    std::size_t at = 0;
    while (at < words.size()) {
        const std::size_t space = std::min(words.find(' ', at + 1), words.size());
        const std::string word = words.substr(at, space - at);
        const double word_width = m.words_width(word);
        if (!lines.back().empty() && width + word_width > room) {
            lines.push_back(word.substr(1));
            width = m.words_width(lines.back());
        }
        else {
            lines.back() += word;
            width += word_width;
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
    s.legend_pointer_x = margin - swatch_before - pointer_before;
    const auto add = [&s, &rows, key_rows, &m](legend_row row, bool key) {
        row.baseline = (rows + 1) * legend_line;
        row.swatch_at = {margin - swatch_before, row.baseline - key_mark_rise};
        if (key)
            row.key = key_at(row.baseline, s.key_turns, m);
        rows += key ? key_rows : std::max(1.0, static_cast<double>(row.lines.size()));
        s.legend.push_back(std::move(row));
    };
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool drawn = !shown.too_small[i] && drawn_anywhere(s.panels, i);
        add({drawn ? std::optional<std::size_t>(i) : std::nullopt,
             colours[i],
             run_length(plan[i]) < 0,
             {},
             std::nullopt,
             wrapped(words.lines[i], room, m),
             0,
             margin + swatch_room},
            false);
    }
    add({std::nullopt, nullptr, false, {}, std::nullopt, {}, 0, margin}, true);
    for (const std::string& sentence : words.population)
        add({std::nullopt,
             nullptr,
             false,
             {},
             std::nullopt,
             wrapped(sentence, room + swatch_room, m),
             0,
             margin},
            false);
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
