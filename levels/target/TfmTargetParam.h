#pragma once
// The target level editor "Parameters of Target": the level frame for game
// type 2 with the target's parameter controls and the 8 x 8 grid in which
// the therapist numbers the targets in the order they are to be reached. It
// rebuilds Target::Configs, the list the target game plays from.
//
// The grid's cells and their count live in a Target::EditorGrid; sgGrille
// only shows them and passes the user's choices on.

#include "TLevelEditor.h"
#include "target/TargetLevel.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace Ui {
class TfmTargetParam;
}

class TfmTargetParam : public TLevelEditor
{
    Q_OBJECT
public:
    static constexpr int CellSize = 27;             // pixels, square
    static constexpr TColor NumberColor = 0x800000; // navy

    explicit TfmTargetParam(QWidget* parent = nullptr);
    ~TfmTargetParam() override;

    QString BuildParam() override;

    // The 128-character target grid of the cells shown.
    QString BuildGrid() const;
    // Shows the cells of `grid` and takes its count of targets.
    void LoadGrid(const QString& grid);
    // The numbered cells; the next cell chosen gets this + 1.
    int GridCount() const { return m_grid.Count(); }

    // Handlers.
    void sgGrilleSelectCell(int ACol, int ARow);
    void btClearLastClick();
    void btClearAllClick();
    void cbMovementChange();
    void btTargetColorClick();
    void btNumberColorClick();

    // Controls (objectName as named here).
    QGroupBox* gbParam;
    QTableWidget* sgGrille;
    QPushButton* btClearAll;
    QPushButton* btClearLast;
    QComboBox* cbMovement;
    QCheckBox* cbGrid;
    QCheckBox* cbCenter;
    QCheckBox* cbDiag;
    QCheckBox* cbCible;
    QCheckBox* cbSon;
    QComboBox* cbChenille;
    QComboBox* cbPersSize;
    QComboBox* cbSpeed;
    QLabel* lSpeed;
    QComboBox* cbBallTime;
    QComboBox* cbBallSize;
    TColorBox* eTargetColor;
    TColorBox* eNbColor;
    QPushButton* btTargetColor;
    QPushButton* btNumberColor;
    QPushButton* btPers;

protected:
    void ShowParam(const QString& param) override;
    void ShowNoRow() override;
    void ApplyNewDefaults() override;
    void FillHiddenBoxes() override;
    bool ParamsComplete() const override;
    bool CheckParams() override;
    void RebuildLevelList(const QList<LevelRow>& rows) override;

private:
    void PrepareGrid();
    void ShowCell(int cell);
    void ShowAllCells();
    void ShowSpeedFor(int movement);

    Target::EditorGrid m_grid;
    std::unique_ptr<Ui::TfmTargetParam> ui;
};

extern TfmTargetParam* fmTargetParam;
