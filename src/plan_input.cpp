// Reading a plan reader's input: its FILE or standard input, within a size limit, into a plan.
#include "plan_input.hpp"
#include "plan_text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Far more than any plan, whose lines are short, and small enough that a
// stray large file is refused instead of read whole.
constexpr std::size_t most_input = std::size_t{64} * 1024;

// How reading a stream ended: within the size limit or not, and the errno
// of a read that failed, or 0.
struct stream_end {
    bool too_long;
    int error;
};

stream_end read_stream(std::FILE* in, std::string& text)
{
    char block[4096];
    std::size_t got = sizeof block;
    // A short read has met the end of input or an error; reading again
    // would wait at a terminal for a second Ctrl-D.
    while (got == sizeof block) {
        got = std::fread(block, 1, sizeof block, in);
        text.append(block, got);
        if (text.size() > most_input)
            return {true, 0};
    }
    return {false, std::ferror(in) != 0 ? errno : 0};
}

bool plain_in_name(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_./+,:@%^=").find(c) != std::string_view::npos;
}

std::string control_escape(unsigned char byte)
{
    char escaped[12];
    (void)std::snprintf(escaped, sizeof escaped, "'$'\\x%02x''", byte);
    return escaped;
}

// A file name as a shell would take it back: bare when that is safe,
// otherwise in single quotes, so that an empty name or one with blanks
// still shows where it starts and ends.  Control bytes would garble the
// message's one line, so they are written as $'\xHH'.
std::string quoted_name(std::string_view name)
{
    if (!name.empty() && std::all_of(name.begin(), name.end(), plain_in_name))
        return std::string(name);
    std::string text = "'";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'')
            text += "'\\''";
        else if (byte < 0x20 || byte == 0x7f)
            text += control_escape(byte);
        else
            text += c;
    }
    return text + "'";
}

// Reads the whole of file, or standard input when file is null or "-",
// into text; returns why it could not ("plan.txt: No such file or
// directory"), or "".  Input longer than any plan is refused rather than
// read whole.
std::string read_input(const char* file, std::string& text)
{
    const bool from_stdin = file == nullptr || std::string_view(file) == "-";
    std::FILE* in = from_stdin ? stdin : std::fopen(file, "rb");
    if (in == nullptr)
        return quoted_name(file) + ": " + std::strerror(errno);
    const stream_end end = read_stream(in, text);
    if (!from_stdin)
        (void)std::fclose(in); // only read from, so closing it cannot lose anything
    const std::string name = from_stdin ? "-" : quoted_name(file);
    if (end.too_long)
        return (from_stdin ? "" : name + ": ") + "the input is longer than any plan (over 64 KiB)";
    return end.error == 0 ? "" : name + ": " + std::strerror(end.error);
}

} // namespace

plan_input read_plan_input(const program_info& program, int argc, char** argv)
{
    const command asked = read_command_line(program, argc, argv);
    if (asked.exit_status)
        return {asked.exit_status, {}};
    std::string text;
    if (const std::string error = read_input(asked.file, text); !error.empty()) {
        const int status = fail(program.name, error);
        if (!asked.file_hint.empty())
            (void)fail(program.name, asked.file_hint);
        return {status, {}};
    }
    const plan_reading reading = read_plan(text);
    if (!reading.error.empty())
        return {fail(program.name, reading.error), {}};
    return {std::nullopt, reading.plan, asked.options};
}
