// The placer: a greedy choice, the things with fewest places first, then a
// bounded local search that moves one thing, or one thing and the two at
// most in its way (and one more out of the way of either), wherever that
// lowers the sum of their costs.
#include "placer.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// A thing that must stand left with no place costs more than one that may
// go without.
constexpr double unplaced_cost = 1e12;

// A small generator of the search's own, the same on every compiler and
// library: the order in which each round visits the things.
std::uint64_t next_random(std::uint64_t& state)
{
    state += 0x9e3779b97f4a7c15;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

void shuffle(std::vector<std::size_t>& order, std::uint64_t& state)
{
    for (std::size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[next_random(state) % k]);
}

// Whether two leaders cross or come nearer than reach.
bool leaders_near(const leader& a, const leader& b, double reach)
{
    return segments_cross(a.from, a.to, b.from, b.to) ||
           distance_to(a.from, b.from, b.to) < reach || distance_to(a.to, b.from, b.to) < reach ||
           distance_to(b.from, a.from, a.to) < reach || distance_to(b.to, a.from, a.to) < reach;
}

// The things to place and the medium they are placed in.
struct placing {
    const std::vector<placed_item>& items;
    const medium& m;
};

struct choice {
    std::vector<std::optional<std::size_t>> at;
};

double cost_of(const placed_item& item, std::optional<std::size_t> at)
{
    if (at)
        return item.candidates[*at].cost;
    return item.may_go_without ? left_out_cost : unplaced_cost;
}

bool clashes(const placing& p, const choice& chosen, std::size_t thing, const candidate& place)
{
    for (std::size_t other = 0; other < p.items.size(); ++other) {
        if (other == thing || !chosen.at[other])
            continue;
        if (conflicts(p.items[thing].kind, place, p.items[other].kind,
                      p.items[other].candidates[*chosen.at[other]], p.m))
            return true;
    }
    return false;
}

// The things placed in the way of a place, one more than the search moves
// out of the way at the most.
std::vector<std::size_t> blockers_of(const placing& p, const choice& chosen, std::size_t thing,
                                     const candidate& place)
{
    std::vector<std::size_t> found;
    for (std::size_t other = 0; other < p.items.size() && found.size() <= most_moved_aside; ++other)
        if (other != thing && chosen.at[other] &&
            conflicts(p.items[thing].kind, place, p.items[other].kind,
                      p.items[other].candidates[*chosen.at[other]], p.m))
            found.push_back(other);
    return found;
}

// The cheapest place for a thing clear of all that is chosen, or of its
// places on the drawing only.
std::optional<std::size_t> cheapest_clear(const placing& p, const choice& chosen, std::size_t which,
                                          bool on_drawing = false)
{
    const std::vector<candidate>& places = p.items[which].candidates;
    const auto clear = std::find_if(places.begin(), places.end(), [&](const candidate& place) {
        return !(on_drawing && place.below) && !clashes(p, chosen, which, place);
    });
    if (clear == places.end())
        return std::nullopt;
    return static_cast<std::size_t>(clear - places.begin());
}

// The sum of the costs of the things whose places differ between two
// choices, in each.
std::pair<double, double> costs_changed(const placing& p, const choice& was, const choice& now)
{
    double before = 0;
    double after = 0;
    for (std::size_t k = 0; k < p.items.size(); ++k)
        if (was.at[k] != now.at[k]) {
            before += cost_of(p.items[k], was.at[k]);
            after += cost_of(p.items[k], now.at[k]);
        }
    return {before, after};
}

// A place for a thing that has none clear, at one of its cheapest places
// that only one thing not yet moved stands in the way of, that thing moved
// to its cheapest place clear of the rest; whether it found one.
bool place_moving_one(const placing& p, choice& tried, std::size_t which,
                      const std::vector<bool>& moved)
{
    const std::vector<candidate>& places = p.items[which].candidates;
    for (std::size_t k = 0, asked = 0; k < places.size() && asked < most_chained; ++k) {
        const std::vector<std::size_t> in_way = blockers_of(p, tried, which, places[k]);
        if (in_way.size() != 1 || moved[in_way.front()])
            continue;
        ++asked;
        const std::size_t mover = in_way.front();
        choice next = tried;
        next.at[which] = k;
        next.at[mover].reset();
        if (const std::optional<std::size_t> to = cheapest_clear(p, next, mover)) {
            next.at[mover] = to;
            tried = std::move(next);
            return true;
        }
    }
    return false;
}

// Moves one thing to a cheaper place, alone or moving the things in its
// way too, each in turn to its cheapest place clear of the rest, or where
// it has none, to a place that one more thing moves out of; where each
// finds one and the sum of their costs falls. Whether it found such a
// move.
bool improve(const placing& p, choice& chosen, std::size_t thing)
{
    const double now = cost_of(p.items[thing], chosen.at[thing]);
    const std::vector<candidate>& places = p.items[thing].candidates;
    for (std::size_t k = 0; k < places.size() && places[k].cost < now; ++k) {
        const std::vector<std::size_t> blockers = blockers_of(p, chosen, thing, places[k]);
        if (blockers.size() > most_moved_aside)
            continue;
        choice tried = chosen;
        tried.at[thing] = k;
        std::vector<bool> moved(p.items.size(), false);
        moved[thing] = true;
        for (const std::size_t blocker : blockers) {
            tried.at[blocker] = std::nullopt;
            moved[blocker] = true;
        }
        // Below the drawing only where no place on it is free, with one
        // more thing moved or without: a place there costs more than most
        // moves save. Words that may go without give way, where they find
        // no place, to a thing that must stand.
        const bool must_stand = !p.items[thing].may_go_without;
        bool placed = true;
        for (const std::size_t blocker : blockers) {
            tried.at[blocker] = cheapest_clear(p, tried, blocker, true);
            if (!tried.at[blocker] && !place_moving_one(p, tried, blocker, moved))
                tried.at[blocker] = cheapest_clear(p, tried, blocker);
            placed = tried.at[blocker] || (must_stand && p.items[blocker].may_go_without);
            if (!placed)
                break;
        }
        if (!placed)
            continue;
        const auto [before, after] = costs_changed(p, chosen, tried);
        if (after >= before)
            continue;
        chosen = std::move(tried);
        return true;
    }
    return false;
}

} // namespace

void keep_cheapest(std::vector<candidate>& places, std::size_t most)
{
    std::stable_sort(places.begin(), places.end(), [](const candidate& a, const candidate& b) {
        return a.cost < b.cost;
    });
    if (places.size() > most)
        places.resize(most);
}

bool conflicts(placed_kind a, const candidate& at_a, placed_kind b, const candidate& at_b,
               const medium& m)
{
    // Below the drawing a thing takes no place on it, only the way its
    // leader runs down to it, where it has one.
    if (at_a.below && at_b.below)
        return false;
    if (at_a.below || at_b.below) {
        const candidate& low = at_a.below ? at_a : at_b;
        const candidate& on = at_a.below ? at_b : at_a;
        return low.tie &&
               (crosses(grown(on.bounds, m.leader_clearance), low.tie->from, low.tie->to) ||
                (on.tie && leaders_near(*low.tie, *on.tie, m.leader_clearance)));
    }
    const double clear = m.clearances[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    if (overlap(grown(at_a.bounds, clear), at_b.bounds))
        return true;
    if (at_a.tie && crosses(grown(at_b.bounds, m.leader_clearance), at_a.tie->from, at_a.tie->to))
        return true;
    if (at_b.tie && crosses(grown(at_a.bounds, m.leader_clearance), at_b.tie->from, at_b.tie->to))
        return true;
    return at_a.tie && at_b.tie && leaders_near(*at_a.tie, *at_b.tie, m.leader_clearance);
}

std::vector<std::optional<std::size_t>> choose_places(const std::vector<placed_item>& items,
                                                      const medium& m)
{
    const placing p{items, m};
    choice chosen{std::vector<std::optional<std::size_t>>(items.size())};
    // The things with fewest places first, in the order given where
    // they offer as many.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&items](std::size_t a, std::size_t b) {
        return items[a].candidates.size() < items[b].candidates.size();
    });
    for (const std::size_t thing : order) {
        // Placed so far: only those before it in the order.
        chosen.at[thing] = cheapest_clear(p, chosen, thing);
    }
    std::uint64_t state = search_seed;
    for (int round = 0; round < search_rounds; ++round) {
        shuffle(order, state);
        bool moved = false;
        for (const std::size_t thing : order)
            moved = improve(p, chosen, thing) || moved;
        if (!moved)
            break;
    }
    return chosen.at;
}
