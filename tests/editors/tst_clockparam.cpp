// The clock level editor: its controls, the ball ring preview, the ball
// numbers and the PARAM string it shows and builds.

#include "EditorFixture.h"
#include "GameWindow.h"
#include "MessageTable.h"
#include "ModalDriver.h"
#include "TfmColor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QPushButton>
#include <cmath>

namespace {

// Sixteen two-digit ball numbers, 01 to 16, in order, so ball k is numbered k+1.
const QString identity = QStringLiteral("01020304050607080910111213141516");

// The differential level with eight balls of radius 40 on a circle at
// distance 60, grid and return to centre on, fuchsia target, black numbers
// and red balls.
const QString example =
    identity + QStringLiteral(";1;-1;-1;0;0;0;0;0;10;15;05;40;0;8;60;16711935;0;255");

// Unlike ClickEnabled, this does not check that the button is enabled first.
void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// geometry() is in the parent's coordinates, so for the balls this gives points on pSurface, whose
// centre is 122, 122.
QPoint centreOf(const QWidget* w)
{
    return w->geometry().center();
}

} // namespace

class TestClockParam : public QObject
{
    Q_OBJECT

private slots:
    // m_home is a member and lives as long as the test object, so every test function uses the
    // same registry folder.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }

    void layoutOffersCounts_data();
    void layoutOffersCounts();
    void ballNumbersAccepted_data();
    void ballNumbersAccepted();
    void speedStored_data();
    void speedStored();
    void playableValues_data();
    void playableValues();
    void previewRing_data();
    void previewRing();
    void previewFollowsChoices();
    void randomDisablesNumbers();
    void paramRoundTrip_data();
    void paramRoundTrip();
    void colourButtons_data();
    void colourButtons();
    void characterPicture();
    void previewBackground();

private:
    QTemporaryDir m_home;
};

void TestClockParam::layoutOffersCounts_data()
{
    QTest::addColumn<QStringList>("layouts");
    QTest::addColumn<QStringList>("counts");
    // A circle offers counts in steps of four, from 4 to 16, while a quarter circle offers 3 or 5.
    QTest::newRow("circle") << QStringList{"Circle"} << QStringList{"4", "8", "12", "16"};
    QTest::newRow("left quarter") << QStringList{"1/4 Circle to the left"} << QStringList{"3", "5"};
    QTest::newRow("front quarter")
        << QStringList{"1/4 Circle to the front"} << QStringList{"3", "5"};
    // Going back from a quarter circle to a circle replaces the quarter's counts instead of adding
    // to them.
    QTest::newRow("quarter, then circle")
        << QStringList{"1/4 Circle to the left", "Circle"} << QStringList{"4", "8", "12", "16"};
}

void TestClockParam::layoutOffersCounts()
{
    QFETCH(QStringList, layouts);
    QFETCH(QStringList, counts);
    EditorFixture f;
    TfmClockParam& e = f.open();
    click(e.B_New);
    for (const QString& layout : layouts) {
        // A count is chosen before each layout change, so an empty count afterwards proves the
        // change cleared it, not that none was chosen.
        if (e.cbBallNb->count() > 0) {
            e.cbBallNb->setCurrentIndex(0);
        }
        Choose(e.cbTypeJeu, layout);
        // The count is to be chosen again for the new layout.
        QCOMPARE(e.cbBallNb->currentText(), QString());
    }
    QStringList offered;
    for (int i = 0; i < e.cbBallNb->count(); ++i)
        offered << e.cbBallNb->itemText(i);
    QCOMPARE(offered, counts);
}

void TestClockParam::ballNumbersAccepted_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("random");
    QTest::addColumn<QStringList>("typed");   // edits 1.. in turn
    QTest::addColumn<QString>("storedStart"); // beginning of field 1
    // Five balls in any order are accepted. Hidden edits 6 to 9 are stored as typed, with a blank
    // stored as 00: "9", "9", "" gives 09 09 00.
    QTest::newRow("five balls in any order, hidden edits anything")
        << "1/4 Circle to the right"
        << "5" << false << QStringList{"3", "5", "1", "4", "2", "9", "9", "", "0"}
        << "0305010402090900";
    QTest::newRow("a one-digit number is stored with its zero")
        << "Circle"
        << "4" << false << QStringList{"4", "3", "2", "1"} << "04030201";
    // With random numbering, duplicates and blanks pass unchecked; 2, 2, blank, 7 is stored as 02
    // 02 00 07.
    QTest::newRow("random numbers are not checked but stored")
        << "Circle"
        << "4" << true << QStringList{"2", "2", "", "7"} << "02020007";
}

void TestClockParam::ballNumbersAccepted()
{
    QFETCH(QString, layout);
    QFETCH(QString, count);
    QFETCH(bool, random);
    QFETCH(QStringList, typed);
    QFETCH(QString, storedStart);
    EditorFixture f;
    TfmClockParam& e = f.open();
    click(e.B_New);
    // A complete level is filled in first, and then its layout and count are overridden for the
    // row.
    FillClockLevel(e, QStringLiteral("Numbers"));
    Choose(e.cbTypeJeu, layout);
    Choose(e.cbBallNb, count);
    if (random)
        e.cbRandom->click();
    // setText fills each edit directly, without key events.
    for (int k = 0; k < typed.size(); ++k)
        e.NumBall[k]->setText(typed[k]);
    click(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    const QString param = f.storedParam(1, QStringLiteral("Numbers"));
    const QString numbers = param.section(QLatin1Char(';'), 0, 0);
    // Field 1 is sixteen two-digit numbers: 32 characters.
    QCOMPARE(numbers.size(), 32);
    QVERIFY2(numbers.startsWith(storedStart), qPrintable(numbers));
    // The edits show what was stored.
    for (int k = 0; k < Clock::MaxBalls; ++k)
        QCOMPARE(e.NumBall[k]->text(), numbers.mid(2 * k, 2));
    // The game can play what was stored.
    Clock::TConfig level;
    QString error;
    // The stored string must decode as a level the game can play.
    QVERIFY2(Clock::Decode(LevelRow{"Numbers", param, QString()}, level, &error),
             qPrintable(error));
}

void TestClockParam::speedStored_data()
{
    QTest::addColumn<QString>("movement");
    QTest::addColumn<bool>("speedShown");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("stored");
    // A hidden speed box stores 10 whatever it held. A shown one stores its text as typed,
    // unpadded, so "7" stays "7".
    QTest::newRow("absolute: hidden box stores 10") << "Absolute" << false << "02"
                                                    << "10";
    QTest::newRow("absolute trailing") << "Absolute & Trailing effect" << false << ""
                                       << "10";
    QTest::newRow("differential: chosen speed as shown") << "Differential" << true << "05"
                                                         << "05";
    QTest::newRow("differential trailing: typed") << "Differential & Trailing effect" << true << "7"
                                                  << "7";
}

void TestClockParam::speedStored()
{
    QFETCH(QString, movement);
    QFETCH(bool, speedShown);
    QFETCH(QString, speed);
    QFETCH(QString, stored);
    EditorFixture f;
    TfmClockParam& e = f.open();
    click(e.B_New);
    FillClockLevel(e, QStringLiteral("Speed"));
    // Differential is chosen first so that the speed box is visible while text is typed into it;
    // then the row's own movement is chosen.
    Choose(e.cbMovement, QStringLiteral("Differential"));
    TypeInto(e.cbSpeed, speed);
    Choose(e.cbMovement, movement);
    QCOMPARE(e.cbSpeed->isVisible(), speedShown);
    QCOMPARE(e.findChild<QLabel*>("lSpeed")->isVisible(), speedShown);
    click(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    // Section 11 is the twelfth field counted from zero: the speed.
    QCOMPARE(f.storedParam(1, QStringLiteral("Speed")).section(QLatin1Char(';'), 11, 11), stored);
}

void TestClockParam::playableValues_data()
{
    // Boxes set on a complete level of size 30 at distance 50, "box=text".
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("differential");
    // Each message is filled with the box label, the value typed, and the smallest and largest
    // value allowed.
    QTest::addColumn<QString>("refused"); // the box named by the message; empty: stored
    QTest::addColumn<QString>("message");

    // The smallest game window (800 x 600) has a playfield of 754 x 454:
    // distance 110 takes the ring's outer edge to the border, and a ball of
    // size 172 at distance 0 reaches the opposite border.
    const QString dist = Msg::tr(Msg::DistanceUnplayable);
    const QString size = Msg::tr(Msg::BallSizeUnplayable);
    const QString speed = Msg::tr(Msg::SpeedUnplayable);
    QTest::newRow("distance 0, the smallest") << QStringList{"cbDist=0"} << false << "" << "";
    QTest::newRow("distance 110, the largest") << QStringList{"cbDist=110"} << false << "" << "";
    // 111 is the first distance refused.
    QTest::newRow("distance 111, the first refused")
        << QStringList{"cbDist=111"} << false << "cbDist"
        << dist.arg("Distance :", "111", "0", "110");
    QTest::newRow("distance 999") << QStringList{"cbDist=999"} << false << "cbDist"
                                  << dist.arg("Distance :", "999", "0", "110");
    QTest::newRow("ball size 1, the smallest") << QStringList{"cbBallSize=1"} << false << "" << "";
    QTest::newRow("ball size 172 at distance 0")
        << QStringList{"cbBallSize=172", "cbDist=0"} << false << "" << "";
    // The largest ball size passes at the largest distance too, so neither limit depends on the
    // other.
    QTest::newRow("ball size 172 at distance 110")
        << QStringList{"cbBallSize=172", "cbDist=110"} << false << "" << "";
    QTest::newRow("ball size 0") << QStringList{"cbBallSize=0"} << false << "cbBallSize"
                                 << size.arg("Ball Size :", "0", "1", "172");
    QTest::newRow("ball size 173, the first refused")
        << QStringList{"cbBallSize=173", "cbDist=110"} << false << "cbBallSize"
        << size.arg("Ball Size :", "173", "1", "172");
    QTest::newRow("ball size 999") << QStringList{"cbBallSize=999"} << false << "cbBallSize"
                                   << size.arg("Ball Size :", "999", "1", "172");
    // "020" is read as 20 and "0110" as 110, both inside their ranges.
    QTest::newRow("leading zero read as a number")
        << QStringList{"cbBallSize=020", "cbDist=0110"} << false << "" << "";
    // With both boxes wrong, only the distance is named, because it is checked first.
    QTest::newRow("distance named first: the order of the form")
        << QStringList{"cbBallSize=0", "cbDist=999"} << false << "cbDist"
        << dist.arg("Distance :", "999", "0", "110");

    QTest::newRow("speed 1, the smallest") << QStringList{"cbSpeed=1"} << true << "" << "";
    // Speed may go up to the ball size, 30 in FillClockLevel.
    QTest::newRow("speed as large as the ball size")
        << QStringList{"cbSpeed=30"} << true << "" << "";
    QTest::newRow("speed 0") << QStringList{"cbSpeed=0"} << true << "cbSpeed"
                             << speed.arg("Speed :", "0", "1", "30");
    QTest::newRow("speed 31, the first refused") << QStringList{"cbSpeed=31"} << true << "cbSpeed"
                                                 << speed.arg("Speed :", "31", "1", "30");
    QTest::newRow("speed 999") << QStringList{"cbSpeed=999"} << true << "cbSpeed"
                               << speed.arg("Speed :", "999", "1", "30");
    QTest::newRow("speed follows the ball size")
        << QStringList{"cbBallSize=172", "cbSpeed=172"} << true << "" << "";
    // A ball of size 1 allows speeds from 1 to 1 only, so 2 is refused.
    QTest::newRow("speed of a small ball")
        << QStringList{"cbBallSize=1", "cbSpeed=2"} << true << "cbSpeed"
        << speed.arg("Speed :", "2", "1", "1");
}

void TestClockParam::playableValues()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, differential);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    EditorFixture f;
    TfmClockParam& e = f.open();
    click(e.B_New);
    FillClockLevel(e, QStringLiteral("Limits"));
    if (differential)
        Choose(e.cbMovement, QStringLiteral("Differential"));
    for (const QString& entry : typed) {
        // A box is found by its object name, and a name that does not exist fails the row.
        auto* box = e.findChild<QComboBox*>(entry.section(QLatin1Char('='), 0, 0));
        QVERIFY2(box, qPrintable(entry));
        TypeInto(box, entry.section(QLatin1Char('='), 1));
    }
    e.T_Code->setFocus();
    click(e.B_OK);
    if (refused.isEmpty()) {
        QCOMPARE(f.messages.texts(), QStringList());
        // A stored level ends edit mode and adds exactly one row.
        QVERIFY(!e.EditMode());
        QCOMPARE(f.levelRows(1), 1);
        return;
    }
    QCOMPARE(f.messages.texts(), QStringList{message});
    QVERIFY(e.EditMode());
    QCOMPARE(f.levelRows(1), 0);
    // The refused box takes the focus, its text selected for a new value.
    auto* box = e.findChild<QComboBox*>(refused);
    // The focus may sit on the combo box's own line edit, which is a child of it.
    QVERIFY(e.focusWidget() == box || box->isAncestorOf(e.focusWidget()));
    QVERIFY(box->lineEdit()->hasSelectedText());
    QCOMPARE(box->lineEdit()->selectedText(), box->currentText());
}

void TestClockParam::previewRing_data()
{
    // Layout 0 is the circle, 1 the front quarter and 3 the left quarter. Each direction is the
    // sign of a ball's offset from the centre, with y growing downwards.
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("dist");
    QTest::addColumn<QList<QPoint>>("directions"); // unit steps of each ball from the centre
    // A circle of eight starts below and to the right and goes down, left, up and right, so ball 8
    // is straight to the right.
    QTest::newRow("circle of 8 at 50")
        << 0 << 8 << 50
        << QList<QPoint>{{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    QTest::newRow("circle of 4: below, left, above, right")
        << 0 << 4 << 20 << QList<QPoint>{{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    QTest::newRow("circle of 4 at distance 0")
        << 0 << 4 << 0 << QList<QPoint>{{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    QTest::newRow("front quarter of 3: ball 2 straight above")
        << 1 << 3 << 100 << QList<QPoint>{{-1, -1}, {0, -1}, {1, -1}};
    QTest::newRow("left quarter of 3") << 3 << 3 << 70 << QList<QPoint>{{-1, 1}, {-1, 0}, {-1, -1}};
    QTest::newRow("left quarter of 3 at distance 0")
        << 3 << 3 << 0 << QList<QPoint>{{-1, 1}, {-1, 0}, {-1, -1}};
}

void TestClockParam::previewRing()
{
    QFETCH(int, layout);
    QFETCH(int, count);
    QFETCH(int, dist);
    QFETCH(QList<QPoint>, directions);
    EditorFixture f;
    TfmClockParam& e = f.open();
    // Places the balls directly, without going through the editor's controls.
    e.PlaceBalls(layout, count, dist);
    QCOMPARE(e.pSurface->size(), QSize(244, 244));
    // Where the game puts the balls of a new level (size 20) on the
    // smallest playfield, scaled to the preview.
    const Clock::BallCorners expected = Clock::PreviewBalls(
        GameWindow::SmallestPlayfield, QSize(244, 244), QSize(33, 33), 20, layout, count, dist);
    const QPoint centre(122, 122);
    for (int k = 0; k < Clock::MaxBalls; ++k) {
        QCOMPARE(e.ball[k]->isVisibleTo(e.pSurface), k < count);
        QCOMPARE(e.NumBall[k]->isVisibleTo(e.pSurface), k < count);
        if (k >= count)
            continue;
        QCOMPARE(e.ball[k]->size(), QSize(33, 33));
        // Positions must match Clock::PreviewBalls to the pixel, computed with ball size 20 on the
        // smallest playfield.
        QCOMPARE(e.ball[k]->pos(), expected[k]);
        // Spread as in the game: no circle over another, whatever the
        // distance.
        for (int other = 0; other < k; ++other) {
            const QPoint apart = centreOf(e.ball[k]) - centreOf(e.ball[other]);
            // 33 is a ball's diameter, so this holds even at distance 0.
            QVERIFY2(std::hypot(apart.x(), apart.y()) >= 33.0,
                     qPrintable(QStringLiteral("balls %1 and %2").arg(other + 1).arg(k + 1)));
        }
        const QPoint offset = centreOf(e.ball[k]) - centre;
        // Offsets within 2 px count as 0, so pixel rounding cannot flip a direction.
        const QPoint direction(offset.x() > 2    ? 1
                               : offset.x() < -2 ? -1
                                                 : 0,
                               offset.y() > 2    ? 1
                               : offset.y() < -2 ? -1
                                                 : 0);
        QCOMPARE(direction, directions[k]);
        // The number edit sits centred on its ball.
        QCOMPARE(e.NumBall[k]->size(), QSize(24, 24));
        // The 24 px edit inside a 33 px ball leaves (33−24)/2 = 4.5 px on each side, which rounds
        // to 4.
        QCOMPARE(e.NumBall[k]->pos(), e.ball[k]->pos() + QPoint(4, 4));
    }
}

void TestClockParam::previewFollowsChoices()
{
    EditorFixture f;
    TfmClockParam& e = f.open();
    // Nothing chosen yet: no ball is shown.
    for (int k = 0; k < Clock::MaxBalls; ++k)
        QVERIFY(!e.ball[k]->isVisibleTo(e.pSurface));
    click(e.B_New);
    Choose(e.cbTypeJeu, QStringLiteral("Circle"));
    Choose(e.cbBallNb, QStringLiteral("8"));
    // Layout and count are not enough; nothing is placed until there is a distance.
    QVERIFY(!e.ball[0]->isVisibleTo(e.pSurface)); // no distance yet
    TypeInto(e.cbDist, QStringLiteral("50"));
    QVERIFY(e.ball[7]->isVisibleTo(e.pSurface));
    QVERIFY(!e.ball[8]->isVisibleTo(e.pSurface));
    // Ball 8 at the right on the centre line; further out at a greater
    // distance, drawn in by larger balls, as the game's ring.
    QCOMPARE(centreOf(e.ball[7]).y(), 122);
    const int at50 = centreOf(e.ball[7]).x();
    // At distance 50, ball 8 is more than one ball width to the right of the centre.
    QVERIFY(at50 > 122 + 33);
    Choose(e.cbDist, QStringLiteral("100"));
    const int at100 = centreOf(e.ball[7]).x();
    QVERIFY(at100 > at50);
    Choose(e.cbBallSize, QStringLiteral("50"));
    // Larger balls pull the ring inwards, as the game's ring does.
    QVERIFY(centreOf(e.ball[7]).x() < at100);
    Choose(e.cbBallNb, QStringLiteral("12"));
    QVERIFY(e.ball[11]->isVisibleTo(e.pSurface));
    QCOMPARE(f.messages.texts(), QStringList());
    // A distance being typed is no whole number yet: the preview waits for
    // one, without a message; Validate names what it refuses.
    TypeInto(e.cbDist, QStringLiteral("5"));
    const QPoint before = e.ball[11]->pos();
    QTest::keyClick(e.cbDist, Qt::Key_Period);
    QCOMPARE(e.cbDist->currentText(), QStringLiteral("5."));
    QCOMPARE(f.messages.texts(), QStringList());
    // "5." is not a whole number, so the balls stay where they were and no message appears.
    QCOMPARE(e.ball[11]->pos(), before);
}

void TestClockParam::randomDisablesNumbers()
{
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Fixed"), example);
    // The second level differs from the first in one field, set to -1, which the editor shows as
    // cbRandom checked.
    f.fx.addLevel(1, QStringLiteral("Random"),
                  QString(example).replace(";0;0;0;0;0;10;", ";0;0;0;-1;0;10;"));
    TfmClockParam& e = f.open();
    QVERIFY(!e.cbRandom->isChecked());
    QVERIFY(e.NumBall[0]->isEnabledTo(e.pSurface));
    // Moving to the next row loads the level named Random.
    F_Data->tParam->Next();
    QCOMPARE(e.T_Code->text(), QStringLiteral("Random"));
    QVERIFY(e.cbRandom->isChecked());
    for (QLineEdit* edit : e.NumBall)
        QVERIFY(!edit->isEnabledTo(e.pSurface));
    click(e.B_Modif);
    // After Modify, unchecking random enables the number edits again.
    e.cbRandom->click();
    QVERIFY(e.NumBall[0]->isEnabledTo(e.pSurface));
    // The hidden visibility box runs the same handler.
    e.cbRandom->blockSignals(true);
    e.cbRandom->setChecked(true);
    e.cbRandom->blockSignals(false);
    QVERIFY(e.NumBall[0]->isEnabledTo(e.pSurface));
    // cbVisible's handler then reads cbRandom as checked and disables the edits.
    e.cbVisible->setChecked(true);
    QVERIFY(!e.NumBall[0]->isEnabledTo(e.pSurface));
}

void TestClockParam::paramRoundTrip_data()
{
    QTest::addColumn<QString>("param");
    QTest::newRow("example level") << example;
    // Rows cover every layout, every flag set, reversed numbers and a negative colour value.
    QTest::newRow("absolute, four balls")
        << identity + ";0;0;0;0;0;0;0;0;10;15;10;20;0;4;20;16711935;0;32768";
    QTest::newRow("quarter, reversed numbers, every flag")
        << "05040302010607080910111213141516"
           ";3;-1;-1;-1;-1;-1;0;-1;5;40;20;50;4;5;100;65535;16777215;128";
    QTest::newRow("random, twelve balls, system colour")
        << identity + ";2;0;-1;0;0;0;-1;0;10;20;10;30;0;12;90;255;-16777201;16711680";
}

void TestClockParam::paramRoundTrip()
{
    QFETCH(QString, param);
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Level"), param);
    TfmClockParam& e = f.open();
    QCOMPARE(f.messages.texts(), QStringList());
    // Loading and then building again must give back the stored string exactly.
    QCOMPARE(e.BuildParam(), param);
    // Modify and Validate without a change store the same string, except
    // that the hidden boxes get their value of "10" on the way.
    click(e.B_Modif);
    click(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QStringList fields = param.split(';');
    // The Field values count from 1, hence the −1 to index the split list.
    fields[Clock::Field::Chenille - 1] = "10";
    if (!e.cbSpeed->isVisible())
        fields[Clock::Field::Speed - 1] = "10";
    QCOMPARE(f.storedParam(1, QStringLiteral("Level")), fields.join(';'));
    // The speed box is shown only when field 2, the movement, is 1 or 3.
    QCOMPARE(e.cbSpeed->isVisible(),
             param.section(';', 1, 1) == "1" || param.section(';', 1, 1) == "3");
}

void TestClockParam::colourButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<uint>("expected");
    QTest::newRow("target colour from the picker") << "btTargetColor"
                                                   << "eTargetColor" << true << 255u;
    QTest::newRow("ball colour from the picker") << "btBallColor"
                                                 << "eBallColor" << true << 255u;
    QTest::newRow("picker cancelled") << "btBallColor"
                                      << "eBallColor" << false << 32768u;
    QTest::newRow("number colour from the colour dialog") << "btNumberColor"
                                                          << "eNbColor" << true << 0x204080u;
    QTest::newRow("colour dialog cancelled") << "btNumberColor"
                                             << "eNbColor" << false << 0u;
}

void TestClockParam::colourButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(bool, confirm);
    QFETCH(uint, expected);
    EditorFixture f;
    TfmClockParam& e = f.open();
    click(e.B_New);
    // A QColorDialog opens for the number colour; any other modal here is the picker.
    WhenModalShown([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QColorDialog*>(modal)) {
            // QColor(0x80, 0x40, 0x20) becomes TColor 0x204080: blue in the high byte and red in
            // the low byte.
            dialog->setCurrentColor(QColor(0x80, 0x40, 0x20));
            confirm ? dialog->accept() : dialog->reject();
            return;
        }
        QTest::mouseClick(modal->findChild<QWidget*>("pColor5"), Qt::LeftButton); // red
        QTest::mouseClick(modal->findChild<QPushButton*>(confirm ? "btOk" : "btCancel"),
                          Qt::LeftButton);
    });
    click(e.findChild<QPushButton*>(button));
    QCOMPARE(e.findChild<TColorBox*>(box)->Color(), TColor(expected));

    // A button with another tag chooses no box and opens nothing.
    bool opened = false;
    // When this object is destroyed at the end of the test, the watch ends with it.
    QObject watching; // ends the watch with this test
    WhenModalShown(
        &watching,
        [&](QWidget* modal) {
            opened = true;
            modal->close();
        },
        5);
    QPushButton other;
    // Tag 3 matches no colour box, so btColorClick must open nothing.
    other.setProperty("tag", 3);
    e.btColorClick(&other);
    // Gives a wrongly opened modal time to appear before the check.
    QTest::qWait(100);
    QVERIFY(!opened);
}

void TestClockParam::characterPicture()
{
    EditorFixture f;
    // The picture only has to exist; two bytes are enough for the file dialog to list it.
    f.fx.inst.write(QStringLiteral("hero.bmp"), "BM");
    TfmClockParam& e = f.open();
    // The character picture controls stay hidden until a level is being edited.
    QVERIFY(!e.btPers->isVisibleTo(&e));
    QVERIFY(!e.T_Personnage->isVisibleTo(&e));
    click(e.B_New);
    FillClockLevel(e, QStringLiteral("With hero"));
    QString title, folder, filter;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        filter = dialog->nameFilters().join('|');
        dialog->selectFile(f.fx.inst.filePath("hero.bmp"));
        // accept() takes the typed name as a person's Open does; done() would read the
        // view's selection, which the folder listing fills only later.
        static_cast<QDialog*>(dialog)->accept();
        // A dialog that did not take the answer must not hold the test.
        QTimer::singleShot(1000, dialog, [dialog] {
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->reject();
        });
    });
    e.btPersClick();
    QCOMPARE(title, QStringLiteral("Choix du personnage"));
    QCOMPARE(folder, QDir(f.fx.inst.path()).absolutePath());
    QCOMPARE(filter, QStringLiteral("Bitmaps (*.bmp)"));
    QCOMPARE(e.T_Personnage->text(), f.fx.inst.filePath("hero.bmp"));
    click(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    // The chosen path is stored in the FICHIER column, not in PARAM.
    QCOMPARE(f.fx.exec("SELECT FICHIER FROM ParamJeu WHERE NIVEAU='With hero'").toString(),
             f.fx.inst.filePath("hero.bmp"));
    e.close();
    // After close, the first entry of Clock::Configs carries the picture path.
    QCOMPARE(Clock::Configs.At(0)->Fichier, f.fx.inst.filePath("hero.bmp"));
}

void TestClockParam::previewBackground()
{
    EditorFixture f;
    BackGround_Color = 0x00FFFF; // yellow
    TfmClockParam& e = f.open(false);
    e.show();
    QCOMPARE(e.pSurface->palette().color(QPalette::Window), QColor(Qt::yellow));
    // The background colour is read when the editor is shown, so the change takes effect only when
    // it is shown again.
    e.close();
    BackGround_Color = 16711680; // blue, at the next showing
    // Sets the filter that open() would set before showing.
    F_Data->tParam->SetFilter(QStringLiteral("TYPE=1"));
    e.show();
    QCOMPARE(e.pSurface->palette().color(QPalette::Window), QColor(Qt::blue));
    // Without the ball picture of the installation the circles are painted.
    QVERIFY(!e.ball[0]->HasPicture());
    QPixmap maroon(33, 33);
    maroon.fill(QColor(128, 0, 0));
    // The ball picture is placed in Config/ and is picked up at the next showing.
    QVERIFY(maroon.save(f.fx.inst.filePath("Config/Balle_Marron.bmp")));
    e.close();
    e.show();
    QVERIFY(e.ball[0]->HasPicture());
    QCOMPARE(f.messages.texts(), QStringList());
}

QTEST_MAIN(TestClockParam)
#include "tst_clockparam.moc"
