#pragma once
// What the assessment tests share: the real trials of recordings/, read
// with the program's own reader, and the reference table's figures of
// those trials.

#include "SwayRecording.h"
#include "SwayTrace.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QtTest>

namespace StandingRecordings {

inline QString path(const QString& name)
{
    return QStringLiteral(VELUNOR_ASSESSMENT_RECORDINGS "/") + name;
}

// The recording `name` (e.g. "bds02_young_eo_firm.csv") in centimetres.
inline SwayTrace read(const QString& name)
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s cannot be read", qPrintable(path(name)));
    SwayRecordingError error;
    const std::optional<SwayTrace> trace = ReadSwayRecording(file.readAll(), &error);
    if (!trace)
        qFatal("%s, line %d: %s", qPrintable(name), error.Line, qPrintable(error.Reason));
    return *trace;
}

inline QByteArray referenceTable()
{
    QFile file(QStringLiteral(VELUNOR_REFERENCE_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s cannot be read", VELUNOR_REFERENCE_TABLE);
    return file.readAll();
}

struct TableFigures
{
    double MeanVelocity = 0.0; // COPvelo, cm/s
    double EllipseArea = 0.0;  // COParea, cm²
};
// The table's figures of the trial `id` ("BDS00013").
inline TableFigures tableFigures(const QString& id)
{
    static const QHash<QString, TableFigures> figures = [] {
        QHash<QString, TableFigures> byTrial;
        const QList<QByteArray> lines = referenceTable().split('\n');
        const QList<QByteArray> header = lines.first().trimmed().split('\t');
        const qsizetype trial = header.indexOf("Trial");
        const qsizetype velocity = header.indexOf("COPvelo");
        const qsizetype area = header.indexOf("COParea");
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> cells = lines[i].trimmed().split('\t');
            if (cells.size() == header.size())
                byTrial.insert(QString::fromLatin1(cells[trial]),
                               {cells[velocity].toDouble(), cells[area].toDouble()});
        }
        return byTrial;
    }();
    if (!figures.contains(id))
        qFatal("The reference table has no trial %s", qPrintable(id));
    return figures.value(id);
}

// The seven recordings and the trials of the table they are.
struct Recording
{
    const char* File;
    const char* Trial;
};
inline const QList<Recording>& all()
{
    static const QList<Recording> recordings{
        {"bds02_young_eo_firm.csv", "BDS00013"}, {"bds02_young_ec_firm.csv", "BDS00016"},
        {"bds02_young_eo_foam.csv", "BDS00019"}, {"bds02_young_ec_foam.csv", "BDS00022"},
        {"bds14_old_eo_firm.csv", "BDS00160"},   {"bds14_old_ec_firm.csv", "BDS00157"},
        {"bds14_old_ec_foam.csv", "BDS00163"},
    };
    return recordings;
}

// How close a recording's velocity comes to the table's: 0.5 %, except
// for the trial whose last 0.1 s, a movement at about 1 m/s, was dropped
// from the file (see recordings/README.md): its path is 0.6 % shorter.
inline double velocityTolerance(const QString& file)
{
    return file == QLatin1String("bds14_old_ec_foam.csv") ? 0.01 : 0.005;
}

} // namespace StandingRecordings
