#include "TfmHoolaHoopParam.h"
#include "ui_TfmHoolaHoopParam.h"

#include "ColorBox.h"
#include "DBControls.h"
#include "DbError.h"
#include "MessageTable.h"
#include "ParamCodec.h"
#include "TfmColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPalette>
#include <QPushButton>

TfmHoolaHoopParam* fmHoolaHoopParam = nullptr;

TfmHoolaHoopParam::TfmHoolaHoopParam(QWidget* parent)
    : TLevelEditor(HulaHoop::GameType, tr("Parameters of HoolaHoop"), tr("Supprimer"), parent),
      ui(std::make_unique<Ui::TfmHoolaHoopParam>())
{
    setObjectName(QStringLiteral("fmHoolaHoopParam"));

    gbParam = new QGroupBox(this);
    ui->setupUi(gbParam);
    gbParam->setTitle(QString());
    cbAcqTime = ui->cbAcqTime;
    cbGrid = ui->cbGrid;
    cbSon = ui->cbSon;
    eSurfaceColor = ui->eSurfaceColor;
    btSurfaceColor = ui->btSurfaceColor;

    // Kept with every level but not offered to the user.
    ui->lSon->hide();
    cbSon->hide();

    cbAcqTime->setCurrentIndex(-1);
    cbAcqTime->clearEditText();
    // Until a level is shown the box holds the colour of a window's client
    // area; a new level validated before any level was shown stores it.
    eSurfaceColor->SetColor(FromQColor(QApplication::palette().color(QPalette::Base)));

    BindNumberBox(cbAcqTime);
    connect(btSurfaceColor, &QPushButton::clicked, this, [this] { btColorClick(btSurfaceColor); });

    SetupFrame(gbParam, ui->T_Code);

    // Only a finished editor becomes the global one: SetupFrame reads the
    // level table and may raise, and no destructor would then take a
    // pointer set earlier back.
    if (!fmHoolaHoopParam)
        fmHoolaHoopParam = this;
}

TfmHoolaHoopParam::~TfmHoolaHoopParam()
{
    if (fmHoolaHoopParam == this)
        fmHoolaHoopParam = nullptr;
}

void TfmHoolaHoopParam::RebuildLevelList(const QList<LevelRow>& rows)
{
    HulaHoop::Configs.Rebuild(rows, HulaHoop::Decode);
}

void TfmHoolaHoopParam::btColorClick(QObject* Sender)
{
    if (Sender->property("tag").toInt() == 2)
        PickWithColorDialog(eSurfaceColor);
}

void TfmHoolaHoopParam::ShowParam(const QString& param)
{
    namespace F = HulaHoop::Field;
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

    // The duration is shown as stored, even one the game cannot read, so
    // that the report names what the box shows.
    cbAcqTime->setCurrentText(reader.text(F::AcqTime));
    integer(F::AcqTime);
    cbGrid->setChecked(integer(F::ShowGrid) != 0);
    cbSon->setChecked(integer(F::Son) != 0);
    eSurfaceColor->SetColor(static_cast<TColor>(integer(F::SurfaceColor)));
}

bool TfmHoolaHoopParam::CheckParams()
{
    // A trial of 0 seconds ends at once; one of days never ends.
    return CheckPlayable<HulaHoop::TConfig>(HulaHoop::Decode, HulaHoop::Ranges,
                                            {{HulaHoop::Field::AcqTime, cbAcqTime}});
}

QString TfmHoolaHoopParam::BuildParam()
{
    return ParamCodec::Writer()
        .text(cbAcqTime->currentText())
        .flag(cbGrid->isChecked())
        .flag(cbSon->isChecked())
        .color(eSurfaceColor->Color())
        .result();
}
