// How the picture's words are written in a terminal's character set.
#include "spelling.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The characters beyond ASCII that the picture writes, each with its ASCII
// spelling; a raised character keeps its caret apart, since a run of them
// takes only one.
struct respelling {
    std::string_view utf8;
    std::string_view ascii;
    bool raised;
};

constexpr std::array<respelling, 14> respellings = {{
    {"\u2009", " ", false},
    {"\u00d7", "x", false},
    {"\u221e", "inf", false},
    {"\u207b", "-", true},
    {"\u2070", "0", true},
    {"\u00b9", "1", true},
    {"\u00b2", "2", true},
    {"\u00b3", "3", true},
    {"\u2074", "4", true},
    {"\u2075", "5", true},
    {"\u2076", "6", true},
    {"\u2077", "7", true},
    {"\u2078", "8", true},
    {"\u2079", "9", true},
}};

// How many bytes the UTF-8 character at the start of text takes; a byte
// that starts none stands alone.
std::size_t character_length(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xf0 ? 4
                               : lead >= 0xe0 ? 3
                               : lead >= 0xc0 ? 2
                                              : 1;
    if (length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80)
            return 1;
    return length;
}

// The characters of text as it stands.
std::vector<std::string> utf8_characters(std::string_view text)
{
    std::vector<std::string> characters;
    while (!text.empty()) {
        const std::size_t length = character_length(text);
        characters.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return characters;
}

} // namespace

std::string spelt(std::string_view words, character_set set)
{
    if (set == character_set::utf8)
        return std::string(words);
    std::string text;
    bool raised = false;
    for (const std::string& c : utf8_characters(words)) {
        const auto match =
            std::find_if(respellings.begin(), respellings.end(), [&c](const respelling& r) {
                return r.utf8 == c;
            });
        const respelling* found = match == respellings.end() ? nullptr : &*match;
        const bool now_raised = found != nullptr && found->raised;
        if (now_raised && !raised)
            text += '^';
        raised = now_raised;
        if (found != nullptr)
            text += found->ascii;
        else if (c.size() == 1 && static_cast<unsigned char>(c.front()) < 0x80)
            text += c;
        else
            text += '?';
    }
    return text;
}

std::size_t cells_taken(std::string_view words, character_set set)
{
    if (set == character_set::ascii)
        return spelt(words, set).size();
    std::size_t cells = 0;
    for (; !words.empty(); ++cells)
        words.remove_prefix(character_length(words));
    return cells;
}

std::vector<std::string> characters_of(std::string_view words, character_set set)
{
    return utf8_characters(spelt(words, set));
}
