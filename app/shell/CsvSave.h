#pragma once
// Saving an export of the main window as a CSV file, asked for with the
// report's file dialog; the access log keeps every file written.

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

// Asks where to save the CSV (starting from `fileName` in `folder`), writes
// it whole behind a UTF-8 byte-order mark (the main window's exports are
// opened in a spreadsheet, as a rule, and keep their accents so) and logs
// the export for `patientKey` under the user logged in. Returns the path
// written; empty when the user cancelled. Throws AppError when the file
// cannot be written, EDBEngineError when the log cannot be.
QString SaveCsvAs(QWidget* parent, const QString& folder, const QString& fileName, int patientKey,
                  const std::function<QByteArray()>& csv);
