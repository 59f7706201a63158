// How the picture's words are written in a terminal's character set: as
// they stand in UTF-8, or spelt in ASCII alone, and how many cells each
// character takes.
#ifndef MOTION_PLAN_SPELLING_HPP
#define MOTION_PLAN_SPELLING_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class character_set { utf8, ascii };

// The words as the character set writes them: in ASCII a thin space is a
// blank, × an x, ∞ "inf", and raised digits a power after a caret
// ("10^-9").
std::string spelt(std::string_view words, character_set set);

// How many cells the words take, spelt.
std::size_t cells_taken(std::string_view words, character_set set);

// The words, spelt, one character to a cell.
std::vector<std::string> characters_of(std::string_view words, character_set set);

#endif
