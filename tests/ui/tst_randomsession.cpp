// A long random session on the main window, driven the way a user drives it: mouse presses and releases
// of every button over cells, gaps and the frame, chords and double clicks, typing and deleting in the name
// field, the scheme buttons by mouse, keyboard and code, "Clear" and "Copy". After every event the window
// must agree with a small model of the character (which cells are lit, which scheme is in force) and with
// itself (row values, fills, preview, line, one selected scheme).
//
// GLYPHKILN_SEED=<n> repeats a session; GLYPHKILN_EVENTS=<n> makes it longer or shorter.
#include "platform/ExePath.h"
#include "schemes/Schemes.h"
#include "tests/support/Files.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/TestApplication.h"

#include <QtTest/QtTest>

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <random>

namespace {

constexpr int kDefaultEvents = 4000;
constexpr std::size_t kEventsShown = 12;

struct Cell {
    int Row;
    int Col;
};

// What the session expects, kept apart from the window.
struct Model {
    std::array<std::array<bool, kCols>, kRows> Lit{};
    int Scheme = 0;               // RadioButton1 after a start without a settings file
    TColor GridOutline = clBlack; // as designed, until "Clear" gives the cells the background
};

} // namespace

class TestRandomSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void longSession();

private:
    // One random user action; returns what it did, for the failure message.
    QString RandomEvent();
    QString MouseOnGrid();
    QString ChordOnGrid();
    QString DoubleClickOnGrid();
    QString NameField();
    QString SchemeByMouse();
    QString Keyboard();
    QString SchemeFromCode();
    QString Command();

    QPoint RandomPanelPoint();
    std::optional<Cell> CellAt(QPoint point) const;
    void Toggle(std::optional<Cell> cell);
    void FollowFocusedScheme();
    // Empty when the window agrees with the model and with itself.
    QString Problem() const;

    std::unique_ptr<TApplication> app_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<TForm1> form_;
    QStringList reports_;
    std::mt19937 rng_;
    Model model_;
    bool copied_ = false;
};

void TestRandomSession::initTestCase() {
    app_ = MakeTestApplication([this](const QString&, const QString& text) { reports_ << text; });
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    PlaceProgramIn(*folder_);
}

void TestRandomSession::cleanupTestCase() {
    form_.reset();
    Form1 = nullptr;
    SetExecutablePathForTesting(std::string());
}

void TestRandomSession::longSession() {
    bool seeded = false;
    const unsigned seed = qEnvironmentVariable("GLYPHKILN_SEED").toUInt(&seeded);
    const unsigned usedSeed = seeded ? seed : std::random_device{}();
    bool counted = false;
    const int events = qEnvironmentVariable("GLYPHKILN_EVENTS").toInt(&counted);
    rng_.seed(usedSeed);

    // A start without a settings file.
    form_ = StartMainWindow();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));

    std::deque<QString> recent;
    QString problem = Problem();
    const int total = counted ? events : kDefaultEvents;
    for (int event = 1; event <= total && problem.isEmpty(); ++event) {
        copied_ = false;
        recent.push_back(QStringLiteral("%1: %2").arg(event).arg(RandomEvent()));
        if (recent.size() > kEventsShown)
            recent.pop_front();
        problem = Problem();
    }
    if (!problem.isEmpty()) {
        QStringList lines{problem, QStringLiteral("last events:")};
        lines.append(QStringList(recent.begin(), recent.end()));
        lines << QStringLiteral("repeat with GLYPHKILN_SEED=%1").arg(usedSeed);
        QFAIL(qPrintable(lines.join(QStringLiteral("\n  "))));
    }
}

QString TestRandomSession::RandomEvent() {
    switch (std::uniform_int_distribution<int>(0, 19)(rng_)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return MouseOnGrid();
    case 7:
        return ChordOnGrid();
    case 8:
        return DoubleClickOnGrid();
    case 9:
    case 10:
    case 11:
        return NameField();
    case 12:
    case 13:
        return SchemeByMouse();
    case 14:
    case 15:
    case 16:
        return Keyboard();
    case 17:
        return SchemeFromCode();
    default:
        return Command();
    }
}

// Inside a cell most of the time, anywhere on the panel (gaps, frame) often, off the panel now and then.
QPoint TestRandomSession::RandomPanelPoint() {
    const int where = std::uniform_int_distribution<int>(0, 9)(rng_);
    if (where < 6) {
        const QRect cell = form_
                               ->GridCell(std::uniform_int_distribution<int>(0, kRows - 1)(rng_),
                                          std::uniform_int_distribution<int>(0, kCols - 1)(rng_))
                               ->geometry();
        return {std::uniform_int_distribution<int>(cell.left(), cell.right())(rng_),
                std::uniform_int_distribution<int>(cell.top(), cell.bottom())(rng_)};
    }
    const QRect panel = form_->Panel1->rect();
    if (where < 9) {
        const QPoint point(std::uniform_int_distribution<int>(panel.left(), panel.right())(rng_),
                           std::uniform_int_distribution<int>(panel.top(), panel.bottom())(rng_));
        // QTest takes (0, 0) for "no position" and aims at the widget's centre instead: the corner's
        // neighbour stands for it (GLYPHKILN_SEED=900228711 released there onto a cell).
        return point.isNull() ? QPoint(1, 0) : point;
    }
    return {std::uniform_int_distribution<int>(-60, panel.right() + 60)(rng_), panel.bottom() + 10};
}

std::optional<Cell> TestRandomSession::CellAt(QPoint point) const {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            if (form_->GridCell(row, col)->geometry().contains(point))
                return Cell{row, col};
    return std::nullopt;
}

void TestRandomSession::Toggle(std::optional<Cell> cell) {
    if (cell)
        model_.Lit[cell->Row][cell->Col] = !model_.Lit[cell->Row][cell->Col];
}

namespace {

const std::array<Qt::MouseButton, 3> kButtons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

QString NameOf(Qt::MouseButton button) {
    return button == Qt::LeftButton    ? QStringLiteral("left")
           : button == Qt::RightButton ? QStringLiteral("right")
                                       : QStringLiteral("middle");
}

QString Where(QPoint point) {
    return QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y());
}

} // namespace

// A press and a release, possibly far apart. A left press captures the cell it began on (or, begun on the
// panel itself, no cell); the other buttons toggle the cell under the release.
QString TestRandomSession::MouseOnGrid() {
    const Qt::MouseButton button = kButtons[std::uniform_int_distribution<std::size_t>(0, 2)(rng_)];
    // Any of Shift, Ctrl and Alt: the three flags are neighbouring bits.
    const auto modifiers =
        Qt::KeyboardModifiers::fromInt(std::uniform_int_distribution<int>(0, 7)(rng_) * Qt::ShiftModifier);
    const QPoint press = RandomPanelPoint();
    const QPoint release = std::uniform_int_distribution<int>(0, 2)(rng_) == 0 ? press : RandomPanelPoint();
    QTest::mousePress(form_->Panel1, button, modifiers, press);
    QTest::mouseRelease(form_->Panel1, button, modifiers, release);
    Toggle(CellAt(button == Qt::LeftButton ? press : release));
    return QStringLiteral("%1 button pressed at %2, released at %3")
        .arg(NameOf(button), Where(press), Where(release));
}

// A right or middle click while the left button is held: it toggles its own cell, then the left release
// toggles the cell the left press began on.
QString TestRandomSession::ChordOnGrid() {
    const Qt::MouseButton other = kButtons[std::uniform_int_distribution<std::size_t>(1, 2)(rng_)];
    const QPoint leftPress = RandomPanelPoint();
    const QPoint otherPoint = RandomPanelPoint();
    const QPoint leftRelease = RandomPanelPoint();
    QTest::mousePress(form_->Panel1, Qt::LeftButton, {}, leftPress);
    QTest::mousePress(form_->Panel1, other, {}, otherPoint);
    QTest::mouseRelease(form_->Panel1, other, {}, otherPoint);
    QTest::mouseRelease(form_->Panel1, Qt::LeftButton, {}, leftRelease);
    Toggle(CellAt(otherPoint));
    Toggle(CellAt(leftPress));
    return QStringLiteral("left pressed at %1, %2 clicked at %3, left released at %4")
        .arg(Where(leftPress), NameOf(other), Where(otherPoint), Where(leftRelease));
}

// What the window system delivers: press, release, double-click press, release. Two releases on one
// cell: it ends as it was.
QString TestRandomSession::DoubleClickOnGrid() {
    const Qt::MouseButton button = kButtons[std::uniform_int_distribution<std::size_t>(0, 2)(rng_)];
    const QPoint point = RandomPanelPoint();
    QTest::mousePress(form_->Panel1, button, {}, point);
    QTest::mouseRelease(form_->Panel1, button, {}, point);
    QTest::mouseDClick(form_->Panel1, button, {}, point);
    QTest::mouseRelease(form_->Panel1, button, {}, point);
    return QStringLiteral("%1 double click at %2").arg(NameOf(button), Where(point));
}

QString TestRandomSession::NameField() {
    static const QString kLetters = QStringLiteral("abcXYZ_09 [];{}=<>\"'\\é字Ω");
    TEdit* edit = form_->Edit1;
    if (QApplication::focusWidget() != edit)
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    switch (std::uniform_int_distribution<int>(0, 8)(rng_)) {
    case 0:
    case 1:
    case 2: {
        QString text;
        for (int n = std::uniform_int_distribution<int>(1, 6)(rng_); n > 0; --n) {
            const QString letter(
                kLetters[std::uniform_int_distribution<qsizetype>(0, kLetters.size() - 1)(rng_)]);
            // QTest's own typing knows Latin-1 only: send the text as a keyboard layout would.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, letter);
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
            text += letter;
        }
        return QStringLiteral("typed \"%1\"").arg(text);
    }
    case 3: {
        const int count = std::uniform_int_distribution<int>(1, 4)(rng_);
        for (int n = 0; n < count; ++n)
            QTest::keyClick(edit, Qt::Key_Backspace);
        return QStringLiteral("%1 x Backspace").arg(count);
    }
    case 4:
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        return QStringLiteral("Home, Delete");
    // The clipboard often holds the line itself after "Copy": a long name full of brackets and commas.
    case 5:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return QStringLiteral("Ctrl+V");
    case 6:
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        return QStringLiteral("Ctrl+Z");
    case 7:
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        return QStringLiteral("Shift+Home, Ctrl+X");
    default:
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        return QStringLiteral("Ctrl+A, Delete");
    }
}

// A click on a scheme button selects it; a double click selects it once; a press that leaves the button
// before the release only gives it the focus.
QString TestRandomSession::SchemeByMouse() {
    const int scheme = std::uniform_int_distribution<int>(0, 6)(rng_);
    TRadioButton* button = form_->SchemeButtons()[static_cast<std::size_t>(scheme)];
    const QPoint inside = button->rect().center();
    switch (std::uniform_int_distribution<int>(0, 3)(rng_)) {
    case 0:
        QTest::mousePress(button, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(inside.x(), -20));
        return QStringLiteral("RadioButton%1 pressed, released outside").arg(scheme + 1);
    case 1:
        QTest::mousePress(button, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
        QTest::mouseDClick(button, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
        model_.Scheme = scheme;
        return QStringLiteral("RadioButton%1 double-clicked").arg(scheme + 1);
    default:
        QTest::mouseClick(button, Qt::LeftButton, {}, inside);
        model_.Scheme = scheme;
        return QStringLiteral("RadioButton%1 clicked").arg(scheme + 1);
    }
}

// The focus arriving on an unselected scheme button selects it.
void TestRandomSession::FollowFocusedScheme() {
    const TSchemeButtons buttons = form_->SchemeButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (QApplication::focusWidget() == buttons[i])
            model_.Scheme = static_cast<int>(i);
}

// Arrow keys, Tab, Shift+Tab, Space and Enter wherever the focus is. "About..." would open a modal window,
// so it is never pressed.
QString TestRandomSession::Keyboard() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        focus = form_.get();
    struct Key {
        Qt::Key Code;
        Qt::KeyboardModifiers Modifiers;
        const char* Name;
    };
    static const std::array<Key, 8> kKeys{{{Qt::Key_Right, {}, "Right"},
                                           {Qt::Key_Down, {}, "Down"},
                                           {Qt::Key_Left, {}, "Left"},
                                           {Qt::Key_Up, {}, "Up"},
                                           {Qt::Key_Tab, {}, "Tab"},
                                           {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
                                           {Qt::Key_Space, {}, "Space"},
                                           {Qt::Key_Return, {}, "Return"}}};
    const bool onAbout = focus == form_->Button3;
    const Key& key = kKeys[std::uniform_int_distribution<std::size_t>(0, onAbout ? 5 : 7)(rng_)];
    const QString name = focus->objectName();
    const bool pressesButton = key.Code == Qt::Key_Space || key.Code == Qt::Key_Return;
    QTest::keyClick(focus, key.Code, key.Modifiers);
    if (pressesButton) {
        if (focus == form_->Button2) {
            model_.Lit = {};
            model_.GridOutline = BackColor;
        }
        copied_ = focus == form_->Button1;
        if (key.Code == Qt::Key_Space)
            for (std::size_t i = 0; i < 7; ++i)
                if (focus == form_->SchemeButtons()[i])
                    model_.Scheme = static_cast<int>(i);
    } else {
        FollowFocusedScheme();
    }
    return QStringLiteral("%1 on %2").arg(QLatin1String(key.Name), name);
}

QString TestRandomSession::SchemeFromCode() {
    const int scheme = std::uniform_int_distribution<int>(0, 6)(rng_);
    form_->SchemeButtons()[static_cast<std::size_t>(scheme)]->SetChecked(true);
    model_.Scheme = scheme;
    return QStringLiteral("RadioButton%1 set from code").arg(scheme + 1);
}

QString TestRandomSession::Command() {
    const int choice = std::uniform_int_distribution<int>(0, 4)(rng_);
    if (choice == 0) {
        // Pressed, then the pointer leaves the button before the release: no command.
        TButton* button =
            std::uniform_int_distribution<int>(0, 1)(rng_) == 0 ? form_->Button1 : form_->Button2;
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-30, -30));
        return button->objectName() + QStringLiteral(" pressed, released outside");
    }
    if (choice <= 2) {
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        copied_ = true;
        return QStringLiteral("Copy clicked");
    }
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    model_.Lit = {};
    model_.GridOutline = BackColor;
    return QStringLiteral("Clear clicked");
}

QString TestRandomSession::Problem() const {
    if (!reports_.isEmpty())
        return QStringLiteral("an error was reported: ") + reports_.join(QStringLiteral(" | "));
    const TSchemeButtons buttons = form_->SchemeButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->Checked() != (static_cast<int>(i) == model_.Scheme))
            return QStringLiteral("RadioButton%1 should be %2")
                .arg(i + 1)
                .arg(buttons[i]->Checked() ? "clear" : "selected");
    const TScheme& scheme = kSchemes[static_cast<std::size_t>(model_.Scheme)];
    if (BackColor != scheme.Back || TextColor != scheme.Text || form_->Panel2->Color() != scheme.Back)
        return QStringLiteral("colours %1/%2, panel %3 are not those of \"%4\"")
            .arg(BackColor, 0, 16)
            .arg(TextColor, 0, 16)
            .arg(form_->Panel2->Color(), 0, 16)
            .arg(QString::fromUtf8(scheme.Caption.data(), static_cast<qsizetype>(scheme.Caption.size())));

    for (int row = 0; row < kRows; ++row) {
        std::int32_t sum = 0;
        for (int col = 0; col < kCols; ++col) {
            const TShape* cell = form_->GridCell(row, col);
            const TShape* preview = form_->PreviewCell(row, col);
            const TColor fill = cell->BrushColor();
            const QString at = QStringLiteral("row %1, column %2: ").arg(row).arg(col);
            if (fill != BackColor && fill != TextColor)
                return at + QStringLiteral("fill %1 is neither colour of the scheme").arg(fill, 0, 16);
            if ((fill == TextColor) != model_.Lit[row][col])
                return at + (model_.Lit[row][col] ? QStringLiteral("should be lit")
                                                  : QStringLiteral("should be dark"));
            if (cell->PenColor() != model_.GridOutline)
                return at + QStringLiteral("outline %1, expected %2")
                                .arg(cell->PenColor(), 0, 16)
                                .arg(model_.GridOutline, 0, 16);
            if (preview->BrushColor() != fill || preview->PenColor() != fill)
                return at + QStringLiteral("the preview does not mirror the grid");
            if (fill != BackColor)
                sum += cell->Tag;
        }
        if (RowValues[row] != sum)
            return QStringLiteral("row %1 is %2, its lit cells weigh %3")
                .arg(row)
                .arg(RowValues[row])
                .arg(sum);
    }

    const QString line =
        QString::fromStdString(DeclarationLine(form_->Edit1->Text().toStdString(), RowValues));
    if (form_->Memo1->Text() != line)
        return QStringLiteral("the line is \"%1\", expected \"%2\"").arg(form_->Memo1->Text(), line);
    if (copied_ && QGuiApplication::clipboard()->text() != line)
        return QStringLiteral("the clipboard holds \"%1\"").arg(QGuiApplication::clipboard()->text());
    return {};
}

QTEST_MAIN(TestRandomSession)
#include "tst_randomsession.moc"
