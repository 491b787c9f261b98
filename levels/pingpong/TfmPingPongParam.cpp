#include "TfmPingPongParam.h"
#include "ui_TfmPingPongParam.h"

#include "ColorBox.h"
#include "DBControls.h"
#include "DbError.h"
#include "Define.h"
#include "MessageTable.h"
#include "Messages.h"
#include "ParamCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

TfmPingPongParam* fmPingPongParam = nullptr;

namespace {

// The colour boxes as designed: blue bricks, a green ball.
constexpr TColor DesignBrickColor = 16711680;
constexpr TColor DesignBallColor = 32768;

} // namespace

TfmPingPongParam::TfmPingPongParam(QWidget* parent)
    : TLevelEditor(PingPong::GameType, tr("Parameters of Ping Pong"), tr("Delete"), parent),
      ui(std::make_unique<Ui::TfmPingPongParam>())
{
    setObjectName(QStringLiteral("fmPingPongParam"));

    gbParam = new QGroupBox(this);
    ui->setupUi(gbParam);
    gbParam->setTitle(QString());
    cbNbBricks = ui->cbNbBricks;
    cbNbBalls = ui->cbNbBalls;
    cbBallSpeed = ui->cbBallSpeed;
    cbBatWidth = ui->cbBatWidth;
    cbSlope = ui->cbSlope;
    cbPosition = ui->cbPosition;
    eBrickColor = ui->eBrickColor;
    btBrickColor = ui->btBrickColor;
    cbOrientation = ui->cbOrientation;
    cbSon = ui->cbSon;
    cbBallSize = ui->cbBallSize;
    eBallColor = ui->eBallColor;
    btBallColor = ui->btBallColor;

    // Controls kept with every level but not offered to the user.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             ui->lOrientation, cbOrientation, ui->lSon, cbSon, ui->lBallSize, cbBallSize,
             ui->lBallColor, eBallColor, btBallColor})
        hidden->hide();

    // The first orientation is chosen at design; the other boxes start empty.
    for (QComboBox* box : gbParam->findChildren<QComboBox*>()) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->clearEditText();
    }
    cbOrientation->setCurrentIndex(0);
    eBrickColor->SetColor(DesignBrickColor);
    eBallColor->SetColor(DesignBallColor);

    for (QComboBox* box : {cbNbBricks, cbNbBalls, cbBallSpeed, cbBatWidth, cbSlope, cbBallSize})
        BindNumberBox(box);
    for (QComboBox* box : {cbPosition, cbOrientation})
        BindListOnlyBox(box);

    connect(btBrickColor, &QPushButton::clicked, this, [this] { btBrickColorClick(btBrickColor); });
    connect(btBallColor, &QPushButton::clicked, this, [this] { btBrickColorClick(btBallColor); });

    SetupFrame(gbParam, ui->T_Code);

    // Only a finished editor becomes the global one: SetupFrame reads the
    // level table and may raise, and no destructor would then take a
    // pointer set earlier back.
    if (!fmPingPongParam)
        fmPingPongParam = this;
}

TfmPingPongParam::~TfmPingPongParam()
{
    if (fmPingPongParam == this)
        fmPingPongParam = nullptr;
}

void TfmPingPongParam::RebuildLevelList(const QList<LevelRow>& rows)
{
    PingPong::Configs.Rebuild(rows, PingPong::Decode);
}

void TfmPingPongParam::btBrickColorClick(QObject* Sender)
{
    switch (Sender->property("tag").toInt()) {
    case 1:
        PickWithColorPicker(eBrickColor);
        break;
    case 2:
        PickWithColorPicker(eBallColor);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- PARAM

void TfmPingPongParam::ApplyNewDefaults()
{
    // The colour boxes keep the colours of the level shown before.
    cbBallSize->setCurrentText(QStringLiteral("20"));
    cbOrientation->setCurrentIndex(0);
}

void TfmPingPongParam::FillHiddenBoxes()
{
    // The user cannot fill a hidden box: a level whose stored orientation
    // or ball size left it empty takes the value of a new level, so that
    // it can still be validated.
    if (cbOrientation->currentText().isEmpty())
        cbOrientation->setCurrentIndex(0);
    if (cbBallSize->currentText().isEmpty())
        cbBallSize->setCurrentText(QString::number(PingPong::DefaultBallSize));
}

bool TfmPingPongParam::CheckParams()
{
    // Typed numbers can leave the level without bricks, bat or a moving
    // ball, or with more than the playfield holds: the level must be one
    // its game plays.
    namespace F = PingPong::Field;
    return CheckPlayable<PingPong::TConfig>(PingPong::Decode, PingPong::Ranges,
                                            {{F::NbBricks, cbNbBricks},
                                             {F::NbBalls, cbNbBalls},
                                             {F::BallSpeed, cbBallSpeed},
                                             {F::BatWidth, cbBatWidth},
                                             {F::Slope, cbSlope}});
}

void TfmPingPongParam::ShowParam(const QString& param)
{
    namespace F = PingPong::Field;
    ParamCodec::Reader reader(param, F::Count, F::OlderCount);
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

    // As stored, leading zeros kept.
    cbNbBricks->setCurrentText(reader.text(F::NbBricks));
    cbNbBalls->setCurrentText(reader.text(F::NbBalls));
    cbBallSpeed->setCurrentText(reader.text(F::BallSpeed));
    cbBatWidth->setCurrentText(reader.text(F::BatWidth));
    cbSlope->setCurrentText(reader.text(F::Slope));

    // An index outside the list leaves the box without a choice.
    const int position = integer(F::Position);
    cbPosition->setCurrentIndex(-1);
    cbPosition->setCurrentIndex(position);
    const int orientation = integer(F::Orientation);
    cbOrientation->setCurrentIndex(-1);
    cbOrientation->setCurrentIndex(orientation);

    cbSon->setChecked(integer(F::Son) != 0);

    eBrickColor->SetColor(static_cast<TColor>(integer(F::BrickColor)));
    if (reader.has(F::BallColor)) {
        cbBallSize->setCurrentText(reader.text(F::BallSize));
        eBallColor->SetColor(static_cast<TColor>(integer(F::BallColor)));
    } else {
        // Stored before the ball's size and colour were kept.
        cbBallSize->setCurrentIndex(0);
        eBallColor->SetColor(PingPong::DefaultBallColor);
    }
}

QString TfmPingPongParam::BuildParam()
{
    return ParamCodec::Writer()
        .text(cbNbBricks->currentText())
        .text(cbNbBalls->currentText())
        .text(cbBallSpeed->currentText())
        .text(cbBatWidth->currentText())
        .text(cbSlope->currentText())
        .integer(cbPosition->currentIndex())
        .integer(cbOrientation->currentIndex())
        .flag(cbSon->isChecked())
        .color(eBrickColor->Color())
        .text(cbBallSize->currentText())
        .color(eBallColor->Color())
        .result();
}
