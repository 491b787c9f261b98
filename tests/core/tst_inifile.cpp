/*
 * Exercises IniFile and ResolveFileName on files written into a temporary installation. Reads
 * match section and key names without regard to case, trim blanks, take the first of duplicate
 * keys and fall back to the given default for a missing or non-integer value. Writes change only
 * the key's line, or add a line or section, and leave every other byte as it was, including line
 * ends, a byte-order mark and the encoding of each line. ResolveFileName maps a path with
 * backslashes and any case onto the spelling found on disk.
 */
#include "FileNames.h"
#include "IniFile.h"
#include "TestInstallation.h"

#include <QtTest>

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void readInteger_data();
    void readInteger();
    void readStringStripsQuotesAndBlanks();
    void writeKeepsTheRest_data();
    void writeKeepsTheRest();
    void writeKeepsLatin1();
    void writeLeavesTheOtherKeys_data();
    void writeLeavesTheOtherKeys();
    void resolveFileName_data();
    void resolveFileName();
};

void TestIniFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << QByteArray("[Sec]\nKey=42\n") << 42;
    QTest::newRow("negative") << QByteArray("[Sec]\nKey=-5\n") << -5;
    QTest::newRow("case of section and key") << QByteArray("[sEC]\nkEY=7\n") << 7;
    QTest::newRow("blanks around") << QByteArray("[ Sec ]\n  Key  =  8  \n") << 8;
    QTest::newRow("CR LF line ends") << QByteArray("[Sec]\r\nKey=9\r\n") << 9;
    QTest::newRow("missing key") << QByteArray("[Sec]\nOther=1\n") << -1;
    QTest::newRow("key in another section") << QByteArray("[A]\nKey=3\n[Sec]\n") << -1;
    QTest::newRow("not an integer") << QByteArray("[Sec]\nKey=12abc\n") << -1;
    QTest::newRow("empty value") << QByteArray("[Sec]\nKey=\n") << -1;
    // Only whole integers count: trailing letters, an empty value and a decimal all fall back to
    // the default -1.
    QTest::newRow("real number") << QByteArray("[Sec]\nKey=1.5\n") << -1;
    // A line that starts with a semicolon is a comment, not a key.
    QTest::newRow("comment line") << QByteArray("[Sec]\n;Key=4\n") << -1;
    QTest::newRow("first of two") << QByteArray("[Sec]\nKey=1\nKey=2\n") << 1;
    // A header that lacks its closing bracket ends the current section without opening one, so the
    // key under it belongs to no section; a proper header later reopens the section.
    QTest::newRow("under a header without its closing bracket")
        << QByteArray("[Sec]\nOther=1\n[Sec2\nKey=4\n") << -1;
    QTest::newRow("after a header without its closing bracket, in the section again")
        << QByteArray("[Broken\nKey=4\n[Sec]\nKey=5\n") << 5;
    // A lone CR also ends a line.
    QTest::newRow("lone CR line ends") << QByteArray("[Sec]\rKey=6\r") << 6;
    // Empty content writes no file at all, and a missing file reads as the default.
    QTest::newRow("no file") << QByteArray() << -1;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    TestInstallation inst;
    if (!content.isEmpty())
        inst.write(QStringLiteral("a.ini"), content);
    const IniFile ini(inst.filePath(QStringLiteral("a.ini")));
    QCOMPARE(ini.readInteger(QStringLiteral("Sec"), QStringLiteral("Key"), -1), expected);
}

void TestIniFile::readStringStripsQuotesAndBlanks()
{
    TestInstallation inst;
    // The quotes around a value are removed, but the blank inside them stays. An empty value reads
    // as an empty string rather than the default, while a missing key gives the default exactly as
    // passed.
    inst.write(QStringLiteral("a.ini"), "[Plate]\nName = \"nelvi \"\nEmpty=\n");
    const IniFile ini(inst.filePath(QStringLiteral("a.ini")));
    QCOMPARE(ini.readString(QStringLiteral("plate"), QStringLiteral("NAME")), QStringLiteral("nelvi "));
    QCOMPARE(ini.readString(QStringLiteral("plate"), QStringLiteral("Empty"), QStringLiteral("d")),
             QString());
    QCOMPARE(ini.readString(QStringLiteral("plate"), QStringLiteral("None"), QStringLiteral(" ")),
             QStringLiteral(" "));
    // An empty value still counts as existing.
    QVERIFY(ini.valueExists(QStringLiteral("PLATE"), QStringLiteral("empty")));
    QVERIFY(!ini.sectionExists(QStringLiteral("Main")));
}

void TestIniFile::writeKeepsTheRest_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Only the changed line differs; the comment line and the other section stay byte for byte.
    QTest::newRow("replace in place, other lines kept")
        << QByteArray("; clinic settings\r\n[General]\r\nrefresh=30\r\nbackground_color=0\r\n"
                      "[Sensibilite]\r\nDeltaX=4\r\n")
        << QByteArray("; clinic settings\r\n[General]\r\nrefresh=30\r\nbackground_color=255\r\n"
                      "[Sensibilite]\r\nDeltaX=4\r\n");
    // A new key goes after the last line of its section, before the blank line, spelled as passed.
    QTest::newRow("new key at the end of its section, LF lines kept")
        << QByteArray("[General]\nrefresh=30\n\n[Sensibilite]\nDeltaX=4\n")
        << QByteArray("[General]\nrefresh=30\nBackGround_Color=255\n\n[Sensibilite]\nDeltaX=4\n");
    // A missing section is added at the end after a blank line, using the file's CRLF line ends.
    QTest::newRow("new section")
        << QByteArray("[Sensibilite]\r\nDeltaX=4\r\n")
        << QByteArray("[Sensibilite]\r\nDeltaX=4\r\n\r\n[General]\r\nBackGround_Color=255\r\n");
    // Each line's own ending, whether CRLF, LF or a lone CR, is kept when its value changes.
    QTest::newRow("each line keeps its own line end")
        << QByteArray("[General]\r\nrefresh=30\nBackGround_Color=0\r[Sensibilite]\r\nDeltaX=4")
        << QByteArray("[General]\r\nrefresh=30\nBackGround_Color=255\r[Sensibilite]\r\nDeltaX=4");
    // The new line copies the LF of the line before it, not the CRLF of the file's first lines.
    QTest::newRow("a new line takes the line end of the one before")
        << QByteArray("[Sensibilite]\r\nDeltaX=4\r\n[General]\nrefresh=30\n\n")
        << QByteArray(
               "[Sensibilite]\r\nDeltaX=4\r\n[General]\nrefresh=30\nBackGround_Color=255\n\n");
    // A last line without an ending gets one before the new line is added, and the new line ends
    // too.
    QTest::newRow("no line end at the end of the file")
        << QByteArray("[General]\nrefresh=30")
        << QByteArray("[General]\nrefresh=30\nBackGround_Color=255\n");
    // A leading UTF-8 byte-order mark is kept and does not hide the first header.
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xef\xbb\xbf[General]\r\nBackGround_Color=0\r\n")
        << QByteArray("\xef\xbb\xbf[General]\r\nBackGround_Color=255\r\n");
    // A header without its closing bracket does not name the section, so a proper header is
    // appended.
    QTest::newRow("a header without its closing bracket is no header of the section")
        << QByteArray("[General\nBackGround_Color=0\n")
        << QByteArray("[General\nBackGround_Color=0\n\n[General]\nBackGround_Color=255\n");
    // Without a file, one is created with CRLF line ends.
    QTest::newRow("no file") << QByteArray() << QByteArray("[General]\r\nBackGround_Color=255\r\n");
}

void TestIniFile::writeKeepsTheRest()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TestInstallation inst;
    if (!before.isEmpty())
        inst.write(QStringLiteral("b.ini"), before);
    IniFile ini(inst.filePath(QStringLiteral("b.ini")));
    QVERIFY(ini.writeInteger(QStringLiteral("General"), QStringLiteral("BackGround_Color"), 255));
    QCOMPARE(inst.read(QStringLiteral("b.ini")), after);
}

void TestIniFile::writeKeepsLatin1()
{
    TestInstallation inst;
    // A byte that is not valid UTF-8 reads as Latin-1, and writing another key leaves it
    // untouched.
    inst.write(QStringLiteral("c.ini"), "[Patient]\nVille=Orl\xe9""ans\n");
    IniFile ini(inst.filePath(QStringLiteral("c.ini")));
    QCOMPARE(ini.readString(QStringLiteral("Patient"), QStringLiteral("Ville")),
             QStringLiteral("Orléans"));
    QVERIFY(ini.writeInteger(QStringLiteral("Patient"), QStringLiteral("Age"), 3));
    QCOMPARE(inst.read(QStringLiteral("c.ini")), QByteArray("[Patient]\nVille=Orl\xe9""ans\nAge=3\n"));
}

void TestIniFile::writeLeavesTheOtherKeys_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key"); // written in [Plate]
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("reads"); // "Section/Key=value", before and after the write

    // Each row writes one key in Plate and lists reads that must give the same text before and
    // after the write.
    QTest::newRow("a Latin-1 line beside a UTF-8 line")
        << QByteArray("[Plate]\r\nName=\xa4\r\nTrace=\xc3\xa9.csv\r\n") << "Name"
        << "PLT2020A" << QByteArray("[Plate]\r\nName=PLT2020A\r\nTrace=\xc3\xa9.csv\r\n")
        << QStringList{"Plate/Trace=é.csv"};
    // The é written is stored as the same Latin-1 byte, so the file does not change at all.
    QTest::newRow("a Latin-1 line cut short in a UTF-8 sequence")
        << QByteArray("[Plate]\nName=\xe9\n[Simulator]\nTrace=M\xc3\xa4ssig.csv\n") << "Name"
        << "é" << QByteArray("[Plate]\nName=\xe9\n[Simulator]\nTrace=M\xc3\xa4ssig.csv\n")
        << QStringList{"Simulator/Trace=Mässig.csv"};
    // A new key is written in Latin-1 when the file's other lines are Latin-1.
    QTest::newRow("a new key in Latin-1 beside Latin-1 lines")
        << QByteArray("[Plate]\nVille=S\xe8te\n") << "Nom"
        << "Müller" << QByteArray("[Plate]\nVille=S\xe8te\nNom=M\xfcller\n")
        << QStringList{"Plate/Ville=Sète"};
    // Written as Latin-1, this text would give bytes that decode as valid UTF-8 and read back as a
    // single é, so it is stored as UTF-8 instead.
    QTest::newRow("Latin-1 bytes that would read as UTF-8 are written as UTF-8")
        << QByteArray("[Plate]\nVille=S\xe8te\n") << "Nom"
        << "Ã©" << QByteArray("[Plate]\nVille=S\xe8te\nNom=\xc3\x83\xc2\xa9\n")
        << QStringList{"Plate/Ville=Sète"};
    // A character outside Latin-1 is written as UTF-8, even in a Latin-1 file.
    QTest::newRow("beyond Latin-1 in a Latin-1 file")
        << QByteArray("[Plate]\nVille=S\xe8te\n") << "Name"
        << "€" << QByteArray("[Plate]\nVille=S\xe8te\nName=\xe2\x82\xac\n")
        << QStringList{"Plate/Ville=Sète"};
    // A file already in UTF-8 gets its new value in UTF-8.
    QTest::newRow("a UTF-8 file stays UTF-8")
        << QByteArray("[Plate]\r\nName=A\r\n[Main]\r\nUser=J\xc3\xb6rg\r\n") << "Name"
        << "é" << QByteArray("[Plate]\r\nName=\xc3\xa9\r\n[Main]\r\nUser=J\xc3\xb6rg\r\n")
        << QStringList{"Main/User=Jörg"};
    // The new Trace goes into Plate ahead of the broken header, and the Trace under that header
    // reads as nothing for a Simulator section.
    QTest::newRow("keys under a header without its closing bracket stay out of the section")
        << QByteArray("[Plate]\nName=A\n[Simulator\nTrace=x.csv\n") << "Trace"
        << "y.csv" << QByteArray("[Plate]\nName=A\nTrace=y.csv\n[Simulator\nTrace=x.csv\n")
        << QStringList{"Plate/Name=A", "Simulator/Trace="};
}

// Writing one key sets it, and every other key reads as it read before.
void TestIniFile::writeLeavesTheOtherKeys()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, reads);
    TestInstallation inst;
    inst.write(QStringLiteral("d.ini"), before);
    IniFile ini(inst.filePath(QStringLiteral("d.ini")));
    // Lists every key of every section as Section/Key=value, so that all other keys can be
    // compared before and after the write.
    const auto everyKey = [&ini] {
        QStringList all;
        for (const QString& s : ini.sections()) {
            for (const QString& k : ini.keys(s))
                all << s + QLatin1Char('/') + k + QLatin1Char('=') + ini.readString(s, k);
        }
        return all;
    };
    const auto check = [&] {
        for (const QString& read : reads) {
            const QString name = read.section(QLatin1Char('='), 0, 0);
            QCOMPARE(ini.readString(name.section(QLatin1Char('/'), 0, 0),
                                    name.section(QLatin1Char('/'), 1)),
                     read.section(QLatin1Char('='), 1));
        }
    };
    // The listed reads are checked before the write as well, so a later mismatch can only come
    // from the write.
    check();
    QStringList others = everyKey();
    // The written key is removed from the snapshot, since only it may change.
    others.removeIf(
        [&key](const QString& k) { return k.startsWith(QStringLiteral("Plate/") + key + "="); });

    QVERIFY(ini.writeString(QStringLiteral("Plate"), key, value));
    QCOMPARE(inst.read(QStringLiteral("d.ini")), after);
    QCOMPARE(ini.readString(QStringLiteral("Plate"), key), value);
    QStringList now = everyKey();
    now.removeIf(
        [&key](const QString& k) { return k.startsWith(QStringLiteral("Plate/") + key + "="); });
    QCOMPARE(now, others);
    check();
}

void TestIniFile::resolveFileName_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found");
    // The file on disk is found without regard to case, and its real spelling is returned.
    QTest::newRow("exact") << "Steplink.ini" << "Steplink.ini";
    QTest::newRow("upper case") << "STEPLINK.INI" << "Steplink.ini";
    // Backslashes become slashes, and the folder takes its spelling on disk.
    QTest::newRow("backslash folder") << "config\\Balvoro.INI" << "Config/Balvoro.ini";
    // A missing file keeps its asked spelling while its existing folder is matched; a missing
    // folder keeps the whole path as asked.
    QTest::newRow("missing keeps spelling") << "config\\none.wav" << "Config/none.wav";
    QTest::newRow("missing folder") << "Sounds\\a.wav" << "Sounds/a.wav";
}

void TestIniFile::resolveFileName()
{
    QFETCH(QString, asked);
    QFETCH(QString, found);
    TestInstallation inst;
    inst.write(QStringLiteral("Steplink.ini"), "x");
    inst.write(QStringLiteral("Config/Balvoro.ini"), "x");
    // Both files exist in every row with these exact spellings, so the rows differ only in what is
    // asked.
    QCOMPARE(ResolveFileName(inst.path(), asked), inst.filePath(found));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
