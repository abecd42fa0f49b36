// glyphkiln-cli check run as a user or a CI job runs it: output, JSON, switching rules off, exit status.
#include "tests/support/CliRun.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

const QString kSketches = QStringLiteral(GLYPHKILN_CHECK_SKETCHES);

TRun RunCheck(const QStringList& arguments, const QByteArray& input = {}) {
    return RunCli(QStringList{QStringLiteral("check")} + arguments, input, kSketches);
}

// A glyph file of count glyphs of the given height, each with other dots lit.
QByteArray Glyphs(int height, int count) {
    QByteArray text;
    for (int g = 0; g < count; ++g) {
        text += "glyph g" + QByteArray::number(g) + "\n";
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < 5; ++col)
                text += ((row * 5 + col + g) % 3 == 0) ? '#' : '.';
            text += '\n';
        }
    }
    return text;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void jsonHoldsEveryFinding();
    void platformIoProject();
    void generatedSketchesCheckClean_data();
    void generatedSketchesCheckClean();
};

void TestCheckCommand::run_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // a part of standard error; empty: nothing at all

    const QByteArray slotRange = ReadAll(kSketches + "/slot-clash.expected");
    const QByteArray writeZero = ReadAll(kSketches + "/write-zero.expected");
    const QByteArray unknown = ReadAll(kSketches + "/unknown-library.expected");
    const QByteArray folder = ReadAll(kSketches + "/folders/weather.expected");
    QVERIFY(!slotRange.isEmpty() && !writeZero.isEmpty() && !unknown.isEmpty() && !folder.isEmpty());

    QTest::newRow("mistakes") << QStringList{"slot-clash.ino", "write-zero.ino"} << QByteArray() << 1
                              << slotRange + writeZero << QByteArray();
    QTest::newRow("clean") << QStringList{"slot-clash.fixed.ino", "write-zero.fixed.ino"} << QByteArray() << 0
                           << QByteArray() << QByteArray();
    QTest::newRow("notes only") << QStringList{"unknown-library.cpp"} << QByteArray() << 0 << unknown
                                << QByteArray();
    QTest::newRow("standard input") << QStringList{"-"} << ReadAll(kSketches + "/slot-clash.ino") << 1
                                    << QByteArray(slotRange).replace("slot-clash.ino:", "<stdin>:")
                                    << QByteArray();
    // A sketch folder is one program: its tabs joined as the Arduino build joins them, the headers beside.
    QTest::newRow("sketch folder") << QStringList{"folders/weather"} << QByteArray() << 1 << folder
                                   << QByteArray();
    QTest::newRow("files of one sketch folder")
        << QStringList{"folders/weather/weather.ino", "folders/weather/display.ino",
                       "folders/weather/icons.h"}
        << QByteArray() << 1 << folder << QByteArray();
    QTest::newRow("rule switched off") << QStringList{"--disable", "write-zero", "write-zero.ino"}
                                       << QByteArray() << 0 << QByteArray() << QByteArray();
    QTest::newRow("rules switched off by a list")
        << QStringList{"--disable", "slot-clash,write-zero", "slot-clash.ino", "write-zero.ino"}
        << QByteArray() << 0 << QByteArray() << QByteArray();
    // The readable files are still checked; the unreadable one decides the status.
    QTest::newRow("unreadable file") << QStringList{"missing.ino", "slot-clash.ino"} << QByteArray() << 2
                                     << slotRange
                                     << QByteArray("glyphkiln-cli: error: cannot read 'missing.ino'");
    // Input that is no sketch is refused with the reason, not read into memory.
    QTest::newRow("binary file")
        << QStringList{"-"} << QByteArray("void f() {\0 lcd.write(0); }", 27) << 2 << QByteArray()
        << QByteArray("glyphkiln-cli: error: <stdin>: binary file (a NUL byte at offset 10)");
    QTest::newRow("more tokens than any sketch")
        << QStringList{"-"} << QByteArray(8'000'001, ';') << 2 << QByteArray()
        << QByteArray("too large to check: more than 8 million");
    QTest::newRow("unknown rule") << QStringList{"--disable", "write0", "slot-clash.ino"} << QByteArray() << 2
                                  << QByteArray() << QByteArray("unknown rule 'write0'; the rules are");
    QTest::newRow("no file") << QStringList{} << QByteArray() << 2 << QByteArray() << QByteArray("FILE");
    QTest::newRow("unknown format") << QStringList{"--format", "xml", "slot-clash.ino"} << QByteArray() << 2
                                    << QByteArray() << QByteArray("--format");
}

void TestCheckCommand::run() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const TRun result = RunCheck(arguments, input);
    QCOMPARE(result.ExitCode, exitCode);
    QCOMPARE(result.Out, out);
    if (err.isEmpty())
        QCOMPARE(result.Err, QByteArray());
    else
        QVERIFY2(result.Err.contains(err), result.Err.constData());
}

// A PlatformIO project is one program: characters declared in include/ with a size and rows from another
// header's macros, loaded in src/ and by a library of the project's own through a reference member, a
// display used in another file through extern, a mask table only ever indexed. show lists the same with
// and without -v, and check finds it clean.
void TestCheckCommand::platformIoProject() {
    const auto names = [](const QByteArray& out) {
        QStringList found;
        for (const auto& line : out.split('\n')) {
            if (line.contains(".h:") || line.contains(".cpp:"))
                found << QString::fromUtf8(line.left(line.indexOf(' ')));
        }
        return found;
    };
    const TRun show = RunCli({"show", "folders/thermostat"}, {}, kSketches);
    QCOMPARE(show.ExitCode, 0);
    QCOMPARE(show.Err, QByteArray());
    QCOMPARE(names(show.Out),
             (QStringList{"step1", "step2", "step3", "step4", "step5", "icons_0", "icons_1", "flame"}));
    QVERIFY(show.Out.contains("folders/thermostat/include/icons.h:11       4, 4, 10, 10, 17, 17, 14, 0\n"));
    const TRun verbose = RunCli({"show", "-v", "folders/thermostat"}, {}, kSketches);
    QCOMPARE(verbose.Out, show.Out);
    QVERIFY2(verbose.Err.contains("'stepMasks' is not read: it has 5 values and is only ever indexed"),
             verbose.Err.constData());
    // One file given: what it includes comes with it, named as the file is named.
    const TRun file = RunCli({"show", "folders/thermostat/src/main.cpp"}, {}, kSketches);
    QCOMPARE(names(file.Out), names(show.Out));
    const TRun check = RunCheck({"folders/thermostat"});
    QCOMPARE(check.Out, QByteArray());
    QCOMPARE(check.ExitCode, 0);
}

void TestCheckCommand::jsonHoldsEveryFinding() {
    const TRun result = RunCheck({"--format", "json", "bad-glyph.ino", "unknown-library.cpp", "clean.ino"});
    QCOMPARE(result.ExitCode, 2); // clean.ino does not exist
    // Given together, the two are one program: the sketch's LiquidCrystal_I2C.h names the library of the
    // .cpp's 'screen', declared in neither, so started wherever it is.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.Out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray findings = document.array();
    QCOMPARE(findings.size(), 5);
    const QJsonObject first = findings.first().toObject();
    QCOMPARE(first.value("file").toString(), QStringLiteral("bad-glyph.ino"));
    QCOMPARE(first.value("line").toInt(), 16);
    QCOMPARE(first.value("column").toInt(), 21);
    QCOMPARE(first.value("severity").toString(), QStringLiteral("warning"));
    QCOMPARE(first.value("rule").toString(), QStringLiteral("bad-glyph"));
    QVERIFY(first.value("message").toString().startsWith("'drop' (line 8) has 7 bytes"));
    QVERIFY(first.value("fix").toString().startsWith("give 'drop' 8 values"));
    const QJsonObject last = findings.last().toObject();
    QCOMPARE(last.value("file").toString(), QStringLiteral("unknown-library.cpp"));
    QCOMPARE(last.value("severity").toString(), QStringLiteral("note"));
    QCOMPARE(last.value("rule").toString(), QStringLiteral("unknown-library"));
}

// Every sketch that glyphkiln-cli sketch writes, for each library, storage and font, checks clean.
void TestCheckCommand::generatedSketchesCheckClean_data() {
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("storage");
    QTest::addColumn<int>("height");
    for (const char* library :
         {"liquidcrystal", "liquidcrystal-i2c", "hd44780-i2cexp", "liquidcrystal-pcf8574"}) {
        for (const char* storage : {"plain", "const", "progmem"}) {
            for (const int height : {8, 10}) {
                QTest::addRow("%s %s 5x%d", library, storage, height)
                    << QString::fromLatin1(library) << QString::fromLatin1(storage) << height;
            }
        }
    }
}

void TestCheckCommand::generatedSketchesCheckClean() {
    QFETCH(QString, library);
    QFETCH(QString, storage);
    QFETCH(int, height);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString glyphs = dir.filePath(QStringLiteral("set.glyphs"));
    QFile file(glyphs);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // As many as the controller holds: 8 of 5 x 8, 4 of 5 x 10.
    file.write(Glyphs(height, height == 8 ? 8 : 4));
    file.close();
    const TRun sketch = RunCli({"sketch", glyphs, "--library", library, "--storage", storage});
    QCOMPARE(sketch.ExitCode, 0);
    QVERIFY(sketch.Out.contains("createChar"));
    const TRun check = RunCheck({"-"}, sketch.Out);
    QVERIFY2(check.Out.isEmpty(), (check.Out + "in:\n" + sketch.Out).constData());
    QCOMPARE(check.ExitCode, 0);
}

QTEST_APPLESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
