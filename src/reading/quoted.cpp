// Words from the input as messages show them.
#include "quoted.hpp"

#include <cstdio>

namespace {

// How many characters of a word a message shows.
constexpr std::size_t shown_characters = 40;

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
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!continues_character(byte, bytes) && characters++ == shown_characters)
            return shown + "...'";
        if (is_printable_ascii(byte) || (bytes == other_bytes::kept && byte >= 0x80))
            shown += c;
        else
            append_escaped(shown, byte);
    }
    return shown + "'";
}
