// The tokenizer: kinds, texts and positions of the tokens that the source reader and the checker rely on.
#include "csource/CppLexer.h"

#include <QtTest/QtTest>

#include <sstream>

namespace {

// Maps each token kind to the one letter used in the expected strings below. End leaves the switch
// and returns 'E', so an End token that gets into a list still shows up in the comparison.
char KindLetter(TTokenKind kind) {
    switch (kind) {
    case TTokenKind::Identifier:
        return 'i';
    case TTokenKind::Number:
        return 'n';
    case TTokenKind::String:
        return 's';
    case TTokenKind::Character:
        return 'c';
    case TTokenKind::Punctuator:
        return 'p';
    case TTokenKind::Directive:
        return 'd';
    case TTokenKind::Comment:
        return '/';
    case TTokenKind::Other:
        return '?';
    case TTokenKind::End:
        break;
    }
    return 'E';
}

// "kind:text" for a token; unterminated tokens marked with '!', those too long to keep with '~'.
QString Describe(const TToken& t) {
    // The text is a byte view that need not end in a NUL, so the conversion is given its length.
    // Non-ASCII bytes such as UTF-8 letters then reach the expected strings as they are.
    QString part = QString(QChar::fromLatin1(KindLetter(t.Kind))) + ':' +
                   QString::fromUtf8(t.Text.data(), static_cast<qsizetype>(t.Text.size()));
    if (t.Unterminated)
        part += '!';
    if (t.TooLong)
        part += '~';
    return part;
}

// Descriptions are joined with single spaces, so an empty token list gives an empty string.
QString Describe(const std::vector<TToken>& tokens) {
    QStringList parts;
    for (const auto& t : tokens)
        parts << Describe(t);
    return parts.join(' ');
}

// The view borrows the array's bytes and stays valid only while that array lives unchanged. It
// uses size() rather than a NUL search, so embedded NUL bytes are part of the view.
std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

class TestCppLexer : public QObject {
    Q_OBJECT
private slots:
    void kindsAndTexts_data();
    void kindsAndTexts();
    void positionsCountLinesAndCharacters();
    void streamReadGivesTheSameTokens_data();
    void streamReadGivesTheSameTokens();
    void anyBytesEndWithoutFailure();
    void disabledCode_data();
    void disabledCode();
};

void TestCppLexer::kindsAndTexts_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("keepComments");
    QTest::addColumn<QString>("expected");

    // 0b101 is expected as one number but B10101 as an identifier, since nothing in the lexer
    // treats a leading B as a number prefix.
    QTest::newRow("declaration") << QByteArray("byte heart[8] = {0, 0x1F, 017, 0b101, B10101};") << false
                                 << "i:byte i:heart p:[ n:8 p:] p:= p:{ n:0 p:, n:0x1F p:, n:017 p:, n:0b101 "
                                    "p:, i:B10101 p:} p:;";
    QTest::newRow("comments skipped") << QByteArray("a /* { */ b // }\nc") << false << "i:a i:b i:c";
    // With keepComments true, each comment comes out as a '/' token with its delimiters. The line
    // comment's text stops before its newline.
    QTest::newRow("comments kept") << QByteArray("a /* { */ b // }\nc") << true
                                   << "i:a /:/* { */ i:b /:// } i:c";
    // The backslash before the newline continues the line comment onto the next line, so y is
    // swallowed and only a and b remain.
    QTest::newRow("line comment continued") << QByteArray("a // x \\\n y\nb") << false << "i:a i:b";
    QTest::newRow("braces in strings")
        << QByteArray("s = \"{\\\"}\"; t = '}';") << false << "i:s p:= s:\"{\\\"}\" p:; i:t p:= c:'}' p:;";
    QTest::newRow("string prefixes") << QByteArray("L\"a\" u8\"b\" U'c' u8R\"(d)\" LR\"x(e)\")x\"") << false
                                     << "s:L\"a\" s:u8\"b\" c:U'c' s:u8R\"(d)\" s:LR\"x(e)\")x\"";
    QTest::newRow("raw string with quotes and braces")
        << QByteArray("R\"tag(a \"}\" )\" b)tag\";") << false << "s:R\"tag(a \"}\" )\" b)tag\" p:;";
    // A directive runs through a backslash-newline and through a block comment that crosses a
    // newline. It ends only at a newline outside both, and its text keeps the inner newlines.
    QTest::newRow("directive with continuation and comment")
        << QByteArray("#define X { \\\n 1 } /* a\n b */ c\nint") << false
        << "d:#define X { \\\n 1 } /* a\n b */ c i:int";
    // '#' opens a directive only when it comes first on its line, and the next row shows that
    // blanks and comments may precede it. In mid-line it is a punctuator, and "##" is a single
    // token.
    QTest::newRow("hash inside a line is a punctuator")
        << QByteArray("a # b ## c") << false << "i:a p:# i:b p:## i:c";
    QTest::newRow("indented directive after comment")
        << QByteArray("  /* c */ #include <a.h>\nx") << false << "d:#include <a.h> i:x";
    // The CR of a CR LF line end is left out of the directive's text.
    QTest::newRow("directive ends before CR LF") << QByteArray("#if 1\r\nx\r\n") << false << "d:#if 1 i:x";
    QTest::newRow("numbers") << QByteArray("1'000 3.5e-2f .5 0x1p+3 12UL") << false
                             << "n:1'000 n:3.5e-2f n:.5 n:0x1p+3 n:12UL";
    // The longest punctuator wins at each point: "<<=" rather than "<<" then "=", and likewise
    // "->*", "::", "..." and "<=>".
    QTest::newRow("longest punctuators")
        << QByteArray("a<<=b->*c::d...<=>") << false << "i:a p:<<= i:b p:->* i:c p::: i:d p:... p:<=>";
    // An unterminated string stops at the newline and is marked with '!'. Lexing then resumes on
    // the next line with x.
    QTest::newRow("unterminated string stops at line end")
        << QByteArray("\"abc\nx") << false << "s:\"abc! i:x";
    QTest::newRow("unterminated comment") << QByteArray("a /* b") << true << "i:a /:/* b!";
    QTest::newRow("unterminated raw string") << QByteArray("R\"(abc") << false << "s:R\"(abc!";
    // A delimiter containing a space is not taken as raw. The whole text is still expected as a
    // single string token that ends at the next quote.
    QTest::newRow("bad raw delimiter is a plain string")
        << QByteArray("R\"a b(x)a b\"") << false << "s:R\"a b(x)a b\"";
    QTest::newRow("stray bytes") << QByteArray("@`\x01") << false << "?:@ ?:` ?:\x01";
    QTest::newRow("UTF-8 in identifiers")
        << QByteArray("caf\xc3\xa9 = 1") << false << "i:caf\xc3\xa9 p:= n:1";
    // The explicit length 7 keeps the NUL inside the array. Tokens stop at the NUL, so c and d
    // never appear.
    QTest::newRow("tokens end at a NUL byte") << QByteArray("a b\0c d", 7) << false << "i:a i:b";

    // A token of exactly kMaxTokenLength bytes is the boundary case and must still come out whole.
    const QByteArray longest(static_cast<qsizetype>(TCppLexer::kMaxTokenLength), 'q');
    QTest::newRow("a token of the longest length is kept")
        << "x " + longest + " y" << false << "i:x i:" + QString(longest) + " i:y";
    // Over the limit are a string of kMaxTokenLength + 2 bytes, an identifier of kMaxTokenLength +
    // 1 and a comment of kMaxTokenLength + 4. Each becomes an Other token with empty text and the
    // too-long mark ("?:~"), and lexing goes on to y.
    QTest::newRow("longer tokens are passed over, of any kind")
        << "x \"" + longest + "\" " + longest + "q /*" + longest + "*/ y" << true << "i:x ?:~ ?:~ ?:~ i:y";
}

void TestCppLexer::kindsAndTexts() {
    QFETCH(QByteArray, source);
    QFETCH(bool, keepComments);
    QFETCH(QString, expected);
    // The byte array's size bounds the view, so a NUL inside the source reaches the lexer.
    QCOMPARE(Describe(Tokenize(std::string_view(source.constData(), static_cast<std::size_t>(source.size())),
                               keepComments)),
             expected);
}

void TestCppLexer::positionsCountLinesAndCharacters() {
    const std::string source = "a\n\t\xc3\xa9 = /* x\ny */ b;\r\n  \"s\"";
    const auto tokens = Tokenize(source);
    QCOMPARE(tokens.size(), std::size_t(6));
    // Each triple is {Line, Column, Offset}. For example, '=' is at byte 6 but column 4: the tab
    // is column 1, é column 2 (bytes 3 and 4), the space column 3.
    const std::vector<std::array<int, 3>> expected{{1, 1, 0},  {2, 2, 3},  {2, 4, 6},
                                                   {3, 6, 18}, {3, 7, 19}, {4, 3, 24}};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        QCOMPARE(tokens[i].Line, expected[i][0]);
        QCOMPARE(tokens[i].Column, expected[i][1]);
        QCOMPARE(tokens[i].Offset, static_cast<std::size_t>(expected[i][2]));
    }
}

// Each row gives the same bytes to the block-reading lexer and to Tokenize on the whole text.
// blockSize is the reader's block size in bytes, down to 1.
void TestCppLexer::streamReadGivesTheSameTokens_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("blockSize");
    QByteArray many;
    // 20000 lines make the text span many blocks. Each line mixes a declaration, a line comment, a
    // block comment and a raw string holding a brace, and a long string token ends the text.
    for (int i = 0; i < 20000; ++i)
        many += "const byte g" + QByteArray::number(i) +
                "[8] PROGMEM = {0x1F, B101}; // row\n/* { */ R\"x(})x\"\n";
    many += "\"" + QByteArray(200000, 'q') + "\"";
    QTest::newRow("tokens across blocks") << many << int(TCppLexer::kBlockSize);
    // Blanks and comments are dropped while they are read: what follows them keeps its place.
    const QByteArray blanks = QByteArray(300000, ' ') + "\n\t \\\n" + QByteArray(300000, '\n') + "a";
    QTest::newRow("long runs of blanks") << blanks + " b" << int(TCppLexer::kBlockSize);
    const QByteArray comments = "a // " + QByteArray(200000, 'c') + " \\\r\n still \\\n too\r\nb /*" +
                                QByteArray(200000, '*') + "\n" + QByteArray(100000, 'x') + "**/ c";
    QTest::newRow("long comments") << comments << int(TCppLexer::kBlockSize);
    QTest::newRow("long comments, small blocks") << "x /" + comments.right(50000) << 7;
    // A block size of 1 puts a block edge between every pair of bytes. This splits each
    // two-character opener, continuation, CR LF, exponent sign and raw-string delimiter.
    QTest::newRow("breaks and continuations at every block edge")
        << QByteArray("a//\\\r\nb\nc/**\n*/d\\\n \"e\\\nf\" 1e+5 'g' R\"x(h\n)x\" R\"y(i(y\"j)y\"") << 1;
    QByteArray raw; // a closing look-alike at every offset from a block's edge
    // Padding of 0 to 15 bytes moves the look-alike "(y\"" through every position relative to the
    // 7-byte blocks. Only ")y\"" closes the string.
    for (int pad = 0; pad < 16; ++pad)
        raw += "R\"y(" + QByteArray(pad, 'a') + "(y\")y\" ";
    QTest::newRow("raw strings with closing look-alikes at block edges") << raw << 7;
    // One byte over kMaxTokenLength, once as a number and once inside a string.
    const QByteArray tooLong(static_cast<qsizetype>(TCppLexer::kMaxTokenLength) + 1, '7');
    QTest::newRow("tokens too long to keep") << "a " + tooLong + " \"" + tooLong + "\" b" << 4096;
    // The NUL comes after 100000 bytes, so it is met in a later block, and SawNul must still
    // report it.
    QTest::newRow("a NUL byte past the first block") << many.left(100000) + '\0' + "x" << 4096;
}

// The stream reader keeps only a block or two in memory: tokens that straddle its blocks must come out
// whole, at the same places, whatever it dropped before them.
void TestCppLexer::streamReadGivesTheSameTokens() {
    QFETCH(QByteArray, source);
    QFETCH(int, blockSize);
    TCppLexer text(View(source));
    const auto whole = Tokenize(View(source));
    // toStdString keeps embedded NUL bytes, so the stream sees exactly the bytes Tokenize saw.
    std::istringstream in(source.toStdString());
    TCppLexer lexer(in, static_cast<std::size_t>(blockSize));
    std::size_t i = 0;
    // i is advanced in the loop step together with Next(). After the loop it therefore equals the
    // number of tokens the stream produced.
    for (TToken t = lexer.Next(); t.Kind != TTokenKind::End; t = lexer.Next(), ++i) {
        // The bound is checked before whole[i] is read, so surplus stream tokens fail the test
        // instead of indexing past the vector.
        QVERIFY(i < whole.size());
        QCOMPARE(Describe(t), Describe(whole[i]));
        QCOMPARE(t.Line, whole[i].Line);
        QCOMPARE(t.Column, whole[i].Column);
        QCOMPARE(t.Offset, whole[i].Offset);
    }
    QCOMPARE(i, whole.size());
    // The whole-text lexer is drained so that its SawNul covers the full input before it is
    // checked.
    while (text.Next().Kind != TTokenKind::End) {
    }
    // SawNul and IsBinaryText are expected to be true exactly when the source holds a NUL byte.
    QCOMPARE(lexer.SawNul(), source.contains('\0'));
    QCOMPARE(text.SawNul(), source.contains('\0'));
    QCOMPARE(IsBinaryText(View(source)), source.contains('\0'));
}

void TestCppLexer::anyBytesEndWithoutFailure() {
    // Every prefix of a text full of openers: no hang, and the tokens cover the input in order.
    const std::string source = "#define A \"x\\\n'R\"(/*\\\r\n\"y\xff\xc3";
    // n runs from 0 to the full size inclusive, so the empty text and the whole text are both cut
    // points.
    for (std::size_t n = 0; n <= source.size(); ++n) {
        const std::string_view text(source.data(), n);
        std::size_t end = 0;
        for (const auto& t : Tokenize(text, true)) {
            // Tokens must come in offset order and must not overlap. Each must also be non-empty,
            // or a lexer that made no progress would go unnoticed.
            QVERIFY(t.Offset >= end);
            QVERIFY(!t.Text.empty());
            end = t.Offset + t.Text.size();
        }
        // No token may reach past the cut.
        QVERIFY(end <= n);
    }
}

// Each row gives a source and the names expected outside disabled groups, joined by spaces.
void TestCppLexer::disabledCode_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("read"); // the names outside the groups left out

    QTest::newRow("#if 0") << QByteArray("#if 0\na\n#endif\nb") << "b";
    QTest::newRow("#if false, #else read") << QByteArray("#if false\na\n#else\nb\n#endif\nc") << "b c";
    // Inside a group left out, the nested #if ... #endif is counted, so its #endif does not end
    // the outer group. #elif X then starts a group that is read.
    QTest::newRow("nested groups inside, then #elif")
        << QByteArray("#if 0\n#if 1\na\n#else\nb\n#endif\nc\n#elif X\nd\n#else\ne\n#endif\nf") << "d e f";
    QTest::newRow("#elif 0 after a branch that is read")
        << QByteArray("#ifdef X\na\n#elif 0\nb\n#else\nc\n#endif\nd") << "a c d";
    // Only a condition known to be false or true is acted on. The #else of #if 1 is left out, but
    // both branches of #ifndef Y are read.
    QTest::newRow("the #else of #if 1 left out, both branches of other conditionals")
        << QByteArray("#if 1\na\n#else\nb\n#endif\n#ifndef Y\nc\n#else\nd\n#endif") << "a c d";
    QTest::newRow("#elif after a branch taken, #else after #if 0")
        << QByteArray(
               "#if 1\na\n#elif X\nb\n#endif\n#if 0\nc\n#else\nd\n#if 1\ne\n#else\nf\n#endif\n#endif\ng")
        << "a d e g";
    QTest::newRow("parentheses, comments, continuations")
        << QByteArray("#  if ((0)) // off\na\n#endif\n#if \\\n 0x0 /* off */\nb\n#endif\nc") << "c";
    // "0 && X", a name such as ZERO and 0.0 are not treated as a plain 0, so all three groups are
    // read.
    QTest::newRow("conditions that are no plain 0")
        << QByteArray("#if 0 && X\na\n#endif\n#if ZERO\nb\n#endif\n#if 0.0\nc\n#endif") << "a b c";
}

void TestCppLexer::disabledCode() {
    QFETCH(QByteArray, source);
    QFETCH(QString, read);
    TDisabledCode disabled;
    QStringList names;
    // Directives are fed to Take in source order, and the other tokens are kept while Active() is
    // false. Going by the rows, Active() is true inside a group left out.
    for (const auto& token : Tokenize(View(source))) {
        if (token.Kind == TTokenKind::Directive)
            disabled.Take(token.Text);
        else if (!disabled.Active())
            names << QString::fromUtf8(token.Text.data(), static_cast<qsizetype>(token.Text.size()));
    }
    QCOMPARE(names.join(' '), read);
}

QTEST_APPLESS_MAIN(TestCppLexer)
#include "tst_cpplexer.moc"
