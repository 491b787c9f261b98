#pragma once
// The trials that ended while the database server could not be reached.
// A finished trial is never lost: its row and its samples wait in one
// SQLite file of the installation folder (TrialQueueFileName), written and
// flushed before the therapist is told, and are sent to the server, oldest
// first, at the next connection that works.

#include "SwayTrace.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class TDatabase;

inline constexpr auto TrialQueueFileName = "TrialQueue.db";

struct QueuedTrial
{
    qint64 id = 0;         // order of arrival
    QDateTime queuedAt;    // UTC
    QVariantMap row;       // the trial's Jeu fields by name
    SwayTrace samples;
    // The scale the samples were recorded in (SwayStore.h); none for a
    // trial a queue of an earlier version kept without it.
    std::optional<double> cmPerUnit;
};

class TrialQueue
{
public:
    // The queue kept in `file`; nothing is created before the first Add.
    explicit TrialQueue(const QString& file);

    const QString& FileName() const { return m_file; }

    // Keeps one trial, its samples with the scale they were recorded in. On
    // disk when it returns; the file is readable by its owner only, for it
    // names patients. Throws AppError.
    void Add(const QVariantMap& row, const SwayTrace& samples, double cmPerUnit);
    // Every trial waiting, oldest first. Throws AppError when the file
    // cannot be read.
    QList<QueuedTrial> Entries() const;
    // How many trials wait; 0 without a file. Throws AppError.
    int Count() const;
    // Forgets a trial that has been stored. Throws AppError.
    void Remove(qint64 id);

private:
    QString m_file;
};

struct QueueSendResult
{
    int sent = 0;  // stored now, or found stored already
    int left = 0;  // still waiting
    QString error; // why the send stopped; empty when nothing is left
};

// Sends the waiting trials of `queue` to `db`, oldest first, each with its
// samples in a transaction of its own, and removes each once it is stored.
// A trial already in the table (stored before the program could forget it)
// is not stored twice. Stops at the first trial that cannot be stored.
QueueSendResult SendQueuedTrials(TDatabase& db, TrialQueue& queue);
