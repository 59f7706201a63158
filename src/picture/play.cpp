// When each line of a plan plays, and what the clock shows as it does.
#include "play.hpp"
#include "readable_numbers.hpp"

#include <algorithm>
#include <cmath>

namespace {

// How long the end is held, in seconds, before play starts again.
constexpr double hold = 2;

// The clock ticks ten times a second of play, at least ten times a line,
// and at most a hundred: enough to read, few enough to write.
constexpr double ticks_per_second = 10;
constexpr double fewest_ticks = 10;
constexpr double most_ticks = 100;

// A ten-thousandth of a second.
constexpr double grid = 1e-4;

// The clock's times, each shown from its begin to its end of play.
std::vector<clock_tick> ticks_of(const motion_plan_lines& plan, const timetable& times)
{
    std::vector<clock_tick> ticks;
    double before = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const double duration = std::fabs(plan[i].duration);
        const double count =
            std::clamp(std::ceil(times.length[i] * ticks_per_second), fewest_ticks, most_ticks);
        for (double k = 0; k < count; ++k) { // NOLINT(cert-flp30-c): whole numbers, at most 100
            const double begin = times.begin[i] + times.length[i] * k / count;
            const double end = times.begin[i] + times.length[i] * (k + 1) / count;
            const std::string shown = three_digits(before + duration * k / count);
            if (!ticks.empty() && ticks.back().shown == shown)
                ticks.back().end = end;
            else if (on_grid(end) > on_grid(begin))
                ticks.push_back({begin, end, shown});
        }
        before += duration;
    }
    return ticks;
}

} // namespace

double on_grid(double seconds)
{
    return std::round(seconds / grid) * grid;
}

timetable schedule(const motion_plan_lines& plan, double seconds)
{
    double longest = 0;
    double playing_lines = 0;
    for (const plan_segment& line : plan) {
        longest = std::max(longest, std::fabs(line.duration));
        playing_lines += moves_or_turns(line) ? 1 : 0;
    }
    // Shares of the longest line, so that no sum of durations overflows.
    per_line<double> share{};
    double shares = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        share[i] = longest > 0 ? std::fabs(plan[i].duration) / longest : 0;
        shares += share[i];
    }
    // A second for each line that moves or turns, when there is time for
    // that; with less, half the time is shared out equally, so that no
    // such line's window shrinks to nothing beside a far longer line.
    const double floor = seconds >= playing_lines ? 1 : seconds / (2 * playing_lines);
    const double rest = seconds - floor * playing_lines;
    timetable times{};
    double at = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        times.begin[i] = at;
        times.length[i] =
            (moves_or_turns(plan[i]) ? floor : 0) + (shares > 0 ? rest * share[i] / shares : 0);
        at += times.length[i];
    }
    return times;
}

play_times play_of(const motion_plan_lines& plan, double seconds)
{
    const timetable times = schedule(plan, seconds);
    double total = 0;
    for (const plan_segment& line : plan)
        total += std::fabs(line.duration);
    return {seconds, hold, times, ticks_of(plan, times), three_digits(total)};
}
