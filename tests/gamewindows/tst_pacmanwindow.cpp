// The pac-man window in a temporary installation with a real database and
// the pictures and sounds the build makes: the CoG comes from a fake driver
// table through a real acquisition thread, questions are answered through
// TF_Confirm's queue, errors land in the program's default error box
// (VelunorApplication) and are captured.

#include "AcqCgPodo.h"
#include "Application.h"
#include "Data.h"
#include "GameWindowFixture.h"
#include "Define.h"
#include "FakePlate.h"
#include "ManualWallClock.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "Playfields.h"
#include "SurfaceMapping.h"
#include "TF_Confirm.h"
#include "frame/PaintBox.h"
#include "frame/Sound.h"
#include "pacman/PacManLevel.h"
#include "pacman/TfmPacMan.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <memory>

namespace {

// Written into PlateNbCapX by init before each test, so every test starts from the same sensor
// count.
constexpr int Sensors = 200;

// Fourteen rows of 23 cells. At 32 pixels a cell, this is 736 by 448 pixels, one pixel short of
// the 737 by 449 drawing surface each way. That leaves the single column and row that
// blackWhateverTheColourSetting checks. The tests read '#' as wall, '!' as pac-gum and spaces as
// dots.
const QStringList DemoMaze = {
    "#######################", "#!    #         #    !#", "# ### # ### ### # ### #",
    "#                     #", "# # ### # ### # ### # #", "# #     #     #     # #",
    "# # # # ### ### # # # #", "# # # # ### ### # # # #", "# #     #     #     # #",
    "# # ### # ### # ### # #", "#                     #", "# ### # ### ### # ### #",
    "#!    #         #    !#", "#######################",
};

// Each row is converted with toLatin1 and ends with CR LF. The lines follow one another with no
// header, so a shorter list gives a shorter file, as the short-labyrinth row uses.
QByteArray labyrinth(const QStringList& rows)
{
    QByteArray text;
    for (const QString& row : rows)
        text += row.toLatin1() + "\r\n";
    return text;
}

const QString Good = QStringLiteral("A labyrinth");

// The first level is named Good and has a one-minute trial and speed 10. The second has speed 01
// and only three fields, yet is still playable. designedWindow expects a step period of 30 ms for
// speed 10 and 300 ms for speed 01, that is 300 divided by the speed.
QList<LevelRow> goodRows()
{
    return {{Good, QStringLiteral("01;0;10;0"), QStringLiteral("Tab1.lab")},
            {QStringLiteral("B slow"), QStringLiteral("02;0;01"), QStringLiteral("Tab1.lab")}};
}

// The only question wholeTrial expects when the level's minute runs out.
const QString GameOver = QStringLiteral("Game over ! Do you want to play again ?");

// The border colour labyrinthDrawn expects around a wall cell.
QColor cyan()
{
    return QColor(0, 255, 255);
}

} // namespace

// One window is built in initTestCase and shared by every test. init resets the globals and tables
// that tests change, and cleanup stops whatever trial a test leaves running, so each test starts
// from a stopped, hidden window.
class TestPacManWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void eventsWhileBeingBuilt();
    void designedWindow();
    void blackWhateverTheColourSetting();
    void labyrinthDrawn();
    void wholeTrial_data();
    void wholeTrial();
    void keys_data();
    void keys();
    void unplayableLevel_data();
    void unplayableLevel();
    void unplayableFirstLevelAtShow();
    void pictureNotRead_data();
    void pictureNotRead();

private:
    // Looks up a child of the shared window by its object name through WindowChild.
    template <class T> T* child(const char* name) const
    {
        return WindowChild<T>(m_window, name);
    }
    // Shows the window and waits for it to be exposed, then activates it so that key clicks reach
    // its focus widget.
    void open();
    void start() { PressStart(m_window); }
    // The level at `index` chosen with the keyboard, as a person does.
    void choose(int index);
    QStringList& asked() { return m_fx.asked(); }
    // Counts the Jeu rows. init empties the table, so the count holds only rows stored by the
    // current test.
    int trialRows() const { return m_fx.db->count(QStringLiteral("Jeu")); }

    GameWindowFixture m_fx;
    // Its address is handed to the fixture in initTestCase, so it must stay alive until
    // m_fx.close() in cleanupTestCase.
    const SteplinkApi m_api = fakeApi();
    // Created once on the fixture's acquisition thread and deleted in cleanupTestCase.
    TfmPacMan* m_window = nullptr;
    // Recreated in init with a fixed time, which wholeTrial expects to find in DATE_JEU and TIME
    // of the stored row.
    std::unique_ptr<ManualWallClock> m_clock;
    // Collects the texts shown in the program's error box. It is emptied in init, so each test
    // sees only its own messages.
    MessageCapture m_messages;
};

void TestPacManWindow::initTestCase()
{
    m_fx.open(&m_api, QStringLiteral("MARTIN"));
    QVERIFY(m_fx.thread);
    // Both levels of goodRows name Tab1.lab, so the labyrinth is written before the window exists
    // and before its first show.
    m_fx.db->inst.write(QStringLiteral("Config/Tab1.lab"), labyrinth(DemoMaze));
    m_window = new TfmPacMan(m_fx.thread);
}

void TestPacManWindow::cleanupTestCase()
{
    // The window is deleted before the fixture closes because it was built on m_fx.thread.
    delete m_window;
    m_fx.close();
    PacMan::Configs.Clear();
}

void TestPacManWindow::init()
{
    // Each test may change these globals, for example BackGround_Color set to 255. They are put
    // back so tests do not depend on their order.
    CurrentGameType = PacMan::GameType;
    DeltaX = DeltaY = Range;
    InitX = InitY = Rest;
    PlateNbCapX = Sensors;
    PacManCoefX = PacManCoefY = 10;
    BackGround_Color = 0;
    plate.x = float(Rest);
    plate.y = float(Rest);
    m_clock = std::make_unique<ManualWallClock>(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // A queued answer left unused by a failed test would otherwise answer the next test's
    // question.
    TF_Confirm::ClearQueuedAnswers();
    m_fx.clearAsked();
    m_messages.clear();
    m_fx.db->exec(QStringLiteral("DELETE FROM Jeu"));
    // unplayableLevel and unplayableFirstLevelAtShow replace the level list, so the two good rows
    // are restored here.
    PacMan::Configs.Rebuild(goodRows(), PacMan::Decode);
}

void TestPacManWindow::cleanup()
{
    // Stop is pressed only while enabled, ending a trial the test left running. Hiding then makes
    // the next open a fresh show.
    QPushButton* stop = child<QPushButton>("btStop");
    if (stop->isEnabled())
        stop->click();
    m_window->hide();
    // Sampling can still be on after a test, so acquisition is stopped before the next one.
    if (m_fx.thread->isSampling())
        m_fx.thread->StopAcq();
    m_clock.reset();
}

void TestPacManWindow::eventsWhileBeingBuilt()
{
    CheckBuiltUnderEarlyEvents<TfmPacMan>(m_fx.thread);
}

void TestPacManWindow::open()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->activateWindow();
}

// The combo is set one entry short and then Down is pressed, so the change arrives through the
// keyboard. For example, choose(1) sets 0, and Down makes it 1, "B slow". Index 0 cannot be chosen
// this way, hence the check.
void TestPacManWindow::choose(int index)
{
    QComboBox* levels = child<QComboBox>("cbLevel");
    QVERIFY(index > 0 && index < levels->count());
    levels->setCurrentIndex(index - 1);
    levels->setFocus();
    QTest::keyClick(levels, Qt::Key_Down);
    QCOMPARE(levels->currentIndex(), index);
}

// A failed QVERIFY or QCOMPARE inside a helper returns only from that helper. This macro also
// returns from the calling test as soon as the helper has failed.
#define CHECKED(call)                                                                              \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

void TestPacManWindow::designedWindow()
{
    CHECKED(open());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("PacMan"));
    QVERIFY(!(m_window->windowState() & Qt::WindowMaximized));
    // Its designed size, which cannot be changed.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(m_window->size(), QSize(800, 600));
    QFrame* panel = child<QFrame>("pSurface");
    // The panel's one-pixel frame on each side leaves 737 by 449 inside, the area imgWork must
    // cover exactly.
    QCOMPARE(panel->size(), QSize(739, 451));
    QCOMPARE(panel->contentsRect().size(), QSize(737, 449));
    QCOMPARE(m_window->imgWork->geometry(), panel->contentsRect());
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("Exercise Level :"));
    QCOMPARE(child<QLabel>("lScore")->text(), QStringLiteral("Score :"));
    QVERIFY(!child<QFrame>("ligneHor")->isVisible());
    QVERIFY(!child<QFrame>("ligneVert")->isVisible());
    QVERIFY(m_window->ForKey->isVisible());

    // The step period comes from the level, the seconds timer counts minutes.
    QComboBox* levels = child<QComboBox>("cbLevel");
    QCOMPARE(levels->count(), 2);
    QCOMPARE(levels->currentText(), Good);
    QCOMPARE(child<QTimer>("Timer")->interval(), 30);
    // 60000 ms is one minute per tick.
    QCOMPARE(child<QTimer>("TimerTps")->interval(), 60000);
    choose(1);
    QCOMPARE(child<QTimer>("Timer")->interval(), 300);
    QVERIFY(child<QPushButton>("btStart")->isEnabled());
    QCOMPARE(m_messages.texts(), QStringList());

    // Resizing is no part of it: the layout stays as designed.
    m_window->resize(1000, 800);
    QCOMPARE(m_window->size(), QSize(800, 600));
    QCOMPARE(panel->size(), QSize(739, 451));
}

void TestPacManWindow::blackWhateverTheColourSetting()
{
    BackGround_Color = 255; // red
    CHECKED(open());
    QFrame* panel = child<QFrame>("pSurface");
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::black));
    // A colour chosen meanwhile changes the other playfields, not this one.
    ApplyBackgroundColor(32768);
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::black));
    m_window->hide();
    CHECKED(open());
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::black));
    const QImage shown = m_window->imgWork->grab().toImage();
    // The pixel column and row beyond the labyrinth are black too.
    QCOMPARE(shown.pixelColor(736, 200), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(300, 448), QColor(Qt::black));
}

void TestPacManWindow::labyrinthDrawn()
{
    CHECKED(open());
    const QImage& memory = m_window->imgMem;
    QCOMPARE(memory.size(), QSize(737, 449));
    // A wall: a black square with a cyan border.
    QVERIFY(memory.pixelColor(0, 16) == cyan() || memory.pixelColor(1, 16) == cyan());
    QCOMPARE(memory.pixelColor(16, 16), QColor(Qt::black));
    // A dot at (3, 1): something in the middle of a black cell.
    QVERIFY(memory.pixelColor(3 * 32 + 16, 32 + 16) != QColor(Qt::black));
    QCOMPARE(memory.pixelColor(3 * 32 + 2, 32 + 2), QColor(Qt::black));
    // The start cell (2, 1) holds no dot to eat: black.
    QCOMPARE(m_window->Game().StartCell(), QPoint(2, 1));
    QCOMPARE(memory.pixelColor(2 * 32 + 16, 32 + 16), QColor(Qt::black));
    // The pac-man is not drawn until the first step.
    QVERIFY(!m_window->Game().PacShown());
}

void TestPacManWindow::wholeTrial_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No: finished") << int(TF_Confirm::No);
    QTest::newRow("Yes: a new trial") << int(TF_Confirm::Yes);
}

// The answer for the end-of-trial question is queued before the end is forced, so TF_Confirm
// returns it without a dialog.
void TestPacManWindow::wholeTrial()
{
    QFETCH(int, answer);
    CHECKED(open());
    const PacManGame& game = m_window->Game();
    QCOMPARE(game.Level().AcqTime, 1);
    start();
    QVERIFY(m_fx.thread->isSampling());
    QVERIFY(child<QTimer>("Timer")->isActive());
    QVERIFY(child<QTimer>("TimerTps")->isActive());
    // The keys go to the key receiver during a trial.
    QTRY_COMPARE(m_window->focusWidget(), static_cast<QWidget*>(m_window->ForKey));
    // To the right, whichever way the last trial went.
    QTest::keyClick(m_window->ForKey, Qt::Key_Right);

    // To the right along the top corridor: the dots of (3, 1) to (5, 1).
    QTRY_VERIFY_WITH_TIMEOUT(game.Points() >= 30, 5000);
    QCOMPARE(child<QLabel>("lPoints")->text(), game.PointsText());
    QCOMPARE(LastSoundPlayback().Path, ConfigPath + QStringLiteral("Points.wav"));
    QCOMPARE(game.Map().At(3, 1), PacMan::Cell::Empty);
    QVERIFY(m_window->imgMem.pixelColor(3 * 32 + 16, 32 + 16) == QColor(Qt::black));

    // Back to the left with the arrow key, to the pac-gum at (1, 1).
    QTest::keyClick(m_window->ForKey, Qt::Key_Left);
    QTRY_VERIFY_WITH_TIMEOUT(game.Map().At(1, 1) == PacMan::Cell::Empty, 5000);
    QTRY_COMPARE(child<QLabel>("lPoints")->text(), game.PointsText());
    // 130 is the 30 from the three corridor dots plus at least 100 for the pac-gum. The cells
    // passed on the way back were already eaten.
    QVERIFY(game.Points() >= 130);
    QCOMPARE(LastSoundPlayback().Path, ConfigPath + QStringLiteral("PacGum1.wav"));

    // The level's one minute has passed: the trial ends and is stored.
    TF_Confirm::QueueAnswer(answer);
    // Read before the trial ends, since the stored row must carry this score and the No branch
    // must still show it.
    const QString score = child<QLabel>("lPoints")->text();
    // Calling the minute timer's handler once ends the one-minute level without waiting sixty
    // seconds.
    m_window->TimerTpsTimer();
    QCOMPARE(asked(), QStringList{GameOver});
    QCOMPARE(LastSoundPlayback().Path, ConfigPath + QStringLiteral("Ballmissed.wav"));
    QCOMPARE(trialRows(), 1);
    // The row must carry this patient, the chosen level, the captured score and the fixed clock's
    // date and time.
    const QString where = QStringLiteral("FK_PAT=%1 AND TYPE=4 AND NIVEAU='%2' AND SCORE='%3' AND "
                                         "DATE_JEU='03/05/2024' AND TIME='14:07:09'")
                              .arg(m_fx.patient)
                              .arg(Good, score);
    QCOMPARE(m_fx.db->count(QStringLiteral("Jeu"), where), 1);

    if (answer == TF_Confirm::No) {
        QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
        QVERIFY(!m_fx.thread->isSampling());
        QVERIFY(!child<QTimer>("Timer")->isActive());
        QVERIFY(!child<QTimer>("TimerTps")->isActive());
        QVERIFY(child<QPushButton>("btStart")->isEnabled());
        QCOMPARE(child<QLabel>("lPoints")->text(), score);
        return;
    }
    // Yes: a new trial of the same level from a fresh labyrinth.
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
    // A new trial starts from an untouched labyrinth: score 0, no minutes elapsed, and the dot at
    // (3, 1) back.
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QCOMPARE(game.ElapsedMinutes(), 0);
    QCOMPARE(game.Map().At(3, 1), PacMan::Cell::Dot);
    QVERIFY(child<QTimer>("Timer")->isActive());
    // It goes the way the last one went.
    QCOMPARE(game.CurrentDirection(), PacManGame::Left);
    // Stop gives the keyboard back to Start.
    child<QPushButton>("btStop")->click();
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QTRY_COMPARE(m_window->focusWidget(), static_cast<QWidget*>(child<QPushButton>("btStart")));
    QCOMPARE(trialRows(), 1);
}

void TestPacManWindow::keys_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("wanted");
    // The expected wish whenever the key is ignored. It is the direction set by the first trial in
    // keys.
    const int right = PacManGame::Right;
    QTest::newRow("left in a trial") << true << int(Qt::Key_Left) << int(PacManGame::Left);
    QTest::newRow("up in a trial") << true << int(Qt::Key_Up) << int(PacManGame::Up);
    QTest::newRow("down in a trial") << true << int(Qt::Key_Down) << int(PacManGame::Down);
    QTest::newRow("a letter in a trial: nothing") << true << int(Qt::Key_A) << right;
    QTest::newRow("left before Start: nothing") << false << int(Qt::Key_Left) << right;
    QTest::newRow("down before Start: nothing") << false << int(Qt::Key_Down) << right;
}

void TestPacManWindow::keys()
{
    QFETCH(bool, running);
    QFETCH(int, key);
    QFETCH(int, wanted);
    CHECKED(open());
    QComboBox* levels = child<QComboBox>("cbLevel");
    QTimer* timer = child<QTimer>("Timer");
    // The wish stays with the window from trial to trial: to the right first.
    start();
    // Stopping the step timer keeps any step from changing the wish between the key click and the
    // check.
    timer->stop(); // no step may turn the wish meanwhile
    QTest::keyClick(m_window->ForKey, Qt::Key_Right);
    QCOMPARE(int(m_window->Game().WantedDirection()), int(PacManGame::Right));
    child<QPushButton>("btStop")->click();
    // Reselecting the level lays it out again, so the next Start puts no replay question that
    // would need a queued answer.
    levels->setCurrentIndex(0);
    m_window->cbLevelSelect(); // the next Start asks nothing
    if (running) {
        start();
        timer->stop();
    }
    QTest::keyClick(m_window->ForKey, Qt::Key(key));
    // For ignored keys this is still Right from the earlier trial, which shows that the wish is
    // carried from trial to trial.
    QCOMPARE(int(m_window->Game().WantedDirection()), wanted);
    QCOMPARE(m_window->FrameState().Phase(), running ? FramePhase::Running : FramePhase::Ready);

    if (running) {
        // Escape, received by the key receiver too, presses Stop.
        QTest::keyClick(m_window->ForKey, Qt::Key_Escape);
        QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
        QVERIFY(!m_fx.thread->isSampling());
        QVERIFY(m_window->isVisible());
    }
}

void TestPacManWindow::unplayableLevel_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("fichier");
    // An empty value means no file is written, so the level relies on whatever is already in
    // Config.
    QTest::addColumn<QByteArray>("file"); // written as Config/fichier unless empty
    QTest::addColumn<QString>("reasonStart");

    QTest::newRow("speed 0") << "01;0;0;0"
                             << "Tab1.lab" << QByteArray()
                             << Msg::tr(Msg::LevelValueOutOfRange).arg(Msg::tr(Msg::RangeSpeed), "0", "1", "300");
    QTest::newRow("speed 301: no period")
        << "01;0;301;0"
        << "Tab1.lab" << QByteArray() << Msg::tr(Msg::LevelValueOutOfRange).arg(Msg::tr(Msg::RangeSpeed), "301", "1", "300");
    QTest::newRow("no minutes: no end")
        << "0;0;10;0"
        << "Tab1.lab" << QByteArray() << Msg::tr(Msg::LevelValueOutOfRange).arg(Msg::tr(Msg::RangeTrialMinutes), "0", "1", "1440");
    QTest::newRow("missing labyrinth file")
        << "01;0;10;0"
        << "Tab404.lab" << QByteArray()
        << Msg::tr(Msg::MazeFileMissing).arg(QDir::toNativeSeparators(ConfigPath + "Tab404.lab"));
    QTest::newRow("short labyrinth file")
        << "01;0;10;0"
        << "Tab2.lab" << labyrinth(DemoMaze.mid(0, 12))
        << Msg::tr(Msg::MazeFileShort)
               .arg(QDir::toNativeSeparators(ConfigPath + "Tab2.lab"))
               .arg(12);
    // Fourteen rows of 23 walls. Only the top row has three open cells, and the test expects no
    // start cell to be found in it.
    QStringList noStart(14, QString(23, QLatin1Char('#')));
    noStart[0] = QStringLiteral("#   ###################");
    QTest::newRow("no dot to start on")
        << "01;0;10;0"
        << "Tab3.lab" << labyrinth(noStart) << Msg::tr(Msg::MazeNoStartCell);
}

void TestPacManWindow::unplayableLevel()
{
    QFETCH(QString, param);
    QFETCH(QString, fichier);
    QFETCH(QByteArray, file);
    QFETCH(QString, reasonStart);
    if (!file.isEmpty())
        m_fx.db->inst.write(QStringLiteral("Config/") + fichier, file);
    const QString bad = QStringLiteral("C hand-edited");
    // The faulty level is added as a third entry after the two good rows, at combo index 2.
    PacMan::Configs.Rebuild(goodRows() + QList<LevelRow>{{bad, param, fichier}}, PacMan::Decode);
    QCOMPARE(PacMan::Configs.NbConfigs(), std::uint8_t(3));
    CHECKED(open());
    QVERIFY(child<QPushButton>("btStart")->isEnabled());

    // Chosen: reported with its reason, and Start stays disabled for it.
    CHECKED(choose(2));
    // Exactly one message, naming the faulty level and its reason.
    QCOMPARE(m_messages.texts(), QStringList{Msg::tr(Msg::LevelUnplayable).arg(bad, reasonStart)});
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());
    QVERIFY(child<QPushButton>("btQuit")->isEnabled());
    QVERIFY(!m_window->Game().HasLevel());
    m_window->btStartClick(); // even a stray call starts nothing
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Ready);
    QVERIFY(!m_fx.thread->isSampling());
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QVERIFY(!child<QTimer>("TimerTps")->isActive());
    QVERIFY(!m_window->Game().PacShown());

    // Another level is played as ever.
    CHECKED(choose(1));
    QVERIFY(child<QPushButton>("btStart")->isEnabled());
    // Still one message: choosing a playable level adds nothing.
    QCOMPARE(m_messages.texts().size(), 1);
    start();
    QVERIFY(child<QTimer>("Timer")->isActive());
}

void TestPacManWindow::unplayableFirstLevelAtShow()
{
    // The path is taken first so the file written later can be removed at the end, leaving
    // Tab5.lab absent for the other tests.
    const QString path = m_fx.db->inst.filePath(QStringLiteral("Config/Tab5.lab"));
    PacMan::Configs.Rebuild(
        {{QStringLiteral("Alone"), QStringLiteral("01;0;10;0"), QStringLiteral("Tab5.lab")}},
        PacMan::Decode);
    // Tab5.lab does not exist yet, so showing the window with this single level reports it at
    // once.
    CHECKED(open());
    QCOMPARE(m_messages.texts().size(), 1);
    QVERIFY(m_messages.texts().first().startsWith(QStringLiteral("The level \"Alone\"")));
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());

    // The file put in place: the next show offers the level.
    m_window->hide();
    m_fx.db->inst.write(QStringLiteral("Config/Tab5.lab"), labyrinth(DemoMaze));
    CHECKED(open());
    QVERIFY(child<QPushButton>("btStart")->isEnabled());
    QVERIFY(QFile::remove(path));
}

void TestPacManWindow::pictureNotRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("present"); // the file is there, but is no picture
    // Two rows for each of the four picture files: the file absent, and the file present but
    // unreadable.
    for (const char* file : {PacMan::PictureFile::Dot, PacMan::PictureFile::PacGum,
                             PacMan::PictureFile::Wall, PacMan::PictureFile::Sheet}) {
        QTest::addRow("%s missing", file) << QString::fromLatin1(file) << false;
        QTest::addRow("%s not a picture", file) << QString::fromLatin1(file) << true;
    }
}

void TestPacManWindow::pictureNotRead()
{
    QFETCH(QString, file);
    QFETCH(bool, present);
    const QString picture = m_fx.db->inst.filePath(QStringLiteral("Config/") + file);
    const QString aside = picture + QStringLiteral(".aside");
    // The real picture is renamed aside rather than deleted, so it can be put back for later
    // tests.
    QVERIFY(QFile::rename(picture, aside));
    if (present)
        m_fx.db->inst.write(QStringLiteral("Config/") + file, "no bitmap here");
    CHECKED(open());
    // Both cases are reported with the same missing-file text followed by the native path.
    QCOMPARE(m_messages.texts(),
             QStringList{Msg::tr(Msg::FileMissing) + QDir::toNativeSeparators(picture)});
    QVERIFY(!child<QPushButton>("btStart")->isEnabled());

    // QFile::rename does not overwrite an existing file, so the fake file must be removed before
    // the real picture is renamed back.
    if (present)
        QVERIFY(QFile::remove(picture));
    QVERIFY(QFile::rename(aside, picture));
    // Choosing the level again lays it out with its picture restored, which enables Start.
    CHECKED(choose(1));
    QVERIFY(child<QPushButton>("btStart")->isEnabled());
}

int main(int argc, char* argv[])
{
    // The program's default error box, so that an error raised in a handler
    // is reported as the program reports it.
    VelunorApplication app(argc, argv);
    // qExec runs each private slot in declaration order, with init and cleanup around every test
    // function and every data row.
    TestPacManWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pacmanwindow.moc"
