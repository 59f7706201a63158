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

// Takes the text up to the next line end, or the rest of it.
std::string_view take_line(std::string_view& text)
{
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return line;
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

} // namespace

plan_reading read_plan(std::string_view text)
{
    plan_reading reading{};
    for (const std::string_view prompt : {speed_prompt, population_prompt})
        if (text.starts_with(prompt))
            text.remove_prefix(prompt.size());
    text = trim_end(text);
    if (text.ends_with(closing_message))
        text.remove_suffix(std::string_view(closing_message).size());
    int number = 0;
    for (plan_segment& segment : reading.plan) {
        if (only_blanks(text)) {
            reading.error = number == 0 ? "no plan in the input"
                                        : "the input ends after line " + std::to_string(number) +
                                              "; a plan has 5 lines";
            return reading;
        }
        reading.error = read_plan_line(take_line(text), ++number, segment);
        if (!reading.error.empty())
            return reading;
    }
    const plan_segment& end = reading.plan[4];
    if (end.speed != 0 || end.turn_rate != 0 || end.duration != 0)
        reading.error = line_error(5, "a plan ends with the line 0 0 0");
    else if (!only_blanks(text))
        reading.error = line_error(6, "text after the end of the plan");
    return reading;
}
