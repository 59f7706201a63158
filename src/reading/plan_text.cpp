// Reading plan text: splits the input into lines and fields, steps over a
// terminal session's shell lines, prompts and answers, parses the plan, and
// names the line and the fault of text that is not a plan.
#include "plan_text.hpp"
#include "dialogue_words.hpp"
#include "quoted.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool only_blanks(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), is_blank);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool skip_prefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::string line_error(int line, const std::string& why)
{
    return "line " + std::to_string(line) + ": " + why;
}

// One line of the input, without its line end, and its number there, so
// that messages name lines as the input numbers them.  Reading may take
// the front of a line and leave the rest: motion_plan's prompts share a
// line with what follows them.
struct text_line {
    std::string_view text;
    int number;
};

// The input's lines, and the next one to read.
struct cursor {
    std::vector<text_line> lines;
    std::size_t next;
};

bool at_end(const cursor& at)
{
    return at.next == at.lines.size();
}

std::string_view next_text(const cursor& at)
{
    return at_end(at) ? std::string_view() : at.lines[at.next].text;
}

void skip_blank_lines(cursor& at)
{
    while (!at_end(at) && only_blanks(next_text(at)))
        ++at.next;
}

// Lines end in LF or CR LF, and the last may have no end.
std::vector<text_line> split_lines(std::string_view text)
{
    std::vector<text_line> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (end < text.size() && line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back({line, static_cast<int>(lines.size()) + 1});
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// A carriage return anywhere but just before a line feed, as from a
// system that ends lines with CR alone, would otherwise merge lines or
// fields.
std::string stray_carriage_return(const std::vector<text_line>& lines)
{
    const auto stray = std::find_if(lines.begin(), lines.end(), [](const text_line& line) {
        return line.text.find('\r') != std::string_view::npos;
    });
    return stray == lines.end()
               ? ""
               : line_error(stray->number, "a carriage return without a line feed after it");
}

// Blanks at the start of a line mean nothing in a plan, and a session
// copied from a manual page, or quoted in a mail, comes indented.
void remove_indentation(std::vector<text_line>& lines)
{
    for (text_line& line : lines)
        while (!line.text.empty() && is_blank(line.text.front()))
            line.text.remove_prefix(1);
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

// Reads one plan line into segment, or says what is wrong with it.
std::string read_plan_line(std::string_view line, int number, plan_segment& segment)
{
    const std::vector<std::string_view> fields = split_fields(line);
    if (fields.size() != 3)
        return line_error(number, "expected 3 fields, found " + std::to_string(fields.size()));
    double values[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> value = read_field(fields[i]);
        if (!value)
            return line_error(number, quoted(fields[i], other_bytes::escaped) + " is not a number");
        if (!std::isfinite(*value))
            return line_error(number,
                              quoted(fields[i], other_bytes::escaped) + " is not a finite number");
        values[i] = *value;
    }
    segment = {values[0], values[1], values[2]};
    return {};
}

// Where on its line the dialogue's first prompt stands, if any line has one.
struct prompt_place {
    std::size_t line;
    std::size_t column;
};

std::optional<prompt_place> first_prompt(const cursor& at)
{
    for (std::size_t i = at.next; i < at.lines.size(); ++i)
        for (const std::string_view prompt : {speed_prompt, population_prompt})
            if (const std::size_t column = at.lines[i].text.find(prompt);
                column != std::string_view::npos)
                return prompt_place{i, column};
    return std::nullopt;
}

// The characters a shell's prompt ends in: sh's, root's, csh's, and that
// of many a REPL or a customised prompt.
bool is_prompt_mark(char c)
{
    return std::string_view("$#%>").find(c) != std::string_view::npos;
}

// Text that ends in a shell's prompt, as before a command, or before a
// program's output on the prompt's line: "$ ", "# ", "% " or "> ".
bool ends_with_shell_prompt(std::string_view text)
{
    return text.size() >= 2 && text.back() == ' ' && is_prompt_mark(text[text.size() - 2]);
}

// A line that holds a shell's prompt and nothing else, such as "$" or
// "user@host:~$".
bool holds_only_shell_prompt(std::string_view line)
{
    const std::string_view text = trimmed(line);
    return !text.empty() && text.find_first_of(" \t") == std::string_view::npos &&
           is_prompt_mark(text.back());
}

// A shell command line that runs motion_plan, by any path, in a pipeline
// or not: "$ ./build/motion_plan", "$ printf '10 5 x' | motion_plan".
bool runs_motion_plan(std::string_view line)
{
    constexpr std::string_view separators = " \t|;&<>()";
    while (!line.empty()) {
        const std::size_t end = std::min(line.find_first_of(separators), line.size());
        const std::string_view word = line.substr(0, end);
        if (word.substr(word.rfind('/') + 1) == "motion_plan")
            return true;
        line.remove_prefix(std::min(end + 1, line.size()));
    }
    return false;
}

// What may stand before the first prompt: blank lines, at most one command
// line that runs motion_plan, and on the prompt's own line a shell prompt.
// Anything else, a plan above all, is not part of the session.
std::string check_before_dialogue(const cursor& at, prompt_place prompt)
{
    bool command_seen = false;
    for (std::size_t i = at.next; i < prompt.line; ++i) {
        const text_line& line = at.lines[i];
        if (only_blanks(line.text))
            continue;
        if (command_seen || !runs_motion_plan(line.text))
            return line_error(line.number, "text before the dialogue");
        command_seen = true;
    }
    const text_line& line = at.lines[prompt.line];
    const std::string_view before = line.text.substr(0, prompt.column);
    if (!before.empty() && !ends_with_shell_prompt(before))
        return line_error(line.number, "text before the dialogue");
    return {};
}

// motion_plan shows each prompt once, the speed's first: a session pasted
// twice, or with a run's output pasted into it, shows one again, and read
// as one session its lines would be miscounted.
std::string check_prompts_once(const cursor& at, prompt_place first)
{
    bool speed_seen = false;
    bool population_seen = false;
    for (std::size_t i = first.line; i < at.lines.size(); ++i) {
        const std::string_view text = at.lines[i].text;
        std::size_t from = i == first.line ? first.column : 0;
        while (true) {
            const std::size_t speed = text.find(speed_prompt, from);
            const std::size_t population = text.find(population_prompt, from);
            if (speed == std::string_view::npos && population == std::string_view::npos)
                break;
            const int number = at.lines[i].number;
            if (speed < population) {
                if (speed_seen)
                    return line_error(number, "the speed prompt again; motion_plan asks once");
                if (population_seen)
                    return line_error(number, "the speed prompt after the population prompt; "
                                              "motion_plan asks for the speed first");
                speed_seen = true;
                from = speed + std::string_view(speed_prompt).size();
                continue;
            }
            if (population_seen)
                return line_error(number, "the population prompt again; motion_plan asks once");
            population_seen = true;
            from = population + std::string_view(population_prompt).size();
        }
    }
    return {};
}

// Steps over a prompt's answer: the rest of the prompt's line, or, when
// ENTER came first and left that blank, the next line that is not blank;
// returns the answer.
std::string_view skip_answer(cursor& at)
{
    if (only_blanks(next_text(at))) {
        ++at.next;
        skip_blank_lines(at);
    }
    return at_end(at) ? std::string_view() : at.lines[at.next++].text;
}

// Whether motion_plan, given this answer to its first prompt, waits for
// another line: only when the answer is one number and nothing else.
// Both numbers typed at once ("10 100000"), or text that stops the reads
// ("10x", "abc"), leave it nothing to wait for, and the plan's first line
// follows the second prompt on its line.
bool waits_after(std::string_view speed_answer)
{
    const std::vector<std::string_view> words = split_fields(speed_answer);
    return words.size() == 1 && read_field(words.front());
}

// Steps over motion_plan's prompts and the answers typed after them, up to
// the plan's first line.  Piped, the prompts share the plan's first line,
// as nothing typed is echoed between them.  At a terminal each answer ends
// its prompt's line or stands on a later one, unless the first answer left
// motion_plan nothing to wait for.  So a population answer of more words,
// "100000 2 3", is an answer, however like a plan line it looks.
std::string skip_dialogue_start(cursor& at)
{
    const std::optional<prompt_place> prompt = first_prompt(at);
    if (!prompt)
        return {}; // the plan lines alone
    if (std::string error = check_before_dialogue(at, *prompt); !error.empty())
        return error;
    if (std::string error = check_prompts_once(at, *prompt); !error.empty())
        return error;
    at.next = prompt->line;
    std::string_view& line = at.lines[at.next].text;
    line.remove_prefix(prompt->column);
    bool population_answer = true;
    if (skip_prefix(line, speed_prompt)) {
        if (skip_prefix(line, population_prompt))
            return {};
        population_answer = waits_after(skip_answer(at));
        skip_blank_lines(at);
    }
    else {
        // With no speed's answer to tell, only its look tells a plan line.
        const std::string_view after = line.substr(std::string_view(population_prompt).size());
        population_answer = split_fields(after).size() != 3;
    }
    if (at_end(at) || !skip_prefix(at.lines[at.next].text, population_prompt))
        return {};
    if (population_answer) {
        (void)skip_answer(at);
        skip_blank_lines(at);
    }
    return {};
}

bool only_blank_lines_left(const cursor& at)
{
    return std::all_of(at.lines.begin() + static_cast<std::ptrdiff_t>(at.next), at.lines.end(),
                       [](const text_line& line) {
                           return only_blanks(line.text);
                       });
}

// Where the input stops short of a plan's five lines, after its line
// `read`: in a session the input's line numbers run ahead of the plan's,
// so both are named where they differ.
std::string ends_early(const cursor& at, int read)
{
    const int last = at.lines[at.next - 1].number;
    return "the input ends after line " + std::to_string(last) +
           (last == read ? "" : ", the plan's line " + std::to_string(read)) +
           "; a plan has 5 lines";
}

// The closing message where a plan line should be: a session copied with
// lines of its plan left out.
std::string closing_too_soon(const text_line& line, int read)
{
    return line_error(line.number, read == 0 ? "the closing message before the plan"
                                             : "the closing message after the plan's line " +
                                                   std::to_string(read) + "; a plan has 5 lines");
}

std::string read_plan_lines(cursor& at, motion_plan_lines& plan)
{
    int read = 0;
    for (plan_segment& segment : plan) {
        if (only_blank_lines_left(at))
            return read == 0 ? "no plan in the input" : ends_early(at, read);
        const text_line line = at.lines[at.next++];
        if (line.text.starts_with(closing_message))
            return closing_too_soon(line, read);
        if (read++ == 0 && only_blanks(line.text))
            return "line " + std::to_string(line.number) +
                   " is blank; a plan starts on its first line";
        if (std::string error = read_plan_line(line.text, line.number, segment); !error.empty())
            return error;
    }
    const plan_segment& end = plan[end_line];
    if (end.speed != 0 || end.turn_rate != 0 || end.duration != 0)
        return line_error(at.lines[at.next - 1].number, "a plan ends with the line 0 0 0");
    return {};
}

// What may follow the plan: blank lines, and motion_plan's closing message
// with the key typed after it, on its line or, when ENTER was pressed
// first, on a later one; then the shell's next prompt, on a line of its own
// or on the closing message's line, where a piped run leaves it.
std::string read_plan_end(cursor& at)
{
    skip_blank_lines(at);
    if (!at_end(at) && skip_prefix(at.lines[at.next].text, closing_message)) {
        (void)skip_answer(at);
        skip_blank_lines(at);
        if (holds_only_shell_prompt(next_text(at)))
            ++at.next;
    }
    skip_blank_lines(at);
    return at_end(at) ? "" : line_error(at.lines[at.next].number, "text after the end of the plan");
}

} // namespace

plan_reading read_plan(std::string_view text)
{
    // An editor may start the text with a byte-order mark.
    (void)skip_prefix(text, "\xef\xbb\xbf");
    cursor at{split_lines(text), 0};
    plan_reading reading{};
    reading.error = stray_carriage_return(at.lines);
    if (!reading.error.empty())
        return reading;
    remove_indentation(at.lines);
    reading.error = skip_dialogue_start(at);
    if (reading.error.empty())
        reading.error = read_plan_lines(at, reading.plan);
    if (reading.error.empty())
        reading.error = read_plan_end(at);
    return reading;
}
