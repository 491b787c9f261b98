#pragma once
// The ping-pong level editor "Parameters of Ping Pong": the level frame for
// game type 0 with the ping-pong's parameter controls. It rebuilds
// PingPong::Configs, the list the ping-pong game plays from.
//
// Four controls are kept with every level but never shown (the game does
// not use them): cbOrientation, cbSon, cbBallSize and eBallColor.

#include "TLevelEditor.h"
#include "pingpong/PingPongLevel.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace Ui {
class TfmPingPongParam;
}

class TfmPingPongParam : public TLevelEditor
{
    Q_OBJECT
public:
    explicit TfmPingPongParam(QWidget* parent = nullptr);
    ~TfmPingPongParam() override;

    QString BuildParam() override;

    // Both colour buttons: the button's tag chooses the box (1 eBrickColor,
    // 2 eBallColor; any other tag, none).
    void btBrickColorClick(QObject* Sender);

    // Controls (objectName as named here).
    QGroupBox* gbParam;
    QComboBox* cbNbBricks;
    QComboBox* cbNbBalls;
    QComboBox* cbBallSpeed;
    QComboBox* cbBatWidth;
    QComboBox* cbSlope;
    QComboBox* cbPosition;
    TColorBox* eBrickColor;
    QPushButton* btBrickColor;
    QComboBox* cbOrientation;
    QCheckBox* cbSon;
    QComboBox* cbBallSize;
    TColorBox* eBallColor;
    QPushButton* btBallColor;

protected:
    void ShowParam(const QString& param) override;
    void ApplyNewDefaults() override;
    void FillHiddenBoxes() override;
    bool CheckParams() override;
    void RebuildLevelList(const QList<LevelRow>& rows) override;

private:
    std::unique_ptr<Ui::TfmPingPongParam> ui;
};

extern TfmPingPongParam* fmPingPongParam;
