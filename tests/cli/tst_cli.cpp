// glyphkiln-cli end to end: the built program run with arguments and standard input, its output, errors,
// exit status, files and pictures.
#include "cli/Picture.h"
#include "schemes/Schemes.h"
#include "tests/support/CliRun.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {

const QByteArray kHeartLine = "byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};\n";
const QByteArray kBarGlyphs = "glyph bar\n#....\n#....\n#....\n#....\n#....\n#....\n#....\n#....\n";

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QColor ColorOf(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void outputFileIsReplacedOnlyWhenItChanges();
    void sketchToGlyphFileAndBack();
    void largeStandardInput();
    void headerCompiles_data();
    void headerCompiles();
    void pngShowsTheGlyphsInTheScheme();
    void svgHoldsEveryDot();

private:
    QTemporaryDir dir_;
};

void TestCli::initTestCase() {
    QVERIFY(dir_.isValid());
    Write(dir_.filePath("heart.ino"),
          "#include <LiquidCrystal.h>\n// the heart from the window\n" + kHeartLine);
    Write(dir_.filePath("bar.glyphs"), kBarGlyphs);
    Write(dir_.filePath("bad.glyphs"), "glyph bar\n#....\n#.x..\n");
}

void TestCli::commands_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("show from standard input")
        << QStringList{"show", "-"} << kHeartLine << 0
        << QByteArray("heart  <stdin>:1  0, 10, 31, 31, 14, 4, 0, 0\n\nheart\n"
                      "\u250c\u2500\u2500\u2500\u2500\u2500\u2510\n"
                      "\u2502 \u2584 \u2584 \u2502\n"
                      "\u2502\u2588\u2588\u2588\u2588\u2588\u2502\n"
                      "\u2502 \u2580\u2588\u2580 \u2502\n"
                      "\u2502     \u2502\n"
                      "\u2514\u2500\u2500\u2500\u2500\u2500\u2518\n")
        << QByteArray();
    QTest::newRow("show side by side, ascii, wrapped at the width")
        << QStringList{"show", "--ascii", "--width", "12", "heart.ino", "bar.glyphs", "-"}
        << QByteArray(kBarGlyphs) << 0
        << QByteArray(
               "heart  heart.ino:3   0, 10, 31, 31, 14, 4, 0, 0\n"
               "bar    bar.glyphs:1  16, 16, 16, 16, 16, 16, 16, 16\n"
               "bar_2  <stdin>:1     16, 16, 16, 16, 16, 16, 16, 16\n\n"
               "heart  bar\n.....  #....\n.#.#.  #....\n#####  #....\n#####  #....\n.###.  #....\n"
               "..#..  #....\n.....  #....\n.....  #....\n\nbar_2\n#....\n#....\n#....\n#....\n#....\n#....\n"
               "#....\n#....\n")
        << QByteArray(
               "<stdin>:1:1: warning: 'bar' is already the name of a glyph read before: read as 'bar_2'\n");
    QTest::newRow("convert with transforms in order")
        << QStringList{"convert", "-", "-t", "flip,shift-up", "--transform", "invert"} << kHeartLine << 0
        << QByteArray("byte heart[8] = {31, 27, 17, 0, 0, 21, 31, 31};\n") << QByteArray();
    QTest::newRow("5 x 10 from a source")
        << QStringList{"convert", "--height", "10", "--notation", "hex", "-"}
        << QByteArray("uint8_t t[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};") << 0
        << QByteArray("byte t[10] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, "
                      "0x08, 0x09, 0x0A};\n")
        << QByteArray();
    QTest::newRow("bad glyph file: the error at its place, nothing written")
        << QStringList{"convert", "bad.glyphs"} << QByteArray() << 1 << QByteArray()
        << QByteArray("bad.glyphs:3:3: error: 'x' is neither lit nor unlit: expected '#' or '.'\n");
    QTest::newRow("missing file")
        << QStringList{"show", "none.ino"} << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot read 'none.ino': No such file or directory\n");
    QTest::newRow("glyphs of two heights")
        << QStringList{"show", "heart.ino", "-"}
        << QByteArray("glyph t\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n") << 1
        << QByteArray()
        << QByteArray("<stdin>:1:1: error: glyphs of 5 x 10 cannot join glyphs of 5 x 8 (from heart.ino)\n");
    QTest::newRow("no command") << QStringList{} << QByteArray() << 2 << QByteArray() << QByteArray();
    QTest::newRow("unknown option") << QStringList{"show", "--colour", "x", "-"} << QByteArray() << 2
                                    << QByteArray() << QByteArray();
    QTest::newRow("bad height") << QStringList{"show", "--height", "9", "-"} << QByteArray() << 2
                                << QByteArray() << QByteArray();
    QTest::newRow("bad transform") << QStringList{"convert", "-t", "spin", "-"} << QByteArray() << 2
                                   << QByteArray() << QByteArray();
    QTest::newRow("bad scheme") << QStringList{"render", "-o", "x.png", "--scheme", "pink", "-"}
                                << QByteArray() << 2 << QByteArray() << QByteArray();
    QTest::newRow("bad picture name")
        << QStringList{"render", "-o", "x.gif", "-"} << QByteArray() << 2 << QByteArray() << QByteArray();
}

void TestCli::commands() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const TRun run = RunCli(arguments, input, dir_.path());
    QCOMPARE(run.ExitCode, exitCode);
    QCOMPARE(run.Out, out);
    if (exitCode == 2)
        QVERIFY2(run.Err.startsWith("glyphkiln-cli: error: ") && run.Err.contains("--help"),
                 run.Err.constData());
    else
        QCOMPARE(run.Err, err);
}

void TestCli::outputFileIsReplacedOnlyWhenItChanges() {
    const QString header = dir_.filePath("out/glyphs.h");
    QVERIFY(QDir(dir_.path()).mkpath("out"));
    const QStringList arguments{"convert", "heart.ino", "--to", "header", "-o", "out/glyphs.h"};
    QCOMPARE(RunCli(arguments, {}, dir_.path()).ExitCode, 0);
    const QByteArray first = ReadAll(header);
    QVERIFY(first.contains("#ifndef GLYPHS_H\n") && first.contains(kHeartLine));

    // Unchanged content: the file is not touched, so a build tool sees nothing new.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile file(header);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QCOMPARE(RunCli(arguments, {}, dir_.path()).ExitCode, 0);
    QCOMPARE(QFileInfo(header).lastModified(), old);

    // Bad input: the old file stays whole, and no temporary file is left beside it.
    QCOMPARE(
        RunCli({"convert", "bad.glyphs", "--to", "header", "-o", "out/glyphs.h"}, {}, dir_.path()).ExitCode,
        1);
    QCOMPARE(ReadAll(header), first);

    // Changed content: replaced.
    QCOMPARE(
        RunCli({"convert", "bar.glyphs", "--to", "header", "-o", "out/glyphs.h"}, {}, dir_.path()).ExitCode,
        0);
    QVERIFY(ReadAll(header).contains("byte bar[8] = {16, 16, 16, 16, 16, 16, 16, 16};\n"));
    QCOMPARE(QDir(dir_.filePath("out")).entryList(QDir::Files), QStringList{"glyphs.h"});

    // A folder that cannot be written: an error, exit status 1.
    const TRun run = RunCli({"convert", "heart.ino", "-o", "no/such/folder/x.h"}, {}, dir_.path());
    QCOMPARE(run.ExitCode, 1);
    QVERIFY(run.Err.startsWith("glyphkiln-cli: error: cannot write 'no/such/folder/x.h'"));
}

// A sketch full of arrays, to a glyph file and back to C: the same glyphs, the main window's lines.
void TestCli::sketchToGlyphFileAndBack() {
    const QByteArray sketch = "const byte smile[8] PROGMEM = {B00000, B01010, B00000, 0x11, 0x0E, 0, 0, 0};\n"
                              "byte <Array Name>[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n" +
                              kHeartLine;
    const TRun toGlyphs = RunCli({"convert", "--to", "glyphs", "-"}, sketch);
    QCOMPARE(toGlyphs.ExitCode, 0);
    QVERIFY(toGlyphs.Err.contains(
        "<stdin>:2:6: warning: array without a name (<Array Name>): read as 'unnamed'"));
    const TRun back = RunCli({"convert", "-"}, toGlyphs.Out);
    QCOMPARE(back.ExitCode, 0);
    QCOMPARE(back.Out,
             "byte smile[8] = {0, 10, 0, 17, 14, 0, 0, 0};\nbyte unnamed[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n" +
                 kHeartLine);
    QCOMPARE(RunCli({"convert", "--to", "glyphs", "-"}, toGlyphs.Out).Out, toGlyphs.Out);
}

// Standard input longer than the block read to tell what it holds: lines across the block's end read whole.
void TestCli::largeStandardInput() {
    QByteArray source;
    for (int line = 0; line < 655; ++line)
        source += "// " + QByteArray(96, 'x') + "\n"; // 65500 bytes: the next line crosses 64 KiB
    source += kHeartLine + "byte <Array Name>[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n";
    const TRun run = RunCli({"convert", "-"}, source);
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, kHeartLine + "byte unnamed[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n");
    QCOMPARE(run.Err, "<stdin>:657:6: warning: array without a name (<Array Name>): read as 'unnamed'\n");

    QByteArray glyphs = "; " + QByteArray(70000, 'c') + "\n" + kBarGlyphs;
    const TRun fromGlyphs = RunCli({"convert", "-"}, glyphs);
    QCOMPARE(fromGlyphs.Out, "byte bar[8] = {16, 16, 16, 16, 16, 16, 16, 16};\n");
}

void TestCli::headerCompiles_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("default") << QStringList{};
    QTest::newRow("const uint8_t hex")
        << QStringList{"--storage", "const", "--type", "uint8_t", "--notation", "hex"};
    QTest::newRow("PROGMEM binary, one per line")
        << QStringList{"--storage", "progmem", "--notation", "binary", "--one-per-line"};
}

// The header a sketch includes compiles as C++ against a stand-in Arduino.h, and its table is usable.
void TestCli::headerCompiles() {
    QFETCH(QStringList, options);
    if (QStandardPaths::findExecutable("g++").isEmpty())
        QSKIP("g++ is not installed");
    QTemporaryDir build;
    Write(build.filePath("Arduino.h"), "#include <stdint.h>\ntypedef uint8_t byte;\n#define PROGMEM "
                                       "__attribute__((section(\".progmem\")))\n");
    QCOMPARE(RunCli(QStringList{"convert", "--to", "header", "-o", build.filePath("my glyphs.h"),
                                dir_.filePath("heart.ino"), dir_.filePath("bar.glyphs")} +
                    options)
                 .ExitCode,
             0);
    Write(build.filePath("sketch.cpp"), "#include \"my glyphs.h\"\n#include \"my glyphs.h\"\n"
                                        "static_assert(GLYPHS_COUNT == 2, \"two glyphs\");\n"
                                        "int Sum() { int s = 0; for (int i = 0; i < GLYPHS_COUNT; ++i) s += "
                                        "glyphs[i][1]; return s; }\n");
    QProcess compiler;
    compiler.setWorkingDirectory(build.path());
    compiler.start("g++",
                   {"-std=gnu++11", "-Wall", "-Wextra", "-Werror", "-I.", "-c", "sketch.cpp", "-o", "s.o"});
    QVERIFY(compiler.waitForFinished(60000));
    QVERIFY2(compiler.exitCode() == 0, compiler.readAllStandardError().constData());
}

void TestCli::pngShowsTheGlyphsInTheScheme() {
    const QString png = dir_.filePath("lcd.png");
    const TRun run = RunCli({"render", "heart.ino", "bar.glyphs", "--scheme", "black-on-green", "--size",
                             "8x1", "--scale", "5", "-o", png},
                            {}, dir_.path());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, QByteArray());
    const QImage image(png);
    QVERIFY(!image.isNull());
    TPictureOptions options;
    options.Columns = 8;
    options.Lines = 1;
    options.Scale = 5;
    const auto g = PictureGeometry(kShortGlyphRows, options);
    QCOMPARE(image.size(), QSize(g.Width, g.Height));
    const TScheme& scheme = kSchemes[6];
    QCOMPARE(scheme.Caption, std::string_view("Black on Green"));
    auto at = [&](int column, int row, int col) {
        return image.pixelColor(g.DotX(column, col) + g.DotSize / 2, g.DotY(0, row) + g.DotSize / 2);
    };
    // Heart in the first cell: row 1 is .#.#.; the bar in the second: the left column lit.
    QCOMPARE(at(0, 1, 1), ColorOf(scheme.Text));
    QVERIFY(at(0, 1, 0) != ColorOf(scheme.Text));
    QCOMPARE(at(1, 7, 0), ColorOf(scheme.Text));
    QVERIFY(at(1, 7, 1) != ColorOf(scheme.Text));
    QVERIFY(at(7, 0, 0) != ColorOf(scheme.Text));
    // Between two cells the glass shows; at the corner, the bezel.
    QCOMPARE(image.pixelColor(g.DotX(1, 0) - g.Pitch / 2, g.DotY(0, 3)), ColorOf(scheme.Back));
    QVERIFY(image.pixelColor(1, 1) != ColorOf(scheme.Back));
}

void TestCli::svgHoldsEveryDot() {
    const TRun run = RunCli({"render", "heart.ino", "-o", "lcd.svg", "--size", "2x1"}, {}, dir_.path());
    QCOMPARE(run.ExitCode, 0);
    QXmlStreamReader xml(ReadAll(dir_.filePath("lcd.svg")));
    int rects = 0;
    QStringList fills;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("rect"))
            ++rects;
        if (xml.isStartElement() && xml.name() == QLatin1String("g"))
            fills << xml.attributes().value("fill").toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(rects, 2 + 2 * 40); // bezel, glass, and every dot of two cells
    QCOMPARE(fills.last(), ColorOf(kSchemes[0].Text).name());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
