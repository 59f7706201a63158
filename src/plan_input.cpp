// Reading a plan reader's input: its FILE or standard input, within a size limit, into a plan.
#include "plan_input.hpp"
#include "plan_text.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Far more than any plan, whose lines are short, and small enough that a
// stray large file is refused instead of read whole.
constexpr std::size_t most_input = std::size_t{64} * 1024;

std::string read_stream(std::FILE* in, std::string& text)
{
    char block[4096];
    std::size_t got = sizeof block;
    // A short read has met the end of input or an error; reading again
    // would wait at a terminal for a second Ctrl-D.
    while (got == sizeof block) {
        got = std::fread(block, 1, sizeof block, in);
        text.append(block, got);
        if (text.size() > most_input)
            return "the input is longer than any plan (over 64 KiB)";
    }
    if (std::ferror(in) != 0)
        return std::string("read error: ") + std::strerror(errno);
    return {};
}

// Reads the whole of file, or standard input when file is null or "-",
// into text; returns why it could not ("plan.txt: No such file or
// directory"), or "".  Input longer than any plan is refused rather than
// read whole.
std::string read_input(const char* file, std::string& text)
{
    if (file == nullptr || std::string_view(file) == "-")
        return read_stream(stdin, text);
    std::FILE* in = std::fopen(file, "rb");
    if (in == nullptr)
        return std::string(file) + ": " + std::strerror(errno);
    std::string error = read_stream(in, text);
    // Only read from, so closing it cannot lose anything.
    (void)std::fclose(in);
    return error.empty() ? error : std::string(file) + ": " + error;
}

} // namespace

plan_input read_plan_input(const program_info& program, int argc, char** argv)
{
    const command asked = read_command_line(program, argc, argv);
    if (asked.stop)
        return {asked.exit_status, {}};
    std::string text;
    if (const std::string error = read_input(asked.file, text); !error.empty())
        return {fail(program.name, error), {}};
    const plan_reading reading = read_plan(text);
    if (!reading.error.empty())
        return {fail(program.name, reading.error), {}};
    return {std::nullopt, reading.plan};
}
