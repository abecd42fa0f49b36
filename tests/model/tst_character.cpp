// The character model: where each cell sits and what it weighs, the toggle rule and the
// declaration line.
#include "model/Character.h"

#include <QtTest/QtTest>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// The designer numbers of the grid, written out as the window design has them (the names
// leave reading order from row 4 on), so a slip in the model's own table shows up here.
constexpr int kExpectedGrid[kRows][kCols] = {
    {1, 2, 3, 4, 5},      {6, 7, 8, 9, 10},     {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20},
    {21, 25, 26, 27, 28}, {22, 29, 30, 31, 32}, {23, 33, 34, 35, 37}, {24, 36, 38, 39, 40},
};
// The preview: row 0 left to right, every later row right to left.
constexpr int kExpectedPreview[kRows][kCols] = {
    {41, 42, 43, 44, 45}, {50, 49, 48, 47, 46}, {55, 54, 53, 52, 51}, {60, 59, 58, 57, 56},
    {65, 64, 63, 62, 61}, {70, 69, 68, 67, 66}, {75, 74, 73, 72, 71}, {80, 79, 78, 77, 76},
};
constexpr std::int32_t kExpectedWeight[kCols] = {16, 8, 4, 2, 1};
constexpr int kExpectedRowHandler[kRows] = {1, 10, 15, 20, 28, 32, 37, 40};

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

} // namespace

class TestCharacter : public QObject {
    Q_OBJECT

private slots:
    void cellAtPosition_data();
    void cellAtPosition();
    void everyNumberUsedOnce();
    void toggled_data();
    void toggled();
    void toggledTwiceRestores();
    void equalColoursAddEachTime();
    void declarationLine_data();
    void declarationLine();
};

void TestCharacter::cellAtPosition_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            QTest::addRow("r%dc%d", row, col) << row << col;
}

void TestCharacter::cellAtPosition() {
    QFETCH(int, row);
    QFETCH(int, col);
    QCOMPARE(GridShapeNumber(row, col), kExpectedGrid[row][col]);
    QCOMPARE(PreviewShapeNumber(row, col), kExpectedPreview[row][col]);
    QCOMPARE(ColumnWeight(col), kExpectedWeight[col]);
    QCOMPARE(RowHandlerNumber(row), kExpectedRowHandler[row]);
}

// Shape1..Shape80 each name exactly one cell, grid and preview together.
void TestCharacter::everyNumberUsedOnce() {
    QSet<int> seen;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            seen.insert(GridShapeNumber(row, col));
            seen.insert(PreviewShapeNumber(row, col));
        }
    }
    QCOMPARE(seen.size(), 80);
    QCOMPARE(*std::min_element(seen.begin(), seen.end()), 1);
    QCOMPARE(*std::max_element(seen.begin(), seen.end()), 80);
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
    QTest::newRow("foreign fill counts as lit") << clRed << 0 << 16 << clBlue << -16;
    // A system colour that happens to look blue is still not the background.
    QTest::newRow("system colour is foreign") << clHighlight << 4 << 4 << clBlue << 0;
    QTest::newRow("weight comes from the caller") << clBlue << 0 << 1000 << clWhite << 1000;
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
    QTest::newRow("empty name") << QByteArray() << zeros
                                << QByteArray("byte <Array Name>[8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    QTest::newRow("spaces only") << QByteArray("   ") << zeros
                                 << QByteArray("byte    [8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    QTest::newRow("untrimmed") << QByteArray(" a b ") << zeros
                               << QByteArray("byte  a b [8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    QTest::newRow("odd characters") << QByteArray("x[2];{}\"\\") << zeros
                                    << QByteArray("byte x[2];{}\"\\[8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    QTest::newRow("non-ASCII") << QByteArray("Gl\xc3\xbc"
                                             "ck\xe2\x99\xa5")
                               << zeros
                               << QByteArray("byte Gl\xc3\xbc"
                                             "ck\xe2\x99\xa5[8] = {0, 0, 0, 0, 0, 0, 0, 0};");
    QTest::newRow("placeholder typed") << QByteArray("<Array Name>") << zeros
                                       << QByteArray("byte <Array Name>[8] = {0, 0, 0, 0, 0, 0, 0, 0};");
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
    TRowValues rowValues{};
    for (int row = 0; row < kRows; ++row)
        rowValues[row] = values[row];
    const std::string line = DeclarationLine(name.toStdString(), rowValues);
    QCOMPARE(QByteArray::fromStdString(line), expected);
}

QTEST_APPLESS_MAIN(TestCharacter)
#include "tst_character.moc"
