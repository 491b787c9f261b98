// The ping-pong level: PARAM layout (eleven fields, or the older nine),
// decoding, encoding, and the ranges its game plays.

#include "MessageTable.h"
#include "pingpong/PingPongLevel.h"

#include <QtTest>

// Registering the type lets QFETCH carry whole expected configurations in the data rows.
Q_DECLARE_METATYPE(PingPong::TConfig)

namespace {

// Fourteen blue bricks, three spare balls, speed 10, bat 40 (120 pixels),
// slope 45, starting in the centre, green ball of size 20.
const QString example = QStringLiteral("14;3;10;40;45;2;0;0;16711680;20;32768");

// This is the decoded form of example. Name is not part of PARAM but comes from the row, position
// 2 decodes to Center, and sound 0 decodes to false.
PingPong::TConfig exampleConfig()
{
    PingPong::TConfig c;
    c.Name = QStringLiteral("Level");
    c.NbBricks = 14;
    c.NbBalls = 3;
    c.BallSpeed = 10;
    c.BatWidth = 40;
    c.Slope = 45;
    c.Position = PingPong::Center;
    c.Orientation = 0;
    c.Son = false;
    c.BrickColor = 16711680;
    c.BallSize = 20;
    c.BallColor = 32768;
    return c;
}

// The example with field `n` replaced by `text`.
QString withField(int n, const QString& text)
{
    // Splitting on ";" numbers the fields from 1, as the codec does, so n must lie between 1 and
    // 11.
    QStringList fields = example.split(QLatin1Char(';'));
    fields[n - 1] = text;
    return fields.join(QLatin1Char(';'));
}

} // namespace

class TestPingPongLevel : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void malformed_data();
    void malformed();
    void roundTrip_data();
    void roundTrip();
    void levelListLeavesOutUnreadableRows();
    void problem_data();
    void problem();
    void minSlope_data();
    void minSlope();
};

void TestPingPongLevel::decode_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<PingPong::TConfig>("expected");

    QTest::newRow("the example level") << example << exampleConfig();

    // The nine-field form lacks ball size and ball colour, and decoding fills in 20 and 255.
    // Setting BallSize again changes nothing; only BallColor differs from the example.
    PingPong::TConfig nine = exampleConfig();
    nine.BallSize = 20;
    nine.BallColor = 255;
    QTest::newRow("nine fields: ball size 20, red ball")
        << QStringLiteral("14;3;10;40;45;2;0;0;16711680") << nine;

    PingPong::TConfig every = exampleConfig();
    every.NbBricks = 28;
    every.NbBalls = 5;
    every.BallSpeed = 1;
    every.BatWidth = 10;
    every.Slope = 90;
    every.Position = PingPong::Right;
    every.Orientation = 2;
    every.Son = true;
    every.BrickColor = 65535;
    every.BallSize = 50;
    every.BallColor = 0xFF00000Fu; // a system colour, stored negative
    // The speed "01" reads as 1, position 1 as Right, and sound -1 as true.
    QTest::newRow("leading zeros, sound on, system colour")
        << QStringLiteral("28;5;01;10;90;1;2;-1;65535;50;-16777201") << every;

    // A hand-edited row is read as it is; its game refuses it (Problem).
    PingPong::TConfig many = exampleConfig();
    many.NbBricks = 40;
    many.NbBalls = 9;
    QTest::newRow("40 bricks and 9 balls are read as such")
        << withField(1, "40").replace(";3;10;", ";9;10;") << many;
    PingPong::TConfig negative = exampleConfig();
    negative.NbBricks = -3;
    negative.NbBalls = -1;
    QTest::newRow("negative counts are read as such")
        << withField(1, "-3").replace(";3;10;", ";-1;10;") << negative;
    PingPong::TConfig huge = exampleConfig();
    huge.NbBricks = 2147483647;
    QTest::newRow("the largest 32-bit count") << withField(1, "2147483647") << huge;
}

void TestPingPongLevel::decode()
{
    QFETCH(QString, param);
    QFETCH(PingPong::TConfig, expected);

    PingPong::TConfig config;
    QString error;
    // The braces build a row of name, PARAM and an empty third member. The decoded Name comes from
    // the first member.
    QVERIFY2(PingPong::Decode({expected.Name, param, QString()}, config, &error),
             qPrintable(error));
    QVERIFY(error.isEmpty());
    QCOMPARE(config.NbBricks, expected.NbBricks);
    QCOMPARE(config.NbBalls, expected.NbBalls);
    QCOMPARE(config.BallSize, expected.BallSize);
    QCOMPARE(config.BallColor, expected.BallColor);
    // The field-by-field comparisons above give a clearer failure message before the whole-struct
    // check.
    QVERIFY(config == expected);
}

void TestPingPongLevel::malformed_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("reason");

    // section(';', 0, 9) keeps the first ten fields. The error names the count found and both
    // accepted counts, 11 and 9.
    QTest::newRow("ten fields") << example.section(QLatin1Char(';'), 0, 9)
                                << "10 fields instead of 11 or 9";
    QTest::newRow("eight fields") << example.section(QLatin1Char(';'), 0, 7)
                                  << "8 fields instead of 11 or 9";
    QTest::newRow("twelve fields")
        << example + QStringLiteral(";0") << "12 fields instead of 11 or 9";
    // An empty PARAM splits into one empty field, hence "1 fields".
    QTest::newRow("empty string") << QString() << "1 fields instead of 11 or 9";
    QTest::newRow("speed typed with a point") << withField(3, "1.5") << "field 3 (\"1.5\")";
    QTest::newRow("empty slope") << withField(5, "") << "field 5 (\"\")";
    QTest::newRow("letters in the brick count") << withField(1, "x") << "field 1 (\"x\")";
    // 4294967296 is 2^32, past the int range, so it is refused like letters are.
    QTest::newRow("count beyond 32 bits") << withField(1, "4294967296") << "field 1";
    QTest::newRow("ball colour of the nine-field form missing its number")
        << QStringLiteral("14;3;10;40;45;2;0;0;blue") << "field 9 (\"blue\")";
}

void TestPingPongLevel::malformed()
{
    QFETCH(QString, param);
    QFETCH(QString, reason);

    PingPong::TConfig config;
    // The sentinel name shows that a failed decode writes nothing into the config.
    config.Name = QStringLiteral("untouched");
    QString error;
    QVERIFY(!PingPong::Decode({QStringLiteral("Broken"), param, QString()}, config, &error));
    QVERIFY2(error.startsWith(QStringLiteral("The level \"Broken\" cannot be read: ")),
             qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(config.Name, QStringLiteral("untouched")); // nothing half-decoded
}

void TestPingPongLevel::roundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");

    QTest::newRow("the example comes back as it was") << example << example;
    // Encode always writes eleven fields. The nine-field row gains the default ball size 20 and
    // colour 255, and "05" loses its leading zero.
    QTest::newRow("a nine-field level is written with eleven")
        << QStringLiteral("7;1;05;20;30;0;0;-1;255")
        << QStringLiteral("7;1;5;20;30;0;0;-1;255;20;255");
    // Any sound value read as true is written back as -1.
    QTest::newRow("sound 1 is yes") << withField(8, "1") << withField(8, "-1");
}

void TestPingPongLevel::roundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    PingPong::TConfig config;
    QVERIFY(PingPong::Decode({QStringLiteral("x"), stored, QString()}, config));
    QCOMPARE(PingPong::Encode(config), written);
    // Once written, it reads back the same.
    PingPong::TConfig again;
    QVERIFY(PingPong::Decode({QStringLiteral("x"), written, QString()}, again));
    // Decoding the written form must give an equal config, so Encode's canonical form loses
    // nothing that Decode keeps.
    QVERIFY(again == config);
}

void TestPingPongLevel::levelListLeavesOutUnreadableRows()
{
    QStringList reported;
    // Configs is shared state. Rebuild decodes each row with the given decoder, keeps the readable
    // ones, and hands each error text to the callback.
    PingPong::Configs.Rebuild(
        {{QStringLiteral("b"), example, QString()},
         {QStringLiteral("Broken"), withField(2, "two"), QString()},
         {QStringLiteral("A"), QStringLiteral("7;1;5;20;30;0;0;0;255"), QString()}},
        PingPong::Decode, [&](const QString& text) { reported.append(text); });
    // The input order was "b", "Broken", "A", so the list does not keep the rows' order.
    QCOMPARE(PingPong::Configs.Names(), (QStringList{"A", "b"}));
    QCOMPARE(reported.size(), 1);
    QVERIFY(reported.first().contains(QStringLiteral("\"Broken\"")));
    // Clearing stops this shared list from carrying over into later tests.
    PingPong::Configs.Clear();
}

void TestPingPongLevel::problem_data()
{
    // The example with field `n` set to `value`, and what its game says.
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("problem");
    namespace F = PingPong::Field;
    // out rebuilds the exact message Problem must return: the translated range text filled with
    // the field's name, the value and both bounds.
    const auto out = [](const char* name, int value, int min, int max) {
        return Msg::tr(Msg::LevelValueOutOfRange)
            .arg(Msg::tr(name), QString::number(value), QString::number(min),
                 QString::number(max));
    };
    QTest::newRow("the example") << F::NbBricks << 14 << QString();
    QTest::newRow("one brick") << F::NbBricks << 1 << QString();
    // Bricks must lie from 1 to 28, and a level with no brick is refused.
    QTest::newRow("no brick to hit") << F::NbBricks << 0 << out(Msg::RangeBricks, 0, 1, 28);
    QTest::newRow("more bricks than places") << F::NbBricks << 29 << out(Msg::RangeBricks, 29, 1, 28);
    // NbBalls counts spare balls, so 0 is a playable level with the one ball in play.
    QTest::newRow("no spare ball: one ball in play") << F::NbBalls << 0 << QString();
    QTest::newRow("five spare balls") << F::NbBalls << 5 << QString();
    QTest::newRow("more balls than markers") << F::NbBalls << 6 << out(Msg::RangeBalls, 6, 0, 5);
    QTest::newRow("a ball that never moves")
        << F::BallSpeed << 0 << out(Msg::RangeBallSpeed, 0, 1, 35);
    // The bat's top is 35 pixels above the floor: no faster, or the ball
    // may jump from above the bat to the floor in one step.
    QTest::newRow("speed 35") << F::BallSpeed << 35 << QString();
    QTest::newRow("speed 36") << F::BallSpeed << 36 << out(Msg::RangeBallSpeed, 36, 1, 35);
    QTest::newRow("speed 999999")
        << F::BallSpeed << 999999 << out(Msg::RangeBallSpeed, 999999, 1, 35);
    QTest::newRow("no bat") << F::BatWidth << 0 << out(Msg::RangeBatWidth, 0, 1, 240);
    // 3 x 240 + 33 = 753: a ball still passes beside the bat on 754 pixels.
    QTest::newRow("bat 240") << F::BatWidth << 240 << QString();
    QTest::newRow("bat 241") << F::BatWidth << 241 << out(Msg::RangeBatWidth, 241, 1, 240);
    QTest::newRow("bat 999999") << F::BatWidth << 999999 << out(Msg::RangeBatWidth, 999999, 1, 240);
    // At speed 10 the first step of a slope of 2 degrees rounds to no
    // height at all.
    QTest::newRow("flat") << F::Slope << 0 << out(Msg::RangeSlope, 0, 3, 177);
    // The lower bound 3 is MinSlope(10), from the minSlope rows. The bounds 3 and 177 add up to
    // 180.
    QTest::newRow("slope 2 at speed 10") << F::Slope << 2 << out(Msg::RangeSlope, 2, 3, 177);
    QTest::newRow("slope 3 at speed 10") << F::Slope << 3 << QString();
    QTest::newRow("straight up") << F::Slope << 90 << QString();
    QTest::newRow("leaning left") << F::Slope << 177 << QString();
    QTest::newRow("slope 999999") << F::Slope << 999999 << out(Msg::RangeSlope, 999999, 3, 177);
}

void TestPingPongLevel::problem()
{
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(QString, problem);
    PingPong::TConfig level;
    // Each row changes one field of example and keeps the others valid, so only that field's
    // problem can appear.
    QVERIFY(PingPong::Decode(LevelRow{QStringLiteral("Level"), withField(field, QString::number(value)),
                                      QString()},
                             level));
    // An empty string means the level is playable; otherwise the message names the field and its
    // range.
    QCOMPARE(PingPong::Problem(level), problem);
}

void TestPingPongLevel::minSlope_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("slope");
    // sin 30 x 1 is exactly a half, which rounds to the even 0.
    QTest::newRow("speed 1") << 1 << 31;
    // At speed 2, sin 14° x 2 = 0.48 rounds to 0 and sin 15° x 2 = 0.52 rounds to 1, so the
    // minimum is 15.
    QTest::newRow("speed 2") << 2 << 15;
    // sin 2° x 10 = 0.35 rounds to 0, while sin 3° x 10 = 0.52 rounds to 1.
    QTest::newRow("speed 10") << 10 << 3;
    // sin 1° x 35 = 0.61 already rounds to 1, so the smallest whole slope works.
    QTest::newRow("speed 35") << 35 << 1;
    // At speed 0 no slope gives any height, and the result is 91, one past straight up.
    QTest::newRow("speed 0: none") << 0 << 91;
}

void TestPingPongLevel::minSlope()
{
    QFETCH(int, speed);
    QFETCH(int, slope);
    QCOMPARE(PingPong::MinSlope(speed), slope);
}

QTEST_GUILESS_MAIN(TestPingPongLevel)
#include "tst_pingponglevel.moc"
