#pragma once
// What the patient feels: the delay from a lean to the picture. The
// simulated platform of the build (libSteplink.so, bound through the
// program's own loader from an installation folder of its own) listens on a
// free UDP port; the bench sends it CoG datagrams as steplink-pad does, and
// the program's acquisition thread AcqThread reads it. A game window in a
// running trial steps and paints; TfmGame::PaintedObserver tells, at the
// end of each paint, where the element the patient moves was drawn.
//
//   sender thread                 platform     AcqThread      window (UI thread)
//   sleep a random phase
//   t0, datagram "x y"  ------->  listener --> read every --> Timer tick: map, GameStep,
//                                              20 ms          update; paint:
//   wait for the paint  <------------------------------------ observer: shows the
//   t1 - t0                                                   sample? t1
//
// The samples alternate between two positions far apart, so a paint shows
// either the one sent last or the one before. Each is sent after a random
// delay, uniform over the common multiple of the acquisition period and the
// step period, so that the sends fall at every phase of both clocks.

#include "SteplinkDriver.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>

class TfmGame;

// The simulated platform of the build, installed in a temporary folder with
// a Steplink.ini whose [Simulator] listens on a free port, bound into the
// program's SteplinkDriver and initialised; the program's AcqThread reads
// it at a 20 ms period, as the main window sets it.
class LatencyPlate
{
public:
    LatencyPlate();
    ~LatencyPlate();
    LatencyPlate(const LatencyPlate&) = delete;
    LatencyPlate& operator=(const LatencyPlate&) = delete;

    // False when the library could not be installed, bound or started
    // (the reason is in Error()).
    bool isReady() const { return m_ready; }
    QString Error() const { return m_error; }
    // One position datagram, as the pad sends it.
    bool Send(QPointF cog) const;

private:
    QTemporaryDir m_dir;
    int m_socket = -1;
    int m_port = 0;
    bool m_ready = false;
    QString m_error;
};

struct LatencyFigures
{
    double p50Ms = 0.0;
    double p99Ms = 0.0;
    // The acquisition period + the window's step period + one 60 Hz frame.
    double limitMs = 0.0;
};

// Whether a paint that drew the moving element at `shown` shows the sample
// that maps to `cursor` (pSurface coordinates, the program's mapping).
using ShowsSample = std::function<bool(const QRect& shown, QPoint cursor)>;

// The character, or the end of the newest ray, drawn where the sample puts
// the cursor (within the rounding of a centre).
bool CentredOnCursor(const QRect& shown, QPoint cursor);

// Starts a trial in `window` (shown at the size it is played at, a level
// selected, built on AcqThread), measures `changes` changes of the CoG
// between `first` and `second` (sensor units) and stops the trial. `name`
// prefixes the messages. False, with the reason on stderr, when the trial
// did not start or stopped, or a paint never showed a sample.
bool MeasureLatency(TfmGame& window, const LatencyPlate& plate, QPointF first, QPointF second,
                    const ShowsSample& shows, const char* name, LatencyFigures& figures,
                    int changes = 240);
