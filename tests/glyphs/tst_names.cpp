// Glyph names: the usable name made from any text, and the names a set makes unique in the order they come.
#include "glyphs/Names.h"

#include <QtTest/QtTest>

class TestNames : public QObject {
    Q_OBJECT
private slots:
    void usableName_data();
    void usableName();
    void uniqueNames_data();
    void uniqueNames();
};

void TestNames::usableName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("already a name") << "heart"
                                    << "heart";
    QTest::newRow("blanks around and between") << "  big heart\t"
                                               << "big_heart";
    // Spaces, '-' and '>' form one run between letters and become a single underscore.
    QTest::newRow("a run of other characters is one _") << "arrow -> up"
                                                        << "arrow_up";
    // The accented letter's UTF-8 bytes join the following space in one run, so only 'caf'
    // survives from the first word.
    QTest::newRow("UTF-8 letters are other characters") << "caf\u00e9 au lait"
                                                        << "caf_au_lait";
    // Other characters at either end leave no underscore.
    QTest::newRow("others at the ends dropped") << "(bell)!"
                                                << "bell";
    // A leading digit is kept, and an underscore is put in front of it.
    QTest::newRow("a leading digit") << "3d box"
                                     << "_3d_box";
    // A keyword, and a name such as 'PI' here, gets a trailing underscore.
    QTest::newRow("a keyword") << "int"
                               << "int_";
    QTest::newRow("a name the Arduino core takes") << "PI"
                                                   << "PI_";
    // When no usable character remains, the name is 'unnamed'.
    QTest::newRow("nothing usable") << "--"
                                    << "unnamed";
    QTest::newRow("empty") << ""
                           << "unnamed";
}

void TestNames::usableName() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(UsableName(text.toStdString())), name);
}

void TestNames::uniqueNames_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("unique");
    QTest::newRow("all different") << QStringList{"a", "b"} << QStringList{"a", "b"};
    QTest::newRow("counted on") << QStringList{"a", "a", "a"} << QStringList{"a", "a_2", "a_3"};
    // 'a_2' was already handed out, so the third name skips to 'a_3'.
    QTest::newRow("a suffix someone took") << QStringList{"a", "a_2", "a"} << QStringList{"a", "a_2", "a_3"};
    QTest::newRow("a name given as a suffix, met again")
        << QStringList{"a", "a", "a_2"} << QStringList{"a", "a_2", "a_2_2"};
}

void TestNames::uniqueNames() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, unique);
    // One TUniqueNames remembers every name given so far, so each Take depends on the calls before
    // it, in this order.
    TUniqueNames taken;
    QStringList given;
    for (const auto& name : names)
        given << QString::fromStdString(taken.Take(name.toStdString()));
    QCOMPARE(given, unique);
}

QTEST_APPLESS_MAIN(TestNames)
#include "tst_names.moc"
