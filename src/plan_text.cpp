// Reading plan text: splits lines into fields, parses them, and names the
// line and the fault of text that is not a plan.
#include "plan_text.hpp"
#include "dialogue_words.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim_end(std::string_view text)
{
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool only_blanks(std::string_view text)
{
    return trim_end(text).empty();
}

// The input still to read, and how many of its lines have been taken, so
// that messages name lines as they are numbered in the input.
struct cursor {
    std::string_view rest;
    int taken;
};

// Takes the text up to the next line end, or the rest of it.
std::string_view take_line(cursor& at)
{
    const std::size_t end = std::min(at.rest.find('\n'), at.rest.size());
    const std::string_view line = at.rest.substr(0, end);
    at.rest.remove_prefix(std::min(end + 1, at.rest.size()));
    ++at.taken;
    return line;
}

std::string_view next_line(const cursor& at)
{
    return at.rest.substr(0, at.rest.find('\n'));
}

void skip_blank_lines(cursor& at)
{
    while (!at.rest.empty() && only_blanks(next_line(at)))
        (void)take_line(at);
}

bool skip_prefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::vector<std::string_view> split_fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    while (true) {
        while (!line.empty() && is_blank(line.front()))
            line.remove_prefix(1);
        if (line.empty())
            return fields;
        std::size_t end = 0;
        while (end < line.size() && !is_blank(line[end]))
            ++end;
        fields.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
}

// A field as it can be shown in a message on a terminal: control bytes and
// very long fields would garble the line.
std::string quoted(std::string_view field)
{
    constexpr std::size_t shown = 40;
    std::string text = "'";
    for (const char c : field.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            text += c;
            continue;
        }
        char escaped[8];
        (void)std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        text += escaped;
    }
    return text + (field.size() > shown ? "...'" : "'");
}

bool parse_real(std::string_view field, double& value)
{
    const std::string terminated(field); // strtod wants a terminated string
    char* end = nullptr;
    value = std::strtod(terminated.c_str(), &end);
    return end == terminated.c_str() + terminated.size();
}

std::string line_error(int line, const std::string& why)
{
    return "line " + std::to_string(line) + ": " + why;
}

// Reads one plan line into segment, or says what is wrong with it.
std::string read_plan_line(std::string_view line, int number, plan_segment& segment)
{
    const std::vector<std::string_view> fields = split_fields(line);
    if (fields.size() != 3)
        return line_error(number, "expected 3 fields, found " + std::to_string(fields.size()));
    double values[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!parse_real(fields[i], values[i]))
            return line_error(number, quoted(fields[i]) + " is not a number");
        if (!std::isfinite(values[i]))
            return line_error(number, quoted(fields[i]) + " is not a finite number");
    }
    segment = {values[0], values[1], values[2]};
    return {};
}

// Skips the prompts of motion_plan's dialogue and the answers typed after
// them.  Piped, the prompts share the first plan line, as nothing typed is
// echoed between them.  At a terminal each answer ends its prompt's line,
// unless the first answer held both numbers: then the plan's first line
// follows the second prompt, and it alone has three fields.
void skip_prompts(cursor& at)
{
    bool piped = false;
    if (skip_prefix(at.rest, speed_prompt)) {
        piped = at.rest.starts_with(population_prompt);
        if (!piped)
            (void)take_line(at);
    }
    if (skip_prefix(at.rest, population_prompt) && !piped &&
        split_fields(next_line(at)).size() != 3)
        (void)take_line(at);
}

std::string read_plan_lines(cursor& at, motion_plan_lines& plan)
{
    int read = 0;
    for (plan_segment& segment : plan) {
        if (only_blanks(at.rest))
            return read == 0 ? "no plan in the input"
                             : "the input ends after line " + std::to_string(at.taken) +
                                   "; a plan has 5 lines";
        const std::string_view line = take_line(at);
        if (read++ == 0 && only_blanks(line))
            return "line " + std::to_string(at.taken) +
                   " is blank; a plan starts on its first line";
        if (std::string error = read_plan_line(line, at.taken, segment); !error.empty())
            return error;
    }
    const plan_segment& end = plan[4];
    if (end.speed != 0 || end.turn_rate != 0 || end.duration != 0)
        return line_error(at.taken, "a plan ends with the line 0 0 0");
    return {};
}

// What may follow the plan: blank lines, and motion_plan's closing message
// with the key typed after it, on its line or, when ENTER was pressed
// first, on a later one.
std::string read_plan_end(cursor& at)
{
    skip_blank_lines(at);
    if (skip_prefix(at.rest, closing_message) && only_blanks(take_line(at))) {
        skip_blank_lines(at);
        if (!at.rest.empty())
            (void)take_line(at);
    }
    skip_blank_lines(at);
    return at.rest.empty() ? "" : line_error(at.taken + 1, "text after the end of the plan");
}

} // namespace

plan_reading read_plan(std::string_view text)
{
    // An editor may start the text with a byte-order mark.
    (void)skip_prefix(text, "\xef\xbb\xbf");
    cursor at{text, 0};
    skip_prompts(at);
    plan_reading reading{};
    reading.error = read_plan_lines(at, reading.plan);
    if (reading.error.empty())
        reading.error = read_plan_end(at);
    return reading;
}
