// The clock window in a temporary installation with a real database: the
// CoG comes from a fake driver table through a real acquisition thread,
// questions are answered through TF_Confirm's queue, errors land in the
// program's default error box (VelunorApplication) and are captured.

#include "AcqCgPodo.h"
#include "Application.h"
#include "Data.h"
#include "GameWindowFixture.h"
#include "Define.h"
#include "FakePlate.h"
#include "GameWindow.h"
#include "ManualWallClock.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "SurfaceMapping.h"
#include "SwayStore.h"
#include "TF_Confirm.h"
#include "clock/ClockLevel.h"
#include "clock/TfmClock.h"
#include "frame/Pictures.h"
#include "frame/Sound.h"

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

constexpr TColor Red = 255;
constexpr TColor Fuchsia = 16711935;

Clock::TConfig level(int typeJeu, int ballNb)
{
    Clock::TConfig config;
    config.Numbers = Clock::IdentityNumbers();
    config.TypeJeu = typeJeu;
    config.BallNb = ballNb;
    config.BallSize = 40; // the character's corners reach the disc from its centre
    config.Dist = 60;
    config.ShowGrid = true;
    config.BallColor = Red;
    config.TargetColor = Fuchsia;
    return config;
}

QList<LevelRow> levelRows()
{
    return {{QStringLiteral("Front 3"), Clock::Encode(level(Clock::Front, 3)), QString()},
            {QStringLiteral("Circle 4"), Clock::Encode(level(Clock::Circle, 4)), QString()}};
}

// The union of what a widget painted since it was installed.
class PaintRecorder : public QObject
{
public:
    QRegion Painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

const QString GameOver = QStringLiteral("Game over ! Do you want to play again ?");
const QString PlayAgain = QStringLiteral("Do you want to play again ?");

} // namespace

class TestClockWindow : public QObject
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
    void wholeTrial_data();
    void wholeTrial();
    void replayQuestion_data();
    void replayQuestion();
    void closeDuringTrial_data();
    void closeDuringTrial();
    void zeroSampleSkipped_data();
    void zeroSampleSkipped();
    void stepRepaintsWhatChanged_data();
    void stepRepaintsWhatChanged();
    void mousePressSetsCursor();
    void resizeLaysOutAndRestarts();
    void smallestWindowHasTheSmallestPlayfield();
    void failedSaveLeavesStop();
    void trialStoresItsSamples();
    void stopStoresNoSamples();
    void missingTargetPictureLeavesStop();
    void endSoundFoundFromAnyWorkingDirectory();

private:
    template <class T> T* child(const char* name) const
    {
        return WindowChild<T>(m_window, name);
    }
    void open();
    void start() { PressStart(m_window); }
    // Puts the CoG where the mapping gives `point` on the playfield.
    void moveCogTo(QPoint point);
    // Touches the remaining balls in order, the last one included.
    void touchRemainingBalls();
    // The same, then waits for the game-over question.
    void playToEnd();
    QStringList& asked() { return m_fx.asked(); }
    int trialRows() const { return m_fx.db->count(QStringLiteral("Jeu")); }
    int swayRows() const { return m_fx.db->count(QStringLiteral("Sway")); }
    // Checks the samples stored with trial `key`: one row, from the start of
    // the trial on, in time order, holding the CoG `touched`.
    void checkSamples(int key, QPointF touched);

    GameWindowFixture m_fx;
    QTemporaryDir m_elsewhere;
    const SteplinkApi m_api = fakeApi();
    TfmClock* m_window = nullptr;
    std::unique_ptr<ManualWallClock> m_clock;
    MessageCapture m_messages;
    QString m_startDir;
};

void TestClockWindow::initTestCase()
{
    m_startDir = QDir::currentPath();
    m_fx.open(&m_api, QStringLiteral("MARTIN"));
    QVERIFY(m_fx.thread);
    // One window for the whole run, as in the program.
    m_window = new TfmClock(m_fx.thread);
}

void TestClockWindow::cleanupTestCase()
{
    delete m_window;
    m_fx.close();
    Clock::Configs.Clear();
    QDir::setCurrent(m_startDir);
}

void TestClockWindow::init()
{
    CurrentGameType = Clock::GameType;
    DeltaX = DeltaY = Range;
    InitX = InitY = Rest;
    PlateNbCapX = 48;
    BackGround_Color = 0;
    plate.x = float(Rest);
    plate.y = float(Rest);
    m_clock = std::make_unique<ManualWallClock>(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    TF_Confirm::ClearQueuedAnswers();
    m_fx.clearAsked();
    m_messages.clear();
    m_fx.db->exec(QStringLiteral("DELETE FROM Jeu"));
    m_fx.db->exec(QStringLiteral("DELETE FROM Sway"));
    QFile::remove(m_fx.db->inst.filePath(QStringLiteral("Steplink.ini"))); // no scale
    Clock::Configs.Rebuild(levelRows(), Clock::Decode);
    m_window->Game().SeedRandom(7);
}

void TestClockWindow::cleanup()
{
    QPushButton* stop = child<QPushButton>("btStop");
    if (stop->isEnabled())
        stop->click();
    m_window->hide();
    if (m_fx.thread->isSampling())
        m_fx.thread->StopAcq();
    m_clock.reset();
    QDir::setCurrent(m_startDir);
}

void TestClockWindow::eventsWhileBeingBuilt()
{
    CheckBuiltUnderEarlyEvents<TfmClock>(m_fx.thread);
}

void TestClockWindow::open()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestClockWindow::moveCogTo(QPoint point)
{
    const QSize field = child<QFrame>("pSurface")->size();
    plate.x = float(InitX + (point.x() - field.width() / 2.0) * 2.0 * DeltaX / field.width());
    plate.y = float(InitY + (point.y() - field.height() / 2.0) * 2.0 * DeltaY / field.height());
}

void TestClockWindow::touchRemainingBalls()
{
    const ClockGame& game = m_window->Game();
    const int count = game.BallCount();
    QVERIFY(count > 0);
    for (int r = game.TargetIndex(); r < count - 1; ++r) {
        moveCogTo(game.Ball(game.BallOrder(r)).Bounds.center());
        QTRY_COMPARE_WITH_TIMEOUT(game.TargetIndex(), r + 1, 3000);
    }
    moveCogTo(game.Ball(game.BallOrder(count - 1)).Bounds.center());
}

void TestClockWindow::playToEnd()
{
    const int questions = asked().count(GameOver);
    touchRemainingBalls();
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(asked().count(GameOver), questions + 1, 3000);
}

// Stops the test function when a helper failed.
#define CHECKED(call)                                                                              \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

void TestClockWindow::controlsAsCreated()
{
    open();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Clock"));
    QCOMPARE(m_window->minimumSize(), QSize(800, 600));
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("Exercise Name :"));
    QCOMPARE(child<QLabel>("lScore")->text(), QStringLiteral("Score :"));
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QCOMPARE(child<QPushButton>("btStart")->text(), QStringLiteral("Start"));
    QCOMPARE(child<QPushButton>("btQuit")->text(), QStringLiteral("&Quit"));
    QVERIFY(!child<QPushButton>("btStop")->isEnabled());
    QTimer* timer = child<QTimer>("Timer");
    QTimer* seconds = child<QTimer>("TimerTps");
    QCOMPARE(timer->interval(), 50);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QCOMPARE(seconds->interval(), 1000);
    QVERIFY(!timer->isActive() && !seconds->isActive());

    // The selector lists the level names sorted; the first is chosen and laid out.
    QComboBox* levels = child<QComboBox>("cbLevel");
    QCOMPARE(levels->count(), 2);
    QCOMPARE(levels->itemText(0), QStringLiteral("Circle 4"));
    QCOMPARE(levels->currentIndex(), 0);
    QCOMPARE(m_window->Game().BallCount(), 4);

    // The cross runs through the middle of the playfield.
    QFrame* field = child<QFrame>("pSurface");
    QCOMPARE(child<QFrame>("ligneHor")->geometry(),
             QRect(0, field->height() / 2, field->width(), 1));
    QCOMPARE(child<QFrame>("ligneVert")->geometry(),
             QRect(field->width() / 2, 0, 1, field->height()));
    QVERIFY(child<QFrame>("ligneHor")->isVisible());
}

void TestClockWindow::emptyLevelListDisablesStart()
{
    Clock::Configs.Clear();
    open();
    QCOMPARE(child<QComboBox>("cbLevel")->count(), 0);
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());
    QVERIFY(child<QPushButton>("btQuit")->isEnabled());
    m_window->btStartClick(); // even a stray call starts nothing
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Ready);
    QVERIFY(!m_fx.thread->isSampling());
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QVERIFY(!m_window->Game().HasLevel());

    // Levels made meanwhile are offered at the next show.
    m_window->hide();
    Clock::Configs.Rebuild(levelRows(), Clock::Decode);
    open();
    QVERIFY(child<QPushButton>("btStart")->isEnabled());
}

void TestClockWindow::wholeTrial_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("levelIndex");
    QTest::newRow("No: finished") << int(TF_Confirm::No) << 0;
    QTest::newRow("Yes: a new trial") << int(TF_Confirm::Yes) << 1;
}

void TestClockWindow::wholeTrial()
{
    QFETCH(int, answer);
    QFETCH(int, levelIndex);
    open();
    QComboBox* levels = child<QComboBox>("cbLevel");
    levels->setCurrentIndex(levelIndex);
    m_window->cbLevelSelect();
    const QString levelName = levels->currentText();
    TF_Confirm::QueueAnswer(answer);
    start();
    QVERIFY(m_fx.thread->isSampling());

    CHECKED(playToEnd());
    QCOMPARE(asked(), QStringList{GameOver});
    QCOMPARE(LastSoundPlayback().Path, ConfigPath + QStringLiteral("Ballmissed.wav"));

    QCOMPARE(trialRows(), 1);
    const QString where = QStringLiteral("FK_PAT=%1 AND TYPE=1 AND NIVEAU='%2' AND "
                                         "DATE_JEU='03/05/2024' AND TIME='14:07:09'")
                              .arg(m_fx.patient)
                              .arg(levelName);
    QCOMPARE(m_fx.db->count(QStringLiteral("Jeu"), where), 1);
    // SCORE is the counter's caption: the whole seconds the trial took.
    const QString score = m_fx.db->exec(QStringLiteral("SELECT SCORE FROM Jeu")).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+$")).match(score).hasMatch(),
             qPrintable(score));
    if (answer == TF_Confirm::No)
        QCOMPARE(score, child<QLabel>("lPoints")->text());
    QVERIFY(!F_Data->tJeu->Active());

    if (answer == TF_Confirm::No) {
        QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
        QVERIFY(!m_fx.thread->isSampling());
        QVERIFY(!child<QTimer>("Timer")->isActive());
        QVERIFY(!child<QTimer>("TimerTps")->isActive());
        QVERIFY(child<QPushButton>("btStart")->isEnabled());
        QVERIFY(child<QPushButton>("btQuit")->isEnabled());
        QVERIFY(!child<QPushButton>("btStop")->isEnabled());
        QVERIFY(m_window->FrameState().AskReplay());
        return;
    }
    // Yes: same level, fresh playfield, counting again; acquisition ran on.
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
    QCOMPARE(m_window->Game().TargetIndex(), 0);
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QVERIFY(m_fx.thread->isSampling());
    QVERIFY(child<QTimer>("Timer")->isActive());
    QVERIFY(child<QTimer>("TimerTps")->isActive());
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());
    QCOMPARE(levels->currentText(), levelName);

    // The replayed trial stores its own row.
    m_clock->advanceMs(61000);
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    CHECKED(playToEnd());
    QCOMPARE(trialRows(), 2);
    QCOMPARE(asked(), (QStringList{GameOver, GameOver}));
}

void TestClockWindow::replayQuestion_data()
{
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("starts");
    QTest::newRow("No keeps the finished window") << "stop" << true << int(TF_Confirm::No) << false;
    QTest::newRow("Yes starts a fresh trial") << "stop" << true << int(TF_Confirm::Yes) << true;
    QTest::newRow("level selection: no question") << "select" << false << 0 << true;
    QTest::newRow("No to game over, then Start asks")
        << "game over" << true << int(TF_Confirm::Yes) << true;
}

void TestClockWindow::replayQuestion()
{
    QFETCH(QString, after);
    QFETCH(bool, asks);
    QFETCH(int, answer);
    QFETCH(bool, starts);
    open();
    start();
    const ClockGame& game = m_window->Game();
    moveCogTo(game.Ball(game.BallOrder(0)).Bounds.center());
    QTRY_COMPARE(game.TargetIndex(), 1);

    if (after == QLatin1String("game over")) {
        TF_Confirm::QueueAnswer(TF_Confirm::No);
        CHECKED(playToEnd());
        asked().clear();
    } else {
        child<QPushButton>("btStop")->click();
    }
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QVERIFY(!m_fx.thread->isSampling());
    if (after == QLatin1String("select")) {
        child<QComboBox>("cbLevel")->setCurrentIndex(1);
        m_window->cbLevelSelect();
        QCOMPARE(m_window->FrameState().Phase(), FramePhase::Ready);
    }
    const int rows = trialRows();
    const int hit = game.TargetIndex();
    plate.x = plate.y = 0.5f; // far from the centre, wherever the balls are

    if (asks)
        TF_Confirm::QueueAnswer(answer);
    QTest::mouseClick(child<QPushButton>("btStart"), Qt::LeftButton);
    QCOMPARE(asked(), asks ? QStringList{PlayAgain} : QStringList{});
    if (!starts) {
        QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
        QVERIFY(!m_fx.thread->isSampling());
        QVERIFY(!child<QTimer>("Timer")->isActive());
        QCOMPARE(game.TargetIndex(), hit); // the playfield is left as it was
    } else {
        QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
        QVERIFY(m_fx.thread->isSampling());
        QVERIFY(child<QTimer>("Timer")->isActive());
        QCOMPARE(game.TargetIndex(), 0);
        QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    }
    // A stopped trial writes no row.
    QCOMPARE(trialRows(), rows);
}

void TestClockWindow::closeDuringTrial_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close";
    QTest::newRow("reject (Quit's result)") << "reject";
    QTest::newRow("Escape presses Stop") << "escape";
}

void TestClockWindow::closeDuringTrial()
{
    QFETCH(QString, how);
    open();
    start();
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
    if (how == QLatin1String("escape")) {
        QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
        QVERIFY(!m_fx.thread->isSampling());
    } else {
        // Refused, but the clock window stops acquisition on every close
        // request; the seconds go on counting until Stop.
        QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
        QVERIFY(!m_fx.thread->isSampling());
        QVERIFY(child<QTimer>("TimerTps")->isActive());
        child<QPushButton>("btStop")->click();
    }
    // Once stopped, Escape means Quit and the window closes.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(trialRows(), 0);
}

void TestClockWindow::zeroSampleSkipped_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<bool>("played");
    QTest::newRow("(0, 0) skipped") << 0.0f << 0.0f << false;
    QTest::newRow("(0, y) played") << 0.0f << 130.0f << true;
    QTest::newRow("(x, 0) played") << 130.0f << 0.0f << true;
}

void TestClockWindow::zeroSampleSkipped()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(bool, played);
    open();
    const QRect centred = m_window->Game().Figure(0).Bounds;
    SurfaceX = SurfaceY = -12345;
    plate.x = x;
    plate.y = y;
    start();
    QSignalSpy ticks(child<QTimer>("Timer"), &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 4);
    if (played) {
        QVERIFY(SurfaceX != -12345);
        QVERIFY(m_window->Game().Figure(0).Bounds != centred);
    } else {
        QCOMPARE(SurfaceX, -12345);
        QCOMPARE(m_window->Game().Figure(0).Bounds, centred);
    }
}

void TestClockWindow::stepRepaintsWhatChanged_data()
{
    QTest::addColumn<bool>("touch");
    QTest::newRow("a move: the character's places alone") << false;
    QTest::newRow("a touch: the ball goes") << true;
}

void TestClockWindow::stepRepaintsWhatChanged()
{
    // The step runs twenty times a second on a maximised window: painting
    // the whole playfield each time cost several percent of a core.
    QFETCH(bool, touch);
    open();
    start();
    QSignalSpy ticks(child<QTimer>("Timer"), &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 2);
    QCoreApplication::processEvents(); // the playfield laid out by Start is painted
    const ClockGame& game = m_window->Game();
    QWidget* box = child<QWidget>("pbSurface");
    const QPoint offset = -box->pos();
    const QRect atRest = game.Figure(0).Bounds.translated(offset);
    const int first = game.BallOrder(0);
    const QPoint aside = game.Cross() + QPoint(60, 40);

    PaintRecorder recorder;
    box->installEventFilter(&recorder);
    moveCogTo(touch ? game.Ball(first).Bounds.center() : aside);
    if (touch) {
        QTRY_COMPARE(game.TargetIndex(), 1);
        QTRY_VERIFY(recorder.Painted.contains(game.Ball(first).Bounds.translated(offset)));
        QVERIFY(!game.Ball(first).Visible);
        return;
    }
    // The character is centred on the cursor, to integer halves.
    QTRY_VERIFY((game.Figure(0).Bounds.center() - aside).manhattanLength() <= 2);
    const QRect moved = game.Figure(0).Bounds.translated(offset);
    QTRY_VERIFY(recorder.Painted.contains(moved));
    QVERIFY(recorder.Painted.contains(atRest));
    for (int k = 1; k <= game.BallCount(); ++k)
        QVERIFY2(!recorder.Painted.intersects(game.Ball(k).Bounds.translated(offset)),
                 qPrintable(QStringLiteral("ball %1 painted again").arg(k)));
    QCOMPARE(game.TargetIndex(), 0);
}

void TestClockWindow::mousePressSetsCursor()
{
    // Without a range the mapping leaves the cursor alone: the game plays
    // on the pressed point.
    DeltaX = DeltaY = 0;
    SurfaceX = SurfaceY = 0;
    plate.x = plate.y = 50.0f;
    open();
    start();
    const ClockGame& game = m_window->Game();
    QWidget* box = child<QWidget>("pbSurface");
    const QPoint ball = game.Ball(game.BallOrder(0)).Bounds.center();
    QTest::mousePress(box, Qt::LeftButton, {}, ball - box->pos());
    QCOMPARE(QPoint(SurfaceX, SurfaceY), ball);
    QTRY_COMPARE(game.TargetIndex(), 1);
}

void TestClockWindow::resizeLaysOutAndRestarts()
{
    open();
    start();
    const ClockGame& game = m_window->Game();
    moveCogTo(game.Ball(game.BallOrder(0)).Bounds.center());
    QTRY_COMPARE(game.TargetIndex(), 1);
    QTRY_VERIFY(child<QLabel>("lPoints")->text() != QLatin1String("0"));
    plate.x = plate.y = 0.5f;

    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1000, 700);
    QTRY_COMPARE(m_window->size(), QSize(1000, 700));
    QFrame* field = child<QFrame>("pSurface");
    QPushButton* startButton = child<QPushButton>("btStart");
    QPushButton* quit = child<QPushButton>("btQuit");
    QCOMPARE(field->width(), 1000 - field->x() - 30);
    QCOMPARE(field->height(), 700 - field->y() - startButton->height() - 60);
    QCOMPARE(startButton->y(), 700 - startButton->height() - 50);
    QCOMPARE(quit->geometry().topLeft(),
             QPoint(1000 - quit->width() - 30, 700 - quit->height() - 50));
    QCOMPARE(child<QLabel>("lPoints")->x(), 500);
    // The level is laid out again on the new playfield; the trial restarts.
    QCOMPARE(game.Playfield(), field->size());
    QCOMPARE(game.TargetIndex(), 0);
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
}

void TestClockWindow::smallestWindowHasTheSmallestPlayfield()
{
    // The level editors check their levels against this playfield.
    open();
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(400, 300);
    QTRY_COMPARE(m_window->size(), QSize(GameWindow::MinimumWidth, GameWindow::MinimumHeight));
    QCOMPARE(child<QFrame>("pSurface")->size(), GameWindow::SmallestPlayfield);
    QCOMPARE(m_window->Game().Playfield(), GameWindow::SmallestPlayfield);
}

void TestClockWindow::failedSaveLeavesStop()
{
    // A trial of this patient is stored at the very second this one ends,
    // the day's last, from which it cannot move on to a free one: the row
    // breaks the unique index IDJeu.
    m_clock->set(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    m_fx.db->addTrial(m_fx.patient, 1, QStringLiteral("03/05/2024"), QStringLiteral("23:59:59"));
    open();
    start();
    CHECKED(touchRemainingBalls()); // no question comes: the error box instead
    QTRY_VERIFY(!m_messages.texts().isEmpty());
    QCOMPARE(m_messages.texts(), QStringList{Msg::tr(Msg::KeyViolation)});
    QCOMPARE(asked(), QStringList{});
    QCOMPARE(trialRows(), 1);
    QVERIFY(!F_Data->tJeu->Active());
    // The refused trial's samples are dropped with it.
    QCOMPARE(swayRows(), 0);
    QVERIFY(!m_fx.thread->isRecording());

    // The game-over state: timers off, Stop the way back.
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::GameOver);
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QVERIFY(!child<QTimer>("TimerTps")->isActive());
    QVERIFY(child<QPushButton>("btStop")->isEnabled());
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());
    child<QPushButton>("btStop")->click();
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QVERIFY(!m_fx.thread->isSampling());

    // The next trial, a minute later, is stored.
    m_clock->advanceMs(60000);
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    start();
    CHECKED(playToEnd());
    QCOMPARE(trialRows(), 2);
    QCOMPARE(m_messages.texts().size(), 1);
}

void TestClockWindow::checkSamples(int key, QPointF touched)
{
    QCOMPARE(m_fx.db->count(QStringLiteral("Sway"), QStringLiteral("FK_JEU=%1").arg(key)), 1);
    const SwayTrace trace = LoadSway(*F_Data->DB, key);
    QVERIFY2(trace.size() >= 3, qPrintable(QString::number(trace.size())));
    QCOMPARE(m_fx.db->exec(QStringLiteral("SELECT NB FROM Sway WHERE FK_JEU=?"), {key}).toInt(),
             int(trace.size()));
    // The recording began with the trial, not with an earlier one.
    QVERIFY2(trace.front().TimeMs < 1000, qPrintable(QString::number(trace.front().TimeMs)));
    for (size_t i = 1; i < trace.size(); ++i)
        QVERIFY(trace[i].TimeMs >= trace[i - 1].TimeMs);
    const bool held = std::any_of(trace.begin(), trace.end(), [&](const SwaySample& sample) {
        return sample.X == float(touched.x()) && sample.Y == float(touched.y());
    });
    QVERIFY2(held, "the CoG that touched the last ball is not among the samples");
}

void TestClockWindow::trialStoresItsSamples()
{
    // The platform's scale as the trial begins is stored with its samples.
    m_fx.db->inst.write(QStringLiteral("Steplink.ini"), "[Simulator]\r\nCmPerSensor=0.5\r\n");
    open();
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    start();
    QVERIFY(m_fx.thread->isRecording());
    CHECKED(playToEnd());
    const QPointF first(plate.x, plate.y);
    // Yes: the replayed trial records afresh, while the acquisition ran on.
    QVERIFY(m_fx.thread->isRecording());
    m_clock->advanceMs(61000);
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    CHECKED(playToEnd());
    const QPointF second(plate.x, plate.y);
    QVERIFY(!m_fx.thread->isRecording());

    QCOMPARE(trialRows(), 2);
    QCOMPARE(swayRows(), 2);
    const int firstKey =
        m_fx.db->exec(QStringLiteral("SELECT PK_JEU FROM Jeu WHERE TIME='14:07:09'")).toInt();
    const int secondKey =
        m_fx.db->exec(QStringLiteral("SELECT PK_JEU FROM Jeu WHERE TIME='14:08:10'")).toInt();
    QVERIFY(firstKey > 0 && secondKey > firstKey);
    CHECKED(checkSamples(firstKey, first));
    CHECKED(checkSamples(secondKey, second));
    QCOMPARE(m_fx.db->column(QStringLiteral("SELECT CM_PER_UNIT FROM Sway ORDER BY FK_JEU")),
             (QVariantList{0.5, 0.5}));
}

void TestClockWindow::stopStoresNoSamples()
{
    open();
    start();
    const ClockGame& game = m_window->Game();
    moveCogTo(game.Ball(game.BallOrder(0)).Bounds.center());
    QTRY_COMPARE(game.TargetIndex(), 1);
    child<QPushButton>("btStop")->click();
    QVERIFY(!m_fx.thread->isRecording());
    QCOMPARE(trialRows(), 0);
    QCOMPARE(swayRows(), 0);

    // The next trial, started after the replay question, stores its own.
    m_clock->advanceMs(60000);
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    start();
    QVERIFY(m_fx.thread->isRecording());
    CHECKED(playToEnd());
    QCOMPARE(trialRows(), 1);
    // Without a scale in the device INI: sensor units, said as such.
    QCOMPARE(m_fx.db->exec(QStringLiteral("SELECT CM_PER_UNIT FROM Sway")).toDouble(), 0.0);
    QVERIFY(!m_fx.db->exec(QStringLiteral("SELECT CM_PER_UNIT FROM Sway")).isNull());
    CHECKED(checkSamples(m_fx.db->exec(QStringLiteral("SELECT PK_JEU FROM Jeu")).toInt(),
                         QPointF(plate.x, plate.y)));
}

void TestClockWindow::missingTargetPictureLeavesStop()
{
    const QString picture = m_fx.db->inst.filePath(QStringLiteral("Config/Balle_Rose.bmp"));
    const QString aside = picture + QStringLiteral(".aside");
    QVERIFY(QFile::rename(picture, aside));
    ForgetGamePictures();
    open();
    // The first level cannot be laid out: the show reports it.
    QCOMPARE(m_messages.texts().size(), 1);
    QVERIFY(m_messages.texts().first().startsWith(Msg::tr(Msg::FileMissing)));
    QVERIFY(!m_window->Game().HasLevel());

    // Nothing to play: Start stays disabled, the window idle.
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());
    QTest::mouseClick(child<QPushButton>("btStart"), Qt::LeftButton);
    QCOMPARE(m_messages.texts().size(), 1);
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Ready);
    QVERIFY(!m_fx.thread->isSampling());
    QVERIFY(child<QPushButton>("btQuit")->isEnabled());

    // The picture back, the level chosen again plays.
    QVERIFY(QFile::rename(aside, picture));
    ForgetGamePictures();
    m_window->cbLevelSelect();
    QVERIFY(m_window->Game().HasLevel());
    start();
    QVERIFY(child<QTimer>("Timer")->isActive());
}

void TestClockWindow::endSoundFoundFromAnyWorkingDirectory()
{
    // Started from another folder, as from a desktop menu.
    QVERIFY(QDir::setCurrent(m_elsewhere.path()));
    QTRY_VERIFY_WITH_TIMEOUT(!SoundPlaying(), 2000);
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    open();
    start();
    CHECKED(playToEnd());
    const SoundPlayback played = LastSoundPlayback();
    QCOMPARE(played.Outcome, SoundPlayback::Started);
    QCOMPARE(played.Path, m_fx.db->inst.filePath(QStringLiteral("Config/Ballmissed.wav")));
    QCOMPARE(played.DurationMs, 600);
}

int main(int argc, char* argv[])
{
    // The program's default error box, so that an error raised in a handler
    // is reported as the program reports it.
    VelunorApplication app(argc, argv);
    TestClockWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clockwindow.moc"
