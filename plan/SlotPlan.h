// Screens within the controller's slots: which slot each screen's characters take and what a change of
// screen loads. A character shared by screens keeps its slot while it can, and what a screen must give up
// is the character needed again latest (the paging rule that loads fewest), then improved by moving single
// characters while the loads of a whole round fall.
#pragma once

#include <string>
#include <vector>

// A screen as the planner sees it: the characters it shows, each a pattern id (equal ids, equal dots).
struct TPlanScreen {
    std::vector<int> Patterns; // distinct, each >= 0
};

// Listed: the program shows the screens in the order given and then the first again. Any: it may go from
// any screen to any other, so a character keeps one slot on every screen where the slots allow.
enum class TPlanOrder { Listed, Any };

struct TScreenSlots {
    std::vector<int> Slots;  // Slots[k]: the slot of the screen's k-th pattern
    std::vector<int> Wanted; // per slot, the pattern the screen needs there, or -1 where any will do
    std::vector<int> Loads;  // the slots loaded on entry from the screen before it in the listed round
    int WorstLoads = 0;      // the most characters loaded on entry from any other screen
};

struct TSlotPlan {
    std::vector<TScreenSlots> Screens;
    std::string Error; // a screen that needs more slots than there are; empty when the plan holds
};

// Plans `screens` for `capacity` character slots (8, or 4 of 5 x 10). Loads are counted as a sketch that
// knows what each slot holds does: a slot is loaded only when it holds another pattern.
TSlotPlan PlanSlots(const std::vector<TPlanScreen>& screens, int capacity, TPlanOrder order);

// The characters loaded entering a screen that wants `wanted` when the slots hold `held` (-1: unknown).
int LoadsBetween(const std::vector<int>& held, const std::vector<int>& wanted);

// The loads of every change of screen in the listed round, the last screen back to the first included, as
// a sketch that follows each screen's Wanted runs them from the second round on.
int RoundLoads(const std::vector<std::vector<int>>& wanted);
