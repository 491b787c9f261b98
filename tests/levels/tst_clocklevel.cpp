// The clock level: PARAM layout, decoding, encoding and the ball ring.

#include "GameWindow.h"
#include "MessageTable.h"
#include "clock/ClockLevel.h"

#include <QtTest>
#include <cmath>

// Lets Clock::TConfig be a column type in the data-driven tests.
Q_DECLARE_METATYPE(Clock::TConfig)

namespace {

// Sixteen two-digit ball numbers, 01 to 16 in order.
const QString identity = QStringLiteral("01020304050607080910111213141516");

// The differential level with eight balls of radius 40 on a circle at
// distance 60, grid and return to centre on, fuchsia target, black numbers
// and red balls.
QString exampleParam()
{
    // PARAM has 19 fields separated by ';'. Field 1 holds the numbers and field 2 the movement (1
    // here); fields 3 and 4 hold the grid and centre flags. Fields 5, 6, 7 and 9 hold the four
    // flags Diag, Cible, Son and Visible, and field 8 holds Random. Fields 10 to 19 hold Chenille,
    // PersSize, Speed, BallSize, TypeJeu, BallNb, Dist and the three colours. A flag reads −1 for
    // yes and 0 for no.
    return identity + QStringLiteral(";1;-1;-1;0;0;0;0;0;10;15;05;40;0;8;60;16711935;0;255");
}

Clock::TConfig exampleConfig(const QString& name)
{
    Clock::TConfig c;
    c.Name = name;
    c.Numbers = identity;
    // Fichier is the row's third field, not part of PARAM.
    c.Fichier = QStringLiteral("perso.bmp");
    c.Movement = Clock::Differential;
    c.ShowGrid = true;
    c.Center = true;
    c.Chenille = 10;
    c.PersSize = 15;
    c.Speed = 5;
    c.BallSize = 40;
    c.TypeJeu = Clock::Circle;
    c.BallNb = 8;
    c.Dist = 60;
    c.TargetColor = 16711935;
    c.NbColor = 0;
    c.BallColor = 255;
    return c;
}

// The example with field `n` replaced by `text`.
QString withField(int n, const QString& text)
{
    QStringList fields = exampleParam().split(QLatin1Char(';'));
    // `n` counts from 1, as the fields are numbered in these tests.
    fields[n - 1] = text;
    return fields.join(QLatin1Char(';'));
}

} // namespace

class TestClockLevel : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void malformed_data();
    void malformed();
    void encodeCanonicalForm_data();
    void encodeCanonicalForm();
    void playedBallCount_data();
    void playedBallCount();

    void placeBalls_data();
    void placeBalls();
    void previewFollowsTheGame_data();
    void previewFollowsTheGame();
    void previewSpreadsAtDistanceZero();
    void wildValuesStayOnTheGrid();
    void centredIn();
    void smallestPlayfield();
    void playableLimits_data();
    void playableLimits();
    void problem_data();
    void problem();
};

void TestClockLevel::decode_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<Clock::TConfig>("expected");

    const QString name = QStringLiteral("Eight balls");
    QTest::newRow("example level") << exampleParam() << exampleConfig(name);

    Clock::TConfig quarter = exampleConfig(name);
    // Only the first five numbers are reversed, which is enough for a level of five balls.
    quarter.Numbers = QStringLiteral("05040302010607080910111213141516");
    quarter.Movement = Clock::AbsoluteTrailing;
    quarter.ShowGrid = quarter.Center = false;
    quarter.Diag = quarter.Cible = quarter.Son = quarter.Visible = true;
    quarter.Speed = 10;
    quarter.BallSize = 20;
    quarter.TypeJeu = Clock::Left;
    quarter.BallNb = 5;
    quarter.Dist = 100;
    quarter.TargetColor = 128;
    quarter.NbColor = 16777215;
    quarter.BallColor = 32768;
    QTest::newRow("quarter, reversed numbers, hidden flags set")
        << QStringLiteral("05040302010607080910111213141516;2;0;0;-1;-1;-1;0;-1;10;15;10;20;3;5;"
                          "100;128;16777215;32768")
        << quarter;

    Clock::TConfig random = exampleConfig(name);
    // An empty numbers field is accepted when field 8 makes the level random.
    random.Numbers = QString(); // not used by a random level, so not checked
    random.Random = true;
    random.BallNb = 12;
    // Stored as a signed 32-bit value: 0xFF00000F is 4278190095, and 4278190095 − 2^32 =
    // −16777201.
    random.TargetColor = 0xFF00000Fu; // a system colour, stored negative
    QTest::newRow("random level with empty numbers and a system colour")
        << QStringLiteral(";1;-1;-1;0;0;0;-1;0;10;15;05;40;0;12;60;-16777201;0;255") << random;

    Clock::TConfig outOfRange = exampleConfig(name);
    // BallNb is kept as stored; only PlayedBallCount turns it into 5.
    outOfRange.BallNb = 17; // kept as stored; the game plays 5
    QTest::newRow("ball count 17 is stored as is") << withField(15, "17") << outOfRange;
}

void TestClockLevel::decode()
{
    QFETCH(QString, param);
    QFETCH(Clock::TConfig, expected);

    const LevelRow row{expected.Name, param, expected.Fichier};
    Clock::TConfig config;
    QString error;
    // Decoding must succeed and leave the error text empty.
    QVERIFY2(Clock::Decode(row, config, &error), qPrintable(error));
    QVERIFY(error.isEmpty());
    // Single fields are compared first so that a failure names the field; the == then covers every
    // member.
    QCOMPARE(config.Numbers, expected.Numbers);
    QCOMPARE(config.Movement, expected.Movement);
    QCOMPARE(config.Speed, expected.Speed);
    QCOMPARE(config.BallSize, expected.BallSize);
    QCOMPARE(config.BallNb, expected.BallNb);
    QCOMPARE(config.TargetColor, expected.TargetColor);
    QVERIFY(config == expected);

    // What the editor writes back is the stored text itself.
    QCOMPARE(Clock::Encode(config), param);
}

void TestClockLevel::malformed_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("reason");

    QTest::newRow("eighteen fields")
        << exampleParam().section(QLatin1Char(';'), 0, 17) << "18 fields instead of 19";
    QTest::newRow("twenty fields")
        << exampleParam() + QStringLiteral(";0") << "20 fields instead of 19";
    // An empty string splits into one empty field.
    QTest::newRow("empty string") << QString() << "1 fields instead of 19";
    QTest::newRow("letters in the ball size") << withField(13, "big") << "field 13 (\"big\")";
    QTest::newRow("empty distance") << withField(16, "") << "field 16 (\"\")";
    QTest::newRow("decimal point in the ball count") << withField(15, "8.") << "field 15 (\"8.\")";
    // A leading blank makes the flag unreadable.
    QTest::newRow("blank in a flag") << withField(3, " -1") << "field 3";
    // A colour must fit a signed 32-bit value, as the negative system colour shows; 4294967295
    // does not.
    QTest::newRow("colour beyond 32 bits") << withField(19, "4294967295") << "field 19";
    QTest::newRow("numbers too short for eight balls")
        << withField(1, "01020304050607") << "ball numbers \"01020304050607\"";
    QTest::newRow("a number given twice")
        << withField(1, "01020304050607070910111213141516") << "1 to 8 exactly once";
    QTest::newRow("a number beyond the ball count")
        << withField(1, "01020304050607091011121314151608") << "1 to 8 exactly once";
    QTest::newRow("numbers that are no numbers")
        << withField(1, "01020304050607 8") << "1 to 8 exactly once";
    // Seventeen balls play as five: the first five numbers must be 1 to 5.
    QTest::newRow("seventeen balls numbered for sixteen")
        << withField(15, "17").replace(identity, "16151413121110090807060504030201")
        << "1 to 5 exactly once";
}

void TestClockLevel::malformed()
{
    QFETCH(QString, param);
    QFETCH(QString, reason);

    const LevelRow row{QStringLiteral("Broken level"), param, QString()};
    // Filled beforehand so that the later compare can show that a failed decode leaves the config
    // as it was.
    Clock::TConfig config = exampleConfig(QStringLiteral("untouched"));
    QString error;
    QVERIFY(!Clock::Decode(row, config, &error));
    QVERIFY2(error.startsWith(QStringLiteral("The level \"Broken level\" cannot be read: ")),
             qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(config.Name, QStringLiteral("untouched")); // nothing half-decoded
    // Called without an error pointer; it must still report failure.
    QVERIFY(!Clock::Decode(row, config));               // the error text is optional
}

void TestClockLevel::encodeCanonicalForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");

    // Other spellings of the same values come back in the editor's form.
    QTest::newRow("flag 1 is yes") << withField(5, "1") << withField(5, "-1");
    // The speed is written with two digits: 5 becomes "05".
    QTest::newRow("speed without leading zero") << withField(12, "5") << exampleParam();
    QTest::newRow("plus sign") << withField(16, "+60") << exampleParam();
    // "060" and "+60" are both read as 60 and written without sign or leading zero.
    QTest::newRow("leading zero on the distance") << withField(16, "060") << exampleParam();
}

void TestClockLevel::encodeCanonicalForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    Clock::TConfig config;
    QVERIFY(Clock::Decode({QStringLiteral("x"), stored, QString()}, config));
    QCOMPARE(Clock::Encode(config), written);
}

void TestClockLevel::playedBallCount_data()
{
    QTest::addColumn<int>("ballNb");
    QTest::addColumn<int>("played");
    // Counts from 1 to 16 are played as given; any other count, zero and negatives included, plays
    // 5.
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("16") << 16 << 16;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("17") << 17 << 5;
    QTest::newRow("-1") << -1 << 5;
    QTest::newRow("0 has no first target") << 0 << 5;
    QTest::newRow("huge") << 2147483647 << 5;
}

void TestClockLevel::playedBallCount()
{
    QFETCH(int, ballNb);
    QFETCH(int, played);
    QCOMPARE(Clock::PlayedBallCount(ballNb), played);
}

void TestClockLevel::placeBalls_data()
{
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<QSize>("ball");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("dist");
    QTest::addColumn<QList<QPoint>>("corners");

    const QSize field(800, 600);
    const QSize ball(80, 80);
    // RX = (800 - 80) / 2 - 110 + 100 = 350, RY = 250, centre (400, 300):
    // at distance 100 the outer edges stand 10 pixels from the border.
    QTest::newRow("circle of 4: below, left, above, right")
        << field << ball << 0 << 4 << 100
        << QList<QPoint>{{360, 510}, {10, 260}, {360, 10}, {710, 260}};
    // 801 / 2 and 601 / 2 truncate to 400 and 300, so the corners are those of the 800 × 600
    // field.
    QTest::newRow("odd playfield halves truncate")
        << QSize(801, 601) << ball << 0 << 4 << 100
        << QList<QPoint>{{360, 510}, {10, 260}, {360, 10}, {710, 260}};
    // RX = (800 − 80) / 2 − 110 + 60 = 310, so the right ball's corner is 400 + 310 − 40 = 670.
    QTest::newRow("distance 60 pulls the ring in by 40")
        << field << ball << 0 << 4 << 60
        << QList<QPoint>{{360, 470}, {50, 260}, {360, 50}, {670, 260}};
    // Three balls on a quarter stand 45° apart. Ball 1 centres near (400 − 350·cos 45°, 300 −
    // 250·sin 45°), about (153, 123), which gives corner (113, 83).
    QTest::newRow("front quarter of 3: upper left to upper right, ball 2 straight above")
        << field << ball << 1 << 3 << 100
        << QList<QPoint>{{113, 83}, {360, 10}, {607, 83}};
    QTest::newRow("posterior quarter of 3: lower right to lower left")
        << field << ball << 2 << 3 << 100
        << QList<QPoint>{{607, 437}, {360, 510}, {113, 437}};
    QTest::newRow("left quarter of 3: lower left to upper left")
        << field << ball << 3 << 3 << 100
        << QList<QPoint>{{113, 437}, {10, 260}, {113, 83}};
    QTest::newRow("right quarter of 3: upper right to lower right")
        << field << ball << 4 << 3 << 100
        << QList<QPoint>{{607, 83}, {710, 260}, {607, 437}};
    // Layout numbers beyond 4 fall to the right quarter.
    QTest::newRow("unknown layout is the right quarter")
        << field << ball << 9 << 3 << 100
        << QList<QPoint>{{607, 83}, {710, 260}, {607, 437}};
    QTest::newRow("one ball on a quarter stands in its middle")
        << field << ball << 1 << 1 << 100 << QList<QPoint>{{360, 10}};
    QTest::newRow("one ball on the circle stands at the right")
        << field << ball << 0 << 1 << 100 << QList<QPoint>{{710, 260}};
}

void TestClockLevel::placeBalls()
{
    QFETCH(QSize, surface);
    QFETCH(QSize, ball);
    QFETCH(int, layout);
    QFETCH(int, count);
    QFETCH(int, dist);
    QFETCH(QList<QPoint>, corners);

    const Clock::BallCorners placed = Clock::PlaceBalls(surface, ball, layout, count, dist);
    for (int i = 0; i < corners.size(); ++i)
        QCOMPARE(placed[std::size_t(i)], corners[i]);
    // Slots past the played count stay at (0, 0).
    for (int i = corners.size(); i < Clock::MaxBalls; ++i)
        QCOMPARE(placed[std::size_t(i)], QPoint(0, 0));
}

void TestClockLevel::previewFollowsTheGame_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("ballSize");
    QTest::addColumn<int>("dist");
    QTest::newRow("circle of 4 at distance 0") << 0 << 4 << 20 << 0;
    QTest::newRow("circle of 4 at distance 110") << 0 << 4 << 20 << 110;
    QTest::newRow("circle of 16, large balls") << 0 << 16 << 60 << 50;
    QTest::newRow("front quarter of 5") << 1 << 5 << 30 << 80;
    QTest::newRow("left quarter of 3 at distance 0") << 3 << 3 << 20 << 0;
}

void TestClockLevel::previewFollowsTheGame()
{
    // The 244-pixel preview of the smallest playfield, circles of 33
    // pixels: each circle whole on the preview, on the side of the centre
    // the game puts its ball, and as far from the centre, in proportion,
    // as the game's ball is (within a pixel).
    QFETCH(int, layout);
    QFETCH(int, count);
    QFETCH(int, ballSize);
    QFETCH(int, dist);
    const QSize field = GameWindow::SmallestPlayfield;
    const Clock::BallCorners game =
        Clock::PlaceBalls(field, QSize(2 * ballSize, 2 * ballSize), layout, count, dist);
    const Clock::BallCorners preview = Clock::PreviewBalls(field, QSize(244, 244), QSize(33, 33),
                                                           ballSize, layout, count, dist);
    for (int k = 0; k < count; ++k) {
        QVERIFY(QRect(0, 0, 244, 244).contains(QRect(preview[k], QSize(33, 33))));
        // Offsets from the centre as shares of the room the centres have.
        const QPointF gameShare((game[k].x() + ballSize - field.width() / 2.0) / field.width(),
                                (game[k].y() + ballSize - field.height() / 2.0) / field.height());
        // A 33-pixel circle's centre lies 16.5 past its corner; the preview centre is 122 and the
        // centres have 244 − 33 = 211 pixels of room. The tolerance is one preview pixel.
        const QPointF shownShare((preview[k].x() + 16.5 - 122.0) / 211.0,
                                 (preview[k].y() + 16.5 - 122.0) / 211.0);
        QVERIFY2(std::abs(gameShare.x() - shownShare.x()) <= 1.0 / 211 &&
                     std::abs(gameShare.y() - shownShare.y()) <= 1.0 / 211,
                 qPrintable(QStringLiteral("ball %1").arg(k + 1)));
    }
    for (int k = count; k < Clock::MaxBalls; ++k)
        QCOMPARE(preview[k], QPoint(0, 0));
}

void TestClockLevel::previewSpreadsAtDistanceZero()
{
    // Four balls at distance 0: the game keeps 110 pixels between the
    // ring's outer edge and the border, and the preview shows them apart,
    // none over another (the circles are 33 pixels).
    const Clock::BallCorners preview = Clock::PreviewBalls(
        GameWindow::SmallestPlayfield, QSize(244, 244), QSize(33, 33), 20, Clock::Circle, 4, 0);
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            QVERIFY2(!QRect(preview[a], QSize(33, 33)).intersects(QRect(preview[b], QSize(33, 33))),
                     qPrintable(QStringLiteral("balls %1 and %2").arg(a + 1).arg(b + 1)));
        }
    }
    // Below, left, above, right of the centre, as in the game.
    QVERIFY(preview[0].y() > 122 && preview[2].y() + 33 < 122);
    QVERIFY(preview[1].x() + 33 < 122 && preview[3].x() > 122);
}

void TestClockLevel::wildValuesStayOnTheGrid()
{
    // A hand-edited distance or count must neither crash nor overflow.
    const Clock::BallCorners far =
        Clock::PlaceBalls(QSize(800, 600), QSize(80, 80), 0, 4, 2147483647);
    QVERIFY(far[0].y() > 600);
    QVERIFY(far[1].x() < 0);
    const Clock::BallCorners many =
        Clock::PlaceBalls(QSize(800, 600), QSize(80, 80), 0, 99, 100);
    // A count of 99 is held to sixteen balls, the last at the right of the ring.
    QCOMPARE(many[15], QPoint(710, 260)); // held to sixteen: the last at the right
    const Clock::BallCorners none =
        Clock::PlaceBalls(QSize(800, 600), QSize(80, 80), 1, 0, 100);
    // A count of zero places no ball.
    QCOMPARE(none[0], QPoint(0, 0));
}

void TestClockLevel::centredIn()
{
    // (100 + (80 − 20) / 2, 200 + (80 − 15) / 2) = (130, 232), with 65 / 2 truncated to 32.
    QCOMPARE(Clock::CentredIn(QRect(100, 200, 80, 80), QSize(20, 15)), QPoint(130, 232));
    QCOMPARE(Clock::CentredIn(QRect(0, 0, 33, 33), QSize(24, 24)), QPoint(4, 4));
    // A size larger than the rectangle gives a corner before it: 10 + (20 − 30) / 2 = 5.
    QCOMPARE(Clock::CentredIn(QRect(10, 10, 20, 20), QSize(30, 30)), QPoint(5, 5));
}

void TestClockLevel::smallestPlayfield()
{
    // 800 x 600 less the margins: 16 left and 30 right, 56 above, the 30
    // pixels of the buttons and 60 below.
    QCOMPARE(GameWindow::SmallestPlayfield, QSize(754, 454));
    QCOMPARE(GameWindow::PlayfieldSize(QSize(1000, 700)), QSize(954, 554));
    // A window smaller than its margins gives an empty playfield, not a negative one.
    QCOMPARE(GameWindow::PlayfieldSize(QSize(30, 40)), QSize(0, 0));
}

void TestClockLevel::playableLimits_data()
{
    QTest::addColumn<QSize>("playfield");
    QTest::addColumn<int>("maxBallSize");
    QTest::addColumn<int>("maxDist");
    // The ring's outer edge stands at 110 - distance from the border on
    // both axes, whatever the playfield and the ball size; at distance 0 a
    // ball reaches from 110 to 110 + 2 x size.
    QTest::newRow("smallest game window") << GameWindow::SmallestPlayfield << 172 << 110;
    QTest::newRow("larger window") << QSize(954, 554) << 222 << 110;
    // (455 − 110) / 2 = 172.5 truncates to 172.
    QTest::newRow("odd sizes") << QSize(755, 455) << 172 << 110;
    QTest::newRow("small playfield") << QSize(400, 300) << 95 << 110;
    // (100 − 110) / 2 is negative: ball size 0, distance −1, nothing playable.
    QTest::newRow("no ring fits") << QSize(100, 100) << 0 << -1;
}

void TestClockLevel::playableLimits()
{
    QFETCH(QSize, playfield);
    QFETCH(int, maxBallSize);
    QFETCH(int, maxDist);
    const Clock::PlayableLimits limits = Clock::Playable(playfield);
    QCOMPARE(limits.MinBallSize, 1);
    QCOMPARE(limits.MinDist, 0);
    QCOMPARE(limits.MaxBallSize, maxBallSize);
    QCOMPARE(limits.MaxDist, maxDist);
    QCOMPARE(limits.MinSpeed, 1);
    // The speed is bounded by the ball size passed in, as problem_data's "speed beyond the ball
    // size" row also shows.
    QCOMPARE(limits.MaxSpeed(30), 30);
    if (maxDist < limits.MinDist)
        return;

    // The circle of four stands on both axes, where the ring reaches
    // furthest: whole on the playfield at the limits, not a pixel beyond.
    const QRect field(QPoint(0, 0), playfield);
    auto inside = [&](int size, int dist) {
        const QSize ball(2 * size, 2 * size);
        const Clock::BallCorners corners =
            Clock::PlaceBalls(playfield, ball, Clock::Circle, 4, dist);
        for (int k = 0; k < 4; ++k) {
            if (!field.contains(QRect(corners[std::size_t(k)], ball)))
                return false;
        }
        return true;
    };
    for (int size : {limits.MinBallSize, maxBallSize}) {
        for (int dist : {limits.MinDist, maxDist})
            QVERIFY2(inside(size, dist), qPrintable(QStringLiteral("%1 at %2").arg(size).arg(dist)));
    }
    // One step past either limit puts part of a ball off the playfield.
    QVERIFY(!inside(limits.MinBallSize, maxDist + 1));
    QVERIFY(!inside(maxBallSize + 1, limits.MinDist));
}

void TestClockLevel::problem_data()
{
    // Fields of the example (differential, size 40, distance 60, speed 5)
    // set, "n=value", and what its game says.
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<QString>("problem");
    // Builds the message that Problem is expected to return for a value outside its range.
    const auto out = [](const char* name, int value, int min, int max) {
        return Msg::tr(Msg::LevelValueOutOfRange)
            .arg(Msg::tr(name), QString::number(value), QString::number(min),
                 QString::number(max));
    };
    QTest::newRow("example") << QStringList() << QString();
    // The limits are those of the smallest playfield: distance 0 to 110, ball size 1 to 172.
    QTest::newRow("distance 999") << QStringList{"16=999"} << out(Msg::RangeDistance, 999, 0, 110);
    QTest::newRow("ball size 0") << QStringList{"13=0"} << out(Msg::RangeBallSize, 0, 1, 172);
    // Speed 41 exceeds the ball size of 40.
    QTest::newRow("speed beyond the ball size")
        << QStringList{"12=41"} << out(Msg::RangeSpeed, 41, 1, 40);
    // With movement 0 the speed is not checked, so even 0 gives no problem.
    QTest::newRow("absolute: the speed is not used") << QStringList{"2=0", "12=0"} << QString();
}

void TestClockLevel::problem()
{
    QFETCH(QStringList, set);
    QFETCH(QString, problem);
    QString param = exampleParam();
    for (const QString& entry : set) {
        QStringList fields = param.split(QLatin1Char(';'));
        // An entry "16=999" replaces field 16 with "999"; entries are applied in order.
        fields[entry.section('=', 0, 0).toInt() - 1] = entry.section('=', 1);
        param = fields.join(QLatin1Char(';'));
    }
    Clock::TConfig level;
    // Values outside the ranges still decode; only Problem reports them.
    QVERIFY(Clock::Decode(LevelRow{QStringLiteral("L"), param, QString()}, level));
    QCOMPARE(Clock::Problem(level), problem);
}

// The level code runs without a window, so the test needs no GUI.
QTEST_GUILESS_MAIN(TestClockLevel)
#include "tst_clocklevel.moc"
