#pragma once
// The pac-man level editor "Parameters of PacMan": the level frame for game
// type 4 with a drawing area in which the therapist draws the labyrinth cell
// by cell, optionally mirrored, and the trial length and speed. The
// labyrinth lives in a file of its own, "Tab" + PK_Param + ".lab" in the
// configuration folder, written on every Validate and deleted with the
// level. On a server database the labyrinth is kept in the database too,
// stored and deleted in the transaction of its level's row, and the file of
// this workstation is written from there when the level is shown, and for
// every level when the editor is created (LabyrinthStore.h). It rebuilds
// PacMan::Configs, the list the pac-man game plays from.
//
//   imgWork (530 x 323)  the labyrinth as 23 x 14 cells of 23 pixels
//   imgPlan (23 x 14)    the same as a cell map: what Validate writes
//   brush                the cell kind a stroke puts down (btPoints,
//                        btGum, btFond)

#include "TLevelEditor.h"
#include "pacman/Labyrinth.h"
#include "pacman/PacManLevel.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QToolButton;

namespace Ui {
class TfmPacManParam;
}

// The drawing area: a picture of the labyrinth that the editor draws into
// and that passes the mouse on to the editor's handlers.
class TLabyrinthImage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CellSize = 23;
    static constexpr QSize PictureSize{530, 323};

    explicit TLabyrinthImage(QWidget* parent = nullptr);

    // The cell (column, row) drawn with `picture`; a cell outside the
    // labyrinth is not drawn.
    void DrawCell(int column, int row, const QImage& picture);
    const QImage& Picture() const { return m_picture; }

    std::function<void(QMouseEvent* event)> OnMouseDown;
    std::function<void(QMouseEvent* event)> OnMouseMove;
    std::function<void(QMouseEvent* event)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

class TfmPacManParam : public TLevelEditor
{
    Q_OBJECT
public:
    explicit TfmPacManParam(QWidget* parent = nullptr);
    ~TfmPacManParam() override;

    QString BuildParam() override;

    // Puts the brush into the cell under the pixel (X, Y) of imgWork and
    // into its mirror cells as the symmetry boxes say; divisions truncate,
    // so up to 22 pixels left of or above the area still paint column or
    // row 0. A cell outside the labyrinth is left out.
    void PaintCell(int X, int Y);
    // Shows the labyrinth file `file` in imgWork and imgPlan. A missing
    // file shows "Problems with the configuration : PacMan", one that cannot
    // be read in full its reason; either way the area shows no labyrinth of
    // another level.
    void LoadMazeFile(const QString& file);
    // Writes imgPlan to `file`; throws AppError when it cannot.
    void SaveMazeFile(const QString& file) const;

    // Handlers.
    void btImageClick(QObject* Sender);
    void btClearAllClick();
    void imgWorkMouseDown(QMouseEvent* event);
    void imgWorkMouseMove(QMouseEvent* event);
    void imgWorkMouseUp(QMouseEvent* event);

    bool Drawing() const { return m_drawing; }
    PacMan::Cell Brush() const { return m_brush; }

    // Controls (objectName as named here).
    QFrame* pParam;
    TLabyrinthImage* imgWork;
    QToolButton* btPoints;
    QToolButton* btGum;
    QToolButton* btFond;
    QPushButton* btClearAll;
    QCheckBox* cbVert;
    QCheckBox* cbHor;
    QComboBox* cbAcqTime;
    QCheckBox* cbSon;
    QComboBox* cbSpeed;
    QComboBox* cbPosition;
    // The plan: the labyrinth as drawn, in the game's cell-map coding.
    PacMan::CellMap imgPlan;
    // The cell pictures, 23 x 23.
    QImage imgPts;
    QImage imgGum;
    QImage imgFond;

protected:
    void PrepareForm() override;
    void ShowParam(const QString& param) override;
    void ShowNoRow() override;
    bool ClearsCheckBoxes() const override { return false; }
    void ApplyNewDefaults() override;
    void FillHiddenBoxes() override;
    bool CheckParams() override;
    void AfterPost() override;
    void BeforeDelete() override;
    void RebuildLevelList(const QList<LevelRow>& rows) override;

private:
    // On a server: the labyrinth files of every level of the list from the
    // database, and the database's labyrinth of a level from this
    // workstation's file where it has none. A level that fails is logged
    // and fetched again when it is played or edited.
    void FetchLabyrinths();
    void setBrush(PacMan::Cell cell);
    void putCell(int column, int row);
    // Every cell of imgWork and imgPlan from `map`.
    void showMap(const PacMan::CellMap& map);
    const QImage& pictureOf(PacMan::Cell cell) const;

    std::unique_ptr<Ui::TfmPacManParam> ui;
    PacMan::Cell m_brush = PacMan::Cell::Dot;
    bool m_drawing = false;
};

extern TfmPacManParam* fmPacManParam;
