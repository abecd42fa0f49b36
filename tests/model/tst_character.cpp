// The character model: what each column weighs, the toggle rule and the declaration line.
#include "model/Character.h"

#include <QtTest/QtTest>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Column 0 weighs 16 and each column to its right weighs half as much, so a row with all five
// columns lit sums to 31.
constexpr std::int32_t kExpectedWeight[kCols] = {16, 8, 4, 2, 1};

// The int32 limits let rows check that sums and differences wrap around instead of stopping at the
// edge.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

} // namespace

class TestCharacter : public QObject {
    Q_OBJECT

private slots:
    void columnWeights();
    void toggled_data();
    void toggled();
    void toggledTwiceRestores();
    void equalColoursAddEachTime();
    void declarationLine_data();
    void declarationLine();
};

void TestCharacter::columnWeights() {
    for (int col = 0; col < kCols; ++col)
        QCOMPARE(ColumnWeight(col), kExpectedWeight[col]);
}

void TestCharacter::toggled_data() {
    QTest::addColumn<TColor>("fill");
    QTest::addColumn<std::int32_t>("rowValue");
    QTest::addColumn<std::int32_t>("weight");
    QTest::addColumn<TColor>("expectedFill");
    QTest::addColumn<std::int32_t>("expectedValue");
    // Scheme in force for every row: clBlue background, clWhite text.
    QTest::newRow("unlit lights") << clBlue << 0 << 16 << clWhite << 16;
    QTest::newRow("lit goes dark") << clWhite << 31 << 1 << clBlue << 30;
    // Any fill other than the background counts as lit, so the weight is subtracted (0 - 16 = -16)
    // and the fill becomes the background.
    QTest::newRow("foreign fill counts as lit") << clRed << 0 << 16 << clBlue << -16;
    // A system colour that happens to look blue is still not the background.
    QTest::newRow("system colour is foreign") << clHighlight << 4 << 4 << clBlue << 0;
    QTest::newRow("weight comes from the caller") << clBlue << 0 << 1000 << clWhite << 1000;
    // kMax + 1 is expected to wrap around to kMin, and kMin - 1 to wrap to kMax.
    QTest::newRow("sum wraps upward") << clBlue << kMax << 1 << clWhite << kMin;
    QTest::newRow("difference wraps downward") << clWhite << kMin << 1 << clBlue << kMax;
}

void TestCharacter::toggled() {
    QFETCH(TColor, fill);
    QFETCH(std::int32_t, rowValue);
    QFETCH(std::int32_t, weight);
    QFETCH(TColor, expectedFill);
    QFETCH(std::int32_t, expectedValue);
    const TToggled result = Toggled(fill, rowValue, weight, clBlue, clWhite);
    QCOMPARE(result.Fill, expectedFill);
    QCOMPARE(result.RowValue, expectedValue);
}

// With the same weight and colours, a second toggle undoes the first for each starting value, fill
// and row value alike.
void TestCharacter::toggledTwiceRestores() {
    for (std::int32_t start : {0, 13, 31}) {
        const TToggled once = Toggled(clSilver, start, 4, clSilver, clBlack);
        const TToggled twice = Toggled(once.Fill, once.RowValue, 4, clSilver, clBlack);
        QCOMPARE(twice.Fill, clSilver);
        QCOMPARE(twice.RowValue, start);
    }
}

// With both colours equal every toggle finds the background and adds the weight again.
void TestCharacter::equalColoursAddEachTime() {
    // The fill always equals the background, so each of the three toggles adds 16: 3 × 16 = 48.
    TToggled state{clLime, 0};
    for (int release = 0; release < 3; ++release) {
        state = Toggled(state.Fill, state.RowValue, 16, clLime, clLime);
        QCOMPARE(state.Fill, clLime);
    }
    QCOMPARE(state.RowValue, 48);
}

void TestCharacter::declarationLine_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("expected");
    const QList<int> zeros(8, 0);
    QTest::newRow("heart") << QByteArray("heart") << QList<int>{0, 10, 31, 31, 14, 4, 0, 0}
                           << QByteArray("byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};");
    // An empty name is replaced by "<Array Name>", while a name of spaces or with untrimmed spaces
    // is kept as typed.
    QTest::newRow("empty name") << QByteArray() << zeros
                                << QByteArray("byte <Array Name>[8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    QTest::newRow("spaces only") << QByteArray("   ") << zeros
                                 << QByteArray("byte    [8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    QTest::newRow("untrimmed") << QByteArray(" a b ") << zeros
                               << QByteArray("byte  a b [8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    // Brackets, quotes and backslashes in the name are copied without escaping.
    QTest::newRow("odd characters") << QByteArray("x[2];{}\"\\") << zeros
                                    << QByteArray("byte x[2];{}\"\\[8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    QTest::newRow("non-ASCII") << QByteArray("Gl\xc3\xbc"
                                             "ck\xe2\x99\xa5")
                               << zeros
                               << QByteArray("byte Gl\xc3\xbc"
                                             "ck\xe2\x99\xa5[8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    QTest::newRow("placeholder typed") << QByteArray("<Array Name>") << zeros
                                       << QByteArray("byte <Array Name>[8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    // Values are printed as signed decimals with no clamping to 0..31.
    QTest::newRow("negative") << QByteArray("c") << QList<int>{-16, 0, 0, 0, 0, 0, 0, 1}
                              << QByteArray("byte c[8] = {-16, 0, 0, 0, 0, 0, 0, 1};");
    QTest::newRow("above 31") << QByteArray("c") << QList<int>{48, 32, 31, 0, 0, 0, 0, 100}
                              << QByteArray("byte c[8] = {48, 32, 31, 0, 0, 0, 0, 100};");
    QTest::newRow("32-bit extremes") << QByteArray("c") << QList<int>{kMin, kMax, -1, 0, 0, 0, 0, kMin}
                                     << QByteArray("byte c[8] = {-2147483648, 2147483647, -1, 0, 0, 0, 0, "
                                                   "-2147483648};");
}

void TestCharacter::declarationLine() {
    QFETCH(QByteArray, name);
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, expected);
    // The values are zero-initialised and the first kRows entries of `values` are copied in, so
    // every row must supply at least kRows of them.
    TRowValues rowValues{};
    for (int row = 0; row < kRows; ++row)
        rowValues[row] = values[row];
    // The name goes in as raw bytes, so multibyte text passes through unchanged.
    const std::string line = DeclarationLine(name.toStdString(), rowValues);
    QCOMPARE(QByteArray::fromStdString(line), expected);
}

QTEST_APPLESS_MAIN(TestCharacter)
#include "tst_character.moc"
