#include "pacman/TfmPacMan.h"

#include "AppError.h"
#include "Data.h"
#include "DbError.h"
#include "Define.h"
#include "FileNames.h"
#include "LabyrinthStore.h"
#include "MessageTable.h"
#include "frame/PaintBox.h"
#include "frame/Sound.h"
#include "pacman/PacManLevel.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QTimer>

TfmPacMan* fmPacMan = nullptr;

TfmPacMan* CreatePacManWindow(QWidget* parent)
{
    fmPacMan = new TfmPacMan(nullptr, parent);
    QObject::connect(fmPacMan, &QObject::destroyed, [] { fmPacMan = nullptr; });
    return fmPacMan;
}

namespace {

constexpr int Cell = PacManGame::CellSize;
const QSize SheetSize(PacManGame::AnimFrames* Cell, 4 * Cell);

QRect cellRect(int column, int row)
{
    return QRect(column * Cell, row * Cell, Cell, Cell);
}

// A picture of the installation, opaque as the cells are drawn; scaled to
// `size` should a replaced file have another one.
QImage readPicture(const char* fileName, QSize size)
{
    const QString path = ConfigResource(QLatin1String(fileName));
    QImage image(path);
    if (image.isNull())
        throw AppError(Msg::tr(Msg::FileMissing) + QDir::toNativeSeparators(path));
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

TfmPacMan::TfmPacMan(TAcqCgPodo* acquisition, QWidget* parent)
    : TfmGame(PacManFrame, acquisition, parent)
{
    setObjectName(QStringLiteral("fmPacMan"));
    setWindowTitle(tr("PacMan"));
    // The designed size: neither maximised nor resized.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(size());

    // A one-pixel lowered border: the panel of 739 x 451 holds the drawing
    // surface of 737 x 449.
    pSurface->setLineWidth(1);
    pbSurface->hide();
    imgWork = new TPaintBox(pSurface);
    imgWork->setObjectName(QStringLiteral("imgWork"));
    imgWork->setAttribute(Qt::WA_OpaquePaintEvent);
    imgWork->setGeometry(pSurface->contentsRect());
    imgWork->OnPaint = [this](QPainter& painter) { paintWork(painter); };
    // The frame takes presses on pSurface (its filter watches the panel);
    // here they do nothing, as on the panel itself.
    imgWork->setAttribute(Qt::WA_TransparentForMouseEvents);

    // FormCreate: the memory image on black.
    imgMem = QImage(PacManGame::SurfaceSize, QImage::Format_RGB32);
    imgMem.fill(Qt::black);

    // The score beside the level selector, where a window that keeps its
    // size shows it.
    lScore->move(cbLevel->geometry().right() + 30, lScore->y());
    lPoints->move(lScore->geometry().right() + 6, lPoints->y());

    // Only a receiver of keys: it takes the window's colour.
    ForKey = new QListWidget(this);
    ForKey->setObjectName(QStringLiteral("ForKey"));
    ForKey->setFrameShape(QFrame::NoFrame);
    ForKey->setGeometry(216, 526, 12, 12);
    ForKey->setFocusPolicy(Qt::StrongFocus);
    QPalette keyPalette = ForKey->palette();
    keyPalette.setColor(QPalette::Base, keyPalette.color(QPalette::Window));
    ForKey->setPalette(keyPalette);
    ForKey->installEventFilter(this);
}

QStringList TfmPacMan::LevelNames() const
{
    return PacMan::Configs.Names();
}

void TfmPacMan::LoadLevel()
{
    // Nothing to lay out on before the drawing surface exists.
    if (!imgWork)
        return;
    // Start follows whether the chosen level can be played, also when it
    // cannot (the error then goes on to the default error box).
    try {
        loadLevel();
    } catch (...) {
        m_game.Clear();
        imgMem.fill(Qt::black);
        imgWork->update();
        lPoints->setText(QStringLiteral("0"));
        ApplyControls();
        throw;
    }
    ApplyControls();
}

void TfmPacMan::loadLevel()
{
    // The selected name is looked up in the level list, so the order of the
    // selector never has to match the list's.
    const PacMan::TConfig* level =
        PacMan::Configs.At(PacMan::Configs.IndexOf(cbLevel->currentText()));
    m_game.Clear();
    if (cbLevel->currentIndex() < 0 || !level) {
        imgMem.fill(Qt::black);
        imgWork->update();
        return;
    }
    loadPictures();
    fetchLabyrinth(*level);
    m_game.LoadLevel(*level, pSurface->size(), pSurface->contentsRect().size());
    Timer->setInterval(m_game.StepPeriodMs());
    drawMaze();
    imgWork->update();
    lPoints->setText(m_game.PointsText());
}

void TfmPacMan::fetchLabyrinth(const PacMan::TConfig& level)
{
    if (!F_Data || level.MazeFile.isEmpty())
        return;
    try {
        FetchLabyrinthFile(*F_Data->DB, level.Key, level.MazeFile);
    } catch (const EDBEngineError& error) {
        // A server that cannot be reached: the labyrinth this workstation
        // wrote last is played, when there is one.
        const QFileInfo file(level.MazeFile);
        if (!QFileInfo::exists(ResolveFileName(file.path(), file.fileName())))
            throw;
        WriteLog(QStringLiteral("labyrinth of level %1 played from %2: %3")
                     .arg(level.Key)
                     .arg(QDir::toNativeSeparators(level.MazeFile), error.message()));
    }
}

void TfmPacMan::loadPictures()
{
    imgPoints = readPicture(PacMan::PictureFile::Dot, QSize(Cell, Cell));
    imgPacGum = readPicture(PacMan::PictureFile::PacGum, QSize(Cell, Cell));
    imgMur = readPicture(PacMan::PictureFile::Wall, QSize(Cell, Cell));
    imgPac = readPicture(PacMan::PictureFile::Sheet, SheetSize);
}

void TfmPacMan::drawCell(QPainter& painter, int column, int row)
{
    const QRect box = cellRect(column, row);
    switch (m_game.Map().At(column, row)) {
    case PacMan::Cell::Dot:
        painter.drawImage(box, imgPoints);
        break;
    case PacMan::Cell::PacGum:
        painter.drawImage(box, imgPacGum);
        break;
    case PacMan::Cell::Wall:
        painter.drawImage(box, imgMur);
        break;
    case PacMan::Cell::Empty:
        painter.fillRect(box, Qt::black);
        break;
    }
}

void TfmPacMan::drawMaze()
{
    imgMem.fill(Qt::black);
    QPainter painter(&imgMem);
    for (int row = 0; row < PacMan::Rows; ++row) {
        for (int column = 0; column < PacMan::Columns; ++column)
            drawCell(painter, column, row);
    }
}

void TfmPacMan::GameStep()
{
    const QRect before = m_game.PacBox();
    const PacManGame::StepResult step = m_game.GameStep(SurfaceX, SurfaceY);
    if (step.Refilled) {
        drawMaze();
        imgWork->update();
    } else {
        if (step.OnCell && PacMan::CellMap::Inside(step.Cell.x(), step.Cell.y())) {
            QPainter painter(&imgMem);
            drawCell(painter, step.Cell.x(), step.Cell.y());
        }
        // Only where the pac-man was and is: the rest of the surface stands.
        QRegion dirty(before);
        dirty += m_game.PacBox();
        imgWork->update(dirty);
    }
    switch (step.Eaten) {
    case PacMan::Cell::Dot:
        PlaySoundFile(QLatin1String(SoundFile::Points));
        lPoints->setText(m_game.PointsText());
        break;
    case PacMan::Cell::PacGum:
        PlaySoundFile(QLatin1String(SoundFile::PacGum));
        lPoints->setText(m_game.PointsText());
        break;
    case PacMan::Cell::Wall:
    case PacMan::Cell::Empty:
        break;
    }
}

void TfmPacMan::SecondsTick()
{
    if (m_game.MinuteTick())
        EndTrial();
}

void TfmPacMan::paintWork(QPainter& painter)
{
    // The surface beyond the labyrinth is black, as the paint box is.
    const QRect maze(QPoint(0, 0), PacManGame::MazeSize);
    painter.fillRect(imgWork->rect(), Qt::black);
    painter.drawImage(maze, imgMem, maze);
    if (m_game.HasLevel() && m_game.PacShown()) {
        const QRect frame(m_game.AnimFrame() * Cell, int(m_game.CurrentDirection()) * Cell, Cell,
                          Cell);
        painter.drawImage(m_game.PacBox(), imgPac, frame);
        ReportPainted(m_game.PacBox());
    }
}

void TfmPacMan::AfterStart()
{
    if (ForKey)
        ForKey->setFocus();
}

void TfmPacMan::AfterStop()
{
    btStart->setFocus();
}

void TfmPacMan::ForKeyKeyDown(int key)
{
    if (!FrameState().TimersOn())
        return;
    switch (key) {
    case Qt::Key_Left:
        m_game.SetWantedDirection(PacManGame::Left);
        break;
    case Qt::Key_Up:
        m_game.SetWantedDirection(PacManGame::Up);
        break;
    case Qt::Key_Right:
        m_game.SetWantedDirection(PacManGame::Right);
        break;
    case Qt::Key_Down:
        m_game.SetWantedDirection(PacManGame::Down);
        break;
    default:
        break;
    }
}

bool TfmPacMan::eventFilter(QObject* watched, QEvent* event)
{
    // The frame's filter on pSurface runs from the frame's set-up on: the
    // controls of this window may not be there yet.
    if (imgWork && watched == pSurface && event->type() == QEvent::Resize)
        imgWork->setGeometry(pSurface->contentsRect());
    if (ForKey && watched == ForKey && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape stays the window's: it presses Stop during a trial.
        if (key->key() == Qt::Key_Escape) {
            keyPressEvent(key);
            return true;
        }
        ForKeyKeyDown(key->key());
        return true;
    }
    return TfmGame::eventFilter(watched, event);
}
