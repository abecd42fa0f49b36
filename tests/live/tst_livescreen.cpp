// The screen under glyphkiln-cli live and its changes: which frames bring the display from what it shows to
// what it should show, and that the screen after them is the one wanted.
#include "live/LiveScreen.h"

#include <QtTest/QtTest>

#include <optional>
#include <vector>

namespace {

using TRows = std::vector<std::uint8_t>;

// Characters named by one byte each ("1 2 9": three characters whose every row is that byte), on a display of
// 16 columns and `lines` lines; `text` ("0001|4142", hex codes per line) replaces the lines when given.
TLiveScreen Screen(const QString& characters, int height, int lines, const QString& text) {
    // Each name becomes one character of `height` rows, every row holding name.toInt(); "9" gives
    // rows of 9.
    std::vector<TRows> rows;
    for (const auto& name : characters.split(' ', Qt::SkipEmptyParts))
        rows.push_back(TRows(static_cast<std::size_t>(height), static_cast<std::uint8_t>(name.toInt())));
    // LiveScreenOf places the characters in Slots and their codes on Lines across 16 columns.
    auto screen = LiveScreenOf(rows, height, 16, lines);
    // An empty `text` keeps the lines LiveScreenOf built; otherwise each part replaces the line of
    // the same index, so `text` has at most `lines` parts.
    if (!text.isEmpty()) {
        const auto parts = text.split('|');
        for (qsizetype line = 0; line < parts.size(); ++line) {
            // fromHex reads pairs of digits, so "4142" becomes the codes 0x41 and 0x42, and an
            // empty part becomes an empty line.
            const auto bytes = QByteArray::fromHex(parts[line].toLatin1());
            screen.Lines[static_cast<std::size_t>(line)] = TRows(bytes.begin(), bytes.end());
        }
    }
    return screen;
}

// "C", "L<slot>:<characters>", "W<line>:<hex codes sent>", in order.
QString Describe(const std::vector<TLiveStep>& steps) {
    QStringList words;
    for (const auto& step : steps) {
        switch (step.Kind) {
        case TLiveStep::TKind::Clear:
            words << "C";
            break;
        case TLiveStep::TKind::Load:
            // A load is shown by its first slot and its number of characters, not by their rows.
            words << QString("L%1:%2").arg(step.Place).arg(step.Characters.size());
            break;
        case TLiveStep::TKind::Write:
            // A write is shown by its line and the codes it sends, in hex, so a space is shown as
            // 20.
            words << QString("W%1:%2")
                         .arg(step.Place)
                         .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(step.Codes.data()),
                                                             static_cast<qsizetype>(step.Codes.size()))
                                                      .toHex()));
            break;
        }
    }
    return words.join(' ');
}

} // namespace

class TestLiveScreen : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void layout();
};

void TestLiveScreen::steps_data() {
    QTest::addColumn<int>("height");
    // "-" gives no screen at all, while "" gives a known display holding no characters.
    QTest::addColumn<QString>("shown"); // "-": nothing known of the display
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("wantedText");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("perLoad"); // 0: as many as a frame carries

    QTest::newRow("nothing known: a clear, then everything") << 8 << "-"
                                                             << ""
                                                             << "1 2 3"
                                                             << ""
                                                             << "C L0:3 W0:000102" << 0;
    QTest::newRow("nothing changed") << 8 << "1 2 3"
                                     << ""
                                     << "1 2 3"
                                     << ""
                                     << "" << 0;
    QTest::newRow("one character changed") << 8 << "1 2 3"
                                           << ""
                                           << "1 9 3"
                                           << ""
                                           << "L1:1" << 0;
    QTest::newRow("changes apart share no frame") << 8 << "1 2 3 4"
                                                  << ""
                                                  << "9 2 9 4"
                                                  << ""
                                                  << "L0:1 L2:1" << 0;
    // At five characters to a frame, eight new characters take two loads starting at slots 0 and
    // 5.
    QTest::newRow("eight new characters, five to a frame") << 8 << ""
                                                           << ""
                                                           << "1 2 3 4 5 6 7 8"
                                                           << ""
                                                           << "L0:5 L5:3 W0:0001020304050607" << 0;
    QTest::newRow("a character added: its load and the line") << 8 << "1 2"
                                                              << ""
                                                              << "1 2 3"
                                                              << ""
                                                              << "L2:1 W0:000102" << 0;
    QTest::newRow("a character gone: a space covers its code") << 8 << "1 2 3"
                                                               << ""
                                                               << "1 2"
                                                               << ""
                                                               << "W0:000120" << 0;
    // A 5 x 10 character takes two slots, so three characters use codes 0, 2 and 4, and a frame
    // holds two of them: L0:2, then L4:1.
    QTest::newRow("5 x 10: every other slot, two to a frame") << 10 << "-"
                                                              << ""
                                                              << "1 2 3"
                                                              << ""
                                                              << "C L0:2 L4:1 W0:000204" << 0;
    QTest::newRow("5 x 10: one changed") << 10 << "1 2 3"
                                         << ""
                                         << "1 5 3"
                                         << ""
                                         << "L2:1" << 0;
    QTest::newRow("text: only the line that changed") << 8 << "1"
                                                      << "00|4142"
                                                      << "1"
                                                      << "00|4143"
                                                      << "W1:4143" << 0;
    // The emptied line is overwritten with one space for each code it held, so 4242 becomes 2020.
    QTest::newRow("text: a line emptied") << 8 << "1"
                                          << "41|4242"
                                          << "1"
                                          << "41|"
                                          << "W1:2020" << 0;
    // perLoad 1 limits every load to one character, so slots 0 and 1, though adjacent, go in
    // separate frames.
    QTest::newRow("one character to a load") << 8 << "1 2 3"
                                             << ""
                                             << "4 5 3"
                                             << ""
                                             << "L0:1 L1:1" << 1;
    QTest::newRow("text and a character changed") << 8 << "1 2"
                                                  << "0001|"
                                                  << "1 7"
                                                  << "0100|"
                                                  << "L1:1 W0:0100" << 0;
}

void TestLiveScreen::steps() {
    QFETCH(int, height);
    QFETCH(QString, shown);
    QFETCH(QString, shownText);
    QFETCH(QString, wanted);
    QFETCH(QString, wantedText);
    QFETCH(QString, expected);
    QFETCH(int, perLoad);
    // A height of 10 is tested on a single line and a height of 8 on two.
    const int lines = height == 10 ? 1 : 2;
    const auto target = Screen(wanted, height, lines, wantedText);
    std::optional<TLiveScreen> before;
    if (shown != "-")
        before = Screen(shown, height, lines, shownText);
    // A perLoad of 0 leaves the number of characters per frame to LiveUpdateSteps.
    const auto steps = LiveUpdateSteps(before, target, height, perLoad);
    QCOMPARE(Describe(steps), expected);

    // Acknowledged one after another, the steps leave the screen as wanted: every slot that holds a
    // character and every line.
    TLiveScreen screen = before.value_or(Screen("", height, lines, ""));
    for (const auto& step : steps)
        ApplyLiveStep(screen, step, height);
    QCOMPARE(screen.Lines, target.Lines);
    // Only slots that hold a character are compared, since unused slots may keep whatever they
    // held before.
    for (std::size_t slot = 0; slot < target.Slots.size(); ++slot)
        if (!target.Slots[slot].empty())
            QCOMPARE(screen.Slots[slot], target.Slots[slot]);
    // Once the steps have been applied, asking again with the default per-load count must return
    // no steps.
    QVERIFY(LiveUpdateSteps(screen, target, height).empty());
}

// Characters beyond a line go on to the next (a display of 5 columns); rows are cut or filled to the board's
// height.
void TestLiveScreen::layout() {
    // Eight characters of 8 rows of 1, except the first, which has 10 rows of 31.
    std::vector<TRows> rows(8, TRows(8, 1));
    rows[0] = TRows(10, 31);
    const auto screen = LiveScreenOf(rows, 8, 5, 2);
    // Rows past the board's height of 8 are cut off.
    QCOMPARE(screen.Slots[0], TRows(8, 31));
    QCOMPARE(screen.Lines[0], (TRows{0, 1, 2, 3, 4}));
    QCOMPARE(screen.Lines[1], (TRows{5, 6, 7}));
    // At a height of 10, an 8-row character is padded with two rows of 0.
    const auto tall = LiveScreenOf({TRows(8, 1)}, 10, 16, 1);
    QCOMPARE(tall.Slots[0], (TRows{1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
}

QTEST_APPLESS_MAIN(TestLiveScreen)
#include "tst_livescreen.moc"
