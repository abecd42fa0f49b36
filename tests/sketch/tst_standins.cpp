// The test stand-ins of the LCD libraries against the library table: each record's stand-in declares the
// record's createChar overloads and no other, and avr-g++ accepts a probe (write(0), each kind of array to
// createChar, the 5 x 10 constant, command()) against it exactly when the record says the library does.
// The compiles go through compile_against.sh, the script the checker's tests use too.
#include "arduino/LcdLibraries.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <set>
#include <string>

namespace {

const QString kSketchTests = QStringLiteral(GLYPHKILN_SKETCH_TEST_DIR);

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString WithoutSpace(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The stand-in's headers (its folder, and what they include from a neighbouring folder), without comments.
QString StandinSource(const QString& folder) {
    QString source;
    QStringList pending;
    QDirIterator files(folder, {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        pending << files.next();
    std::set<QString> read;
    while (!pending.isEmpty()) {
        const QString path = QFileInfo(pending.takeFirst()).canonicalFilePath();
        if (path.isEmpty() || !read.insert(path).second)
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpression include(QStringLiteral("#include \"([^\"]+)\""));
        for (auto it = include.globalMatch(text); it.hasNext();)
            pending << QFileInfo(path).dir().filePath(it.next().captured(1));
        source += QString(text).remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    }
    return source;
}

// The class a probe uses: the one named like the record's first header, or its first class.
QString ProbeClass(const TLcdLibraryInfo& library) {
    const QString header = Text(library.Headers.front());
    const QString stem = header.left(header.lastIndexOf('.'));
    return HasClass(library, stem.toStdString()) ? stem : Text(library.Classes.front());
}

// An overload takes the argument as it is or by adding const: a plain char array also goes to a
// const char * overload (and on New-LiquidCrystal is then read from flash).
bool Accepts(const TLcdLibraryInfo& library, TCharPointer argument, int arguments) {
    const auto takes = [argument](TCharPointer parameter) {
        return parameter == argument ||
               (argument == TCharPointer::Bytes && parameter == TCharPointer::ConstBytes) ||
               (argument == TCharPointer::Chars && parameter == TCharPointer::ConstChars);
    };
    return std::any_of(library.CreateChar.begin(), library.CreateChar.end(), [&](const auto& overload) {
        return takes(overload.Takes) && overload.Arguments == arguments;
    });
}

} // namespace

class TestStandins : public QObject {
    Q_OBJECT

private slots:
    void declaresTheRecordsCreateChar_data();
    void declaresTheRecordsCreateChar();
    void compilesAsTheRecordSays_data();
    void compilesAsTheRecordSays();
};

void TestStandins::declaresTheRecordsCreateChar_data() {
    QTest::addColumn<QString>("key");
    for (const auto& library : LcdLibraries())
        QTest::newRow(library.Key.data()) << Text(library.Key);
}

void TestStandins::declaresTheRecordsCreateChar() {
    QFETCH(QString, key);
    const auto* library = LcdLibraryByKey(key.toStdString());
    QVERIFY(library);
    const QString folder = kSketchTests + "/standins/" + key;
    QVERIFY2(QFileInfo(folder + "/" + Text(library->Headers.front())).isFile(),
             qPrintable("no stand-in " + folder + "/" + Text(library->Headers.front())));
    const QString source = WithoutSpace(StandinSource(folder));
    std::set<QString> declarations;
    for (const auto& overload : library->CreateChar) {
        QString declaration = WithoutSpace(Text(overload.Declaration));
        while (declaration.endsWith(';') || declaration.endsWith('{'))
            declaration.chop(1);
        QVERIFY2(source.contains(declaration),
                 qPrintable("the stand-in lacks " + Text(overload.Declaration)));
        declarations.insert(declaration);
    }
    // Declarations, not the inline bodies that call another overload: those pass a name, not a type.
    const auto declared =
        source.count(QRegularExpression(QStringLiteral("createChar\\((uint8_t|int)[,a-z_]")));
    QCOMPARE(declared, static_cast<qsizetype>(declarations.size()));
}

void TestStandins::compilesAsTheRecordSays_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("compiles");
    for (const auto& library : LcdLibraries()) {
        const QString key = Text(library.Key);
        const auto row = [&](const char* what, const QString& probe, bool compiles) {
            QTest::newRow(qPrintable(key + ": " + what)) << key << probe << compiles;
        };
        // Always fine: shows that the stand-in itself compiles, so the failures below are the probes'.
        row("write(byte(0))", "lcd.write(byte(0));", true);
        row("write(0)", "lcd.write(0);", !library.WriteZeroAmbiguous);
        row("byte[]", "static byte g[8];\n  lcd.createChar(0, g);", Accepts(library, TCharPointer::Bytes, 2));
        row("const byte[]", "static const byte g[8] PROGMEM = {0};\n  lcd.createChar(0, g);",
            Accepts(library, TCharPointer::ConstBytes, 2));
        row("char[]", "static char g[8];\n  lcd.createChar(0, g);", Accepts(library, TCharPointer::Chars, 2));
        row("const char[]", "static const char g[8] PROGMEM = {0};\n  lcd.createChar(0, g);",
            Accepts(library, TCharPointer::ConstChars, 2));
        row("byte[] and a length", "static byte g[8];\n  lcd.createChar(0, g, 8);",
            Accepts(library, TCharPointer::Bytes, 3));
        row("command()", "lcd.command(0x24);", !library.Command.empty());
        if (library.TallFont.empty())
            row("no 5 x 10 constant", "uint8_t font = LCD_5x10DOTS;\n  (void)font;", false);
        else
            row("5 x 10 constant",
                "uint8_t font = " + Text(library.ConstantScope) + Text(library.TallFont) + ";\n  (void)font;",
                true);
        if (!library.FlashLoader.empty())
            row("flash loader",
                "static const byte g[8] PROGMEM = {0};\n  lcd." + Text(library.FlashLoader) + "(0, g);",
                true);
    }
}

void TestStandins::compilesAsTheRecordSays() {
    QFETCH(QString, key);
    QFETCH(QString, probe);
    QFETCH(bool, compiles);
    const auto* library = LcdLibraryByKey(key.toStdString());
    QVERIFY(library);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("probe.ino");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QString sketch = "#include <" + Text(library->Headers.front()) + ">\n\nextern " +
                           ProbeClass(*library) + "& lcd;\n\nvoid probe() {\n  " + probe + "\n}\n";
    file.write(sketch.toUtf8());
    file.close();

    QProcess compile;
    compile.setProcessChannelMode(QProcess::MergedChannels);
    compile.start("bash", {kSketchTests + "/compile_against.sh", key, path});
    QVERIFY(compile.waitForFinished(120000));
    const QString output = QString::fromUtf8(compile.readAll());
    if (compile.exitCode() == 77)
        QSKIP(qPrintable(output.trimmed()));
    QVERIFY2(compile.exitCode() == 0 || compile.exitCode() == 1, qPrintable(output));
    QVERIFY2((compile.exitCode() == 0) == compiles,
             qPrintable(QString(compiles ? "rejected" : "accepted") + ", the record says otherwise:\n" +
                        sketch + output));
}

QTEST_APPLESS_MAIN(TestStandins)
#include "tst_standins.moc"
