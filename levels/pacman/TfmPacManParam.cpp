#include "pacman/TfmPacManParam.h"
#include "ui_TfmPacManParam.h"

#include "AppError.h"
#include "DBControls.h"
#include "Data.h"
#include "DbError.h"
#include "Define.h"
#include "FileNames.h"
#include "LabyrinthStore.h"
#include "MessageTable.h"
#include "Messages.h"
#include "ParamCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

TfmPacManParam* fmPacManParam = nullptr;

namespace {

constexpr int Cell = TLabyrinthImage::CellSize;

// A cell drawn here, for an installation that lacks the picture: the editor
// stays usable, and the game reports the missing file when it is played.
QImage paintedCell(PacMan::Cell cell)
{
    QImage image(Cell, Cell, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (cell) {
    case PacMan::Cell::Wall:
        p.setPen(QPen(QColor(0, 255, 255), 2));
        p.drawRect(QRectF(1, 1, Cell - 2, Cell - 2));
        break;
    case PacMan::Cell::Dot:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 180));
        p.drawEllipse(QPointF(Cell / 2.0, Cell / 2.0), 2.5, 2.5);
        break;
    case PacMan::Cell::PacGum:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 0));
        p.drawEllipse(QPointF(Cell / 2.0, Cell / 2.0), 7, 7);
        break;
    case PacMan::Cell::Empty:
        break;
    }
    return image;
}

QImage cellPicture(const char* fileName, PacMan::Cell cell)
{
    const QImage image(ConfigResource(QLatin1String(fileName)));
    if (image.isNull())
        return paintedCell(cell);
    return image.convertToFormat(QImage::Format_RGB32)
        .scaled(Cell, Cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// ---------------------------------------------------------------- TLabyrinthImage

TLabyrinthImage::TLabyrinthImage(QWidget* parent)
    : QWidget(parent), m_picture(PictureSize, QImage::Format_RGB32)
{
    setFixedSize(PictureSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture.fill(Qt::black);
}

void TLabyrinthImage::DrawCell(int column, int row, const QImage& picture)
{
    if (!PacMan::CellMap::Inside(column, row))
        return;
    const QRect box(column * CellSize, row * CellSize, CellSize, CellSize);
    QPainter painter(&m_picture);
    painter.drawImage(box, picture);
    update(box);
}

void TLabyrinthImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void TLabyrinthImage::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(event);
}

void TLabyrinthImage::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(event);
}

void TLabyrinthImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event);
}

// ---------------------------------------------------------------- TfmPacManParam

TfmPacManParam::TfmPacManParam(QWidget* parent)
    : TLevelEditor(PacMan::GameType, tr("Parameters of PacMan"), tr("Delete"), parent),
      ui(std::make_unique<Ui::TfmPacManParam>())
{
    setObjectName(QStringLiteral("fmPacManParam"));

    pParam = new QFrame(this);
    ui->setupUi(pParam);
    imgWork = ui->imgWork;
    btPoints = ui->btPoints;
    btGum = ui->btGum;
    btFond = ui->btFond;
    btClearAll = ui->btClearAll;
    cbVert = ui->cbVert;
    cbHor = ui->cbHor;
    cbAcqTime = ui->cbAcqTime;
    cbSon = ui->cbSon;
    cbSpeed = ui->cbSpeed;
    cbPosition = ui->cbPosition;

    // Kept with every level but not offered to the user.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{ui->lSon, cbSon, ui->lPosition, cbPosition})
        hidden->hide();

    for (QComboBox* box : pParam->findChildren<QComboBox*>()) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->clearEditText();
    }
    cbPosition->setCurrentIndex(PacMan::TopLeft);
    BindNumberBox(cbAcqTime);
    BindNumberBox(cbSpeed);

    for (QToolButton* button : {btPoints, btGum, btFond})
        connect(button, &QToolButton::clicked, this, [this, button] { btImageClick(button); });
    connect(btClearAll, &QPushButton::clicked, this, [this] { btClearAllClick(); });
    imgWork->OnMouseDown = [this](QMouseEvent* event) { imgWorkMouseDown(event); };
    imgWork->OnMouseMove = [this](QMouseEvent* event) { imgWorkMouseMove(event); };
    imgWork->OnMouseUp = [this](QMouseEvent* event) { imgWorkMouseUp(event); };

    SetupFrame(pParam, ui->T_Code);

    // Only a finished editor becomes the global one: SetupFrame reads the
    // level table and may raise, and no destructor would then take a
    // pointer set earlier back.
    if (!fmPacManParam)
        fmPacManParam = this;
}

TfmPacManParam::~TfmPacManParam()
{
    if (fmPacManParam == this)
        fmPacManParam = nullptr;
}

void TfmPacManParam::RebuildLevelList(const QList<LevelRow>& rows)
{
    PacMan::Configs.Rebuild(rows, PacMan::Decode);
}

void TfmPacManParam::FetchLabyrinths()
{
    if (!KeepsLabyrinths(*F_Data->DB))
        return;
    for (const PacMan::TConfig& level : PacMan::Configs.Configs()) {
        if (level.MazeFile.isEmpty())
            continue;
        try {
            FetchLabyrinthFile(*F_Data->DB, level.Key, level.MazeFile);
        } catch (const AppError& error) {
            // Tried again when the level is played or edited.
            WriteLog(QStringLiteral("labyrinth of level %1 not fetched: %2")
                         .arg(level.Key)
                         .arg(error.message()));
        }
    }
}

void TfmPacManParam::PrepareForm()
{
    FetchLabyrinths();
    imgPts = cellPicture(PacMan::PictureFile::Dot, PacMan::Cell::Dot);
    imgGum = cellPicture(PacMan::PictureFile::PacGum, PacMan::Cell::PacGum);
    imgFond = cellPicture(PacMan::PictureFile::Wall, PacMan::Cell::Wall);
    btPoints->setIcon(QIcon(QPixmap::fromImage(imgPts)));
    btGum->setIcon(QIcon(QPixmap::fromImage(imgGum)));
    btFond->setIcon(QIcon(QPixmap::fromImage(imgFond)));
    setBrush(PacMan::Cell::Dot);
    showMap(PacMan::CellMap());
}

// ---------------------------------------------------------------- drawing

const QImage& TfmPacManParam::pictureOf(PacMan::Cell cell) const
{
    switch (cell) {
    case PacMan::Cell::Dot:
        return imgPts;
    case PacMan::Cell::PacGum:
        return imgGum;
    case PacMan::Cell::Wall:
    case PacMan::Cell::Empty: // no brush puts it down
        break;
    }
    return imgFond;
}

void TfmPacManParam::setBrush(PacMan::Cell cell)
{
    m_brush = cell;
}

void TfmPacManParam::showMap(const PacMan::CellMap& map)
{
    imgPlan = map;
    for (int row = 0; row < PacMan::Rows; ++row) {
        for (int column = 0; column < PacMan::Columns; ++column)
            imgWork->DrawCell(column, row, pictureOf(map.At(column, row)));
    }
}

void TfmPacManParam::putCell(int column, int row)
{
    // Outside the labyrinth: clipped away, and not part of the plan.
    if (!PacMan::CellMap::Inside(column, row))
        return;
    imgWork->DrawCell(column, row, pictureOf(m_brush));
    imgPlan.Set(column, row, m_brush);
}

void TfmPacManParam::PaintCell(int X, int Y)
{
    // Truncating divisions, as the pixel lies: a pointer dragged just past
    // the left or top edge still paints column or row 0.
    int c = X / Cell;
    int r = Y / Cell;
    putCell(c, r);
    if (cbVert->isChecked()) {
        r = PacMan::Rows - 1 - r;
        putCell(c, r);
    }
    if (cbHor->isChecked()) {
        c = PacMan::Columns - 1 - c;
        putCell(c, r);
    }
    // Both mirrors: the fourth corner.
    if (cbVert->isChecked() && cbHor->isChecked())
        putCell(c, PacMan::Rows - 1 - r);
}

void TfmPacManParam::btImageClick(QObject* Sender)
{
    switch (Sender->property("tag").toInt()) {
    case 0:
        setBrush(PacMan::Cell::Dot);
        break;
    case 1:
        setBrush(PacMan::Cell::PacGum);
        break;
    case 2:
        setBrush(PacMan::Cell::Wall);
        break;
    default:
        break;
    }
}

void TfmPacManParam::btClearAllClick()
{
    showMap(PacMan::CellMap());
    setBrush(PacMan::Cell::Dot);
    // The pressed button shows the brush: left on the wall button, it
    // would promise walls while the strokes put dots.
    btPoints->setChecked(true);
}

void TfmPacManParam::imgWorkMouseDown(QMouseEvent* event)
{
    m_drawing = true;
    const QPoint at = event->position().toPoint();
    PaintCell(at.x(), at.y());
}

void TfmPacManParam::imgWorkMouseMove(QMouseEvent* event)
{
    if (!m_drawing)
        return;
    const QPoint at = event->position().toPoint();
    PaintCell(at.x(), at.y());
}

void TfmPacManParam::imgWorkMouseUp(QMouseEvent*)
{
    m_drawing = false;
}

// ---------------------------------------------------------------- files

void TfmPacManParam::LoadMazeFile(const QString& file)
{
    const PacMan::LabyrinthFile::ReadResult read = PacMan::LabyrinthFile::Read(file);
    switch (read.status) {
    case PacMan::LabyrinthFile::Status::Ok:
        showMap(read.Map);
        return;
    case PacMan::LabyrinthFile::Status::Short:
        // The rows it has, so that the therapist can complete the drawing
        // and Validate writes it whole.
        showMap(read.Map);
        ShowMessage(Msg::tr(Msg::LevelUnreadable).arg(CurrentLevelName(), read.Problem));
        return;
    case PacMan::LabyrinthFile::Status::Missing:
        // The drawing of the level shown before is no drawing of this one:
        // shown, Validate would store it as this level's labyrinth.
        showMap(PacMan::CellMap());
        ShowMessage(Msg::tr(Msg::ConfigProblems) + QStringLiteral("PacMan"));
        return;
    case PacMan::LabyrinthFile::Status::Unreadable:
        showMap(PacMan::CellMap());
        ShowMessage(Msg::tr(Msg::LevelUnreadable).arg(CurrentLevelName(), read.Problem));
        return;
    }
}

void TfmPacManParam::SaveMazeFile(const QString& file) const
{
    PacMan::LabyrinthFile::Write(file, imgPlan);
}

// ---------------------------------------------------------------- PARAM

void TfmPacManParam::ShowNoRow()
{
    showMap(PacMan::CellMap());
}

void TfmPacManParam::ApplyNewDefaults()
{
    cbPosition->setCurrentIndex(PacMan::TopLeft);
    showMap(PacMan::CellMap());
}

void TfmPacManParam::FillHiddenBoxes()
{
    // A hand-edited corner beyond the list leaves the hidden box empty;
    // nobody could fill it, and Validate would refuse the level for good.
    if (cbPosition->currentIndex() < 0)
        cbPosition->setCurrentIndex(PacMan::TopLeft);
}

void TfmPacManParam::ShowParam(const QString& param)
{
    namespace F = PacMan::Field;
    ParamCodec::Reader reader(param, F::Count, F::CountWithoutPosition);
    const auto check = [&] {
        if (!reader.ok())
            throw EConvertError(
                Msg::tr(Msg::LevelUnreadable).arg(CurrentLevelName(), reader.error()));
    };
    check();
    cbAcqTime->setCurrentText(reader.text(F::AcqTime));
    const bool son = reader.flag(F::Son);
    check();
    cbSon->setChecked(son);
    cbSpeed->setCurrentText(reader.text(F::Speed));
    cbPosition->setCurrentIndex(-1);
    if (reader.has(F::Position)) {
        const int position = reader.integer(F::Position);
        check();
        cbPosition->setCurrentIndex(position);
    } else {
        cbPosition->setCurrentIndex(PacMan::TopLeft);
    }

    const QString fichier = F_Data->tParamFICHIER->AsString();
    if (fichier.isEmpty()) {
        // A level whose labyrinth was never written: as a missing file.
        showMap(PacMan::CellMap());
        ShowMessage(Msg::tr(Msg::ConfigProblems) + QStringLiteral("PacMan"));
        return;
    }
    if (!PacMan::IsMazeFileName(fichier)) {
        // Never a file outside the configuration folder, nor one that is no
        // labyrinth.
        showMap(PacMan::CellMap());
        ShowMessage(Msg::tr(Msg::LevelUnreadable)
                        .arg(CurrentLevelName(), Msg::tr(Msg::MazeFileNameRefused).arg(fichier)));
        return;
    }
    try {
        // A server's labyrinth of the level, as this workstation's file.
        FetchLabyrinthFile(*F_Data->DB, F_Data->tParamPK_Param->AsInteger(),
                           ConfigPath + fichier);
    } catch (...) {
        showMap(PacMan::CellMap());
        throw;
    }
    LoadMazeFile(ConfigPath + fichier);
}

QString TfmPacManParam::BuildParam()
{
    return ParamCodec::Writer()
        .text(cbAcqTime->currentText())
        .flag(cbSon->isChecked())
        .text(cbSpeed->currentText())
        .integer(cbPosition->currentIndex())
        .result();
}

bool TfmPacManParam::CheckParams()
{
    namespace F = PacMan::Field;
    if (!CheckPlayable<PacMan::TConfig>(PacMan::Decode, PacMan::Ranges,
                                        {{F::AcqTime, cbAcqTime}, {F::Speed, cbSpeed}}))
        return false;
    if (!imgPlan.StartCell()) {
        ShowMessage(Msg::tr(Msg::MazeNeedsStartDot));
        return false;
    }
    return true;
}

void TfmPacManParam::AfterPost()
{
    // The key exists once the row is posted: the file is named after it,
    // and a server keeps the labyrinth under it. A labyrinth that cannot
    // be stored or written takes the row back with it, and the editor
    // stays in edit mode (the frame reports the error).
    tParam->Edit();
    const int key = F_Data->tParamPK_Param->AsInteger();
    const QString fichier = PacMan::MazeFileName(key);
    F_Data->tParamFICHIER->SetAsString(fichier);
    if (KeepsLabyrinths(*F_Data->DB))
        StoreLabyrinth(*F_Data->DB, key, PacMan::LabyrinthFile::Format(imgPlan));
    SaveMazeFile(ConfigPath + fichier);
    tParam->Post();
    tParam->FlushBuffers();
}

void TfmPacManParam::BeforeDelete()
{
    if (KeepsLabyrinths(*F_Data->DB))
        DeleteLabyrinth(*F_Data->DB, F_Data->tParamPK_Param->AsInteger());
    const QString fichier = F_Data->tParamFICHIER->AsString();
    // Only a labyrinth file of the configuration folder goes with a level;
    // whatever else a hand-edited row names stays where it is.
    if (!PacMan::IsMazeFileName(fichier))
        return;
    const QString path = ResolveFileName(ConfigPath, fichier);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    QFile file(path);
    if (!file.remove()) {
        throw AppError(Msg::tr(Msg::MazeFileNotDeleted)
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}
