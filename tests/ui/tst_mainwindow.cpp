// The main window on the offscreen platform: its layout, the grid under real mouse
// routing, the name field, "Copy" and "Clear", the schemes and keyboard navigation.
#include "platform/ExePath.h"
#include "schemes/Schemes.h"
#include "tests/support/Files.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/Reports.h"
#include "tests/support/TestApplication.h"
#include "ui/Unit1Design.h"

#include <QtTest/QtTest>

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <array>
#include <memory>
#include <vector>

namespace {

using Unit1Design::GridShapeNumber;
using Unit1Design::PreviewShapeNumber;

// The designer numbers of the grid, written out as the window design has them (the names
// leave reading order from row 4 on), so a slip in the window's own table shows up here.
constexpr int kExpectedGrid[kRows][kCols] = {
    {1, 2, 3, 4, 5},      {6, 7, 8, 9, 10},     {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20},
    {21, 25, 26, 27, 28}, {22, 29, 30, 31, 32}, {23, 33, 34, 35, 37}, {24, 36, 38, 39, 40},
};
// The preview: row 0 left to right, every later row right to left.
constexpr int kExpectedPreview[kRows][kCols] = {
    {41, 42, 43, 44, 45}, {50, 49, 48, 47, 46}, {55, 54, 53, 52, 51}, {60, 59, 58, 57, 56},
    {65, 64, 63, 62, 61}, {70, 69, 68, 67, 66}, {75, 74, 73, 72, 71}, {80, 79, 78, 77, 76},
};
// For each row, the designer number whose handler kRowHandlers must name. Each is one of that
// row's numbers in kExpectedGrid: row 0 uses its first, and every later row uses the last one
// listed (28, 32, 37, 40 for rows 4 to 7).
constexpr int kExpectedRowHandler[kRows] = {1, 10, 15, 20, 28, 32, 37, 40};

// The output line with no name and every row 0. It is what the window shows after a start and
// after "Clear", and it equals LineFor(QString(), {}).
const QString kZeroLine = QStringLiteral("byte <Array Name>[8] = {0, 0, 0, 0, 0, 0, 0, 0};");

// One character per grid cell, row by row: '1' where the fill is not BackColor.
QString LitPattern(const TForm1& form) {
    // Built in row-major order, so cell (row, col) is character row * kCols + col of the 40. Any
    // fill other than BackColor counts as '1', a foreign colour included.
    QString pattern;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            pattern +=
                form.GridCell(row, col)->BrushColor() == BackColor ? QLatin1Char('0') : QLatin1Char('1');
    return pattern;
}

// Lights the cells marked '1' through ToggleCell.
void Light(TForm1& form, const QString& pattern) {
    // `pattern` needs kRows * kCols characters. Only '1' cells are toggled, so the grid ends as
    // `pattern` only if every cell was unlit before. ToggleCell also updates RowValues and the
    // output line, which the callers compare afterwards.
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            if (pattern[row * kCols + col] == QLatin1Char('1'))
                form.ToggleCell(row, form.GridCell(row, col));
}

// Fill and outline of Shape1..Shape80.
std::vector<std::pair<TColor, TColor>> Colours(const TForm1& form) {
    // Entry number - 1 holds Shape<number>, so two snapshots can be compared shape by shape.
    std::vector<std::pair<TColor, TColor>> colours;
    for (int number = 1; number <= 80; ++number)
        colours.emplace_back(form.ShapeNumber(number)->BrushColor(), form.ShapeNumber(number)->PenColor());
    return colours;
}

// Every preview cell's fill and outline equal the fill of the grid cell at its position.
bool PreviewMirrorsGrid(const TForm1& form) {
    // A preview cell matches only when both its fill and its outline equal the grid cell's fill.
    // An outline of any other colour fails the check.
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const TColor fill = form.GridCell(row, col)->BrushColor();
            const TShape* preview = form.PreviewCell(row, col);
            if (preview->BrushColor() != fill || preview->PenColor() != fill)
                return false;
        }
    }
    return true;
}

// The expected output line. An empty name stands as "<Array Name>", and the values are joined by
// ", ". For example, name "" with row 1 at 8 gives "byte <Array Name>[8] = {0, 8, 0, 0, 0, 0, 0,
// 0};".
QString LineFor(const QString& name, const TRowValues& values) {
    QStringList parts;
    for (std::int32_t value : values)
        parts << QString::number(value);
    return QStringLiteral("byte %1[8] = {%2};")
        .arg(name.isEmpty() ? QStringLiteral("<Array Name>") : name, parts.join(QStringLiteral(", ")));
}

// The child of `parent` whose geometry is exactly `rect`.
QWidget* ChildAt(const QWidget* parent, const QRect& rect) {
    // Only direct children are searched, and the first exact match wins; null when none has that
    // geometry. This finds cells by their designed place, whatever their names say.
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && widget->geometry() == rect)
            return widget;
    }
    return nullptr;
}

// What the window system delivers for a double click: press, release, double-click
// press, release. (QTest::mouseDClick on a widget sends the third event only.)
void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint position) {
    // Two full press/release pairs reach the panel, so a double click arrives as two releases and
    // each one toggles.
    QTest::mousePress(widget, button, {}, position);
    QTest::mouseRelease(widget, button, {}, position);
    QTest::mouseDClick(widget, button, {}, position);
    QTest::mouseRelease(widget, button, {}, position);
}

} // namespace

// One application object and one temporary folder serve every test function. Each function gets a
// freshly started window from init().
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowDesign();
    void designNumbering_data();
    void designNumbering();
    void everyNumberUsedOnce();
    void controlLayout_data();
    void controlLayout();
    void cellsByPosition_data();
    void cellsByPosition();
    void noOverlaps();

    void releaseTogglesItsCell_data();
    void releaseTogglesItsCell();
    void mouseRouting_data();
    void mouseRouting();
    void doubleClickTogglesTwice();
    void foreignFillCountsAsLit();
    void equalColoursAddEachRelease();
    void clear_data();
    void clear();

    void nameField();
    void copy();

    void schemeSwitch_data();
    void schemeSwitch();
    void tourThroughAllSchemes();
    void foreignFillKeepsItsColour();

    void focusStartsOnCopy();
    void tabCycle_data();
    void tabCycle();
    void arrowKeys_data();
    void arrowKeys();
    void enterAndSpace_data();
    void enterAndSpace();

private:
    // Maps a point name used in the data tables to Panel1 coordinates.
    QPoint PanelPoint(const QString& where) const;
    // Shows the window and waits until it is active, so keys and mouse events reach it as the
    // window system would deliver them.
    bool ShowAndActivate();

    std::unique_ptr<TApplication> app_;
    // Made once in initTestCase, so cleanupTestCase can check that no test function left a
    // settings file in it.
    std::unique_ptr<QTemporaryDir> folder_;
    // Rebuilt by init() for each test function and destroyed by cleanup().
    std::unique_ptr<TForm1> form_;
    // Title and text of each error report; any report left at cleanup fails that test function.
    std::vector<Report> reports_;
};

void TestMainWindow::initTestCase() {
    // Reports go into reports_ instead of a message box, so a test can tell that one was made.
    app_ = MakeTestApplication([this](const QString& title, const QString& text) {
        reports_.push_back({title, text});
    });
    // The settings file is named after the executable: keep it out of the build tree.
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // Points the executable path and the configuration folder into the temporary folder before any
    // window is built.
    PlaceProgramIn(*folder_);
}

void TestMainWindow::init() {
    // The clipboard is emptied as well, so a clipboard check sees only what this test function put
    // there.
    reports_.clear();
    QGuiApplication::clipboard()->clear();
    // Resets RowValues, the colours and the settings file name, then builds and restores the
    // window as a program start does.
    form_ = StartMainWindow();
}

void TestMainWindow::cleanup() {
    // Form1 is cleared before the window is destroyed, so the global pointer does not outlive its
    // form.
    Form1 = nullptr;
    form_.reset();
    QVERIFY(reports_.empty());
}

void TestMainWindow::cleanupTestCase() {
    // Nothing closed the window, so nothing was saved.
    QVERIFY(QDir(folder_->path()).isEmpty());
    // Clears the executable path override set by PlaceProgramIn.
    SetExecutablePathForTesting(std::string());
}

// A point in Panel1: "r<row>c<col>" is the centre of that cell, "gap" lies between the
// first two cells of row 0, "frame" on the panel's margin, "outside" off the window.
QPoint TestMainWindow::PanelPoint(const QString& where) const {
    // At designed scale a cell spans 29 pixels at a 32-pixel step. Cell (0,0) at x 20 has right()
    // 48, so x 50 falls between it and the next cell, which starts at 52.
    if (where == QLatin1String("gap")) {
        const QRect first = form_->GridCell(0, 0)->geometry();
        return {first.right() + 2, first.center().y()};
    }
    // Above and left of the first cell, which starts at (20,16) at designed scale.
    if (where == QLatin1String("frame"))
        return {5, 5};
    // A negative x and a y below the window's height, so the point lies outside the whole window.
    if (where == QLatin1String("outside"))
        return {-40, form_->height() + 40};
    // Reads single digits from "r<row>c<col>". For example, "r4c1" gives row 4 and column 1.
    const int row = where.mid(1, 1).toInt();
    const int col = where.mid(3, 1).toInt();
    return form_->GridCell(row, col)->geometry().center();
}

bool TestMainWindow::ShowAndActivate() {
    // Activation can take time on the window system, so the result of the wait is returned for the
    // caller to verify.
    form_->show();
    form_->activateWindow();
    return QTest::qWaitForWindowActive(form_.get());
}

// --- Layout

void TestMainWindow::windowDesign() {
    // The layout checks read the built window without showing it.
    QCOMPARE(form_->Caption(), QStringLiteral("Glyphkiln"));
    const QSize client(form_->Scaled(411), form_->Scaled(420));
    QCOMPARE(form_->size(), client);
    // A fixed border: the window cannot be resized.
    QCOMPARE(form_->minimumSize(), client);
    QCOMPARE(form_->maximumSize(), client);
    QCOMPARE(form_->Color(), clBtnFace);
    QCOMPARE(form_->Panel1->Color(), clBtnFace);
    QCOMPARE(form_->Panel2->Color(), clBlue);
    QVERIFY(form_->Memo1->isReadOnly());
    QCOMPARE(form_->Memo1->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(form_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(form_->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!form_->Edit1->isReadOnly());
    QCOMPARE(form_->Edit1->maxLength(), 32767); // Qt's own default: no limit of ours
    // Neither a default nor an auto-default button, so Return in the name field or on a scheme
    // button does not press "Copy". enterAndSpace relies on this.
    QVERIFY(!form_->Button1->isDefault() && !form_->Button1->autoDefault());
}

// Each data tag is the control's object name, which controlLayout looks up. Most rows are in tab
// order. Only the first scheme button is a tab stop, because it starts selected and a scheme
// button is a stop only while selected.
void TestMainWindow::controlLayout_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds"); // width and height -1: sized to the text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<int>("tabOrder"); // -1: not in the tab order
    QTest::addColumn<bool>("tabStop");
    const QString window = QStringLiteral("Form1");
    // Labels take no focus, so they have no tab order and are not stops.
    QTest::newRow("Label2") << window << QRect(8, 312, -1, -1) << "Data to program character array" << 11
                            << -1 << false;
    QTest::newRow("Label1") << window << QRect(264, 8, -1, -1) << "Arduino" << 21 << -1 << false;
    QTest::newRow("Label3") << window << QRect(240, 36, -1, -1) << "Character name:" << 11 << -1 << false;
    // Both panels have a tab order place but are not stops themselves.
    QTest::newRow("Panel1") << window << QRect(8, 8, 201, 289) << "" << 11 << 0 << false;
    QTest::newRow("Button1") << window << QRect(12, 384, 75, 25) << "Copy" << 11 << 1 << true;
    QTest::newRow("Memo1") << window << QRect(6, 328, 397, 45) << kZeroLine << 12 << 2 << true;
    QTest::newRow("Panel2") << window << QRect(244, 88, 129, 65) << "" << 11 << 3 << false;
    QTest::newRow("RadioButton1") << window << QRect(248, 228, 93, 17) << "White on Blue" << 11 << 4 << true;
    QTest::newRow("RadioButton2") << window << QRect(248, 248, 113, 17) << "Yellow on Green" << 11 << 5
                                  << false;
    QTest::newRow("Button3") << window << QRect(320, 384, 75, 25) << "About..." << 11 << 6 << true;
    QTest::newRow("Edit1") << window << QRect(243, 52, 129, 23) << "" << 11 << 7 << true;
    QTest::newRow("RadioButton3") << window << QRect(248, 168, 113, 17) << "Black on Grey" << 11 << 8
                                  << false;
    QTest::newRow("RadioButton4") << window << QRect(248, 268, 101, 17) << "Red on Black" << 11 << 9 << false;
    QTest::newRow("RadioButton5") << window << QRect(248, 188, 113, 17) << "Black on Yellow" << 11 << 10
                                  << false;
    QTest::newRow("RadioButton6") << window << QRect(248, 288, 113, 17) << "Green on Black" << 11 << 11
                                  << false;
    QTest::newRow("RadioButton7") << window << QRect(248, 208, 113, 17) << "Black on Green" << 11 << 12
                                  << false;
    QTest::newRow("Button2") << window << QRect(168, 384, 75, 25) << "Clear" << 11 << 13 << true;
}

void TestMainWindow::controlLayout() {
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    QFETCH(QString, caption);
    QFETCH(int, fontHeight);
    QFETCH(int, tabOrder);
    QFETCH(bool, tabStop);
    // The data tag doubles as the object name, so tags must match the window's names exactly.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);

    const QPoint topLeft(form_->Scaled(bounds.x()), form_->Scaled(bounds.y()));
    QCOMPARE(control->pos(), topLeft);
    // A width of -1 marks a label, whose size must be the one its text asks for. Positions are
    // scaled in every case.
    if (bounds.width() < 0)
        QCOMPARE(control->size(), control->sizeHint());
    else
        QCOMPARE(control->size(), QSize(form_->Scaled(bounds.width()), form_->Scaled(bounds.height())));

    // The text is read by widget kind. Panels match none of these kinds and compare as an empty
    // caption.
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        text = edit->text();
    else if (auto* memo = qobject_cast<QTextEdit*>(control))
        text = memo->toPlainText();
    QCOMPARE(text, caption);
    // No accelerators: an ampersand would underline the next letter.
    QVERIFY(!text.contains(QLatin1Char('&')));
    QCOMPARE(control->font().pixelSize(), fontHeight);

    QCOMPARE(TabOrderOf(control), tabOrder);
    // A tab stop counts only when the design flag, the ability to take focus and Qt's own tab
    // focus policy all agree.
    QCOMPARE(TabStopOf(control) && CanTakeFocus(control) && (control->focusPolicy() & Qt::TabFocus), tabStop);
}

void TestMainWindow::designNumbering_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // One row per grid position, tagged like the point names PanelPoint reads, e.g. "r3c2".
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            QTest::addRow("r%dc%d", row, col) << row << col;
}

void TestMainWindow::designNumbering() {
    QFETCH(int, row);
    QFETCH(int, col);
    // Compares the window design's tables against the hand-written ones above, so a slip in either
    // shows up as a mismatch.
    QCOMPARE(GridShapeNumber(row, col), kExpectedGrid[row][col]);
    QCOMPARE(PreviewShapeNumber(row, col), kExpectedPreview[row][col]);
    QCOMPARE(Unit1Design::kRowHandlers[static_cast<std::size_t>(row)].Number, kExpectedRowHandler[row]);
}

// Shape1..Shape80 each name exactly one cell, grid and preview together.
void TestMainWindow::everyNumberUsedOnce() {
    // 40 grid and 40 preview numbers go in. A size of 80 rules out duplicates, and with minimum 1
    // and maximum 80 the set is exactly 1..80.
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

void TestMainWindow::cellsByPosition_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            QTest::addRow("r%dc%d", row, col) << row << col;
}

// The cell found at each rule position carries the designed name, weight and colours.
void TestMainWindow::cellsByPosition() {
    QFETCH(int, row);
    QFETCH(int, col);
    // The designed grid rule: cell (row, col) at x 20 + 32 * col, y 16 + 32 * row, 29 pixels
    // square, each scaled. For example, r7c4 sits at (148, 240) and ends at 177 x 269, inside the
    // 201 x 289 panel.
    const QRect gridRect(form_->Scaled(20 + 32 * col), form_->Scaled(16 + 32 * row), form_->Scaled(29),
                         form_->Scaled(29));
    auto* grid = dynamic_cast<TShape*>(ChildAt(form_->Panel1, gridRect));
    QVERIFY(grid != nullptr);
    QCOMPARE(grid->objectName(), QStringLiteral("Shape%1").arg(GridShapeNumber(row, col)));
    QCOMPARE(grid, form_->ShapeNumber(GridShapeNumber(row, col)));
    QCOMPARE(grid, form_->GridCell(row, col));
    // The column's bit weight, 16 >> col: 16, 8, 4, 2, 1 from left to right, so the leftmost
    // column is the high bit of the row's five.
    QCOMPARE(grid->Tag, 16 >> col);
    QCOMPARE(grid->PenColor(), clBlack);
    QCOMPARE(grid->BrushColor(), clBlue);
    // The cells let mouse events through, so presses and releases land on Panel1. Panel1 decides
    // which cell a release belongs to.
    QVERIFY(grid->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(grid->focusPolicy(), Qt::NoFocus);

    // The preview rule: 4-pixel squares at a 5-pixel step from (50,10) in Panel2.
    const QRect previewRect(form_->Scaled(50 + 5 * col), form_->Scaled(10 + 5 * row), form_->Scaled(4),
                            form_->Scaled(4));
    auto* preview = dynamic_cast<TShape*>(ChildAt(form_->Panel2, previewRect));
    QVERIFY(preview != nullptr);
    QCOMPARE(preview->objectName(), QStringLiteral("Shape%1").arg(PreviewShapeNumber(row, col)));
    QCOMPARE(preview, form_->PreviewCell(row, col));
    // Preview cells carry no weight and no mouse-up handler; only grid cells toggle.
    QCOMPARE(preview->Tag, 0);
    QVERIFY(!preview->OnMouseUp);
}

// Siblings never overlap, and the cells stay inside their panel's bevels. Labels are
// checked at the size their text gives them.
void TestMainWindow::noOverlaps() {
    // Direct child widgets only, top-level windows left out. `inset` keeps children clear of the
    // parent's bevel: 2 pixels in Panel1, 1 in Panel2, none for the window itself.
    auto checkSiblings = [](const QWidget* parent, int inset) {
        QList<QWidget*> kids;
        for (QObject* child : parent->children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && !widget->isWindow())
                kids << widget;
        QVERIFY(!kids.isEmpty());
        const QRect inner = parent->rect().adjusted(inset, inset, -inset, -inset);
        for (int i = 0; i < kids.size(); ++i) {
            QVERIFY2(inner.contains(kids[i]->geometry()), qPrintable(kids[i]->objectName()));
            for (int j = i + 1; j < kids.size(); ++j)
                QVERIFY2(!kids[i]->geometry().intersects(kids[j]->geometry()),
                         qPrintable(kids[i]->objectName() + QLatin1String(" / ") + kids[j]->objectName()));
        }
    };
    checkSiblings(form_.get(), 0);
    checkSiblings(form_->Panel1, 2);
    checkSiblings(form_->Panel2, 1);
}

// --- The grid

void TestMainWindow::releaseTogglesItsCell_data() {
    // The same 40 per-cell rows as cellsByPosition.
    cellsByPosition_data();
}

// A release over each cell toggles that cell and its row alone; only the preview cell at
// the same position follows; a second release restores everything.
void TestMainWindow::releaseTogglesItsCell() {
    QFETCH(int, row);
    QFETCH(int, col);
    QVERIFY(ShowAndActivate());
    const auto before = Colours(*form_);
    const QPoint at = PanelPoint(QStringLiteral("r%1c%2").arg(row).arg(col));

    // The right button is used because, unlike the left, it acts on the cell under the pointer at
    // the release.
    QTest::mousePress(form_->Panel1, Qt::RightButton, {}, at);
    QCOMPARE(LitPattern(*form_).count(QLatin1Char('1')), 0); // never on the press
    QTest::mouseRelease(form_->Panel1, Qt::RightButton, {}, at);

    // Only the toggled row changes, by the column's weight. For example, r2c3 gives row 2 the
    // value 16 >> 3 = 2.
    TRowValues expected{};
    expected[row] = 16 >> col;
    QCOMPARE(RowValues, expected);
    // The start scheme is White on Blue, so a lit cell turns white and keeps its black outline.
    QCOMPARE(form_->GridCell(row, col)->BrushColor(), clWhite);
    QCOMPARE(form_->GridCell(row, col)->PenColor(), clBlack);
    QCOMPARE(form_->Memo1->Text(), LineFor(QString(), expected));
    QVERIFY(PreviewMirrorsGrid(*form_));
    const auto after = Colours(*form_);
    const int grid = GridShapeNumber(row, col);
    const int preview = PreviewShapeNumber(row, col);
    // Every shape other than the toggled grid cell and its preview must be unchanged.
    for (int number = 1; number <= 80; ++number) {
        if (number != grid && number != preview)
            QVERIFY2(after[number - 1] == before[number - 1],
                     qPrintable(QStringLiteral("Shape%1").arg(number)));
    }

    // A left press and release on the same cell toggle it back, because the left press captures
    // the cell it began on.
    QTest::mousePress(form_->Panel1, Qt::LeftButton, {}, at);
    QTest::mouseRelease(form_->Panel1, Qt::LeftButton, {}, at);
    QCOMPARE(RowValues, TRowValues{});
    QVERIFY(Colours(*form_) == before);
    QCOMPARE(form_->Memo1->Text(), kZeroLine);
}

void TestMainWindow::mouseRouting_data() {
    // Buttons and modifiers are kept as ints and cast back in mouseRouting. Points use the names
    // PanelPoint reads.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("toggled"); // the cell that ends lit, or empty
    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    const int middle = Qt::MiddleButton;
    // All three modifiers at once.
    const int all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // A left press captures the cell it began on.
    QTest::newRow("left, same cell") << left << 0 << "r4c1"
                                     << "r4c1"
                                     << "r4c1";
    QTest::newRow("left, onto another cell") << left << 0 << "r4c1"
                                             << "r7c4"
                                             << "r4c1";
    QTest::newRow("left, onto the gap") << left << 0 << "r0c0"
                                        << "gap"
                                        << "r0c0";
    QTest::newRow("left, out of the window") << left << 0 << "r2c3"
                                             << "outside"
                                             << "r2c3";
    // A left press on the panel itself captures the panel: no cell gets that release.
    QTest::newRow("left, gap onto a cell") << left << 0 << "gap"
                                           << "r0c1"
                                           << "";
    QTest::newRow("left, frame onto a cell") << left << 0 << "frame"
                                             << "r0c0"
                                             << "";
    QTest::newRow("left, gap only") << left << 0 << "gap"
                                    << "gap"
                                    << "";
    // Other buttons go to the cell under the pointer at the release.
    QTest::newRow("right, onto another cell") << right << 0 << "r4c1"
                                              << "r7c4"
                                              << "r7c4";
    QTest::newRow("middle, onto another cell") << middle << 0 << "r0c0"
                                               << "r5c2"
                                               << "r5c2";
    QTest::newRow("right, gap onto a cell") << right << 0 << "gap"
                                            << "r6c4"
                                            << "r6c4";
    QTest::newRow("right, onto the gap") << right << 0 << "r3c3"
                                         << "gap"
                                         << "";
    QTest::newRow("middle, onto the frame") << middle << 0 << "r3c3"
                                            << "frame"
                                            << "";
    // Modifiers make no difference.
    QTest::newRow("left with modifiers") << left << all << "r1c2"
                                         << "r1c2"
                                         << "r1c2";
    QTest::newRow("right with Ctrl") << right << int(Qt::ControlModifier) << "r6c0"
                                     << "r6c0"
                                     << "r6c0";
}

void TestMainWindow::mouseRouting() {
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(QString, press);
    QFETCH(QString, release);
    QFETCH(QString, toggled);
    QVERIFY(ShowAndActivate());
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    const auto keys = static_cast<Qt::KeyboardModifiers>(modifiers);
    QTest::mousePress(form_->Panel1, mouseButton, keys, PanelPoint(press));
    // The move comes first, so the pointer is over the release point when the release arrives.
    QTest::mouseMove(form_->Panel1, PanelPoint(release));
    QTest::mouseRelease(form_->Panel1, mouseButton, keys, PanelPoint(release));

    // The expected grid is all unlit except the one `toggled` cell, whose row takes 16 >> col. An
    // empty `toggled` expects every row at 0.
    QString expected(kRows * kCols, QLatin1Char('0'));
    TRowValues values{};
    if (!toggled.isEmpty()) {
        const int row = toggled.mid(1, 1).toInt();
        const int col = toggled.mid(3, 1).toInt();
        expected[row * kCols + col] = QLatin1Char('1');
        values[row] = 16 >> col;
    }
    QCOMPARE(LitPattern(*form_), expected);
    QCOMPARE(RowValues, values);
    QCOMPARE(form_->Memo1->Text(), LineFor(QString(), values));
    QVERIFY(PreviewMirrorsGrid(*form_));
}

// Two releases: the cell ends as it was, and the line was rebuilt for each of them.
void TestMainWindow::doubleClickTogglesTwice() {
    QVERIFY(ShowAndActivate());
    QStringList lines;
    // A text is recorded only when it differs from the last one recorded, so repeated signals for
    // one line count once.
    connect(form_->Memo1, &QTextEdit::textChanged, this, [&] {
        if (lines.isEmpty() || lines.last() != form_->Memo1->Text())
            lines << form_->Memo1->Text();
    });
    DoubleClick(form_->Panel1, Qt::LeftButton, PanelPoint(QStringLiteral("r2c0")));
    QCOMPARE(LitPattern(*form_).count(QLatin1Char('1')), 0);
    QCOMPARE(RowValues, TRowValues{});
    // The first release lights r2c0, so row 2 holds 16. The second release unlights it, back to
    // the zero line.
    const QStringList expected{QStringLiteral("byte <Array Name>[8] = {0, 0, 16, 0, 0, 0, 0, 0};"),
                               kZeroLine};
    QCOMPARE(lines, expected);
}

void TestMainWindow::foreignFillCountsAsLit() {
    QVERIFY(ShowAndActivate());
    // Red is neither colour of the scheme, so LitPattern reads the cell as lit.
    form_->Shape21->SetBrushColor(clRed); // row 4, column 0
    const QPoint at = PanelPoint(QStringLiteral("r4c0"));
    QTest::mousePress(form_->Panel1, Qt::LeftButton, {}, at);
    QTest::mouseRelease(form_->Panel1, Qt::LeftButton, {}, at);
    // The release treats the non-background fill as lit: it paints the background and subtracts
    // the weight 16 from row 4, which was 0.
    QCOMPARE(form_->Shape21->BrushColor(), clBlue);
    QCOMPARE(RowValues[4], -16);
    QCOMPARE(form_->Memo1->Text(), QStringLiteral("byte <Array Name>[8] = {0, 0, 0, 0, -16, 0, 0, 0};"));
    // Shape65 is the preview of row 4, column 0, and both its fill and its outline follow.
    QCOMPARE(form_->Shape65->BrushColor(), clBlue);
    QCOMPARE(form_->Shape65->PenColor(), clBlue);
}

// Equal colours: each release finds the background and adds the weight again.
void TestMainWindow::equalColoursAddEachRelease() {
    QVERIFY(ShowAndActivate());
    // With equal colours a lit cell still reads as background. Each release therefore adds the
    // weight again: 3 × 16 = 48 for row 0.
    TextColor = BackColor;
    const QPoint at = PanelPoint(QStringLiteral("r0c0"));
    for (int release = 0; release < 3; ++release)
        QTest::mouseClick(form_->Panel1, Qt::RightButton, {}, at);
    QCOMPARE(RowValues[0], 48);
    QCOMPARE(form_->Shape1->BrushColor(), BackColor);
    QCOMPARE(form_->Memo1->Text(), QStringLiteral("byte <Array Name>[8] = {48, 0, 0, 0, 0, 0, 0, 0};"));
}

void TestMainWindow::clear_data() {
    QTest::addColumn<QString>("lit");
    QTest::addColumn<int>("scheme"); // in force while clearing, index into the scheme buttons
    // Scheme indexes follow the list in schemeSwitch_data; 2 is Black on Grey.
    QTest::newRow("nothing lit") << QString(40, QLatin1Char('0')) << 0;
    QTest::newRow("some lit") << QStringLiteral("1000001000001000001000001000001000001000") << 0;
    QTest::newRow("everything lit, Black on Grey") << QString(40, QLatin1Char('1')) << 2;
}

// "Clear" paints all 80 fills and outlines with the background; the grid outlines keep
// that colour across a later scheme switch while the fills follow the scheme.
void TestMainWindow::clear() {
    QFETCH(QString, lit);
    QFETCH(int, scheme);
    // The scheme is chosen before lighting, so lit cells take that scheme's text colour.
    form_->SchemeButtons()[scheme]->SetChecked(true);
    Light(*form_, lit);
    // A stale text proves that "Clear" rebuilds the line itself.
    form_->Memo1->SetText(QStringLiteral("stale"));
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    const TColor back = kSchemes[scheme].Back;
    for (const auto& [fill, pen] : Colours(*form_)) {
        QCOMPARE(fill, back);
        QCOMPARE(pen, back);
    }
    QCOMPARE(RowValues, TRowValues{});
    QCOMPARE(form_->Memo1->Text(), kZeroLine);

    // Checking the button from code switches the scheme, as the black fills show. The outlines
    // stay in the colour "Clear" gave them.
    form_->RadioButton6->SetChecked(true); // Green on Black
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            QCOMPARE(form_->GridCell(row, col)->BrushColor(), clBlack);
            QCOMPARE(form_->GridCell(row, col)->PenColor(), back);
        }
    }
    QVERIFY(PreviewMirrorsGrid(*form_));
}

// --- The name field and "Copy"

void TestMainWindow::nameField() {
    QVERIFY(ShowAndActivate());
    // Typing goes through the focused name field with the window active.
    form_->Edit1->setFocus();
    // Shape7 is row 1, column 1, weight 8; the row is passed along with the cell.
    form_->ToggleCell(1, form_->Shape7); // row 1 holds 8
    const QString values = QStringLiteral("[8] = {0, 8, 0, 0, 0, 0, 0, 0};");
    QStringList seen;
    connect(form_->Memo1, &QTextEdit::textChanged, this, [&] {
        if (seen.isEmpty() || seen.last() != form_->Memo1->Text())
            seen << form_->Memo1->Text();
    });

    // One line per typed character. The space is kept in the name as typed.
    QTest::keyClicks(form_->Edit1, QStringLiteral("ab c"));
    const QStringList typed{QStringLiteral("byte a") + values, QStringLiteral("byte ab") + values,
                            QStringLiteral("byte ab ") + values, QStringLiteral("byte ab c") + values};
    QCOMPARE(seen, typed);

    // Four backspaces empty the field, and an empty name brings "<Array Name>" back.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(form_->Edit1, Qt::Key_Backspace);
    QCOMPARE(form_->Memo1->Text(), QStringLiteral("byte <Array Name>") + values);

    // Characters outside ASCII, brackets and the semicolon pass into the line unchanged.
    QGuiApplication::clipboard()->setText(QStringLiteral("\u00e4[;]"));
    QTest::keySequence(form_->Edit1, QKeySequence::Paste);
    QCOMPARE(form_->Memo1->Text(), QStringLiteral("byte \u00e4[;]") + values);

    // Undo takes the whole paste back, so the field is empty again.
    QTest::keySequence(form_->Edit1, QKeySequence::Undo);
    QCOMPARE(form_->Edit1->Text(), QString());
    QCOMPARE(form_->Memo1->Text(), QStringLiteral("byte <Array Name>") + values);

    // Redo restores the pasted name; selecting all and cutting moves it to the clipboard and
    // empties the field.
    QTest::keySequence(form_->Edit1, QKeySequence::Redo);
    QTest::keySequence(form_->Edit1, QKeySequence::SelectAll);
    QTest::keySequence(form_->Edit1, QKeySequence::Cut);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("\u00e4[;]"));
    QCOMPARE(form_->Memo1->Text(), QStringLiteral("byte <Array Name>") + values);

    // A change made from code counts as well.
    form_->Edit1->SetText(QStringLiteral("glyph"));
    QCOMPARE(form_->Memo1->Text(), QStringLiteral("byte glyph") + values);
}

void TestMainWindow::copy() {
    form_->Edit1->SetText(QStringLiteral("heart"));
    // Rows are read as five bits with the left cell worth 16. For example, "01010" gives 8 + 2 =
    // 10 and "01110" gives 8 + 4 + 2 = 14.
    Light(*form_, QStringLiteral("00000"
                                 "01010"
                                 "11111"
                                 "11111"
                                 "01110"
                                 "00100"
                                 "00000"
                                 "00000"));
    const QString line = QStringLiteral("byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};");
    QCOMPARE(form_->Memo1->Text(), line);
    // A different clipboard text beforehand, so the click must replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), line);
    // The whole text stays selected.
    QCOMPARE(form_->Memo1->SelText(), line);
}

// --- Schemes

void TestMainWindow::schemeSwitch_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("lit");
    const QString some = QStringLiteral("0101010101001100011000111000011110000011");
    const QString none(40, QLatin1Char('0'));
    const QString all(40, QLatin1Char('1'));
    // Indexes into the scheme buttons: 0 White on Blue, 1 Yellow on Green, 2 Black on Grey,
    // 3 Red on Black, 4 Black on Yellow, 5 Green on Black, 6 Black on Green.
    QTest::newRow("Black on Green to Green on Black") << 6 << 5 << some;
    QTest::newRow("Yellow on Green to Black on Yellow") << 1 << 4 << some;
    QTest::newRow("onto the scheme in force") << 0 << 0 << some;
    QTest::newRow("nothing lit") << 3 << 2 << none;
    QTest::newRow("everything lit") << 2 << 3 << all;
    // One row from White on Blue to each of the other six schemes, named by caption.
    for (int to = 1; to < 7; ++to)
        QTest::addRow("White on Blue to %s", kSchemes[to].Caption.data()) << 0 << to << some;
}

// Each button's handler switches to its own row of the scheme table; every cell keeps
// its lit state, the preview keeps mirroring the grid, the line does not change.
void TestMainWindow::schemeSwitch() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, lit);
    const auto buttons = form_->SchemeButtons();
    // The starting scheme is set first, so the lit cells carry its text colour before the switch.
    buttons[from]->SetChecked(true);
    Light(*form_, lit);
    const TRowValues values = RowValues;
    const QString line = form_->Memo1->Text();

    // The handler is called directly rather than through a click. This covers "from" equal to "to"
    // too, where a click on the selected button would run nothing.
    buttons[to]->OnClick(buttons[to]);

    QCOMPARE(BackColor, kSchemes[to].Back);
    QCOMPARE(TextColor, kSchemes[to].Text);
    QCOMPARE(form_->Panel2->Color(), kSchemes[to].Back);
    QCOMPARE(LitPattern(*form_), lit);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const bool on = lit[row * kCols + col] == QLatin1Char('1');
            // Lit cells take the new scheme's text colour and the others its background. Outlines
            // stay black.
            QCOMPARE(form_->GridCell(row, col)->BrushColor(), on ? kSchemes[to].Text : kSchemes[to].Back);
            QCOMPARE(form_->GridCell(row, col)->PenColor(), clBlack);
        }
    }
    QVERIFY(PreviewMirrorsGrid(*form_));
    QCOMPARE(RowValues, values);
    QCOMPARE(form_->Memo1->Text(), line);
}

// Clicking through all seven buttons and back gives the first fills again; each click
// runs its own handler once and leaves its button the only one selected and tab stop.
void TestMainWindow::tourThroughAllSchemes() {
    QVERIFY(ShowAndActivate());
    const auto buttons = form_->SchemeButtons();
    std::array<int, 7> runs{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Each handler is copied before it is replaced, and the wrapper counts a run, then calls
        // it. `i` is captured by value, so each wrapper counts its own button.
        TNotifyEvent handler = buttons[i]->OnClick;
        buttons[i]->OnClick = [&runs, i, handler](TObject* sender) {
            ++runs[i];
            handler(sender);
        };
    }
    Light(*form_, QStringLiteral("1100110011001100110011001100110011001100"));
    const auto start = Colours(*form_);
    const QString line = form_->Memo1->Text();

    // Each scheme is visited once, ending on index 0, the start scheme, so the fills must come
    // back to the snapshot.
    for (int index : {6, 3, 1, 5, 2, 4, 0}) {
        QTest::mouseClick(buttons[index], Qt::LeftButton);
        QTest::mouseClick(buttons[index], Qt::LeftButton); // the selected one runs nothing
        QCOMPARE(runs[index], 1);
        QCOMPARE(BackColor, kSchemes[index].Back);
        for (int other = 0; other < 7; ++other) {
            QCOMPARE(buttons[other]->Checked(), other == index);
            // Only the selected scheme button stays a tab stop after each click.
            QCOMPARE(TabStopOf(buttons[other]), other == index);
        }
    }
    QVERIFY(Colours(*form_) == start);
    QCOMPARE(form_->Memo1->Text(), line);
}

// A fill that is neither colour of the scheme stays; a preview cell's outline takes it.
void TestMainWindow::foreignFillKeepsItsColour() {
    // Shape12 is row 2, column 1 of the grid. RefreshOutput copies its fill to Shape54, its
    // preview.
    form_->Shape12->SetBrushColor(clFuchsia); // grid, row 2, column 1
    form_->RefreshOutput();
    // Shape80, the preview of row 7, column 0, is changed after the refresh, so it differs from
    // its grid cell.
    form_->Shape80->SetBrushColor(clTeal); // preview only, row 7, column 0
    // Black on Grey. Shape11, an unlit neighbour in row 2, takes its background, clSilver.
    form_->RadioButton3->SetChecked(true);
    QCOMPARE(form_->Shape12->BrushColor(), clFuchsia);
    QCOMPARE(form_->Shape54->BrushColor(), clFuchsia);
    QCOMPARE(form_->Shape54->PenColor(), clFuchsia);
    QCOMPARE(form_->Shape80->BrushColor(), clTeal);
    QCOMPARE(form_->Shape80->PenColor(), clTeal);
    QCOMPARE(form_->Shape11->BrushColor(), clSilver);
}

// --- Keyboard

void TestMainWindow::focusStartsOnCopy() {
    QVERIFY(ShowAndActivate());
    // With nothing lit, Return on the focused "Copy" copies the zero line.
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    QTest::keyClick(form_->Button1, Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), kZeroLine);
}

void TestMainWindow::tabCycle_data() {
    QTest::addColumn<int>("scheme"); // -1: none selected
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("visits");
    // Each list is the focus after each Tab. Only the selected scheme button is visited, and
    // neither panel is.
    QTest::newRow("White on Blue") << 0 << true << "Button1"
                                   << QStringList{"Memo1", "RadioButton1", "Button3",
                                                  "Edit1", "Button2",      "Button1"};
    QTest::newRow("White on Blue, backwards")
        << 0 << false << "Button1"
        << QStringList{"Button2", "Edit1", "Button3", "RadioButton1", "Memo1", "Button1"};
    QTest::newRow("Black on Grey") << 2 << true << "Edit1"
                                   << QStringList{"RadioButton3", "Button2", "Button1"};
    QTest::newRow("Green on Black") << 5 << true << "Edit1"
                                    << QStringList{"RadioButton6", "Button2", "Button1", "Memo1", "Button3"};
    QTest::newRow("none selected") << -1 << true << "Memo1"
                                   << QStringList{"Button3", "Edit1", "Button2", "Button1"};
}

void TestMainWindow::tabCycle() {
    QFETCH(int, scheme);
    QFETCH(bool, forward);
    QFETCH(QString, start);
    QFETCH(QStringList, visits);
    // Unchecking RadioButton1, the start selection, leaves no scheme button selected.
    if (scheme >= 0)
        form_->SchemeButtons()[scheme]->SetChecked(true);
    else
        form_->RadioButton1->SetChecked(false);
    // Recorded after the selection, so the check at the end shows that Tab moves focus without
    // changing the scheme.
    const TColor back = BackColor;
    QVERIFY(ShowAndActivate());
    form_->findChild<QWidget*>(start)->setFocus(Qt::TabFocusReason);
    QStringList seen;
    for (int step = 0; step < visits.size(); ++step) {
        // Each Tab goes to whatever holds the focus at that step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, visits);
    QCOMPARE(BackColor, back);
}

void TestMainWindow::arrowKeys_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    // Up or Down onto a scheme button selects it. The name field and the output box keep the arrow
    // keys for themselves.
    QTest::addColumn<int>("scheme"); // selected afterwards; RadioButton1 at start
    QTest::newRow("Copy, Down") << "Button1" << int(Qt::Key_Down) << "Memo1" << 0;
    QTest::newRow("Copy, Left wraps") << "Button1" << int(Qt::Key_Left) << "Button2" << 0;
    QTest::newRow("Clear, Right wraps") << "Button2" << int(Qt::Key_Right) << "Button1" << 0;
    QTest::newRow("Clear, Up selects") << "Button2" << int(Qt::Key_Up) << "RadioButton7" << 6;
    QTest::newRow("scheme, Down selects") << "RadioButton1" << int(Qt::Key_Down) << "RadioButton2" << 1;
    QTest::newRow("scheme, Up") << "RadioButton1" << int(Qt::Key_Up) << "Memo1" << 0;
    QTest::newRow("About, Up selects") << "Button3" << int(Qt::Key_Up) << "RadioButton2" << 1;
    QTest::newRow("About, Down") << "Button3" << int(Qt::Key_Down) << "Edit1" << 0;
    QTest::newRow("name field keeps Down") << "Edit1" << int(Qt::Key_Down) << "Edit1" << 0;
    QTest::newRow("name field keeps Left") << "Edit1" << int(Qt::Key_Left) << "Edit1" << 0;
    QTest::newRow("output box keeps Down") << "Memo1" << int(Qt::Key_Down) << "Memo1" << 0;
    QTest::newRow("output box keeps Right") << "Memo1" << int(Qt::Key_Right) << "Memo1" << 0;
}

void TestMainWindow::arrowKeys() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, focus);
    QFETCH(int, scheme);
    QVERIFY(ShowAndActivate());
    auto* control = form_->findChild<QWidget*>(start);
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, static_cast<Qt::Key>(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(form_->SchemeButtons()[i]->Checked(), i == scheme);
    // BackColor follows the selection, so an arrow key that selects also switches the scheme.
    QCOMPARE(BackColor, kSchemes[scheme].Back);
}

void TestMainWindow::enterAndSpace_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<bool>("cleared");
    const int none = Qt::NoModifier;
    QTest::newRow("Copy, Return") << "Button1" << int(Qt::Key_Return) << none << true << false;
    QTest::newRow("Copy, keypad Enter")
        << "Button1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false;
    QTest::newRow("Copy, Space") << "Button1" << int(Qt::Key_Space) << none << true << false;
    QTest::newRow("Copy, Escape") << "Button1" << int(Qt::Key_Escape) << none << false << false;
    QTest::newRow("Clear, Return") << "Button2" << int(Qt::Key_Return) << none << false << true;
    QTest::newRow("Clear, Space") << "Button2" << int(Qt::Key_Space) << none << false << true;
    QTest::newRow("name field, Return") << "Edit1" << int(Qt::Key_Return) << none << false << false;
    QTest::newRow("name field, keypad Enter")
        << "Edit1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << false;
    QTest::newRow("name field, Escape") << "Edit1" << int(Qt::Key_Escape) << none << false << false;
    QTest::newRow("scheme, Return") << "RadioButton1" << int(Qt::Key_Return) << none << false << false;
}

// Enter and Space press the focused push button; elsewhere Enter and Esc do nothing.
void TestMainWindow::enterAndSpace() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, copied);
    QFETCH(bool, cleared);
    QVERIFY(ShowAndActivate());
    // Shape1 is row 0, column 0, weight 16. A lit row makes "Clear" show as RowValues[0] falling
    // to 0.
    form_->ToggleCell(0, form_->Shape1);
    const QString line = form_->Memo1->Text();
    // A marker text that only a copy would replace.
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    auto* widget = form_->findChild<QWidget*>(control);
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(QGuiApplication::clipboard()->text(), copied ? line : QStringLiteral("untouched"));
    QCOMPARE(RowValues[0], cleared ? 0 : 16);
    // The key leaves focus where it was, Escape does not close the window, and none of the keys
    // types into the name field.
    QCOMPARE(QApplication::focusWidget(), widget);
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->Edit1->Text(), QString());
}

// QTEST_MAIN builds the QApplication that MakeTestApplication's application object is made on.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
