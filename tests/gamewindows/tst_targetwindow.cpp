// The target window in a temporary installation with a real database: the
// CoG comes from a fake driver table through a real acquisition thread,
// questions are answered through TF_Confirm's queue, errors land in the
// program's default error box (VelunorApplication) and are captured. The
// delay between targets runs on the window's own timer, in real time.

#include "AcqCgPodo.h"
#include "Application.h"
#include "Data.h"
#include "GameWindowFixture.h"
#include "Define.h"
#include "FakePlate.h"
#include "ManualWallClock.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "SurfaceMapping.h"
#include "TF_Confirm.h"
#include "frame/Pictures.h"
#include "frame/Sound.h"
#include "target/TargetLevel.h"
#include "target/TfmTarget.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <map>
#include <memory>

namespace {

// The value written as TargetColor into every level that level() builds.
constexpr TColor Green = 32768;

// Targets 1..n in `cells`, "xx" elsewhere.
QString gridOf(const QList<int>& cells)
{
    // Maps each listed cell to the code of the target numbered by its place in `cells`. For {10,
    // 53}, cell 10 gets the code of target 1 and cell 53 the code of target 2. A cell listed twice
    // keeps the later target's code.
    std::map<int, QString> codes;
    for (int i = 0; i < cells.size(); ++i)
        codes[cells[i]] = Target::CodeOf(i + 1);
    QString grid;
    // The grid is every cell from 0 up to CellCount in order, with the filler "xx" where no target
    // stands, so an empty list gives a level with no targets.
    for (int cell = 0; cell < Target::CellCount; ++cell) {
        const auto found = codes.find(cell);
        grid += found == codes.end() ? QStringLiteral("xx") : found->second;
    }
    return grid;
}

// `center` switches on the return to the cross between targets. `ballTime` sets the delay before
// the next target: controlsAsCreated expects 1000 ms on the delay timer for BallTime 1, and
// zeroDelayShowsTheNextTargetAtOnce expects 0 ms for BallTime 0.
Target::TConfig level(const QList<int>& cells, bool center, int ballTime)
{
    Target::TConfig config;
    config.Grid = gridOf(cells);
    config.Movement = Runner::AbsoluteTrailing;
    // Flags are written as 255 for on and 0 for off.
    config.ShowGrid = 255;
    config.Center = center ? 255 : 0;
    config.BallTime = ballTime;
    config.BallSize = 20; // the character covers the whole target
    config.TargetColor = Green;
    return config;
}

// In the selector's order.
const QString Corners = QStringLiteral("Corners 3");
const QString Empty = QStringLiteral("Empty");
const QString Instant = QStringLiteral("Instant 3");
const QString Return = QStringLiteral("Return 2");

// Each row holds a name, the encoded level and an empty third field. init() decodes them again
// with Target::Decode, so these levels go through the same round trip as stored ones.
QList<LevelRow> levelRows()
{
    // Listed out of order: the selector sorts them.
    return {{Return, Target::Encode(level({10, 53}, true, 1)), QString()},
            {Corners, Target::Encode(level({9, 14, 54}, false, 1)), QString()},
            {Instant, Target::Encode(level({9, 14, 54}, false, 0)), QString()},
            {Empty, Target::Encode(level({}, false, 1)), QString()}};
}

// The exact text of the end-of-trial question; tests count how often it was asked to know that a
// trial ended.
const QString GameOver = QStringLiteral("Game over ! Do you want to play again ?");

} // namespace

// One window is shared by every test function. init() resets the globals and the stored trials
// before each test, and cleanup() stops any trial, the delay timer and the acquisition, so each
// test starts idle.
class TestTargetWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void eventsWhileBeingBuilt();
    void controlsAsCreated();
    void wholeTrial_data();
    void wholeTrial();
    void delayShowsItsTargetAfterStop();
    void zeroDelayShowsTheNextTargetAtOnce();
    void levelWithoutTargetsEndsAtOnce();
    void closeDuringTrialKeepsAcquisition();
    void mousePressSetsCursor();
    void resizeSpreadsTheGridAndRestarts();
    void missingTargetPictureLeavesStop();

private:
    template <class T> T* child(const char* name) const
    {
        // Finds a child of the shared window by its object name.
        return WindowChild<T>(m_window, name);
    }
    void open();
    void select(const QString& name);
    void start() { PressStart(m_window); }
    // Puts the CoG where the mapping gives `point` on the playfield.
    void moveCogTo(QPoint point);
    // Reaches the remaining targets in order, back to the mark between
    // them when the level asks for it, the last one included.
    void reachRemainingTargets();
    // The same, then waits for the game-over question.
    void playToEnd();
    // The questions recorded by the fixture, emptied in init().
    QStringList& asked() { return m_fx.asked(); }
    // Counts the rows of the Jeu table; init() deletes them, so the count covers the current test
    // only.
    int trialRows() const { return m_fx.db->count(QStringLiteral("Jeu")); }

    GameWindowFixture m_fx;
    // The fake driver table that m_fx.open() receives in initTestCase; it stays a member so it
    // lives as long as the fixture.
    const SteplinkApi m_api = fakeApi();
    // Owned here: created once in initTestCase and deleted in cleanupTestCase.
    TfmTarget* m_window = nullptr;
    // Recreated in each init() so that every test starts at the same wall-clock time and the
    // stored date and time can be compared exactly.
    std::unique_ptr<ManualWallClock> m_clock;
    // Collects the texts that the default error box would show.
    MessageCapture m_messages;
};

void TestTargetWindow::initTestCase()
{
    // Opens the temporary installation and database with the fake driver table and a patient; the
    // window needs the fixture's acquisition thread.
    m_fx.open(&m_api, QStringLiteral("MARTIN"));
    QVERIFY(m_fx.thread);
    // Built only after the thread exists; the QVERIFY returns first if the fixture gave no thread.
    m_window = new TfmTarget(m_fx.thread);
}

void TestTargetWindow::cleanupTestCase()
{
    // Deleted before the fixture closes, since the window was built on the fixture's thread.
    delete m_window;
    m_fx.close();
    Target::Configs.Clear();
}

void TestTargetWindow::init()
{
    CurrentGameType = Target::GameType;
    // With DeltaX/DeltaY at Range and the plate at Rest (= InitX/InitY), moveCogTo's mapping puts
    // the CoG on the playfield centre, the cross, at the start of every test.
    DeltaX = DeltaY = Range;
    InitX = InitY = Rest;
    PlateNbCapX = 200; // the initial position in the plate's middle
    BackGround_Color = 0;
    plate.x = float(Rest);
    plate.y = float(Rest);
    // A manual clock: time moves only through advanceMs, so rows written during a test carry the
    // start time set here.
    m_clock = std::make_unique<ManualWallClock>(QDateTime(QDate(2024, 3, 5), QTime(15, 20, 41)));
    // Drops answers left by an earlier test so that the next question takes only this test's
    // queued answer.
    TF_Confirm::ClearQueuedAnswers();
    m_fx.clearAsked();
    m_messages.clear();
    m_fx.db->exec(QStringLiteral("DELETE FROM Jeu"));
    // Rebuilt each time because tests select levels by name and expect the four rows of
    // levelRows().
    Target::Configs.Rebuild(levelRows(), Target::Decode);
}

void TestTargetWindow::cleanup()
{
    QPushButton* stop = child<QPushButton>("btStop");
    // Ends a trial still running, as Stop would.
    if (stop->isEnabled())
        stop->click();
    // Stop leaves the delay timer running (see delayShowsItsTargetAfterStop), so it is stopped
    // separately here.
    child<QTimer>("TimerTarget")->stop();
    m_window->hide();
    // A "Yes" answer keeps sampling after the trial, so the acquisition is stopped here if still
    // on.
    if (m_fx.thread->isSampling())
        m_fx.thread->StopAcq();
    m_clock.reset();
}

void TestTargetWindow::eventsWhileBeingBuilt()
{
    // Builds a separate window under early events; the shared window is not used.
    CheckBuiltUnderEarlyEvents<TfmTarget>(m_fx.thread);
}

void TestTargetWindow::open()
{
    m_window->show();
    // Waits until the window is shown, so the playfield has its real size before anything reads
    // the layout.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestTargetWindow::select(const QString& name)
{
    QComboBox* levels = child<QComboBox>("cbLevel");
    // findText gives -1 for an unknown name; the QCOMPARE then fails before the handler runs.
    levels->setCurrentIndex(levels->findText(name));
    QCOMPARE(levels->currentText(), name);
    // The selection handler is called directly after the index changes.
    m_window->cbLevelSelect();
}

void TestTargetWindow::moveCogTo(QPoint point)
{
    const QSize field = child<QFrame>("pSurface")->size();
    // The inverse of the mapping from plate to playfield. For a 754-pixel-wide field, point x 0
    // gives InitX − DeltaX, 377 gives InitX and 754 gives InitX + DeltaX; y is mapped the same way
    // with DeltaY.
    plate.x = float(InitX + (point.x() - field.width() / 2.0) * 2.0 * DeltaX / field.width());
    plate.y = float(InitY + (point.y() - field.height() / 2.0) * 2.0 * DeltaY / field.height());
}

void TestTargetWindow::reachRemainingTargets()
{
    const TargetGame& game = m_window->Game();
    const int count = game.TargetCount();
    QVERIFY(count > 0);
    // Starts after the targets already reached, since NextTarget() counts them; after reaching
    // target 1 it is 1, so the loop resumes at 2.
    for (int n = game.NextTarget() + 1; n <= count; ++n) {
        // Waits up to 3 s so that the one-second delay before each later target fits.
        QTRY_VERIFY_WITH_TIMEOUT(game.Ball(n).Visible, 3000);
        moveCogTo(game.Ball(n).Bounds.center());
        // Reaching the last target ends the trial, so there is no later target to wait for.
        if (n == count)
            return;
        QTRY_COMPARE_WITH_TIMEOUT(game.NextTarget(), n, 3000);
        // On return-to-centre levels the gun appears after each target, and the next target comes
        // only once the CoG has been on the cross.
        if (game.Level().Center) {
            QVERIFY(game.Gun().Visible);
            moveCogTo(game.Cross());
            QTRY_VERIFY_WITH_TIMEOUT(!game.ReturnPending(), 3000);
        }
    }
}

void TestTargetWindow::playToEnd()
{
    // Counted before playing, so after a replay the helper waits for one more question rather than
    // for the first.
    const int questions = asked().count(GameOver);
    reachRemainingTargets();
    // A failed QVERIFY inside a helper returns only from that helper, so this check stops the wait
    // as well.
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

void TestTargetWindow::controlsAsCreated()
{
    open();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Target"));
    QCOMPARE(m_window->objectName(), QStringLiteral("fmTarget"));
    QCOMPARE(m_window->minimumSize(), QSize(800, 600));
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("Exercise Level :"));
    QCOMPARE(child<QLabel>("lScore")->text(), QStringLiteral("Score :"));
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QVERIFY(!child<QPushButton>("btStop")->isEnabled());
    QTimer* timer = child<QTimer>("Timer");
    QTimer* seconds = child<QTimer>("TimerTps");
    QTimer* delay = child<QTimer>("TimerTarget");
    QCOMPARE(timer->interval(), 100);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QCOMPARE(seconds->interval(), 1000);
    QVERIFY(delay->isSingleShot());
    QCOMPARE(delay->timerType(), Qt::PreciseTimer);
    // Corners is first in the selector, so its BallTime sets the delay on creation.
    QCOMPARE(delay->interval(), 1000); // BallTime of the first level
    QVERIFY(!timer->isActive() && !seconds->isActive() && !delay->isActive());

    // The level names sorted; the first is chosen and laid out.
    QComboBox* levels = child<QComboBox>("cbLevel");
    // Sorted, the four rows read Corners, Empty, Instant, Return.
    QCOMPARE(levels->count(), 4);
    QCOMPARE(levels->itemText(0), Corners);
    QCOMPARE(levels->itemText(3), Return);
    QCOMPARE(levels->currentIndex(), 0);
    const TargetGame& game = m_window->Game();
    // Corners has three targets; only the first is shown before the trial.
    QCOMPARE(game.TargetCount(), 3);
    QVERIFY(game.Ball(1).Visible);
    QVERIFY(!game.Ball(2).Visible);

    // The grid and the cross follow the playfield.
    QFrame* field = child<QFrame>("pSurface");
    QCOMPARE(game.Playfield(), field->size());
    // The columns are width / 8 wide and each centre lies width / 16 into its column. For a width
    // of 754: 94 + 47 = 141.
    QCOMPARE(game.ColCentres()[1], field->width() / 8 + field->width() / 16);
    QCOMPARE(game.RowCentres()[1], field->height() / 8 + field->height() / 16);
    QCOMPARE(child<QFrame>("ligneHor")->geometry(),
             QRect(0, field->height() / 2, field->width(), 1));
    QCOMPARE(child<QFrame>("ligneVert")->geometry(),
             QRect(field->width() / 2, 0, 1, field->height()));
    QVERIFY(child<QFrame>("ligneHor")->isVisible());
    QCOMPARE(game.Cross(), QPoint(field->width() / 2, field->height() / 2));
}

void TestTargetWindow::wholeTrial_data()
{
    QTest::addColumn<QString>("levelName");
    QTest::addColumn<int>("answer");
    QTest::newRow("three targets, No: finished") << Corners << int(TF_Confirm::No);
    QTest::newRow("return to the centre, Yes: a new trial") << Return << int(TF_Confirm::Yes);
}

void TestTargetWindow::wholeTrial()
{
    QFETCH(QString, levelName);
    QFETCH(int, answer);
    open();
    select(levelName);
    // Queued before Start, so the game-over question takes this answer instead of waiting for a
    // user.
    TF_Confirm::QueueAnswer(answer);
    start();
    QVERIFY(m_fx.thread->isSampling());
    QElapsedTimer played;
    played.start();

    CHECKED(playToEnd());
    QCOMPARE(asked(), QStringList{GameOver});
    QCOMPARE(LastSoundPlayback().Path, ConfigPath + QStringLiteral("Ballmissed.wav"));
    // Every target after the first waited for its second of delay.
    QVERIFY(played.elapsed() >= 1000 * (m_window->Game().Level().Center ? 1 : 2));

    QCOMPARE(trialRows(), 1);
    // One row for this patient with TYPE 2 and the level name, stamped with the manual clock's
    // start time.
    const QString where = QStringLiteral("FK_PAT=%1 AND TYPE=2 AND NIVEAU='%2' AND "
                                         "DATE_JEU='03/05/2024' AND TIME='15:20:41'")
                              .arg(m_fx.patient)
                              .arg(levelName);
    QCOMPARE(m_fx.db->count(QStringLiteral("Jeu"), where), 1);
    // SCORE is the counter's caption: the whole seconds the trial took.
    const QString score = m_fx.db->exec(QStringLiteral("SELECT SCORE FROM Jeu")).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+$")).match(score).hasMatch(),
             qPrintable(score));
    // Whole seconds, truncated: the + 1 allows for the counter ticking just before the elapsed
    // time is read.
    QVERIFY(score.toInt() <= played.elapsed() / 1000 + 1);
    // The table is closed again once the row is written.
    QVERIFY(!F_Data->tJeu->Active());

    // With "No" the trial is over: the counters and sampling stop, Start is enabled again and Stop
    // disabled.
    if (answer == TF_Confirm::No) {
        QCOMPARE(score, child<QLabel>("lPoints")->text());
        QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
        QVERIFY(!m_fx.thread->isSampling());
        QVERIFY(!child<QTimer>("Timer")->isActive());
        QVERIFY(!child<QTimer>("TimerTps")->isActive());
        QVERIFY(child<QPushButton>("btStart")->isEnabled());
        QVERIFY(!child<QPushButton>("btStop")->isEnabled());
        QVERIFY(m_window->FrameState().AskReplay());
        return;
    }
    // Yes: same level, fresh playfield, counting again; acquisition ran on.
    const TargetGame& game = m_window->Game();
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
    QCOMPARE(game.NextTarget(), 0);
    QVERIFY(game.Ball(1).Visible);
    QVERIFY(!game.Gun().Visible);
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QVERIFY(m_fx.thread->isSampling());
    QVERIFY(child<QTimer>("Timer")->isActive());
    QVERIFY(child<QTimer>("TimerTps")->isActive());

    // The replayed trial stores its own row.
    m_clock->advanceMs(61000);
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    // Puts the CoG back on the cross, where a fresh trial starts, since it was left on the last
    // target.
    moveCogTo(game.Cross());
    CHECKED(playToEnd());
    QCOMPARE(trialRows(), 2);
    QCOMPARE(asked(), (QStringList{GameOver, GameOver}));
}

void TestTargetWindow::delayShowsItsTargetAfterStop()
{
    open();
    start();
    const TargetGame& game = m_window->Game();
    QTimer* delay = child<QTimer>("TimerTarget");
    QSignalSpy fired(delay, &QTimer::timeout);
    // Reaching target 1 starts the delay; target 2 stays hidden until the timer fires.
    moveCogTo(game.Ball(1).Bounds.center());
    QTRY_COMPARE(game.NextTarget(), 1);
    QVERIFY(delay->isActive());
    QVERIFY(!game.Ball(2).Visible);

    // Stop ends the trial, not the delay: its target still comes.
    child<QPushButton>("btStop")->click();
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QVERIFY(delay->isActive());
    // The single-shot delay still fires after Stop and shows target 2.
    QTRY_VERIFY_WITH_TIMEOUT(game.Ball(2).Visible, 3000);
    QCOMPARE(fired.count(), 1);
    QVERIFY(!delay->isActive()); // a one-shot
    // A stopped trial writes no row.
    QCOMPARE(trialRows(), 0);
}

void TestTargetWindow::zeroDelayShowsTheNextTargetAtOnce()
{
    open();
    select(Instant);
    // BallTime 0 gives a zero interval.
    QCOMPARE(child<QTimer>("TimerTarget")->interval(), 0);
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    start();
    const TargetGame& game = m_window->Game();
    moveCogTo(game.Ball(1).Bounds.center());
    QTRY_COMPARE(game.NextTarget(), 1);
    // Target 2 is visible as soon as target 1 counts as reached, and no delay is pending.
    QVERIFY(game.Ball(2).Visible);
    QVERIFY(!child<QTimer>("TimerTarget")->isActive());
    // And the trial reaches its end.
    CHECKED(playToEnd());
    QCOMPARE(trialRows(), 1);
}

void TestTargetWindow::levelWithoutTargetsEndsAtOnce()
{
    open();
    select(Empty);
    const TargetGame& game = m_window->Game();
    QCOMPARE(game.TargetCount(), 0);
    // No target of the level is visible, up to MaxTargets.
    for (int n = 1; n <= TargetGame::MaxTargets; ++n)
        QVERIFY(!game.Ball(n).Visible);
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    start();
    // Waited for: the empty level ends and asks the question once started, without any move.
    QTRY_COMPARE(asked(), QStringList{GameOver});
    // Nothing to play gives a score of "0".
    QCOMPARE(m_fx.db->exec(QStringLiteral("SELECT SCORE FROM Jeu")).toString(), QStringLiteral("0"));
    QCOMPARE(m_fx.db->count(QStringLiteral("Jeu"), QStringLiteral("NIVEAU='Empty' AND TYPE=2")), 1);
}

void TestTargetWindow::closeDuringTrialKeepsAcquisition()
{
    open();
    start();
    QSignalSpy rejected(m_window, &QDialog::rejected);
    // close() during a trial is refused: the window stays, rejected() is not emitted, and the
    // trial and sampling run on.
    m_window->close();
    // Refused; unlike the clock window, the target window leaves the
    // acquisition alone.
    QVERIFY(m_window->isVisible());
    QCOMPARE(rejected.count(), 0);
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
    QVERIFY(m_fx.thread->isSampling());
    // Escape presses Stop during a trial, Quit afterwards.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QVERIFY(!m_fx.thread->isSampling());
    QTest::keyClick(m_window, Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(rejected.count(), 1);
}

void TestTargetWindow::mousePressSetsCursor()
{
    // Without a range the mapping leaves the cursor alone: the game plays
    // on the pressed point.
    DeltaX = DeltaY = 0;
    // Reset so that the QCOMPARE below shows the press set them.
    SurfaceX = SurfaceY = 0;
    open();
    start();
    const TargetGame& game = m_window->Game();
    QWidget* box = child<QWidget>("pbSurface");
    const QPoint target = game.Ball(1).Bounds.center();
    // The press is given in the box's own coordinates; SurfaceX/SurfaceY come back as the
    // playfield point, so the window adds the box's offset back.
    QTest::mousePress(box, Qt::LeftButton, {}, target - box->pos());
    QCOMPARE(QPoint(SurfaceX, SurfaceY), target);
    QTRY_COMPARE(game.NextTarget(), 1);
}

void TestTargetWindow::resizeSpreadsTheGridAndRestarts()
{
    open();
    start();
    const TargetGame& game = m_window->Game();
    moveCogTo(game.Ball(1).Bounds.center());
    QTRY_COMPARE(game.NextTarget(), 1);
    // Waits until the score has counted past "0", so the "0" after the resize shows that the score
    // was reset.
    QTRY_VERIFY(child<QLabel>("lPoints")->text() != QLatin1String("0"));
    moveCogTo(game.Cross());

    // Leaves a maximised or full-screen state, so the resize to 1000 × 700 takes effect.
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1000, 700);
    QTRY_COMPARE(m_window->size(), QSize(1000, 700));
    QFrame* field = child<QFrame>("pSurface");
    // The playfield ends 30 pixels from the window's right edge.
    QCOMPARE(field->width(), 1000 - field->x() - 30);
    QCOMPARE(game.Playfield(), field->size());
    const int w = field->width();
    const int h = field->height();
    // With w = 954: 954 · 7 / 8 = 834 and 954 / 16 = 59, so column 7 is centred at 893.
    QCOMPARE(game.ColCentres()[7], w * 7 / 8 + w / 16);
    QCOMPARE(game.RowCentres()[7], h * 7 / 8 + h / 16);
    // The level is laid out again; the trial restarts from target 1.
    QCOMPARE(game.NextTarget(), 0);
    QVERIFY(game.Ball(1).Visible);
    QVERIFY(!game.Ball(2).Visible);
    // The − 1 comes from QRect::center(), which for an even width w gives left + w / 2 − 1.
    QCOMPARE(game.Ball(1).Bounds.center(),
             QPoint(game.ColCentres()[1] - 1, game.RowCentres()[1] - 1));
    QVERIFY(!child<QTimer>("TimerTarget")->isActive());
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
}

void TestTargetWindow::missingTargetPictureLeavesStop()
{
    // The target picture inside the temporary installation, moved aside and put back later in this
    // test.
    const QString picture = m_fx.db->inst.filePath(QStringLiteral("Config/Balle_Vert.bmp"));
    const QString aside = picture + QStringLiteral(".aside");
    QVERIFY(QFile::rename(picture, aside));
    // Drops loaded pictures, so the next layout looks for the file again and finds it missing.
    ForgetGamePictures();
    open();
    // The first level cannot be laid out: the show reports it.
    QCOMPARE(m_messages.texts().size(), 1);
    QVERIFY(m_messages.texts().first().startsWith(Msg::tr(Msg::FileMissing)));
    QVERIFY(m_messages.texts().first().endsWith(QStringLiteral("Balle_Vert.bmp")));
    QVERIFY(!m_window->Game().HasLevel());

    // Nothing to play: Start stays disabled, the window idle.
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());
    // A disabled button ignores the click: no new message, no trial.
    QTest::mouseClick(child<QPushButton>("btStart"), Qt::LeftButton);
    QCOMPARE(m_messages.texts().size(), 1);
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QVERIFY(!child<QPushButton>("btStop")->isEnabled());

    // The picture back, the level chosen again plays.
    QVERIFY(QFile::rename(aside, picture));
    ForgetGamePictures();
    m_window->cbLevelSelect();
    QVERIFY(m_window->Game().HasLevel());
    start();
    QVERIFY(child<QTimer>("Timer")->isActive());
}

int main(int argc, char* argv[])
{
    // The program's default error box, so that an error raised in a handler
    // is reported as the program reports it.
    VelunorApplication app(argc, argv);
    // Created after the application, which the widgets need.
    TestTargetWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_targetwindow.moc"
