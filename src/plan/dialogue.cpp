// The console dialogue: the prompts, the three formatted reads, the plan
// and the pause, on whatever streams it is given.
#include "dialogue.hpp"
#include "close_stdout.hpp"
#include "dialogue_words.hpp"
#include "plan.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

// A prompt must reach the reader, a person or a driving script at the other
// end of a pipe, before the program blocks waiting for the answer.  The
// stream's error flag outlives a failed flush but its errno does not, so
// the first one is kept for the report at exit.
void write_flushed(std::FILE* out, const char* text, int& write_error)
{
    (void)std::fputs(text, out); // a failure shows in the flush below
    if (std::fflush(out) != 0 && write_error == 0)
        write_error = errno;
}

// White space as the C locale's isspace, which the formatted reads skip.
bool is_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

// Reads a decimal integer by the rules of "%d": leading white space skipped,
// an optional sign, digits up to the first character that cannot continue
// them, which stays unread.  "%d" itself is undefined when the number does
// not fit, so this saturates to the nearest limit as strtol does.  Without
// a digit nothing is stored, and a lone sign stays consumed as with "%d".
void read_int32(std::FILE* in, std::int32_t& value)
{
    // Enough to saturate either way, and far from overflowing as it grows.
    constexpr std::int64_t magnitude_limit = std::int64_t{INT32_MAX} + 1;
    int c = 0;
    do
        c = std::getc(in);
    while (is_space(c));
    const bool negative = c == '-';
    if (c == '-' || c == '+')
        c = std::getc(in);
    if (!is_digit(c)) {
        (void)std::ungetc(c, in); // at the end of input there is nothing to push back
        return;
    }
    std::int64_t magnitude = 0;
    for (; is_digit(c); c = std::getc(in))
        magnitude = std::min(magnitude * 10 + (c - '0'), magnitude_limit);
    (void)std::ungetc(c, in);
    const std::int64_t signed_value = negative ? -magnitude : magnitude;
    value = static_cast<std::int32_t>(std::clamp<std::int64_t>(signed_value, INT32_MIN, INT32_MAX));
}

} // namespace

// Reads go through one stream, so what one read leaves unread is met by the
// next; a failed read leaves its value as it was and the dialogue goes on
// without a word: bad input is meant to pass silently.
int run_dialogue_on(std::FILE* in, std::FILE* out)
{
    double speed_limit = 0.0;
    std::int32_t population = 0;
    char key = 0;
    int write_error = 0;

    write_flushed(out, speed_prompt, write_error);
    // "%lf" itself, not strtod: how much input a failed read consumes is part
    // of the dialogue, and the failure is meant to go unremarked.
    (void)std::fscanf(in, "%lf", &speed_limit); // NOLINT(cert-err34-c)
    write_flushed(out, population_prompt, write_error);
    read_int32(in, population);
    write_flushed(out, format_plan(build_plan(speed_limit, population)).c_str(), write_error);
    write_flushed(out, closing_message, write_error);
    (void)std::fscanf(in, " %c", &key);
    return write_error;
}

int run_dialogue()
{
    const int write_error = run_dialogue_on(stdin, stdout);
    // A plan that was lost must not end with status 0.
    return close_stdout("motion_plan", write_error) ? 0 : 1;
}
