// The hula-hoop level editor: its controls, the PARAM string it shows and
// builds, the colour it keeps across New, and the level list it rebuilds.

#include "EditorFixture.h"
#include "MessageTable.h"
#include "ModalDriver.h"
#include "TfmColor.h"
#include "hoop/TfmHoolaHoopParam.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>

namespace {

constexpr TColor Red = 255;
constexpr TColor Blue = 16711680;

// QTest::mouseClick sends a real press and release, so the button reacts the way it would to a
// user's click.
void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// The database and the data module of EditorFixture, with the hula-hoop
// editor on top instead of the clock's.
class HoopEditorFixture
{
public:
    // Destroys the editor first, then empties the hula-hoop level list so the next test starts
    // without levels. After this body, the empty editor pointer is destroyed before base, because
    // base is declared first.
    ~HoopEditorFixture()
    {
        editor.reset();
        HulaHoop::Configs.Clear();
    }

    // Builds the data module through the global F_Data and stops the whole run with qFatal if the
    // module asks to end, listing the messages collected so far. With show false, the editor is
    // created but not shown and the table filter is left as it is. Tests that only check the level
    // list built at creation use this.
    TfmHoolaHoopParam& open(bool show = true)
    {
        F_Data = new TF_Data;
        if (F_Data->EndRequested())
            qFatal("the data module did not open: %s", qPrintable(base.messages.texts().join('|')));
        editor = std::make_unique<TfmHoolaHoopParam>();
        if (show) {
            // The table is filtered to game type 3 before the editor shows, so the grid and the
            // controls start on a hula-hoop row.
            F_Data->tParam->SetFilter(QStringLiteral("TYPE=3"));
            editor->show();
        }
        return *editor;
    }
    // Reads, through the base fixture, the PARAM text of the type-3 row with this name.
    QString stored(const QString& name) const { return base.storedParam(3, name); }
    const QStringList& messages() const { return base.messages.texts(); }

    EditorFixture base;
    std::unique_ptr<TfmHoolaHoopParam> editor;
};

// Answers the colour dialog with `color`, or cancels it.
void answerColorDialog(const QColor& color, bool confirm)
{
    // The handler runs when the next modal window appears. A modal that is not a colour dialog is
    // closed so that its exec() returns and the test cannot hang. accept() or reject() ends the
    // dialog's exec(), and the click that opened it returns.
    WhenModalShown([=](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->setCurrentColor(color);
        confirm ? dialog->accept() : dialog->reject();
    });
}

// The Base role of the application palette, as a TColor. This is what the colour box holds when no
// level has been shown.
TColor windowColour()
{
    return FromQColor(QApplication::palette().color(QPalette::Base));
}

} // namespace

class TestHoopParam : public QObject
{
    Q_OBJECT

private slots:
    // m_home belongs to the test object, so the private registry stays in place for every test of
    // the run.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }

    void controlsAsCreated();
    void exampleLevelRoundTrip();
    void paramRoundTrip_data();
    void paramRoundTrip();
    void newKeepsTheColourShown_data();
    void newKeepsTheColourShown();
    void durationAsTyped_data();
    void durationAsTyped();
    void colourButton_data();
    void colourButton();
    void unreadableLevelReported();

private:
    QTemporaryDir m_home;
};

// Checks the editor right after creation with no type-3 row: captions, the fixed duration list,
// the hidden sound controls and browse mode.
void TestHoopParam::controlsAsCreated()
{
    HoopEditorFixture f;
    TfmHoolaHoopParam& e = f.open();
    QCOMPARE(e.windowTitle(), QStringLiteral("Parameters of HoolaHoop"));
    QCOMPARE(e.B_Del->toolTip(), QStringLiteral("Supprimer"));
    QCOMPARE(e.GameType(), 3);
    QCOMPARE(e.findChild<QLabel*>("lCode")->text(), QStringLiteral("Exercise Level :"));
    QCOMPARE(e.findChild<QLabel*>("lAcqTime")->text(), QStringLiteral("Acquisition Time (s) :"));
    QCOMPARE(e.findChild<QLabel*>("lGrid")->text(), QStringLiteral("Grid :"));
    QCOMPARE(e.findChild<QLabel*>("lSurfaceColor")->text(),
             QStringLiteral("Surface Area Color : "));
    QStringList items;
    for (int i = 0; i < e.cbAcqTime->count(); ++i)
        items << e.cbAcqTime->itemText(i);
    // The items are two-digit strings, so a stored duration of 5 reads back as "05" (see the
    // "05;0;-1;16711680" row).
    QCOMPARE(items, (QStringList{"05", "10", "15", "20", "25", "30", "35"}));
    QVERIFY(e.cbAcqTime->isEditable());
    QCOMPARE(e.cbAcqTime->currentText(), QString());
    // The sound box and its label exist but are not visible to the form. Their flag is still read
    // and written in the PARAM.
    QVERIFY(!e.cbSon->isVisibleTo(&e));
    QVERIFY(!e.findChild<QLabel*>("lSon")->isVisibleTo(&e));
    QCOMPARE(e.btSurfaceColor->text(), QStringLiteral("..."));
    // Tag 2 picks the surface colour box. A button tagged 1 opens no dialog (see colourButton).
    QCOMPARE(e.btSurfaceColor->property("tag").toInt(), 2);
    // Without a level to show, the colour box holds the window colour.
    QCOMPARE(e.eSurfaceColor->Color(), windowColour());
    QVERIFY(!e.EditMode());
    QCOMPARE(f.messages(), QStringList());
}

// Creates a level through the controls, checks its PARAM and the rebuilt level list, then shows
// the editor again to read the level back.
void TestHoopParam::exampleLevelRoundTrip()
{
    HoopEditorFixture f;
    TfmHoolaHoopParam& e = f.open();
    click(e.B_New);
    QTest::keyClicks(e.T_Code, QStringLiteral("Thirty"));
    Choose(e.cbAcqTime, QStringLiteral("30"));
    e.cbGrid->click();
    // Must be armed before the click: the dialog is modal, and the click only returns once the
    // handler has accepted it.
    answerColorDialog(QColor(255, 0, 0), true);
    click(e.btSurfaceColor);
    // QColor(255, 0, 0) becomes 255, which puts the red channel in the low byte of a TColor.
    QCOMPARE(e.eSurfaceColor->Color(), Red);
    click(e.B_OK);
    QCOMPARE(f.messages(), QStringList());
    QVERIFY(!e.EditMode());
    // The PARAM fields are duration;grid;sound;colour. Here 30, then -1 for the checked grid, 0
    // for the sound box that was never checked, and 255 for red.
    QCOMPARE(f.stored(QStringLiteral("Thirty")), QStringLiteral("30;-1;0;255"));
    QCOMPARE(f.base.levelRows(3), 1);

    // Closing rebuilds the list the game plays from.
    e.close();
    QCOMPARE(HulaHoop::Configs.Names(), QStringList{"Thirty"});
    const HulaHoop::TConfig* level = HulaHoop::Configs.At(0);
    QCOMPARE(level->AcqTime, 30);
    QVERIFY(level->ShowGrid != 0);
    QVERIFY(level->Son == 0);
    QCOMPARE(level->SurfaceColor, Red);

    // Shown again: the controls hold what was stored.
    F_Data->tParam->SetFilter(QStringLiteral("TYPE=3"));
    e.show();
    QCOMPARE(e.T_Code->text(), QStringLiteral("Thirty"));
    QCOMPARE(e.cbAcqTime->currentText(), QStringLiteral("30"));
    QVERIFY(e.cbGrid->isChecked());
    QVERIFY(!e.cbSon->isChecked());
    QCOMPARE(e.eSurfaceColor->Color(), Red);
}

// Each PARAM is loaded from the table and must be written back by BuildParam and by Validate
// without change, except for the flag spelling.
void TestHoopParam::paramRoundTrip_data()
{
    QTest::addColumn<QString>("param");
    QTest::newRow("the example level") << "30;-1;0;255";
    QTest::newRow("five seconds, sound kept") << "05;0;-1;16711680";
    QTest::newRow("typed duration, black") << "45;0;0;0";
    QTest::newRow("system colour") << "10;-1;-1;-16777211";
    QTest::newRow("flag written as 1") << "20;1;0;65280";
}

void TestHoopParam::paramRoundTrip()
{
    QFETCH(QString, param);
    HoopEditorFixture f;
    f.base.fx.addLevel(3, QStringLiteral("Level"), param);
    TfmHoolaHoopParam& e = f.open();
    QCOMPARE(f.messages(), QStringList());
    // A flag reads as yes for any non-zero number and is written "-1".
    QString expected = param;
    // Only a flag between two semicolons is rewritten. "20;1;0;65280" becomes "20;-1;0;65280", and
    // the duration and colour fields are left as they are.
    expected.replace(QStringLiteral(";1;"), QStringLiteral(";-1;"));
    QCOMPARE(e.BuildParam(), expected);
    // Modify followed by OK with nothing changed stores what the controls decoded from the row.
    click(e.B_Modif);
    click(e.B_OK);
    QCOMPARE(f.messages(), QStringList());
    QCOMPARE(f.stored(QStringLiteral("Level")), expected);
}

void TestHoopParam::newKeepsTheColourShown_data()
{
    QTest::addColumn<QString>("shown"); // PARAM of the level shown before New; empty for none
    // A uint column, so both palette colours and values with the high byte set fit one type.
    QTest::addColumn<uint>("expected");
    QTest::newRow("a blue level shown") << "20;0;0;16711680" << uint(Blue);
    // 0xFF000005 is 4278190085; as a qint32 it is -16777211, the value in the PARAM shown before
    // New.
    QTest::newRow("a system colour shown") << "20;0;0;-16777211" << uint(0xFF000005);
    QTest::newRow("no level shown: the window colour") << "" << uint(windowColour());
}

// Shows an optional level, presses New, checks what New clears and what it keeps, and stores a
// level with the kept colour.
void TestHoopParam::newKeepsTheColourShown()
{
    QFETCH(QString, shown);
    QFETCH(uint, expected);
    HoopEditorFixture f;
    if (!shown.isEmpty())
        f.base.fx.addLevel(3, QStringLiteral("Shown"), shown);
    TfmHoolaHoopParam& e = f.open();
    click(e.B_New);
    // New clears the duration and the switches, not the colour.
    QCOMPARE(e.cbAcqTime->currentText(), QString());
    QVERIFY(!e.cbGrid->isChecked());
    QVERIFY(!e.cbSon->isChecked());
    QCOMPARE(e.eSurfaceColor->Color(), TColor(expected));
    QTest::keyClicks(e.T_Code, QStringLiteral("New one"));
    Choose(e.cbAcqTime, QStringLiteral("15"));
    click(e.B_OK);
    QCOMPARE(f.messages(), QStringList());
    // The colour is written as a signed 32-bit number. Blue is stored as "16711680", and
    // 0xFF000005 is stored as "-16777211".
    QCOMPARE(f.stored(QStringLiteral("New one")),
             QStringLiteral("15;0;0;") + QString::number(qint32(expected)));
}

void TestHoopParam::durationAsTyped_data()
{
    // typed is the raw key sequence, shown is the text left in the box by the key filter, and
    // message is the single refusal expected on OK.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // what the box holds after typing
    QTest::addColumn<QString>("message"); // empty when stored
    QTest::newRow("beyond the list") << "45"
                                     << "45" << QString();
    // Letters are dropped by the key filter, so "4x5s" leaves "45", which is then stored.
    QTest::newRow("letters are not taken") << "4x5s"
                                           << "45" << QString();
    // A point passes the key filter, so the text stays "7.5", but Validate refuses it because it
    // is not a whole number.
    QTest::newRow("a decimal point is refused")
        << "7.5"
        << "7.5" << Msg::tr(Msg::WholeNumbersOnly).arg("7.5");
    QTest::newRow("empty") << ""
                           << "" << Msg::tr(Msg::FillAllParameters) + QStringLiteral("\nAcquisition Time (s) :");
    // A trial must end, neither at once nor beyond a day.
    const QString duration = Msg::tr(Msg::DurationUnplayable);
    // The accepted range is passed to the message as 1 and 86400. Zero is below it, and 86401 and
    // 999999 are above it.
    QTest::newRow("0 s: ends at once") << "0"
                                       << "0" << duration.arg("Acquisition Time (s) :", "0", "1", "86400");
    // The start of the item "10", stored as typed.
    QTest::newRow("one second") << "1"
                                << "1" << QString();
    QTest::newRow("a whole day") << "86400"
                                 << "86400" << QString();
    QTest::newRow("a day and a second")
        << "86401"
        << "86401" << duration.arg("Acquisition Time (s) :", "86401", "1", "86400");
    QTest::newRow("999999 s") << "999999"
                              << "999999"
                              << duration.arg("Acquisition Time (s) :", "999999", "1", "86400");
}

// Types a duration into a new level and presses OK. A stored duration comes back as typed; a
// refused one leaves the editor in edit mode with no row written.
void TestHoopParam::durationAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    HoopEditorFixture f;
    TfmHoolaHoopParam& e = f.open();
    click(e.B_New);
    // Typed as in an active window, where a box would complete the text.
    e.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e));
    QTest::keyClicks(e.T_Code, QStringLiteral("Typed"));
    e.cbAcqTime->setFocus();
    TypeInto(e.cbAcqTime, typed);
    QCOMPARE(e.cbAcqTime->currentText(), shown);
    click(e.B_OK);
    if (message.isEmpty()) {
        QCOMPARE(f.messages(), QStringList());
        QVERIFY(!e.EditMode());
        // Section 0 of the PARAM is the duration, so "45", "1" and "86400" must appear there
        // unchanged.
        QCOMPARE(f.stored(QStringLiteral("Typed")).section(';', 0, 0), shown);
        return;
    }
    // Refused: still editing, nothing written; the game could not play it.
    QCOMPARE(f.messages(), QStringList{message});
    QVERIFY(e.EditMode());
    QCOMPARE(f.base.levelRows(3), 0);
}

void TestHoopParam::colourButton_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<uint>("expected");
    // QColor(0x80, 0x40, 0x20) is stored as 0x204080: red 0x80 in the low byte, green 0x40 in the
    // middle byte and blue 0x20 in the third byte.
    QTest::newRow("confirmed") << true << uint(0x204080);
    // A cancelled dialog leaves the box on the level's blue.
    QTest::newRow("cancelled") << false << uint(Blue);
}

void TestHoopParam::colourButton()
{
    QFETCH(bool, confirm);
    QFETCH(uint, expected);
    HoopEditorFixture f;
    f.base.fx.addLevel(3, QStringLiteral("Blue"), QStringLiteral("10;0;0;16711680"));
    TfmHoolaHoopParam& e = f.open();
    click(e.B_Modif);
    QColor offered;
    // The lambda captures offered and confirm by reference; it runs during the click below, while
    // both are still alive.
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        // A failing QVERIFY inside the lambda only returns from the lambda. The failure is still
        // recorded for the test.
        QVERIFY(dialog);
        offered = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x80, 0x40, 0x20));
        confirm ? dialog->accept() : dialog->reject();
    });
    click(e.btSurfaceColor);
    // The dialog opens on the colour of the box.
    QCOMPARE(offered, QColor(0, 0, 255));
    QCOMPARE(e.eSurfaceColor->Color(), TColor(expected));
    click(e.B_OK);
    // Both expected values are below 2^31, so arg() of the uint prints the same text as the signed
    // number stored: "2113664" or "16711680".
    QCOMPARE(f.stored(QStringLiteral("Blue")), QStringLiteral("10;0;0;%1").arg(expected));

    // A button with another tag chooses no box and opens nothing.
    bool opened = false;
    QObject watching; // ends the watch with this test
    WhenModalShown(
        &watching,
        [&](QWidget* modal) {
            opened = true;
            modal->close();
        },
        5);
    QPushButton other;
    other.setProperty("tag", 1);
    // Calls the slot directly with a button tagged 1. The 100 ms wait gives any dialog time to
    // appear before opened is checked.
    e.btColorClick(&other);
    QTest::qWait(100);
    QVERIFY(!opened);
}

// A level whose duration is "7.5" is left out of the level list and reported. Showing it names the
// level and the failing field, and the box still shows the stored text.
void TestHoopParam::unreadableLevelReported()
{
    HoopEditorFixture f;
    f.base.fx.addLevel(3, QStringLiteral("Bad"), QStringLiteral("7.5;-1;0;255"));
    f.base.fx.addLevel(3, QStringLiteral("Good"), QStringLiteral("20;-1;0;255"));
    TfmHoolaHoopParam& e = f.open();
    // The level list leaves it out; showing it names it and its field.
    QCOMPARE(HulaHoop::Configs.Names(), QStringList{"Good"});
    const QString reason = Msg::tr(Msg::LevelUnreadable)
                               .arg("Bad", Msg::tr(Msg::ParamNotWholeNumber).arg(1).arg("7.5"));
    // Two messages: the first comes from building the level list at creation and may carry more
    // after the reason. The second comes from showing the row and holds only the reason.
    QCOMPARE(f.messages().size(), 2);
    QVERIFY(f.messages().at(0).startsWith(reason));
    QCOMPARE(f.messages().at(1), reason);
    QCOMPARE(e.T_Code->text(), QStringLiteral("Bad"));
    QCOMPARE(e.cbAcqTime->currentText(), QStringLiteral("7.5"));
}

QTEST_MAIN(TestHoopParam)
#include "tst_hoopparam.moc"
