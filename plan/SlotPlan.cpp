#include "plan/SlotPlan.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <tuple>

namespace {

using TWanted = std::vector<std::vector<int>>;

// The slots after each screen of the second listed round (the first starts from nothing known).
std::vector<std::vector<int>> HeldAfter(const TWanted& wanted, int capacity) {
    std::vector<int> held(static_cast<std::size_t>(capacity), -1);
    std::vector<std::vector<int>> after(wanted.size());
    for (int round = 0; round < 2; ++round) {
        for (std::size_t s = 0; s < wanted.size(); ++s) {
            for (std::size_t k = 0; k < held.size(); ++k) {
                if (wanted[s][k] >= 0)
                    held[k] = wanted[s][k];
            }
            after[s] = held;
        }
    }
    return after;
}

// Screens ahead of `from` (1 = the next one), round the cycle, until `pattern` is shown again.
int NextUse(const std::vector<TPlanScreen>& screens, std::size_t from, int pattern) {
    const std::size_t count = screens.size();
    for (std::size_t ahead = 1; ahead <= count; ++ahead) {
        const auto& patterns = screens[(from + ahead) % count].Patterns;
        if (std::find(patterns.begin(), patterns.end(), pattern) != patterns.end())
            return static_cast<int>(ahead);
    }
    return static_cast<int>(count) + 1;
}

// The listed round: what is there stays, a missing character takes an empty slot, else the slot whose
// character is needed again latest. Two rounds, so the first screen's choice sees the last one's slots.
TWanted PlanListed(const std::vector<TPlanScreen>& screens, int capacity) {
    TWanted wanted(screens.size(), std::vector<int>(static_cast<std::size_t>(capacity), -1));
    std::vector<int> held(static_cast<std::size_t>(capacity), -1);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t s = 0; s < screens.size(); ++s) {
            const auto& patterns = screens[s].Patterns;
            std::vector<bool> taken(held.size(), false);
            std::vector<int> missing;
            for (const int pattern : patterns) {
                const auto at = std::find(held.begin(), held.end(), pattern);
                if (at != held.end())
                    taken[static_cast<std::size_t>(at - held.begin())] = true;
                else
                    missing.push_back(pattern);
            }
            for (const int pattern : missing) {
                int best = -1;
                int bestDistance = -1;
                for (std::size_t k = 0; k < held.size(); ++k) {
                    if (taken[k])
                        continue;
                    const int distance =
                        held[k] < 0 ? static_cast<int>(screens.size()) + 2 : NextUse(screens, s, held[k]);
                    if (distance > bestDistance) {
                        best = static_cast<int>(k);
                        bestDistance = distance;
                    }
                }
                taken[static_cast<std::size_t>(best)] = true;
                held[static_cast<std::size_t>(best)] = pattern;
            }
            auto& row = wanted[s];
            std::fill(row.begin(), row.end(), -1);
            for (std::size_t k = 0; k < held.size(); ++k) {
                if (taken[k])
                    row[k] = held[k];
            }
        }
    }
    return wanted;
}

// Any order: one slot per character for all its screens, by colouring the characters that share a screen
// with different slots (most constrained first, as DSATUR colours a graph); a character no slot is left
// for takes a free one on each of its screens.
TWanted PlanAny(const std::vector<TPlanScreen>& screens, int capacity) {
    std::map<int, std::set<int>> neighbours;
    std::map<int, int> uses;
    for (const auto& screen : screens) {
        for (const int a : screen.Patterns) {
            ++uses[a];
            auto& around = neighbours[a];
            for (const int b : screen.Patterns) {
                if (a != b)
                    around.insert(b);
            }
        }
    }
    std::map<int, int> colour;
    std::vector<int> load(static_cast<std::size_t>(capacity), 0); // screens using each slot so far
    std::set<int> left;
    for (const auto& [pattern, around] : neighbours)
        left.insert(pattern);
    while (!left.empty()) {
        // Most distinct slots already taken around it, then most neighbours, then most screens.
        int pick = -1;
        std::tuple<int, int, int> pickKey{-1, -1, -1};
        for (const int pattern : left) {
            std::set<int> around;
            for (const int other : neighbours[pattern]) {
                if (const auto found = colour.find(other); found != colour.end())
                    around.insert(found->second);
            }
            const std::tuple<int, int, int> key{static_cast<int>(around.size()),
                                                static_cast<int>(neighbours[pattern].size()), uses[pattern]};
            if (key > pickKey) {
                pick = pattern;
                pickKey = key;
            }
        }
        left.erase(pick);
        std::vector<bool> used(static_cast<std::size_t>(capacity), false);
        for (const int other : neighbours[pick]) {
            if (const auto found = colour.find(other); found != colour.end())
                used[static_cast<std::size_t>(found->second)] = true;
        }
        // Of the slots left, the one fewest screens use yet: characters spread over the slots overwrite
        // each other least when the program goes round.
        int best = -1;
        for (int k = 0; k < capacity; ++k) {
            if (!used[static_cast<std::size_t>(k)] &&
                (best < 0 || load[static_cast<std::size_t>(k)] < load[static_cast<std::size_t>(best)]))
                best = k;
        }
        if (best >= 0) {
            colour[pick] = best;
            load[static_cast<std::size_t>(best)] += uses[pick];
        }
    }
    TWanted wanted(screens.size(), std::vector<int>(static_cast<std::size_t>(capacity), -1));
    for (std::size_t s = 0; s < screens.size(); ++s) {
        auto& row = wanted[s];
        std::vector<int> homeless;
        for (const int pattern : screens[s].Patterns) {
            if (const auto found = colour.find(pattern); found != colour.end())
                row[static_cast<std::size_t>(found->second)] = pattern;
            else
                homeless.push_back(pattern);
        }
        for (const int pattern : homeless)
            *std::find(row.begin(), row.end(), -1) = pattern;
    }
    return wanted;
}

int WorstLoads(const TWanted& wanted, std::size_t to) {
    int worst = 0;
    for (std::size_t from = 0; from < wanted.size(); ++from) {
        if (from != to)
            worst = std::max(worst, LoadsBetween(wanted[from], wanted[to]));
    }
    return worst;
}

// The part of the any-order loads that one screen's slots decide: entering it, and leaving it.
int AnyOrderLoads(const TWanted& wanted, std::size_t screen) {
    int total = 0;
    for (std::size_t other = 0; other < wanted.size(); ++other) {
        if (other != screen)
            total +=
                LoadsBetween(wanted[other], wanted[screen]) + LoadsBetween(wanted[screen], wanted[other]);
    }
    return total;
}

// Moves one character of one screen to another slot (swapping with what the screen has there) while the
// loads fall; the greedy plans are good, this takes the last steps they miss. measure(wanted, s) is every
// load that screen s's slots change.
template <typename TMeasure> void Improve(TWanted& wanted, const TMeasure& measure) {
    for (bool better = true; better;) {
        better = false;
        for (std::size_t s = 0; s < wanted.size(); ++s) {
            auto& row = wanted[s];
            int best = measure(wanted, s);
            for (std::size_t a = 0; a < row.size(); ++a) {
                for (std::size_t b = a + 1; b < row.size(); ++b) {
                    if (row[a] < 0 && row[b] < 0)
                        continue;
                    std::swap(row[a], row[b]);
                    if (const int loads = measure(wanted, s); loads < best) {
                        best = loads;
                        better = true;
                    } else {
                        std::swap(row[a], row[b]);
                    }
                }
            }
        }
    }
}

} // namespace

int LoadsBetween(const std::vector<int>& held, const std::vector<int>& wanted) {
    int loads = 0;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        if (wanted[k] >= 0 && (k >= held.size() || held[k] != wanted[k]))
            ++loads;
    }
    return loads;
}

int RoundLoads(const std::vector<std::vector<int>>& wanted) {
    if (wanted.size() < 2)
        return 0;
    const auto after = HeldAfter(wanted, static_cast<int>(wanted.front().size()));
    int total = 0;
    for (std::size_t s = 0; s < wanted.size(); ++s)
        total += LoadsBetween(after[(s + wanted.size() - 1) % wanted.size()], wanted[s]);
    return total;
}

TSlotPlan PlanSlots(const std::vector<TPlanScreen>& screens, int capacity, TPlanOrder order) {
    TSlotPlan plan;
    for (std::size_t s = 0; s < screens.size(); ++s) {
        const auto count = static_cast<int>(screens[s].Patterns.size());
        if (count > capacity) {
            plan.Error = "screen " + std::to_string(s + 1) + " needs " + std::to_string(count) +
                         " characters of its own, but the controller holds " + std::to_string(capacity);
            return plan;
        }
    }
    TWanted wanted;
    if (order == TPlanOrder::Listed) {
        wanted = PlanListed(screens, capacity);
        Improve(wanted, [](const TWanted& all, std::size_t) { return RoundLoads(all); });
    } else {
        wanted = PlanAny(screens, capacity);
        Improve(wanted, AnyOrderLoads);
    }
    const auto after = HeldAfter(wanted, capacity);
    for (std::size_t s = 0; s < screens.size(); ++s) {
        TScreenSlots slots;
        slots.Wanted = wanted[s];
        for (const int pattern : screens[s].Patterns)
            slots.Slots.push_back(
                static_cast<int>(std::find(wanted[s].begin(), wanted[s].end(), pattern) - wanted[s].begin()));
        if (screens.size() > 1) {
            const auto& held = after[(s + screens.size() - 1) % screens.size()];
            for (std::size_t k = 0; k < held.size(); ++k) {
                if (wanted[s][k] >= 0 && held[k] != wanted[s][k])
                    slots.Loads.push_back(static_cast<int>(k));
            }
        }
        slots.WorstLoads = WorstLoads(wanted, s);
        plan.Screens.push_back(std::move(slots));
    }
    return plan;
}
