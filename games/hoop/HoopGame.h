#pragma once
// The rules of the hula-hoop game, without widgets: the patient circles the
// CoG round the middle of the playfield for the level's duration; every
// sample becomes a ray from the middle to the cursor, and at the end the
// samples, put in angular order, give the outline and the score.
//
//   GameStep (every sampling tick)       SecondsTick (every second)
//     CgX or CgY not 0: one sample          HoopSeconds + 1
//     HoopSeconds >= AcqTime: over
//   Finish (once, when over): SortByAngle, outline, HoopScore
//
// TfmHoolaHoop feeds GameStep the mapped cursor and the raw sample, paints
// the rays and the outline from the samples kept here (so a repaint never
// loses them) and stores the score; a test plays a whole trial by calling
// the same methods.
//
// The score is kept exactly as trials have always been scored, so that
// stored scores stay comparable: the raw platform X of a sample (not its
// distance from the middle), the tangent of the angle step (not its sine),
// terms rounded half to even, the outline not closed, the 32-bit sum
// divided by 100. Two things keep the sum readable: an angle step of 90
// degrees or more between neighbours in angular order is a sector the
// patient did not sweep (the tangent would blow up near 90 degrees and
// turn round beyond) and adds nothing; a term that no longer fits what is
// left of the sum holds it at its largest value instead of wrapping it
// into a negative score.

#include "hoop/HoopLevel.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

class HoopGame
{
public:
    // One sampling tick per 100 ms: the room a trial reserves per second.
    static constexpr int SamplesPerSecond = 10;
    // The room reserved up front is capped at an hour of samples; a longer
    // level grows the store as it goes, like any trial whose ticks outrun it.
    static constexpr int MaxReservedSamples = 3600 * SamplesPerSecond;

    struct HoopSample
    {
        double OffsetX = 0.0; // cursor X minus the middle's X, pixels, positive to the right
        double OffsetY = 0.0; // the middle's Y minus cursor Y, pixels, positive upwards
        double RawX = 0.0;    // CgX as the acquisition thread delivered it
        double Angle = 0.0;   // degrees, counter-clockwise from the positive X axis
        // Angle to two decimals, read back in single precision: the key the
        // samples are sorted by.
        float SortAngle = 0.0f;
    };

    // Prepares a trial of `level`: no sample, no second, no score. The
    // playfield is passed with each step, since the window may be resized
    // during a trial. Throws AppError (Msg::LevelUnplayable; the game then
    // has no level) when the level's duration is outside its range.
    void LoadLevel(const HulaHoop::TConfig& level);
    // Forgets the level (no level selected) and the drawing with it.
    void Clear();

    // One sampling tick: the surface cursor (already mapped) and the sample
    // it was mapped from, on a playfield of `playfield` size. A sample with
    // CgX or CgY not 0 is recorded; a (0, 0) sample (no sample from the
    // platform) and a sample that is no number are not. Returns true when
    // the level's duration is reached, checked on every tick: the window
    // then runs Finish and the end of the trial.
    bool GameStep(int surfaceX, int surfaceY, float cgX, float cgY, QSize playfield);
    // The seconds timer.
    void SecondsTick();
    // The end of the trial: sorts the samples, keeps the outline and
    // computes the score. Returns the score; a second call changes nothing.
    int Finish();

    bool HasLevel() const { return m_hasLevel; }
    const HulaHoop::TConfig& Level() const { return m_level; }
    bool GridVisible() const { return m_hasLevel && m_level.ShowGrid != 0; }
    TColor SurfaceColor() const { return m_level.SurfaceColor; }

    int SampleCount() const { return int(m_samples.size()); }
    const std::vector<HoopSample>& Samples() const { return m_samples; }
    // The room kept for samples before the store has to grow.
    std::size_t Room() const { return m_samples.capacity(); }
    int HoopSeconds() const { return m_seconds; }
    bool Finished() const { return m_finished; }
    int Score() const { return m_score; }
    // What lPoints shows: the elapsed seconds during a trial, the score after it.
    QString PointsText() const { return QString::number(m_finished ? m_score : m_seconds); }
    // The samples in sorted order once the trial is finished, empty before:
    // the outline runs from each to the next, the last not joined to the first.
    const std::vector<int>& Outline() const { return m_outline; }

    // The angle of a sample at (offsetX, offsetY) from the middle, by its
    // quadrant, 0 to 360 degrees. A sample on an axis takes the angle of
    // that axis (0, 90, 180 or 270) and one on the middle itself 0.
    static double AngleOf(double offsetX, double offsetY);
    // `angle` written with two decimals and read back in single precision.
    static float TwoDecimals(double angle);
    // The sample indices by ascending SortAngle; equal angles keep the
    // order in which they were taken.
    static std::vector<int> SortByAngle(const std::vector<HoopSample>& samples);
    // The sum S over consecutive samples j, i of `order` of
    // |RawX(j)^2 * tan(Angle(i) - Angle(j)) / 2|, each term rounded half to
    // even, held at INT32_MAX once it no longer fits; a step Angle(i) -
    // Angle(j) of 90 degrees or more adds nothing.
    static std::int32_t HoopSum(const std::vector<HoopSample>& samples,
                                const std::vector<int>& order);
    // S div 100 of the samples in angular order; 0 without samples.
    static int HoopScore(const std::vector<HoopSample>& samples);

    // Where the ray of `sample` ends on a playfield of `playfield` size:
    // the cursor it was taken at, with integer halves of the playfield.
    static QPoint RayEnd(const HoopSample& sample, QSize playfield);
    // A point of the outline: with real halves, rounded half to even.
    static QPoint OutlinePoint(const HoopSample& sample, QSize playfield);
    // The middle the rays start from.
    static QPoint Middle(QSize playfield)
    {
        return QPoint(playfield.width() / 2, playfield.height() / 2);
    }

private:
    bool m_hasLevel = false;
    HulaHoop::TConfig m_level;
    std::vector<HoopSample> m_samples;
    std::vector<int> m_outline;
    int m_seconds = 0;
    int m_score = 0;
    bool m_finished = false;
};
