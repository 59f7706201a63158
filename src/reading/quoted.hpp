// Words from the input as messages show them: a plan's field or a
// command-line argument, quoted, cut short and made safe for a terminal.
#ifndef MOTION_PLAN_QUOTED_HPP
#define MOTION_PLAN_QUOTED_HPP

#include <string>
#include <string_view>

// What becomes of bytes outside printable ASCII: a plan's field, which
// may hold any bytes, has each written as \xHH; an argument, typed in the
// user's own UTF-8, keeps them, and only its control bytes are escaped.
enum class other_bytes { escaped, kept };

// The text in single quotes, control bytes written as \xHH so that they
// cannot garble the terminal, and cut after 40 characters with "..."
// before the closing quote, so that the message stays one short line.
std::string quoted(std::string_view text, other_bytes bytes);

#endif
