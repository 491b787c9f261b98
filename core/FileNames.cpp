/*
 * Turns a relative name into a path under a folder, one component at a time, so that a name
 * spelled with other case or with backslashes still finds the file on a case-sensitive file
 * system. Each component is tried exactly first, then compared without regard to case against the
 * folder's entries. At the first component with no match, the rest is appended as the caller wrote
 * it.
 */
#include "FileNames.h"

#include <QDir>
#include <QFileInfo>

QString ResolveFileName(const QString& dir, const QString& name)
{
    QString normalised = name;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString current = dir;
    if (!current.isEmpty() && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');

    // SkipEmptyParts drops leading and doubled separators, so "\\x" is still taken inside `dir`;
    // an empty name returns `dir` with its trailing '/'.
    const QStringList parts = normalised.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString found;
        // The exact check avoids listing the folder and keeps the caller's spelling when it
        // already matches.
        if (QFileInfo::exists(current + part)) {
            found = part;
        } else {
            const QStringList entries = QDir(current.isEmpty() ? QStringLiteral(".") : current)
                                            .entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                // When several entries differ only in case, the first in listing order is taken.
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
        }
        if (found.isEmpty()) {
            // Nothing further can match: keep the caller's spelling for the rest.
            return current + parts.mid(i).join(QLatin1Char('/'));
        }
        current += found;
        if (i + 1 < parts.size())
            current += QLatin1Char('/');
    }
    return current;
}
