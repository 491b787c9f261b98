// The level editor frame, with the clock editor as its concrete editor, on a
// real level table: browse and edit modes, New / Modify / Validate / Cancel /
// Delete, closing, the level list and the key filters.

#include "EditorFixture.h"
#include "LevelList.h"
#include "MessageTable.h"
#include "ModalDriver.h"
#include "clock/ClockLevel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>

using EditorStep = std::function<void(TfmClockParam&)>;
// Registers the std::function type so it can be a QTest data column and travel through QFETCH.
Q_DECLARE_METATYPE(EditorStep)

namespace {

// The ball-number text that the stored level is compared with after New and Validate.
const QString identity = QStringLiteral("01020304050607080910111213141516");

} // namespace

class TestLevelEditor : public QObject
{
    Q_OBJECT

private slots:
    // The temporary directory lives as long as the test object, so every test uses the same
    // private registry.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }

    void startsInBrowseMode();
    void newValidateWritesTypeAndParam();
    void validateRefused_data();
    void validateRefused();
    void emptyBoxNamedAndFocused_data();
    void emptyBoxNamedAndFocused();
    void duplicateNameStaysPending_data();
    void duplicateNameStaysPending();
    void sameNameInAnotherGame();
    void deleteAsks_data();
    void deleteAsks();
    void emptyLevelList();
    void hiddenBoxTakesNewValue();
    void startRefusedOnClosedTable_data();
    void startRefusedOnClosedTable();
    void closeRefusedInEditMode();
    void escapeIsTheCloseRequest_data();
    void escapeIsTheCloseRequest();
    void levelListRebuiltOnClose();
    void undecodableRowLeftOut();
    void undecodableRowShownUpToItsFault();
    void levelTwoHundredFiftySixRefused();
    void browsingShowsEachRow();
    void keyFilters_data();
    void keyFilters();
    void numberBoxRefusesPasteAndControlKeys();
    void otherFilterIsReplacedOnShow();

private:
    QTemporaryDir m_home;
};

// In browse mode the grid, New, Modify and Delete are usable, while OK, Cancel and the parameter
// group are not. The current row is loaded into the controls.
void TestLevelEditor::startsInBrowseMode()
{
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Easy"), ClockFourBalls());
    TfmClockParam& e = f.open();
    QCOMPARE(e.windowTitle(), QStringLiteral("Parameters of Clock"));
    QVERIFY(!e.EditMode());
    QVERIFY(!e.B_OK->isEnabled());
    QVERIFY(!e.B_Cancel->isEnabled());
    QVERIFY(!e.ParamContainer()->isEnabled());
    QVERIFY(e.dbgCode->isEnabled() && e.B_New->isEnabled() && e.B_Modif->isEnabled() &&
            e.B_Del->isEnabled());
    QCOMPARE(e.ParamContainer()->objectName(), QStringLiteral("gbParam"));
    QCOMPARE(e.B_Del->toolTip(), QStringLiteral("Delete"));
    QCOMPARE(e.dbgCode->GridModel()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Level"));
    QCOMPARE(e.T_Code->text(), QStringLiteral("Easy"));
    // FormShow showed the current row.
    QCOMPARE(e.cbDist->currentText(), QStringLiteral("50"));
    // The editor sets the filter to its own game type (clock = 1) when it shows.
    QCOMPARE(F_Data->tParam->Filter(), QStringLiteral("TYPE=1"));
    QCOMPARE(f.messages.texts(), QStringList());
}

// New enables the parameter group, locks the grid and the browse buttons, and presets the hidden
// size box to 15. Validate writes one type-1 row whose PARAM decodes back to what was filled in.
void TestLevelEditor::newValidateWritesTypeAndParam()
{
    EditorFixture f;
    TfmClockParam& e = f.open();
    ClickEnabled(e.B_New);
    QVERIFY(e.EditMode());
    QVERIFY(e.ParamContainer()->isEnabled());
    QVERIFY(!e.dbgCode->isEnabled() && !e.B_New->isEnabled() && !e.B_Del->isEnabled());
    QCOMPARE(e.cbPersSize->currentText(), QStringLiteral("15"));
    FillClockLevel(e, QStringLiteral("Four balls"));
    ClickEnabled(e.B_OK);

    QCOMPARE(f.messages.texts(), QStringList());
    QVERIFY(!e.EditMode());
    QCOMPARE(f.levelRows(1), 1);
    Clock::TConfig level;
    QString error;
    // Decode fills error on failure, and QVERIFY2 prints it, so a bad PARAM names its own fault.
    QVERIFY2(Clock::Decode(LevelRow{QStringLiteral("Four balls"),
                                    f.storedParam(1, QStringLiteral("Four balls")), QString()},
                           level, &error),
             qPrintable(error));
    QCOMPARE(level.TypeJeu, Clock::Circle);
    QCOMPARE(level.BallNb, 4);
    QCOMPARE(level.Dist, 50);
    QCOMPARE(level.BallSize, 30);
    QCOMPARE(level.Movement, Clock::Absolute);
    QCOMPARE(level.Speed, 10);    // hidden speed box
    QCOMPARE(level.Chenille, 10); // always hidden
    QCOMPARE(level.PersSize, 15);
    QCOMPARE(level.Numbers, identity);
    QCOMPARE(level.TargetColor, TColor(16711935));
    QCOMPARE(level.BallColor, TColor(32768));
}

void TestLevelEditor::validateRefused_data()
{
    // Each row spoils one thing in an otherwise complete level; message is the only text expected
    // on OK.
    QTest::addColumn<EditorStep>("spoil");
    QTest::addColumn<QString>("message");
    const QString fill = Msg::tr(Msg::FillAllParameters) + QLatin1Char('\n');
    QTest::newRow("visible box empty")
        << EditorStep([](TfmClockParam& e) { e.cbDist->clearEditText(); })
        << fill + "Distance :";
    QTest::newRow("list box empty")
        << EditorStep([](TfmClockParam& e) { e.cbMovement->setCurrentIndex(-1); })
        << fill + "Movement :";
    // Choosing another layout leaves the ball count empty until it is chosen again, so Validate
    // names the count box.
    QTest::newRow("layout changed, count not chosen again")
        << EditorStep([](TfmClockParam& e) { Choose(e.cbTypeJeu, "1/4 Circle to the left"); })
        << fill + "Ball Number :";
    // A "2" in the third box repeats the number in the second one, and the level is refused.
    QTest::newRow("duplicate ball number")
        << EditorStep([](TfmClockParam& e) { TypeInto(e.NumBall[2], "2"); })
        << Msg::tr(Msg::FillAllBallNumbers);
    QTest::newRow("empty ball number")
        << EditorStep([](TfmClockParam& e) { e.NumBall[3]->clear(); })
        << Msg::tr(Msg::FillAllBallNumbers);
    // With four balls, a "5" in the fourth box is out of range.
    QTest::newRow("number beyond the count")
        << EditorStep([](TfmClockParam& e) { TypeInto(e.NumBall[3], "5"); })
        << Msg::tr(Msg::FillAllBallNumbers);
    // A level needs a name: the box is named as the user reads it, not by
    // the table's column.
    QTest::newRow("empty name") << EditorStep([](TfmClockParam& e) {
        e.T_Code->selectAll();
        QTest::keyClick(e.T_Code, Qt::Key_Backspace);
    }) << Msg::tr(Msg::FieldRequired).arg("Exercise Name");
    // A "." passes the key filter; stored, the game could not read the level.
    QTest::newRow("distance with a point")
        << EditorStep([](TfmClockParam& e) { e.cbDist->setCurrentText("5.5"); })
        << Msg::tr(Msg::WholeNumbersOnly).arg("5.5");
}

// Messages are cleared after the fill so that only Validate's output is compared. A refusal leaves
// the table in Insert and writes no type-1 row.
void TestLevelEditor::validateRefused()
{
    QFETCH(EditorStep, spoil);
    QFETCH(QString, message);
    EditorFixture f;
    TfmClockParam& e = f.open();
    ClickEnabled(e.B_New);
    FillClockLevel(e, QStringLiteral("Spoilt"));
    spoil(e);
    f.messages.clear();
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList{message});
    QVERIFY(e.EditMode());
    QCOMPARE(F_Data->tParam->State(), TDataSetState::Insert);
    QCOMPARE(f.levelRows(1), 0);
}

void TestLevelEditor::emptyBoxNamedAndFocused_data()
{
    QTest::addColumn<QStringList>("emptied"); // boxes emptied after a complete level
    QTest::addColumn<QString>("named");       // the box the message names
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("focused"); // whether the named box takes the focus
    // emptied lists the boxes cleared after a complete fill, named is the box the message and the
    // focus must point at, and caption is its label text.
    QTest::newRow("number box") << QStringList{"cbBallSize"} << "cbBallSize" << "Ball Size :"
                                << true;
    QTest::newRow("list-only box") << QStringList{"cbTypeJeu"} << "cbTypeJeu" << "Type :" << true;
    // Ball size is emptied first but Movement is named, because the form's order decides which box
    // is reported, not the order of emptying.
    QTest::newRow("two boxes: the first of the form")
        << QStringList{"cbBallSize", "cbMovement"} << "cbMovement" << "Movement :" << true;
    // The speed box is only checked in a differential level, which the test selects before
    // emptying.
    QTest::newRow("speed box of a differential level")
        << QStringList{"cbSpeed"} << "cbSpeed" << "Speed :" << true;
}

void TestLevelEditor::emptyBoxNamedAndFocused()
{
    QFETCH(QStringList, emptied);
    QFETCH(QString, named);
    QFETCH(QString, caption);
    QFETCH(bool, focused);
    EditorFixture f;
    TfmClockParam& e = f.open();
    ClickEnabled(e.B_New);
    FillClockLevel(e, QStringLiteral("Gaps"));
    Choose(e.cbMovement, QStringLiteral("Differential"));
    TypeInto(e.cbSpeed, QStringLiteral("05"));
    for (const QString& name : emptied) {
        auto* box = e.findChild<QComboBox*>(name);
        QVERIFY2(box, qPrintable(name));
        // Index -1 empties a list-only box. An editable box keeps its typed text, so that text is
        // cleared as well.
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->clearEditText();
    }
    // The focus is parked on the name box, so a move to the named box can be seen after OK.
    e.T_Code->setFocus();
    f.messages.clear();
    ClickEnabled(e.B_OK);

    QCOMPARE(f.messages.texts(),
             QStringList{Msg::tr(Msg::FillAllParameters) + QLatin1Char('\n') + caption});
    // Checks the English wording of the message itself, not only that it matches Msg::tr.
    QVERIFY(f.messages.texts()[0].startsWith(QStringLiteral("Please fill all parameters !")));
    QVERIFY(e.EditMode());
    QCOMPARE(f.levelRows(1), 0);
    auto* box = e.findChild<QComboBox*>(named);
    // An editable box gives the focus to its inner line edit, so being inside the box counts as
    // well.
    if (focused)
        QVERIFY(e.focusWidget() == box || box->isAncestorOf(e.focusWidget()));
    else
        QCOMPARE(e.focusWidget(), e.T_Code);
}

void TestLevelEditor::duplicateNameStaysPending_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("renameAfter");
    QTest::newRow("same name, renamed") << "Easy" << true;
    QTest::newRow("same name, cancelled") << "Easy" << false;
    // "EASY" is refused against "Easy": names are compared without regard to case.
    QTest::newRow("other case, renamed") << "EASY" << true;
}

// A duplicate name is refused while the new row stays pending in Insert with the typed name kept.
// Renaming it then stores a second row; Cancel drops it and reloads the grid's row.
void TestLevelEditor::duplicateNameStaysPending()
{
    QFETCH(QString, name);
    QFETCH(bool, renameAfter);
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Easy"), ClockFourBalls(30));
    TfmClockParam& e = f.open();
    ClickEnabled(e.B_New);
    FillClockLevel(e, name);
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList{Msg::tr(Msg::CodeAlreadyUsed)});
    QVERIFY(e.EditMode());
    QCOMPARE(F_Data->tParam->State(), TDataSetState::Insert);
    QCOMPARE(e.T_Code->text(), name);
    QCOMPARE(f.levelRows(1), 1);

    f.messages.clear();
    if (renameAfter) {
        // Appends " 2" to the refused name, giving "Easy 2" or "EASY 2", which no row uses.
        QTest::keyClicks(e.T_Code, QStringLiteral(" 2"));
        ClickEnabled(e.B_OK);
        QCOMPARE(f.messages.texts(), QStringList());
        QVERIFY(!e.EditMode());
        QCOMPARE(f.levelRows(1), 2);
        QVERIFY(!f.storedParam(1, name + QStringLiteral(" 2")).isEmpty());
    } else {
        ClickEnabled(e.B_Cancel);
        QVERIFY(!e.EditMode());
        QCOMPARE(F_Data->tParam->State(), TDataSetState::Browse);
        QCOMPARE(f.levelRows(1), 1);
        // The controls show the row the grid is back on.
        QCOMPARE(e.T_Code->text(), QStringLiteral("Easy"));
        QCOMPARE(e.cbDist->currentText(), QStringLiteral("30"));
    }
    // The existing level's PARAM is untouched on every path.
    QCOMPARE(f.storedParam(1, QStringLiteral("Easy")), ClockFourBalls(30));
}

// The duplicate check only looks at rows of the clock game, so a type-0 "Easy" does not block a
// clock "Easy" and is itself left unchanged.
void TestLevelEditor::sameNameInAnotherGame()
{
    EditorFixture f;
    f.fx.addLevel(0, QStringLiteral("Easy"), QStringLiteral("1;2;3"));
    TfmClockParam& e = f.open();
    QCOMPARE(F_Data->tParam->RecordCount(), 0); // the ping-pong level is not listed
    ClickEnabled(e.B_New);
    FillClockLevel(e, QStringLiteral("Easy"));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(f.levelRows(1), 1);
    QCOMPARE(f.storedParam(0, QStringLiteral("Easy")), QStringLiteral("1;2;3"));
}

void TestLevelEditor::deleteAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("remaining");
    // answer is the object name of the confirm dialog's button the handler clicks.
    QTest::newRow("yes") << "btnOk" << QStringList{"Alpha", "Gamma"};
    QTest::newRow("no") << "btnCancel" << QStringList{"Alpha", "Beta", "Gamma"};
}

void TestLevelEditor::deleteAsks()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, remaining);
    EditorFixture f;
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        f.fx.addLevel(1, QLatin1String(name), ClockFourBalls());
    TfmClockParam& e = f.open();
    // Moves the table to the second row; the controls follow the table, so they show "Beta".
    F_Data->tParam->Next();
    QCOMPARE(e.T_Code->text(), QStringLiteral("Beta"));

    QString question;
    bool detached = false;
    WhenModalShown([&](QWidget* modal) {
        question = modal->findChild<QLabel*>(QStringLiteral("labMsg"))->text();
        // Records whether the data controls are detached while the question is open. It is checked
        // after the dialog closes.
        detached = F_Data->tParam->ControlsDisabled();
        QTest::mouseClick(modal->findChild<QPushButton*>(answer), Qt::LeftButton);
    });
    ClickEnabled(e.B_Del);
    QCOMPARE(question, QStringLiteral("Do you really want to delete Beta ?"));
    QVERIFY(detached);
    // After the answer the controls are attached again, whether the row was deleted or not.
    QVERIFY(!F_Data->tParam->ControlsDisabled());
    QCOMPARE(f.messages.texts(), QStringList());
    QStringList names;
    for (int row = 0; row < e.dbgCode->GridModel()->rowCount(); ++row)
        names << e.dbgCode->GridModel()->index(row, 0).data().toString();
    QCOMPARE(names, remaining);
    QCOMPARE(f.levelRows(1), remaining.size());
    // The controls show the row the grid stands on.
    QCOMPARE(e.T_Code->text(), F_Data->tParamNIVEAU->AsString());
}

// With only a type-0 row, the clock editor has no current row and every parameter box is empty.
void TestLevelEditor::emptyLevelList()
{
    EditorFixture f;
    f.fx.addLevel(0, QStringLiteral("pong"), QStringLiteral("1"));
    TfmClockParam& e = f.open();
    QVERIFY(!e.HasCurrentRow());
    for (QComboBox* box : e.ParamContainer()->findChildren<QComboBox*>())
        QVERIFY2(box->currentText().isEmpty(), qPrintable(box->objectName()));

    TF_Confirm::QueueAnswer(TF_Confirm::Yes);
    ClickEnabled(e.B_Del);
    // With no current row, Delete asks nothing. The queued Yes is never taken, so it is cleared to
    // keep it from answering a later question.
    QCOMPARE(TF_Confirm::TakeAskedQuestions(), QStringList());
    TF_Confirm::ClearQueuedAnswers();

    // Modify starts a new row, without the defaults of New.
    ClickEnabled(e.B_Modif);
    QVERIFY(e.EditMode());
    QCOMPARE(F_Data->tParam->State(), TDataSetState::Insert);
    // The hidden size box stays empty here, unlike after New, which presets it to 15.
    QCOMPARE(e.cbPersSize->currentText(), QString());
    ClickEnabled(e.B_OK);
    // The name is checked before the parameters. Once a name is typed, the first empty box
    // reported is Movement.
    QCOMPARE(f.messages.texts(), QStringList{Msg::tr(Msg::FieldRequired).arg("Exercise Name")});
    QTest::keyClicks(e.T_Code, QStringLiteral("First"));
    f.messages.clear();
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(),
             QStringList{Msg::tr(Msg::FillAllParameters) + QStringLiteral("\nMovement :")});
    // Cancel writes nothing: no clock row, and the ping-pong row is still there.
    ClickEnabled(e.B_Cancel);
    QVERIFY(!e.EditMode());
    QCOMPARE(f.levelRows(1), 0);
    QCOMPARE(f.levelRows(0), 1);

    // Filled in as far as the user can, the level is taken: its hidden
    // boxes hold what New gives them.
    f.messages.clear();
    ClickEnabled(e.B_Modif);
    FillClockLevel(e, QStringLiteral("First"));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QVERIFY(!e.EditMode());
    Clock::TConfig level;
    QVERIFY(Clock::Decode(
        LevelRow{QStringLiteral("First"), f.storedParam(1, QStringLiteral("First")), QString()},
        level));
    QCOMPARE(level.PersSize, 15);
    QCOMPARE(level.Chenille, 10);
    QCOMPARE(level.Speed, 10);
}

void TestLevelEditor::hiddenBoxTakesNewValue()
{
    // A box the user cannot see never holds Validate up.
    EditorFixture f;
    TfmClockParam& e = f.open();
    ClickEnabled(e.B_New);
    FillClockLevel(e, QStringLiteral("Hidden"));
    e.cbPersSize->clearEditText();
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QVERIFY(!e.EditMode());
    // Field numbers count from 1 and QString::section from 0, hence the -1.
    QCOMPARE(f.storedParam(1, QStringLiteral("Hidden")).section(';', Clock::Field::PersSize - 1,
                                                                  Clock::Field::PersSize - 1),
             QStringLiteral("15"));
}

void TestLevelEditor::startRefusedOnClosedTable_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("new") << "B_New";
    QTest::newRow("modify") << "B_Modif";
}

// With the table closed, New and Modify report that the data set is closed and start nothing.
void TestLevelEditor::startRefusedOnClosedTable()
{
    QFETCH(QString, button);
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Easy"), ClockFourBalls());
    TfmClockParam& e = f.open();
    F_Data->tParam->Close();
    ClickEnabled(e.findChild<QToolButton*>(button));
    QCOMPARE(f.messages.texts(), QStringList{Msg::tr(Msg::DataSetClosed)});
    // Nothing is pending, so the editor stays ready to browse.
    QVERIFY(!e.EditMode());
    QVERIFY(e.B_New->isEnabled());
}

// The close box and Escape are each refused while a new row is pending, giving two identical
// messages. After Cancel, closing succeeds and rebuilds the level list without the unsaved name.
void TestLevelEditor::closeRefusedInEditMode()
{
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Easy"), ClockFourBalls());
    TfmClockParam& e = f.open();
    ClickEnabled(e.B_New);
    QTest::keyClicks(e.T_Code, QStringLiteral("Unsaved"));
    e.close();
    QVERIFY(e.isVisible());
    QTest::keyClick(&e, Qt::Key_Escape);
    QVERIFY(e.isVisible());
    QCOMPARE(f.messages.texts(), QStringList(2, Msg::tr(Msg::EditionModeActive)));

    ClickEnabled(e.B_Cancel);
    f.messages.clear();
    e.close();
    QVERIFY(!e.isVisible());
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(Clock::Configs.Names(), QStringList{"Easy"});
}

void TestLevelEditor::escapeIsTheCloseRequest_data()
{
    QTest::addColumn<bool>("editMode");
    // focus is the object name of a widget, or "fmClockParam" for the form itself.
    QTest::addColumn<QString>("focus"); // the control that has the focus
    // Browse mode: the parameter controls are disabled and cannot have it.
    for (const char* control : {"dbgCode", "B_New", "B_Del", "fmClockParam"})
        QTest::addRow("browse, %s", control) << false << control;
    for (const char* control : {"T_Code", "cbDist", "cbMovement", "cbBallSize", "cbGrid",
                                "btBallColor", "NumBall1", "B_OK"})
        QTest::addRow("edit, %s", control) << true << control;
}

void TestLevelEditor::escapeIsTheCloseRequest()
{
    QFETCH(bool, editMode);
    QFETCH(QString, focus);
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Easy"), ClockFourBalls());
    TfmClockParam& e = f.open();
    if (editMode)
        ClickEnabled(e.B_Modif);
    // findChild only searches children, so the form is matched by its own object name.
    QWidget* control = e.objectName() == focus ? &e : e.findChild<QWidget*>(focus);
    QVERIFY2(control, qPrintable(focus));
    QVERIFY2(control->isEnabled(), qPrintable(focus));
    control->setFocus(Qt::TabFocusReason);
    // The key goes where the keyboard focus is (an editable box hands it to
    // its line edit).
    QWidget* target = e.focusWidget() ? e.focusWidget() : &e;
    // The focus must really be on the control or inside it, or the key would test another widget.
    QVERIFY2(target == control || control->isAncestorOf(target), qPrintable(focus));
    QTest::keyClick(target, Qt::Key_Escape);

    // Exactly what the close box does.
    if (editMode) {
        QVERIFY(e.isVisible());
        QVERIFY(e.EditMode());
        QCOMPARE(f.messages.texts(), QStringList{Msg::tr(Msg::EditionModeActive)});
    } else {
        QVERIFY(!e.isVisible());
        QCOMPARE(f.messages.texts(), QStringList());
    }
}

// The level list is built when the editor is created and again when it closes, not on each
// Validate. It holds only this game type, sorted by name without regard to case.
void TestLevelEditor::levelListRebuiltOnClose()
{
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Medium"), ClockFourBalls());
    f.fx.addLevel(1, QStringLiteral("easy"), ClockFourBalls());
    f.fx.addLevel(0, QStringLiteral("Pong"), QStringLiteral("1"));
    TfmClockParam& e = f.open();
    // Built at creation, in name order, of this game type only.
    QCOMPARE(Clock::Configs.Names(), (QStringList{"easy", "Medium"}));
    QCOMPARE(int(Clock::Configs.NbConfigs()), 2);

    ClickEnabled(e.B_New);
    FillClockLevel(e, QStringLiteral("Hard"));
    ClickEnabled(e.B_OK);
    // Not before the editor closes: a game would not be open meanwhile.
    QCOMPARE(Clock::Configs.Names(), (QStringList{"easy", "Medium"}));
    e.close();
    QCOMPARE(Clock::Configs.Names(), (QStringList{"easy", "Hard", "Medium"}));
    // "Hard" is at index 1 between "easy" and "Medium", with the distance 50 set by
    // FillClockLevel.
    QCOMPARE(Clock::Configs.At(1)->Dist, 50);
    QCOMPARE(f.messages.texts(), QStringList());
}

// A row whose distance reads "5x" cannot be decoded. It is reported once by name each time the
// list is built and left out, while the rows around it stay in order.
void TestLevelEditor::undecodableRowLeftOut()
{
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Alpha"), ClockFourBalls());
    f.fx.addLevel(1, QStringLiteral("Broken"), ClockFourBalls().replace(";50;", ";5x;"));
    f.fx.addLevel(1, QStringLiteral("Gamma"), ClockFourBalls(70));
    // Not shown, so the one message comes from building the list at creation, not from loading
    // controls.
    TfmClockParam& e = f.open(false);
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(f.messages.texts()[0].contains(QStringLiteral("\"Broken\"")));
    QCOMPARE(Clock::Configs.Names(), (QStringList{"Alpha", "Gamma"}));
    QCOMPARE(Clock::Configs.At(1)->Dist, 70);

    // Shown in the editor, it is reported by its name as well.
    f.messages.clear();
    e.show();
    F_Data->tParam->Next();
    QCOMPARE(e.T_Code->text(), QStringLiteral("Broken"));
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(f.messages.texts()[0].contains(QStringLiteral("\"Broken\"")));
    // The failing distance leaves its box empty.
    QCOMPARE(e.cbDist->currentText(), QString());

    // Each rebuild reports it once again, the others stay available.
    f.messages.clear();
    e.close();
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(f.messages.texts()[0].contains(QStringLiteral("\"Broken\"")));
    QCOMPARE(Clock::Configs.Names(), (QStringList{"Alpha", "Gamma"}));
}

// A row that fails at one field still fills the boxes decoded before that field and leaves the
// later ones empty, with one message naming the level.
void TestLevelEditor::undecodableRowShownUpToItsFault()
{
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Alpha"), ClockFourBalls());
    // Field 14 (the layout) is no number: the fields before it are shown.
    f.fx.addLevel(1, QStringLiteral("Broken"),
                  ClockParam(identity, "1;-1;0;0;0;0;0;0;10;15;05;40;x;4;50;255;0;255"));
    TfmClockParam& e = f.open();
    f.messages.clear();
    F_Data->tParam->Next();
    QCOMPARE(e.T_Code->text(), QStringLiteral("Broken"));
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(f.messages.texts()[0].contains(QStringLiteral("\"Broken\"")));
    QCOMPARE(e.cbMovement->currentIndex(), 1);
    QVERIFY(e.cbGrid->isChecked());
    QCOMPARE(e.cbSpeed->currentText(), QStringLiteral("05"));
    QCOMPARE(e.cbBallSize->currentText(), QStringLiteral("40"));
    QCOMPARE(e.cbTypeJeu->currentIndex(), -1);
    QCOMPARE(e.cbDist->currentText(), QString());

    // Cancel shows the row again (reported again) and leaves edit mode all
    // the same: nothing is pending any more.
    ClickEnabled(e.B_Modif);
    f.messages.clear();
    ClickEnabled(e.B_Cancel);
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(!e.EditMode());
    QCOMPARE(F_Data->tParam->State(), TDataSetState::Browse);
}

// With MaxLevelsPerGame rows already in the table, Validate refuses a new level but still accepts
// a change to an existing one, and the list size is unchanged.
void TestLevelEditor::levelTwoHundredFiftySixRefused()
{
    EditorFixture f;
    for (int i = 0; i < MaxLevelsPerGame; ++i)
        f.fx.addLevel(1, QStringLiteral("Level %1").arg(i, 3, 10, QLatin1Char('0')), ClockFourBalls());
    TfmClockParam& e = f.open();
    QCOMPARE(int(Clock::Configs.NbConfigs()), MaxLevelsPerGame);
    ClickEnabled(e.B_New);
    FillClockLevel(e, QStringLiteral("One too many"));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList{TooManyLevelsText()});
    QVERIFY(e.EditMode());
    ClickEnabled(e.B_Cancel);
    QCOMPARE(f.levelRows(1), MaxLevelsPerGame);

    // Changing an existing level is still possible.
    f.messages.clear();
    // After Cancel the controls show the grid's current row, and its name is the one changed next.
    const QString changed = e.T_Code->text();
    QVERIFY(!changed.isEmpty());
    ClickEnabled(e.B_Modif);
    TypeInto(e.cbDist, QStringLiteral("90"));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(f.storedParam(1, changed), ClockFourBalls(90));
    e.close();
    QCOMPARE(int(Clock::Configs.NbConfigs()), MaxLevelsPerGame);
}

// In browse mode, moving the grid reloads the controls. A Cancel after edits reloads the row as
// stored.
void TestLevelEditor::browsingShowsEachRow()
{
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Alpha"), ClockFourBalls(30));
    f.fx.addLevel(1, QStringLiteral("Beta"), ClockFourBalls(80));
    TfmClockParam& e = f.open();
    QCOMPARE(e.cbDist->currentText(), QStringLiteral("30"));
    e.dbgCode->selectRow(1);
    QCOMPARE(e.T_Code->text(), QStringLiteral("Beta"));
    QCOMPARE(e.cbDist->currentText(), QStringLiteral("80"));

    // In edit mode a change of the name does not reload the controls.
    ClickEnabled(e.B_Modif);
    TypeInto(e.cbDist, QStringLiteral("60"));
    QTest::keyClicks(e.T_Code, QStringLiteral("x"));
    QCOMPARE(e.cbDist->currentText(), QStringLiteral("60"));
    ClickEnabled(e.B_Cancel);
    QCOMPARE(e.T_Code->text(), QStringLiteral("Beta"));
    QCOMPARE(e.cbDist->currentText(), QStringLiteral("80"));
}

void TestLevelEditor::keyFilters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    // Digits and the point pass, and letters, ';' and '-' are dropped: "4a;5.-" leaves "45.".
    QTest::newRow("number box takes digits and point") << "cbDist"
                                                       << "4a;5.-"
                                                       << "45.";
    // Typed as the start of an item ("100", "20"), a number stays as typed.
    QTest::newRow("number box keeps a typed 1") << "cbDist"
                                                << "1"
                                                << "1";
    QTest::newRow("number box keeps a typed 2") << "cbBallSize"
                                                << "2"
                                                << "2";
    QTest::newRow("ball number edit") << "NumBall1"
                                      << "x1y2"
                                      << "12";
    // The ball-number edit holds at most two characters, so the "3" of "123" is lost.
    QTest::newRow("ball number edit holds two digits") << "NumBall2"
                                                       << "123"
                                                       << "12";
    // The "\b" in the keys is a Backspace press. Whatever is typed, these list-only boxes end on
    // the item given as expected.
    QTest::newRow("list-only movement") << "cbMovement"
                                        << "Da\b"
                                        << "Absolute";
    QTest::newRow("list-only layout") << "cbTypeJeu"
                                      << "1C"
                                      << "Circle";
    QTest::newRow("list-only count") << "cbBallNb"
                                     << "5 8"
                                     << "4";
}

void TestLevelEditor::keyFilters()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Easy"), ClockFourBalls());
    TfmClockParam& e = f.open();
    ClickEnabled(e.B_Modif);
    auto* widget = e.findChild<QWidget*>(box);
    QVERIFY(widget);
    // Editable boxes and line edits are emptied first, so the compared text comes only from the
    // keys below.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
        combo->clearEditText();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->clear();
    // Typed as in an active window, where a box would complete the text.
    e.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e));
    widget->setFocus();
    QTest::keyClicks(widget, keys);
    const QString text = qobject_cast<QComboBox*>(widget)
                             ? qobject_cast<QComboBox*>(widget)->currentText()
                             : qobject_cast<QLineEdit*>(widget)->text();
    QCOMPARE(text, expected);
    // Backspace passes the number filter.
    if (box == QLatin1String("cbDist") && expected.size() > 1) {
        QTest::keyClick(widget, Qt::Key_Backspace);
        QCOMPARE(e.cbDist->currentText(), expected.chopped(1));
    }
}

void TestLevelEditor::numberBoxRefusesPasteAndControlKeys()
{
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Easy"), ClockFourBalls());
    TfmClockParam& e = f.open();
    ClickEnabled(e.B_Modif);
    // The item count before typing; Return must not add "35" to the list.
    const int items = e.cbBallSize->count();
    TypeInto(e.cbBallSize, QStringLiteral("35"));
    // Enter would add the text to the list of a plain combo box.
    QTest::keyClick(e.cbBallSize, Qt::Key_Return);
    // Ctrl+V is a control key and is refused by the number box, so its text stays "35".
    QTest::keyClick(e.cbBallSize, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.cbBallSize->currentText(), QStringLiteral("35"));
    QCOMPARE(e.cbBallSize->count(), items);
    // A paste goes round the key filter, not round the allowed characters.
    QGuiApplication::clipboard()->setText(QStringLiteral("1;2"));
    e.NumBall[0]->clear();
    e.NumBall[0]->paste();
    QCOMPARE(e.NumBall[0]->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    e.NumBall[0]->paste();
    QCOMPARE(e.NumBall[0]->text(), QStringLiteral("7"));
}

void TestLevelEditor::otherFilterIsReplacedOnShow()
{
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Clock level"), ClockFourBalls());
    f.fx.addLevel(0, QStringLiteral("Pong level"), QStringLiteral("1"));
    TfmClockParam& e = f.open(false);
    // Another editor (or the main window) left the table on ping-pong: the
    // clock editor must never show, nor rewrite as a clock level, a
    // ping-pong row.
    F_Data->tParam->SetFilter(QStringLiteral("TYPE=0"));
    e.show();
    QCOMPARE(F_Data->tParam->Filter(), QStringLiteral("TYPE=1"));
    QCOMPARE(e.T_Code->text(), QStringLiteral("Clock level"));
}

QTEST_MAIN(TestLevelEditor)
#include "tst_leveleditor.moc"
