#include "hoop/TfmHoolaHoop.h"

#include "AcqCgPodo.h"
#include "TF_Confirm.h"
#include "TfmColor.h"
#include "frame/PaintBox.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVarLengthArray>

TfmHoolaHoop* fmHoolaHoop = nullptr;

TfmHoolaHoop* CreateHoolaHoopWindow(QWidget* parent)
{
    fmHoolaHoop = new TfmHoolaHoop(nullptr, parent);
    QObject::connect(fmHoolaHoop, &QObject::destroyed, [] { fmHoolaHoop = nullptr; });
    return fmHoolaHoop;
}

namespace {

// Keeps the shared question dialog at the top of the screen, centred
// across it, for as long as it lives; then puts it back in the middle of
// the screen for the questions that follow.
class QuestionAtTop
{
public:
    explicit QuestionAtTop(QWidget* question, QWidget* window) : m_question(question)
    {
        QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        m_area = screen ? screen->availableGeometry() : QRect();
        if (m_area.isValid())
            m_question->move(m_area.center().x() - m_question->width() / 2, m_area.top());
    }
    ~QuestionAtTop()
    {
        if (!m_area.isValid())
            return;
        QRect middle(QPoint(), m_question->size());
        middle.moveCenter(m_area.center());
        m_question->move(middle.topLeft());
    }
    QuestionAtTop(const QuestionAtTop&) = delete;
    QuestionAtTop& operator=(const QuestionAtTop&) = delete;

private:
    QWidget* m_question;
    QRect m_area;
};

} // namespace

TfmHoolaHoop::TfmHoolaHoop(TAcqCgPodo* acquisition, QWidget* parent)
    : TfmGame(HulaHoopFrame, acquisition, parent)
{
    setObjectName(QStringLiteral("fmHoolaHoop"));
    setWindowTitle(tr("HoolaHoop"));
    btQuit->setText(tr("Quit"));
    // The caption beside the counter appears with the score only.
    lScore->hide();
}

QStringList TfmHoolaHoop::LevelNames() const
{
    return HulaHoop::Configs.Names();
}

void TfmHoolaHoop::LoadLevel()
{
    // The selected name is looked up in the level list, so the order of
    // the selector never has to match the list's.
    const HulaHoop::TConfig* level =
        HulaHoop::Configs.At(HulaHoop::Configs.IndexOf(cbLevel->currentText()));
    if (cbLevel->currentIndex() < 0 || !level)
        m_game.Clear();
    else
        m_game.LoadLevel(*level);
    ligneHor->setVisible(m_game.GridVisible());
    ligneVert->setVisible(m_game.GridVisible());
    lPoints->setText(m_game.PointsText());
    lScore->hide();
    pbSurface->update();
}

void TfmHoolaHoop::GameStep()
{
    // The sample is read again after the mapping: its raw X is kept with
    // the sample (a newer one may have arrived meanwhile).
    TAcqCgPodo* thread = acquisition();
    const float x = thread ? thread->CgX.load() : 0.0f;
    const float y = thread ? thread->CgY.load() : 0.0f;
    const int before = m_game.SampleCount();
    const bool over = m_game.GameStep(SurfaceX, SurfaceY, x, y, pSurface->size());
    if (m_game.SampleCount() != before)
        updateNewestRay();
    if (!over)
        return;
    // The score first: the trial row stores what lPoints shows.
    m_game.Finish();
    lPoints->setText(m_game.PointsText());
    lScore->show();
    pbSurface->update();
    EndTrial();
}

void TfmHoolaHoop::SecondsTick()
{
    m_game.SecondsTick();
    lPoints->setText(m_game.PointsText());
}

void TfmHoolaHoop::EndTrial()
{
    const QuestionAtTop placed(Confirm(), this);
    TfmGame::EndTrial();
}

void TfmHoolaHoop::updateNewestRay()
{
    const QSize field = pSurface->size();
    const QPoint end = HoopGame::RayEnd(m_game.Samples().back(), field);
    const QRect ray = QRect(HoopGame::Middle(field), end).normalized().adjusted(-1, -1, 1, 1);
    // Only that strip is painted again: the other rays are where they were.
    pbSurface->update(ray.translated(-pbSurface->pos()).intersected(pbSurface->rect()));
}

void TfmHoolaHoop::PaintSurface(QPainter& painter)
{
    const std::vector<HoopGame::HoopSample>& samples = m_game.Samples();
    if (samples.empty())
        return;
    const QSize field = pSurface->size();
    QPen pen(ToQColor(m_game.SurfaceColor()));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QPoint middle = HoopGame::Middle(field);
    QVarLengthArray<QLine, 512> lines;
    lines.reserve(qsizetype(samples.size()));
    for (const HoopGame::HoopSample& sample : samples)
        lines.append(QLine(middle, HoopGame::RayEnd(sample, field)));
    painter.drawLines(lines.constData(), int(lines.size()));

    // The outline: each sample joined to the next in angular order, the
    // last one not back to the first.
    const std::vector<int>& outline = m_game.Outline();
    if (outline.size() >= 2) {
        QVarLengthArray<QPoint, 512> points;
        points.reserve(qsizetype(outline.size()));
        for (const int s : outline)
            points.append(HoopGame::OutlinePoint(samples[std::size_t(s)], field));
        painter.drawPolyline(points.constData(), int(points.size()));
    }
    ReportPainted(QRect(lines.back().p2(), QSize(1, 1)));
}
