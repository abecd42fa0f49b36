// Planning screens within the slots: shared characters keep their slots, a change of screen loads only
// what differs, and on small cases no slot table loads fewer.
#include "plan/SlotPlan.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace {

using TScreens = std::vector<TPlanScreen>;

TScreens Screens(const QList<QList<int>>& lists) {
    TScreens screens;
    for (const auto& list : lists)
        screens.push_back({std::vector<int>(list.begin(), list.end())});
    return screens;
}

// Every slot table a screen can have: its patterns in distinct slots, in every arrangement.
void Arrangements(const std::vector<int>& patterns, int capacity, std::vector<std::vector<int>>& out) {
    std::vector<int> table(static_cast<std::size_t>(capacity), -1);
    std::function<void(std::size_t)> place = [&](std::size_t next) {
        if (next == patterns.size()) {
            out.push_back(table);
            return;
        }
        for (auto& slot : table) {
            if (slot < 0) {
                slot = patterns[next];
                place(next + 1);
                slot = -1;
            }
        }
    };
    place(0);
}

// The fewest loads of a listed round over every combination of slot tables.
int FewestRoundLoads(const TScreens& screens, int capacity) {
    std::vector<std::vector<std::vector<int>>> choices(screens.size());
    for (std::size_t s = 0; s < screens.size(); ++s)
        Arrangements(screens[s].Patterns, capacity, choices[s]);
    std::vector<std::vector<int>> wanted(screens.size());
    int best = 1 << 30;
    std::function<void(std::size_t)> choose = [&](std::size_t s) {
        if (s == screens.size()) {
            best = std::min(best, RoundLoads(wanted));
            return;
        }
        for (const auto& table : choices[s]) {
            wanted[s] = table;
            choose(s + 1);
        }
    };
    choose(0);
    return best;
}

int PlannedRoundLoads(const TSlotPlan& plan) {
    std::vector<std::vector<int>> wanted;
    for (const auto& screen : plan.Screens)
        wanted.push_back(screen.Wanted);
    return RoundLoads(wanted);
}

} // namespace

class TestSlotPlan : public QObject {
    Q_OBJECT

private slots:
    void plans_data();
    void plans();
    void tooManyCharacters();
    void fewestLoadsOnSmallCases();
    void anyOrderKeepsOneSlotWhereItCan();
};

void TestSlotPlan::plans_data() {
    QTest::addColumn<QList<QList<int>>>("screens");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("order");        // TPlanOrder
    QTest::addColumn<QList<int>>("loads"); // per screen, on entry from the one before in the round
    QTest::addColumn<QList<int>>("worst"); // per screen, on entry from any other

    const int listed = int(TPlanOrder::Listed);
    const int any = int(TPlanOrder::Any);
    QTest::newRow("one screen loads once, then never")
        << QList<QList<int>>{{1, 2, 3}} << 8 << listed << QList<int>{0} << QList<int>{0};
    QTest::newRow("screens that share characters load only the others")
        << QList<QList<int>>{{1, 2, 3}, {2, 3, 4}} << 8 << listed << QList<int>{0, 0} << QList<int>{1, 1};
    QTest::newRow("one screen needing all 8, the next sharing half")
        << QList<QList<int>>{{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 10, 11, 12, 13}} << 8 << listed
        << QList<int>{4, 4} << QList<int>{4, 4};
    QTest::newRow("5 x 10: four slots, the character needed latest gives way")
        << QList<QList<int>>{{1, 2, 3, 4}, {1, 2, 3, 5}, {1, 2, 3, 4}} << 4 << listed << QList<int>{0, 1, 1}
        << QList<int>{1, 1, 1};
    // Each pair shares one character, and no two slots keep all three in place: one change loads both.
    QTest::newRow("a cycle of screens in any order") << QList<QList<int>>{{1, 2}, {2, 3}, {3, 1}} << 2 << any
                                                     << QList<int>{1, 1, 2} << QList<int>{1, 2, 2};
    QTest::newRow("any order: five characters spread over four slots")
        << QList<QList<int>>{{1, 2, 3}, {3, 4}, {4, 1}, {2, 5}} << 4 << any << QList<int>{1, 0, 0, 1}
        << QList<int>{2, 2, 2, 2};
}

void TestSlotPlan::plans() {
    QFETCH(QList<QList<int>>, screens);
    QFETCH(int, capacity);
    QFETCH(int, order);
    QFETCH(QList<int>, loads);
    QFETCH(QList<int>, worst);
    const auto plan = PlanSlots(Screens(screens), capacity, TPlanOrder(order));
    QCOMPARE(QString::fromStdString(plan.Error), QString());
    QCOMPARE(plan.Screens.size(), std::size_t(screens.size()));
    for (qsizetype s = 0; s < screens.size(); ++s) {
        const auto& planned = plan.Screens[std::size_t(s)];
        // Every character of the screen in its own slot, and the table says so.
        QCOMPARE(planned.Slots.size(), std::size_t(screens[s].size()));
        for (qsizetype k = 0; k < screens[s].size(); ++k)
            QCOMPARE(planned.Wanted[std::size_t(planned.Slots[std::size_t(k)])], screens[s][k]);
        QCOMPARE(
            int(std::count_if(planned.Wanted.begin(), planned.Wanted.end(), [](int p) { return p >= 0; })),
            int(screens[s].size()));
        QCOMPARE(int(planned.Loads.size()), loads[s]);
        QCOMPARE(planned.WorstLoads, worst[s]);
    }
}

void TestSlotPlan::tooManyCharacters() {
    const auto plan = PlanSlots(Screens({{1, 2}, {1, 2, 3, 4, 5}}), 4, TPlanOrder::Listed);
    QCOMPARE(QString::fromStdString(plan.Error),
             QString("screen 2 needs 5 characters of its own, but the controller holds 4"));
}

// Random small cases: no combination of slot tables has a round that loads fewer.
void TestSlotPlan::fewestLoadsOnSmallCases() {
    std::mt19937 random(20261218);
    for (int trial = 0; trial < 200; ++trial) {
        const int capacity = 2 + int(random() % 3);    // 2 to 4
        const int screenCount = 2 + int(random() % 3); // 2 to 4
        const int patterns = capacity + 1 + int(random() % 3);
        TScreens screens;
        for (int s = 0; s < screenCount; ++s) {
            std::vector<int> all(static_cast<std::size_t>(patterns));
            std::iota(all.begin(), all.end(), 0);
            std::shuffle(all.begin(), all.end(), random);
            all.resize(std::size_t(1 + random() % unsigned(capacity)));
            screens.push_back({all});
        }
        const auto plan = PlanSlots(screens, capacity, TPlanOrder::Listed);
        QVERIFY(plan.Error.empty());
        QCOMPARE(PlannedRoundLoads(plan), FewestRoundLoads(screens, capacity));
    }
}

// Any order: a character on several screens has one slot on all of them when the slots allow, so going
// between two screens loads only the characters one has and the other lacks.
void TestSlotPlan::anyOrderKeepsOneSlotWhereItCan() {
    const auto screens = Screens({{1, 2, 3, 4}, {1, 5, 6}, {2, 5, 7, 8}, {3, 6, 8}, {4, 7}});
    const auto plan = PlanSlots(screens, 8, TPlanOrder::Any);
    QVERIFY(plan.Error.empty());
    for (std::size_t a = 0; a < screens.size(); ++a) {
        for (std::size_t b = 0; b < screens.size(); ++b) {
            int missing = 0;
            for (const int pattern : screens[b].Patterns) {
                const auto& from = screens[a].Patterns;
                missing += std::find(from.begin(), from.end(), pattern) == from.end();
            }
            if (a != b)
                QCOMPARE(LoadsBetween(plan.Screens[a].Wanted, plan.Screens[b].Wanted), missing);
        }
    }
}

QTEST_APPLESS_MAIN(TestSlotPlan)
#include "tst_slotplan.moc"
