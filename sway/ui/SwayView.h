#pragma once
// The sway of one trial as the main window shows it: the outcome table, the
// statokinesigram (the path, Y against X, with its 95 % ellipse) and the two
// stabilograms (X and Y against time), drawn with Qt Charts.
//
// Controls, found by name: "sgSwayOutcomes" (figure, value, unit),
// "grStatokinesigram" (series "seriesPath" and "seriesEllipse", axes
// "axisMl" and "axisAp"), "grStabilogramX" and "grStabilogramY" (series
// "seriesX", "seriesY"; side by side below), "lSwayUnits" (says when lengths are sensor units),
// "lSwayEmpty" (shown for no sway).

#include "SwayTrace.h"

#include <QWidget>

class QChartView;
class QLabel;
class QLineSeries;
class QTableWidget;
class QValueAxis;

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

private:
    struct Chart
    {
        QChartView* view = nullptr;
        QValueAxis* axisX = nullptr;
        QValueAxis* axisY = nullptr;
    };
    Chart makeChart(const QString& name, const QString& title, bool square);

    QLabel* lSwayEmpty = nullptr;
    QLabel* lSwayUnits = nullptr;
    QTableWidget* sgSwayOutcomes = nullptr;
    Chart m_statokinesigram;
    Chart m_stabilogramX;
    Chart m_stabilogramY;
    QLineSeries* m_path = nullptr;
    QLineSeries* m_ellipse = nullptr;
    QLineSeries* m_seriesX = nullptr;
    QLineSeries* m_seriesY = nullptr;
    // The stabilograms' time step for the trial shown, before it is
    // widened to the room their labels have.
    double m_timeStep = 1;
};
