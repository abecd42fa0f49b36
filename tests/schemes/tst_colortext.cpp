// The colour text form: identifiers both ways, the integer reader, the error text and the round trip.
#include "base/Exceptions.h"
#include "schemes/ColorText.h"

#include <QtTest/QtTest>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the colour text conversions against hand-written expectations: the ColorIdents table
// entry by entry, ColorToText and TextToColor for named and unnamed values, ReadInt32Text on
// accepted and rejected integer forms, and the EConvertError message text. Each test slot reads
// its rows from its _data function and converts in both directions where it can. Helpers turn
// std::string into QByteArray so QCOMPARE can print failures, change letter case by position, and
// catch the rejection message. roundTrip then writes and rereads table values, chosen edge
// patterns and a fixed-seed random sample.
struct ExpectedIdent {
    const char* Name;
    std::uint32_t Pattern;
};

// Written out as bit patterns rather than through Colors.h, so a wrong constant or a
// misplaced row in the table shows up here.
constexpr std::array<ExpectedIdent, 52> kExpectedIdents{{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
}};

// The tests treat TColor as a signed 32-bit value, so a pattern above 0x7FFFFFFF comes out
// negative: 0xFFFFFFFF gives -1, as the "minus one" row expects.
TColor FromPattern(std::uint32_t pattern) {
    return static_cast<TColor>(pattern);
}

// Byte arrays because QCOMPARE prints them byte for byte; std::string it cannot print.
std::string ToStd(const QByteArray& bytes) {
    // The explicit size keeps any zero bytes inside the array rather than stopping at the first
    // one.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QByteArray ToBytes(const std::string& text) {
    return QByteArray::fromStdString(text);
}

// Changes only ASCII letters; each index is upper-cased when upperAt says so and lower-cased
// otherwise. With "even positions" upperAt, "clBlue" becomes "ClBlUe": positions 0, 2 and 4 upper,
// the rest lower.
std::string MapLetters(std::string text, bool (*upperAt)(std::size_t)) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        if (upperAt(i) && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!upperAt(i) && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Canonical hex is "$" plus exactly eight digits 0-9 or A-F, such as "$0000007B"; roundTrip treats
// any other written text as a name.
bool IsCanonicalHex(const std::string& text) {
    if (text.size() != 9 || text[0] != '$')
        return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// The text TextToColor rejects with, or an empty optional when it accepts.
std::optional<std::string> RejectionMessage(const std::string& text) {
    // Only whether TextToColor throws matters; its result is discarded, and other exception types
    // pass through to the test.
    try {
        TextToColor(text);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return std::nullopt;
}

} // namespace

class TestColorText : public QObject {
    Q_OBJECT

private slots:
    void tableHasEveryIdentifier();
    void identifier_data();
    void identifier();
    void valueWithoutIdentifier_data();
    void valueWithoutIdentifier();
    void readsInteger_data();
    void readsInteger();
    void rejects_data();
    void rejects();
    void roundTrip();
};

void TestColorText::tableHasEveryIdentifier() {
    // Counts only; identifier then checks each entry at its position.
    QCOMPARE(ColorIdents().size(), kExpectedIdents.size());
}

void TestColorText::identifier_data() {
    QTest::addColumn<int>("index");
    // Each row is named after its identifier and carries only an index into kExpectedIdents.
    for (std::size_t i = 0; i < kExpectedIdents.size(); ++i)
        QTest::newRow(kExpectedIdents[i].Name) << static_cast<int>(i);
}

void TestColorText::identifier() {
    QFETCH(int, index);
    const ExpectedIdent& expected = kExpectedIdents[static_cast<std::size_t>(index)];
    const TColor value = FromPattern(expected.Pattern);
    const std::string name = expected.Name;

    // Compared by position, so the table must list the identifiers in exactly this order.
    const TColorIdent& entry = ColorIdents()[static_cast<std::size_t>(index)];
    QCOMPARE(ToBytes(std::string(entry.Name)), ToBytes(name));
    QCOMPARE(entry.Value, value);

    // Writing a named value must give the table's exact spelling, not just a match that ignores
    // case.
    QCOMPARE(ToBytes(ColorToText(value)), ToBytes(name));
    QCOMPARE(TextToColor(name), value);
    // All upper, all lower and both alternating patterns must read back: names are matched without
    // regard to ASCII case, so "clBlue" also reads as "CLBLUE", "clblue", "ClBlUe" and "cLbLuE".
    QCOMPARE(TextToColor(MapLetters(name, [](std::size_t) { return true; })), value);
    QCOMPARE(TextToColor(MapLetters(name, [](std::size_t) { return false; })), value);
    QCOMPARE(TextToColor(MapLetters(name, [](std::size_t i) { return i % 2 == 0; })), value);
    QCOMPARE(TextToColor(MapLetters(name, [](std::size_t i) { return i % 2 == 1; })), value);
}

// Values the table has no name for: written as a bit pattern and read back.
void TestColorText::valueWithoutIdentifier_data() {
    QTest::addColumn<TColor>("value");
    QTest::addColumn<QByteArray>("text");
    // The int literals convert to TColor to fill the column.
    QTest::newRow("one") << 1 << QByteArray("$00000001");
    QTest::newRow("minus one") << -1 << QByteArray("$FFFFFFFF");
    QTest::newRow("int32 min") << std::numeric_limits<TColor>::min() << QByteArray("$80000000");
    QTest::newRow("int32 max") << std::numeric_limits<TColor>::max() << QByteArray("$7FFFFFFF");
    // Hex digits are written in upper case.
    QTest::newRow("letters upper case") << FromPattern(0x00ABCDEF) << QByteArray("$00ABCDEF");
    // The high byte matches the system colours, but no entry has this pattern, so the value is
    // written as hex.
    QTest::newRow("system high byte, unknown number") << FromPattern(0xFF0000FF) << QByteArray("$FF0000FF");
    // One off the patterns of clNone and clDefault, so a near match must not be written as a name.
    QTest::newRow("next to clNone") << FromPattern(0x1FFFFFFE) << QByteArray("$1FFFFFFE");
    QTest::newRow("next to clDefault") << FromPattern(0x20000001) << QByteArray("$20000001");
}

void TestColorText::valueWithoutIdentifier() {
    QFETCH(TColor, value);
    QFETCH(QByteArray, text);
    QCOMPARE(ToBytes(ColorToText(value)), text);
    QCOMPARE(TextToColor(ToStd(text)), value);
}

// Accepted integer texts, their value, and the text that value is written back as.
void TestColorText::readsInteger_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TColor>("value");
    QTest::addColumn<QByteArray>("written");

    const QByteArray blue("clBlue");
    // 16711680 is 0xFF0000, clBlue's pattern; every form of it must be written back as the name.
    QTest::newRow("decimal blue") << QByteArray("16711680") << clBlue << blue;
    QTest::newRow("$ upper") << QByteArray("$FF0000") << clBlue << blue;
    QTest::newRow("$ lower, leading zeros") << QByteArray("$00ff0000") << clBlue << blue;
    QTest::newRow("0x") << QByteArray("0xFF0000") << clBlue << blue;
    QTest::newRow("0X") << QByteArray("0XfF0000") << clBlue << blue;
    QTest::newRow("x") << QByteArray("xff0000") << clBlue << blue;
    QTest::newRow("X") << QByteArray("XFF0000") << clBlue << blue;

    // Zero is clBlack's pattern, so it is written as a name, not as hex.
    QTest::newRow("zero") << QByteArray("0") << 0 << QByteArray("clBlack");
    QTest::newRow("minus zero") << QByteArray("-0") << 0 << QByteArray("clBlack");
    // A leading zero does not switch to octal: "0123" reads as 123, written as $0000007B.
    QTest::newRow("leading zero is not octal") << QByteArray("0123") << 123 << QByteArray("$0000007B");
    QTest::newRow("int32 max") << QByteArray("2147483647") << 2147483647 << QByteArray("$7FFFFFFF");
    QTest::newRow("int32 min") << QByteArray("-2147483648") << std::numeric_limits<TColor>::min()
                               << QByteArray("$80000000");
    QTest::newRow("int32 max, many leading zeros")
        << QByteArray("00000000002147483647") << 2147483647 << QByteArray("$7FFFFFFF");
    QTest::newRow("int32 min, leading zeros")
        << QByteArray("-0002147483648") << std::numeric_limits<TColor>::min() << QByteArray("$80000000");
    QTest::newRow("plus") << QByteArray("+7") << 7 << QByteArray("$00000007");
    // -7 is written as its 32-bit two's complement pattern, $FFFFFFF9.
    QTest::newRow("minus") << QByteArray("-7") << -7 << QByteArray("$FFFFFFF9");
    QTest::newRow("leading spaces") << QByteArray("  7") << 7 << QByteArray("$00000007");
    QTest::newRow("leading spaces, sign") << QByteArray("   -7") << -7 << QByteArray("$FFFFFFF9");

    // Hex is read as a 32-bit pattern rather than a positive number, so $FFFFFFFF is accepted and
    // gives -1.
    QTest::newRow("hex is a bit pattern") << QByteArray("$FFFFFFFF") << -1 << QByteArray("$FFFFFFFF");
    QTest::newRow("hex high bit") << QByteArray("0x80000000") << std::numeric_limits<TColor>::min()
                                  << QByteArray("$80000000");
    // Leading zeros do not count toward the eight-digit limit; "$0000000000FF" reads as 255.
    QTest::newRow("twelve digits, eight significant")
        << QByteArray("$0000000000FF") << 255 << QByteArray("clRed");
    QTest::newRow("minus $") << QByteArray("-$1") << -1 << QByteArray("$FFFFFFFF");
    // The sign applies after the pattern is read: 0xFFFFFFFF is -1, and negated gives 1.
    QTest::newRow("minus 0x, pattern negated") << QByteArray("-0xFFFFFFFF") << 1 << QByteArray("$00000001");
    // Negating the pattern 0x80000000 wraps back to the smallest int32.
    QTest::newRow("minus x, int32 min negates to itself")
        << QByteArray("-x80000000") << std::numeric_limits<TColor>::min() << QByteArray("$80000000");
    QTest::newRow("plus 0X") << QByteArray("+0X10") << 16 << QByteArray("$00000010");
    QTest::newRow("system colour by pattern")
        << QByteArray("$FF00000F") << clBtnFace << QByteArray("clBtnFace");
    // Spaces are allowed before the prefix and sign only; the rejects rows show that tabs and
    // trailing spaces are refused.
    QTest::newRow("spaces before hex") << QByteArray(" $ff") << 255 << QByteArray("clRed");
}

void TestColorText::readsInteger() {
    QFETCH(QByteArray, text);
    QFETCH(TColor, value);
    QFETCH(QByteArray, written);
    // Both the integer reader and TextToColor must accept the text and agree on its value.
    const std::optional<std::int32_t> read = ReadInt32Text(ToStd(text));
    QVERIFY(read.has_value());
    QCOMPARE(*read, value);
    QCOMPARE(TextToColor(ToStd(text)), value);
    QCOMPARE(ToBytes(ColorToText(value)), written);
}

// Texts that are neither an identifier nor an integer. The message repeats the text byte for byte.
void TestColorText::rejects_data() {
    QTest::addColumn<QByteArray>("text");

    // Nothing to read once leading spaces are skipped.
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("spaces only") << QByteArray("   ");
    QTest::newRow("$ alone") << QByteArray("$");
    QTest::newRow("0x alone") << QByteArray("0x");
    QTest::newRow("0X alone") << QByteArray("0X");
    QTest::newRow("x alone") << QByteArray("x");
    QTest::newRow("plus alone") << QByteArray("+");
    QTest::newRow("minus alone") << QByteArray("-");
    QTest::newRow("minus $ alone") << QByteArray("-$");

    // Only leading spaces are skipped, and only the space character; nothing may follow the
    // digits.
    QTest::newRow("space after digits") << QByteArray("1 ");
    QTest::newRow("tab before digits") << QByteArray("\t7");
    QTest::newRow("tab after digits") << QByteArray("7\t");
    QTest::newRow("space after sign") << QByteArray("- 5");
    QTest::newRow("space after prefix") << QByteArray("$ 5");
    QTest::newRow("two signs") << QByteArray("+-5");
    QTest::newRow("sign after $") << QByteArray("$-5");
    QTest::newRow("sign after 0x") << QByteArray("0x+5");
    // A prefix may appear only once, at the start after an optional sign.
    QTest::newRow("0x after a zero") << QByteArray("00x5");
    QTest::newRow("two prefixes") << QByteArray("$0x5");
    // Hex letters need one of the prefixes; without one the text is decimal.
    QTest::newRow("hex letter without prefix") << QByteArray("FF");
    QTest::newRow("non-hex letter") << QByteArray("$FG");
    QTest::newRow("decimal point") << QByteArray("1.0");
    QTest::newRow("exponent") << QByteArray("1e3");
    // Digits must be ASCII.
    QTest::newRow("non-ASCII digit") << QByteArray("\xD9\xA1");

    // Decimal text is range-checked against int32, unlike hex, which is read as a pattern.
    QTest::newRow("int32 max + 1") << QByteArray("2147483648");
    QTest::newRow("int32 min - 1") << QByteArray("-2147483649");
    // Long decimal input must be refused, not wrapped.
    QTest::newRow("far beyond 64 bits") << QByteArray("184467440737095516160");
    // More than eight significant hex digits cannot fit 32 bits and are refused, with or without a
    // sign.
    QTest::newRow("nine significant hex digits") << QByteArray("$100000000");
    QTest::newRow("nine hex digits after minus") << QByteArray("-0x100000000");

    // Names are matched whole, without trimming spaces.
    QTest::newRow("space before identifier") << QByteArray(" clBlue");
    QTest::newRow("space after identifier") << QByteArray("clBlue ");
    QTest::newRow("identifier cut short") << QByteArray("clBlu");
    QTest::newRow("identifier with extra letter") << QByteArray("clBluee");
    QTest::newRow("identifier without prefix") << QByteArray("Blue");
    // Case is ignored only for ASCII letters, so the non-ASCII bytes in these rows must not match
    // clBlue or clWhite.
    QTest::newRow("identifier with NBSP") << QByteArray("clBlue\xC2\xA0");
    QTest::newRow("identifier with dotless i") << QByteArray("clWh\xC4\xB1te");
}

void TestColorText::rejects() {
    QFETCH(QByteArray, text);
    const std::string input = ToStd(text);
    // Both readers must refuse the text, not just TextToColor.
    QVERIFY(!ReadInt32Text(input).has_value());
    const std::optional<std::string> message = RejectionMessage(input);
    QVERIFY2(message.has_value(), "accepted");
    // The input is quoted unchanged, so for "1 " the message is "'1 ' is not a valid integer
    // value".
    QCOMPARE(ToBytes(*message), "'" + text + "' is not a valid integer value");
}

// Every written text reads back as the same value; checked over the table, the edges of each
// colour kind and a fixed-seed sample of the whole 32-bit range.
void TestColorText::roundTrip() {
    // Edges: zero and one, around the sign bit, the value just below high byte FF, the start of
    // the FF range with neighbours, and all bits set.
    std::vector<std::uint32_t> patterns = {0x00000000, 0x00000001, 0x7FFFFFFF, 0x80000000, 0x80000001,
                                           0xFEFFFFFF, 0xFF000000, 0xFF0000FF, 0xFF000100, 0xFFFFFFFF};
    // Every table value, so each name must read back to its own value.
    for (const TColorIdent& ident : ColorIdents())
        patterns.push_back(static_cast<std::uint32_t>(ident.Value));
    // The fixed seed gives the same sample on every run; mt19937 yields 32-bit numbers, so each
    // draw is a full pattern.
    std::mt19937 generator(20240611u);
    for (int i = 0; i < 300000; ++i)
        patterns.push_back(static_cast<std::uint32_t>(generator()));

    for (const std::uint32_t pattern : patterns) {
        const TColor value = FromPattern(pattern);
        const std::string text = ColorToText(value);
        // Any written text that is not canonical hex counts as a name and must start with "cl".
        const bool named = !IsCanonicalHex(text);
        if (named && text.rfind("cl", 0) != 0)
            QFAIL(qPrintable(
                QStringLiteral("%1 written as \"%2\"").arg(pattern, 8, 16, QChar('0')).arg(text.c_str())));
        // Each text, name or hex, must read back to exactly the value it was written from.
        if (TextToColor(text) != value)
            QFAIL(qPrintable(QStringLiteral("%1 did not read back from \"%2\"")
                                 .arg(pattern, 8, 16, QChar('0'))
                                 .arg(text.c_str())));
    }
}

// No QApplication is created; these tests need no event loop.
QTEST_APPLESS_MAIN(TestColorText)
#include "tst_colortext.moc"
