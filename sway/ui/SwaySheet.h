#pragma once
// Painting a report sheet in code, in millimetres: the text, line and box
// operations, the report's look (title bar, headings, footer) and the sway
// charts' frames, grids and curves. Shared by the printed sway of a trial
// and the printed balance assessment, so that both read alike and a chart
// is drawn one way on paper.

#include "ReportDocument.h"
#include "SwayPlot.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace SwaySheet {

inline const QColor Navy{0x24, 0x49, 0x6b};
inline const QColor LabelGrey{0x5b, 0x6b, 0x7a};
inline const QColor FooterGrey{0x6b, 0x7a, 0x88};
inline const QColor PanelFill{0xf3, 0xf6, 0xf9};
inline const QColor PanelLine{0xc6, 0xd1, 0xdc};
inline const QColor GridLine{0xd3, 0xdb, 0xe3};
inline const QColor Stripe{0xee, 0xf2, 0xf6};
inline const QColor EllipseRed{0xc8, 0x1e, 0x1e};

// A portrait A4 sheet and its printed width.
inline constexpr double PageWidth = 210;
inline constexpr double PageHeight = 297;
inline constexpr double Left = 18;
inline constexpr double Right = 192;

// Appends drawing operations to a sheet; `item` names them for tests.
struct Painter
{
    explicit Painter(ReportSheet& sheet) : m_sheet(sheet) {}

    void text(const QString& item, const QRectF& rect, const QString& text, double size,
              bool bold = false, const QColor& colour = Qt::black,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false);
    void line(const QString& item, const QLineF& line, double width, const QColor& colour);
    void box(const QString& item, const QRectF& rect, double lineWidth, const QColor& lineColour,
             const QColor& fill, double radius = 0);
    // Gives the operations appended since `first` the field `field`.
    void setField(qsizetype first, const QString& field);
    qsizetype count() const { return m_sheet.ops.size(); }

    ReportSheet& m_sheet;
};

// The navy title bar at the top of a sheet: "Title" and "Subtitle".
void titleBar(Painter& painter, const QString& title, const QString& subtitle);
// A section's heading with its rule, 8 mm high from `y`.
void heading(Painter& painter, double y, const QString& text);
// The footer line: the program's name and when the sheet was printed ("Printed").
void footer(Painter& painter);

// A chart's plot on the sheet: where it lies, in millimetres, and its axes.
struct Plot
{
    QRectF area;
    SwayAxis x;
    SwayAxis y;
    bool yDown = false; // the y axis grows downwards

    QPointF map(const QPointF& value) const;
};

// A tick's label: the multiple of the step, without the rounding noise of
// the multiplication nor a "-0".
QString tickLabel(double value, double step);
// The ticks of an axis, on the multiples of its step.
QList<double> ticks(const SwayAxis& axis);

// The frame (named `frameName`), the grid and the tick labels of a chart.
void drawAxes(Painter& painter, const Plot& plot, const QString& frameName);

// A polyline, leaving out the points that would add less than MinSegment:
// about the width of the path's pen, so nothing the eye could see is lost,
// and a still patient's thousands of samples make a few lines.
inline constexpr double MinSegment = 0.15;
void drawCurve(Painter& painter, const Plot& plot, const QString& name,
               const QList<QPointF>& points, double width, const QColor& colour);

} // namespace SwaySheet
