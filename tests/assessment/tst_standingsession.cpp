// The course of a standing test as the guided window walks it: the order
// of the conditions, repetitions up to three, skips, and a test taken up
// again after an interruption.

#include "StandingSession.h"

#include <QtTest>

namespace {

using C = StandingCondition;

// Builds a stored trial for the resume rows; completed defaults to true, so only rows that pass
// false store an unfinished trial.
StandingTrial trial(C condition, int repetition, bool completed = true)
{
    StandingTrial t;
    t.Condition = condition;
    t.Repetition = repetition;
    t.Completed = completed;
    return t;
}

// Steps of a walk through the test: 'r' records a trial, 'n' goes to the
// next condition, 's' skips.
QList<std::optional<C>> walk(StandingSession& session, const QString& steps)
{
    // The list starts with the condition before any step, so a walk of n steps yields n+1 entries,
    // each later one being Current() after that step.
    QList<std::optional<C>> visited{session.Current()};
    for (QChar step : steps) {
        // A character other than r, n or s changes nothing, but the current condition is still
        // appended for it.
        if (step == u'r')
            session.AddTrial(StandingTrial{});
        else if (step == u'n')
            session.Next();
        else if (step == u's')
            session.Skip();
        visited.append(session.Current());
    }
    return visited;
}

} // namespace

class TestStandingSession : public QObject
{
    Q_OBJECT
private slots:
    void walks_data();
    void walks();
    void atMostThreeTrialsACondition();
    void resumes_data();
    void resumes();
    void trimsToTheTrialLength_data();
    void trimsToTheTrialLength();
};

void TestStandingSession::walks_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<std::optional<C>>>("visited");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("trials");

    // An empty optional stands for having moved past the last condition.
    const std::optional<C> end;
    // The order is EyesOpenFirm, EyesClosedFirm, EyesOpenFoam, EyesClosedFoam; one record and then
    // next for each condition gives four trials and ends past the last.
    QTest::newRow("one trial each") << "rnrnrnrn"
                                    << QList<std::optional<C>>{C::EyesOpenFirm, C::EyesOpenFirm, C::EyesClosedFirm,
                                                               C::EyesClosedFirm, C::EyesOpenFoam, C::EyesOpenFoam,
                                                               C::EyesClosedFoam, C::EyesClosedFoam, end}
                                    << 0 << 4;
    QTest::newRow("repeat stays on the condition")
        << "rrrn" << QList<std::optional<C>>{C::EyesOpenFirm, C::EyesOpenFirm, C::EyesOpenFirm, C::EyesOpenFirm, C::EyesClosedFirm}
        << 0 << 3;
    // Bit i marks the i-th condition in that order: s skips EyesOpenFirm (bit 0), r and n finish
    // EyesClosedFirm, and the two s skip EyesOpenFoam and EyesClosedFoam (bits 2 and 3), giving
    // 0b1101 and one trial.
    QTest::newRow("skips are remembered")
        << "srnss" << QList<std::optional<C>>{C::EyesOpenFirm, C::EyesClosedFirm, C::EyesClosedFirm, C::EyesOpenFoam, C::EyesClosedFoam, end}
        << 0b1101 << 1;
    // Four n reach the end; further n keep Current() empty, and the final r records nothing, so
    // there are no trials.
    QTest::newRow("moving past the end stays there")
        << "nnnnnr" << QList<std::optional<C>>{C::EyesOpenFirm, C::EyesClosedFirm, C::EyesOpenFoam, C::EyesClosedFoam, end, end, end}
        << 0 << 0;
}

void TestStandingSession::walks()
{
    QFETCH(QString, steps);
    QFETCH(QList<std::optional<C>>, visited);
    // The argument is the trial length in seconds, which resumes reads back through
    // TrialSeconds().
    StandingSession session(30);
    QCOMPARE(walk(session, steps), visited);
    QTEST(session.SkippedConditions(), "skipped");
    QTEST(int(session.Trials().size()), "trials");
    // Every repetition number that AddTrial assigns lies between 1 and MaxRepetitions.
    for (const StandingTrial& t : session.Trials())
        QVERIFY(t.Repetition >= 1 && t.Repetition <= StandingProtocol::MaxRepetitions);
}

void TestStandingSession::atMostThreeTrialsACondition()
{
    StandingSession session;
    for (int i = 1; i <= StandingProtocol::MaxRepetitions; ++i) {
        QVERIFY(session.CanRecord());
        QCOMPARE(session.NextRepetition(), i);
        // Passes a wrong condition and repetition 99, and leaves the second trial unfinished, to
        // show which fields AddTrial keeps from the caller.
        const StandingTrial* kept = session.AddTrial(trial(C::EyesClosedFoam, 99, i != 2));
        QVERIFY(kept);
        // The condition and the repetition are the session's, not the caller's.
        QCOMPARE(kept->Condition, C::EyesOpenFirm);
        QCOMPARE(kept->Repetition, i);
        QCOMPARE(kept->Completed, i != 2);
    }
    // After MaxRepetitions trials the condition is full and AddTrial returns null; the unfinished
    // trial still counts toward TrialsOf.
    QVERIFY(!session.CanRecord());
    QVERIFY(!session.AddTrial(StandingTrial{}));
    QCOMPARE(session.TrialsOf(C::EyesOpenFirm), StandingProtocol::MaxRepetitions);
    // Only Next leaves a full condition; recording alone does not advance.
    session.Next();
    QCOMPARE(session.Current(), std::optional<C>(C::EyesClosedFirm));
    QVERIFY(session.CanRecord());
}

void TestStandingSession::resumes_data()
{
    QTest::addColumn<QList<StandingTrial>>("stored");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<std::optional<C>>("current");
    QTest::addColumn<int>("nextRepetition");

    QTest::newRow("nothing stored") << QList<StandingTrial>{} << 0 << std::optional<C>(C::EyesOpenFirm) << 1;
    // Resume goes to the first condition, in order, that is neither skipped nor has a stored
    // trial; two trials are enough to pass EyesOpenFirm, and the repetition restarts at 1.
    QTest::newRow("after the first condition")
        << QList<StandingTrial>{trial(C::EyesOpenFirm, 1), trial(C::EyesOpenFirm, 2)} << 0
        << std::optional<C>(C::EyesClosedFirm) << 1;
    // The unfinished EyesOpenFoam trial still counts as stored, so the empty EyesClosedFirm before
    // it comes first.
    QTest::newRow("a gap is filled first")
        << QList<StandingTrial>{trial(C::EyesOpenFirm, 1), trial(C::EyesOpenFoam, 1, false)} << 0
        << std::optional<C>(C::EyesClosedFirm) << 1;
    QTest::newRow("a skipped condition stays skipped")
        << QList<StandingTrial>{trial(C::EyesOpenFirm, 1)} << 0b0010
        << std::optional<C>(C::EyesOpenFoam) << 1;
    // With every condition stored or skipped, Current() is empty and NextRepetition() is 0.
    QTest::newRow("everything done: the results")
        << QList<StandingTrial>{trial(C::EyesOpenFirm, 1), trial(C::EyesOpenFoam, 1)} << 0b1010
        << std::optional<C>() << 0;
    // Masking 0b110001 leaves only bit 0, so EyesOpenFirm is skipped and the session starts at
    // EyesClosedFirm.
    QTest::newRow("bits beyond the four conditions are dropped")
        << QList<StandingTrial>{} << 0b110001 << std::optional<C>(C::EyesClosedFirm) << 1;
}

void TestStandingSession::resumes()
{
    QFETCH(QList<StandingTrial>, stored);
    QFETCH(int, skipped);
    StandingSession session(30);
    // Resume keeps the constructor's trial length and every stored trial, as checked below.
    session.Resume(stored, skipped);
    QTEST(session.Current(), "current");
    QTEST(session.NextRepetition(), "nextRepetition");
    QCOMPARE(session.SkippedConditions(), skipped & 0b1111);
    QCOMPARE(session.Trials().size(), stored.size());
    QCOMPARE(session.TrialSeconds(), 30);
}

void TestStandingSession::trimsToTheTrialLength_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("kept");
    QTest::addColumn<double>("held");

    QTest::newRow("empty") << QList<int>{} << 30.0 << 0 << 0.0;
    // Times are milliseconds, so 30 seconds cuts at 30000: the read at 30000 stays and 30004 goes,
    // and with reads starting at 0, held is 30000/1000 = 30.0.
    QTest::newRow("a late read dropped") << QList<int>{0, 10, 29990, 30000, 30004} << 30.0 << 4 << 30.0;
    // No read lies past the length, so all three stay and held is 4520/1000 = 4.52.
    QTest::newRow("short of the length") << QList<int>{0, 10, 4520} << 30.0 << 3 << 4.52;
}

void TestStandingSession::trimsToTheTrialLength()
{
    QFETCH(QList<int>, times);
    QFETCH(double, seconds);
    SwayTrace trace;
    for (int t : times)
        trace.push_back({t, 1.0f, 2.0f});
    const SwayTrace kept = TrimToSeconds(trace, seconds);
    QTEST(int(kept.size()), "kept");
    QTEST(SecondsHeld(kept), "held");
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestStandingSession)
#include "tst_standingsession.moc"
