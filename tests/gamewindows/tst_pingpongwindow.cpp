// The ping-pong window in a temporary installation with a real database: the
// CoG comes from a fake driver table through a real acquisition thread,
// questions are answered through TF_Confirm's queue, errors land in the
// program's default error box (VelunorApplication) and are captured. The
// tests put the ball where they need it through the window's game.

#include "AcqCgPodo.h"
#include "AppError.h"
#include "Application.h"
#include "Data.h"
#include "GameWindowFixture.h"
#include "Define.h"
#include "FakePlate.h"
#include "ManualWallClock.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "SwayStore.h"
#include "TF_Confirm.h"
#include "frame/Pictures.h"
#include "frame/Sound.h"
#include "pingpong/PingPongLevel.h"
#include "pingpong/TfmPingPong.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <memory>

namespace {

constexpr int StepMs = 20;

// "Easy": seven blue bricks, one spare ball, speed 10, bat 120 wide, 45
// degrees from the centre. "Full": 28 bricks and 5 balls, the most the
// playfield holds, in the older nine-field form.
QList<LevelRow> levelRows()
{
    return {
        {QStringLiteral("Easy"), QStringLiteral("7;1;10;40;45;2;0;0;16711680;20;32768"), QString()},
        {QStringLiteral("Full"), QStringLiteral("28;5;15;30;60;0;0;0;255"), QString()}};
}

const QString GameOver = QStringLiteral("Game over ! Do you want to play again ?");
const QString PlayAgain = QStringLiteral("Do you want to play again ?");

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class TestPingPongWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void eventsWhileBeingBuilt();
    void controlsAsCreated();
    void emptyLevelListDisablesStart();
    void limitsOfAHandEditedLevel();
    void stepClockAndReadouts();
    void playToGameOver_data();
    void playToGameOver();
    void pauseKeepsTheWindowAlive();
    void lostBallKeepsTheTrialsSamples();
    void stopWritesNothing_data();
    void stopWritesNothing();
    void closeAndEscapeDuringTrial_data();
    void closeAndEscapeDuringTrial();
    void resizeResetsTheLevel();
    void failedSaveLeavesStop();
    void brickPictureNotRead_data();
    void brickPictureNotRead();

private:
    template <class T> T* child(const char* name) const
    {
        return WindowChild<T>(m_window, name);
    }
    void open();
    void start() { PressStart(m_window); }
    // Puts the CoG where the mapping gives `x` on the playfield.
    void moveBatTo(int x);
    // The ball flying from wall to wall across the middle, out of the way.
    void parkBall();
    // The ball straight up under brick i: the next step knocks it out.
    void aimAtBrick(int i);
    // The ball falling far from the bat: the next steps lose it.
    void dropBall();
    // Drops the ball and waits for the end of the pause: playing again.
    void loseBallAndWait();
    QStringList& asked() { return m_fx.asked(); }
    int trialRows() const { return m_fx.db->count(QStringLiteral("Jeu")); }
    PingPongGame& game() { return m_window->Game(); }

    GameWindowFixture m_fx;
    const SteplinkApi m_api = fakeApi();
    TfmPingPong* m_window = nullptr;
    std::unique_ptr<ManualWallClock> m_clock;
    MessageCapture m_messages;
};

void TestPingPongWindow::initTestCase()
{
    m_fx.open(&m_api, QStringLiteral("DUBOIS"));
    QVERIFY(m_fx.thread);
    m_window = new TfmPingPong(m_fx.thread);
}

void TestPingPongWindow::cleanupTestCase()
{
    delete m_window;
    m_fx.close();
    PingPong::Configs.Clear();
}

void TestPingPongWindow::init()
{
    CurrentGameType = PingPong::GameType;
    DeltaX = DeltaY = Range;
    InitX = InitY = Rest;
    BackGround_Color = 0;
    refresh = StepMs;
    plate.x = float(Rest);
    plate.y = float(Rest);
    m_clock = std::make_unique<ManualWallClock>(QDateTime(QDate(2024, 6, 11), QTime(10, 20, 30)));
    TF_Confirm::ClearQueuedAnswers();
    m_fx.clearAsked();
    m_messages.clear();
    m_fx.db->exec(QStringLiteral("DELETE FROM Jeu"));
    m_fx.db->exec(QStringLiteral("DELETE FROM Sway"));
    PingPong::Configs.Rebuild(levelRows(), PingPong::Decode);
}

void TestPingPongWindow::cleanup()
{
    QPushButton* stop = child<QPushButton>("btStop");
    if (stop->isEnabled())
        stop->click();
    m_window->hide();
    if (m_fx.thread->isSampling())
        m_fx.thread->StopAcq();
    m_clock.reset();
}

void TestPingPongWindow::eventsWhileBeingBuilt()
{
    CheckBuiltUnderEarlyEvents<TfmPingPong>(m_fx.thread);
}

void TestPingPongWindow::open()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestPingPongWindow::moveBatTo(int x)
{
    const int width = child<QFrame>("pSurface")->width();
    plate.x = float(InitX + (x - width / 2.0) * 2.0 * DeltaX / width);
}

void TestPingPongWindow::aimAtBrick(int i)
{
    const QRect brick = game().Brick(i).Bounds;
    game().PlaceBall(QPoint(brick.center().x() - 16, brick.y() + 33 + game().Level().BallSpeed),
                     -90);
}

void TestPingPongWindow::parkBall()
{
    game().PlaceBall(QPoint(100, game().Playfield().height() / 2), 0);
}

void TestPingPongWindow::dropBall()
{
    const QSize field = child<QFrame>("pSurface")->size();
    // Not the very edge: a CoG that maps there is exactly 0, no sample.
    moveBatTo(20);
    QTRY_COMPARE(game().Bat().Bounds.left(), 0);
    game().PlaceBall(QPoint(field.width() - 60, field.height() - 40), 90);
}

void TestPingPongWindow::loseBallAndWait()
{
    dropBall();
    QTRY_VERIFY(m_window->RestartPending());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->RestartPending(), 5000);
    QVERIFY(child<QTimer>("Timer")->isActive());
}

void TestPingPongWindow::controlsAsCreated()
{
    BackGround_Color = 0x00FFFF; // yellow
    open();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Ping Pong"));
    QCOMPARE(m_window->minimumSize(), QSize(800, 600));
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("Exercise Level :"));
    QCOMPARE(child<QLabel>("lScore")->text(), QStringLiteral("Score :"));
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QVERIFY(!child<QPushButton>("btStop")->isEnabled());
    QTimer* timer = child<QTimer>("Timer");
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(!timer->isActive());
    QVERIFY(!child<QTimer>("TimerTps")->isActive());
    QVERIFY(!child<QFrame>("ligneHor")->isVisible());
    QVERIFY(!child<QFrame>("ligneVert")->isVisible());

    // The playfield as designed, laid out to the window.
    QFrame* field = child<QFrame>("pSurface");
    QCOMPARE(field->pos(), QPoint(24, 48));
    QCOMPARE(field->width(), m_window->width() - 24 - 30);
    QComboBox* levels = child<QComboBox>("cbLevel");
    QCOMPARE(levels->count(), 2);
    QCOMPARE(levels->currentText(), QStringLiteral("Easy"));
    QVERIFY(game().HasLevel());
    QCOMPARE(game().Playfield(), field->size());

    // One spare ball, the rightmost marker; the others hidden.
    for (int i = 0; i < 5; ++i) {
        QLabel* life = child<QLabel>(qPrintable(QStringLiteral("imLive_%1").arg(i)));
        QCOMPARE(life->size(), QSize(33, 33));
        QCOMPARE(life->x(), m_window->width() - (i + 1) * 33 - 30);
        QCOMPARE(life->isVisible(), i == 0);
        QVERIFY(!life->pixmap().isNull());
    }
    QVERIFY(child<QLabel>("Label1")->isVisible());
    QVERIFY(child<QLabel>("Label2")->isVisible());

    // The playfield as painted: its colour, the bricks, the bat and the ball.
    QWidget* box = child<QWidget>("pbSurface");
    const QImage shot = box->grab().toImage();
    auto at = [&](QPoint fieldPoint) { return shot.pixelColor(fieldPoint - box->pos()); };
    QCOMPARE(at(QPoint(field->width() / 2, field->height() / 2)), QColor(Qt::yellow));
    QCOMPARE(at(QPoint(12, game().Bat().Bounds.top() + 12)), QColor(Qt::yellow));
    const QColor brick = at(game().Brick(3).Bounds.center());
    QVERIFY2(brick.blue() > 150 && brick.red() < 80, qPrintable(brick.name()));
    const QColor bat = at(game().Bat().Bounds.center());
    QVERIFY2(bat.red() > 100 && bat.blue() < 80, qPrintable(bat.name()));
    const QColor ball = at(game().Ball().Bounds.center());
    QVERIFY2(ball.red() > 200 && ball.green() > 80 && ball.blue() < 80, qPrintable(ball.name()));
}

void TestPingPongWindow::emptyLevelListDisablesStart()
{
    PingPong::Configs.Clear();
    open();
    QCOMPARE(child<QComboBox>("cbLevel")->count(), 0);
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());
    QVERIFY(child<QPushButton>("btQuit")->isEnabled());
    m_window->btStartClick(); // even a stray call starts nothing
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Ready);
    QVERIFY(!m_fx.thread->isSampling());
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QVERIFY(!game().HasLevel());
    for (int i = 0; i < 5; ++i)
        QVERIFY(!child<QLabel>(qPrintable(QStringLiteral("imLive_%1").arg(i)))->isVisible());

    m_window->hide();
    PingPong::Configs.Rebuild(levelRows(), PingPong::Decode);
    open();
    QVERIFY(child<QPushButton>("btStart")->isEnabled());
}

void TestPingPongWindow::limitsOfAHandEditedLevel()
{
    open();
    QComboBox* levels = child<QComboBox>("cbLevel");
    levels->setCurrentIndex(levels->findText(QStringLiteral("Full")));
    m_window->cbLevelSelect();
    QCOMPARE(game().BrickCount(), 28);
    QCOMPARE(game().NbLives(), 5);
    for (int i = 0; i < 5; ++i)
        QVERIFY(child<QLabel>(qPrintable(QStringLiteral("imLive_%1").arg(i)))->isVisible());
    // The older nine-field row: red bricks.
    QCOMPARE(game().Brick(0).Picture, QStringLiteral("Brique_Rouge.bmp"));
}

void TestPingPongWindow::stepClockAndReadouts()
{
    open();
    const QRect batAtStart = game().Bat().Bounds;
    start();
    QTimer* timer = child<QTimer>("Timer");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), StepMs);
    QVERIFY(m_fx.thread->isSampling());
    QVERIFY(!child<QTimer>("TimerRestart")->isActive());
    parkBall();

    // Each tick maps the CoG, shows it and moves the bat under the cursor.
    plate.x = 123.4f;
    QTRY_COMPARE(child<QLabel>("Label1")->text(), QStringLiteral("123"));
    QTRY_COMPARE(child<QLabel>("Label2")->text(), QString::number(SurfaceX));
    QTRY_COMPARE(game().Bat().Bounds.left() + batAtStart.width() / 2, SurfaceX);
    moveBatTo(200);
    QTRY_VERIFY(std::abs(game().Bat().Bounds.left() - (200 - batAtStart.width() / 2)) <= 1);
    // CgX exactly 0: no sample, the bat stays.
    plate.x = 0.0f;
    QTRY_COMPARE(child<QLabel>("Label1")->text(), QStringLiteral("0"));
    const QRect still = game().Bat().Bounds;
    QSignalSpy ticks(timer, &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 5);
    QCOMPARE(game().Bat().Bounds, still);

    // A ball knocking a brick out counts in lPoints.
    aimAtBrick(6);
    QTRY_COMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("1"));
    QVERIFY(!game().Brick(6).Visible);
}

void TestPingPongWindow::playToGameOver_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No: stopped") << int(TF_Confirm::No);
    QTest::newRow("Yes: a new game after 100 ms") << int(TF_Confirm::Yes);
}

void TestPingPongWindow::playToGameOver()
{
    QFETCH(int, answer);
    open();
    start();
    QLabel* life = child<QLabel>("imLive_0");
    QVERIFY(life->isVisible());
    aimAtBrick(3);
    QTRY_COMPARE(game().Score(), 1);
    aimAtBrick(5);
    QTRY_COMPARE(game().Score(), 2);

    // The first miss costs the spare ball: a pause (the plate still read),
    // then the game goes on.
    dropBall();
    QTRY_VERIFY(m_window->RestartPending());
    QVERIFY(!life->isVisible());
    QVERIFY(!game().Ball().Visible);
    QVERIFY(m_fx.thread->isSampling());
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QCOMPARE(LastSoundPlayback().Path, ConfigPath + QStringLiteral("Ballmissed.wav"));
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
    QTRY_VERIFY_WITH_TIMEOUT(game().Ball().Visible, 3000);
    QCOMPARE(game().Ball().Bounds.left(), (game().Playfield().width() - 33) / 2);
    QTRY_VERIFY(child<QTimer>("Timer")->isActive());
    QVERIFY(m_fx.thread->isSampling());
    QCOMPARE(asked(), QStringList());
    QCOMPARE(trialRows(), 0);

    // The second ends the game: the row, then the question.
    TF_Confirm::QueueAnswer(answer);
    dropBall();
    QTRY_COMPARE(asked(), QStringList{GameOver});
    QCOMPARE(trialRows(), 1);
    const QString where = QStringLiteral("FK_PAT=%1 AND TYPE=0 AND NIVEAU='Easy' AND SCORE='2' AND "
                                         "DATE_JEU='06/11/2024' AND TIME='10:20:30'")
                              .arg(m_fx.patient);
    QCOMPARE(m_fx.db->count(QStringLiteral("Jeu"), where), 1);
    QVERIFY(!F_Data->tJeu->Active());

    if (answer == TF_Confirm::No) {
        QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
        QVERIFY(!m_fx.thread->isSampling());
        QVERIFY(!child<QTimer>("Timer")->isActive());
        QVERIFY(!m_window->RestartPending());
        QVERIFY(child<QPushButton>("btStart")->isEnabled());
        QVERIFY(child<QPushButton>("btQuit")->isEnabled());
        QVERIFY(!child<QPushButton>("btStop")->isEnabled());
        QVERIFY(m_window->FrameState().AskReplay());
        QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("2"));
        return;
    }
    // Yes: the same level afresh, acquisition and steps again 100 ms later.
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QVERIFY(life->isVisible());
    QVERIFY(game().Ball().Visible);
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());
    QTRY_VERIFY(child<QTimer>("Timer")->isActive());
    QTRY_VERIFY(m_fx.thread->isSampling());
    QVERIFY(!m_window->RestartPending());
    QCOMPARE(asked(), QStringList{GameOver}); // no replay question

    // The new game stores its own row.
    m_clock->advanceMs(90000);
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    loseBallAndWait();
    if (QTest::currentTestFailed())
        return;
    dropBall();
    QTRY_COMPARE(asked(), (QStringList{GameOver, GameOver}));
    QCOMPARE(trialRows(), 2);
}

void TestPingPongWindow::pauseKeepsTheWindowAlive()
{
    open();
    start();
    PaintCounter paints(child<QWidget>("pbSurface"));
    dropBall();
    QTRY_VERIFY(m_window->RestartPending());
    // During the pause the window paints and answers the buttons.
    const int before = paints.count;
    child<QWidget>("pbSurface")->update();
    QTRY_VERIFY(paints.count > before);
    QVERIFY(m_window->RestartPending());
    QVERIFY(child<QPushButton>("btStop")->isEnabled());
    QTest::mouseClick(child<QPushButton>("btStop"), Qt::LeftButton);

    // Stop there is Stop: nothing resumes, nothing is stored.
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QVERIFY(!m_window->RestartPending());
    QVERIFY(!child<QTimer>("TimerRestart")->isActive());
    QTest::qWait(TfmPingPong::ServePauseMs + TfmPingPong::RestartDelayMs + 300);
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QVERIFY(!m_fx.thread->isSampling());
    QVERIFY(!game().Ball().Visible);
    QCOMPARE(trialRows(), 0);
    QVERIFY(m_window->FrameState().CloseAllowed());

    // The next Start asks; Yes starts the level afresh.
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    start();
    QCOMPARE(asked(), QStringList{PlayAgain});
    QVERIFY(game().Ball().Visible);
    QCOMPARE(game().NbLives(), 1);
    QVERIFY(m_fx.thread->isSampling());
}

void TestPingPongWindow::lostBallKeepsTheTrialsSamples()
{
    open();
    start();
    // The patient leans while the spare ball waits: the plate is read.
    const float leaning = float(Rest) + 7.25f;
    dropBall();
    QTRY_VERIFY(m_window->RestartPending());
    plate.y = leaning;
    QTRY_COMPARE(m_fx.thread->CgY.load(), leaning);
    QVERIFY(m_window->RestartPending());
    plate.y = float(Rest);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->RestartPending(), 5000);
    QVERIFY(child<QTimer>("Timer")->isActive());
    // The restart after the lost ball goes on with the same trial.
    QVERIFY(m_fx.thread->isRecording());
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    dropBall();
    QTRY_COMPARE(asked(), QStringList{GameOver});
    QVERIFY(!m_fx.thread->isRecording());

    QCOMPARE(trialRows(), 1);
    const int key = m_fx.db->exec(QStringLiteral("SELECT PK_JEU FROM Jeu")).toInt();
    QCOMPARE(m_fx.db->count(QStringLiteral("Sway"), QStringLiteral("FK_JEU=%1").arg(key)), 1);
    const SwayTrace trace = LoadSway(*F_Data->DB, key);
    QVERIFY(trace.size() >= 3);
    QVERIFY(trace.front().TimeMs < 1000);
    // One recording from Start to the end, the pause of the lost ball
    // included: the lean in it is there, and no stretch of the pause is
    // missing.
    QVERIFY(std::any_of(trace.begin(), trace.end(),
                        [&](const SwaySample& sample) { return sample.Y == leaning; }));
    int longestGap = 0;
    for (size_t i = 1; i < trace.size(); ++i)
        longestGap = std::max(longestGap, trace[i].TimeMs - trace[i - 1].TimeMs);
    QVERIFY2(longestGap < TfmPingPong::ServePauseMs / 2, qPrintable(QString::number(longestGap)));
}

void TestPingPongWindow::stopWritesNothing_data()
{
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("startLoads"); // Start lays the level out afresh
    QTest::addColumn<int>("score");
    QTest::newRow("Stop, then No: the playfield as it was")
        << "stop" << true << int(TF_Confirm::No) << false << false << 1;
    QTest::newRow("Stop, then Yes: afresh")
        << "stop" << true << int(TF_Confirm::Yes) << true << true << 0;
    // The level was laid out by the selection or the show: Start goes on
    // from the playfield as it is.
    QTest::newRow("level selected: no question") << "select" << false << 0 << true << false << 0;
    QTest::newRow("shown again: no question") << "show" << false << 0 << true << false << 0;
}

void TestPingPongWindow::stopWritesNothing()
{
    QFETCH(QString, after);
    QFETCH(bool, asks);
    QFETCH(int, answer);
    QFETCH(bool, starts);
    QFETCH(bool, startLoads);
    QFETCH(int, score);
    open();
    start();
    aimAtBrick(0);
    QTRY_COMPARE(game().Score(), 1);
    child<QPushButton>("btStop")->click();
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QVERIFY(!m_fx.thread->isSampling());
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QCOMPARE(trialRows(), 0);

    if (after == QLatin1String("select")) {
        m_window->cbLevelSelect();
    } else if (after == QLatin1String("show")) {
        m_window->hide();
        open();
    }
    // A mark only a fresh layout moves off: the ball across the middle.
    const int middle = game().Playfield().height() / 2;
    game().PlaceBall(QPoint(100, middle), 0);
    if (asks)
        TF_Confirm::QueueAnswer(answer);
    QTest::mouseClick(child<QPushButton>("btStart"), Qt::LeftButton);
    QCOMPARE(asked(), asks ? QStringList{PlayAgain} : QStringList{});
    QCOMPARE(m_window->FrameState().Phase(), starts ? FramePhase::Running : FramePhase::Finished);
    QCOMPARE(m_fx.thread->isSampling(), starts);
    QCOMPARE(child<QTimer>("Timer")->isActive(), starts);
    QCOMPARE(game().Ball().Bounds.top(), startLoads ? game().Bat().Bounds.top() - 33 : middle);
    QCOMPARE(game().Score(), score);
    QCOMPARE(child<QLabel>("lPoints")->text(), QString::number(score));
    QCOMPARE(game().Brick(0).Visible, score == 0);
    QVERIFY(!m_window->FrameState().AskReplay() || !starts);
    QCOMPARE(trialRows(), 0);
}

void TestPingPongWindow::closeAndEscapeDuringTrial_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("paused");
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("reject (Quit's result)") << "reject" << false;
    QTest::newRow("Escape does not press Stop") << "escape" << false;
    QTest::newRow("close box during the pause") << "close" << true;
    QTest::newRow("Escape during the pause") << "escape" << true;
}

void TestPingPongWindow::closeAndEscapeDuringTrial()
{
    QFETCH(QString, how);
    QFETCH(bool, paused);
    open();
    start();
    parkBall();
    if (paused) {
        dropBall();
        QTRY_VERIFY(m_window->RestartPending());
    }
    QVERIFY(!child<QPushButton>("btQuit")->isEnabled());
    QSignalSpy rejected(m_window, &QDialog::rejected);
    if (how == QLatin1String("close"))
        m_window->close();
    else if (how == QLatin1String("reject"))
        m_window->reject();
    else
        QTest::keyClick(m_window, Qt::Key_Escape);

    QVERIFY(m_window->isVisible());
    QCOMPARE(rejected.count(), 0);
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
    // Closing does not touch acquisition in ping-pong, which runs through
    // the pause.
    QVERIFY(m_fx.thread->isSampling());
    QCOMPARE(m_window->RestartPending(), paused);

    child<QPushButton>("btStop")->click();
    QTest::keyClick(m_window, Qt::Key_Escape); // now Quit
    QVERIFY(!m_window->isVisible());
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(trialRows(), 0);
}

void TestPingPongWindow::resizeResetsTheLevel()
{
    open();
    start();
    aimAtBrick(2);
    QTRY_COMPARE(game().Score(), 1);
    loseBallAndWait();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(game().NbLives(), 0);

    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1000, 700);
    QTRY_COMPARE(m_window->size(), QSize(1000, 700));
    QFrame* field = child<QFrame>("pSurface");
    QPushButton* startButton = child<QPushButton>("btStart");
    QCOMPARE(field->pos(), QPoint(24, 48));
    QCOMPARE(field->size(), QSize(1000 - 24 - 30, 700 - 48 - startButton->height() - 60));
    QCOMPARE(child<QLabel>("lPoints")->x(), 500);
    QCOMPARE(child<QLabel>("imLive_0")->x(), 1000 - 33 - 30);
    QCOMPARE(child<QLabel>("imLive_4")->x(), 1000 - 5 * 33 - 30);

    // Laid out again on the new playfield, the level restarts.
    const int w = (field->width() - 72) / 7;
    QCOMPARE(game().Brick(9).Bounds, QRect(18 + 2 * (w + 6), 18 + 34, w, 28));
    QCOMPARE(game().Bat().Bounds.top(), field->height() - 25 - 10);
    QCOMPARE(game().Ball().Bounds.top(), game().Bat().Bounds.top() - 33);
    QCOMPARE(game().Score(), 0);
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QCOMPARE(game().NbLives(), 1);
    QVERIFY(child<QLabel>("imLive_0")->isVisible());
    QVERIFY(game().Brick(2).Visible);
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
}

void TestPingPongWindow::failedSaveLeavesStop()
{
    // A trial of this patient is stored at the very second this one ends,
    // the day's last, from which it cannot move on to a free one: the row
    // breaks the unique index of the trial table.
    m_clock->set(QDateTime(QDate(2024, 6, 11), QTime(23, 59, 59)));
    m_fx.db->addTrial(m_fx.patient, 0, QStringLiteral("06/11/2024"), QStringLiteral("23:59:59"));
    open();
    start();
    loseBallAndWait();
    if (QTest::currentTestFailed())
        return;
    dropBall();
    QTRY_VERIFY(!m_messages.texts().isEmpty());
    QCOMPARE(m_messages.texts(), QStringList{Msg::tr(Msg::KeyViolation)});
    QCOMPARE(asked(), QStringList{});
    QCOMPARE(trialRows(), 1);
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::GameOver);
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QVERIFY(!m_fx.thread->isSampling());
    QVERIFY(child<QPushButton>("btStop")->isEnabled());
    child<QPushButton>("btStop")->click();
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QVERIFY(child<QPushButton>("btStart")->isEnabled());
}

void TestPingPongWindow::brickPictureNotRead_data()
{
    QTest::addColumn<bool>("present"); // the file is there, but is no picture
    QTest::newRow("missing") << false;
    QTest::newRow("not a picture") << true;
}

void TestPingPongWindow::brickPictureNotRead()
{
    QFETCH(bool, present);
    const QString picture = m_fx.db->inst.filePath(QStringLiteral("Config/Brique_Bleu.bmp"));
    const QString aside = picture + QStringLiteral(".aside");
    QVERIFY(QFile::rename(picture, aside));
    if (present)
        m_fx.db->inst.write(QStringLiteral("Config/Brique_Bleu.bmp"), "no bitmap here");
    ForgetGamePictures();
    open();
    // The level cannot be laid out: the show reports it, and it cannot be
    // started.
    QCOMPARE(m_messages.texts().size(), 1);
    QCOMPARE(m_messages.texts().first(),
             Msg::tr(Msg::FileMissing) + QDir::toNativeSeparators(picture));
    QVERIFY(!game().HasLevel());
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());
    m_window->btStartClick(); // even a stray call starts nothing
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Ready);
    QVERIFY(!m_fx.thread->isSampling());
    QVERIFY(!child<QTimer>("Timer")->isActive());

    // Another level with its picture in place plays.
    QComboBox* levels = child<QComboBox>("cbLevel");
    levels->setCurrentIndex(levels->findText(QStringLiteral("Full")));
    m_window->cbLevelSelect();
    QVERIFY(game().HasLevel());
    QVERIFY(child<QPushButton>("btStart")->isEnabled());
    // Chosen again, the level still cannot be played; once the picture is
    // back, it can.
    levels->setCurrentIndex(levels->findText(QStringLiteral("Easy")));
    QVERIFY_THROWS_EXCEPTION(AppError, m_window->cbLevelSelect());
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());
    if (present)
        QVERIFY(QFile::remove(picture));
    QVERIFY(QFile::rename(aside, picture));
    m_window->cbLevelSelect();
    QVERIFY(game().HasLevel());
    QVERIFY(child<QPushButton>("btStart")->isEnabled());
    start();
    QCOMPARE(m_messages.texts().size(), 1);
}

int main(int argc, char* argv[])
{
    // The program's default error box, so that an error raised in a handler
    // is reported as the program reports it.
    VelunorApplication app(argc, argv);
    TestPingPongWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pingpongwindow.moc"
