#include "lettering.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Advances in DejaVu Sans's units of 2048 to the em: every digit 1303, a
// blank 651, a thin space 409, a full stop 651, the times sign 1716, a
// raised digit 821 and the missing-character box 1229; the words are 14 px.
TEST(words_width, adds_the_fonts_advances_character_by_character)
{
    const struct {
        const char* words;
        int units;
    } cases[] = {
        {"", 0},
        {"13\u2009671", 5 * 1303 + 409},
        {"7.5 \u00d7 10\u00b2\u2079\u2076", 4 * 1303 + 651 + 2 * 651 + 1716 + 3 * 821},
        // Bytes that begin no character each take the box, and the next
        // byte is read afresh.
        {"\xff", 1229},
        {"1\xe2\x80", 1303 + 2 * 1229},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(words_width(c.words), c.units * 14.0 / 2048) << '"' << c.words << '"';
}

// The legend measures a line a word at a time, which gives the width of
// the whole line only where widths add up to the last bit: so they must,
// however long the words.
TEST(words_width, adds_up_exactly_word_by_word)
{
    std::string long_digits(5000, '7');
    const struct {
        std::string line;
        std::string word;
    } cases[] = {
        {"Line 1: straight on for", " 13\u2009671.5"},
        {"2.88 \u00d7 10\u00b9\u2077", " rad"},
        {long_digits, " " + long_digits},
        {"\u221e", " \xff"},
        {"start and end", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(words_width(c.line + c.word), words_width(c.line) + words_width(c.word))
            << '"' << c.line << "\" + \"" << c.word << '"';
}

TEST(glyphs_along, each_glyph_starts_where_the_advances_before_it_end)
{
    const std::vector<placed_glyph> placed = glyphs_along("1.5");
    ASSERT_EQ(placed.size(), 3U);
    EXPECT_EQ(placed[0].x, 0);
    EXPECT_DOUBLE_EQ(placed[1].x, 1303 * 14.0 / 2048);
    EXPECT_DOUBLE_EQ(placed[2].x, (1303 + 651) * 14.0 / 2048);
    EXPECT_NE(placed[0].glyph, placed[2].glyph);
    EXPECT_NE(placed[0].glyph, 0U);
}

} // namespace
