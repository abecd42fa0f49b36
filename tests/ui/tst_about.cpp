// The About window: where "About..." puts it, what it says and how it is laid out,
// and how its modal showing ends.
#include "ui/Unit2.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QWindow>
#include <QtTest/QtTest>

#include <functional>

// How a test ends the About window's showing.
using TCloser = std::function<void(TForm2*)>;
Q_DECLARE_METATYPE(TCloser)

namespace {

// Runs `action` once the modal loop is running, then shows the window modally.
// A watchdog ends every event loop if the window never closes, so a broken close
// fails the test instead of hanging it; the later tests then need the loops'
// quit state cleared, which only a full run of the application's loop does.
bool ShowModalWhile(TForm& form, const std::function<void()>& action, TModalResult* result = nullptr) {
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    QTimer::singleShot(0, &form, action);
    const TModalResult modalResult = form.ShowModal();
    if (result != nullptr)
        *result = modalResult;
    if (timedOut) {
        form.hide();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    return !timedOut;
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void placement_data();
    void placement();
    void text();
    void layout_data();
    void layout();
    void window();
    void tabOrder();
    void focusOnCloseAtEveryShowing();
    void closing_data();
    void closing();
    void escapeLeavesItOpen();

private:
    TForm2* form_ = nullptr;
};

void TestAbout::init() {
    form_ = new TForm2;
}

void TestAbout::cleanup() {
    delete form_;
    form_ = nullptr;
}

void TestAbout::placement_data() {
    QTest::addColumn<int>("mainLeft");
    QTest::addColumn<int>("mainTop");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("beside the main window") << 100 << 100 << 1920 << QPoint(110, 150);
    QTest::newRow("main window off the left edge: Left raised to 10")
        << -50 << 300 << 1920 << QPoint(10, 350);
    QTest::newRow("near the right edge: 600 pixels kept free") << 1500 << 100 << 1920 << QPoint(1320, 150);
    QTest::newRow("1024 screen") << 500 << 100 << 1024 << QPoint(424, 150);
    QTest::newRow("600 screen, main window at 0") << 0 << 0 << 600 << QPoint(0, 50);
    QTest::newRow("600 screen, main window at 300") << 300 << 20 << 600 << QPoint(0, 70);
    QTest::newRow("600 screen, main window off the left edge") << -200 << 20 << 600 << QPoint(0, 70);
    // The minimum of 10 and its seam.
    QTest::newRow("main Left -1: raised to 10") << -1 << 0 << 1920 << QPoint(10, 50);
    QTest::newRow("main Left 0: exactly 10") << 0 << 0 << 1920 << QPoint(10, 50);
    QTest::newRow("main Left 1: 11, not raised") << 1 << 0 << 1920 << QPoint(11, 50);
    // The right-hand rule and its seam at width - 600.
    QTest::newRow("Left + 600 one short of the width: kept") << 1309 << 0 << 1920 << QPoint(1319, 50);
    QTest::newRow("Left + 600 equal to the width: kept") << 1310 << 0 << 1920 << QPoint(1320, 50);
    QTest::newRow("Left + 600 one past the width: pulled back") << 1311 << 0 << 1920 << QPoint(1320, 50);
    // The right-hand rule comes after the minimum of 10, so it may end below 10 or 0.
    QTest::newRow("605 screen: below 10") << 0 << 0 << 605 << QPoint(5, 50);
    QTest::newRow("500 screen: below 0") << 0 << 0 << 500 << QPoint(-100, 50);
    QTest::newRow("Top has no bound") << 200 << -80 << 1920 << QPoint(210, -30);
}

void TestAbout::placement() {
    QFETCH(int, mainLeft);
    QFETCH(int, mainTop);
    QFETCH(int, screenWidth);
    QFETCH(QPoint, expected);
    QCOMPARE(AboutWindowPosition(mainLeft, mainTop, screenWidth), expected);
}

void TestAbout::text() {
    const QStringList expected{
        "Custom character designer for the ",
        "HITACHI HD44780U ",
        "(Dot Matrix Liquid Crystal Display Controller/Driver) ",
        "when used  with the Arduino Microcontroller.",
        "",
        "",
        "",
        "",
    };
    QCOMPARE(AboutLines(), expected);

    // The box holds the same eight lines, each its own centred paragraph.
    const QTextDocument* document = form_->Memo1->document();
    QCOMPARE(document->blockCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const QTextBlock block = document->findBlockByNumber(i);
        QCOMPARE(block.text(), expected[i]);
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
}

void TestAbout::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");

    QTest::newRow("Memo1") << "Memo1"
                           << "Form2" << QRect(4, 8, 357, 149);
    QTest::newRow("Panel2") << "Panel2"
                            << "Form2" << QRect(4, 160, 361, 61);
    QTest::newRow("Button1") << "Button1"
                             << "Panel2" << QRect(144, 16, 75, 25);
}

void TestAbout::layout() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    const auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    const QRect scaled(form_->Scaled(bounds.x()), form_->Scaled(bounds.y()), form_->Scaled(bounds.width()),
                       form_->Scaled(bounds.height()));
    QCOMPARE(control->geometry(), scaled);
}

void TestAbout::window() {
    QCOMPARE(form_->Caption(), QStringLiteral("About"));
    QVERIFY(!form_->isVisible());
    // Fixed border: the client area cannot be resized.
    QCOMPARE(form_->size(), QSize(form_->Scaled(367), form_->Scaled(226)));
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QCOMPARE(form_->Color(), clBtnFace);

    TMemo* memo = form_->Memo1;
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->palette().color(QPalette::Base), ToQColor(clInfoBk, QGuiApplication::palette()));
    QCOMPARE(memo->font().pixelSize(), 13);
    // The designed face, or the installed stand-in that the platform asks for by name.
    QCOMPARE(memo->font().family(), ToQFont({QStringLiteral("Arial Rounded MT Bold"), 13, clBlack}).family());
    QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::black));

    QCOMPARE(form_->Panel2->Color(), clBtnFace);
    QCOMPARE(form_->Button1->text(), QStringLiteral("Close"));
    QCOMPARE(form_->Button1->font().pixelSize(), 11);
}

void TestAbout::tabOrder() {
    // The panel holds the button but is no stop itself; Tab cycles the text box and
    // "Close".
    QCOMPARE(form_->TabOrderList(), (QList<QWidget*>{form_->Memo1, form_->Button1}));
    QCOMPARE(form_->FindNextControl(form_->Memo1, true, true), form_->Button1);
    QCOMPARE(form_->FindNextControl(form_->Button1, true, true), form_->Memo1);
    QCOMPARE(form_->FindNextControl(form_->Button1, false, true), form_->Memo1);
}

void TestAbout::focusOnCloseAtEveryShowing() {
    for (int showing = 1; showing <= 2; ++showing) {
        bool active = false;
        QWidget* focusAtShow = nullptr;
        const bool closed = ShowModalWhile(*form_, [&] {
            active = QTest::qWaitForWindowActive(form_);
            focusAtShow = QApplication::focusWidget();
            // Leave the focus elsewhere; the next showing must not keep it there.
            form_->Memo1->setFocus(Qt::TabFocusReason);
            form_->Button1->click();
        });
        QVERIFY(closed);
        QVERIFY(active);
        QCOMPARE(focusAtShow, form_->Button1);
        QCOMPARE(form_->focusWidget(), form_->Memo1);
    }
}

void TestAbout::closing_data() {
    QTest::addColumn<TCloser>("close");

    QTest::newRow("click on Close") << TCloser(
        [](TForm2* form) { QTest::mouseClick(form->Button1, Qt::LeftButton); });
    QTest::newRow("Enter on the focused Close")
        << TCloser([](TForm2* form) { QTest::keyClick(form->focusWidget(), Qt::Key_Return); });
    QTest::newRow("Space on the focused Close")
        << TCloser([](TForm2* form) { QTest::keyClick(form->focusWidget(), Qt::Key_Space); });
    // The window manager's close request, as the title bar's button and the system's
    // close key send it.
    QTest::newRow("title bar close") << TCloser([](TForm2* form) { form->windowHandle()->close(); });
}

void TestAbout::closing() {
    QFETCH(TCloser, close);
    const QPointer<TForm2> guard(form_);

    // Twice: the same window serves the next showing.
    for (int showing = 1; showing <= 2; ++showing) {
        bool shownDuringLoop = false;
        TModalResult result = TModalResult::mrNone;
        const bool closed = ShowModalWhile(
            *form_,
            [&] {
                shownDuringLoop = form_->isVisible() && form_->isModal();
                close(form_);
            },
            &result);
        QVERIFY2(closed, "the modal showing did not end");
        QVERIFY(shownDuringLoop);
        QCOMPARE(result, TModalResult::mrCancel);
        QVERIFY(guard != nullptr);
        QVERIFY(!form_->isVisible());
    }
}

void TestAbout::escapeLeavesItOpen() {
    bool openAfterEscape = false;
    const bool closed = ShowModalWhile(*form_, [&] {
        QTest::keyClick(form_->focusWidget(), Qt::Key_Escape);
        QTest::keyClick(form_->Memo1, Qt::Key_Escape);
        QCoreApplication::processEvents();
        openAfterEscape = form_->isVisible();
        form_->Button1->click();
    });
    QVERIFY(closed);
    QVERIFY(openAfterEscape);
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
