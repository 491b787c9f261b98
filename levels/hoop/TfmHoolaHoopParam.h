#pragma once
// The hula-hoop level editor "Parameters of HoolaHoop": the level frame for
// game type 3 with a duration, the centre cross, the drawing colour and a
// sound switch kept with the level but not offered. It rebuilds
// HulaHoop::Configs, the list the hula-hoop game plays from.

#include "TLevelEditor.h"
#include "hoop/HoopLevel.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TColorBox;

namespace Ui {
class TfmHoolaHoopParam;
}

class TfmHoolaHoopParam : public TLevelEditor
{
    Q_OBJECT
public:
    explicit TfmHoolaHoopParam(QWidget* parent = nullptr);
    ~TfmHoolaHoopParam() override;

    QString BuildParam() override;

    // The "..." button of the colour box (tag 2): the colour dialog; any
    // other tag chooses no box.
    void btColorClick(QObject* Sender);

    // Controls (objectName as named here).
    QGroupBox* gbParam;
    QComboBox* cbAcqTime;
    QCheckBox* cbGrid;
    QCheckBox* cbSon;
    TColorBox* eSurfaceColor;
    QPushButton* btSurfaceColor;

protected:
    void ShowParam(const QString& param) override;
    bool CheckParams() override;
    void RebuildLevelList(const QList<LevelRow>& rows) override;

private:
    std::unique_ptr<Ui::TfmHoolaHoopParam> ui;
};

extern TfmHoolaHoopParam* fmHoolaHoopParam;
