// The animation: the markup of the moving and still robots, the clock and
// the legend's pointer, timed by the scene's play.
#include "animation.hpp"
#include "palette.hpp"
#include "play.hpp"
#include "svg_markup.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

namespace {

// The robot: a slim point ahead and a flat tail, its centroid at the origin,
// so that the middle of what shows is the pose.
constexpr std::string_view robot_shape =
    R"(<path d="M14,0 L-7,6 L-7,-6 z" fill="{}" stroke="{}" stroke-width="1")";

std::string robot_path()
{
    return fmt::format(robot_shape, robot_colour, ink);
}

// A time in SMIL's clock syntax, which has no exponents.
std::string clock_text(double seconds)
{
    std::string written = fmt::format("{:.4f}", on_grid(seconds));
    while (written.back() == '0')
        written.pop_back();
    if (written.back() == '.')
        written.pop_back();
    return written + "s";
}

// The timing attributes of an animation that plays from begin to end, in
// seconds of play, or nothing when that is too short to show.
std::optional<std::string> timing(double begin, double end)
{
    const double from = on_grid(begin);
    const double to = on_grid(end);
    if (!(to > from))
        return std::nullopt;
    const std::string start = from == 0 ? "playing.begin" : "playing.begin+" + clock_text(from);
    return fmt::format(R"(begin="{}" dur="{}")", start, clock_text(to - from));
}

std::string degrees(double radians)
{
    return fmt::format("{:.2f}", radians * 180 / std::numbers::pi);
}

// How far the marker turns on a turn on the spot: the whole angle, but for
// many turns only one and the rest, which ends the same way round.
double shown_turn(double angle)
{
    if (std::fabs(angle) < two_pi)
        return angle;
    return std::copysign(two_pi + std::fmod(std::fabs(angle), two_pi), angle);
}

// The strokes of a leg as one, in the robot's order.
stroke joined(const panel& v, const robot_leg& leg)
{
    stroke whole{v.strokes[leg.strokes.front()].path.from, {}};
    for (const std::size_t k : leg.strokes) {
        const std::vector<stroke_piece>& pieces = v.strokes[k].path.pieces;
        whole.pieces.insert(whole.pieces.end(), pieces.begin(), pieces.end());
    }
    return whole;
}

// The motion of the robot while one line plays, and its turn on itself:
// Chromium keeps no fixed angle on a motion, so a robot that stays on its
// spot is turned by a transform of its own.
void leg_motion(std::string& motions, std::string& turns, const panel& v, const robot_leg& leg,
                const std::string& when)
{
    if (!leg.strokes.empty()) {
        fmt::format_to(std::back_inserter(motions),
                       R"(<animateMotion path="{}" rotate="{}" {} fill="freeze"/>)"
                       "\n",
                       stroke_data(joined(v, leg)), leg.backwards ? "auto-reverse" : "auto", when);
        return;
    }
    // A turn on the spot, or a wait, or a line too small for this view to
    // draw: the robot stays where the line starts, turning as it does.
    fmt::format_to(std::back_inserter(motions),
                   R"(<animateMotion values="{0};{0}" {1} fill="freeze"/>)"
                   "\n",
                   leg.spot, when);
    fmt::format_to(std::back_inserter(turns),
                   R"(<animateTransform attributeName="transform" type="rotate" from="{}" )"
                   R"(to="{}" {}/>)"
                   "\n",
                   degrees(-leg.heading), degrees(-leg.heading - shown_turn(leg.turn)), when);
}

// The seconds that lines play, from the first to the last.
double played(const timetable& times)
{
    return times.begin.back() + times.length.back();
}

// The robot while the plan plays, hidden otherwise and while a line plays
// that the view does not show.
void moving_robot(std::string& out, const panel& v, const timetable& times,
                  const std::string& whole)
{
    std::string motions;
    std::string hidden;
    std::string turns;
    for (std::size_t i = 0; i < v.robot.size(); ++i) {
        const std::optional<std::string> when =
            timing(times.begin[i], times.begin[i] + times.length[i]);
        if (!when)
            continue;
        if (!v.robot[i].shown) {
            fmt::format_to(std::back_inserter(hidden),
                           R"(<set attributeName="visibility" to="hidden" {}/>)"
                           "\n",
                           *when);
            continue;
        }
        leg_motion(motions, turns, v, v.robot[i], *when);
    }
    fmt::format_to(std::back_inserter(out),
                   "<g visibility=\"hidden\">\n"
                   R"(<set attributeName="visibility" to="visible" {}/>)"
                   "\n{}{}{}>\n{}</path>\n</g>\n",
                   whole, hidden, motions, robot_path(), turns);
}

} // namespace

void play_clock(std::string& out, const play_times& play)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<set id="playing" attributeName="visibility" to="visible" )"
                   R"(begin="0s;playing.end+{}" dur="{}"/>)"
                   "\n",
                   clock_text(play.hold), clock_text(play.seconds));
}

void view_robot(std::string& out, const panel& v, const timetable& times)
{
    const std::optional<std::string> whole = timing(0, played(times));
    if (v.inset)
        fmt::format_to(std::back_inserter(out),
                       R"svg(<g clip-path="url(#{})">)svg"
                       "\n",
                       v.inset->clip_id);
    if (whole)
        moving_robot(out, v, times, *whole);
    if (v.robot_end) {
        fmt::format_to(std::back_inserter(out),
                       R"svg(<g transform="translate({}) rotate({})">)svg"
                       "\n{}/>\n",
                       *v.robot_end, degrees(-v.robot_end_heading), robot_path());
        if (whole)
            fmt::format_to(std::back_inserter(out),
                           R"(<set attributeName="visibility" to="hidden" {}/>)"
                           "\n",
                           *whole);
        out += "</g>\n";
    }
    if (v.inset)
        out += "</g>\n";
}

void plan_clock(std::string& out, point words_at, point time_at, const play_times& play)
{
    // The words are drawn once, beside every tick's time.
    out += "<g id=\"clock\">\n";
    words_element(out, words_at, clock_words);
    for (const clock_tick& t : play.ticks)
        if (const std::optional<std::string> when = timing(t.begin, t.end))
            words_element(
                out, time_at, t.shown, anchored::start, R"( class="time" visibility="hidden")",
                fmt::format(R"(<set attributeName="visibility" to="visible" {}/>)", *when));
    const std::optional<std::string> whole = timing(0, played(play.times));
    words_element(out, time_at, play.whole_time, anchored::start, R"( class="time")",
                  whole ? fmt::format(R"(<set attributeName="visibility" to="hidden" {}/>)", *whole)
                        : "");
    out += "</g>\n";
}

void legend_pointer(std::string& out, double x, const per_line<double>& rows,
                    const timetable& times)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (const std::optional<std::string> when =
                timing(times.begin[i], times.begin[i] + times.length[i]))
            fmt::format_to(std::back_inserter(out),
                           R"(<path d="M{0:.2f},{1:.2f} l-12,-6 v12 z" fill="{3}" )"
                           R"(visibility="hidden"><set attributeName="visibility" )"
                           R"(to="visible" {2}/></path>)"
                           "\n",
                           x, rows[i], *when, robot_colour);
}
