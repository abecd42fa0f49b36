// K-medians in Hamming space with the ROM's patterns as fixed, free centres.
#include "fit/Fit.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <random>

namespace {

constexpr int kDots = kCellCols * kCellRows;
// Seedings: two farthest-first, then random ones; small instances, where each costs little, get more.
constexpr int Seedings(std::size_t cells) {
    return static_cast<int>(std::clamp<std::size_t>(1024 / std::max<std::size_t>(cells, 1), 16, 64));
}
constexpr int kLloydRounds = 64; // each round lowers the error or ends; this only bounds a cycle of ties
constexpr std::uint32_t kSeed = 0x6c79'7068; // fixed: the same input always gives the same fit

std::uint64_t Pack(const TCellDots& dots) {
    std::uint64_t bits = 0;
    for (int row = 0; row < kCellRows; ++row)
        bits |= static_cast<std::uint64_t>(dots[static_cast<std::size_t>(row)] & 0x1f) << (row * kCellCols);
    return bits;
}

TCellDots Unpack(std::uint64_t bits) {
    TCellDots dots{};
    for (int row = 0; row < kCellRows; ++row)
        dots[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>((bits >> (row * kCellCols)) & 0x1f);
    return dots;
}

int Distance(std::uint64_t a, std::uint64_t b) {
    return std::popcount(a ^ b);
}

// A distinct cell: its dots, how many cells show it, and the nearest ROM tile.
struct TItem {
    std::uint64_t Bits = 0;
    int Weight = 0;
    int RomDistance = kDots + 1;
    int RomTile = -1;
};

using TCentres = std::vector<std::uint64_t>;

// The centre nearer to bits than `within` dots (the first of equals), or -1 when none is: a cell keeps its
// ROM tile unless a centre is strictly nearer.
int NearestCentre(std::uint64_t bits, const TCentres& centres, int within) {
    int nearest = -1;
    for (std::size_t c = 0; c < centres.size(); ++c) {
        if (const int d = Distance(bits, centres[c]); d < within) {
            within = d;
            nearest = static_cast<int>(c);
        }
    }
    return nearest;
}

class TSolver {
public:
    explicit TSolver(std::vector<TItem> items) : items_(std::move(items)) {}

    long Cost(const TCentres& centres) const {
        long cost = 0;
        for (const auto& item : items_) {
            int best = item.RomDistance;
            for (const auto centre : centres)
                best = std::min(best, Distance(item.Bits, centre));
            cost += static_cast<long>(best) * item.Weight;
        }
        return cost;
    }

    // Moves each centre to the dot-wise majority of the cells nearest to it (a tie keeps the centre's dot),
    // which never raises the error, until nothing moves.
    void Settle(TCentres& centres, bool withRom = true) const {
        for (int round = 0; round < kLloydRounds; ++round) {
            std::vector<std::array<int, kDots>> lit(centres.size(), std::array<int, kDots>{});
            std::vector<int> members(centres.size(), 0);
            for (const auto& item : items_) {
                const int nearest = NearestCentre(item.Bits, centres, withRom ? item.RomDistance : kDots + 1);
                if (nearest < 0)
                    continue;
                const auto n = static_cast<std::size_t>(nearest);
                members[n] += item.Weight;
                for (int dot = 0; dot < kDots; ++dot) {
                    if ((item.Bits >> dot) & 1)
                        lit[n][static_cast<std::size_t>(dot)] += item.Weight;
                }
            }
            bool moved = false;
            for (std::size_t c = 0; c < centres.size(); ++c) {
                if (members[c] == 0)
                    continue;
                std::uint64_t majority = centres[c];
                for (int dot = 0; dot < kDots; ++dot) {
                    const int twice = 2 * lit[c][static_cast<std::size_t>(dot)];
                    if (twice > members[c])
                        majority |= std::uint64_t{1} << dot;
                    else if (twice < members[c])
                        majority &= ~(std::uint64_t{1} << dot);
                }
                moved = moved || majority != centres[c];
                centres[c] = majority;
            }
            if (!moved)
                return;
        }
    }

    // Local search: swaps a centre for a cell's own dots, or turns one dot of a centre over, while that
    // lowers the error, settling after each move taken. Turning dots over leaves the ties where settling
    // alone stops (a majority of even groups, a cell that the move would take from the ROM). A move is
    // weighed against each cell's nearest and second nearest drawing, so trying one costs one pass over
    // the cells.
    long Improve(TCentres& centres) const {
        Settle(centres);
        long best = Cost(centres);
        bool improved = true;
        while (improved && best > 0) {
            improved = false;
            {
                TCentres trial = centres;
                Regroup(trial);
                Settle(trial);
                const long cost = Cost(trial);
                if (cost < best) {
                    best = cost;
                    centres = std::move(trial);
                    improved = true;
                }
            }
            for (std::size_t c = 0; c < centres.size() && !improved; ++c) {
                const auto without = WithoutCentre(centres, c);
                const auto tryCentre = [&](std::uint64_t bits) {
                    long cost = 0;
                    for (std::size_t i = 0; i < items_.size() && cost < best; ++i)
                        cost += static_cast<long>(std::min(without[i], Distance(items_[i].Bits, bits))) *
                                items_[i].Weight;
                    if (cost >= best)
                        return false;
                    TCentres trial = centres;
                    trial[c] = bits;
                    Settle(trial);
                    cost = Cost(trial);
                    if (cost >= best)
                        return false;
                    best = cost;
                    centres = std::move(trial);
                    return true;
                };
                for (int dot = 0; dot < kDots && !improved; ++dot)
                    improved = tryCentre(centres[c] ^ (std::uint64_t{1} << dot));
                for (std::size_t i = 0; i < items_.size() && !improved; ++i) {
                    if (std::find(centres.begin(), centres.end(), items_[i].Bits) == centres.end())
                        improved = tryCentre(items_[i].Bits);
                }
            }
        }
        return best;
    }

    // Each cell's distance to its nearest drawing but centre c.
    std::vector<int> WithoutCentre(const TCentres& centres, std::size_t c) const {
        std::vector<int> distance(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) {
            int best = items_[i].RomDistance;
            for (std::size_t other = 0; other < centres.size(); ++other) {
                if (other != c)
                    best = std::min(best, Distance(items_[i].Bits, centres[other]));
            }
            distance[i] = best;
        }
        return distance;
    }

    // Local search over the groups themselves: a cell moves to another group or to the ROM while that
    // lowers the error, each group drawn by its majority (counts kept per dot, so a move costs 40 steps).
    // Moves of single cells reach groupings that no single change of a centre's dots reaches.
    void Regroup(TCentres& centres) const {
        const std::size_t k = centres.size();
        std::vector<int> group(items_.size(), -1);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            int best = items_[i].RomDistance;
            for (std::size_t c = 0; c < k; ++c) {
                const int d = Distance(items_[i].Bits, centres[c]);
                if (d < best) {
                    best = d;
                    group[i] = static_cast<int>(c);
                }
            }
        }
        std::vector<std::array<int, kDots>> lit(k, std::array<int, kDots>{});
        std::vector<int> members(k, 0);
        const auto add = [&](std::size_t i, int g, int sign) {
            const auto n = static_cast<std::size_t>(g);
            members[n] += sign * items_[i].Weight;
            for (int dot = 0; dot < kDots; ++dot) {
                if ((items_[i].Bits >> dot) & 1)
                    lit[n][static_cast<std::size_t>(dot)] += sign * items_[i].Weight;
            }
        };
        const auto groupCost = [&](std::size_t g) {
            int cost = 0;
            for (int dot = 0; dot < kDots; ++dot)
                cost += std::min(lit[g][static_cast<std::size_t>(dot)],
                                 members[g] - lit[g][static_cast<std::size_t>(dot)]);
            return cost;
        };
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (group[i] >= 0)
                add(i, group[i], 1);
        }
        bool moved = true;
        while (moved) {
            moved = false;
            for (std::size_t i = 0; i < items_.size(); ++i) {
                const int from = group[i];
                const int leave = from < 0 ? items_[i].RomDistance * items_[i].Weight : [&] {
                    const auto f = static_cast<std::size_t>(from);
                    const int before = groupCost(f);
                    add(i, from, -1);
                    const int after = groupCost(f);
                    add(i, from, 1);
                    return before - after;
                }();
                int bestGain = 0;
                int bestTo = from;
                for (int to = -1; to < static_cast<int>(k); ++to) {
                    if (to == from)
                        continue;
                    int join = items_[i].RomDistance * items_[i].Weight;
                    if (to >= 0) {
                        const auto t = static_cast<std::size_t>(to);
                        const int before = groupCost(t);
                        add(i, to, 1);
                        join = groupCost(t) - before;
                        add(i, to, -1);
                    }
                    if (leave - join > bestGain) {
                        bestGain = leave - join;
                        bestTo = to;
                    }
                }
                if (bestTo != from) {
                    if (from >= 0)
                        add(i, from, -1);
                    if (bestTo >= 0)
                        add(i, bestTo, 1);
                    group[i] = bestTo;
                    moved = true;
                }
            }
        }
        for (std::size_t c = 0; c < k; ++c) {
            if (members[c] == 0)
                continue;
            for (int dot = 0; dot < kDots; ++dot) {
                const int twice = 2 * lit[c][static_cast<std::size_t>(dot)];
                if (twice > members[c])
                    centres[c] |= std::uint64_t{1} << dot;
                else if (twice < members[c])
                    centres[c] &= ~(std::uint64_t{1} << dot);
            }
        }
    }

    // k centres among the cells: each next one drawn with a chance in proportion to the error it would
    // remove at most (its weight times its distance to what draws it now); the first seeding takes the
    // largest each time instead.
    TCentres Seed(int k, std::mt19937& random, bool farthest) const {
        TCentres centres;
        while (static_cast<int>(centres.size()) < k) {
            std::vector<double> gain(items_.size(), 0.0);
            double total = 0;
            for (std::size_t i = 0; i < items_.size(); ++i) {
                int best = items_[i].RomDistance;
                for (const auto centre : centres)
                    best = std::min(best, Distance(items_[i].Bits, centre));
                gain[i] = static_cast<double>(best) * items_[i].Weight;
                total += gain[i];
            }
            std::size_t pick = 0;
            if (farthest || total <= 0) {
                pick = static_cast<std::size_t>(std::max_element(gain.begin(), gain.end()) - gain.begin());
            } else {
                std::discrete_distribution<std::size_t> draw(gain.begin(), gain.end());
                pick = draw(random);
            }
            centres.push_back(items_[pick].Bits);
        }
        return centres;
    }

private:
    std::vector<TItem> items_;
};

} // namespace

int DotDistance(const TCellDots& a, const TCellDots& b) {
    return Distance(Pack(a), Pack(b));
}

TFitResult FitCells(const std::vector<TCellDots>& cells, const std::vector<TRomTile>& rom, int slots) {
    std::vector<std::uint64_t> romBits;
    for (const auto& tile : rom)
        romBits.push_back(Pack(tile.Dots));

    // Distinct cells in the order they first appear, each with its nearest ROM tile.
    std::vector<TItem> items;
    std::map<std::uint64_t, std::size_t> itemOf;
    std::vector<std::size_t> cellItem;
    for (const auto& cell : cells) {
        const auto bits = Pack(cell);
        auto [at, added] = itemOf.try_emplace(bits, items.size());
        if (added) {
            TItem item;
            item.Bits = bits;
            for (std::size_t t = 0; t < romBits.size(); ++t) {
                const int d = Distance(bits, romBits[t]);
                if (d < item.RomDistance) {
                    item.RomDistance = d;
                    item.RomTile = static_cast<int>(t);
                }
            }
            items.push_back(item);
        }
        ++items[at->second].Weight;
        cellItem.push_back(at->second);
    }

    std::vector<TItem> missing;
    for (const auto& item : items) {
        if (item.RomDistance > 0)
            missing.push_back(item);
    }
    TFitResult result;
    result.DistinctMissing = static_cast<int>(missing.size());

    TCentres centres;
    const int k = std::max(0, slots);
    if (static_cast<int>(missing.size()) <= k) {
        for (const auto& item : missing)
            centres.push_back(item.Bits);
    } else if (k > 0) {
        const TSolver solver(missing);
        std::mt19937 random(kSeed);
        long best = std::numeric_limits<long>::max();
        for (int seeding = 0; seeding < Seedings(missing.size()) && best > 0; ++seeding) {
            TCentres trial = solver.Seed(k, random, seeding < 2);
            // Every other seeding first groups all the cells, as if the ROM had nothing near them, and lets
            // the local search hand cells back to the ROM: a large group whose majority lies far from each
            // of its cells is reached only from above.
            if (seeding % 2 == 1)
                solver.Settle(trial, false);
            const long cost = solver.Improve(trial);
            if (cost < best) {
                best = cost;
                centres = std::move(trial);
            }
        }
    }

    // Each cell takes the nearest of the centres and the ROM's tiles (the ROM on a tie: it costs no slot);
    // centres no cell takes are dropped, the rest numbered in the order the cells first use them.
    std::vector<int> slotOf(centres.size(), -1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& item = items[cellItem[i]];
        const int nearest = NearestCentre(item.Bits, centres, item.RomDistance);
        const int best =
            nearest < 0 ? item.RomDistance : Distance(item.Bits, centres[static_cast<std::size_t>(nearest)]);
        std::uint8_t code = item.RomTile >= 0 ? rom[static_cast<std::size_t>(item.RomTile)].Code : 0x20;
        if (nearest >= 0) {
            auto& slot = slotOf[static_cast<std::size_t>(nearest)];
            if (slot < 0) {
                slot = static_cast<int>(result.Patterns.size());
                result.Patterns.push_back(Unpack(centres[static_cast<std::size_t>(nearest)]));
            }
            code = static_cast<std::uint8_t>(slot);
        }
        result.Codes.push_back(code);
        result.CellErrors.push_back(best);
        result.Error += best;
    }
    return result;
}
