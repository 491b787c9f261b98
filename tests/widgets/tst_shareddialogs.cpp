// The confirmation dialog, the six-colour picker and the background colour.

#include "Application.h"
#include "MessageCapture.h"
#include "ModalDriver.h"
#include "Playfields.h"
#include "TF_Confirm.h"
#include "TestInstallation.h"
#include "TfmColor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestSharedDialogs : public QObject
{
    Q_OBJECT

private slots:
    // DefineReset runs before each test function and each data row.
    void init() { DefineReset(); }

    void confirmAnswers_data();
    void confirmAnswers();
    void confirmEnterPressesFocusedButton_data();
    void confirmEnterPressesFocusedButton();
    void confirmWrapsLongMessage();
    void confirmQueuedAnswer();

    void pickColors_data();
    void pickColors();
    void pickedColorKeptBetweenShowings();
    void storedColorDrawn_data();
    void storedColorDrawn();

    void backgroundColor_data();
    void backgroundColor();
};

void TestSharedDialogs::confirmAnswers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    // The action is a key or a button's object name. The answer is 1 for Yes and 2 for No.
    QTest::newRow("Enter is Yes") << "enter" << 1;
    QTest::newRow("Escape is No") << "escape" << 2;
    QTest::newRow("Yes button") << "btnOk" << 1;
    QTest::newRow("No button") << "btnCancel" << 2;
}

void TestSharedDialogs::confirmAnswers()
{
    QFETCH(QString, action);
    TF_Confirm dialog;
    // The handler runs once the dialog is shown modally and answers it with a key or with a button
    // click.
    WhenModalShown([action](QWidget* modal) {
        if (action == QLatin1String("enter"))
            QTest::keyClick(modal, Qt::Key_Return);
        else if (action == QLatin1String("escape"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            QTest::mouseClick(modal->findChild<QPushButton*>(action), Qt::LeftButton);
    });
    QTEST(dialog.ShowModal(QStringLiteral("Do you want to play again ?")), "answer");
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("labMsg"))->text(),
             QStringLiteral("Do you want to play again ?"));
    // The title is compared exactly, leading space included.
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" Confirmation..."));
}

void TestSharedDialogs::confirmEnterPressesFocusedButton_data()
{
    QTest::addColumn<QString>("focus"); // the button given the focus; empty: as the dialog opens
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    // Both Return and keypad Enter are tried against three focus cases.
    const std::pair<const char*, Qt::Key> keys[] = {{"Return", Qt::Key_Return},
                                                    {"keypad Enter", Qt::Key_Enter}};
    for (const auto& [name, key] : keys) {
        // With the focus left as the dialog opens, the key answers Yes. The check at the end
        // requires that focus to be on btnOk.
        QTest::addRow("%s, focus as opened", name) << QString() << int(key) << 1;
        QTest::addRow("%s on Yes", name) << "btnOk" << int(key) << 1;
        QTest::addRow("%s on No", name) << "btnCancel" << int(key) << 2;
    }
}

void TestSharedDialogs::confirmEnterPressesFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    TF_Confirm dialog;
    QWidget* focused = nullptr;
    bool closedByKey = false;
    WhenModalShown([&](QWidget* modal) {
        if (!focus.isEmpty())
            modal->findChild<QPushButton*>(focus)->setFocus(Qt::TabFocusReason);
        // The key goes where the keyboard focus is.
        focused = modal->focusWidget();
        // Keypad Enter is sent with KeypadModifier, as a real keypad sends it.
        const auto modifier = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(focused ? focused : modal, Qt::Key(key), modifier);
        // If the key leaves the dialog open, Escape closes it. ShowModal then returns, and the
        // test fails on closedByKey instead of hanging.
        closedByKey = !modal->isVisible();
        if (!closedByKey)
            QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTEST(dialog.ShowModal(QStringLiteral("Do you want to delete the selected trial ?")), "answer");
    QVERIFY(closedByKey);
    QCOMPARE(focused ? focused->objectName() : QString(),
             focus.isEmpty() ? QStringLiteral("btnOk") : focus);
}

void TestSharedDialogs::confirmWrapsLongMessage()
{
    TF_Confirm dialog;
    const QString longMessage =
        QStringLiteral("Do you really want to delete ") + QString(200, QLatin1Char('x')) +
        QStringLiteral(" level with a very long name that goes on and on ?");
    int width = 0;
    WhenModalShown([&width](QWidget* modal) {
        width = modal->width();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QCOMPARE(dialog.ShowModal(longMessage), 2);
    // The dialog keeps a width of 360 even for a very long message, and the label wraps the words
    // instead.
    QCOMPARE(width, 360);
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("labMsg"))->wordWrap());
}

void TestSharedDialogs::confirmQueuedAnswer()
{
    // Queued answers are taken in order without showing the dialog. The questions asked are
    // recorded and handed back by TakeAskedQuestions.
    TF_Confirm::QueueAnswer(2);
    TF_Confirm::QueueAnswer(1);
    QCOMPARE(Confirm()->ShowModal(QStringLiteral("first ?")), 2);
    QCOMPARE(Confirm()->ShowModal(QStringLiteral("second ?")), 1);
    QCOMPARE(TF_Confirm::TakeAskedQuestions(),
             (QStringList{QStringLiteral("first ?"), QStringLiteral("second ?")}));
}

// Clicks are panel tags in order. Pressed is the one panel left pressed. Result and color are what
// exec and PickedColor must give.
void TestSharedDialogs::pickColors_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("result");
    QTest::addColumn<quint32>("color");
    QTest::newRow("red then yellow") << QList<int>{5, 4} << true << 4 << int(QDialog::Accepted)
                                     << 65535u;
    QTest::newRow("blue") << QList<int>{0} << true << 0 << int(QDialog::Accepted) << 16711680u;
    QTest::newRow("maroon twice") << QList<int>{1, 1} << true << 1 << int(QDialog::Accepted)
                                  << 128u;
    // Even when cancelled, the click has already set PickedIndex and PickedColor.
    QTest::newRow("cancel after fuchsia")
        << QList<int>{2} << false << 2 << int(QDialog::Rejected) << 16711935u;
}

void TestSharedDialogs::pickColors()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, ok);
    QFETCH(int, pressed);
    TfmColor picker;
    QList<int> pressedTags;
    WhenModalShown([&](QWidget* modal) {
        // Each listed panel is clicked, then every pressed panel is collected. Only the last one
        // clicked may remain pressed, even after two clicks on the same panel.
        for (int tag : clicks)
            QTest::mouseClick(modal->findChild<QWidget*>(QStringLiteral("pColor%1").arg(tag)),
                              Qt::LeftButton);
        for (int tag = 0; tag < TfmColor::PanelCount; ++tag) {
            if (picker.panel(tag)->isPressed())
                pressedTags << tag;
        }
        QTest::mouseClick(
            modal->findChild<QPushButton*>(ok ? QStringLiteral("btOk") : QStringLiteral("btCancel")),
            Qt::LeftButton);
    });
    QTEST(picker.exec(), "result");
    QCOMPARE(pressedTags, QList<int>{pressed});
    QCOMPARE(picker.PickedIndex, pressed);
    QTEST(quint32(picker.PickedColor), "color");
}

void TestSharedDialogs::pickedColorKeptBetweenShowings()
{
    TfmColor picker;
    QCOMPARE(picker.PickedColor, TColor(0)); // black before the first click ever
    QCOMPARE(ColorToName(picker.PickedColor), QStringLiteral("Bleu"));
    WhenModalShown([](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QWidget*>(QStringLiteral("pColor3")), Qt::LeftButton);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    QCOMPARE(picker.exec(), int(QDialog::Accepted));
    // The flag starts true, so the check at the end also fails if the handler never runs.
    bool anyPressed = true;
    WhenModalShown([&](QWidget* modal) {
        anyPressed = false;
        for (int tag = 0; tag < TfmColor::PanelCount; ++tag)
            anyPressed = anyPressed || picker.panel(tag)->isPressed();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    QCOMPARE(picker.exec(), int(QDialog::Accepted));
    QVERIFY(!anyPressed);
    // After a showing with no click, no panel is pressed and the index is -1. PickedColor still
    // holds the value expected here, not the black of a new picker.
    QCOMPARE(picker.PickedIndex, -1);
    QCOMPARE(picker.PickedColor, TColor(32768));
}

void TestSharedDialogs::storedColorDrawn_data()
{
    // The stored value as a PARAM string holds it (signed), the palette
    // group and role it must be drawn with, or the plain colour expected.
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("group"); // -1: a plain colour
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("plain");
    const auto system = [](const char* name, qint64 stored, QPalette::ColorGroup group,
                           QPalette::ColorRole role) {
        QTest::newRow(name) << stored << int(group) << int(role) << QColor();
    };
    const auto plain = [](const char* name, qint64 stored, QColor color) {
        QTest::newRow(name) << stored << -1 << 0 << color;
    };
    // A system row gives the palette group and role whose colour the stored value must be drawn
    // with.
    system("scroll bar", -2147483648LL, QPalette::Active, QPalette::Midlight);
    system("window", -2147483643LL, QPalette::Active, QPalette::Base);
    system("window text", -2147483640LL, QPalette::Active, QPalette::Text);
    system("highlight", -2147483635LL, QPalette::Active, QPalette::Highlight);
    system("button face", -2147483633LL, QPalette::Active, QPalette::Button);
    system("grey text", -2147483631LL, QPalette::Disabled, QPalette::Text);
    system("button text", -2147483630LL, QPalette::Active, QPalette::ButtonText);
    system("info text", -2147483625LL, QPalette::Active, QPalette::ToolTipText);
    system("info background", -2147483624LL, QPalette::Active, QPalette::ToolTipBase);
    // Written with all of the high byte set, as later versions of the first
    // program's library did: the same window colour.
    system("window, high byte full", -16777211LL, QPalette::Active, QPalette::Base);
    // An index past the table is drawn with the active Base colour, the same as "window".
    system("index beyond the table", -2147483548LL, QPalette::Active, QPalette::Base);
    // Plain colours keep red in the low byte and blue in the third: 0x204080 draws as red 0x80,
    // green 0x40, blue 0x20.
    plain("black", 0, QColor(0, 0, 0));
    plain("red", 255, QColor(255, 0, 0));
    plain("green", 32768, QColor(0, 128, 0));
    plain("blue", 16711680, QColor(0, 0, 255));
    plain("white", 16777215, QColor(255, 255, 255));
    plain("mixed", 0x204080, QColor(0x80, 0x40, 0x20));
}

void TestSharedDialogs::storedColorDrawn()
{
    QFETCH(qint64, stored);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, plain);
    // Every role its own colour, none of them near black, so that the role
    // taken shows.
    const QPalette before = QGuiApplication::palette();
    QPalette palette;
    int shade = 0;
    // The shade rises by one for each role across the three groups, so every group and role pair
    // gets a different colour.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            ++shade;
            palette.setColor(g, QPalette::ColorRole(r), QColor(100 + shade, 200 - shade, 150));
        }
    }
    // The test palette is set only around the conversion and restored right after. Later rows
    // therefore start from the original palette.
    QGuiApplication::setPalette(palette);
    // The signed value wraps modulo 2^32 into quint32, as the stored string would.
    const QColor drawn = ToQColor(TColor(quint32(stored)));
    QGuiApplication::setPalette(before);
    const QColor expected =
        group < 0 ? plain : palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
    QCOMPARE(drawn, expected);
}

void TestSharedDialogs::backgroundColor_data()
{
    QTest::addColumn<bool>("iniPresent");
    QTest::newRow("ini present") << true;
    QTest::newRow("ini missing") << false;
}

void TestSharedDialogs::backgroundColor()
{
    QFETCH(bool, iniPresent);
    TestInstallation inst;
    // The ini is written with CRLF line ends. The check afterwards compares its bytes.
    if (iniPresent)
        inst.write(QStringLiteral("Config/Balvoro.ini"),
                   "[General]\r\nrefresh=25\r\nBackGround_Color=0\r\n[Sensibilite]\r\nDeltaX=8\r\n");
    {
        // Messages from startup, such as a missing ini, go to this scoped capture and are not
        // counted later.
        MessageCapture startup;
        DefineModuleStart(inst.path());
    }
    QWidget playfield;
    auto* gone = new QWidget;
    RegisterPlayfield(&playfield);
    // A registered widget deleted before the colour is applied must be skipped, not drawn on.
    RegisterPlayfield(gone);
    delete gone; // a destroyed playfield is simply forgotten

    MessageCapture messages;
    // 255 is red, as in the plain colour rows.
    ApplyBackgroundColor(255);
    QCOMPARE(BackGround_Color, TColor(255));
    QCOMPARE(playfield.palette().color(QPalette::Window), QColor(Qt::red));
    if (iniPresent) {
        QVERIFY(messages.texts().isEmpty());
        // Only the BackGround_Color value changes. The other lines, their order and the CRLF line
        // ends are kept byte for byte.
        QCOMPARE(inst.read(QStringLiteral("Config/Balvoro.ini")),
                 QByteArray("[General]\r\nrefresh=25\r\nBackGround_Color=255\r\n[Sensibilite]\r\n"
                            "DeltaX=8\r\n"));
    } else {
        // Without an ini there is exactly one message naming the missing path, and no file is
        // created.
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Problems with the configuration : file missing ") +
                             inst.path() + QStringLiteral("/Config/Balvoro.ini")});
        QVERIFY(!QFileInfo::exists(inst.filePath(QStringLiteral("Config/Balvoro.ini"))));
    }
}

// The application object is made before the tests run, so dialogs and palettes have it.
int main(int argc, char** argv)
{
    VelunorApplication app(argc, argv);
    TestSharedDialogs test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shareddialogs.moc"
