// Words from the input as messages show them.
#include "quoted.hpp"

#include <cstdio>

namespace {

// How many characters of a word a message shows, and how many bytes at
// most: a character takes at most four in UTF-8, and bytes that continue
// no character are cut however they run.
constexpr std::size_t shown_characters = 40;
constexpr std::size_t shown_bytes = 4 * shown_characters;

bool is_printable_ascii(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x7f;
}

// Where kept UTF-8 bytes continue a character begun before them: a cut
// there would leave half a character.
bool continues_character(unsigned char byte, other_bytes bytes)
{
    return bytes == other_bytes::kept && (byte & 0xc0) == 0x80;
}

void append_escaped(std::string& text, unsigned char byte)
{
    char escaped[8];
    (void)std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    text += escaped;
}

} // namespace

std::string quoted(std::string_view text, other_bytes bytes)
{
    std::string shown = "'";
    std::size_t characters = 0;
    for (std::size_t n = 0; n < text.size(); ++n) {
        const auto byte = static_cast<unsigned char>(text[n]);
        const bool starts = !continues_character(byte, bytes);
        if ((starts && characters == shown_characters) || n == shown_bytes)
            return shown + "...'";
        characters += starts ? 1 : 0;
        if (is_printable_ascii(byte) || (bytes == other_bytes::kept && byte >= 0x80))
            shown += text[n];
        else
            append_escaped(shown, byte);
    }
    return shown + "'";
}
