// The hula-hoop window in a temporary installation with a real database:
// the CoG comes from a fake driver table through a real acquisition thread,
// questions are answered through TF_Confirm's queue (or, where their place
// on the screen matters, on the dialog itself), errors land in the
// program's default error box and are captured.
//
// Most tests stop the window's timers right after Start and run the ticks
// themselves, so that they know exactly which samples a trial holds; one
// trial runs on the real timers from Start to its end.

#include "AcqCgPodo.h"
#include "Application.h"
#include "Data.h"
#include "GameWindowFixture.h"
#include "Define.h"
#include "ManualWallClock.h"
#include "MessageCapture.h"
#include "ModalDriver.h"
#include "SurfaceMapping.h"
#include "TF_Confirm.h"
#include "frame/Sound.h"
#include "hoop/HoopLevel.h"
#include "hoop/TfmHoolaHoop.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <memory>

namespace {

// The plate: either a fixed CoG or one going round the rest position.
struct FakePlate
{
    std::atomic<float> x{0.0f};
    std::atomic<float> y{0.0f};
    std::atomic<bool> circling{false};
    QElapsedTimer clock;
};

FakePlate plate;

// CoG units from the rest position to the playfield's edge.
constexpr int Range = 100;
constexpr double Rest = 100.0;
// The circle the patient draws: 40 % of the range, one turn in 1.3 s (not a
// multiple of the tick, so the samples fall at many angles).
constexpr double CircleRadius = 40.0;
constexpr double TurnMs = 1300.0;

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
    if (plate.circling) {
        const double turn = double(plate.clock.elapsed()) / TurnMs * 2.0 * M_PI;
        *x = float(Rest + CircleRadius * std::cos(turn));
        *y = float(Rest + CircleRadius * std::sin(turn));
    } else {
        *x = plate.x;
        *y = plate.y;
    }
    *third = 0.0f;
    *fourth = 0.0f;
    return 0;
}

SteplinkApi fakeApi()
{
    SteplinkApi api;
    api.SLStartAcqContinue = fakeStart;
    api.SLReadPodoCG = fakeRead;
    api.SLStopAcqContinue = fakeStop;
    return api;
}

constexpr TColor Red = 255;
constexpr TColor Blue = 16711680;

QList<LevelRow> levelRows()
{
    return {{QStringLiteral("Five seconds"), QStringLiteral("05;-1;0;255"), QString()},
            {QStringLiteral("One second"), QStringLiteral("01;-1;0;255"), QString()},
            {QStringLiteral("Blue, no cross"), QStringLiteral("10;0;0;16711680"), QString()}};
}

const QString GameOver = QStringLiteral("Game over ! Do you want to play again ?");
const QString PlayAgain = QStringLiteral("Do you want to play again ?");

// Pixels of `color` in a picture of the playfield.
int pixelsOf(const QImage& picture, TColor color)
{
    const QRgb wanted =
        qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
    }
    return n;
}

} // namespace

class TestHoopWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void eventsWhileBeingBuilt();
    void controlsAsCreated();
    void fiveSecondTrialOnTheTimers();
    void onlyZeroSamplesStoreZero();
    void hulaHoopRangesMapTheCursor_data();
    void hulaHoopRangesMapTheCursor();
    void gridAndColourFollowTheLevel_data();
    void gridAndColourFollowTheLevel();
    void drawingSurvivesRepaintUntilLoadLevel();
    void wildSampleDrawnToTheEdge();
    void scoreCaptionAcrossTrials();
    void questionAtTheTopOfTheScreen();

private:
    template <class T> T* child(const char* name) const
    {
        return WindowChild<T>(m_window, name);
    }
    void open(int levelIndex = 0);
    // Start, then the test runs the ticks itself.
    void startByHand();
    // One sampling tick with the CoG at (x, y).
    void tick(float x, float y);
    // Puts the CoG where the hula-hoop mapping gives `offset` from the
    // middle of the playfield (X right, Y up).
    void cogAt(QPoint offset);
    QImage picture() const { return child<QFrame>("pSurface")->grab().toImage(); }
    QStringList& asked() { return m_fx.asked(); }
    int trialRows() const { return m_fx.db->count(QStringLiteral("Jeu")); }

    GameWindowFixture m_fx;
    const SteplinkApi m_api = fakeApi();
    TfmHoolaHoop* m_window = nullptr;
    std::unique_ptr<ManualWallClock> m_clock;
    MessageCapture m_messages;
};

void TestHoopWindow::initTestCase()
{
    m_fx.open(&m_api, QStringLiteral("DURAND"), {QStringLiteral("*.wav")});
    QVERIFY(m_fx.thread);
    m_window = new TfmHoolaHoop(m_fx.thread);
}

void TestHoopWindow::cleanupTestCase()
{
    delete m_window;
    m_fx.close();
    HulaHoop::Configs.Clear();
}

void TestHoopWindow::init()
{
    CurrentGameType = HulaHoop::GameType;
    // The hula-hoop has ranges of its own; the other games' must not count.
    DeltaX = DeltaY = 0;
    MargeHHoopX = MargeHHoopY = Range;
    InitX = InitY = Rest;
    BackGround_Color = 0;
    plate.circling = false;
    plate.x = float(Rest);
    plate.y = float(Rest);
    m_clock = std::make_unique<ManualWallClock>(QDateTime(QDate(2024, 6, 11), QTime(9, 30, 0)));
    TF_Confirm::ClearQueuedAnswers();
    m_fx.clearAsked();
    m_messages.clear();
    m_fx.db->exec(QStringLiteral("DELETE FROM Jeu"));
    HulaHoop::Configs.Rebuild(levelRows(), HulaHoop::Decode);
}

void TestHoopWindow::cleanup()
{
    QPushButton* stop = child<QPushButton>("btStop");
    if (stop->isEnabled())
        stop->click();
    m_window->hide();
    if (m_fx.thread->isSampling())
        m_fx.thread->StopAcq();
    m_clock.reset();
    QCOMPARE(m_messages.texts(), QStringList());
}

void TestHoopWindow::open(int levelIndex)
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QComboBox* levels = child<QComboBox>("cbLevel");
    if (levelIndex != levels->currentIndex()) {
        levels->setCurrentIndex(levelIndex);
        m_window->cbLevelSelect();
    }
}

void TestHoopWindow::startByHand()
{
    QTest::mouseClick(child<QPushButton>("btStart"), Qt::LeftButton);
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
    child<QTimer>("Timer")->stop();
    child<QTimer>("TimerTps")->stop();
}

void TestHoopWindow::tick(float x, float y)
{
    plate.x = x;
    plate.y = y;
    // Once the acquisition thread has delivered this sample it delivers
    // nothing else: the plate holds still.
    if (m_fx.thread->isSampling()) {
        QTRY_VERIFY(m_fx.thread->CgX.load() == x && m_fx.thread->CgY.load() == y);
    } else {
        m_fx.thread->CgX = x;
        m_fx.thread->CgY = y;
    }
    m_window->TimerTimer();
}

void TestHoopWindow::cogAt(QPoint offset)
{
    const QSize field = child<QFrame>("pSurface")->size();
    plate.x = float(InitX + offset.x() * 2.0 * MargeHHoopX / field.width());
    plate.y = float(InitY - offset.y() * 2.0 * MargeHHoopY / field.height());
}

void TestHoopWindow::eventsWhileBeingBuilt()
{
    CheckBuiltUnderEarlyEvents<TfmHoolaHoop>(m_fx.thread);
}

void TestHoopWindow::controlsAsCreated()
{
    open();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("HoolaHoop"));
    QCOMPARE(m_window->minimumSize(), QSize(800, 600));
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("Exercise Level :"));
    QCOMPARE(child<QLabel>("lScore")->text(), QStringLiteral("Score :"));
    QVERIFY(!child<QLabel>("lScore")->isVisible());
    QCOMPARE(child<QLabel>("lPoints")->text(), QStringLiteral("0"));
    QCOMPARE(child<QPushButton>("btQuit")->text(), QStringLiteral("Quit"));
    QCOMPARE(child<QPushButton>("btStart")->text(), QStringLiteral("Start"));
    QTimer* timer = child<QTimer>("Timer");
    QCOMPARE(timer->interval(), 100);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QCOMPARE(child<QTimer>("TimerTps")->interval(), 1000);
    QComboBox* levels = child<QComboBox>("cbLevel");
    QCOMPARE(levels->count(), 3);
    QCOMPARE(levels->itemText(0), QStringLiteral("Blue, no cross"));
    QCOMPARE(m_window->Game().Level().Name, levels->currentText());
    QCOMPARE(m_window->FrameState().Traits().Type, 3);
}

void TestHoopWindow::fiveSecondTrialOnTheTimers()
{
    open(1);
    QCOMPARE(child<QComboBox>("cbLevel")->currentText(), QStringLiteral("Five seconds"));
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    plate.clock.start();
    plate.circling = true;
    QElapsedTimer wall;
    wall.start();
    QTest::mouseClick(child<QPushButton>("btStart"), Qt::LeftButton);
    QVERIFY(m_fx.thread->isSampling());
    // During the trial lPoints counts the seconds and the caption is hidden.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>("lPoints")->text(), QStringLiteral("2"), 4000);
    QVERIFY(!child<QLabel>("lScore")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(asked(), QStringList{GameOver}, 8000);
    const qint64 took = wall.elapsed();
    QVERIFY2(took >= 4900 && took < 10000, qPrintable(QString::number(took)));

    const HoopGame& game = m_window->Game();
    // One sample per 100 ms tick, a few fewer on a busy machine.
    QVERIFY2(game.SampleCount() >= 40 && game.SampleCount() <= 52,
             qPrintable(QString::number(game.SampleCount())));
    QVERIFY(game.Finished());
    QCOMPARE(game.HoopSeconds(), 5);
    const int score = game.Score();
    QCOMPARE(score, HoopGame::HoopScore(game.Samples()));
    QVERIFY(score > 0);
    QCOMPARE(child<QLabel>("lPoints")->text(), QString::number(score));
    QVERIFY(child<QLabel>("lScore")->isVisible());
    QCOMPARE(LastSoundPlayback().Path, ConfigPath + QStringLiteral("Ballmissed.wav"));

    // One row of type 3 holding the score.
    QCOMPARE(trialRows(), 1);
    const QString where = QStringLiteral("FK_PAT=%1 AND TYPE=3 AND NIVEAU='Five seconds' AND "
                                         "DATE_JEU='06/11/2024' AND TIME='09:30:00' AND SCORE='%2'")
                              .arg(m_fx.patient)
                              .arg(score);
    QCOMPARE(m_fx.db->count(QStringLiteral("Jeu"), where), 1);
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QVERIFY(!m_fx.thread->isSampling());
    QVERIFY(!child<QTimer>("Timer")->isActive());
    QVERIFY(!child<QTimer>("TimerTps")->isActive());
    // The circle filled the playfield's middle with the level's colour.
    QVERIFY(pixelsOf(picture(), Red) > 500);
}

void TestHoopWindow::onlyZeroSamplesStoreZero()
{
    open(2);
    QCOMPARE(child<QComboBox>("cbLevel")->currentText(), QStringLiteral("One second"));
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    startByHand();
    for (int t = 0; t < 8; ++t)
        tick(0.0f, 0.0f);
    m_window->TimerTpsTimer();
    QCOMPARE(asked(), QStringList{});
    // The end is checked on a tick without a sample too.
    tick(0.0f, 0.0f);
    QCOMPARE(asked(), QStringList{GameOver});
    QCOMPARE(m_window->Game().SampleCount(), 0);
    QCOMPARE(m_fx.db->exec(QStringLiteral("SELECT SCORE FROM Jeu WHERE TYPE=3")).toString(),
             QStringLiteral("0"));
    QCOMPARE(trialRows(), 1);
    QCOMPARE(pixelsOf(picture(), Red), 0);
}

void TestHoopWindow::hulaHoopRangesMapTheCursor_data()
{
    QTest::addColumn<int>("deltaRange");
    QTest::addColumn<int>("hoopRange");
    QTest::newRow("hula-hoop range only") << 0 << 100;
    QTest::newRow("a delta range besides, not taken") << 400 << 100;
    QTest::newRow("wider hula-hoop range") << 100 << 200;
}

void TestHoopWindow::hulaHoopRangesMapTheCursor()
{
    QFETCH(int, deltaRange);
    QFETCH(int, hoopRange);
    DeltaX = DeltaY = deltaRange;
    MargeHHoopX = MargeHHoopY = hoopRange;
    open(2);
    startByHand();
    const QSize field = child<QFrame>("pSurface")->size();
    // Half of 100 CoG units right of and 25 below the rest position.
    tick(float(Rest + 50.0), float(Rest + 25.0));
    QCOMPARE(m_window->Game().SampleCount(), 1);
    const HoopGame::HoopSample& sample = m_window->Game().Samples().at(0);
    // The mapping's own order of evaluation, with the hula-hoop range.
    auto map = [&](int size, double value) {
        return RoundHalfEven(size * value / (2.0 * hoopRange) -
                             (Rest - hoopRange) * size / (2.0 * hoopRange));
    };
    const int x = map(field.width(), Rest + 50.0);
    const int y = map(field.height(), Rest + 25.0);
    QCOMPARE(QPoint(SurfaceX, SurfaceY), QPoint(x, y));
    QCOMPARE(sample.OffsetX, double(x - field.width() / 2));
    QCOMPARE(sample.OffsetY, double(field.height() / 2 - y));
    QCOMPARE(sample.RawX, Rest + 50.0);
    QVERIFY(sample.Angle > 270.0 && sample.Angle < 360.0);
}

void TestHoopWindow::gridAndColourFollowTheLevel_data()
{
    QTest::addColumn<int>("levelIndex");
    QTest::addColumn<bool>("cross");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<uint>("otherColour");
    QTest::newRow("red with the cross") << 1 << true << uint(Red) << uint(Blue);
    QTest::newRow("blue without the cross") << 0 << false << uint(Blue) << uint(Red);
}

void TestHoopWindow::gridAndColourFollowTheLevel()
{
    QFETCH(int, levelIndex);
    QFETCH(bool, cross);
    QFETCH(uint, colour);
    QFETCH(uint, otherColour);
    open(levelIndex);
    QCOMPARE(child<QFrame>("ligneHor")->isVisible(), cross);
    QCOMPARE(child<QFrame>("ligneVert")->isVisible(), cross);
    startByHand();
    for (const QPoint offset : {QPoint(200, 10), QPoint(-150, 120), QPoint(30, -180)}) {
        cogAt(offset);
        tick(plate.x, plate.y);
    }
    QCOMPARE(m_window->Game().SampleCount(), 3);
    const QImage shown = picture();
    // Three rays of about 200 pixels each.
    QVERIFY2(pixelsOf(shown, colour) > 400, qPrintable(QString::number(pixelsOf(shown, colour))));
    QCOMPARE(pixelsOf(shown, otherColour), 0);
    // The ray ends where the cursor was.
    const QPoint end =
        HoopGame::RayEnd(m_window->Game().Samples().at(1), child<QFrame>("pSurface")->size());
    QCOMPARE(shown.pixelColor(end).rgb() & 0xFFFFFF,
             qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)) &
                 0xFFFFFF);
}

void TestHoopWindow::drawingSurvivesRepaintUntilLoadLevel()
{
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    open(2);
    startByHand();
    for (int k = 0; k < 12; ++k) {
        const double a = k * 30.0 * M_PI / 180.0;
        cogAt(QPoint(int(200 * std::cos(a)), int(150 * std::sin(a))));
        tick(plate.x, plate.y);
    }
    const int drawn = pixelsOf(picture(), Red);
    QVERIFY(drawn > 1000);

    // Painted again from the samples: a covered window shows it again.
    QFrame* field = child<QFrame>("pSurface");
    field->repaint();
    QCOMPARE(pixelsOf(picture(), Red), drawn);

    // A resized window keeps the trial and draws round the new middle.
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1000, 700);
    QTRY_COMPARE(m_window->size(), QSize(1000, 700));
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
    QCOMPARE(m_window->Game().SampleCount(), 12);
    const QImage resized = picture();
    QVERIFY(pixelsOf(resized, Red) > 1000);
    // The rays start from the new middle.
    const QPoint middle = HoopGame::Middle(field->size());
    QVERIFY(pixelsOf(resized.copy(QRect(middle - QPoint(10, 10), QSize(21, 21))), Red) > 20);

    // The end of the trial adds the outline; the drawing stays after No.
    m_window->TimerTpsTimer();
    tick(0.0f, 0.0f);
    QCOMPARE(asked(), QStringList{GameOver});
    QCOMPARE(int(m_window->Game().Outline().size()), 12);
    QVERIFY(pixelsOf(picture(), Red) >= pixelsOf(resized, Red));

    // The next Start lays the level out afresh: the drawing goes.
    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    startByHand();
    QCOMPARE(asked().last(), PlayAgain);
    QCOMPARE(pixelsOf(picture(), Red), 0);
}

void TestHoopWindow::wildSampleDrawnToTheEdge()
{
    // A corrupt sample far beyond the plate puts the cursor a long way off
    // the playfield: its ray runs to the edge, and the score holds at its
    // top (its raw X scales the eighth turn after it beyond any 32-bit sum).
    TF_Confirm::QueueAnswer(TF_Confirm::No);
    open(0); // blue, without the cross over the rays
    startByHand();
    cogAt(QPoint(100, 0));
    tick(plate.x, plate.y);
    tick(1.0e9f, float(Rest));
    QCOMPARE(SurfaceX, SurfaceLimit);
    const int rayY = SurfaceY;
    tick(float(Rest), -1.0e9f);
    QCOMPARE(SurfaceY, -SurfaceLimit);
    QCOMPARE(m_window->Game().SampleCount(), 3);
    QFrame* field = child<QFrame>("pSurface");
    const QImage shown = picture();
    QCOMPARE(shown.pixelColor(field->width() - 4, rayY).rgb() & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(shown.pixelColor(HoopGame::Middle(field->size()).x(), 4).rgb() & 0xFFFFFF, 0x0000FFu);
    cogAt(QPoint(100, 100));
    tick(plate.x, plate.y);
    QCOMPARE(m_window->Game().SampleCount(), 4);
    for (int second = 0; second < 10; ++second)
        m_window->TimerTpsTimer();
    tick(0.0f, 0.0f);
    QCOMPARE(asked(), QStringList{GameOver});
    QCOMPARE(m_fx.db->exec(QStringLiteral("SELECT SCORE FROM Jeu")).toString(),
             QString::number(INT32_MAX / 100));
}

void TestHoopWindow::scoreCaptionAcrossTrials()
{
    open(2);
    startByHand();
    QLabel* points = child<QLabel>("lPoints");
    QLabel* caption = child<QLabel>("lScore");
    for (const QPoint offset : {QPoint(200, 10), QPoint(100, 150)}) {
        cogAt(offset);
        tick(plate.x, plate.y);
    }
    QCOMPARE(m_window->Game().SampleCount(), 2);
    m_window->TimerTpsTimer();
    QCOMPARE(points->text(), QStringLiteral("1"));
    QVERIFY(!caption->isVisible());

    const int score = HoopGame::HoopScore(m_window->Game().Samples());
    QVERIFY(score > 0);
    // The score is shown when the question comes.
    QString shownAtQuestion;
    bool captionAtQuestion = false;
    WhenModalShown([&](QWidget* modal) {
        shownAtQuestion = points->text();
        captionAtQuestion = caption->isVisible();
        QTest::mouseClick(modal->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    });
    tick(0.0f, 0.0f);
    QCOMPARE(shownAtQuestion, QString::number(score));
    QVERIFY(captionAtQuestion);
    QCOMPARE(m_fx.db->exec(QStringLiteral("SELECT SCORE FROM Jeu")).toString(),
             QString::number(score));

    // Yes: the same level again, counting from 0, the caption hidden, the
    // timers and the acquisition running.
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Running);
    QCOMPARE(points->text(), QStringLiteral("0"));
    QVERIFY(!caption->isVisible());
    QCOMPARE(m_window->Game().SampleCount(), 0);
    QVERIFY(child<QTimer>("Timer")->isActive());
    QVERIFY(child<QTimer>("TimerTps")->isActive());
    QVERIFY(m_fx.thread->isSampling());

    // A stopped trial stores nothing and keeps its drawing.
    child<QTimer>("Timer")->stop();
    child<QTimer>("TimerTps")->stop();
    cogAt(QPoint(-120, 40));
    tick(plate.x, plate.y);
    const int samples = m_window->Game().SampleCount();
    QVERIFY(samples >= 1);
    child<QPushButton>("btStop")->click();
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QCOMPARE(trialRows(), 1);
    QCOMPARE(m_window->Game().SampleCount(), samples);
    QVERIFY(!caption->isVisible());
}

void TestHoopWindow::questionAtTheTopOfTheScreen()
{
    open(2);
    const QRect screen = m_window->screen()->availableGeometry();
    startByHand();
    cogAt(QPoint(150, 60));
    tick(plate.x, plate.y);
    m_window->TimerTpsTimer();

    QRect gameOverAt;
    QString gameOverText;
    WhenModalShown([&](QWidget* modal) {
        gameOverAt = modal->frameGeometry();
        gameOverText = modal->findChild<QLabel*>("labMsg")->text();
        QTest::mouseClick(modal->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    tick(0.0f, 0.0f);
    QCOMPARE(gameOverText, GameOver);
    QCOMPARE(gameOverAt.top(), screen.top());
    QVERIFY2(
        std::abs(gameOverAt.center().x() - screen.center().x()) <= 1,
        qPrintable(QStringLiteral("%1 in %2").arg(gameOverAt.center().x()).arg(screen.width())));
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
    QCOMPARE(trialRows(), 1);

    // Back in the middle for the questions that follow.
    QRect replayAt;
    WhenModalShown([&](QWidget* modal) {
        replayAt = modal->frameGeometry();
        QTest::mouseClick(modal->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>("btStart"), Qt::LeftButton);
    QVERIFY(replayAt.isValid());
    QVERIFY2(
        std::abs(replayAt.center().y() - screen.center().y()) <= 2,
        qPrintable(QStringLiteral("%1 in %2").arg(replayAt.center().y()).arg(screen.height())));
    QCOMPARE(m_window->FrameState().Phase(), FramePhase::Finished);
}

int main(int argc, char* argv[])
{
    // The program's default error box, so that an error raised in a handler
    // is reported as the program reports it.
    VelunorApplication app(argc, argv);
    TestHoopWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hoopwindow.moc"
