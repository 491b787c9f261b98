// The running character the clock and the target game share: how it follows
// the cursor or drifts towards it, which way it faces, its trail, the step
// offset its zone carries, and when it touches a disc.

#include "Define.h"
#include "Runner.h"
#include "SurfaceMapping.h"

#include <QtTest>
#include <climits>

Q_DECLARE_METATYPE(Runner::Facing)
Q_DECLARE_METATYPE(TZone)

namespace {

const QSize field(800, 600);
const QPoint cross(400, 300);
// The character centred on the cross.
const QPoint home(386, 284);

TZone zone(int left, int top, int width, int height)
{
    return ZoneOf(QRect(left, top, width, height));
}

} // namespace

class TestRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void placedOnTheCentre_data();
    void placedOnTheCentre();
    void absoluteMovement_data();
    void absoluteMovement();
    void differentialDrift_data();
    void differentialDrift();
    void trailShowsPreviousPositions();
    void zoneCarriesTheStepOffset();
    void touchesDisc_data();
    void touchesDisc();
};

void TestRunner::init()
{
    DefineReset();
    InitX = InitY = 24.0;
    PlateNbCapX = 48; // the reference of the differential modes is the centre
}

void TestRunner::placedOnTheCentre_data()
{
    QTest::addColumn<int>("movement");
    QTest::addColumn<bool>("trailShown");
    QTest::newRow("absolute") << int(Runner::Absolute) << false;
    QTest::newRow("differential") << int(Runner::Differential) << false;
    QTest::newRow("absolute, trailing") << int(Runner::AbsoluteTrailing) << true;
    QTest::newRow("differential, trailing") << int(Runner::DifferentialTrailing) << true;
    QTest::newRow("unknown mode") << 7 << false;
}

void TestRunner::placedOnTheCentre()
{
    QFETCH(int, movement);
    QFETCH(bool, trailShown);
    Runner runner;
    runner.Place(QPoint(1000, 1000), QSize(2000, 2000), Runner::AbsoluteTrailing, 10);
    runner.Step(1900, 1900);
    runner.Place(cross, field, movement, 10);
    QVERIFY(runner.At(0).Visible);
    for (int i = 0; i <= Runner::TrailLength; ++i) {
        QCOMPARE(runner.At(i).Bounds, QRect(home, Runner::Size));
        if (i > 0)
            QCOMPARE(runner.At(i).Visible, trailShown);
    }
    QCOMPARE(runner.StepOffset(), QPoint());
    // An unknown mode leaves the character where it is.
    if (movement == 7) {
        runner.Step(700, 500);
        QCOMPARE(runner.Bounds().topLeft(), home);
    }
}

void TestRunner::absoluteMovement_data()
{
    QTest::addColumn<int>("movement");
    QTest::addColumn<QList<QPoint>>("cursors");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<Runner::Facing>("facing");
    QTest::addColumn<QPoint>("offset");

    using F = Runner::Facing;
    const int plain = Runner::Absolute;
    const int trailing = Runner::AbsoluteTrailing;
    // Without a trail, trail image 1 stays on the centre: the character
    // faces right exactly when its left edge is right of the centred one.
    QTest::newRow("one pixel right of the centre faces right")
        << plain << QList<QPoint>{{401, 300}} << QPoint(387, 284) << F::Right << QPoint(-1, 0);
    QTest::newRow("on the centre faces left")
        << plain << QList<QPoint>{{400, 300}} << home << F::Left << QPoint(0, 0);
    QTest::newRow("left half faces left")
        << plain << QList<QPoint>{{100, 100}} << QPoint(86, 84) << F::Left << QPoint(300, 200);
    QTest::newRow("moving left in the right half faces right")
        << plain << QList<QPoint>{{700, 300}, {650, 300}} << QPoint(636, 284) << F::Right
        << QPoint(50, 0);
    // With the trail, image 1 is where the character was: it faces its
    // last horizontal move.
    QTest::newRow("trailing: moving left in the right half faces left")
        << trailing << QList<QPoint>{{700, 300}, {650, 300}} << QPoint(636, 284) << F::Left
        << QPoint(50, 0);
    QTest::newRow("trailing: standing still faces left")
        << trailing << QList<QPoint>{{700, 300}, {700, 300}} << QPoint(686, 284) << F::Left
        << QPoint(0, 0);
    // Held on the playfield; the offset is the move asked for.
    QTest::newRow("held at the right edge")
        << plain << QList<QPoint>{{2000, 300}} << QPoint(772, 284) << F::Right
        << QPoint(-1600, 0);
    QTest::newRow("held at the top")
        << plain << QList<QPoint>{{400, -100}} << QPoint(386, 0) << F::Left << QPoint(0, 400);
    QTest::newRow("far below left")
        << plain << QList<QPoint>{{-1000, 5000}} << QPoint(0, 567) << F::Left
        << QPoint(1400, -4700);
    QTest::newRow("bottom edge exactly")
        << plain << QList<QPoint>{{400, 583}} << QPoint(386, 567) << F::Left << QPoint(0, -283);
    QTest::newRow("the cursor's limit")
        << plain << QList<QPoint>{{SurfaceLimit, -SurfaceLimit}} << QPoint(772, 0) << F::Right
        << QPoint(386 - (SurfaceLimit - 14), 284 + SurfaceLimit + 16);
}

void TestRunner::absoluteMovement()
{
    QFETCH(int, movement);
    QFETCH(QList<QPoint>, cursors);
    QFETCH(QPoint, topLeft);
    QFETCH(Runner::Facing, facing);
    QFETCH(QPoint, offset);

    Runner runner;
    runner.Place(cross, field, movement, 10);
    for (const QPoint& cursor : cursors)
        runner.Step(cursor.x(), cursor.y());
    QCOMPARE(runner.Bounds().topLeft(), topLeft);
    QCOMPARE(runner.Bounds().size(), Runner::Size);
    QCOMPARE(runner.At(0).Picture, facing);
    QCOMPARE(runner.StepOffset(), offset);
    if (!Runner::Trails(movement))
        QCOMPARE(runner.At(1).Bounds.topLeft(), home);
}

void TestRunner::differentialDrift_data()
{
    QTest::addColumn<int>("plateNbCapX");
    QTest::addColumn<double>("initX");
    QTest::addColumn<double>("initY");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<Runner::Facing>("facing");
    QTest::addColumn<QPoint>("offset");

    using F = Runner::Facing;
    // 48 sensors, initial position 24/24: the reference is (400, 300).
    QTest::newRow("on the reference: still")
        << 48 << 24.0 << 24.0 << 5 << QPoint(400, 300) << 10 << home << F::Right
        << QPoint(0, 0);
    QTest::newRow("one step down right")
        << 48 << 24.0 << 24.0 << 5 << QPoint(401, 301) << 1 << QPoint(391, 289) << F::Right
        << QPoint(-5, -5);
    QTest::newRow("keeps drifting while the patient leans")
        << 48 << 24.0 << 24.0 << 7 << QPoint(401, 299) << 6 << QPoint(428, 242) << F::Right
        << QPoint(-7, 7);
    QTest::newRow("X on the reference: only Y drifts")
        << 48 << 24.0 << 24.0 << 5 << QPoint(400, 100) << 3 << QPoint(386, 269) << F::Right
        << QPoint(0, 5);
    QTest::newRow("left, Y on the reference")
        << 48 << 24.0 << 24.0 << 5 << QPoint(0, 300) << 3 << QPoint(371, 284) << F::Left
        << QPoint(5, 0);
    // A reference between two pixels is never met: the drift goes on.
    QTest::newRow("reference off the pixel grid: no stop")
        << 48 << 24.03 << 24.0 << 5 << QPoint(400, 300) << 4 << QPoint(366, 284) << F::Left
        << QPoint(5, 0);
    QTest::newRow("one pixel off the reference: no stop")
        << 48 << 24.0 << 24.0 << 5 << QPoint(400, 301) << 4 << QPoint(386, 304) << F::Right
        << QPoint(0, -5);
    // Both axes divide by the sensor count along X: 36/48 of 600 is 450.
    QTest::newRow("Y reference from the X sensor count")
        << 48 << 24.0 << 36.0 << 5 << QPoint(400, 450) << 3 << home << F::Right << QPoint(0, 0);
    QTest::newRow("Y above the reference from the X sensor count")
        << 48 << 24.0 << 36.0 << 5 << QPoint(400, 449) << 3 << QPoint(386, 269) << F::Right
        << QPoint(0, 5);
    // Without a plate model the reference is the playfield's centre.
    QTest::newRow("no sensor count: the centre, still")
        << 0 << 3.0 << 40.0 << 5 << QPoint(400, 300) << 10 << home << F::Right << QPoint(0, 0);
    QTest::newRow("no sensor count: the centre, left")
        << 0 << 3.0 << 40.0 << 5 << QPoint(399, 300) << 2 << QPoint(376, 284) << F::Left
        << QPoint(5, 0);
    // Never off the playfield, however long or fast.
    QTest::newRow("held at the lower right corner")
        << 48 << 24.0 << 24.0 << 5 << QPoint(500, 400) << 400 << QPoint(772, 567) << F::Right
        << QPoint(-5, -5);
    QTest::newRow("held at the upper left corner")
        << 48 << 24.0 << 24.0 << 20 << QPoint(0, 0) << 400 << QPoint(0, 0) << F::Left
        << QPoint(20, 20);
    QTest::newRow("huge speed")
        << 48 << 24.0 << 24.0 << INT_MAX << QPoint(500, 400) << 1 << QPoint(772, 567)
        << F::Right << QPoint(-INT_MAX, -INT_MAX);
    QTest::newRow("huge negative speed")
        << 48 << 24.0 << 24.0 << INT_MIN << QPoint(500, 400) << 1 << QPoint(0, 0) << F::Right
        << QPoint(INT_MAX, INT_MAX);
}

void TestRunner::differentialDrift()
{
    QFETCH(int, plateNbCapX);
    QFETCH(double, initX);
    QFETCH(double, initY);
    QFETCH(int, speed);
    QFETCH(QPoint, cursor);
    QFETCH(int, steps);
    QFETCH(QPoint, topLeft);
    QFETCH(Runner::Facing, facing);
    QFETCH(QPoint, offset);

    PlateNbCapX = plateNbCapX;
    InitX = initX;
    InitY = initY;
    for (const int movement : {int(Runner::Differential), int(Runner::DifferentialTrailing)}) {
        Runner runner;
        runner.Place(cross, field, movement, speed);
        for (int i = 0; i < steps; ++i)
            runner.Step(cursor.x(), cursor.y());
        QCOMPARE(runner.Bounds().topLeft(), topLeft);
        QCOMPARE(runner.At(0).Picture, facing);
        QCOMPARE(runner.StepOffset(), offset);
    }
}

void TestRunner::trailShowsPreviousPositions()
{
    Runner runner;
    runner.Place(cross, field, Runner::AbsoluteTrailing, 10);
    const QList<QPoint> path{{700, 100}, {650, 100}, {600, 100},
                             {550, 100}, {500, 100}, {560, 100}};
    for (const QPoint& p : path)
        runner.Step(p.x(), p.y());
    QCOMPARE(runner.At(0).Bounds.topLeft(), QPoint(546, 84));
    QCOMPARE(runner.At(1).Bounds.topLeft(), QPoint(486, 84));
    QCOMPARE(runner.At(2).Bounds.topLeft(), QPoint(536, 84));
    QCOMPARE(runner.At(3).Bounds.topLeft(), QPoint(586, 84));
    QCOMPARE(runner.At(4).Bounds.topLeft(), QPoint(636, 84));
    // Each image keeps the picture it had there.
    QCOMPARE(runner.At(0).Picture, Runner::Facing::Right);
    QCOMPARE(runner.At(1).Picture, Runner::Facing::Left);
    QCOMPARE(runner.At(4).Picture, Runner::Facing::Left);

    // Without the trail, the images stay hidden on the centre.
    runner.Place(cross, field, Runner::Differential, 10);
    for (const QPoint& p : path)
        runner.Step(p.x(), p.y());
    for (int i = 1; i <= Runner::TrailLength; ++i) {
        QVERIFY(!runner.At(i).Visible);
        QCOMPARE(runner.At(i).Bounds.topLeft(), home);
    }
}

void TestRunner::zoneCarriesTheStepOffset()
{
    Runner runner;
    runner.Place(cross, field, Runner::Absolute, 10);
    runner.Step(300, 400);
    const TZone z = runner.Zone();
    QCOMPARE(z.X1, 286);
    QCOMPARE(z.X2, 286 + 28);
    QCOMPARE(z.Y1, 384);
    QCOMPARE(z.Y2, 384 + 33);
    QCOMPARE(z.DX, 100);
    QCOMPARE(z.DY, -100);
    // The previous box, as IsHit mode 2 forms it, is where the character
    // stood: on the centre.
    QVERIFY(IsHit(z, ZoneOf(QRect(home, QSize(1, 1)), 2)));
}

void TestRunner::touchesDisc_data()
{
    QTest::addColumn<TZone>("sprite");
    QTest::addColumn<TZone>("disc");
    QTest::addColumn<bool>("cornerInDisc"); // IsHit mode 4 alone
    QTest::addColumn<bool>("touches");

    // The character (28 x 33) centred on the 33 x 33 marker: corners 21
    // pixels from its centre, radius 16.
    QTest::newRow("centred on the centre mark")
        << zone(386, 284, 28, 33) << zone(384, 284, 33, 33) << false << true;
    QTest::newRow("a small ball under the character")
        << zone(386, 284, 28, 33) << zone(390, 290, 20, 20) << false << true;
    QTest::newRow("centred on a radius-20 target")
        << zone(386, 284, 28, 33) << zone(380, 280, 40, 40) << false << true;
    // Disc of radius 41 about (41, 41).
    QTest::newRow("corner only: 41 pixels off")
        << zone(70, 70, 28, 33) << zone(0, 0, 82, 82) << true << true;
    QTest::newRow("near miss: 42 pixels off, unchanged")
        << zone(71, 71, 28, 33) << zone(0, 0, 82, 82) << false << false;
    // Disc of radius 10 about (100, 100); the corners 16 and 17 pixels off.
    QTest::newRow("box edge through the centre")
        << zone(72, 84, 28, 33) << zone(90, 90, 20, 20) << false << true;
    QTest::newRow("box a pixel short of the centre")
        << zone(71, 84, 28, 33) << zone(90, 90, 20, 20) << false << false;
    QTest::newRow("box just above the centre")
        << zone(86, 66, 28, 33) << zone(90, 90, 20, 20) << false << false;
    // The disc's centre is taken as IsHit takes it, in integer halves:
    // (80, 100) for a disc from 60 to 101 and 60 to 141.
    QTest::newRow("odd disc: the centre in integer halves")
        << zone(52, 70, 28, 60) << zone(60, 60, 41, 81) << false << true;
    QTest::newRow("far apart at the limits")
        << zone(INT_MIN, INT_MIN, 28, 33) << zone(INT_MAX - 40, INT_MAX - 40, 40, 40) << false
        << false;
}

void TestRunner::touchesDisc()
{
    QFETCH(TZone, sprite);
    QFETCH(TZone, disc);
    QFETCH(bool, cornerInDisc);
    QFETCH(bool, touches);

    TZone mode4 = disc;
    mode4.Mode = 4;
    QCOMPARE(IsHit(sprite, mode4), cornerInDisc);
    QCOMPARE(TouchesDisc(sprite, disc), touches);
    // Whatever the step offset: the disc is tested where the sprite is.
    sprite.DX = 500;
    sprite.DY = -500;
    QCOMPARE(TouchesDisc(sprite, disc), touches);
}

QTEST_GUILESS_MAIN(TestRunner)
#include "tst_runner.moc"
