// The controller's limits: the display sizes it drives and the 5 x 10 font's single line.
#include "display/Controller.h"

#include <QtTest/QtTest>

class TestController : public QObject {
    Q_OBJECT
private slots:
    void displaySize_data();
    void displaySize();
    void tallFontLines_data();
    void tallFontLines();
};

// Each row gives the input text, the parsed size or empty when refused, and a fragment the error
// must contain.
void TestController::displaySize_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value"); // COLUMNSxLINES; empty: refused
    QTest::addColumn<QString>("message");
    QTest::newRow("size") << "16x2"
                          << "16x2"
                          << "";
    // A capital X is accepted and written back as a lower-case x.
    QTest::newRow("size capital X") << "20X4"
                                    << "20x4"
                                    << "";
    QTest::newRow("size 40x2") << "40x2"
                               << "40x2"
                               << "";
    QTest::newRow("size without lines") << "16x"
                                        << ""
                                        << "malformed display size '16x'";
    QTest::newRow("size words") << "big"
                                << ""
                                << "expected COLUMNSxLINES";
    QTest::newRow("size three parts") << "16x2x1"
                                      << ""
                                      << "malformed";
    QTest::newRow("size 0 columns") << "0x2"
                                    << ""
                                    << "not one the controller drives";
    QTest::newRow("size 5 lines") << "16x5"
                                  << ""
                                  << "not one the controller drives";
    // 40 x 4 is 160 characters, above the 80 the message names. 40 columns (40x2) and 4 lines
    // (20x4) each pass on their own.
    QTest::newRow("size 40x4 (two controllers)") << "40x4"
                                                 << ""
                                                 << "at most 80 characters";
    // A column count too large to parse is reported as malformed, not as a size the controller
    // does not drive.
    QTest::newRow("size huge") << "99999999x2"
                               << ""
                               << "malformed";
}

void TestController::displaySize() {
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const auto parsed = ParseDisplaySize(text.toStdString());
    // A missing Value compares as an empty string, matching the refused rows.
    QCOMPARE(parsed.Value ? QString("%1x%2").arg(parsed.Value->Columns).arg(parsed.Value->Rows) : QString(),
             value);
    QCOMPARE(parsed.Error.empty(), message.isEmpty());
    // contains() with an empty fragment always holds, so success rows rely on the isEmpty
    // comparison above.
    QVERIFY2(QString::fromStdString(parsed.Error).contains(message), parsed.Error.c_str());
}

void TestController::tallFontLines_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("refusal"); // empty: none
    QTest::newRow("5 x 8 on four lines") << 8 << 4 << "";
    QTest::newRow("5 x 10 on one line") << 10 << 1 << "";
    QTest::newRow("5 x 10 on two lines")
        << 10 << 2
        << "5 x 10 characters need a display driven as one line (for example --size 16x1): the controller "
           "shows the 5 x 10 font only then, and the libraries ignore it on a display of 2 lines";
    // Only the message's tail is checked, so this row checks just the line count it names.
    QTest::newRow("5 x 10 on four lines") << 10 << 4 << "on a display of 4 lines";
}

void TestController::tallFontLines() {
    QFETCH(int, height);
    QFETCH(int, rows);
    QFETCH(QString, refusal);
    const QString said = QString::fromStdString(TallFontLinesRefusal(height, rows));
    QCOMPARE(said.isEmpty(), refusal.isEmpty());
    // endsWith() with an empty refusal always holds, so the isEmpty comparison above decides the
    // rows that expect no refusal.
    QVERIFY2(said.endsWith(refusal), qPrintable(said));
}

QTEST_APPLESS_MAIN(TestController)
#include "tst_controller.moc"
