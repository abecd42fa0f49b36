// Text from input made safe for terminals and comments: what is escaped, what is kept, and excerpts.
#include "base/Printable.h"

#include <QtTest/QtTest>

class TestPrintable : public QObject {
    Q_OBJECT
private slots:
    void printable_data();
    void printable();
    void escapingTwiceChangesNothing();
    void excerpt_data();
    void excerpt();
};

// Each row pairs raw input with the exact text Printable must return. The expected column is a C
// literal, so each doubled backslash in it is one backslash in the output.
void TestPrintable::printable_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("a newline that would start a line of code")
        << QByteArray("a\n#error x\n.ino") << QByteArray("a\\n#error x\\n.ino");
    QTest::newRow("tab and carriage return") << QByteArray("a\tb\rc") << QByteArray("a\\tb\\rc");
    QTest::newRow("a terminal escape sequence")
        << QByteArray("\x1b]0;owned\x07") << QByteArray("\\x1b]0;owned\\x07");
    // The length 4 is passed because the char-pointer constructor would stop at the embedded NUL
    // and drop the last two bytes.
    QTest::newRow("NUL and DEL") << QByteArray("a\0b\x7f", 4) << QByteArray("a\\x00b\\x7f");
    // The literal is split so that the 2 after the hex escape starts a new literal instead of
    // being read as one more hex digit of the escape.
    QTest::newRow("a C1 control in UTF-8 (CSI)") << QByteArray("\xc2\x9b"
                                                               "2J")
                                                 << QByteArray("\\xc2\\x9b2J");
    QTest::newRow("bytes that are no UTF-8")
        << QByteArray("\xff\xc3(\xe2\x82") << QByteArray("\\xff\\xc3(\\xe2\\x82");
    QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << QByteArray("\\xc0\\xaf");
    // This control is valid UTF-8, and it comes out as a single code point escape, not as its
    // three bytes escaped one by one.
    QTest::newRow("a right-to-left override")
        << QByteArray("abc\xe2\x80\xaexyz") << QByteArray("abc\\u202exyz");
    QTest::newRow("UTF-8 letters and symbols kept")
        << QByteArray("c\xc5\x93ur \xe2\x99\xa5 \xf0\x9f\x98\x80")
        << QByteArray("c\xc5\x93ur \xe2\x99\xa5 \xf0\x9f\x98\x80");
    // A backslash already in the input is kept, so an escape in the output cannot be told from the
    // same characters typed in.
    QTest::newRow("a backslash kept") << QByteArray("C:\\x") << QByteArray("C:\\x");
}

void TestPrintable::printable() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(Printable(text.toStdString())), shown);
}

// Printable's output must be a fixed point: its escapes are plain ASCII and backslashes are kept,
// so a second pass leaves the text unchanged.
void TestPrintable::escapingTwiceChangesNothing() {
    const std::string once = Printable("a\n\x1b[31m\xff\xe2\x80\xae");
    QCOMPARE(Printable(once), once);
    // A comment line that ended in a backslash would take the next line of code into the comment.
    QCOMPARE(PrintableInComment("convert dir\\"), std::string("convert dir\\x5c"));
    // PrintableInComment escapes only a backslash at the very end of the text; one in the middle
    // stays as it is.
    QCOMPARE(PrintableInComment("a\\b"), std::string("a\\b"));
}

void TestPrintable::excerpt_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("short, whole") << QByteArray("bad name") << QByteArray("bad name");
    QTest::newRow("its first line only")
        << QByteArray("bad name\rglyph b\r#....") << QByteArray("bad name...");
    // 39 'a' and two two-byte letters make 41 characters in 43 bytes. The cut keeps 40 characters,
    // which is 41 bytes, and then appends the three dots.
    QTest::newRow("cut at 40 characters, not bytes")
        << QByteArray(39, 'a') + "\xc3\xa9\xc3\xa9" << QByteArray(39, 'a') + "\xc3\xa9...";
    // The short input is not cut, but its control byte still comes out as a four-character escape.
    QTest::newRow("escaped after the cut") << QByteArray("a\x1b") << QByteArray("a\\x1b");
}

void TestPrintable::excerpt() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(PrintableExcerpt(text.toStdString())), shown);
}

// APPLESS: the tests run without a QApplication.
QTEST_APPLESS_MAIN(TestPrintable)
#include "tst_printable.moc"
