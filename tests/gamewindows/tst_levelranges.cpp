// Every game window with a level a hand-edited table holds beyond the values
// its editor takes: chosen, it is reported with the value and its range,
// Start stays disabled and nothing is played; a level in range beside it
// plays as ever. (Pac-man's own checks have their table in
// tst_pacmanwindow.)

#include "AcqCgPodo.h"
#include "Application.h"
#include "GameWindowFixture.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "clock/ClockLevel.h"
#include "clock/TfmClock.h"
#include "hoop/HoopLevel.h"
#include "hoop/TfmHoolaHoop.h"
#include "pingpong/PingPongLevel.h"
#include "pingpong/TfmPingPong.h"
#include "target/TargetLevel.h"
#include "target/TfmTarget.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The fake driver: start and stop return 0, and every read gives the same CoG (24, 24) with the
// third and fourth values 0, so the acquisition thread samples a plate that holds still.
int32_t fakeStart()
{
    return 0;
}
int32_t fakeStop()
{
    return 0;
}
int32_t fakeRead(float* x, float* y, float* third, float* fourth)
{
    *x = 24.0f;
    *y = 24.0f;
    *third = 0.0f;
    *fourth = 0.0f;
    return 0;
}

// Only the start, read and stop entry points are set to the fakes; any other member of the table
// keeps what SteplinkApi's default construction gives it.
SteplinkApi fakeApi()
{
    SteplinkApi api;
    api.SLStartAcqContinue = fakeStart;
    api.SLReadPodoCG = fakeRead;
    api.SLStopAcqContinue = fakeStop;
    return api;
}

// A game's window and its level list, filled with a level in range ("A
// playable") and a hand-edited one ("B hand-edited").
struct Game
{
    // Builds the game's window on the shared acquisition thread; the caller owns the result, and
    // the test holds it in a unique_ptr.
    std::function<TfmGame*(TAcqCgPodo*)> create;
    // Replaces the game's level list with the given rows, each decoded by the game's own decoder.
    std::function<void(const QList<LevelRow>&)> rebuild;
    // Empties the game's level list so no row of this data row is left in it for the next.
    std::function<void()> clear;
};

// Binds one window type and its level list into a Game; rebuild and clear capture configs by
// reference, so configs must outlive the Game, as the games' global lists such as Clock::Configs
// do.
template <class Window, class Config>
Game gameOf(LevelList<Config>& configs, bool (*decode)(const LevelRow&, Config&, QString*))
{
    return Game{[](TAcqCgPodo* thread) -> TfmGame* { return new Window(thread); },
                [&configs, decode](const QList<LevelRow>& rows) { configs.Rebuild(rows, decode); },
                [&configs] { configs.Clear(); }};
}

// A fixed 32-character field that opens every clock row.
const QString identity = QStringLiteral("01020304050607080910111213141516");

// Only movement, speed, ball size and distance vary; the other fields are fixed, so clockLevel(0,
// 10, 20, 999) differs from the playable clockLevel(0, 10, 20, 50) by the distance alone.
QString clockLevel(int movement, int speed, int ballSize, int dist)
{
    return identity + QStringLiteral(";%1;0;0;0;0;0;0;0;10;15;%2;%3;0;4;%4;16711935;0;255")
                          .arg(movement)
                          .arg(speed)
                          .arg(ballSize)
                          .arg(dist);
}

// The leading field is 128 characters (z1, 124 x's, z2), followed by fixed fields with movement,
// speed, ball time and ball size in their places.
QString targetLevel(int movement, int speed, int ballTime, int ballSize)
{
    return QStringLiteral("z1") + QString(124, QLatin1Char('x')) + QStringLiteral("z2") +
           QStringLiteral(";%1;0;0;0;0;0;10;15;%2;%3;%4;16711935;0")
               .arg(movement)
               .arg(speed)
               .arg(ballTime)
               .arg(ballSize);
}

// The reason the window is expected to give: the translated out-of-range text filled with the
// field's translated name, the value as written in the row and the bounds, e.g. distance, "999", 0
// and 110.
QString outOfRange(const char* name, const QString& value, int min, int max)
{
    return Msg::tr(Msg::LevelValueOutOfRange)
        .arg(Msg::tr(name), value, QString::number(min), QString::number(max));
}

} // namespace

// Lets a Game be a QTest data column, which QFETCH needs.
Q_DECLARE_METATYPE(Game)

class TestLevelRanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void handEditedLevelNotPlayed_data();
    void handEditedLevelNotPlayed();

private:
    // One installation and acquisition thread, opened once in initTestCase and shared by every
    // data row.
    GameWindowFixture m_fx;
    // A member, so it lasts as long as the fixture that is given its address.
    const SteplinkApi m_api = fakeApi();
};

void TestLevelRanges::initTestCase()
{
    // QVERIFY in initTestCase stops the whole run if no thread was made, since every row needs
    // one.
    m_fx.open(&m_api, QStringLiteral("DUBOIS"));
    QVERIFY(m_fx.thread);
}

void TestLevelRanges::cleanupTestCase()
{
    m_fx.close();
}

void TestLevelRanges::handEditedLevelNotPlayed_data()
{
    QTest::addColumn<Game>("game");
    QTest::addColumn<QString>("playable");
    QTest::addColumn<QString>("handEdited");
    QTest::addColumn<QString>("reason");

    // One Game per window, shared by all its rows.
    const Game clock = gameOf<TfmClock>(Clock::Configs, Clock::Decode);
    QTest::newRow("clock, distance 999")
        << clock << clockLevel(0, 10, 20, 50) << clockLevel(0, 10, 20, 999)
        << outOfRange(Msg::RangeDistance, "999", 0, 110);
    QTest::newRow("clock, ball size 0")
        << clock << clockLevel(0, 10, 20, 50) << clockLevel(0, 10, 0, 50)
        << outOfRange(Msg::RangeBallSize, "0", 1, 172);
    QTest::newRow("clock, differential speed 0")
        << clock << clockLevel(1, 10, 20, 50) << clockLevel(1, 0, 20, 50)
        << outOfRange(Msg::RangeSpeed, "0", 1, 20);

    const Game target = gameOf<TfmTarget>(Target::Configs, Target::Decode);
    QTest::newRow("target, invisible targets")
        << target << targetLevel(0, 10, 2, 30) << targetLevel(0, 10, 2, 0)
        << outOfRange(Msg::RangeBallSize, "0", 1, 227);
    QTest::newRow("target, a delay of days")
        << target << targetLevel(0, 10, 2, 30) << targetLevel(0, 10, 999999, 30)
        << outOfRange(Msg::RangeTargetDelay, "999999", 0, 4800);

    const Game hoop = gameOf<TfmHoolaHoop>(HulaHoop::Configs, HulaHoop::Decode);
    // The first field is the trial's seconds; 0 and 999999 both fall outside 1 to 86400.
    QTest::newRow("hula-hoop, 0 s") << hoop << "05;-1;0;255"
                                    << "0;-1;0;255" << outOfRange(Msg::RangeTrialSeconds, "0", 1, 86400);
    QTest::newRow("hula-hoop, 999999 s")
        << hoop << "05;-1;0;255"
        << "999999;-1;0;255" << outOfRange(Msg::RangeTrialSeconds, "999999", 1, 86400);

    const Game pingPong = gameOf<TfmPingPong>(PingPong::Configs, PingPong::Decode);
    const QString easy = QStringLiteral("7;1;10;40;45;2;0;0;16711680;20;32768");
    // Several values are out of range here, and the reason expected is the bricks'.
    QTest::newRow("ping-pong, all zero")
        << pingPong << easy << "0;0;0;0;0;2;0;0;16711680;20;32768"
        << outOfRange(Msg::RangeBricks, "0", 1, 28);
    // A row of nine fields against the playable row's eleven, still reported by its bricks.
    QTest::newRow("ping-pong, 40 bricks") << pingPong << easy << "40;9;15;30;60;0;0;0;255"
                                          << outOfRange(Msg::RangeBricks, "40", 1, 28);
    QTest::newRow("ping-pong, speed 999999")
        << pingPong << easy << "7;1;999999;40;45;2;0;0;16711680;20;32768"
        << outOfRange(Msg::RangeBallSpeed, "999999", 1, 35);
    QTest::newRow("ping-pong, flat") << pingPong << easy << "7;1;10;40;0;2;0;0;16711680;20;32768"
                                     << outOfRange(Msg::RangeSlope, "0", 3, 177);
}

void TestLevelRanges::handEditedLevelNotPlayed()
{
    QFETCH(Game, game);
    QFETCH(QString, playable);
    QFETCH(QString, handEdited);
    QFETCH(QString, reason);
    const QString good = QStringLiteral("A playable");
    const QString bad = QStringLiteral("B hand-edited");
    // Names starting A and B; the playable level is expected to be the one shown first.
    game.rebuild({{good, playable, QString()}, {bad, handEdited, QString()}});
    // Created before the window, so reports made while it is built and shown are caught.
    MessageCapture messages;
    std::unique_ptr<TfmGame> window(game.create(m_fx.thread));
    auto* start = WindowChild<QPushButton>(window.get(), "btStart");
    auto* levels = WindowChild<QComboBox>(window.get(), "cbLevel");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QCOMPARE(levels->count(), 2);
    QCOMPARE(levels->currentText(), good);
    QVERIFY(start->isEnabled());
    QCOMPARE(messages.texts(), QStringList());

    // Chosen as the therapist chooses it: reported, Start disabled.
    levels->setFocus();
    // A key press rather than setCurrentIndex, so the change reaches the window as the therapist's
    // would.
    QTest::keyClick(levels, Qt::Key_Down);
    QCOMPARE(levels->currentText(), bad);
    QCOMPARE(messages.texts(), QStringList{Msg::tr(Msg::LevelUnplayable).arg(bad, reason)});
    QVERIFY(!start->isEnabled());
    QVERIFY(WindowChild<QPushButton>(window.get(), "btQuit")->isEnabled());
    window->btStartClick(); // even a stray call starts nothing
    // Still Ready: the stray call changed no phase, started no acquisition and no timer.
    QCOMPARE(window->FrameState().Phase(), FramePhase::Ready);
    QVERIFY(!m_fx.thread->isSampling());
    QVERIFY(!WindowChild<QTimer>(window.get(), "Timer")->isActive());

    // The level in range plays as ever.
    QTest::keyClick(levels, Qt::Key_Up);
    QCOMPARE(levels->currentText(), good);
    QVERIFY(start->isEnabled());
    // Going back to the playable level adds no message; only the one report stays.
    QCOMPARE(messages.texts().size(), 1);

    // Shown again on the hand-edited level: the show reports it and keeps
    // Start disabled.
    window->hide();
    // Only the hand-edited level is left, so the window shows on it when opened again.
    game.rebuild({{bad, handEdited, QString()}});
    messages.clear();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(messages.texts(), QStringList{Msg::tr(Msg::LevelUnplayable).arg(bad, reason)});
    QVERIFY(!start->isEnabled());
    // The window is destroyed before its game's level list is emptied.
    window.reset();
    game.clear();
}

int main(int argc, char* argv[])
{
    // The program's default error box, so that an error raised in a handler
    // is reported as the program reports it.
    VelunorApplication app(argc, argv);
    TestLevelRanges test;
    // Runs every private slot of the test in turn, with the command line's test options.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_levelranges.moc"
