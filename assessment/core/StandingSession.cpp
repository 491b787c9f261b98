/*
 * Walks the standing test through its conditions in the fixed order of StandingConditions, keeping
 * the recorded trials and a bitmask of skipped conditions. moveFrom alone chooses the current
 * condition: from a start index, it takes the first condition that is neither skipped nor has a
 * trial. Resume, Next and Skip all go through that rule. AddTrial stamps each trial with the
 * current condition and its repetition number.
 */
#include "StandingSession.h"

#include <algorithm>

StandingSession::StandingSession(int trialSeconds)
    : m_trialSeconds(trialSeconds > 0 ? trialSeconds : StandingProtocol::DefaultTrialSeconds),
      m_current(StandingConditions.front())
{
}

void StandingSession::Resume(const QList<StandingTrial>& trials, int skippedConditions)
{
    m_trials = trials;
    // Keeps only the bits of the four conditions: a stored 0b10010 becomes 0b0010, so only
    // EyesClosedFirm counts as skipped.
    m_skipped = skippedConditions & ((1 << StandingConditionCount) - 1);
    moveFrom(0);
}

int StandingSession::TrialsOf(StandingCondition condition) const
{
    return int(std::count_if(m_trials.cbegin(), m_trials.cend(),
                             [&](const StandingTrial& t) { return t.Condition == condition; }));
}

int StandingSession::NextRepetition() const
{
    if (!m_current)
        return 0;
    int highest = 0;
    for (const StandingTrial& t : m_trials)
        if (t.Condition == *m_current)
            highest = std::max(highest, t.Repetition);
    // The next repetition is one past the highest stored, not the count: a resumed list with
    // repetitions 1 and 3 gives 4, which CanRecord refuses.
    return highest + 1;
}

bool StandingSession::CanRecord() const
{
    return m_current && NextRepetition() <= StandingProtocol::MaxRepetitions;
}

const StandingTrial* StandingSession::AddTrial(StandingTrial trial)
{
    if (!CanRecord())
        return nullptr;
    trial.Condition = *m_current;
    trial.Repetition = NextRepetition();
    m_trials.append(std::move(trial));
    return &m_trials.constLast();
}

bool StandingSession::Skipped(StandingCondition condition) const
{
    return (m_skipped >> int(condition)) & 1;
}

void StandingSession::Next()
{
    if (!m_current)
        return;
    const auto at = std::find(StandingConditions.cbegin(), StandingConditions.cend(), *m_current);
    // The search restarts just after the current condition, so an earlier condition still without
    // a trial is not revisited; only Resume searches from 0.
    moveFrom(int(at - StandingConditions.cbegin()) + 1);
}

void StandingSession::Skip()
{
    if (!m_current)
        return;
    m_skipped |= 1 << int(*m_current);
    Next();
}

void StandingSession::moveFrom(int index)
{
    m_current.reset();
    for (int i = index; i < StandingConditionCount; ++i) {
        const StandingCondition c = StandingConditions[std::size_t(i)];
        if (!Skipped(c) && TrialsOf(c) == 0) {
            m_current = c;
            return;
        }
    }
}

SwayTrace TrimToSeconds(const SwayTrace& samples, double seconds)
{
    const double limitMs = seconds * 1000.0;
    SwayTrace kept;
    kept.reserve(samples.size());
    for (const SwaySample& s : samples) {
        // The copy ends at the first sample past the limit, so samples must be in time order.
        if (s.TimeMs > limitMs)
            break;
        kept.push_back(s);
    }
    return kept;
}

double SecondsHeld(const SwayTrace& samples)
{
    return samples.empty() ? 0.0 : samples.back().TimeMs / 1000.0;
}
