#include "TfmTargetParam.h"
#include "ui_TfmTargetParam.h"

#include "Application.h"
#include "ColorBox.h"
#include "DBControls.h"
#include "DbError.h"
#include "MessageTable.h"
#include "ParamCodec.h"
#include "TfmColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

TfmTargetParam* fmTargetParam = nullptr;

namespace {

constexpr TColor DesignTargetColor = 16711935; // fuchsia

// The movement modes in which the character moves by the speed per step.
bool isDifferential(int movement)
{
    constexpr int Differential = 1;
    constexpr int DifferentialTrailing = 3;
    return movement == Differential || movement == DifferentialTrailing;
}

} // namespace

TfmTargetParam::TfmTargetParam(QWidget* parent)
    : TLevelEditor(Target::GameType, tr("Parameters of Target"), tr("Supprimer"), parent),
      ui(std::make_unique<Ui::TfmTargetParam>())
{
    setObjectName(QStringLiteral("fmTargetParam"));

    gbParam = new QGroupBox(this);
    ui->setupUi(gbParam);
    gbParam->setTitle(QString());
    sgGrille = ui->sgGrille;
    btClearAll = ui->btClearAll;
    btClearLast = ui->btClearLast;
    cbMovement = ui->cbMovement;
    cbGrid = ui->cbGrid;
    cbCenter = ui->cbCenter;
    cbDiag = ui->cbDiag;
    cbCible = ui->cbCible;
    cbSon = ui->cbSon;
    cbChenille = ui->cbChenille;
    cbPersSize = ui->cbPersSize;
    cbSpeed = ui->cbSpeed;
    lSpeed = ui->lSpeed;
    cbBallTime = ui->cbBallTime;
    cbBallSize = ui->cbBallSize;
    eTargetColor = ui->eTargetColor;
    eNbColor = ui->eNbColor;
    btTargetColor = ui->btTargetColor;
    btNumberColor = ui->btNumberColor;
    btPers = ui->btPers;

    PrepareGrid();

    // Controls kept with every level but not offered to the user.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             ui->lDiag, cbDiag, ui->lCible, cbCible, ui->lSon, cbSon, ui->lChenille, cbChenille,
             ui->lPersSize, cbPersSize, ui->lPersonnage, ui->T_Personnage, btPers})
        hidden->hide();
    // The speed box belongs to the differential modes only.
    ShowSpeedFor(-1);

    for (QComboBox* box : gbParam->findChildren<QComboBox*>()) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->clearEditText();
    }
    eTargetColor->SetColor(DesignTargetColor);
    // The numbers start in the colour of a window's background, taken as a
    // plain colour so that the game draws them as the editor shows them.
    eNbColor->SetColor(FromQColor(gbParam->palette().color(QPalette::Base)));

    for (QComboBox* box : {cbChenille, cbPersSize, cbSpeed, cbBallTime, cbBallSize})
        BindNumberBox(box);
    BindListOnlyBox(cbMovement);
    BindCharacterPicture(btPers, ui->T_Personnage);

    connect(btClearAll, &QPushButton::clicked, this, [this] { btClearAllClick(); });
    connect(btClearLast, &QPushButton::clicked, this, [this] { btClearLastClick(); });
    connect(cbMovement, &QComboBox::activated, this, [this] { cbMovementChange(); });
    connect(btTargetColor, &QPushButton::clicked, this, [this] { btTargetColorClick(); });
    connect(btNumberColor, &QPushButton::clicked, this, [this] { btNumberColorClick(); });

    SetupFrame(gbParam, ui->T_Code);

    // Only a finished editor becomes the global one: SetupFrame reads the
    // level table and may raise, and no destructor would then take a
    // pointer set earlier back.
    if (!fmTargetParam)
        fmTargetParam = this;
}

TfmTargetParam::~TfmTargetParam()
{
    if (fmTargetParam == this)
        fmTargetParam = nullptr;
}

void TfmTargetParam::RebuildLevelList(const QList<LevelRow>& rows)
{
    Target::Configs.Rebuild(rows, Target::Decode);
}

// ---------------------------------------------------------------- grid

void TfmTargetParam::PrepareGrid()
{
    for (QHeaderView* header : {sgGrille->horizontalHeader(), sgGrille->verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setDefaultSectionSize(CellSize);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    const int frame = 2 * sgGrille->frameWidth();
    sgGrille->setFixedSize(Target::GridSide * CellSize + frame,
                           Target::GridSide * CellSize + frame);

    QFont bold = sgGrille->font();
    bold.setBold(true);
    for (int row = 0; row < Target::GridSide; ++row) {
        for (int column = 0; column < Target::GridSide; ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setFont(bold);
            item->setForeground(ToQColor(NumberColor));
            item->setTextAlignment(Qt::AlignCenter);
            sgGrille->setItem(row, column, item);
        }
    }
    // A cell stands chosen from the start, as the keyboard needs one to move
    // from; giving it the focus then chooses nothing.
    sgGrille->setCurrentCell(0, 0);

    // A cell is chosen when the selection moves onto it (mouse or keys) and
    // when the cell already selected is clicked again. A click on another
    // cell brings both signals; the second finds the cell numbered.
    connect(sgGrille, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) {
                if (row >= 0 && column >= 0)
                    sgGrilleSelectCell(column, row);
            });
    connect(sgGrille, &QTableWidget::cellPressed, this,
            [this](int row, int column) { sgGrilleSelectCell(column, row); });
}

void TfmTargetParam::ShowCell(int cell)
{
    const int row = cell / Target::GridSide;
    const int column = cell % Target::GridSide;
    sgGrille->item(row, column)->setText(m_grid.Text(row, column));
}

void TfmTargetParam::ShowAllCells()
{
    for (int cell = 0; cell < Target::CellCount; ++cell)
        ShowCell(cell);
}

void TfmTargetParam::sgGrilleSelectCell(int ACol, int ARow)
{
    if (m_grid.Choose(ARow, ACol))
        ShowCell(Target::GridSide * ARow + ACol);
}

void TfmTargetParam::btClearLastClick()
{
    const int cell = m_grid.ClearLast();
    if (cell >= 0)
        ShowCell(cell);
}

void TfmTargetParam::btClearAllClick()
{
    m_grid.ClearAll();
    ShowAllCells();
}

QString TfmTargetParam::BuildGrid() const
{
    return m_grid.Build();
}

void TfmTargetParam::LoadGrid(const QString& grid)
{
    m_grid.Load(grid);
    ShowAllCells();
}

// ---------------------------------------------------------------- handlers

void TfmTargetParam::ShowSpeedFor(int movement)
{
    const bool differential = isDifferential(movement);
    lSpeed->setVisible(differential);
    cbSpeed->setVisible(differential);
}

void TfmTargetParam::cbMovementChange()
{
    ShowSpeedFor(cbMovement->currentIndex());
}

void TfmTargetParam::btTargetColorClick()
{
    PickWithColorPicker(eTargetColor);
}

void TfmTargetParam::btNumberColorClick()
{
    PickWithColorDialog(eNbColor);
}

// ---------------------------------------------------------------- PARAM

void TfmTargetParam::ShowNoRow()
{
    btClearAllClick();
}

void TfmTargetParam::ApplyNewDefaults()
{
    // The frame has cleared every box: the hidden ones take their values.
    FillHiddenBoxes();
    btClearAllClick();
}

void TfmTargetParam::FillHiddenBoxes()
{
    // The user cannot fill a hidden box. A level started by Modify on an
    // empty level list has not had New's values, and one without a size
    // would never pass Validate: it takes the size of a new level.
    if (cbPersSize->currentText().isEmpty())
        cbPersSize->setCurrentText(QStringLiteral("15"));
    if (cbSpeed->isHidden())
        cbSpeed->setCurrentText(QStringLiteral("10"));
    if (cbChenille->isHidden())
        cbChenille->setCurrentText(QStringLiteral("10"));
}

bool TfmTargetParam::ParamsComplete() const
{
    return GridCount() != 0;
}

bool TfmTargetParam::CheckParams()
{
    // Typed numbers can make a target nothing to see or touch, or a trial
    // that never ends: the level must be one its game plays.
    namespace F = Target::Field;
    return CheckPlayable<Target::TConfig>(
        Target::Decode, Target::Ranges,
        {{F::BallSize, cbBallSize}, {F::Speed, cbSpeed}, {F::BallTime, cbBallTime}});
}

void TfmTargetParam::ShowParam(const QString& param)
{
    namespace F = Target::Field;
    // The grid of the level shown before must not stay under this level's
    // name when this one cannot be read at all.
    btClearAllClick();
    ParamCodec::Reader reader(param, F::Count);
    // The fields are shown in turn; the first one that cannot be read stops
    // the showing and is reported with the level's name.
    auto check = [&] {
        if (!reader.ok())
            throw EConvertError(
                Msg::tr(Msg::LevelUnreadable).arg(CurrentLevelName(), reader.error()));
    };
    auto integer = [&](int n) {
        const int value = reader.integer(n);
        check();
        return value;
    };
    check();

    LoadGrid(reader.text(F::Grid));

    const int movement = integer(F::Movement);
    cbMovement->setCurrentIndex(-1);
    cbMovement->setCurrentIndex(movement);

    const std::pair<int, QCheckBox*> flags[] = {{F::ShowGrid, cbGrid},
                                                {F::Center, cbCenter},
                                                {F::Diag, cbDiag},
                                                {F::Cible, cbCible},
                                                {F::Son, cbSon}};
    for (const auto& [field, box] : flags)
        box->setChecked(integer(field) != 0);

    cbChenille->setCurrentText(reader.text(F::Chenille));
    cbPersSize->setCurrentText(reader.text(F::PersSize));

    ShowSpeedFor(movement);
    cbSpeed->setCurrentText(reader.text(F::Speed));
    cbBallTime->setCurrentText(reader.text(F::BallTime));
    cbBallSize->setCurrentText(reader.text(F::BallSize));

    eTargetColor->SetColor(static_cast<TColor>(integer(F::TargetColor)));
    eNbColor->SetColor(static_cast<TColor>(integer(F::NbColor)));
}

QString TfmTargetParam::BuildParam()
{
    return ParamCodec::Writer()
        .text(BuildGrid())
        .integer(cbMovement->currentIndex())
        .flag(cbGrid->isChecked())
        .flag(cbCenter->isChecked())
        .flag(cbDiag->isChecked())
        .flag(cbCible->isChecked())
        .flag(cbSon->isChecked())
        .text(cbChenille->currentText())
        .text(cbPersSize->currentText())
        .text(cbSpeed->currentText())
        .text(cbBallTime->currentText())
        .text(cbBallSize->currentText())
        .color(eTargetColor->Color())
        .color(eNbColor->Color())
        .result();
}
