// The initial-position dialog, driven like a therapist would, against a real
// acquisition thread that reads a fake driver table.

#include "AcqCgPodo.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "SurfaceMapping.h"
#include "TfmInitPos.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <functional>
#include <limits>

namespace {

// Fake plate whose reads return the x and y that the test sets. The stopped flag follows the last
// driver start or stop, so any read made while stopped is counted. It starts true, so a read
// before any start counts too.
struct FakePlate
{
    std::atomic<float> x{0.0f};
    std::atomic<float> y{0.0f};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<int> readsAfterStop{0};
    std::atomic<bool> stopped{true};

    // stopped is not touched here; it keeps following the driver's start and stop calls.
    void reset(float newX, float newY)
    {
        x = newX;
        y = newY;
        starts = 0;
        stops = 0;
        readsAfterStop = 0;
    }
};

// Global because the driver table holds plain function pointers with no state of their own.
FakePlate plate;

int32_t fakeStart()
{
    ++plate.starts;
    plate.stopped = false;
    return 0;
}

int32_t fakeStop()
{
    ++plate.stops;
    plate.stopped = true;
    return 0;
}

// The read is counted as late before its outputs are filled; it always returns 0.
int32_t fakeRead(float* x, float* y, float* third, float* fourth)
{
    if (plate.stopped)
        ++plate.readsAfterStop;
    *x = plate.x;
    *y = plate.y;
    *third = 0.0f;
    *fourth = 0.0f;
    return 0;
}

SteplinkApi fakeApi()
{
    SteplinkApi api;
    api.SLStartAcqContinue = fakeStart;
    api.SLReadPodoCG = fakeRead;
    api.SLStopAcqContinue = fakeStop;
    return api;
}

constexpr int Unfinished = 999; // the result when a step failed and the dialog had to be closed

} // namespace

// One dialog and one acquisition thread serve every slot. init() resets the plate, the captured
// messages, the locale and InitX/InitY before each test. cleanup() leaves the dialog closed and
// sampling stopped after each test.
class TestInitPos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void controlsAsCreated();
    void save_data();
    void save();
    void saveBeforeFirstTick_data();
    void saveBeforeFirstTick();
    void saveKeepsLastTickNotClickMoment();
    void cancel_data();
    void cancel();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void labelText_data();
    void labelText();

private:
    // Opens the dialog with ShowModal and runs `interact` once it is up.
    // Should a step of `interact` fail, the dialog is closed with Unfinished.
    int runDialog(const std::function<void()>& interact);
    // QVERIFY2 returns only from this helper: a missing button marks the test failed, but the
    // caller's code goes on.
    void click(const char* button);
    // Gives an empty string when Label1 is absent, so comparisons fail instead of dereferencing
    // null.
    QString label() const;
    QTimer* timer() const;

    const SteplinkApi m_api = fakeApi();
    TAcqCgPodo* m_thread = nullptr;
    TfmInitPos* m_dialog = nullptr;
    // Cleared before each test, so its texts hold only the messages the dialog showed during that
    // test.
    MessageCapture m_messages;
    // The default locale from before the tests, restored after each one because init() and
    // labelText() change it.
    QLocale m_locale;
};

void TestInitPos::initTestCase()
{
    m_locale = QLocale();
    m_thread = new TAcqCgPodo(&m_api);
    QCOMPARE(m_thread->SetPeriod(11), 0);
    // One dialog for the whole run, as in the program: values carry over.
    m_dialog = new TfmInitPos(m_thread);
}

void TestInitPos::cleanupTestCase()
{
    delete m_dialog;
    delete m_thread;
}

void TestInitPos::init()
{
    plate.reset(0.0f, 0.0f);
    m_messages.clear();
    // The C locale makes every label use '.' as its decimal separator, unless a test sets another
    // locale.
    QLocale::setDefault(QLocale::c());
    // No tick has copied this test's sample yet; the dialog keeps the last
    // test's label, so the tests wait on these instead.
    InitX = InitY = -1.0;
}

void TestInitPos::cleanup()
{
    // A test that failed part-way can leave sampling on or the dialog open. Both are undone so the
    // next test starts from the same state.
    if (m_thread->isSampling())
        m_thread->StopAcq();
    if (m_dialog->isVisible())
        m_dialog->done(Unfinished);
    QLocale::setDefault(m_locale);
}

// ShowModal returns only when the dialog closes, so interact is queued as a zero-delay single shot
// that fires inside ShowModal's loop. If interact returns while the dialog is still open,
// done(Unfinished) ends the loop so the test cannot hang.
int TestInitPos::runDialog(const std::function<void()>& interact)
{
    QTimer::singleShot(0, m_dialog, [this, interact] {
        interact();
        if (m_dialog->isVisible())
            m_dialog->done(Unfinished);
    });
    return m_dialog->ShowModal();
}

void TestInitPos::click(const char* button)
{
    auto* widget = m_dialog->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(widget, button);
    QTest::mouseClick(widget, Qt::LeftButton);
}

QString TestInitPos::label() const
{
    const auto* widget = m_dialog->findChild<QLabel*>(QStringLiteral("Label1"));
    return widget ? widget->text() : QString();
}

QTimer* TestInitPos::timer() const
{
    return m_dialog->findChild<QTimer*>(QStringLiteral("Timer1"));
}

void TestInitPos::controlsAsCreated()
{
    // A fresh dialog rather than the shared one, so its controls are exactly as constructed.
    TfmInitPos fresh(m_thread);
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Init position"));

    const auto* text = fresh.findChild<QLabel*>(QStringLiteral("lText"));
    QVERIFY(text);
    QCOMPARE(text->text(), Msg::tr(Msg::InitPosInstruction));
    QCOMPARE(text->text(), QStringLiteral("Put the patient on the plateform and click on \"Save\" "
                                          "to save the initial position."));
    QVERIFY(text->font().bold());
    QVERIFY(text->wordWrap());
    QCOMPARE(text->alignment(), Qt::AlignCenter);

    const auto* position = fresh.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(position);
    QCOMPARE(position->text(), QStringLiteral("X:0.0 - Y: 0.0"));
    QVERIFY(position->font().bold());
    QCOMPARE(position->alignment(), Qt::AlignCenter);

    const auto* save = fresh.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    const auto* cancel = fresh.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    QVERIFY(save && cancel);
    QCOMPARE(save->text(), QStringLiteral("&Save"));
    QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));

    const auto* tick = fresh.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(tick);
    QCOMPARE(tick->interval(), 150);
    QVERIFY(!tick->isActive());
    QCOMPARE(plate.starts.load(), 0); // creating it samples nothing
}

// The rows show the rule. Save accepts only when both coordinates are numbers other than exactly
// 0, so 0.1 and negative values pass, while 0 or NaN in either one is refused.
void TestInitPos::save_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("result");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("X exactly 0: refused") << 0.0f << 12.3f << int(QDialog::Rejected);
    QTest::newRow("Y exactly 0: refused") << 12.3f << 0.0f << int(QDialog::Rejected);
    QTest::newRow("X 0.1: saved") << 0.1f << 12.3f << int(QDialog::Accepted);
    QTest::newRow("negative values: saved") << -24.5f << -3.0f << int(QDialog::Accepted);
    QTest::newRow("corrupt sample: refused") << nan << 12.3f << int(QDialog::Rejected);
}

void TestInitPos::save()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, result);
    plate.reset(x, y);

    // These are captured while the dialog is open and checked after runDialog returns, because a
    // failed check inside the lambda would only return from the lambda.
    int startsWhileOpen = -1;
    bool samplingWhileOpen = false;
    bool timerWhileOpen = false;
    const int answer = runDialog([&] {
        startsWhileOpen = plate.starts;
        samplingWhileOpen = m_thread->isSampling();
        timerWhileOpen = timer()->isActive();
        // init() set both to -1, so this waits until a tick has copied the plate's sample into
        // InitX and InitY.
        QTRY_VERIFY(InitX != -1.0 && InitY != -1.0);
        QCOMPARE(label(), TfmInitPos::PositionText(x, y));
        QCOMPARE(plate.stops.load(), 0);
        click("BitBtn1");
    });

    QCOMPARE(startsWhileOpen, 1);
    QVERIFY(samplingWhileOpen);
    QVERIFY(timerWhileOpen);
    QCOMPARE(answer, result);
    // Save stops sampling whatever the verdict, and no read follows the stop.
    QCOMPARE(plate.stops.load(), 1);
    QVERIFY(!m_thread->isSampling());
    QVERIFY(!timer()->isActive());
    // The wait gives a read that came after the stop time to be counted before readsAfterStop is
    // checked.
    QTest::qWait(40);
    QCOMPARE(plate.readsAfterStop.load(), 0);

    // On acceptance, InitX and InitY hold the sample widened from float to double. On refusal,
    // exactly one message was shown.
    if (result == QDialog::Accepted) {
        QVERIFY(m_messages.texts().isEmpty());
        QCOMPARE(InitX, double(x));
        QCOMPARE(InitY, double(y));
    } else {
        QCOMPARE(m_messages.texts(),
                 QStringList{QStringLiteral("Initial Position is not correct")});
    }
}

void TestInitPos::saveBeforeFirstTick_data()
{
    QTest::addColumn<double>("previousX");
    QTest::addColumn<double>("previousY");
    QTest::addColumn<int>("result");
    QTest::newRow("first run: 0, 0 refused") << 0.0 << 0.0 << int(QDialog::Rejected);
    QTest::newRow("later run: previous position saved") << 5.5 << -2.25 << int(QDialog::Accepted);
}

// Save comes before the first tick, so it judges the InitX and InitY left over from before rather
// than the plate's 30 and 31. A leftover 0, 0 is refused; a leftover 5.5, -2.25 is accepted and
// kept.
void TestInitPos::saveBeforeFirstTick()
{
    QFETCH(double, previousX);
    QFETCH(double, previousY);
    QFETCH(int, result);
    InitX = previousX;
    InitY = previousY;
    plate.reset(30.0f, 31.0f);

    // The first tick comes 150 ms after opening; Save comes at once.
    const int answer = runDialog([&] { click("BitBtn1"); });

    QCOMPARE(answer, result);
    QCOMPARE(InitX, previousX);
    QCOMPARE(InitY, previousY);
    QCOMPARE(m_messages.texts().size(), result == QDialog::Accepted ? 0 : 1);
    QCOMPARE(plate.stops.load(), 1);
}

// Save keeps the position from the last tick. With the timer stopped, the thread's CgX moves to 9,
// yet the saved position stays at 3.5, 7.25.
void TestInitPos::saveKeepsLastTickNotClickMoment()
{
    plate.reset(3.5f, 7.25f);
    const int answer = runDialog([&] {
        QTRY_COMPARE(InitX, 3.5);
        QCOMPARE(InitY, 7.25);
        timer()->stop(); // hold back the next tick while the patient moves
        plate.x = 9.0f;
        plate.y = 9.0f;
        QTRY_COMPARE(m_thread->CgX.load(), 9.0f);
        click("BitBtn1");
    });
    QCOMPARE(answer, int(QDialog::Accepted));
    QCOMPARE(InitX, 3.5);
    QCOMPARE(InitY, 7.25);
}

void TestInitPos::cancel_data()
{
    QTest::addColumn<bool>("escapeKey");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
}

// Both the Cancel button and the Escape key reject without showing a message and keep the position
// from the last tick.
void TestInitPos::cancel()
{
    QFETCH(bool, escapeKey);
    plate.reset(3.5f, 7.25f);
    const int answer = runDialog([&] {
        QTRY_COMPARE(InitX, 3.5);
        if (escapeKey)
            QTest::keyClick(m_dialog, Qt::Key_Escape);
        else
            click("BitBtn2");
    });
    QCOMPARE(answer, int(QDialog::Rejected));
    QVERIFY(m_messages.texts().isEmpty());
    QCOMPARE(InitX, 3.5);
    QCOMPARE(InitY, 7.25);

    // Sampling is left to the caller; the closed dialog no longer copies it.
    QVERIFY(m_thread->isSampling());
    QCOMPARE(plate.stops.load(), 0);
    plate.x = 9.0f;
    QTRY_COMPARE(m_thread->CgX.load(), 9.0f);
    // 400 ms spans more than two 150 ms tick intervals, so a tick still running would have copied
    // the 9 by now.
    QTest::qWait(400);
    QCOMPARE(InitX, 3.5);
    m_thread->StopAcq();
}

// Three rows per key: focus left as the dialog opens, focus on Save, and focus on Cancel.
void TestInitPos::enterPressesFocusedButton_data()
{
    QTest::addColumn<QString>("focus"); // the button given the focus; empty: as the dialog opens
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    const std::pair<const char*, Qt::Key> keys[] = {{"Return", Qt::Key_Return},
                                                    {"keypad Enter", Qt::Key_Enter}};
    for (const auto& [name, key] : keys) {
        QTest::addRow("%s, focus as opened: Save", name)
            << QString() << int(key) << int(QDialog::Accepted);
        QTest::addRow("%s on Save", name) << "BitBtn1" << int(key) << int(QDialog::Accepted);
        QTest::addRow("%s on Cancel", name) << "BitBtn2" << int(key) << int(QDialog::Rejected);
    }
}

void TestInitPos::enterPressesFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, result);
    plate.reset(3.5f, 7.25f);
    QString focused;
    bool closedByKey = false;
    const int answer = runDialog([&] {
        QTRY_COMPARE(InitX, 3.5);
        if (!focus.isEmpty())
            m_dialog->findChild<QPushButton*>(focus)->setFocus(Qt::TabFocusReason);
        // The key goes where the keyboard focus is.
        QWidget* target = m_dialog->focusWidget();
        QVERIFY(target);
        focused = target->objectName();
        // Keypad Enter is sent with KeypadModifier, while Return is sent without a modifier.
        const auto modifier = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(target, Qt::Key(key), modifier);
        // Checked inside the callback, before runDialog's fallback done(Unfinished) could close
        // the dialog.
        closedByKey = !m_dialog->isVisible();
    });
    QCOMPARE(focused, focus.isEmpty() ? QStringLiteral("BitBtn1") : focus);
    QVERIFY(closedByKey);
    QCOMPARE(answer, result);
    // Save stops sampling; Cancel leaves it to the caller.
    QCOMPARE(plate.stops.load(), result == QDialog::Accepted ? 1 : 0);
    if (m_thread->isSampling())
        m_thread->StopAcq();
}

// The label shows each value with one decimal, padded to a width of five, using the locale's
// decimal separator and no digit grouping. For example, 7.0 gives "  7.0", -0.16 rounds to "
// -0.2", and 1234.5 is wider than five and is kept whole.
void TestInitPos::labelText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<QString>("text");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale french(QLocale::French);
    QTest::newRow("padded to five, sign kept")
        << english << 12.3f << -45.6f << QStringLiteral("X: 12.3 - Y:-45.6");
    QTest::newRow("French decimal comma")
        << french << 12.3f << -45.6f << QStringLiteral("X: 12,3 - Y:-45,6");
    QTest::newRow("wider than five, no digit grouping")
        << english << 1234.5f << 7.0f << QStringLiteral("X:1234.5 - Y:  7.0");
    QTest::newRow("French, no digit grouping")
        << french << 1234.5f << 7.0f << QStringLiteral("X:1234,5 - Y:  7,0");
    QTest::newRow("one decimal, rounded")
        << english << 24.06f << -0.16f << QStringLiteral("X: 24.1 - Y: -0.2");
}

void TestInitPos::labelText()
{
    QFETCH(QLocale, locale);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    plate.reset(x, y);
    const int answer = runDialog([&] {
        // Waiting for InitX to equal the sample proves that a tick has rewritten the label before
        // it is read.
        QTRY_COMPARE(InitX, double(x));
        QCOMPARE(label(), text);
        click("BitBtn2");
    });
    QCOMPARE(answer, int(QDialog::Rejected));
}

QTEST_MAIN(TestInitPos)
#include "tst_initpos.moc"
