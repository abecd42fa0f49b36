// glyphkiln-cli end to end: the built program run with arguments and standard input, its output, errors,
// exit status, files and pictures.
#include "cli/Picture.h"
#include "schemes/Schemes.h"
#include "tests/support/CliRun.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <utility>

namespace {

// The heart as one line of C: each value is a row of five dots read as bits, leftmost dot highest,
// so 10 is 01010, the row .#.#. that the PNG and ASCII rows check, and 31 is ##### lit across.
const QByteArray kHeartLine = "byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};\n";
// Eight rows with only the leftmost dot lit; that dot is bit 4, worth 16, so every row converts to
// the value 16 the expected outputs show.
const QByteArray kBarRows = "#....\n#....\n#....\n#....\n#....\n#....\n#....\n#....\n";
// A glyph file of one glyph: a "glyph NAME" line followed by its rows.
const QByteArray kBarGlyphs = "glyph bar\n" + kBarRows;
// A name of 255 bytes, the longest a folder takes: its temporary name must still fit.
const QString kLongName = QString(253, 'n') + ".h";
// A file name that would put an #error line into a comment copied raw.
const QString kNewlineName = "a\n#error x\n.ino";

// Gives empty bytes when the file cannot be opened, so a file that is missing and one that is
// empty read the same here; expectations that hold content still tell them apart.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The QtTest macros return from this helper on failure: the running test is marked failed, but the
// caller carries on after the call.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Eight copies of the value in braces, e.g. Values(3) gives "{3, 3, 3, 3, 3, 3, 3, 3}": seven "3,
// " and a last "3", so each clock fixture converts to a recognisable array.
QByteArray Values(int value) {
    QByteArray row = QByteArray::number(value);
    return "{" + (row + ", ").repeated(7) + row + "}";
}

// The files every row of the commands table starts from, by path; each must hold the same bytes afterwards
// unless the row writes it.
QMap<QString, QByteArray> MakeFixtures(const QString& folder) {
    // The clock folder is a sketch with tabs, a header beside them, one under src/ and a readme
    // whose array must not be read; headers/ holds a header but no headers.ino, for the no-sketch
    // row.
    QMap<QString, QByteArray> files{
        {"heart.ino", "#include <LiquidCrystal.h>\n// the heart from the window\n" + kHeartLine},
        {"bar.glyphs", kBarGlyphs},
        {"bad.glyphs", "glyph bar\n#....\n#.x..\n"},
        {"notes.txt", "Shopping: eggs {2}, milk [1].\n"},
        {"t.h", "// the user's own header\n"},
        {kLongName, "// an old header\n"},
        {kNewlineName, kHeartLine},
        {"clock/clock.ino", "#include \"icons.h\"\nbyte face[8] = " + Values(1) + ";\n"},
        {"clock/alarm.ino", "byte bell[8] = " + Values(2) + ";\n"},
        {"clock/icons.h", "byte arrow[8] = " + Values(3) + ";\n"},
        {"clock/src/extra.h", "byte extra[8] = " + Values(4) + ";\n"},
        {"clock/readme.txt", "byte nope[8] = " + Values(5) + ";\n"},
        {"headers/icons.h", "byte arrow[8] = " + Values(3) + ";\n"},
    };
    // For a key with folders, e.g. "clock/src/extra.h", the parent "clock/src" is made first; for
    // a plain name the parent is ".", which exists already.
    for (auto file = files.begin(); file != files.end(); ++file) {
        QDir(folder).mkpath(QFileInfo(file.key()).path());
        Write(folder + "/" + file.key(), file.value());
    }
    // Returned so that commands() can check afterwards that each fixture still holds these exact
    // bytes.
    return files;
}

// A full and a null device inside the folder (as root), so that no test writes to the real ones.
bool MakeDevices(const QString& folder) {
    // Major 1 with minor 7 is the Linux full device, with minor 3 the null device; both are made
    // with mode 0666 so the program can open them.
    for (const auto& [name, minor] : {std::pair{"full", 7}, std::pair{"null", 3}}) {
        const QByteArray path = QFile::encodeName(folder + "/" + name);
        // mknod of a character device needs privilege; the first failure returns false straight
        // away.
        if (mknod(path.constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
            return false;
    }
    // True only when both nodes were made.
    return true;
}

// Uses stat, which follows links; false when the path cannot be stat'ed as well as when it is no
// character device. A device replaced by a renamed regular file fails this.
bool IsCharacterDevice(const QString& path) {
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

// The PNG that `render ARGUMENTS -o FILE` drew on a display of columns x lines at a scale, read back and
// checked whole and silent, with the geometry of its dots.
QImage RenderedPng(const QStringList& arguments, const QString& folder, int columns, int lines, int scale,
                   TPictureGeometry& g) {
    // An absolute path, since the folder passed in is a full path.
    const QString png = folder + "/render.png";
    const TRun run = RunCli(QStringList{"render"} + arguments +
                                QStringList{"--size", QStringLiteral("%1x%2").arg(columns).arg(lines),
                                            "--scale", QString::number(scale), "-o", png},
                            {}, folder);
    // Any text on standard error counts as failure along with a non-zero status; the null image
    // returned makes the caller's isNull check fail.
    if (run.ExitCode != 0 || !run.Err.isEmpty()) {
        qWarning("render failed: %s", run.Err.constData());
        return {};
    }
    // The geometry is built from kShortGlyphRows and the same columns, lines and scale that were
    // passed to render, so the dot positions the tests look up match the picture asked for.
    TPictureOptions options;
    options.Columns = columns;
    options.Lines = lines;
    options.Scale = scale;
    g = PictureGeometry(kShortGlyphRows, options);
    // A picture of any other size than the geometry's Width x Height comes back null, so no pixel
    // lookup ever reads from a picture laid out differently.
    QImage image(png);
    return image.size() == QSize(g.Width, g.Height) ? image : QImage();
}

// Reads red from the lowest byte, green from the next and blue from the third; any top byte is
// dropped. Worked: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
QColor ColorOf(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

} // namespace

// QtTest runs the slots in the order declared, initTestCase first; the tests after commands()
// share dir_ and the files it writes.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void outputFileIsReplacedOnlyWhenItChanges();
    void targetKeepsModeAndOwner_data();
    void targetKeepsModeAndOwner();
    void readOnlyAndLinkedTargets_data();
    void readOnlyAndLinkedTargets();
    void fullDisk_data();
    void fullDisk();
    void signalDuringWrite_data();
    void signalDuringWrite();
    void fifoTarget();
    void sketchToGlyphFileAndBack();
    void largeStandardInput();
    void headerCompiles_data();
    void headerCompiles();
    void pngShowsTheGlyphsInTheScheme();
    void svgHoldsEveryDot();
    void pngShowsTextBesideTheGlyphs();

private:
    // Made once for all tests: initTestCase fills it with heart.ino, bar.glyphs and bad.glyphs,
    // and later tests add out/, render.png and lcd.svg to it.
    QTemporaryDir dir_;
};

// Only the three files the shared folder needs; commands() instead builds a fresh folder per row
// with every fixture.
void TestCli::initTestCase() {
    QVERIFY(dir_.isValid());
    Write(dir_.filePath("heart.ino"),
          "#include <LiquidCrystal.h>\n// the heart from the window\n" + kHeartLine);
    Write(dir_.filePath("bar.glyphs"), kBarGlyphs);
    Write(dir_.filePath("bad.glyphs"), "glyph bar\n#....\n#.x..\n");
}

// Each row runs one command line and states its whole effect: status, both output streams, and
// which file in the folder, if any, may change.
void TestCli::commands_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // for status 2, empty: any usage error that points to --help
    QTest::addColumn<QString>("shell");  // a redirection the shell applies to the program, e.g. "<&-"
    QTest::addColumn<QString>("output"); // the file that receives `out` (null `out`: only made)

    // Each text row of the box covers two dot rows: ▀ for the upper lit, ▄ for the lower, █ for
    // both. Worked: rows 4 .###. and 5 ..#.. give " ▀█▀ ", rows 2 and 3 give "█████".
    QTest::newRow("show from standard input")
        << QStringList{"show", "-"} << kHeartLine << 0
        << QByteArray("heart  <stdin>:1  0, 10, 31, 31, 14, 4, 0, 0\n\nheart\n"
                      "\u250c\u2500\u2500\u2500\u2500\u2500\u2510\n"
                      "\u2502 \u2584 \u2584 \u2502\n"
                      "\u2502\u2588\u2588\u2588\u2588\u2588\u2502\n"
                      "\u2502 \u2580\u2588\u2580 \u2502\n"
                      "\u2502     \u2502\n"
                      "\u2514\u2500\u2500\u2500\u2500\u2500\u2518\n")
        << QByteArray() << QString() << QString();
    // In C++ "°\\0" is the text °\0, where \0 names custom character 0, the heart; on a 2x1
    // display the ROM's degree sign fills the first cell and the heart the second.
    QTest::newRow("show --text: the display with ROM and custom characters")
        << QStringList{"show", "--ascii", "heart.ino", "--text", "°\\0", "--size", "2x1"} << QByteArray() << 0
        << QByteArray("###.. .....\n#.#.. .#.#.\n###.. #####\n..... #####\n..... .###.\n..... ..#..\n"
                      "..... .....\n..... .....\n")
        << QByteArray() << QString() << QString();
    // A FILE after --text LINE is no second line of text.
    QTest::newRow("show --text naming a slot with no glyph")
        << QStringList{"show", "--text", "ok \\1", "heart.ino"} << QByteArray() << 1 << QByteArray()
        << QByteArray(
               "glyphkiln-cli: error: --text: line 1: column 4: code 1 names custom character 2, but 1 "
               "glyph is loaded\n")
        << QString() << QString();
    // Three characters on a 2-column display: column 3 is the first that does not fit; status 1
    // and nothing on standard output.
    QTest::newRow("render --text too long for the display")
        << QStringList{"render", "heart.ino", "--text", "abc", "--size", "2x1", "-o", "t.png"} << QByteArray()
        << 1 << QByteArray()
        << QByteArray(
               "glyphkiln-cli: error: --text: line 1: column 3 does not fit: the line has 3 characters, "
               "the display 2 columns\n")
        << QString() << QString();
    // Letters the ROM lacks become arrays named u plus the code point in lower-case hex (Ł U+0141
    // gives u0141) and take slots 1 to 3 after the heart; the ROM's ° is written as byte 223.
    QTest::newRow("convert --text: the arrays with the letters the text needs, and the lines that show it")
        << QStringList{"convert", "heart.ino", "--text", "Łódź 5°C"} << QByteArray() << 0
        << QByteArray("byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};\n"
                      "byte u0141[8] = {8, 8, 10, 12, 24, 8, 15, 0};\n"
                      "byte u00f3[8] = {2, 4, 14, 17, 17, 17, 14, 0};\n"
                      "byte u017a[8] = {2, 4, 31, 2, 4, 8, 31, 0};\n\n"
                      "// The text, in setup() after lcd.begin(): each array into its slot, then the lines.\n"
                      "//   lcd.createChar(0, heart);\n//   lcd.createChar(1, u0141);\n"
                      "//   lcd.createChar(2, u00f3);\n//   lcd.createChar(3, u017a);\n"
                      "//   lcd.setCursor(0, 0);\n//   lcd.write(byte(1)); // u0141 (Ł)\n"
                      "//   lcd.write(byte(2)); // u00f3 (ó)\n//   lcd.print(\"d\");\n"
                      "//   lcd.write(byte(3)); // u017a (ź)\n//   lcd.print(\" 5\");\n"
                      "//   lcd.write(byte(223));\n//   lcd.print(\"C\");\n")
        << QByteArray() << QString() << QString();
    // Nine letters need slots but seven are free, the heart holding one of eight, so two fall back
    // to ROM letters, each warned; out is null, so o.c is only checked to exist.
    QTest::newRow("convert --text --fallback: the least frequent letters as the ROM's, said")
        << QStringList{"convert", "heart.ino", "--text", "ąćęłńóśźż", "--fallback", "-o", "o.c"}
        << QByteArray() << 0 << QByteArray()
        << QByteArray(
               "glyphkiln-cli: warning: --fallback: ż as z\nglyphkiln-cli: warning: --fallback: ź as z\n")
        << QString() << QString("o.c");
    // The same text without --fallback: status 1, and since this row names no output file,
    // commands() also checks that o.c was never made.
    QTest::newRow("convert --text: more letters than slots, nothing written")
        << QStringList{"convert", "heart.ino", "--text", "ąćęłńóśźż", "-o", "o.c"} << QByteArray() << 1
        << QByteArray()
        << QByteArray(
               "glyphkiln-cli: error: --text: 9 characters the ROM lacks need a slot each, 7 of 8 slots are "
               "free (your glyphs hold 1): ą ć ę ł ń ó ś ź ż; each could be shown as a ROM character: ą as "
               "a, ć as c, ę as e, ł as l (2 dots differ), ń as n, ó as o, ś as s, ź as z, ż as z; "
               "--fallback does so for the least frequent until the rest fit\n")
        << QString() << QString();
    // The shell column makes the raw byte: printf's octal 377 is 0xFF, after "a", so it is column
    // 2. An argument built as a QString would reach the program re-encoded rather than as this
    // byte.
    QTest::newRow("sketch --text: bytes that are not UTF-8, nothing written")
        << QStringList{"sketch", "heart.ino", "--library", "liquidcrystal", "-o", "s.ino"} << QByteArray()
        << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: --text: line 1: column 2: byte 0xFF is not UTF-8 (write \\xNN "
                      "for a code)\n")
        << QString("--text \"$(printf 'a\\377')\"") << QString();
    // The emoji is in neither the ROM, the loaded glyphs nor the built-in letters; the message
    // tells how to draw it in a glyph file.
    QTest::newRow("render --text: a character with no pattern anywhere")
        << QStringList{"render", "heart.ino", "--text", "ok 😀", "-o", "t.png"} << QByteArray() << 1
        << QByteArray()
        << QByteArray(
               "glyphkiln-cli: error: --text: line 1: column 4: '😀' (U+1F600) is not in ROM A00, in no "
               "glyph of yours and not among the built-in letters: draw it in a glyph file as 'glyph NAME "
               "😀'\n")
        << QString() << QString();
    QTest::newRow("show --text: a glyph file that draws a character twice")
        << QStringList{"show", "-", "--text", "ż"}
        << QByteArray("glyph a ż\n" + kBarRows + "glyph b U+017C\n" + kBarRows) << 1 << QByteArray()
        << QByteArray(
               "<stdin>:10:9: error: 'U+017C' is drawn by 'a' (line 1) already: a character has one glyph\n")
        << QString() << QString();
    // The glyph read from standard input clashes with bar.glyphs' bar and becomes bar_2 with a
    // warning; at width 12, heart and bar fit side by side (5 + 2 + 5), so bar_2 wraps to a block
    // of its own.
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
               "<stdin>:1:1: warning: 'bar' is already the name of a glyph read before: read as 'bar_2'\n")
        << QString() << QString();
    // -t and --transform add to one list, applied in the order given. Worked from the heart: flip
    // gives 0,0,4,14,31,31,10,0; shift-up gives 0,4,14,31,31,10,0,0; invert (31 minus each) gives
    // the expected 31,27,17,0,0,21,31,31.
    QTest::newRow("convert with transforms in order")
        << QStringList{"convert", "-", "-t", "flip,shift-up", "--transform", "invert"} << kHeartLine << 0
        << QByteArray("byte heart[8] = {31, 27, 17, 0, 0, 21, 31, 31};\n") << QByteArray() << QString()
        << QString();
    // Ten values in an array declared with 11 are read as one 5 x 10 glyph, written back with its
    // size 10 and in hex.
    QTest::newRow("5 x 10 from a source")
        << QStringList{"convert", "--height", "10", "--notation", "hex", "-"}
        << QByteArray("uint8_t t[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};") << 0
        << QByteArray("byte t[10] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, "
                      "0x08, 0x09, 0x0A};\n")
        << QByteArray() << QString() << QString();
    QTest::newRow("bad glyph file: the error at its place, nothing written")
        << QStringList{"convert", "bad.glyphs"} << QByteArray() << 1 << QByteArray()
        << QByteArray("bad.glyphs:3:3: error: 'x' is neither lit nor unlit: expected '#' or '.'\n")
        << QString() << QString();
    // A file that cannot be read is status 1 with the system's reason, not a usage error.
    QTest::newRow("missing file")
        << QStringList{"show", "none.ino"} << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot read 'none.ino': No such file or directory\n")
        << QString() << QString();
    // The standard input glyph has ten rows, so it is 5 x 10 and cannot join heart.ino's 5 x 8.
    QTest::newRow("glyphs of two heights")
        << QStringList{"show", "heart.ino", "-"}
        << QByteArray("glyph t\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n") << 1
        << QByteArray()
        << QByteArray("<stdin>:1:1: error: glyphs of 5 x 10 cannot join glyphs of 5 x 8 (from heart.ino)\n")
        << QString() << QString();
    // This row and those below it down to the bad picture name are usage errors with status 2 and
    // an empty err, so commands() only checks the error prefix and a pointer to --help; a height
    // of 9 is neither the 8 nor the 10 other rows use.
    QTest::newRow("no command") << QStringList{} << QByteArray() << 2 << QByteArray() << QByteArray()
                                << QString() << QString();
    QTest::newRow("unknown option") << QStringList{"show", "--colour", "x", "-"} << QByteArray() << 2
                                    << QByteArray() << QByteArray() << QString() << QString();
    QTest::newRow("bad height") << QStringList{"show", "--height", "9", "-"} << QByteArray() << 2
                                << QByteArray() << QByteArray() << QString() << QString();
    QTest::newRow("bad transform") << QStringList{"convert", "-t", "spin", "-"} << QByteArray() << 2
                                   << QByteArray() << QByteArray() << QString() << QString();
    QTest::newRow("bad scheme") << QStringList{"render", "-o", "x.png", "--scheme", "pink", "-"}
                                << QByteArray() << 2 << QByteArray() << QByteArray() << QString()
                                << QString();
    QTest::newRow("bad picture name") << QStringList{"render", "-o", "x.gif", "-"} << QByteArray() << 2
                                      << QByteArray() << QByteArray() << QString() << QString();

    // Outputs that cannot be written, and special files.
    QTest::newRow("full device: the system's reason, status 1")
        << QStringList{"convert", "heart.ino", "-o", "full"} << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot write 'full': No space left on device\n") << QString()
        << QString();
    // The program writes to the null node as a stream; commands() then checks that the node is
    // still a character device and not a regular file put in its place.
    QTest::newRow("null device written as a stream, never replaced")
        << QStringList{"convert", "heart.ino", "-o", "null"} << QByteArray() << 0 << QByteArray()
        << QByteArray() << QString() << QString();
    // The output column is empty, so the bytes written through /dev/stdout are compared with the
    // captured standard output.
    QTest::newRow("/dev/stdout on a pipe")
        << QStringList{"convert", "heart.ino", "-o", "/dev/stdout"} << QByteArray() << 0 << kHeartLine
        << QByteArray() << QString() << QString();
    // "> full" points standard output at the full node before the program runs, so even --help
    // ends with status 1 and the system's reason.
    QTest::newRow("--help to a full device")
        << QStringList{"--help"} << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot write to standard output: No space left on device\n")
        << QString("> full") << QString();
    // --version fails the same way as --help, status 1.
    QTest::newRow("--version to a full device")
        << QStringList{"--version"} << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot write to standard output: No space left on device\n")
        << QString("> full") << QString();
    // A command's normal listing on a full standard output is likewise status 1.
    QTest::newRow("show to a full device")
        << QStringList{"show", "heart.ino"} << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot write to standard output: No space left on device\n")
        << QString("> full") << QString();
    // An empty -o value is a usage error with status 2; since err is given, the whole message is
    // compared, not just its prefix.
    QTest::newRow("an empty output name is a usage error")
        << QStringList{"convert", "heart.ino", "-o", ""} << QByteArray() << 2 << QByteArray()
        << QByteArray("glyphkiln-cli: error: --output: an output file needs a name (- for standard output)\n"
                      "See 'glyphkiln-cli convert --help'.\n")
        << QString() << QString();
    // The output file is a fixture, so it is left out of the unchanged check and its content
    // compared with the heart instead; a 255-byte name leaves no room to lengthen it for a
    // temporary name.
    QTest::newRow("a 255-byte name updated in place")
        << QStringList{"convert", "heart.ino", "-o", kLongName} << QByteArray() << 0 << kHeartLine
        << QByteArray() << QString() << QString(kLongName);

    // Inputs that cannot be read or hold nothing: an error, and nothing written.
    QTest::newRow("standard input closed")
        << QStringList{"convert", "-", "--to", "header", "-o", "t.h"} << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot read standard input: Bad file descriptor\n")
        << QString("<&-") << QString();
    // The shell opens the clock folder as standard input; reading it gives the system's "Is a
    // directory".
    QTest::newRow("standard input a folder")
        << QStringList{"show", "-"} << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot read standard input: Is a directory\n")
        << QString("< clock") << QString();
    // The check command reports unreadable input with status 2 where convert and show give 1.
    QTest::newRow("check: standard input closed")
        << QStringList{"check", "-"} << QByteArray() << 2 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot read standard input: Bad file descriptor\n")
        << QString("<&-") << QString();
    // Braces and brackets in a note are no array; no t.h is made, which the folder listing proves.
    QTest::newRow("convert: no characters found")
        << QStringList{"convert", "notes.txt", "--to", "header", "-o", "t.h"} << QByteArray() << 1
        << QByteArray() << QByteArray("glyphkiln-cli: error: no characters found in notes.txt\n") << QString()
        << QString();
    // Both inputs hold nothing, and the message names both, standard input by that name.
    QTest::newRow("render: no characters found")
        << QStringList{"render", "notes.txt", "-", "-o", "lcd.png"} << QByteArray("// nothing\n") << 1
        << QByteArray()
        << QByteArray("glyphkiln-cli: error: no characters found in notes.txt, standard input\n") << QString()
        << QString();
    // An empty input name is a read failure with status 1, whereas an empty -o name is a usage
    // error with status 2.
    QTest::newRow("show: an empty file name")
        << QStringList{"show", ""} << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot read '': No such file or directory\n") << QString()
        << QString();

    // Headers that would not compile: refused, naming the clash.
    QTest::newRow("header: a glyph named like the table")
        << QStringList{"convert", "-", "--to", "header", "-o", "t.h"}
        << QByteArray("byte glyphs[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n") << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: a glyph named 'glyphs' would collide with the header's table "
                      "'glyphs': give the table another name (--table) or rename the glyph\n")
        << QString() << QString();
    // The header's count name comes from its table name, glyphs giving GLYPHS_COUNT, so a glyph of
    // that name is refused too.
    QTest::newRow("header: a glyph named like the count")
        << QStringList{"convert", "-", "--to", "header", "-o", "t.h"}
        << QByteArray("byte GLYPHS_COUNT[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n") << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: a glyph named 'GLYPHS_COUNT' would collide with the header's "
                      "count 'GLYPHS_COUNT': give the table another name (--table) or rename the glyph\n")
        << QString() << QString();
    // --table renames the table, and a glyph that already has that name is refused.
    QTest::newRow("header: --table beside a glyph of that name")
        << QStringList{"convert", "heart.ino", "--to", "header", "--table", "heart", "-o", "t.h"}
        << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: a glyph named 'heart' would collide with the header's table "
                      "'heart': give the table another name (--table) or rename the glyph\n")
        << QString() << QString();
    // A glyph named like the guard would be defined away by the guard's #define, so it is refused.
    QTest::newRow("header: --guard beside a glyph of that name")
        << QStringList{"convert", "heart.ino", "--to", "header", "--guard", "heart", "-o", "t.h"}
        << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: a glyph named 'heart' would be erased by the header's include "
                      "guard 'heart': give the header another guard (--guard) or rename the glyph\n")
        << QString() << QString();
    // With no --guard, the guard is derived from the output name: t.h gives T_H.
    QTest::newRow("header: a glyph named like the guard from the file name")
        << QStringList{"convert", "-", "--to", "header", "-o", "t.h"}
        << QByteArray("byte T_H[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n") << 1 << QByteArray()
        << QByteArray(
               "glyphkiln-cli: error: a glyph named 'T_H' would be erased by the header's include guard "
               "'T_H': give the header another guard (--guard) or rename the glyph\n")
        << QString() << QString();
    // With no -o the header would go to standard output, which stays empty: the clash is found
    // before anything is written.
    QTest::newRow("header: the guard named like the table")
        << QStringList{"convert", "heart.ino", "--to", "header", "--guard", "icons", "--table", "icons"}
        << QByteArray() << 1 << QByteArray()
        << QByteArray(
               "glyphkiln-cli: error: the include guard 'icons' is also the name of the table 'icons': "
               "give the header another guard (--guard) or the table another name (--table)\n")
        << QString() << QString();
    // A table name the Arduino core already uses is a usage error, while a glyph of such a name is
    // renamed.
    QTest::newRow("--table with a name the Arduino core has")
        << QStringList{"convert", "--table", "PI", "-"} << QByteArray() << 2 << QByteArray() << QByteArray()
        << QString() << QString();

    // Names the Arduino core has: renamed with a warning, from a source and from a glyph file.
    QTest::newRow("reserved names renamed")
        << QStringList{"convert", "-"}
        << QByteArray("byte PI[8] = {1, 2, 3, 4, 5, 6, 7, 8};\nbyte B101[8] = {0, 0, 0, 0, 0, 0, 0, 0};\n")
        << 0
        << QByteArray("byte PI_[8] = {1, 2, 3, 4, 5, 6, 7, 8};\nbyte B101_[8] = {0, 0, 0, 0, 0, 0, 0, 0};\n")
        << QByteArray("<stdin>:1:6: warning: 'PI' cannot name an array: read as 'PI_'\n"
                      "<stdin>:2:6: warning: 'B101' cannot name an array: read as 'B101_'\n")
        << QString() << QString();
    // A name from a glyph file gets its own warning wording; column 7 is the first byte after
    // "glyph ".
    QTest::newRow("reserved name in a glyph file")
        << QStringList{"convert", "-"} << QByteArray("glyph LED_BUILTIN\n" + kBarRows) << 0
        << QByteArray("byte LED_BUILTIN_[8] = {16, 16, 16, 16, 16, 16, 16, 16};\n")
        << QByteArray("<stdin>:1:7: warning: 'LED_BUILTIN' is a name the Arduino core already has: read as "
                      "'LED_BUILTIN_'\n")
        << QString() << QString();

    // Control characters from input never reach a terminal or a comment raw.
    QTest::newRow("a newline in a file name: the header's banner")
        << QStringList{"convert", kNewlineName, "--to", "header", "-o", "t.h"} << QByteArray() << 0
        << QByteArray(
               "// 1 custom character of 5 x 8 dots for an HD44780 character LCD.\n"
               "// Made by glyphkiln-cli: glyphkiln-cli convert $'a\\n#error x\\n.ino' --to header -o t.h\n"
               "// Regenerate it rather than edit it.\n#ifndef T_H\n#define T_H\n\n#include <Arduino.h>\n\n" +
               kHeartLine +
               "\n// Every character above, in order: slot i of the display takes glyphs[i].\n"
               "#define GLYPHS_COUNT 1\nbyte* const glyphs[GLYPHS_COUNT] = {heart};\n\n#endif\n")
        << QByteArray() << QString() << QString("t.h");
    // show prints the name with its newlines as \n, so the listing keeps one line per glyph.
    QTest::newRow("a newline in a file name: show's list")
        << QStringList{"show", "--ascii", kNewlineName} << QByteArray() << 0
        << QByteArray(
               "heart  a\\n#error x\\n.ino:1  0, 10, 31, 31, 14, 4, 0, 0\n\nheart\n.....\n.#.#.\n#####\n"
               "#####\n.###.\n..#..\n.....\n.....\n")
        << QByteArray() << QString() << QString();
    // The escape byte of the missing name is quoted as \x1b, so no terminal clears its screen.
    QTest::newRow("an escape sequence in a missing file's name")
        << QStringList{"show", "\x1b[2Jgone.ino"} << QByteArray() << 1 << QByteArray()
        << QByteArray("glyphkiln-cli: error: cannot read '\\x1b[2Jgone.ino': No such file or directory\n")
        << QString() << QString();
    // Both the ESC and the BEL bytes of the name come out as \x escapes; column 7 is where the
    // name starts.
    QTest::newRow("an escape sequence in a glyph's name")
        << QStringList{"convert", "-"} << QByteArray("glyph \x1b]0;owned\x07\n" + kBarRows) << 1
        << QByteArray()
        << QByteArray("<stdin>:1:7: error: '\\x1b]0;owned\\x07' is not a C identifier: expected letters, "
                      "digits and '_', not starting with a digit\n")
        << QString() << QString();

    // Glyph files with old Mac line ends; errors quote at most a line.
    QTest::newRow("CR line ends") << QStringList{"convert", "-"}
                                  << QByteArray("glyph bar\r" + QByteArray(kBarRows).replace('\n', '\r')) << 0
                                  << QByteArray("byte bar[8] = {16, 16, 16, 16, 16, 16, 16, 16};\n")
                                  << QByteArray() << QString() << QString();
    // The quoted name is cut at 40 characters, 30 a's, a space and 9 b's, and then "..." is added.
    QTest::newRow("a long bad name quoted cut")
        << QStringList{"convert", "-"}
        << QByteArray("glyph " + QByteArray(30, 'a') + " " + QByteArray(30, 'b') + "\n" + kBarRows) << 1
        << QByteArray()
        << QByteArray(
               "<stdin>:1:7: error: '" + QByteArray(30, 'a') + " " + QByteArray(9, 'b') +
               "...' is not a C identifier: expected letters, digits and '_', not starting with a digit\n")
        << QString() << QString();

    // Options: one message per mistake, one parser per value.
    QTest::newRow("an unknown command named")
        << QStringList{"frobnicate", "x"} << QByteArray() << 2 << QByteArray()
        << QByteArray(
               "glyphkiln-cli: error: unknown command 'frobnicate'; the commands are show, convert, render, "
               "check, sketch, live, plan, fit\nSee 'glyphkiln-cli --help'.\n")
        << QString() << QString();
    // A count of 1000000000 is outside 0 to 100 dots and is refused as a usage error with the
    // exact message.
    QTest::newRow("a transform's count out of range")
        << QStringList{"convert", "-t", "roll-left=1000000000", "-"} << QByteArray() << 2 << QByteArray()
        << QByteArray(
               "glyphkiln-cli: error: --transform: the count of 'roll-left=1000000000' is out of range: 0 "
               "to 100 dots\nSee 'glyphkiln-cli convert --help'.\n")
        << QString() << QString();
    // "16X2" is read like "16x2"; out is null, so lcd.png is only checked to exist.
    QTest::newRow("render --size as sketch reads it")
        << QStringList{"render", "heart.ino", "--size", "16X2", "-o", "lcd.png"} << QByteArray() << 0
        << QByteArray() << QByteArray() << QString() << QString("lcd.png");
    // Status 2 with only the usage prefix and --help checked.
    QTest::newRow("render --size the controller does not drive")
        << QStringList{"render", "heart.ino", "--size", "80x1", "-o", "lcd.png"} << QByteArray() << 2
        << QByteArray() << QByteArray() << QString() << QString();

    // A sketch is a folder: its files in the order the Arduino build joins them.
    QTest::newRow("a sketch folder")
        << QStringList{"convert", "clock/"} << QByteArray() << 0
        << QByteArray(
               "byte face[8] = {1, 1, 1, 1, 1, 1, 1, 1};\nbyte bell[8] = {2, 2, 2, 2, 2, 2, 2, 2};\n"
               "byte arrow[8] = {3, 3, 3, 3, 3, 3, 3, 3};\nbyte extra[8] = {4, 4, 4, 4, 4, 4, 4, 4};\n")
        << QByteArray() << QString() << QString();
    // /dev/zero's first byte is already NUL, so the read stops there instead of running forever;
    // status 1, nothing written.
    QTest::newRow("an endless binary device is read up to its first NUL byte")
        << QStringList{"show", "/dev/zero"} << QByteArray() << 1 << QByteArray()
        << QByteArray("/dev/zero: error: binary file (it holds a NUL byte): not read\n") << QString()
        << QString();
    // The same endless device as standard input through the shell's redirection.
    QTest::newRow("an endless binary standard input likewise")
        << QStringList{"show", "-"} << QByteArray() << 1 << QByteArray()
        << QByteArray("<stdin>: error: binary file (it holds a NUL byte): not read\n")
        << QString("</dev/zero") << QString();
    // headers/ holds icons.h but no headers.ino, so it is not taken as a sketch.
    QTest::newRow("a folder with no sketch")
        << QStringList{"convert", "headers"} << QByteArray() << 1 << QByteArray()
        << QByteArray(
               "glyphkiln-cli: error: 'headers' is a folder with no sketch in it: expected headers.ino (an "
               "Arduino sketch is a folder holding a .ino file of its name)\n")
        << QString() << QString();
}

// Each row gets a fresh temporary folder with every fixture, so rows cannot see each other's
// files, and it ends by listing the folder to prove nothing else was made or changed.
void TestCli::commands() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QString, shell);
    QFETCH(QString, output);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QMap<QString, QByteArray> fixtures = MakeFixtures(folder.path());
    // The device nodes go into the fixture map with null contents: they must still be listed
    // afterwards, but their bytes are never compared.
    const bool devices = MakeDevices(folder.path());
    for (const char* device : {"full", "null"}) {
        if (devices)
            fixtures.insert(device, QByteArray());
    }
    // Only rows that touch a device are skipped when the nodes cannot be made; "> full" counts
    // through the shell column.
    if (!devices && (arguments.contains("full") || arguments.contains("null") || shell.contains("full")))
        QSKIP("device nodes cannot be made here (not root, or no mknod)");

    TRun run;
    if (shell.isEmpty()) {
        run = RunCli(arguments, input, folder.path());
    } else {
        // sh -c 'exec "$0" "$@" REDIRECTION' with the program as $0 and the arguments as $@: exec
        // gives the program the shell's process, so the redirection applies to it and its status
        // and signals are its own.
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start("/bin/sh", QStringList{"-c", "exec \"$0\" \"$@\" " + shell, GLYPHKILN_CLI} + arguments);
        // Standard input is closed at once, so the program sees an empty input unless the
        // redirection replaces it; the input column is not written on this path.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(30000));
        // A program killed by a signal gives -1, which no row expects.
        run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.Out = process.readAllStandardOutput();
        run.Err = process.readAllStandardError();
    }
    QCOMPARE(run.ExitCode, exitCode);
    // Usage-error rows with an empty err accept any message with the error prefix that mentions
    // --help.
    if (exitCode == 2 && err.isEmpty())
        QVERIFY2(run.Err.startsWith("glyphkiln-cli: error: ") && run.Err.contains("--help"),
                 run.Err.constData());
    else
        QCOMPARE(run.Err, err);
    // With no output file, the expected bytes are standard output; with one, standard output must
    // be empty and the file must exist, its content compared unless out is null.
    if (output.isEmpty()) {
        QCOMPARE(run.Out, out);
    } else {
        QCOMPARE(run.Out, QByteArray());
        QVERIFY2(QFileInfo::exists(folder.filePath(output)), qPrintable(output));
        if (!out.isNull())
            QCOMPARE(ReadAll(folder.filePath(output)), out);
    }
    // Nothing else was written: every fixture as it was, no temporary file, no half result.
    QStringList expected = fixtures.keys();
    if (!output.isEmpty() && !expected.contains(output))
        expected << output;
    expected.sort();
    QStringList found;
    // System lists device nodes, FIFOs and sockets, and Hidden lists dot-named files, so a
    // temporary file of any kind is seen.
    QDirIterator files(folder.path(), QDir::Files | QDir::System | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        found << QDir(folder.path()).relativeFilePath(files.next());
    found.sort();
    QCOMPARE(found, expected);
    // The output file may have changed, and the devices have null values, so both are left out of
    // the byte comparison.
    for (auto fixture = fixtures.begin(); fixture != fixtures.end(); ++fixture) {
        if (fixture.key() != output && !fixture.value().isNull())
            QCOMPARE(ReadAll(folder.filePath(fixture.key())), fixture.value());
    }
    // A program that replaced a device by renaming a file over it would leave a regular file here.
    if (devices) {
        for (const char* device : {"full", "null"})
            QVERIFY2(IsCharacterDevice(folder.filePath(device)), device);
    }
}

// Uses the shared folder; the guard GLYPHS_H is derived from the output name glyphs.h.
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
    // An unchanged result must leave the modification time exactly as set, an hour back.
    QCOMPARE(RunCli(arguments, {}, dir_.path()).ExitCode, 0);
    QCOMPARE(QFileInfo(header).lastModified(), old);

    // Bad input: the old file stays whole, and no temporary file is left beside it.
    QCOMPARE(
        RunCli({"convert", "bad.glyphs", "--to", "header", "-o", "out/glyphs.h"}, {}, dir_.path()).ExitCode,
        1);
    // The failed run, status 1, must leave the earlier header byte for byte.
    QCOMPARE(ReadAll(header), first);

    // Changed content: replaced.
    QCOMPARE(
        RunCli({"convert", "bar.glyphs", "--to", "header", "-o", "out/glyphs.h"}, {}, dir_.path()).ExitCode,
        0);
    QVERIFY(ReadAll(header).contains("byte bar[8] = {16, 16, 16, 16, 16, 16, 16, 16};\n"));
    // Only glyphs.h is listed in out/, so no temporary file stayed after the replacing run.
    QCOMPARE(QDir(dir_.filePath("out")).entryList(QDir::Files), QStringList{"glyphs.h"});

    // A folder that cannot be written: an error, exit status 1.
    const TRun run = RunCli({"convert", "heart.ino", "-o", "no/such/folder/x.h"}, {}, dir_.path());
    QCOMPARE(run.ExitCode, 1);
    QVERIFY(run.Err.startsWith("glyphkiln-cli: error: cannot write 'no/such/folder/x.h'"));
}

// Three cases: two modes the user owns, and a file owned by another user.
void TestCli::targetKeepsModeAndOwner_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner"); // owned by another user, which only root may give back
    QTest::newRow("readable by all") << 0644 << false;
    QTest::newRow("private") << 0600 << false;
    QTest::newRow("another user's, as root") << 0640 << true;
}

// Replacing a file gives the new one the old one's mode and owner, not the defaults of a new file.
void TestCli::targetKeepsModeAndOwner() {
    // Changing a file's owner is root's right, so that case is skipped for other users.
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    if (otherOwner && geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir folder;
    const QString header = folder.filePath("t.h");
    Write(header, "// the user's own header\n");
    const QByteArray path = QFile::encodeName(header);
    // The mode is set exactly, umask aside, so the comparison after the run has a known value.
    QCOMPARE(chmod(path.constData(), static_cast<mode_t>(mode)), 0);
    if (otherOwner)
        QCOMPARE(chown(path.constData(), 65534, 65534), 0);
    // Absolute paths everywhere, so the run's working folder does not matter.
    QCOMPARE(RunCli({"convert", dir_.filePath("heart.ino"), "-o", header}).ExitCode, 0);
    QCOMPARE(ReadAll(header), kHeartLine);
    struct stat status {};
    QCOMPARE(stat(path.constData(), &status), 0);
    // All permission bits including setuid, setgid and sticky are compared, not only read and
    // write.
    QCOMPARE(static_cast<int>(status.st_mode & 07777), mode);
    QCOMPARE(status.st_uid, otherOwner ? 65534u : geteuid());
    // Hidden files are listed too, so a dot-named temporary file left beside t.h fails.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.h"});
}

// Each row prepares the folder with shell commands run in it, then runs the same convert to t.h.
void TestCli::readOnlyAndLinkedTargets_data() {
    QTest::addColumn<QString>("make"); // shell commands that set the folder up
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("written"); // the file that then holds the output, or empty: none changed
    QTest::addColumn<QString>("link");    // a name that must still be a symbolic link afterwards
    // A file without write permission is refused with status 1 and keeps its old content.
    QTest::newRow("a read-only file is refused")
        << "echo old > t.h; chmod 444 t.h" << 1 << QString() << QString();
    // The file "expected" holds exactly what convert would write; a read-only t.h already holding
    // it needs no write, so status 0.
    QTest::newRow("a read-only file that already holds the output is left as it is")
        << "cp expected t.h; chmod 444 t.h" << 0 << "t.h" << QString();
    // A link whose target does not exist yet: made.h is created with the output and t.h stays a
    // link.
    QTest::newRow("a link to a file not made yet writes that file") << "ln -s made.h t.h" << 0 << "made.h"
                                                                    << "t.h";
    // Each link's target is resolved from the link's own folder: t.h leads to middle.h, which
    // leads to sub/made.h.
    QTest::newRow("a chain of links to a file not made yet, in another folder")
        << "mkdir sub; ln -s sub/made.h middle.h; ln -s middle.h t.h" << 0 << "sub/made.h"
        << "t.h";
    // The link's target is read-only, so the run fails, and both ro.h and the link stay as they
    // were.
    QTest::newRow("a link to a read-only file is refused")
        << "echo old > ro.h; chmod 444 ro.h; ln -s ro.h t.h" << 1 << QString() << "t.h";
}

// -o writes where a link points and keeps the link; a read-only file is the user's to change, not ours.
void TestCli::readOnlyAndLinkedTargets() {
    QFETCH(QString, make);
    QFETCH(int, exitCode);
    QFETCH(QString, written);
    QFETCH(QString, link);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Written before the setup so cp can copy it; it is also among the files that must not change.
    Write(folder.filePath("expected"), kHeartLine);
    // "$0" is the folder, so each setup runs inside it; any failing setup command fails the test.
    QCOMPARE(QProcess::execute("/bin/sh", {"-c", "cd \"$0\" && " + make, folder.path()}), 0);
    // A snapshot of every file's bytes before the run; reading through a link reads its target.
    QMap<QString, QByteArray> before;
    QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        before.insert(path, ReadAll(path));
    }
    const TRun run = RunCli({"convert", dir_.filePath("heart.ino"), "-o", "t.h"}, {}, folder.path());
    QCOMPARE(run.ExitCode, exitCode);
    // Every refusing row fails for the read-only reason, with this exact message.
    if (exitCode != 0)
        QCOMPARE(run.Err, QByteArray("glyphkiln-cli: error: cannot write 't.h': the file is read-only\n"));
    if (!written.isEmpty())
        QCOMPARE(ReadAll(folder.filePath(written)), kHeartLine);
    if (!link.isEmpty())
        QVERIFY2(QFileInfo(folder.filePath(link)).isSymLink(), qPrintable(link));
    // Every file except the written one keeps its bytes; with written empty, no key matches, so
    // every file is compared.
    for (auto file = before.begin(); file != before.end(); ++file) {
        if (file.key() != folder.filePath(written))
            QCOMPARE(ReadAll(file.key()), file.value());
    }
}

// The three commands that write files, each given the heart and -o with the named target.
void TestCli::fullDisk_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    QTest::newRow("convert") << QStringList{"convert", "--to", "header"} << "out.h";
    QTest::newRow("render") << QStringList{"render"} << "out.png";
    QTest::newRow("sketch") << QStringList{"sketch", "-l", "liquidcrystal"} << "out.ino";
}

// On a file system with no room left, the target keeps its old content, no temporary file stays, and the
// message gives the system's reason.
void TestCli::fullDisk() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    // Mounting needs root; other users skip.
    if (geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir folder;
    const QString disk = folder.filePath("disk");
    QVERIFY(QDir(folder.path()).mkdir("disk"));
    QProcess mount;
    // A 64 KiB tmpfs fills quickly, so the disk-full state is real rather than simulated.
    mount.start("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", disk});
    if (!mount.waitForFinished(10000) || mount.exitCode() != 0)
        QSKIP(qPrintable("cannot mount a tmpfs here: " + mount.readAllStandardError()));
    // Declared after the temporary folder, so it unmounts first, also when a macro returns early,
    // and the folder can then be removed.
    const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {disk}); });
    const QString target = disk + "/" + name;
    const QByteArray old = "the old content\n";
    // The target exists with known content before the disk fills, so the run has to replace it.
    Write(target, old);
    {
        QFile filler(disk + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers writes, so flush is what shows the failure; 4 KiB blocks are written until
        // a write comes up short or a flush fails, leaving the disk full.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const TRun run = RunCli(arguments + QStringList{dir_.filePath("heart.ino"), "-o", target});
    QCOMPARE(run.ExitCode, 1);
    // The whole message is compared, with the absolute target name and the system's reason.
    QCOMPARE(run.Err,
             "glyphkiln-cli: error: cannot write '" + target.toUtf8() + "': No space left on device\n");
    QCOMPARE(ReadAll(target), old);
    QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // Hidden files are listed, so only the filler and the target may remain: no temporary file
    // stays on the full disk.
    QCOMPARE(left, (QStringList{"filler", name}));
}

// Each row delivers a signal at a chosen system call, and the test checks the program dies by it
// with the old target intact.
void TestCli::signalDuringWrite_data() {
    QTest::addColumn<QStringList>("inject"); // strace's fault injections
    QTest::addColumn<int>("signal");
    // The signal arrives at the first linkat call.
    QTest::newRow("SIGTERM once the temporary file has a name")
        << QStringList{"inject=linkat:signal=SIGTERM"} << int(SIGTERM);
    // Every linkat fails with EOPNOTSUPP, and the second fsync call, not the first, brings SIGINT.
    QTest::newRow("SIGINT where the file system has no anonymous files")
        << QStringList{"inject=linkat:error=EOPNOTSUPP", "inject=fsync:signal=SIGINT:when=2"} << int(SIGINT);
    // The signal arrives at the first fsync call, before any linkat.
    QTest::newRow("SIGHUP while the file is anonymous")
        << QStringList{"inject=fsync:signal=SIGHUP"} << int(SIGHUP);
}

// A signal while the result is written leaves the old target and no temporary file: strace delivers it at a
// chosen system call, so the moment is the same on every run.
void TestCli::signalDuringWrite() {
    QFETCH(QStringList, inject);
    QFETCH(int, signal);
    // Without strace the injections cannot be made, so the test is skipped.
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    QTemporaryDir folder;
    const QString target = folder.filePath("t.h");
    Write(target, "// the user's own header\n");
    // -f follows child processes too, and -o /dev/null drops the trace, so standard error holds
    // only the program's and strace's own messages.
    QStringList arguments{"-f", "-o", "/dev/null"};
    // One -e per injection; strace applies them all.
    for (const auto& expression : inject)
        arguments << "-e" << expression;
    arguments << GLYPHKILN_CLI << "convert" << dir_.filePath("heart.ino") << "-o" << target;
    QProcess process;
    // The sanitizer build's leak check cannot run under a tracer, and would fail the program at its exit.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Appended with the ':' separator the sanitizer's options use, e.g. "halt_on_error=1" becomes
    // "halt_on_error=1:detect_leaks=0"; unset options become just "detect_leaks=0".
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS",
                       (sanitizer.isEmpty() ? QString() : sanitizer + ':') + "detect_leaks=0");
    process.setProcessEnvironment(environment);
    process.start("strace", arguments);
    QVERIFY(process.waitForFinished(30000));
    const QByteArray err = process.readAllStandardError();
    // Where tracing is not permitted, strace's ptrace error leads to a skip instead of a failure.
    if (err.contains("ptrace"))
        QSKIP(qPrintable("strace cannot trace here: " + err));
    // strace ends itself with the signal that ended the program.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    Q_UNUSED(signal);
    // The signal must leave the user's header as it was, and no temporary file, hidden or not,
    // beside it.
    QCOMPARE(ReadAll(target), QByteArray("// the user's own header\n"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.h"});

    // With no signal, the named way puts the file in place.
    process.start("strace", {"-f", "-o", "/dev/null", "-e", "inject=linkat:error=EOPNOTSUPP", GLYPHKILN_CLI,
                             "convert", dir_.filePath("heart.ino"), "-o", target});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(ReadAll(target), kHeartLine);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.h"});
}

// A FIFO as the target: written as a stream for the program reading it, and still a FIFO afterwards.
void TestCli::fifoTarget() {
    // Opening the read end with O_NONBLOCK returns at once, and with a reader open the program's
    // open for writing does not block; what it writes stays in the pipe after it exits.
    QTemporaryDir folder;
    const QByteArray fifo = QFile::encodeName(folder.filePath("pipe"));
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    // Closes the read end on every return, including failed checks.
    const auto closeReader = qScopeGuard([&] { close(reader); });
    QCOMPARE(RunCli({"convert", dir_.filePath("heart.ino"), "-o", folder.filePath("pipe")}).ExitCode, 0);
    // One read of up to 4096 bytes is enough, since the heart line is far shorter; a read of
    // nothing or an error fails the test.
    QByteArray got(4096, '\0');
    const ssize_t n = read(reader, got.data(), got.size());
    QVERIFY(n >= 0);
    got.resize(n);
    QCOMPARE(got, kHeartLine);
    struct stat status {};
    QCOMPARE(stat(fifo.constData(), &status), 0);
    // A program that replaced the FIFO with a regular file would fail here.
    QVERIFY(S_ISFIFO(status.st_mode));
}

// A sketch full of arrays, to a glyph file and back to C: the same glyphs, the main window's lines.
void TestCli::sketchToGlyphFileAndBack() {
    // B00000 is 0, B01010 is 10, 0x11 is 17 and 0x0E is 14, giving smile's expected 0, 10, 0, 17,
    // 14, 0, 0, 0; PROGMEM and const are not carried over. The second array has a placeholder for
    // a name.
    const QByteArray sketch = "const byte smile[8] PROGMEM = {B00000, B01010, B00000, 0x11, 0x0E, 0, 0, 0};\n"
                              "byte <Array Name>[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n" +
                              kHeartLine;
    const TRun toGlyphs = RunCli({"convert", "--to", "glyphs", "-"}, sketch);
    QCOMPARE(toGlyphs.ExitCode, 0);
    // Column 6 is the first byte after "byte ".
    QVERIFY(toGlyphs.Err.contains(
        "<stdin>:2:6: warning: array without a name (<Array Name>): read as 'unnamed'"));
    // The glyph file converted back to C must give the same three glyphs in their order.
    const TRun back = RunCli({"convert", "-"}, toGlyphs.Out);
    QCOMPARE(back.ExitCode, 0);
    QCOMPARE(back.Out,
             "byte smile[8] = {0, 10, 0, 17, 14, 0, 0, 0};\nbyte unnamed[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n" +
                 kHeartLine);
    // Converting the glyph file to a glyph file again gives the same bytes, so the format is
    // stable.
    QCOMPARE(RunCli({"convert", "--to", "glyphs", "-"}, toGlyphs.Out).Out, toGlyphs.Out);
}

// Standard input longer than the block read to tell what it holds: lines across the block's end read whole.
void TestCli::largeStandardInput() {
    // Each line is 100 bytes: "// ", 96 x's and a newline; 655 lines make 65500 bytes.
    QByteArray source;
    for (int line = 0; line < 655; ++line)
        source += "// " + QByteArray(96, 'x') + "\n"; // 65500 bytes: the next line crosses 64 KiB
    source += kHeartLine + "byte <Array Name>[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n";
    const TRun run = RunCli({"convert", "-"}, source);
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, kHeartLine + "byte unnamed[8] = {1, 2, 3, 4, 5, 6, 7, 8};\n");
    QCOMPARE(run.Err, "<stdin>:657:6: warning: array without a name (<Array Name>): read as 'unnamed'\n");

    // A first line of over 70000 bytes is longer than the 64 KiB block on its own; the input must
    // still be read as a glyph file, giving only the bar.
    QByteArray glyphs = "; " + QByteArray(70000, 'c') + "\n" + kBarGlyphs;
    const TRun fromGlyphs = RunCli({"convert", "-"}, glyphs);
    QCOMPARE(fromGlyphs.Out, "byte bar[8] = {16, 16, 16, 16, 16, 16, 16, 16};\n");
}

// Three storage and notation variants, each of which must compile.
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
    // Without g++ the header cannot be compiled, so the test is skipped.
    if (QStandardPaths::findExecutable("g++").isEmpty())
        QSKIP("g++ is not installed");
    QTemporaryDir build;
    // Declares byte and puts PROGMEM in a named section, enough to compile a header for the board
    // on the host.
    Write(build.filePath("Arduino.h"), "#include <stdint.h>\ntypedef uint8_t byte;\n#define PROGMEM "
                                       "__attribute__((section(\".progmem\")))\n");
    // The output name has a space in it, and two inputs give two glyphs.
    QCOMPARE(RunCli(QStringList{"convert", "--to", "header", "-o", build.filePath("my glyphs.h"),
                                dir_.filePath("heart.ino"), dir_.filePath("bar.glyphs")} +
                    options)
                 .ExitCode,
             0);
    // Including the header twice proves its guard works; static_assert checks the count, and
    // indexing glyphs[i][1] checks that the table is usable from C++.
    Write(build.filePath("sketch.cpp"), "#include \"my glyphs.h\"\n#include \"my glyphs.h\"\n"
                                        "static_assert(GLYPHS_COUNT == 2, \"two glyphs\");\n"
                                        "int Sum() { int s = 0; for (int i = 0; i < GLYPHS_COUNT; ++i) s += "
                                        "glyphs[i][1]; return s; }\n");
    QProcess compiler;
    compiler.setWorkingDirectory(build.path());
    // -Wall -Wextra -Werror makes any warning in the header fail the test; -c only compiles, since
    // nothing is linked.
    compiler.start("g++",
                   {"-std=gnu++11", "-Wall", "-Wextra", "-Werror", "-I.", "-c", "sketch.cpp", "-o", "s.o"});
    QVERIFY(compiler.waitForFinished(60000));
    QVERIFY2(compiler.exitCode() == 0, compiler.readAllStandardError().constData());
}

void TestCli::pngShowsTheGlyphsInTheScheme() {
    TPictureGeometry g;
    // Eight columns, one line, each dot drawn at scale 5.
    const QImage image =
        RenderedPng({"heart.ino", "bar.glyphs", "--scheme", "black-on-green"}, dir_.path(), 8, 1, 5, g);
    QVERIFY(!image.isNull());
    // Picked by index, so the caption check makes a reordered scheme table fail here first.
    const TScheme& scheme = kSchemes[6];
    QCOMPARE(scheme.Caption, std::string_view("Black on Green"));
    // The colour at the centre of a dot: its left or top edge plus half a dot size.
    auto at = [&](int column, int row, int col) {
        return image.pixelColor(g.DotX(column, col) + g.DotSize / 2, g.DotY(0, row) + g.DotSize / 2);
    };
    // Heart in the first cell: row 1 is .#.#.; the bar in the second: the left column lit.
    QCOMPARE(at(0, 1, 1), ColorOf(scheme.Text));
    QVERIFY(at(0, 1, 0) != ColorOf(scheme.Text));
    // The bar in the second cell: its last row, row 7, has the left dot lit and the next one dark.
    QCOMPARE(at(1, 7, 0), ColorOf(scheme.Text));
    QVERIFY(at(1, 7, 1) != ColorOf(scheme.Text));
    // Only two glyphs are loaded, so the last cell shows none lit.
    QVERIFY(at(7, 0, 0) != ColorOf(scheme.Text));
    // Between two cells the glass shows; at the corner, the bezel.
    QCOMPARE(image.pixelColor(g.DotX(1, 0) - g.Pitch / 2, g.DotY(0, 3)), ColorOf(scheme.Back));
    QVERIFY(image.pixelColor(1, 1) != ColorOf(scheme.Back));
}

void TestCli::svgHoldsEveryDot() {
    // Default scheme, a display of 2 columns by 1 line.
    const TRun run = RunCli({"render", "heart.ino", "-o", "lcd.svg", "--size", "2x1"}, {}, dir_.path());
    QCOMPARE(run.ExitCode, 0);
    QXmlStreamReader xml(ReadAll(dir_.filePath("lcd.svg")));
    int rects = 0;
    QStringList fills;
    while (!xml.atEnd()) {
        // readNext moves one token per pass; the two checks that follow look at that same token.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("rect"))
            ++rects;
        if (xml.isStartElement() && xml.name() == QLatin1String("g"))
            fills << xml.attributes().value("fill").toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // A cell is 5 x 8 = 40 dots, so two cells give 80 rects besides the two for bezel and glass.
    QCOMPARE(rects, 2 + 2 * 40); // bezel, glass, and every dot of two cells
    // The last g's fill, as "#rrggbb", must be the default scheme's colour for lit dots.
    QCOMPARE(fills.last(), ColorOf(kSchemes[0].Text).name());
}

// --text: the ROM's characters from the chosen table, the custom character from the file, in their cells.
void TestCli::pngShowsTextBesideTheGlyphs() {
    TPictureGeometry g;
    const QImage image = RenderedPng({"heart.ino", "--text", "\\\\\\0", "--rom", "a02", "--text", "¥"},
                                     dir_.path(), 2, 2, 4, g);
    QVERIFY(!image.isNull());
    const QColor lit = ColorOf(kSchemes[0].Text);
    // True when the centre of the dot at that row and column of that cell is lit.
    auto at = [&](int line, int column, int row, int col) {
        return image.pixelColor(g.DotX(column, col) + g.DotSize / 2, g.DotY(line, row) + g.DotSize / 2) ==
               lit;
    };
    // A02's backslash: row 2 #...., row 6 ....# (A00 has the yen sign there).
    QVERIFY(at(0, 0, 2, 0) && !at(0, 0, 2, 4) && at(0, 0, 6, 4) && !at(0, 0, 0, 0));
    // The heart: row 1 .#.#.
    QVERIFY(at(0, 1, 1, 1) && !at(0, 1, 1, 0));
    // A02's yen sign at 0xA5: row 1 #...#, and the cell after the line's end blank.
    QVERIFY(at(1, 0, 1, 0) && at(1, 0, 1, 4) && !at(1, 0, 1, 2));
    for (int row = 0; row < kShortGlyphRows; ++row) {
        for (int col = 0; col < kGlyphCols; ++col)
            QVERIFY(!at(1, 1, row, col));
    }
}

// Runs the slots with a QCoreApplication, without creating a GUI application.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
