// The ping-pong level editor on a real level table: its controls, the
// PARAM string it shows and builds (eleven fields, the older nine read),
// its defaults, the limits of the playfield and the colour boxes.

#include "EditorFixture.h"
#include "MessageTable.h"
#include "ModalDriver.h"
#include "pingpong/PingPongLevel.h"
#include "pingpong/TfmPingPongParam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

// The example level's PARAM in its eleven fields, in the order traced through these tests: 14
// bricks, 3 balls, speed 10, bat width 40, slope 45, position 2 (the third entry of cbPosition,
// "Center"), orientation 0, sound 0, brick colour 16711680, ball size 20 and ball colour 32768.
const QString example = QStringLiteral("14;3;10;40;45;2;0;0;16711680;20;32768");

// Collects the item texts in list order, so a comparison also checks the order; a box with no
// items gives an empty list.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The ping-pong editor on a database in a temporary installation, shown as
// the main window shows it. Messages are captured instead of shown.
class PingPongEditor
{
public:
    // Resets the globals first, then points ExePath and ConfigPath into the temporary installation
    // and writes Steplink.ini naming plate PLT2020A, which addPlate then creates, so the data
    // module opened later finds the plate it names; logging starts only once the paths are set.
    PingPongEditor()
    {
        DefineReset();
        ExePath = fx.inst.path() + QLatin1Char('/');
        ConfigPath = ExePath + QLatin1String("Config/");
        CreateAlias = true;
        AliasName = QStringLiteral("PINGPONGEDITOR");
        fx.inst.write(QStringLiteral("Steplink.ini"), "[Plate]\r\nName=PLT2020A\r\n");
        fx.addPlate(QStringLiteral("PLT2020A"), 10);
        LogStart();
    }
    // Releases the editor before the data module it filtered, then empties the game's level list
    // and any queued confirmation answers so the next test starts without them.
    ~PingPongEditor()
    {
        editor.reset();
        delete F_Data;
        F_Data = nullptr;
        PingPong::Configs.Clear();
        TF_Confirm::ClearQueuedAnswers();
    }
    PingPongEditor(const PingPongEditor&) = delete;
    PingPongEditor& operator=(const PingPongEditor&) = delete;

    // Must be called once per fixture: it creates the global data module, stops the whole run with
    // the captured messages if that module asked to end, and only then builds and shows the
    // editor.
    TfmPingPongParam& open()
    {
        F_Data = new TF_Data;
        if (F_Data->EndRequested())
            qFatal("the data module did not open: %s", qPrintable(messages.texts().join('|')));
        editor = std::make_unique<TfmPingPongParam>();
        // The filter is set after the editor exists, so the editor sees only ping-pong rows
        // (TYPE=0) of the parameter table.
        F_Data->tParam->SetFilter(QStringLiteral("TYPE=0"));
        editor->show();
        return *editor;
    }
    // The level name is the NIVEAU key; the PARAM text is returned exactly as stored, so
    // comparisons check every separator and field.
    QString storedParam(const QString& name) const
    {
        return fx
            .exec(QStringLiteral("SELECT PARAM FROM ParamJeu WHERE TYPE=0 AND NIVEAU=?"), {name})
            .toString();
    }

    // Owns the temporary installation and its database; messages collects every text the program
    // would have shown, in order.
    DataFixture fx;
    MessageCapture messages;
    std::unique_ptr<TfmPingPongParam> editor;
};

// A new level's visible parameters, each as the user gives it.
void fillLevel(TfmPingPongParam& e, const QString& name, const QString& bricks = "14",
               const QString& balls = "3")
{
    // The name is typed key by key, the editable boxes have their text typed, and the list-only
    // position box has its entry chosen; "Center" stores as position 2.
    QTest::keyClicks(e.T_Code, name);
    TypeInto(e.cbNbBricks, bricks);
    TypeInto(e.cbNbBalls, balls);
    Choose(e.cbBallSpeed, QStringLiteral("10"));
    Choose(e.cbBatWidth, QStringLiteral("40"));
    Choose(e.cbSlope, QStringLiteral("45"));
    Choose(e.cbPosition, QStringLiteral("Center"));
}

} // namespace

// Each slot builds its own PingPongEditor, so no level, message or filter carries over from one
// test to the next.
class TestPingPongParam : public QObject
{
    Q_OBJECT

private slots:
    // The alias registry lives in m_home for the whole run, so the alias created by each fixture
    // stays out of the user's own registry.
    void initTestCase() { UsePrivateAliasRegistry(m_home); }

    void controlsAsDesigned();
    void newLevelStored();
    void newDefaultsKeepTheColours();
    void validateRefuses_data();
    void validateRefuses();
    void showAndSaveBack_data();
    void showAndSaveBack();
    void indexOutsideItsList();
    void unreadableLevelReported();
    void colourButtons_data();
    void colourButtons();
    void keyFilters_data();
    void keyFilters();

private:
    QTemporaryDir m_home;
};

void TestPingPongParam::controlsAsDesigned()
{
    PingPongEditor f;
    TfmPingPongParam& e = f.open();
    QCOMPARE(e.windowTitle(), QStringLiteral("Parameters of Ping Pong"));
    QCOMPARE(e.GameType(), 0);
    QCOMPARE(e.B_Del->toolTip(), QStringLiteral("Delete"));
    QCOMPARE(e.ParamContainer(), e.gbParam);
    QCOMPARE(e.findChild<QLabel*>("lCode")->text(), QStringLiteral("Exercise Level :"));
    QVERIFY(e.findChild<QLabel*>("lCode")->font().bold());
    QCOMPARE(e.findChild<QLabel*>("lSlope")->text(), QStringLiteral("Slope of the Ball (°) :"));

    QCOMPARE(itemsOf(e.cbNbBricks), (QStringList{"07", "14", "21", "28"}));
    QCOMPARE(itemsOf(e.cbNbBalls), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(itemsOf(e.cbBallSpeed), (QStringList{"01", "05", "10", "15", "20"}));
    QCOMPARE(itemsOf(e.cbBatWidth), (QStringList{"10", "20", "30", "40", "50", "60"}));
    QCOMPARE(itemsOf(e.cbSlope), (QStringList{"15", "30", "45", "60", "75", "90"}));
    QCOMPARE(itemsOf(e.cbPosition), (QStringList{"Left", "Right", "Center"}));
    QCOMPARE(itemsOf(e.cbOrientation),
             (QStringList{"Horizontal", "Briques à droite", "Briques à gauche"}));
    QCOMPARE(itemsOf(e.cbBallSize), (QStringList{"20", "30", "40", "50"}));
    // The six number boxes accept typed values outside their lists; position and orientation allow
    // only their listed entries.
    for (QComboBox* box :
         {e.cbNbBricks, e.cbNbBalls, e.cbBallSpeed, e.cbBatWidth, e.cbSlope, e.cbBallSize})
        QVERIFY2(box->isEditable(), qPrintable(box->objectName()));
    QVERIFY(!e.cbPosition->isEditable() && !e.cbOrientation->isEditable());

    // The hidden four are never offered.
    for (QWidget* hidden : std::initializer_list<QWidget*>{e.cbOrientation, e.cbSon, e.cbBallSize,
                                                           e.eBallColor, e.btBallColor})
        QVERIFY2(!hidden->isVisibleTo(&e), qPrintable(hidden->objectName()));
    QVERIFY(e.eBrickColor->isVisibleTo(&e) && e.btBrickColor->isVisibleTo(&e));
    // The tag picks which colour box btBrickColorClick fills: 1 for bricks, 2 for the ball;
    // colourButtons checks that another tag chooses none.
    QCOMPARE(e.btBrickColor->property("tag").toInt(), 1);
    QCOMPARE(e.btBallColor->property("tag").toInt(), 2);
    // Blue bricks and a green ball as designed.
    QCOMPARE(e.eBrickColor->Color(), TColor(16711680));
    QCOMPARE(e.eBallColor->Color(), TColor(32768));
    // Opening shows the levels without starting an edit, and nothing is reported on an empty
    // table.
    QVERIFY(!e.EditMode());
    QCOMPARE(f.messages.texts(), QStringList());
}

void TestPingPongParam::newLevelStored()
{
    PingPongEditor f;
    TfmPingPongParam& e = f.open();
    // B_New starts the edit; ClickEnabled is used so that a disabled button would show up here
    // rather than in a later comparison.
    ClickEnabled(e.B_New);
    fillLevel(e, QStringLiteral("Medium"));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QVERIFY(!e.EditMode());
    // Blue bricks and the hidden defaults; the ball colour of its box.
    QCOMPARE(f.storedParam(QStringLiteral("Medium")), example);
    // Exactly one ping-pong row exists, so the OK click inserted once and did not duplicate the
    // level.
    QCOMPARE(f.fx.count(QStringLiteral("ParamJeu"), QStringLiteral("TYPE=0")), 1);

    // The game reads it once the editor closes.
    e.close();
    // Closing the editor makes the game's level list take the stored rows; Position and BrickColor
    // come from fields 6 and 9 of the row.
    QCOMPARE(PingPong::Configs.Names(), QStringList{QStringLiteral("Medium")});
    const PingPong::TConfig* level = PingPong::Configs.At(0);
    QCOMPARE(level->NbBricks, 14);
    QCOMPARE(level->Position, int(PingPong::Center));
    QCOMPARE(level->BrickColor, TColor(16711680));
}

void TestPingPongParam::newDefaultsKeepTheColours()
{
    PingPongEditor f;
    // Fields 7 and 8 of this row are orientation index 2 and sound -1, which the editor shows as a
    // checked cbSon; its colours are 255 and 65535.
    f.fx.addLevel(0, QStringLiteral("Red"), QStringLiteral("7;1;05;20;30;0;2;-1;255;40;65535"));
    TfmPingPongParam& e = f.open();
    QCOMPARE(e.eBrickColor->Color(), TColor(255));
    QCOMPARE(e.eBallColor->Color(), TColor(65535));
    QCOMPARE(e.cbOrientation->currentIndex(), 2);
    QVERIFY(e.cbSon->isChecked());

    // New empties the visible boxes and resets the hidden ones, but the two colour boxes keep
    // whatever the level shown before had.
    ClickEnabled(e.B_New);
    // Cleared, then the defaults of a new level; the colours stay.
    for (QComboBox* box :
         {e.cbNbBricks, e.cbNbBalls, e.cbBallSpeed, e.cbBatWidth, e.cbSlope, e.cbPosition})
        QVERIFY2(box->currentText().isEmpty(), qPrintable(box->objectName()));
    QVERIFY(!e.cbSon->isChecked());
    QCOMPARE(e.cbBallSize->currentText(), QStringLiteral("20"));
    QCOMPARE(e.cbOrientation->currentText(), QStringLiteral("Horizontal"));
    QCOMPARE(e.eBrickColor->Color(), TColor(255));
    QCOMPARE(e.eBallColor->Color(), TColor(65535));

    fillLevel(e, QStringLiteral("New"), QStringLiteral("21"), QStringLiteral("2"));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    // Traced: 21 bricks and 2 balls as typed, speed 10, bat 40, slope 45, Center as 2, orientation
    // 0 and sound 0 from the new-level defaults, then the kept colours 255 and 65535 around ball
    // size 20.
    QCOMPARE(f.storedParam(QStringLiteral("New")),
             QStringLiteral("21;2;10;40;45;2;0;0;255;20;65535"));
}

void TestPingPongParam::validateRefuses_data()
{
    // Boxes set on the example level (14 bricks, 3 balls, speed 10, bat 40,
    // slope 45), "box=text".
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("refused"); // the box the message names; empty: stored
    QTest::addColumn<QString>("message");
    // Fills the message's four placeholders in order: the caption of the box, the value typed, and
    // the lowest and highest value allowed.
    const auto refusal = [](const char* text, const char* caption, const char* value, int min,
                            int max) {
        return Msg::tr(text).arg(QString::fromUtf8(caption), QString::fromUtf8(value),
                                 QString::number(min), QString::number(max));
    };
    const char* bricks = "Number of Bricks :";
    const char* balls = "Number of Balls :";
    const char* speed = "Ball Speed :";
    const char* bat = "Bat Width :";
    const char* slope = "Slope of the Ball (°) :";
    QTest::newRow("28 bricks and 5 balls are the most")
        << QStringList{"cbNbBricks=28", "cbNbBalls=5"} << "" << "";
    // Zero balls is allowed because the ball range starts at 0.
    QTest::newRow("no spare ball: one ball in play") << QStringList{"cbNbBalls=0"} << "" << "";
    QTest::newRow("no brick") << QStringList{"cbNbBricks=0"} << "cbNbBricks"
                              << refusal(Msg::BricksUnplayable, bricks, "0", 1, 28);
    QTest::newRow("29 bricks") << QStringList{"cbNbBricks=29"} << "cbNbBricks"
                               << refusal(Msg::BricksUnplayable, bricks, "29", 1, 28);
    QTest::newRow("6 balls") << QStringList{"cbNbBalls=6"} << "cbNbBalls"
                             << refusal(Msg::BallsUnplayable, balls, "6", 0, 5);
    QTest::newRow("speed 0: the ball never moves")
        << QStringList{"cbBallSpeed=0"} << "cbBallSpeed"
        << refusal(Msg::BallSpeedUnplayable, speed, "0", 1, 35);
    QTest::newRow("speed 35, the fastest") << QStringList{"cbBallSpeed=35"} << "" << "";
    QTest::newRow("speed 999999") << QStringList{"cbBallSpeed=999999"} << "cbBallSpeed"
                                  << refusal(Msg::BallSpeedUnplayable, speed, "999999", 1, 35);
    QTest::newRow("no bat") << QStringList{"cbBatWidth=0"} << "cbBatWidth"
                            << refusal(Msg::BatWidthUnplayable, bat, "0", 1, 240);
    QTest::newRow("bat 240, the widest") << QStringList{"cbBatWidth=240"} << "" << "";
    QTest::newRow("bat 999999") << QStringList{"cbBatWidth=999999"} << "cbBatWidth"
                                << refusal(Msg::BatWidthUnplayable, bat, "999999", 1, 240);
    QTest::newRow("slope 0: flat for good") << QStringList{"cbSlope=0"} << "cbSlope"
                                            << refusal(Msg::SlopeUnplayable, slope, "0", 3, 177);
    QTest::newRow("slope 999999") << QStringList{"cbSlope=999999"} << "cbSlope"
                                  << refusal(Msg::SlopeUnplayable, slope, "999999", 3, 177);
    // Both from the lists: at speed 1 a slope of 15 rounds to no height.
    QTest::newRow("slope 15 at speed 1") << QStringList{"cbBallSpeed=01", "cbSlope=15"}
                                         << "cbSlope"
                                         << refusal(Msg::SlopeUnplayable, slope, "15", 31, 149);
    QTest::newRow("slope 45 at speed 1") << QStringList{"cbBallSpeed=01"} << "" << "";
    // With every box wrong only one message is shown, and it names the bricks, so the boxes are
    // checked in order and the check stops at the first failure.
    QTest::newRow("all zero: the bricks named first")
        << QStringList{"cbNbBricks=0", "cbNbBalls=0", "cbBallSpeed=0", "cbBatWidth=0",
                       "cbSlope=0"}
        << "cbNbBricks" << refusal(Msg::BricksUnplayable, bricks, "0", 1, 28);
    // An empty box gives a different message: the fill-all text, a line break, then the caption of
    // the empty box.
    QTest::newRow("an empty box") << QStringList{"cbNbBricks="} << "cbNbBricks"
                                  << Msg::tr(Msg::FillAllParameters) +
                                         QStringLiteral("\nNumber of Bricks :");
    QTest::newRow("a speed with a point") << QStringList{"cbBallSpeed=1.5"} << "cbBallSpeed"
                                          << Msg::tr(Msg::WholeNumbersOnly).arg("1.5");
}

void TestPingPongParam::validateRefuses()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    PingPongEditor f;
    TfmPingPongParam& e = f.open();
    ClickEnabled(e.B_New);
    fillLevel(e, QStringLiteral("Level"));
    // Each entry is split at its first '='; the name finds the box, and everything after it,
    // possibly nothing, is typed in.
    for (const QString& entry : typed) {
        auto* box = e.findChild<QComboBox*>(entry.section(QLatin1Char('='), 0, 0));
        QVERIFY2(box, qPrintable(entry));
        TypeInto(box, entry.section(QLatin1Char('='), 1));
    }
    // Moving the focus away first means the later focus check proves the editor itself moved it to
    // the refused box.
    e.T_Code->setFocus();
    ClickEnabled(e.B_OK);
    if (refused.isEmpty()) {
        QCOMPARE(f.messages.texts(), QStringList());
        QVERIFY(!e.EditMode());
        // Unfiltered, the table holds only this one row, so an accepted OK inserted exactly one
        // level.
        QCOMPARE(f.fx.count(QStringLiteral("ParamJeu")), 1);
        return;
    }
    QCOMPARE(f.messages.texts(), QStringList{message});
    // Nothing written; the level stays pending to be put right, the box
    // named has the focus.
    QVERIFY(e.EditMode());
    QCOMPARE(f.fx.count(QStringLiteral("ParamJeu")), 0);
    auto* box = e.findChild<QComboBox*>(refused);
    QVERIFY(e.focusWidget() == box || box->isAncestorOf(e.focusWidget()));
    // Setting all five boxes to valid values and clicking OK again must store the same pending
    // level, which shows that the refusal kept the edit open instead of dropping it.
    TypeInto(e.cbNbBricks, QStringLiteral("28"));
    TypeInto(e.cbNbBalls, QStringLiteral("5"));
    TypeInto(e.cbBallSpeed, QStringLiteral("10"));
    TypeInto(e.cbBatWidth, QStringLiteral("40"));
    TypeInto(e.cbSlope, QStringLiteral("45"));
    f.messages.clear();
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(f.storedParam(QStringLiteral("Level")),
             QStringLiteral("28;5;10;40;45;2;0;0;16711680;20;32768"));
}

void TestPingPongParam::showAndSaveBack_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("shown"); // bricks, balls, speed, bat, slope, position, ball size
    QTest::addColumn<uint>("brickColor");
    QTest::addColumn<uint>("ballColor");
    QTest::addColumn<QString>("saved");
    QTest::newRow("the example") << example
                                 << QStringList{"14", "3", "10", "40", "45", "Center", "20"}
                                 << 16711680u << 32768u << example;
    // A nine-field row has no ball size or ball colour; the editor shows 20 and 255 for them and
    // writes them back as fields 10 and 11.
    QTest::newRow("nine fields: ball size 20, red ball, saved with eleven")
        << QStringLiteral("07;1;05;20;30;0;0;0;128")
        << QStringList{"07", "1", "05", "20", "30", "Left", "20"} << 128u << 255u
        << QStringLiteral("07;1;05;20;30;0;0;0;128;20;255");
    // Speed 7 is in no list and is kept as typed; orientation 1 and sound -1 come back unchanged.
    QTest::newRow("sound, orientation and typed values kept as they are")
        << QStringLiteral("28;5;7;60;90;1;1;-1;65535;50;16711935")
        << QStringList{"28", "5", "7", "60", "90", "Right", "50"} << 65535u << 16711935u
        << QStringLiteral("28;5;7;60;90;1;1;-1;65535;50;16711935");
}

// Modify followed by OK without changes must write back the shown values, so showing and saving
// together must reproduce the saved column.
void TestPingPongParam::showAndSaveBack()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, shown);
    QFETCH(uint, brickColor);
    QFETCH(uint, ballColor);
    QFETCH(QString, saved);
    PingPongEditor f;
    f.fx.addLevel(0, QStringLiteral("Level"), stored);
    TfmPingPongParam& e = f.open();
    QCOMPARE(f.messages.texts(), QStringList());
    const QStringList texts{e.cbNbBricks->currentText(),  e.cbNbBalls->currentText(),
                            e.cbBallSpeed->currentText(), e.cbBatWidth->currentText(),
                            e.cbSlope->currentText(),     e.cbPosition->currentText(),
                            e.cbBallSize->currentText()};
    QCOMPARE(texts, shown);
    QCOMPARE(e.eBrickColor->Color(), TColor(brickColor));
    QCOMPARE(e.eBallColor->Color(), TColor(ballColor));

    ClickEnabled(e.B_Modif);
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(f.storedParam(QStringLiteral("Level")), saved);
}

void TestPingPongParam::indexOutsideItsList()
{
    PingPongEditor f;
    // Position 5 and orientation 7 lie past the three entries of their lists, and field 10, the
    // ball size, is empty.
    f.fx.addLevel(0, QStringLiteral("Odd"), QStringLiteral("14;3;10;40;45;5;7;0;255;;32768"));
    TfmPingPongParam& e = f.open();
    // Without a ball size the game cannot read the row: the level list
    // leaves it out, the editor shows it to be put right.
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(f.messages.texts().first().contains(QStringLiteral("field 10 (\"\")")));
    f.messages.clear();
    // No choice and no text for an index beyond the list.
    QCOMPARE(e.cbPosition->currentIndex(), -1);
    QCOMPARE(e.cbPosition->currentText(), QString());
    QCOMPARE(e.cbOrientation->currentIndex(), -1);

    // The visible position box has no text, so OK refuses with the fill-all message naming it and
    // stays in edit mode.
    ClickEnabled(e.B_Modif);
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(),
             QStringList{Msg::tr(Msg::FillAllParameters) + QStringLiteral("\nStarting Position :")});
    QVERIFY(e.EditMode());
    // Once a position is chosen the level goes in; the hidden boxes, which
    // nobody can fill, take a new level's values.
    f.messages.clear();
    Choose(e.cbPosition, QStringLiteral("Right"));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    // Traced: Right is index 1, the out-of-range orientation becomes 0, the empty ball size
    // becomes 20, and sound 0 and both colours are kept from the row.
    QCOMPARE(f.storedParam(QStringLiteral("Odd")),
             QStringLiteral("14;3;10;40;45;1;0;0;255;20;32768"));
    e.close();
    QCOMPARE(PingPong::Configs.Names(), QStringList{QStringLiteral("Odd")});
}

void TestPingPongParam::unreadableLevelReported()
{
    PingPongEditor f;
    // Field 3 holds 1.5 and field 6 holds x; only the whole-number fields that cannot be read are
    // reported.
    f.fx.addLevel(0, QStringLiteral("Broken"), QStringLiteral("21;2;1.5;40;45;x;0;0;255;20;255"));
    TfmPingPongParam& e = f.open();
    // The texts are shown as stored; the first number that cannot be read
    // stops the showing with a message naming the level.
    QCOMPARE(e.cbBallSpeed->currentText(), QStringLiteral("1.5"));
    QCOMPARE(f.messages.texts().size(), 2); // the level list at creation, then the showing
    QVERIFY2(f.messages.texts().last().contains(QStringLiteral("\"Broken\"")),
             qPrintable(f.messages.texts().last()));
    QVERIFY(f.messages.texts().last().contains(QStringLiteral("field 6 (\"x\")")));
    // Showing stopped at field 6, so no position was chosen.
    QCOMPARE(e.cbPosition->currentIndex(), -1);
    // The game does not offer it.
    e.close();
    // A row the game cannot read is left out of its list entirely.
    QVERIFY(PingPong::Configs.IsEmpty());
}

void TestPingPongParam::colourButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<uint>("expected");
    // The picked swatch is stored only when the picker is confirmed; cancelling keeps the new
    // level's brick colour 16711680.
    QTest::newRow("brick colour from the picker") << "btBrickColor"
                                                  << "eBrickColor" << true << 255u;
    QTest::newRow("picker cancelled") << "btBrickColor"
                                      << "eBrickColor" << false << 16711680u;
    QTest::newRow("hidden ball colour button") << "btBallColor"
                                               << "eBallColor" << true << 255u;
}

void TestPingPongParam::colourButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(bool, confirm);
    QFETCH(uint, expected);
    PingPongEditor f;
    TfmPingPongParam& e = f.open();
    ClickEnabled(e.B_New);
    // The callback runs when the picker opens: it clicks swatch pColor5, then confirms or cancels
    // as the row asks.
    WhenModalShown([&](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QWidget*>("pColor5"), Qt::LeftButton); // red
        QTest::mouseClick(modal->findChild<QPushButton*>(confirm ? "btOk" : "btCancel"),
                          Qt::LeftButton);
    });
    // The handler is called directly with the button as its argument, so the hidden ball button
    // can be tested without being clickable.
    e.btBrickColorClick(e.findChild<QPushButton*>(button));
    QCOMPARE(e.findChild<TColorBox*>(box)->Color(), TColor(expected));

    // A button with another tag chooses no box and opens nothing.
    bool opened = false;
    // The watch is tied to this object, so the callback cannot fire once the test has returned.
    QObject watching; // ends the watch with this test
    WhenModalShown(
        &watching,
        [&](QWidget* modal) {
            opened = true;
            modal->close();
        },
        5);
    QPushButton other;
    other.setProperty("tag", 3);
    e.btBrickColorClick(&other);
    // The wait gives any picker time to appear before the check that none did.
    QTest::qWait(100);
    QVERIFY(!opened);
}

void TestPingPongParam::keyFilters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    // Only the brick box keeps a point; letters, signs and spaces are dropped from every number
    // box.
    QTest::newRow("bricks: digits and point") << "cbNbBricks"
                                              << "2a8-."
                                              << "28.";
    QTest::newRow("balls") << "cbNbBalls"
                           << "x3 "
                           << "3";
    QTest::newRow("speed") << "cbBallSpeed"
                           << "1e5"
                           << "15";
    QTest::newRow("bat width") << "cbBatWidth"
                               << "+40"
                               << "40";
    QTest::newRow("slope") << "cbSlope"
                           << "d75"
                           << "75";
    // The position box is not editable, so these keys leave the choice of the Easy level, Center,
    // in place.
    QTest::newRow("list-only position") << "cbPosition"
                                        << "Rl\b"
                                        << "Center";
}

void TestPingPongParam::keyFilters()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    PingPongEditor f;
    f.fx.addLevel(0, QStringLiteral("Easy"), example);
    TfmPingPongParam& e = f.open();
    ClickEnabled(e.B_Modif);
    auto* combo = e.findChild<QComboBox*>(box);
    QVERIFY(combo);
    // Only editable boxes have text to clear; the list-only box keeps the entry shown for the
    // level.
    if (combo->isEditable())
        combo->clearEditText();
    combo->setFocus();
    QTest::keyClicks(combo, keys);
    QCOMPARE(combo->currentText(), expected);
}

// QTEST_MAIN builds the application that the widgets need and runs every private slot in
// declaration order.
QTEST_MAIN(TestPingPongParam)
#include "tst_pingpongparam.moc"
