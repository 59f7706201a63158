// Feeds arbitrary bytes to the plan reader, the population read-back, the
// picture, still and animated, and the terminal's drawing, and checks what
// must hold for every input: either a reason it is not a drawable plan, or
// one SVG document with only finite numbers, animated or not alike, and
// rows of text no wider than asked; populations in ascending order, each
// once; and no crash, hang or sanitizer report on the way.

#include "picture.hpp"
#include "plan_text.hpp"
#include "play.hpp"
#include "read_back.hpp"
#include "text_view.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool well_formed(const picture& drawn)
{
    const std::string_view svg = drawn.svg;
    return drawn.error.empty() != svg.empty() &&
           (svg.empty() || (svg.starts_with("<?xml") && svg.ends_with("</svg>\n") &&
                            svg.find("nan") == std::string_view::npos &&
                            svg.find("inf") == std::string_view::npos));
}

// Playing times from the shortest that plan_svg takes to the longest,
// chosen by the input's length.
constexpr std::array<double, 4> playing_times = {12, least_playing_seconds, 2.5,
                                                 most_playing_seconds};

// The terminal's widths, also chosen by the input's length.
constexpr std::array<int, 3> widths = {80, 40, 200};

// Whether every row ends in a newline and, with colour off, holds no more
// characters than there are columns.
bool rows_fit(std::string_view text, int columns)
{
    if (!text.empty() && text.back() != '\n')
        return false;
    std::size_t characters = 0;
    for (const char c : text) {
        if (c == '\n')
            characters = 0;
        else if ((static_cast<unsigned char>(c) & 0xc0) != 0x80 &&
                 ++characters > static_cast<std::size_t>(columns))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const plan_reading reading = read_plan(text);
    if (!reading.error.empty())
        return 0;
    const std::vector<population_fit> fitting = read_population(reading.plan).fitting;
    if (std::adjacent_find(fitting.begin(), fitting.end(),
                           [](const population_fit& a, const population_fit& b) {
                               return a.population >= b.population;
                           }) != fitting.end()) {
        (void)std::fprintf(stderr, "picture_fuzz: populations out of order for input:\n%.*s\n",
                           static_cast<int>(size), text.data());
        std::abort();
    }
    const picture drawn = draw_plan(reading.plan);
    const picture animated = draw_plan(reading.plan, playing_times[size % playing_times.size()]);
    if (!well_formed(drawn) || !well_formed(animated) || drawn.error != animated.error) {
        (void)std::fprintf(stderr, "picture_fuzz: bad picture for input:\n%.*s\n",
                           static_cast<int>(size), text.data());
        std::abort();
    }
    const int columns = widths[size % widths.size()];
    const std::optional<std::string> viewed = view_plan(
        reading.plan, columns, std::nullopt,
        {colour_depth::none, size % 2 == 0 ? character_set::utf8 : character_set::ascii, columns});
    if (viewed.has_value() != drawn.error.empty() || (viewed && !rows_fit(*viewed, columns))) {
        (void)std::fprintf(stderr, "picture_fuzz: bad text for input:\n%.*s\n",
                           static_cast<int>(size), text.data());
        std::abort();
    }
    return 0;
}
