// The platform controls on their own: the scheme-button group rules and the default
// error report, on a small form built the way a designed window is.
#include "base/Exceptions.h"
#include "platform/Forms.h"
#include "tests/support/Reports.h"
#include "tests/support/TestApplication.h"

#include <QtGui/QClipboard>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtTest/QtTest>

#include <array>
#include <memory>
#include <vector>

namespace {

// A push button, three grouped radio buttons (the first selected at design) and a text
// field, in that tab order. Each radio button counts the runs of its OnClick.
struct GroupForm {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>();
    TButton* Button = new TButton(Form.get());
    std::array<TRadioButton*, 3> Radios{};
    TEdit* Edit = new TEdit(Form.get());
    std::array<int, 3> Runs{};

    GroupForm() {
        Form->SetClientSize(200, 150);
        SetDesignBounds(Button, 8, 8, 75, 25);
        SetTabOrder(Button, 0);
        for (int i = 0; i < 3; ++i) {
            Radios[i] = new TRadioButton(Form.get());
            Radios[i]->SetCaption(QStringLiteral("Option %1").arg(i + 1));
            SetDesignBounds(Radios[i], 8, 40 + 20 * i, 100, 17);
            SetTabOrder(Radios[i], 1 + i);
        }
        // Selected at design, before any handler is attached.
        Radios[0]->SetChecked(true);
        for (int i = 0; i < 3; ++i)
            Radios[i]->OnClick = [this, i](TObject*) { ++Runs[i]; };
        SetDesignBounds(Edit, 8, 110, 100, 23);
        SetTabOrder(Edit, 4);
    }

    bool ShowAndActivate() {
        Form->show();
        Form->activateWindow();
        return QTest::qWaitForWindowActive(Form.get());
    }
};

// Which buttons are selected, and which are tab stops, as "100" strings.
QString Selected(const std::array<TRadioButton*, 3>& radios) {
    QString marks;
    for (const TRadioButton* radio : radios)
        marks += radio->Checked() ? QLatin1Char('1') : QLatin1Char('0');
    return marks;
}

QString TabStops(const std::array<TRadioButton*, 3>& radios) {
    QString marks;
    for (const TRadioButton* radio : radios)
        marks +=
            TabStopOf(radio) && radio->focusPolicy() == Qt::StrongFocus ? QLatin1Char('1') : QLatin1Char('0');
    return marks;
}

// What the window system delivers for a double click: press, release, double-click
// press, release. (QTest::mouseDClick on a widget sends the third event only.)
void DoubleClick(QWidget* widget, QPoint position = QPoint()) {
    QTest::mousePress(widget, Qt::LeftButton, {}, position);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
}

using Runs = std::array<int, 3>;

} // namespace

Q_DECLARE_METATYPE(Runs)

class TestControls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void clickSelectsOnce_data();
    void clickSelectsOnce();
    void spaceSelectsFocusedButton();
    void arrowArrivalSelects();
    void pressLeavingButtonFocusesOnly();
    void selectFromCodeBeforeShowing();
    void deselectFromCodeLeavesNone();
    void pasteKeepsFirstLine_data();
    void pasteKeepsFirstLine();
    void longMemoTextWhole();

    void errorReportText_data();
    void errorReportText();
    void handlerFailureIsReported_data();
    void handlerFailureIsReported();

private:
    std::unique_ptr<TApplication> app_;
    std::vector<Report> reports_;
};

void TestControls::initTestCase() {
    app_ = MakeTestApplication([this](const QString& title, const QString& text) {
        reports_.push_back({title, text});
    });
}

void TestControls::init() {
    reports_.clear();
}

// A click on a button of the group, given by index; -1 for none.
void TestControls::pasteKeepsFirstLine_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");

    QTest::newRow("one line") << "" << 0 << "heart"
                              << "heart";
    QTest::newRow("LF") << "" << 0 << "heart\nsmile\n"
                        << "heart";
    QTest::newRow("CRLF") << "" << 0 << "heart\r\nsmile"
                          << "heart";
    QTest::newRow("CR") << "" << 0 << "heart\rsmile"
                        << "heart";
    QTest::newRow("paragraph separator") << "" << 0 << QString("heart") + QChar(0x2029) + "smile"
                                         << "heart";
    QTest::newRow("into the middle") << "ab" << 1 << "X\nY"
                                     << "aXb";
    QTest::newRow("line break first") << "ab" << 2 << "\nY"
                                      << "ab";
}

// A pasted name with line breaks would make the declaration line span several lines.
void TestControls::pasteKeepsFirstLine() {
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, after);

    GroupForm group;
    int changes = 0;
    group.Edit->SetText(before);
    group.Edit->OnChange = [&](TObject*) { ++changes; };
    group.Edit->setCursorPosition(cursor);
    QGuiApplication::clipboard()->setText(pasted);
    group.Edit->paste();
    QCOMPARE(group.Edit->Text(), after);
    QCOMPARE(group.Edit->cursorPosition(), cursor + static_cast<int>(after.size() - before.size()));
    QVERIFY(changes <= 2);
}

// A memo with a very long line lays out only its start until it is used; what shows, what Text() gives and
// what a copy takes are those of the whole text.
void TestControls::longMemoTextWhole() {
    TForm form;
    form.SetClientSize(411, 100);
    auto* memo = new TMemo(&form);
    SetDesignBounds(memo, 6, 8, 397, 45);
    memo->SetFont({QStringLiteral("Courier New"), 12, clBlack});
    memo->SetReadOnly(true);
    auto* button = new TButton(&form);
    SetDesignBounds(button, 6, 60, 75, 25);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    button->setFocus();

    const QString text = "byte " + QString(32000, QLatin1Char('a')) + "[8] = {0, 0, 0, 0, 0, 0, 0, 0};";
    const auto firstLines = [memo] {
        memo->document()->size(); // laid out
        const QTextBlock block = memo->document()->firstBlock();
        QStringList lines;
        for (int i = 0; i < 3 && i < block.layout()->lineCount(); ++i)
            lines << block.text().mid(block.layout()->lineAt(i).textStart(),
                                      block.layout()->lineAt(i).textLength());
        return lines;
    };
    memo->SetText(text);
    const QStringList shown = firstLines();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.first(), QStringLiteral("byte "));
    QCOMPARE(memo->Text(), text);
    memo->SelectAll();
    QCOMPARE(memo->SelText(), text);

    memo->setFocus(); // in use: the whole text, laid out the same
    QCOMPARE(memo->document()->toPlainText(), text);
    QCOMPARE(firstLines(), shown);
    memo->SelectAll();
    QCOMPARE(memo->SelText(), text);
}

void TestControls::clickSelectsOnce_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<Runs>("runs");
    QTest::newRow("click unselected") << 2 << false << "001" << Runs{0, 0, 1};
    QTest::newRow("double-click unselected") << 1 << true << "010" << Runs{0, 1, 0};
    QTest::newRow("click selected") << 0 << false << "100" << Runs{0, 0, 0};
    QTest::newRow("double-click selected") << 0 << true << "100" << Runs{0, 0, 0};
}

void TestControls::clickSelectsOnce() {
    QFETCH(int, target);
    QFETCH(bool, doubleClick);
    QFETCH(QString, selected);
    QFETCH(Runs, runs);
    GroupForm group;
    QVERIFY(group.ShowAndActivate());
    if (doubleClick)
        DoubleClick(group.Radios[target]);
    else
        QTest::mouseClick(group.Radios[target], Qt::LeftButton);
    QCOMPARE(Selected(group.Radios), selected);
    QCOMPARE(TabStops(group.Radios), selected);
    QCOMPARE(group.Runs, runs);
    QVERIFY(reports_.empty());
}

void TestControls::spaceSelectsFocusedButton() {
    GroupForm group;
    QVERIFY(group.ShowAndActivate());
    // A mouse press gives the focus without selecting (see below); Space then selects.
    group.Radios[1]->setFocus(Qt::MouseFocusReason);
    QCOMPARE(Selected(group.Radios), QStringLiteral("100"));
    QTest::keyClick(group.Radios[1], Qt::Key_Space);
    QCOMPARE(Selected(group.Radios), QStringLiteral("010"));
    QCOMPARE(group.Runs, (Runs{0, 1, 0}));
    // Space on the selected button runs nothing.
    QTest::keyClick(group.Radios[1], Qt::Key_Space);
    QCOMPARE(group.Runs, (Runs{0, 1, 0}));
}

// The arrow keys step through the tab order, tab stop or not; arriving on an unselected
// button selects it and runs its handler.
void TestControls::arrowArrivalSelects() {
    GroupForm group;
    QVERIFY(group.ShowAndActivate());
    group.Radios[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(group.Radios[0], Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), group.Radios[1]);
    QCOMPARE(Selected(group.Radios), QStringLiteral("010"));
    QTest::keyClick(group.Radios[1], Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), group.Radios[2]);
    QTest::keyClick(group.Radios[2], Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), group.Edit);
    QCOMPARE(Selected(group.Radios), QStringLiteral("001"));
    QCOMPARE(group.Runs, (Runs{0, 1, 1}));
    // From the push button, Up wraps round to the last control and Down reaches the group.
    group.Button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(group.Button, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), group.Edit);
    group.Button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(group.Button, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), group.Radios[0]);
    QCOMPARE(Selected(group.Radios), QStringLiteral("100"));
    QCOMPARE(group.Runs, (Runs{1, 1, 1}));
}

void TestControls::pressLeavingButtonFocusesOnly() {
    GroupForm group;
    QVERIFY(group.ShowAndActivate());
    TRadioButton* radio = group.Radios[2];
    const QPoint outside(radio->width() + 30, radio->height() / 2);
    QTest::mousePress(radio, Qt::LeftButton);
    QTest::mouseMove(radio, outside);
    QTest::mouseRelease(radio, Qt::LeftButton, {}, outside);
    QCOMPARE(QApplication::focusWidget(), radio);
    QCOMPARE(Selected(group.Radios), QStringLiteral("100"));
    QCOMPARE(TabStops(group.Radios), QStringLiteral("100"));
    QCOMPARE(group.Runs, (Runs{0, 0, 0}));
}

// Start-up selects a stored button from code before the window is ever shown, and relies
// on its handler running.
void TestControls::selectFromCodeBeforeShowing() {
    GroupForm group;
    group.Radios[2]->SetChecked(true);
    QCOMPARE(Selected(group.Radios), QStringLiteral("001"));
    QCOMPARE(TabStops(group.Radios), QStringLiteral("001"));
    QCOMPARE(group.Runs, (Runs{0, 0, 1}));
    group.Radios[2]->SetChecked(true);
    QCOMPARE(group.Runs, (Runs{0, 0, 1}));
    QVERIFY(!group.Form->isVisible());
}

void TestControls::deselectFromCodeLeavesNone() {
    GroupForm group;
    group.Radios[0]->SetChecked(false);
    QCOMPARE(Selected(group.Radios), QStringLiteral("000"));
    QCOMPARE(TabStops(group.Radios), QStringLiteral("000"));
    QCOMPARE(group.Runs, (Runs{0, 0, 0}));
    // With none a tab stop, Tab passes the whole group.
    QVERIFY(group.ShowAndActivate());
    group.Button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(group.Button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), group.Edit);
    QTest::keyClick(group.Edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), group.Button);
    QCOMPARE(Selected(group.Radios), QStringLiteral("000"));
}

void TestControls::errorReportText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("ends in full stop") << "Done."
                                       << "Done.";
    QTest::newRow("ends in letter") << "abc"
                                    << "abc.";
    QTest::newRow("ends in digit") << "code 7"
                                   << "code 7.";
    // '-' sorts before '.', '/' after it.
    QTest::newRow("ends in minus") << "ends with -"
                                   << "ends with -";
    QTest::newRow("ends in slash") << "ends with /"
                                   << "ends with /.";
    QTest::newRow("ends in space") << "trailing "
                                   << "trailing ";
    QTest::newRow("ends in exclamation") << "Stop!"
                                         << "Stop!";
    QTest::newRow("ends in non-ASCII")
        << QStringLiteral("Gr\u00fc\u00df") << QStringLiteral("Gr\u00fc\u00df.");
}

void TestControls::errorReportText() {
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(TApplication::ErrorReportText(message), expected);
}

void TestControls::handlerFailureIsReported_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("conversion") << 0 << QByteArray("'zz' is not a valid integer value")
                                << "'zz' is not a valid integer value.";
    QTest::newRow("settings file") << 1 << QByteArray("Unable to write to /ro/tst.ini")
                                   << "Unable to write to /ro/tst.ini.";
    QTest::newRow("empty message") << 2 << QByteArray() << "";
}

// A failing click handler is reported once, titled with the application's title; the rest
// of that handler is skipped and the next click runs normally.
void TestControls::handlerFailureIsReported() {
    QFETCH(int, kind);
    QFETCH(QByteArray, message);
    QFETCH(QString, expected);
    GroupForm group;
    QVERIFY(group.ShowAndActivate());
    bool fail = true;
    int started = 0;
    int finished = 0;
    group.Button->OnClick = [&](TObject*) {
        ++started;
        if (fail) {
            const std::string text = message.toStdString();
            if (kind == 0)
                throw EConvertError(text);
            if (kind == 1)
                throw EIniFileException(text);
            throw Exception(text);
        }
        ++finished;
    };
    QTest::mouseClick(group.Button, Qt::LeftButton);
    QCOMPARE(started, 1);
    QCOMPARE(finished, 0);
    QCOMPARE(reports_.size(), std::size_t{1});
    QCOMPARE(reports_[0].Title, QStringLiteral("Glyphkiln"));
    QCOMPARE(reports_[0].Text, expected);
    QVERIFY(group.Form->isVisible());

    fail = false;
    QTest::mouseClick(group.Button, Qt::LeftButton);
    QCOMPARE(started, 2);
    QCOMPARE(finished, 1);
    QCOMPARE(reports_.size(), std::size_t{1});
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
