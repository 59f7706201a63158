// What plan_svg and plan_decode share at their edges: the arguments they
// take, reading their whole input, and the failures they report.
#include "command_line.hpp"
#include "close_stdout.hpp"

#include <cerrno>
#include <cstring>

namespace {

// Far more than any plan, whose lines are short, and small enough that a
// stray large file is refused instead of read whole.
constexpr std::size_t most_input = std::size_t{64} * 1024;

} // namespace

std::string read_input(std::FILE* in, std::string& text)
{
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) {
        text.append(block, got);
        if (text.size() > most_input)
            return "the input is longer than any plan (over 64 KiB)";
    }
    if (std::ferror(in) != 0)
        return std::string("read error: ") + std::strerror(errno);
    return {};
}

int fail(const char* program, const std::string& why)
{
    (void)std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    return 1;
}

int write_output(const char* program, const std::string& text)
{
    (void)std::fputs(text.c_str(), stdout); // a failure shows at the close
    return close_stdout(program, 0) ? 0 : 1;
}
