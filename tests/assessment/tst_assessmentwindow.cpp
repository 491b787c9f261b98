// The guided assessment window against a fake plate and a real database
// file: a trial lost, a condition skipped, the window closed half-way and
// the test taken up again; a trial stopped or refused by the database; the
// platform read every 10 ms while recording and at the program's period
// again afterwards.

#include "../gamewindows/GameWindowFixture.h"
#include "AssessmentStore.h"
#include "DbError.h"
#include "FakePlate.h"
#include "MessageCapture.h"
#include "MessageTable.h"
#include "TfmAssessment.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// The countdown in milliseconds. The waits below add 5000 ms of slack on top of it.
constexpr int CountdownMs = StandingProtocol::CountdownSeconds * 1000;

// Fails with the button's object name when the button is disabled, since a click on a disabled
// button would silently do nothing.
void press(QPushButton* button)
{
    QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestAssessmentWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void interruptedThenResumed();
    void stoppedTrialIsDropped();
    void refusedTrialIsStoredLater();

private:
    // Start, the countdown, then `ms` of recording and Lost balance.
    void loseBalanceAfter(TfmAssessment& window, int ms);
    AssessedPatient patient() const { return {fixture.patient, QStringLiteral("Doe"), QStringLiteral("P"), {}}; }

    // The fixture is opened once with this api in initTestCase. All tests share its database and
    // acquisition thread.
    SteplinkApi api = fakeApi();
    GameWindowFixture fixture;
};

void TestAssessmentWindow::initTestCase()
{
    fixture.open(&api, QStringLiteral("Doe"));
}

void TestAssessmentWindow::cleanupTestCase()
{
    fixture.close();
}

// Resets the fake plate's position and the acquisition period to 20 ms before each test. Later
// checks that the period returns to 20 after a trial depend on this value.
void TestAssessmentWindow::init()
{
    plate.x = 24.0f;
    plate.y = 24.0f;
    QVERIFY(fixture.thread);
    QCOMPARE(fixture.thread->SetPeriod(20), 0);
}

// Removes the statement hook and deletes every assessment of the fixture's patient. The emptiness
// checks in stoppedTrialIsDropped and refusedTrialIsStoredLater rely on this.
void TestAssessmentWindow::cleanup()
{
    TDatabase::BeforeStatement = nullptr;
    for (const AssessmentRecord& r : ListAssessments(*F_Data->DB, fixture.patient))
        DeleteAssessment(*F_Data->DB, r.Key);
}

// During the countdown, Lost balance stays disabled. While recording, the thread runs at its
// fastest period. After Lost balance, the window is back on the trial page, and the thread is at
// the 20 ms set in init, neither sampling nor recording.
void TestAssessmentWindow::loseBalanceAfter(TfmAssessment& window, int ms)
{
    press(window.btStartTrial);
    QCOMPARE(window.pages->currentWidget(), window.TS_Recording);
    QVERIFY(!window.btLostBalance->isEnabled()); // not during the countdown
    QTRY_VERIFY_WITH_TIMEOUT(window.btLostBalance->isEnabled(), CountdownMs + 5000);
    // Read as fast as the platform delivers while the trial records.
    QCOMPARE(fixture.thread->Period(), TAcqCgPodo::FastestPeriodMs);
    QVERIFY(fixture.thread->isRecording());
    QTest::qWait(ms);
    press(window.btLostBalance);
    QCOMPARE(window.pages->currentWidget(), window.TS_Trial);
    QCOMPARE(fixture.thread->Period(), 20);
    QVERIFY(!fixture.thread->isSampling());
    QVERIFY(!fixture.thread->isRecording());
}

void TestAssessmentWindow::interruptedThenResumed()
{
    // Set so that the stored assessment's UserKey can be checked against 7.
    CurrentUser = 7; // the therapist who logged in
    auto window = std::make_unique<TfmAssessment>(fixture.thread);
    window->NewAssessment(patient());
    window->show();
    QCOMPARE(window->pages->currentWidget(), window->TS_Setup);
    // Picks the combo entry whose data is 30, later read back as TrialSeconds.
    window->cbTrialLength->setCurrentIndex(window->cbTrialLength->findData(30));
    press(window->btBegin);
    QCOMPARE(window->pages->currentWidget(), window->TS_Condition);
    QCOMPARE(window->lCondition->text(), StandingConditionCaption(StandingCondition::EyesOpenFirm));

    loseBalanceAfter(*window, 400);
    const StandingTrial& lost = window->Session().Trials().constFirst();
    QVERIFY(!lost.Completed);
    // The lower bound of 0.2 s leaves slack below the 400 ms waited; the upper bound is the 30 s
    // trial length.
    QVERIFY2(lost.SecondsHeld > 0.2 && lost.SecondsHeld < 30, qPrintable(QString::number(lost.SecondsHeld)));
    QVERIFY(!lost.Samples.empty());
    QVERIFY(lost.Samples.back().TimeMs <= 30000);
    QVERIFY(window->btRepeat->isEnabled());

    // Stored as it ended, with the assessment's row.
    QList<AssessmentRecord> stored = ListAssessments(*F_Data->DB, fixture.patient);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().Key, window->Record().Key);
    QCOMPARE(stored.first().TrialSeconds, 30);
    QCOMPARE(stored.first().UserKey, 7);
    QCOMPARE(stored.first().RateHz, 100.0);
    QVERIFY(!stored.first().Finished);
    QList<AssessmentTrialRecord> trials = LoadAssessmentTrials(*F_Data->DB, stored.first().Key);
    QCOMPARE(trials.size(), 1);
    QCOMPARE(trials.first().Completed, false);
    // The stored samples equal those held in the session, so the lost trial is written as it was
    // recorded.
    QCOMPARE(trials.first().Samples, lost.Samples);

    // Next, then the second condition is skipped and the window closed.
    press(window->btNext);
    QCOMPARE(window->Session().Current(), std::optional(StandingCondition::EyesClosedFirm));
    press(window->btSkip);
    QCOMPARE(window->Session().Current(), std::optional(StandingCondition::EyesOpenFoam));
    window->reject();
    QVERIFY(!window->isVisible());
    window.reset();

    stored = ListAssessments(*F_Data->DB, fixture.patient);
    QCOMPARE(stored.size(), 1);
    QVERIFY(!stored.first().Finished);
    // SkippedConditions is a bit mask indexed by condition. Skipping EyesClosedFirm sets 1 <<
    // int(EyesClosedFirm), and closing the window leaves Finished false.
    QCOMPARE(stored.first().SkippedConditions, 1 << int(StandingCondition::EyesClosedFirm));

    // Taken up again at the third condition; both left skipped: the results.
    window = std::make_unique<TfmAssessment>(fixture.thread);
    // Resuming lands on the first condition neither tried nor skipped, EyesOpenFoam, and keeps the
    // stored 30 s trial length.
    window->ResumeAssessment(patient(), stored.first());
    window->show();
    QCOMPARE(window->pages->currentWidget(), window->TS_Condition);
    QCOMPARE(window->Session().Current(), std::optional(StandingCondition::EyesOpenFoam));
    QCOMPARE(window->Session().TrialSeconds(), 30);
    press(window->btSkip);
    press(window->btSkip);
    QCOMPARE(window->pages->currentWidget(), window->TS_Results);
    QCOMPARE(window->rsResults->Input().Trials.size(), 1);
    // The lost trial reaches the results, yet the eyes-open firm analysis is not Done.
    QVERIFY(!window->rsResults->Input().Analysis.Of(StandingCondition::EyesOpenFirm).Done());

    const auto finished = LoadAssessment(*F_Data->DB, stored.first().Key);
    QVERIFY(finished);
    QVERIFY(finished->Finished);
    // 0b1110 sets bits 1, 2 and 3: all conditions but EyesOpenFirm (bit 0), which has its lost
    // trial, count as skipped.
    QCOMPARE(finished->SkippedConditions, 0b1110);
}

// Rejecting the window during recording is ignored. Stop then discards the trial: the session
// keeps no trial, the next repetition is still 1, nothing is stored and the period is back to 20
// ms.
void TestAssessmentWindow::stoppedTrialIsDropped()
{
    TfmAssessment window(fixture.thread);
    window.NewAssessment(patient());
    window.show();
    press(window.btBegin);
    press(window.btStartTrial);
    QTRY_VERIFY_WITH_TIMEOUT(window.btLostBalance->isEnabled(), CountdownMs + 5000);

    // No close while the trial runs.
    window.reject();
    QVERIFY(window.isVisible());

    press(window.btStopTrial);
    QCOMPARE(window.pages->currentWidget(), window.TS_Condition);
    QVERIFY(window.Session().Trials().isEmpty());
    QCOMPARE(window.Session().NextRepetition(), 1);
    QCOMPARE(fixture.thread->Period(), 20);
    QVERIFY(!fixture.thread->isSampling());
    QVERIFY(ListAssessments(*F_Data->DB, fixture.patient).isEmpty());
}

// Every INSERT throws a lost-server error. The window must show one message carrying the engine's
// text, store nothing and leave the record key at 0 while keeping the trial in the session.
void TestAssessmentWindow::refusedTrialIsStoredLater()
{
    MessageCapture messages;
    TfmAssessment window(fixture.thread);
    window.NewAssessment(patient());
    window.show();
    press(window.btBegin);

    // A static hook run before each statement. cleanup resets it so that a failing test does not
    // leave it throwing.
    TDatabase::BeforeStatement = [](const TDatabase&, const QString& sql) {
        if (sql.contains(QLatin1String("INSERT"), Qt::CaseInsensitive))
            throw EDBEngineError(EngineCode::ServerLost, QStringLiteral("server gone"));
    };
    loseBalanceAfter(window, 200);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts().first().contains(QLatin1String("server gone")));
    QVERIFY(ListAssessments(*F_Data->DB, fixture.patient).isEmpty());
    QCOMPARE(window.Record().Key, 0);

    // The database is back: the next trial stores both, in their order.
    TDatabase::BeforeStatement = nullptr;
    // After the refusal, the repeated trial's store writes the assessment row and both trials.
    // They get repetitions 1 and 2, and the first keeps the samples held in the session.
    press(window.btRepeat);
    loseBalanceAfter(window, 200);
    const QList<AssessmentRecord> stored = ListAssessments(*F_Data->DB, fixture.patient);
    QCOMPARE(stored.size(), 1);
    const QList<AssessmentTrialRecord> trials = LoadAssessmentTrials(*F_Data->DB, stored.first().Key);
    QCOMPARE(trials.size(), 2);
    QCOMPARE(trials.at(0).Repetition, 1);
    QCOMPARE(trials.at(1).Repetition, 2);
    QCOMPARE(trials.at(0).Samples, window.Session().Trials().at(0).Samples);
}

QTEST_MAIN(TestAssessmentWindow)
#include "tst_assessmentwindow.moc"
