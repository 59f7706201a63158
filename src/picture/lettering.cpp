// Words in the pictures' one font, measured and placed by its advances.
#include "lettering.hpp"
#include "glyph_table.hpp"
#include "palette.hpp"

#include <algorithm>
#include <span>

namespace {

// The next character of UTF-8 words, from at, which it moves past.  A byte
// that begins no character the program writes gives the missing-character
// box, and the next byte is read afresh.
char32_t next_character(std::string_view words, std::size_t& at)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(words[i]);
    };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0x80U              ? 1
                         : (lead & 0xe0U) == 0xc0U ? 2
                         : (lead & 0xf0U) == 0xe0U ? 3
                                                   : 0;
    if (length == 0 || at + length > words.size()) {
        ++at;
        return lead < 0x80U ? lead : 0;
    }
    char32_t code = length == 1 ? lead : lead & (length == 2 ? 0x1fU : 0x0fU);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0U) != 0x80U) {
            ++at;
            return 0;
        }
        code = code << 6U | (byte(at + i) & 0x3fU);
    }
    at += length;
    return code;
}

std::size_t glyph_of(char32_t code)
{
    const std::span<const outline_glyph> glyphs = outline_glyphs();
    const auto found = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                        [](const outline_glyph& g, char32_t c) {
                                            return g.code < c;
                                        });
    return found != glyphs.end() && found->code == code
               ? static_cast<std::size_t>(found - glyphs.begin())
               : 0;
}

// Each glyph of words, with the advances before it in whole units, which
// add up exactly however long the words: the one walk along them.
template <typename Visit> long walk_glyphs(std::string_view words, Visit visit)
{
    long units = 0;
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t glyph = glyph_of(next_character(words, at));
        visit(glyph, units);
        units += outline_glyphs()[glyph].advance;
    }
    return units;
}

} // namespace

double pixels_per_unit()
{
    return font_size / units_per_em;
}

std::vector<placed_glyph> glyphs_along(std::string_view words)
{
    std::vector<placed_glyph> placed;
    walk_glyphs(words, [&placed](std::size_t glyph, long before) {
        placed.push_back({glyph, static_cast<double>(before) * pixels_per_unit()});
    });
    return placed;
}

double words_width(std::string_view words)
{
    return static_cast<double>(walk_glyphs(words, [](std::size_t, long) {})) * pixels_per_unit();
}
