#pragma once
// The course of one standing test, as the guided window walks it: the
// conditions in their fixed order, up to three trials of each, a condition
// skipped or left after its trials, and an interrupted test taken up where
// it stopped. Plain C++ on Qt Core; the window owns the timers, the
// recording and the storing.
//
//   condition n: Start -> trial recorded -> Repeat (another trial of n,
//                while it has fewer than MaxRepetitions) or Next
//                Skip: n is not done; on to the next
//   after the last condition: the results

#include "StandingTest.h"

#include <QList>
#include <optional>

class StandingSession
{
public:
    // A new test with trials of `trialSeconds` (a positive number).
    explicit StandingSession(int trialSeconds = StandingProtocol::DefaultTrialSeconds);

    // A test taken up again: the trials it stored and the conditions it
    // skipped (bit n for condition n). It goes on at the first condition
    // that has no trial and was not skipped.
    void Resume(const QList<StandingTrial>& trials, int skippedConditions);

    int TrialSeconds() const { return m_trialSeconds; }

    // The condition the test is at; none once every condition is behind
    // it: the results.
    std::optional<StandingCondition> Current() const { return m_current; }
    bool AtEnd() const { return !m_current.has_value(); }

    // The repetition the next trial of the current condition would be.
    int NextRepetition() const;
    // Whether the current condition may take one more trial.
    bool CanRecord() const;
    // The trials of a condition recorded so far.
    int TrialsOf(StandingCondition condition) const;

    // Records a trial of the current condition (its Condition and
    // Repetition set here) and returns it as kept. Null when the test is at
    // its end or the condition has its three trials.
    const StandingTrial* AddTrial(StandingTrial trial);

    // On to the next condition that has no trial and was not skipped.
    void Next();
    // The current condition is not done: it is marked skipped (and forgets
    // nothing recorded for it, which a skip after a trial keeps), then Next.
    void Skip();

    const QList<StandingTrial>& Trials() const { return m_trials; }
    int SkippedConditions() const { return m_skipped; }
    bool Skipped(StandingCondition condition) const;

private:
    void moveFrom(int index);

    int m_trialSeconds;
    std::optional<StandingCondition> m_current;
    QList<StandingTrial> m_trials;
    int m_skipped = 0;
};

// A recording cut to the trial's length: the samples of the first
// `seconds` seconds (a read a few milliseconds late at the end is dropped),
// and how long it held: the time of its last sample, in seconds.
SwayTrace TrimToSeconds(const SwayTrace& samples, double seconds);
double SecondsHeld(const SwayTrace& samples);
