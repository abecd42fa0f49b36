// The fitting core: the optimum of small instances found by trying every grouping of the cells, exact fits,
// the ROM's tiles taken before a slot; the big font's text form and its errors.
#include "fit/BigFont.h"
#include "fit/Fit.h"

#include <QtTest/QtTest>

#include <random>

namespace {

TCellDots Dots(std::initializer_list<int> rows) {
    TCellDots dots{};
    std::size_t i = 0;
    for (const int row : rows)
        dots[i++] = static_cast<std::uint8_t>(row);
    return dots;
}

// A small ROM of the kind the real one offers: blank, full block, underscore, minus, a stroke.
std::vector<TRomTile> SmallRom() {
    return {{0x20, Dots({0, 0, 0, 0, 0, 0, 0, 0})},
            {0xff, Dots({31, 31, 31, 31, 31, 31, 31, 31})},
            {0x5f, Dots({0, 0, 0, 0, 0, 0, 0, 31})},
            {0x2d, Dots({0, 0, 0, 31, 0, 0, 0, 0})},
            {0x7c, Dots({4, 4, 4, 4, 4, 4, 4, 0})}};
}

int RomDistance(const TCellDots& cell, const std::vector<TRomTile>& rom) {
    int best = kCellCols * kCellRows;
    for (const auto& tile : rom)
        best = std::min(best, DotDistance(cell, tile.Dots));
    return best;
}

struct TWeighted {
    TCellDots Dots;
    int Count = 0;
};

// The error of a group of cells drawn by their best single pattern, which is their dot-wise majority.
int GroupError(const std::vector<TWeighted>& group) {
    int error = 0;
    for (int row = 0; row < kCellRows; ++row) {
        for (int col = 0; col < kCellCols; ++col) {
            int lit = 0;
            int all = 0;
            for (const auto& cell : group) {
                lit += ((cell.Dots[static_cast<std::size_t>(row)] >> col) & 1) * cell.Count;
                all += cell.Count;
            }
            error += std::min(lit, all - lit);
        }
    }
    return error;
}

// The least error of any choice: every way of giving each distinct cell to the ROM or to one of at most k
// groups (groups numbered in the order they first appear, so each grouping is tried once). Copies of a
// cell never gain by being drawn differently, so each distinct cell goes whole to one place.
int ExhaustiveError(const std::vector<TCellDots>& input, const std::vector<TRomTile>& rom, int k) {
    std::vector<TWeighted> cells;
    for (const auto& cell : input) {
        const auto at =
            std::find_if(cells.begin(), cells.end(), [&](const TWeighted& w) { return w.Dots == cell; });
        if (at == cells.end())
            cells.push_back({cell, 1});
        else
            ++at->Count;
    }
    const int n = static_cast<int>(cells.size());
    std::vector<int> label(static_cast<std::size_t>(n), 0);
    int best = std::numeric_limits<int>::max();
    const auto evaluate = [&] {
        std::vector<std::vector<TWeighted>> groups(static_cast<std::size_t>(k));
        int error = 0;
        for (int i = 0; i < n; ++i) {
            const auto& cell = cells[static_cast<std::size_t>(i)];
            const auto l = label[static_cast<std::size_t>(i)];
            if (l == 0)
                error += RomDistance(cell.Dots, rom) * cell.Count;
            else
                groups[static_cast<std::size_t>(l - 1)].push_back(cell);
        }
        for (const auto& group : groups)
            error += GroupError(group);
        best = std::min(best, error);
    };
    const std::function<void(int, int)> assign = [&](int i, int used) {
        if (i == n) {
            evaluate();
            return;
        }
        for (int l = 0; l <= std::min(used + 1, k); ++l) {
            label[static_cast<std::size_t>(i)] = l;
            assign(i + 1, std::max(used, l));
        }
    };
    assign(0, 0);
    return best;
}

// The cells as the fit draws them, for checking its own count.
int DrawnError(const std::vector<TCellDots>& cells, const std::vector<TRomTile>& rom, const TFitResult& fit) {
    int error = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto code = fit.Codes[i];
        TCellDots shown{};
        if (code < fit.Patterns.size()) {
            shown = fit.Patterns[code];
        } else {
            const auto tile =
                std::find_if(rom.begin(), rom.end(), [&](const TRomTile& t) { return t.Code == code; });
            if (tile == rom.end())
                return -1;
            shown = tile->Dots;
        }
        const int wrong = DotDistance(cells[i], shown);
        if (wrong != fit.CellErrors[i])
            return -1;
        error += wrong;
    }
    return error;
}

// Cells in a few families (a random shape and its variants, some flipped dots each), as pictures and fonts
// have them, with repeats; some lie near the ROM's tiles.
std::vector<TCellDots> RandomCells(int count, int families, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<TCellDots> bases;
    for (int f = 0; f < families; ++f) {
        TCellDots base{};
        for (auto& row : base)
            row = static_cast<std::uint8_t>(random() & 0x1f);
        if (f == 0)
            base = Dots({0, 0, 0, 0, 0, 0, 31, 31});
        bases.push_back(base);
    }
    std::vector<TCellDots> cells;
    while (static_cast<int>(cells.size()) < count) {
        TCellDots cell = bases[random() % bases.size()];
        const int flips = static_cast<int>(random() % 7);
        for (int i = 0; i < flips; ++i)
            cell[random() % kCellRows] ^= static_cast<std::uint8_t>(1 << (random() % kCellCols));
        cells.push_back(cell);
        if (random() % 4 == 0 && static_cast<int>(cells.size()) < count)
            cells.push_back(cell);
    }
    return cells;
}

} // namespace

class TestFit : public QObject {
    Q_OBJECT
private slots:
    void matchesExhaustiveSearch_data();
    void matchesExhaustiveSearch();
    void exactWithinBudget();
    void romTilesCostNoSlot();
    void bigFontReads();
    void bigFontErrors_data();
    void bigFontErrors();
};

void TestFit::matchesExhaustiveSearch_data() {
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("families");
    QTest::addColumn<int>("budget");
    QTest::addColumn<unsigned>("seed");
    // Distinct cells up to 12 and budgets up to 4, always fewer slots than missing cells.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        for (const int budget : {1, 2, 3, 4}) {
            const int cells = 6 + static_cast<int>(seed + static_cast<unsigned>(budget)) % 7;
            const int families = 2 + static_cast<int>(seed % 3);
            QTest::addRow("%d cells, %d families, %d slots, seed %u", cells, families, budget, seed)
                << cells << families << budget << seed;
        }
    }
}

void TestFit::matchesExhaustiveSearch() {
    QFETCH(int, cells);
    QFETCH(int, families);
    QFETCH(int, budget);
    QFETCH(unsigned, seed);
    const auto rom = SmallRom();
    const auto input = RandomCells(cells, families, seed);
    const auto fit = FitCells(input, rom, budget);
    QVERIFY(static_cast<int>(fit.Patterns.size()) <= budget);
    QCOMPARE(DrawnError(input, rom, fit), fit.Error);
    std::vector<TCellDots> distinct;
    for (const auto& cell : input) {
        if (std::find(distinct.begin(), distinct.end(), cell) == distinct.end())
            distinct.push_back(cell);
    }
    QVERIFY(distinct.size() <= 12);
    QCOMPARE(fit.Error, ExhaustiveError(input, rom, budget));
}

// With no more missing cells than budget every cell is drawn exactly, each distinct one in one slot.
void TestFit::exactWithinBudget() {
    const auto rom = SmallRom();
    const std::vector<TCellDots> cells = {Dots({1, 2, 4, 8, 16, 0, 0, 0}), Dots({0, 0, 0, 0, 0, 0, 0, 0}),
                                          Dots({1, 2, 4, 8, 16, 0, 0, 0}), Dots({14, 17, 17, 14, 0, 0, 0, 0}),
                                          Dots({31, 31, 31, 31, 31, 31, 31, 31})};
    const auto fit = FitCells(cells, rom, 2);
    QCOMPARE(fit.Error, 0);
    QCOMPARE(fit.DistinctMissing, 2);
    QCOMPARE(fit.Patterns.size(), std::size_t{2});
    const std::vector<std::uint8_t> codes = {0, 0x20, 0, 1, 0xff};
    QCOMPARE(fit.Codes, codes);
    // The same input gives the same fit.
    QCOMPARE(FitCells(cells, rom, 2).Codes, fit.Codes);
}

// A cell the ROM has is drawn by it, and with no slot at all every cell takes its nearest tile.
void TestFit::romTilesCostNoSlot() {
    const auto rom = SmallRom();
    const std::vector<TCellDots> cells = {Dots({0, 0, 0, 31, 0, 0, 0, 0}), Dots({0, 0, 0, 31, 0, 0, 0, 1}),
                                          Dots({4, 4, 4, 4, 4, 4, 4, 4})};
    const auto none = FitCells(cells, rom, 0);
    QVERIFY(none.Patterns.empty());
    const std::vector<std::uint8_t> codes = {0x2d, 0x2d, 0x7c};
    QCOMPARE(none.Codes, codes);
    QCOMPARE(none.CellErrors, (std::vector<int>{0, 1, 1}));
    const auto one = FitCells(cells, rom, 1);
    QCOMPARE(one.Error, 1);
    QCOMPARE(one.Codes[0], std::uint8_t{0x2d});
}

void TestFit::bigFontReads() {
    const auto read = ReadBigFont("\xEF\xBB\xBF; two characters of 1 x 2 cells\n"
                                  "char 1\n"
                                  "..#..\n..#..\n..#..\n..#..\n..#..\n..#..\n..#..\n..#..\n"
                                  "\n"
                                  "..#..\n..#..\n..#..\n..#..\n..#..\n..#..\n..#..\n.###.\n"
                                  "char °\r\n"
                                  ".###.\r\n.#.#.\r\n.###.\r\n.....\r\n.....\r\n.....\r\n.....\r\n.....\r\n"
                                  ".....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n");
    QVERIFY(read.Errors.empty());
    QCOMPARE(read.Font.Columns, 1);
    QCOMPARE(read.Font.Lines, 2);
    QCOMPARE(read.Font.Characters.size(), std::size_t{2});
    QCOMPARE(read.Font.Characters[1].Text, std::string("°"));
    const auto cells = CharacterCells(read.Font, read.Font.Characters[0]);
    QCOMPARE(cells.size(), std::size_t{2});
    QCOMPARE(cells[1], Dots({4, 4, 4, 4, 4, 4, 4, 14}));
}

void TestFit::bigFontErrors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    const QString cell = QString(".....\n").repeated(8);
    QTest::newRow("characters of different sizes")
        << "char 1\n" + cell + "char 2\n" + cell + cell << 10 << 1
        << "'2' is 1 x 2 cells, but the font's characters are 1 x 1 (the first one's size)";
    QTest::newRow("not whole cells") << "char 1\n" + QString("....\n").repeated(8) << 1 << 1
                                     << "'1' is 4 x 8 dots: a character is whole cells";
    QTest::newRow("ragged rows") << "char 1\n.....\n....\n"
                                 << 3 << 1 << "'1': a row of 4 dots; its first row has 5";
    QTest::newRow("a stray mark") << "char 1\n  ..o..\n" << 2 << 5 << "'o' is neither lit nor unlit";
    QTest::newRow("drawn twice") << "char 1\n" + cell + "char 1\n" + cell << 10 << 1
                                 << "'1' is drawn twice (first on line 1)";
    QTest::newRow("no character named") << "char\t\n" + cell << 1 << 1 << "'char' takes one character";
    QTest::newRow("two characters named") << "char 12\n" + cell << 1 << 1 << "'char' takes one character";
    QTest::newRow("dots before a name") << "#....\n" << 1 << 1 << "dots before the first 'char X' line";
    QTest::newRow("nothing drawn") << "; empty\n" << 2 << 1 << "no characters";
    QTest::newRow("a name without dots") << "char 1\nchar 2\n" + cell << 1 << 1 << "'1' has no dots";
}

void TestFit::bigFontErrors() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, message);
    const auto read = ReadBigFont(text.toStdString());
    QVERIFY(!read.Errors.empty());
    QCOMPARE(read.Errors[0].Line, line);
    QCOMPARE(read.Errors[0].Column, column);
    QVERIFY2(QString::fromStdString(read.Errors[0].Message).startsWith(message),
             qPrintable(QString::fromStdString(read.Errors[0].Message)));
}

QTEST_APPLESS_MAIN(TestFit)
#include "tst_fit.moc"
