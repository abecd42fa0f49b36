// UTF-8 read one character at a time: what is a character, what is refused (and so escaped or reported by
// the readers), and the writer's sequences read back.
#include "base/Utf8.h"

#include <QtTest/QtTest>

class TestUtf8 : public QObject {
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void appendReadsBack_data();
    void appendReadsBack();
};

// Rows give the input, the byte offset to decode at, the expected code point and the number of
// bytes it spans. Rejected positions carry length 0, which decode() never reads.
void TestUtf8::decode_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("code"); // -1: no character starts there
    QTest::addColumn<int>("length");
    QTest::newRow("ASCII") << QByteArray("A") << 0 << 0x41 << 1;
    QTest::newRow("two bytes") << QByteArray("\xc3\xa9") << 0 << 0xE9 << 2;
    QTest::newRow("three bytes, after ASCII") << QByteArray("x\xe2\x86\x92") << 1 << 0x2192 << 3;
    QTest::newRow("four bytes, the last plane") << QByteArray("\xf4\x8f\xbf\xbf") << 0 << 0x10FFFF << 4;
    // The explicit length keeps the NUL byte; the char-pointer constructor would stop at it and
    // leave an empty array.
    QTest::newRow("NUL is a character") << QByteArray("\0", 1) << 0 << 0 << 1;
    QTest::newRow("a continuation byte alone") << QByteArray("\x80") << 0 << -1 << 0;
    // Offset 1 lands on the continuation byte of a valid pair, so a start inside a sequence is
    // refused.
    QTest::newRow("in the middle of a sequence") << QByteArray("\xc3\xa9") << 1 << -1 << 0;
    QTest::newRow("cut short at the end") << QByteArray("\xe2\x86") << 0 << -1 << 0;
    // The lead byte asks for three bytes, but the byte after it is ASCII, so the sequence ends
    // before it is complete.
    QTest::newRow("cut short by ASCII") << QByteArray("\xe2(\x92") << 0 << -1 << 0;
    // Overlong forms are refused even though their bits would give a valid value.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << 0 << -1 << 0;
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << 0 << -1 << 0;
    QTest::newRow("a surrogate") << QByteArray("\xed\xa0\x80") << 0 << -1 << 0;
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << 0 << -1 << 0;
    QTest::newRow("no lead byte of 5") << QByteArray("\xf8\x88\x80\x80\x80") << 0 << -1 << 0;
}

void TestUtf8::decode() {
    QFETCH(QByteArray, text);
    QFETCH(int, at);
    QFETCH(int, code);
    QFETCH(int, length);
    const auto decoded =
        DecodeUtf8(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), at);
    // A rejection is checked only as an empty result; the length column is ignored on these rows.
    if (code < 0) {
        QVERIFY(!decoded);
        return;
    }
    QVERIFY(decoded);
    QCOMPARE(static_cast<int>(decoded->first), code);
    QCOMPARE(static_cast<int>(decoded->second), length);
}

// Every length of sequence, at each end of its range.
void TestUtf8::appendReadsBack_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("U+007F") << 0x7F << QByteArray("\x7f");
    QTest::newRow("U+0080") << 0x80 << QByteArray("\xc2\x80");
    QTest::newRow("U+07FF") << 0x7FF << QByteArray("\xdf\xbf");
    QTest::newRow("U+0800") << 0x800 << QByteArray("\xe0\xa0\x80");
    QTest::newRow("U+FFFD") << 0xFFFD << QByteArray("\xef\xbf\xbd");
    QTest::newRow("U+10000") << 0x10000 << QByteArray("\xf0\x90\x80\x80");
    QTest::newRow("U+10FFFF") << 0x10FFFF << QByteArray("\xf4\x8f\xbf\xbf");
}

// AppendUtf8 writes after a one-byte prefix, so the comparison shows that it appends rather than
// replaces. Decoding at offset 1 then reads the character back from inside a longer string.
void TestUtf8::appendReadsBack() {
    QFETCH(int, code);
    QFETCH(QByteArray, bytes);
    std::string out = "<";
    AppendUtf8(out, static_cast<char32_t>(code));
    QCOMPARE(QByteArray::fromStdString(out), "<" + bytes);
    const auto decoded = DecodeUtf8(out, 1);
    QVERIFY(decoded);
    QCOMPARE(static_cast<int>(decoded->first), code);
    // The decoded length must equal the number of bytes written, so writer and reader agree at
    // both ends of each sequence length, from one byte to four.
    QCOMPARE(static_cast<qsizetype>(decoded->second), bytes.size());
}

QTEST_APPLESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
