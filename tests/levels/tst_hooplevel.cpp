// The hula-hoop level: PARAM layout, decoding and encoding, and the level
// list the game plays from.

#include "MessageTable.h"
#include "hoop/HoopLevel.h"

#include <QtTest>

// Checks the hula-hoop level's PARAM text: four semicolon-separated whole numbers, read as
// duration, grid flag, sound flag and surface colour. Good rows must decode to a TConfig. Bad rows
// must yield a LevelUnreadable message and leave the target unchanged. Encode must give back each
// accepted text exactly. The shared Configs list is filled through Rebuild, with Decode as the
// reader and a callback for reports. Problem checks the duration range apart from decoding.
Q_DECLARE_METATYPE(HulaHoop::TConfig)

namespace {

// Flags are passed as the stored byte (255 where PARAM holds -1), not as the PARAM number, so rows
// can state the decoded value directly.
HulaHoop::TConfig config(const QString& name, int acqTime, int grid, int son, TColor color)
{
    HulaHoop::TConfig c;
    c.Name = name;
    c.AcqTime = acqTime;
    c.ShowGrid = std::uint8_t(grid);
    c.Son = std::uint8_t(son);
    c.SurfaceColor = color;
    return c;
}

} // namespace

class TestHoopLevel : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void malformed_data();
    void malformed();
    void encodeCanonicalForm_data();
    void encodeCanonicalForm();
    void levelListLeavesOutUnreadableRows();
    void problem_data();
    void problem();
};

void TestHoopLevel::decode_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<HulaHoop::TConfig>("expected");
    // -1 in PARAM is stored as its low byte, 255, and 0 as 0. The level's name comes from the row,
    // not from PARAM.
    QTest::newRow("30 s, grid, red") << "30;-1;0;255" << config("L", 30, 255, 0, 255);
    // A leading zero is accepted: 05 reads as 5, and the encode rows below expect 05 back.
    QTest::newRow("item text with its zero")
        << "05;0;-1;16711680" << config("L", 5, 0, 255, 16711680);
    // 45 is kept as written, because Decode applies no range check; ranges are left to Problem.
    QTest::newRow("typed duration beyond the list") << "45;0;0;0" << config("L", 45, 0, 0, 0);
    // A negative colour keeps its 32-bit pattern: 2^32 - 16777211 = 4278190085 = 0xFF000005.
    QTest::newRow("system colour, negative")
        << "10;-1;-1;-16777211" << config("L", 10, 255, 255, TColor(0xFF000005));
    // A flag keeps the low byte of its number: 256 holds none.
    QTest::newRow("flag 1 and flag 256") << "20;1;256;65280" << config("L", 20, 1, 0, 65280);
}

void TestHoopLevel::decode()
{
    QFETCH(QString, param);
    QFETCH(HulaHoop::TConfig, expected);
    HulaHoop::TConfig level;
    QString error;
    // The file column is filled in, but it plays no part in the expected hoop level.
    QVERIFY2(HulaHoop::Decode(LevelRow{"L", param, "ignored.lab"}, level, &error),
             qPrintable(error));
    QCOMPARE(level, expected);
    // On success the error text is left empty.
    QVERIFY(error.isEmpty());
}

void TestHoopLevel::malformed_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("reason");
    // The number passed is the 1-based field position (1 for the duration, 2 for the grid, 4 for
    // the colour), followed by the field exactly as written.
    QTest::newRow("duration with a decimal point")
        << "7.5;-1;0;255" << Msg::tr(Msg::ParamNotWholeNumber).arg(1).arg("7.5");
    QTest::newRow("empty duration")
        << ";-1;0;255" << Msg::tr(Msg::ParamNotWholeNumber).arg(1).arg("");
    QTest::newRow("grid as a word")
        << "30;yes;0;255" << Msg::tr(Msg::ParamNotWholeNumber).arg(2).arg("yes");
    QTest::newRow("colour in hexadecimal")
        << "30;-1;0;0xFF" << Msg::tr(Msg::ParamNotWholeNumber).arg(4).arg("0xFF");
    // The field-count message gets the count found, then the 4 required.
    QTest::newRow("three fields") << "30;-1;0" << Msg::tr(Msg::ParamFieldCount).arg(3).arg(4);
    QTest::newRow("a fifth field")
        << "30;-1;0;255;1" << Msg::tr(Msg::ParamFieldCount).arg(5).arg(4);
    // A value too large for 32 bits is reported as not a whole number rather than wrapped.
    QTest::newRow("duration beyond 32 bits")
        << "99999999999;0;0;0" << Msg::tr(Msg::ParamNotWholeNumber).arg(1).arg("99999999999");
}

void TestHoopLevel::malformed()
{
    QFETCH(QString, param);
    QFETCH(QString, reason);
    // Starts from a distinct level, so the comparison below can prove that a failed Decode writes
    // nothing into it.
    HulaHoop::TConfig level = config("before", 1, 0, 0, 7);
    const HulaHoop::TConfig untouched = level;
    QString error;
    QVERIFY(!HulaHoop::Decode(LevelRow{"Bad", param, QString()}, level, &error));
    // The reason is wrapped in LevelUnreadable together with the row's name, Bad.
    QCOMPARE(error, Msg::tr(Msg::LevelUnreadable).arg("Bad", reason));
    QCOMPARE(level, untouched);
}

void TestHoopLevel::encodeCanonicalForm_data()
{
    QTest::addColumn<QString>("param");
    QTest::newRow("the example level") << "30;-1;0;255";
    QTest::newRow("five seconds, sound on") << "05;0;-1;16711680";
    QTest::newRow("typed duration") << "45;0;0;0";
    QTest::newRow("system colour") << "10;-1;-1;-16777211";
}

void TestHoopLevel::encodeCanonicalForm()
{
    QFETCH(QString, param);
    HulaHoop::TConfig level;
    // Decode followed by Encode must give back the same text, leading zero and -1 flags included.
    QVERIFY(HulaHoop::Decode(LevelRow{"L", param, QString()}, level));
    QCOMPARE(HulaHoop::Encode(level), param);
}

void TestHoopLevel::levelListLeavesOutUnreadableRows()
{
    QStringList reports;
    // Three rows go to Rebuild: two readable and one whose duration has a decimal point.
    HulaHoop::Configs.Rebuild({{"Zeta", "10;0;0;255", QString()},
                               {"Broken", "7.5;-1;0;255", QString()},
                               {"alpha", "30;-1;0;16711680", QString()}},
                              HulaHoop::Decode, [&](const QString& text) { reports.append(text); });
    // The unreadable row is left out, and names sort without regard to case: alpha comes before
    // Zeta although 'Z' sorts before 'a' by character code.
    QCOMPARE(HulaHoop::Configs.Names(), (QStringList{"alpha", "Zeta"}));
    QCOMPARE(HulaHoop::Configs.At(0)->AcqTime, 30);
    QCOMPARE(HulaHoop::Configs.At(1)->SurfaceColor, TColor(255));
    // Exactly one report is made, and it names the bad row in quotes.
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports.first().contains("\"Broken\""));
    // Configs is shared by the whole program, so clearing it keeps these rows from reaching later
    // tests.
    HulaHoop::Configs.Clear();
}

void TestHoopLevel::problem_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("problem");
    const auto out = [](int value) {
        // The message gets the range label, the value, and the bounds 1 and 86400, which is one
        // day in seconds.
        return Msg::tr(Msg::LevelValueOutOfRange)
            .arg(Msg::tr(Msg::RangeTrialSeconds), QString::number(value), "1", "86400");
    };
    // Both bounds are accepted; an empty string means no problem.
    QTest::newRow("one second") << 1 << QString();
    QTest::newRow("a whole day") << 86400 << QString();
    QTest::newRow("0 s: the trial would end at once") << 0 << out(0);
    QTest::newRow("negative") << -5 << out(-5);
    QTest::newRow("more than a day") << 86401 << out(86401);
    QTest::newRow("999999 s") << 999999 << out(999999);
}

void TestHoopLevel::problem()
{
    QFETCH(int, seconds);
    QFETCH(QString, problem);
    // Only the duration is varied; the flags and colour stay zero.
    QCOMPARE(HulaHoop::Problem(config("L", seconds, 0, 0, 0)), problem);
}

QTEST_GUILESS_MAIN(TestHoopLevel)
#include "tst_hooplevel.moc"
