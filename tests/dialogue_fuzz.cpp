// Feeds arbitrary bytes to the dialogue as its input and checks what must
// hold for every input: both prompts, exactly five plan lines of three
// fields, the closing message and nothing else.

#include "dialogue.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view prompts = "Please enter the maximum safe speed for the robot: "
                                     "Please enter the population of the alien planet: ";
constexpr std::string_view closing = "Hit any key and press ENTER to continue..";
constexpr std::string_view fixed_lines = "0 0.100000 20.000000\n0 0 0\n";

[[noreturn]] void fail(const char* what, std::string_view output)
{
    std::fprintf(stderr, "dialogue_fuzz: %s in output:\n%.*s\n", what,
                 static_cast<int>(output.size()), output.data());
    std::abort();
}

bool is_digits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// What "%f" writes: an optional minus, digits, a full stop and six digits,
// or an infinity or not-a-number.
bool is_fixed_real(std::string_view field)
{
    if (field.starts_with('-'))
        field.remove_prefix(1);
    if (field == "inf" || field == "nan")
        return true;
    const std::size_t point = field.find('.');
    return point != std::string_view::npos && is_digits(field.substr(0, point)) &&
           field.size() - point == 7 && is_digits(field.substr(point + 1));
}

// Splits off the text up to the next occurrence of separator.
std::string_view take_until(std::string_view& text, char separator)
{
    const std::size_t end = text.find(separator);
    if (end == std::string_view::npos)
        return {};
    const std::string_view taken = text.substr(0, end);
    text.remove_prefix(end + 1);
    return taken;
}

// Checks one computed line and returns its speed field.
std::string_view check_segment_line(std::string_view line, std::string_view output)
{
    const std::string_view speed = take_until(line, ' ');
    const std::string_view turn_rate = take_until(line, ' ');
    if (!is_fixed_real(speed) || !is_fixed_real(turn_rate) || !is_fixed_real(line))
        fail("a plan line is not three reals", output);
    return speed;
}

void check_output(std::string_view output)
{
    std::string_view rest = output;
    if (!rest.starts_with(prompts) || !rest.ends_with(closing))
        fail("prompts or closing message missing", output);
    rest.remove_prefix(prompts.size());
    rest.remove_suffix(closing.size());
    if (!rest.ends_with(fixed_lines))
        fail("the two fixed lines are missing", output);
    rest.remove_suffix(fixed_lines.size());
    std::string_view speeds[3];
    for (std::string_view& speed : speeds) {
        const std::string_view line = take_until(rest, '\n');
        if (line.empty())
            fail("fewer than three computed lines", output);
        speed = check_segment_line(line, output);
    }
    if (!rest.empty())
        fail("more than five plan lines", output);
    if (speeds[0] != speeds[1] || speeds[1] != speeds[2])
        fail("the three speeds differ", output);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<char> input(data, data + size);
    std::FILE* in = fmemopen(input.data(), input.size(), "r");
    char* output = nullptr;
    std::size_t output_size = 0;
    std::FILE* out = open_memstream(&output, &output_size);
    if (in == nullptr || out == nullptr)
        std::abort();
    const int write_error = run_dialogue_on(in, out);
    std::fclose(in);
    std::fclose(out);
    const std::string text(output, output_size);
    std::free(output);
    if (write_error != 0)
        fail("a write to memory failed", text);
    check_output(text);
    return 0;
}
