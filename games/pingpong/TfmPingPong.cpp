#include "pingpong/TfmPingPong.h"

#include "AcqCgPodo.h"
#include "AppError.h"
#include "Data.h"
#include "Define.h"
#include "MessageTable.h"
#include "SurfaceMapping.h"
#include "TF_Confirm.h"
#include "TfmColor.h"
#include "frame/PaintBox.h"
#include "frame/Pictures.h"
#include "frame/Sound.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

TfmPingPong* fmPingPong = nullptr;

TfmPingPong* CreatePingPongWindow(QWidget* parent)
{
    fmPingPong = new TfmPingPong(nullptr, parent);
    QObject::connect(fmPingPong, &QObject::destroyed, [] { fmPingPong = nullptr; });
    return fmPingPong;
}

namespace {

// The playfield as designed: a little higher and further in than the other
// games', below the spare balls.
constexpr QPoint PlayfieldCorner(24, 48);
constexpr int LifeTop = 8;

// CgX as a whole number for Label1; a wild sample is shown as it is.
QString roundedText(float value)
{
    if (!std::isfinite(value) || std::fabs(value) > float(SurfaceLimit))
        return QString::number(value);
    return QString::number(RoundHalfEven(double(value)));
}

void setTextIfChanged(QLabel* label, const QString& text)
{
    // Setting the same text would still lay the label out again.
    if (label->text() != text)
        label->setText(text);
}

} // namespace

TfmPingPong::TfmPingPong(TAcqCgPodo* acquisition, QWidget* parent)
    : TfmGame(PingPongFrame, acquisition, parent)
{
    setObjectName(QStringLiteral("fmPingPong"));
    setWindowTitle(tr("Ping Pong"));

    pSurface->move(PlayfieldCorner);
    // The playfield paints its own background: a step repaints the ball's
    // and the bat's boxes without the panel beneath.
    pbSurface->setAttribute(Qt::WA_OpaquePaintEvent);

    Label1 = new QLabel(QStringLiteral("0"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("0"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // The readouts change on every step: plain text in a box of fixed size,
    // so that a new text repaints the label alone.
    for (QLabel* readout : {Label1, Label2}) {
        readout->setFixedSize(60, 20);
        readout->setTextFormat(Qt::PlainText);
        readout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    for (int i = 0; i < PingPong::MaxBalls; ++i) {
        auto* life = new QLabel(this);
        life->setObjectName(QStringLiteral("imLive_%1").arg(i));
        life->setFixedSize(PingPongGame::BallSize);
        life->setScaledContents(true);
        life->hide();
        imLive[std::size_t(i)] = life;
    }

    // The restart after a lost ball or a Yes; the steps run on Timer alone.
    TimerRestart = new QTimer(this);
    TimerRestart->setObjectName(QStringLiteral("TimerRestart"));
    TimerRestart->setSingleShot(true);
    TimerRestart->setTimerType(Qt::PreciseTimer);
    connect(TimerRestart, &QTimer::timeout, this, &TfmPingPong::TimerRestartTimer);

    PlaceLivesAndReadouts();
    FormResize();
}

QStringList TfmPingPong::LevelNames() const
{
    return PingPong::Configs.Names();
}

void TfmPingPong::LoadLevel()
{
    // Start follows whether the chosen level can be played, also when it
    // cannot (the error then goes on to the default error box).
    try {
        loadLevel();
    } catch (...) {
        ShowLives();
        ApplyControls();
        throw;
    }
    ApplyControls();
}

void TfmPingPong::loadLevel()
{
    // The selected name is looked up in the level list, so the order of
    // the selector never has to match the list's.
    const PingPong::TConfig* level =
        PingPong::Configs.At(PingPong::Configs.IndexOf(cbLevel->currentText()));
    pbSurface->update();
    if (cbLevel->currentIndex() < 0 || !level) {
        m_game.Clear();
        ShowLives();
        return;
    }
    // A stored level beyond what its editor takes is not played. The rules
    // class lays any level out (its tests play single rules on still balls
    // and empty walls); the window plays only the levels in range.
    if (const QString problem = PingPong::Problem(*level); !problem.isEmpty()) {
        m_game.Clear();
        throw AppError(Msg::tr(Msg::LevelUnplayable).arg(level->Name, problem));
    }
    // Throws when the brick picture is missing or unreadable: the level is
    // then not laid out (Start stays disabled), the default error box shows
    // it and the handler that ran LoadLevel stops here.
    m_game.LoadLevel(*level, pSurface->size());
    ShowLives();
    lPoints->setText(m_game.PointsText());
}

void TfmPingPong::ShowLives()
{
    const QPixmap& ball = Scaled(m_ballPicture, QLatin1String(PictureFile::PingPongBall),
                                 PingPongGame::BallSize, true);
    for (int i = 0; i < PingPong::MaxBalls; ++i) {
        QLabel* life = imLive[std::size_t(i)];
        if (!life)
            continue;
        if (life->pixmap().cacheKey() != ball.cacheKey())
            life->setPixmap(ball);
        life->setVisible(m_game.HasLevel() && m_game.LifeVisible(i));
    }
}

void TfmPingPong::PlaceLivesAndReadouts()
{
    // A resize may arrive while the window is built: what exists is placed.
    const int W = width();
    const int H = height();
    for (int i = 0; i < PingPong::MaxBalls; ++i) {
        if (QLabel* life = imLive[std::size_t(i)])
            life->move(W - (i + 1) * life->width() - 30, LifeTop);
    }
    if (!Label1 || !Label2 || !btStop)
        return;
    // Beside Stop, on the buttons' line.
    const int top = H - btStop->height() - 50 + (btStop->height() - Label1->height()) / 2;
    Label1->move(btStop->x() + btStop->width() + 20, top);
    Label2->move(Label1->x() + Label1->width() + 10, top);
}

void TfmPingPong::resizeEvent(QResizeEvent* event)
{
    // The spare balls and readouts first: the frame's resize ends with
    // LoadLevel, which may raise.
    PlaceLivesAndReadouts();
    TfmGame::resizeEvent(event);
}

void TfmPingPong::Repaint(const QRect& box)
{
    // One pixel more on each side: the pictures are drawn smoothed.
    pbSurface->update(box.translated(-pbSurface->pos()).adjusted(-1, -1, 1, 1));
}

void TfmPingPong::GameStep()
{
    TAcqCgPodo* thread = acquisition();
    const float cgX = thread ? thread->CgX.load() : 0.0f;
    setTextIfChanged(Label1, roundedText(cgX));
    setTextIfChanged(Label2, QString::number(SurfaceX));
    if (!m_game.HasLevel())
        return;

    // Only what moved is painted again.
    const QRect ballBefore = m_game.Ball().Bounds;
    const bool ballShownBefore = m_game.Ball().Visible;
    std::array<bool, PingPong::MaxBricks> shownBefore{};
    for (int i = 0; i < PingPong::MaxBricks; ++i)
        shownBefore[std::size_t(i)] = m_game.Brick(i).Visible;

    const PingPongGame::Step step = m_game.GameStep();

    if (ballShownBefore)
        Repaint(ballBefore);
    Repaint(m_game.Ball().Bounds);
    for (int i = 0; i < PingPong::MaxBricks; ++i) {
        if (m_game.Brick(i).Visible != shownBefore[std::size_t(i)])
            Repaint(m_game.Brick(i).Bounds);
    }
    setTextIfChanged(lPoints, m_game.PointsText());

    // The step ends with the bat, also after a lost ball.
    if (step != PingPongGame::Step::Playing)
        BallLost(step);
    const QRect batBefore = m_game.Bat().Bounds;
    m_game.MoveBat(SurfaceX, cgX);
    if (m_game.Bat().Bounds != batBefore) {
        Repaint(batBefore);
        Repaint(m_game.Bat().Bounds);
    }
}

void TfmPingPong::BallLost(PingPongGame::Step step)
{
    const bool over = step == PingPongGame::Step::GameOver;
    // The trial's samples run on through the pause after a lost ball: only
    // the end of the game stops acquisition.
    if (over) {
        if (TAcqCgPodo* thread = acquisition())
            thread->StopAcq();
    }
    Timer->stop();
    ShowLives();
    PlaySoundFile(EndSound());
    if (over) {
        EndTrial();
        return;
    }
    // The window stays alive during the pause: it repaints, and Stop ends
    // the trial there as anywhere else.
    m_pending = Pending::Serve;
    TimerRestart->start(ServePauseMs);
}

void TfmPingPong::TimerRestartTimer()
{
    if (FrameState().Phase() != FramePhase::Running) {
        m_pending = Pending::None;
        return;
    }
    switch (m_pending) {
    case Pending::Serve:
        m_game.ShowBall();
        Repaint(m_game.Ball().Bounds);
        m_pending = Pending::Resume;
        TimerRestart->start(RestartDelayMs);
        break;
    case Pending::Resume:
        m_pending = Pending::None;
        Resume();
        break;
    case Pending::None:
        break;
    }
}

void TfmPingPong::Resume()
{
    // The frame's Start refuses while a trial runs: the game goes on here,
    // with the step clock as Start starts it. Acquisition runs already.
    StartTimers();
}

void TfmPingPong::EndTrial()
{
    GameFrameState& state = MutableFrameState();
    if (state.Phase() != FramePhase::Running)
        return;
    // Acquisition stopped and the end sound started with the last ball.
    StopTimers();
    state.TrialEnded();
    ApplyControls();
    // A failed write leaves here for the default error box: no question,
    // timers off, Stop enabled.
    SaveTrial();

    const bool again = Confirm()->ShowModal(Msg::tr(Msg::GameOverPlayAgain)) == TF_Confirm::Yes;
    state.GameOverAnswered(again);
    ApplyControls();
    if (!again)
        return;
    LoadLevel();
    // A new trial: its samples from here, acquisition with them. A lost
    // ball's restart (Resume) goes on with the trial's recording instead.
    BeginTrialRecording();
    if (TAcqCgPodo* thread = acquisition())
        thread->StartAcq();
    m_pending = Pending::Resume;
    TimerRestart->start(RestartDelayMs);
}

void TfmPingPong::StopTimers()
{
    TfmGame::StopTimers();
    if (TimerRestart)
        TimerRestart->stop();
    m_pending = Pending::None;
}

void TfmPingPong::StartTimers()
{
    // The step period is a setting of the program INI, read at start.
    Timer->setInterval(std::max(1, refresh));
    TfmGame::StartTimers();
}

const QPixmap& TfmPingPong::Scaled(ScaledPicture& cache, const QString& file, QSize size,
                                   bool transparent)
{
    if (cache.File != file || cache.Size != size || cache.Pixmap.isNull()) {
        const QPixmap picture = transparent ? GamePicture(file) : OpaqueGamePicture(file);
        cache.File = file;
        cache.Size = size;
        cache.Pixmap = picture.isNull() || size.isEmpty()
                           ? QPixmap()
                           : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return cache.Pixmap;
}

void TfmPingPong::PaintSurface(QPainter& painter)
{
    painter.fillRect(pbSurface->geometry(), pSurface->palette().color(QPalette::Window));
    if (!m_game.HasLevel())
        return;
    for (int i = 0; i < m_game.BrickCount(); ++i) {
        const Sprite& brick = m_game.Brick(i);
        if (!brick.Visible)
            continue;
        const QPixmap& picture = Scaled(m_brickPicture, brick.Picture, brick.Bounds.size(), false);
        if (!picture.isNull())
            painter.drawPixmap(brick.Bounds.topLeft(), picture);
        else
            painter.fillRect(brick.Bounds, ToQColor(m_game.Level().BrickColor));
    }

    // The bat and the ball belong to the window: should their files be
    // missing from an installation, plain shapes keep the game playable.
    const Sprite& bat = m_game.Bat();
    const QPixmap& batPicture =
        Scaled(m_batPicture, QLatin1String(PictureFile::Bat), bat.Bounds.size(), true);
    if (!batPicture.isNull()) {
        painter.drawPixmap(bat.Bounds.topLeft(), batPicture);
    } else {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(200, 40, 40));
        painter.drawRect(bat.Bounds.adjusted(0, 0, -1, -1));
    }

    const Sprite& ball = m_game.Ball();
    if (ball.Visible) {
        const QPixmap& ballPicture = Scaled(m_ballPicture, QLatin1String(PictureFile::PingPongBall),
                                            ball.Bounds.size(), true);
        if (!ballPicture.isNull()) {
            painter.drawPixmap(ball.Bounds.topLeft(), ballPicture);
        } else {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(QColor(255, 140, 0));
            painter.drawEllipse(ball.Bounds.adjusted(1, 1, -1, -1));
        }
    }
    ReportPainted(bat.Bounds);
}
