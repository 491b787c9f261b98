#pragma once
// The sway of one trial as the main window shows it: the outcome table, the
// statokinesigram (the path, Y against X, with its 95 % ellipse) and the two
// stabilograms (X and Y against time), drawn with Qt Charts.

#include "SwayTrace.h"

#include <QWidget>

class TSwayView : public QWidget
{
    Q_OBJECT
public:
    explicit TSwayView(QWidget* parent = nullptr);
    ~TSwayView() override;

    // Shows `trace` in centimetres (`cmPerUnit` > 0) or sensor units.
    void SetTrial(const SwayTrace& trace, double cmPerUnit);
    // No trial, or a trial recorded without samples: empty charts and the
    // text "No sway recorded for this trial.".
    void Clear();
};
