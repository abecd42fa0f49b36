// The main window's start-up restore and close-time save, file by file: which scheme button ends selected,
// the colours in force, the preview panel, the cells, the messages, and the whole file written back.
#include "schemes/Colors.h"
#include "tests/support/SettingsTestBase.h"

#include <QtTest/QtTest>

#include <sys/stat.h>

namespace {

// The expected selection when no scheme button ends checked, as in the row whose stored flags are
// all clear.
constexpr int kNone = kNoScheme;

// Builds a path in the fixtures folder; each row uses it twice, for the .ini copied in and for the
// .saved.ini compared byte for byte after the close.
QString Fixture(const QString& name) {
    return QStringLiteral(GLYPHKILN_FIXTURES "/") + name;
}

} // namespace

class TestRestore : public SettingsTestBase {
    Q_OBJECT

private slots:
    void restoreAndSave_data();
    void restoreAndSave();
    void firstStartWritesNothingUntilClose();
    void readOnlyFileIsReportedAndTheWindowCloses();
    void unwritableFolderSavesPerUser();

private:
    // Dereferences form_, so it can only be called after StartUp has built the window.
    int Selected() const { return SelectedScheme(*form_); }
};

// Each row names a fixture, the scheme index expected checked, the colours in force, the preview
// panel's colour and the exact start-up messages in their order.
void TestRestore::restoreAndSave_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("selected");
    QTest::addColumn<TColor>("back");
    QTest::addColumn<TColor>("text");
    QTest::addColumn<TColor>("panel");
    QTest::addColumn<QStringList>("reports");

    // The last set flag wins; a scheme selected by its flag alone keeps the stored pair.
    QTest::newRow("White=1 and Lime=1")
        << "white_and_lime" << 6 << clBlue << clWhite << clLime << QStringList();
    // No button ends checked, yet the stored red and yellow pair stays in force while the panel
    // shows blue.
    QTest::newRow("all flags clear") << "all_flags_clear" << kNone << clRed << clYellow << clBlue
                                     << QStringList();
    // The first three schemes are applied again after the colours are read; the others are not.
    QTest::newRow("Yellow=1 over a blue pair")
        << "yellow_with_blue_pair" << 1 << clGreen << clYellow << clGreen << QStringList();
    // Green is index 5, outside the first three schemes, so it is not applied again and the stored
    // blue pair stays in force.
    QTest::newRow("Green=1 over a blue pair")
        << "green_with_blue_pair" << 5 << clBlue << clWhite << clBlack << QStringList();
    QTest::newRow("words and numbers as flags")
        << "flag_words" << 3 << clBlue << clWhite << clBlack << QStringList();
    QTest::newRow("names in any case, hexadecimal colour")
        << "colour_texts" << 4 << clYellow << clBlack << clYellow << QStringList();
    // A stored number is taken as the colour as it is, so a text colour read as -1 stays -1 rather
    // than becoming a default.
    QTest::newRow("colours without a name")
        << "numeric_colours" << 5 << clNavy << TColor(-1) << clBlack << QStringList();
    // The message quotes the unreadable text, and the colour's default is then used.
    QTest::newRow("unreadable colour: reported, then its default")
        << "unreadable_colour" << 3 << clBlue << clYellow << clBlack
        << QStringList{QStringLiteral("'blue' is not a valid integer value.")};
    // Two empty colour values give two messages, one per key, and selection index 0 with the blue
    // and white pair.
    QTest::newRow("empty colours: each reported, then the defaults")
        << "empty_colours" << 0 << clBlue << clWhite << clBlue
        << QStringList{QStringLiteral("'' is not a valid integer value."),
                       QStringLiteral("'' is not a valid integer value.")};
    // When the back and text colours read the same, both are replaced by the default blue and
    // white pair.
    QTest::newRow("equal pair falls back to the default pair")
        << "equal_pair" << 5 << clBlue << clWhite << clBlack << QStringList();
    QTest::newRow("other sections, keys, comments and CRLF kept")
        << "foreign_lines_crlf" << 2 << clSilver << clBlack << clSilver << QStringList();
    // A value is read only up to its first 2047 characters; the rest is dropped.
    QTest::newRow("value read as its first 2047 characters")
        << "long_value" << 3 << clBlue << clBlack << clBlack << QStringList();
}

void TestRestore::restoreAndSave() {
    QFETCH(QString, fixture);
    QFETCH(int, selected);
    QFETCH(TColor, back);
    QFETCH(TColor, text);
    QFETCH(TColor, panel);
    QFETCH(QStringList, reports);

    // QFile::copy does not overwrite an existing file, so this fails if the settings path already
    // exists when the row starts.
    QVERIFY(QFile::copy(Fixture(fixture + ".ini"), SettingsPath()));
    StartUp();

    QCOMPARE(Selected(), selected);
    QCOMPARE(BackColor, back);
    QCOMPARE(TextColor, text);
    QCOMPARE(form_->Panel2->Color(), panel);
    QCOMPARE(reports_, reports);
    // Start-up always ends with every cell unlit and the line of zeros shown.
    for (int row = 0; row < kRows; ++row) {
        QCOMPARE(RowValues[row], 0);
        for (int col = 0; col < kCols; ++col) {
            QCOMPARE(form_->GridCell(row, col)->BrushColor(), back);
            QCOMPARE(form_->PreviewCell(row, col)->BrushColor(), back);
            QCOMPARE(form_->PreviewCell(row, col)->PenColor(), back);
        }
    }
    QCOMPARE(form_->Memo1->Text(), QStringLiteral("byte <Array Name>[8] = {0, 0, 0, 0, 0, 0, 0, 0};"));

    // close() returns true only when the close is accepted, so a failed save must not keep the
    // window open.
    QVERIFY(form_->close());
    QCOMPARE(ReadBytes(SettingsPath()), ReadBytes(Fixture(fixture + ".saved.ini")));
    // Comparing again shows that the save added no messages of its own.
    QCOMPARE(reports_, reports);
}

void TestRestore::firstStartWritesNothingUntilClose() {
    StartUp();
    QCOMPARE(Selected(), 0);
    QCOMPARE(BackColor, clBlue);
    QCOMPARE(TextColor, clWhite);
    QVERIFY(!QFile::exists(SettingsPath()));

    QVERIFY(form_->close());
    // A new file lists the seven flags in a fixed order, then the two colours by name, with LF
    // line breaks.
    QCOMPARE(ReadBytes(SettingsPath()),
             QByteArray("[CGRAM]\nWhite=1\nYellow=0\nBlack=0\nRed=0\nBlkYell=0\nGreen=0\n"
                        "Lime=0\nclBack=clBlue\nclText=clWhite\n"));
    QVERIFY(reports_.isEmpty());
}

// White is cleared and Red is set, which selects Red, index 3, at start-up.
void TestRestore::readOnlyFileIsReportedAndTheWindowCloses() {
    const QByteArray before("[CGRAM]\nWhite=0\nRed=1\n");
    {
        QFile file(SettingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    QCOMPARE(chmod(QFile::encodeName(SettingsPath()).constData(), 0444), 0);
    StartUp();
    QCOMPARE(Selected(), 3);

    QVERIFY(form_->close());
    // The save cannot write, yet the window still closes; the file keeps its bytes and one message
    // names its path.
    QVERIFY(!form_->isVisible());
    QCOMPARE(reports_, QStringList{QStringLiteral("Unable to write to %1.").arg(SettingsPath())});
    QCOMPARE(ReadBytes(SettingsPath()), before);
}

void TestRestore::unwritableFolderSavesPerUser() {
    QTemporaryDir config;
    // XDG_CONFIG_HOME points at a temporary folder so the per-user copy lands in
    // glyphkiln/glyphkiln.ini beneath it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString perUser = config.filePath(QStringLiteral("glyphkiln/glyphkiln.ini"));
    // With mode 0555 on the folder beside the executable, no settings file can be created there.
    QCOMPARE(chmod(QFile::encodeName(folder_->path()).constData(), 0555), 0);
    StartUp();
    // RadioButton5 is the BlkYell scheme, index 4, which the next start must restore from the
    // per-user copy.
    form_->RadioButton5->click();

    QVERIFY(form_->close());
    QVERIFY(reports_.isEmpty());
    QVERIFY(!QFile::exists(SettingsPath()));
    QVERIFY(ReadBytes(perUser).contains("BlkYell=1\n"));

    // The next start reads the per-user copy.
    StartUp();
    QCOMPARE(Selected(), 4);
}

QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
