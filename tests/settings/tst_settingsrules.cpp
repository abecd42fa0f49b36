// The settings file's name beside the executable, and how stored flags read.
#include "settings/SettingsFile.h"

#include <QtTest/QtTest>

class TestSettingsRules : public QObject {
    Q_OBJECT

private slots:
    // The file name comes from the executable path; the test needs no file on disk.
    void iniFileName_data();
    void iniFileName();
    void readFlag_data();
    void readFlag();
};

void TestSettingsRules::iniFileName_data() {
    QTest::addColumn<QString>("exePath");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no extension") << "/opt/tools/glyphkiln"
                                  << "/opt/tools/glyphkiln.ini";
    QTest::newRow("dot in a folder name") << "/opt/old.tools/glyphkiln"
                                          << "/opt/old.tools/glyphkiln.ini";
    QTest::newRow("only the last extension") << "/opt/tools/a.b.exe"
                                             << "/opt/tools/a.b.ini";
    QTest::newRow("extension replaced") << "/x/glyphkiln.bin"
                                        << "/x/glyphkiln.ini";
    // A trailing dot counts as an empty extension, so ini follows the dot without a second one.
    QTest::newRow("trailing dot") << "/x/glyphkiln."
                                  << "/x/glyphkiln.ini";
    // A leading dot starts the extension, so the whole name .glyphkiln is replaced, leaving
    // /x/.ini.
    QTest::newRow("hidden file: the dot starts the extension") << "/x/.glyphkiln"
                                                               << "/x/.ini";
    QTest::newRow("relative, no folder") << "glyphkiln"
                                         << "glyphkiln.ini";
}

void TestSettingsRules::iniFileName() {
    QFETCH(QString, exePath);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(IniFileNameFor(exePath.toStdString())), expected);
}

// 1 means any nonzero integer, 0 means zero, -1 means text that is not an integer, so the default
// applies.
void TestSettingsRules::readFlag_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // 1 set, 0 clear, -1 the default

    QTest::newRow("one") << "1" << 1;
    QTest::newRow("leading blanks") << " 7" << 1;
    QTest::newRow("negative") << "-1" << 1;
    // Both the 0x and the $ hexadecimal prefixes are read as integers.
    QTest::newRow("0x hex") << "0x10" << 1;
    QTest::newRow("$ hex") << "$10" << 1;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("double zero") << "00" << 0;
    QTest::newRow("True") << "True" << -1;
    QTest::newRow("False") << "False" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("trailing character") << "1x" << -1;
    // 4294967296 is one past the largest 32-bit unsigned value, so it is not read as an integer
    // and the default applies.
    QTest::newRow("out of range") << "4294967296" << -1;
}

void TestSettingsRules::readFlag() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    const std::string stored = text.toStdString();
    // Each row runs with both defaults: a parsed value must not depend on the default, and
    // unparsed text must follow it.
    for (const bool defaultValue : {false, true}) {
        const bool want = expected < 0 ? defaultValue : expected == 1;
        QVERIFY2(ReadFlag(stored, defaultValue) == want,
                 qPrintable(QStringLiteral("default %1").arg(defaultValue)));
    }
}

// Only plain functions are tested here, so no QApplication is created.
QTEST_APPLESS_MAIN(TestSettingsRules)
#include "tst_settingsrules.moc"
