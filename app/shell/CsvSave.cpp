/*
 * Writes a CSV export to a file the user picks. A path typed without a suffix gets ".csv". The CSV
 * is built only once a path is chosen. The file is written through QSaveFile, so a failed open,
 * short write or failed commit leaves any file already at the path as it was. The result is
 * narrowed to owner permissions and logged when the data module exists.
 */
#include "CsvSave.h"

#include "AccessLog.h"
#include "AppError.h"
#include "Data.h"
#include "Define.h"
#include "MessageTable.h"
#include "ReportPreview.h"
#include "SwayCsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString SaveCsvAs(QWidget* parent, const QString& folder, const QString& fileName, int patientKey,
                  const std::function<QByteArray()>& csv)
{
    QString path = ReportFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("TfmBalvoroMain", "Export to CSV"),
        QDir(folder).filePath(fileName),
        QCoreApplication::translate("TfmBalvoroMain", "CSV files (*.csv)"));
    if (path.isEmpty())
        return {};
    // Only a missing suffix is added: "trials" becomes "trials.csv", while "trials.txt" is kept as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const QByteArray content = WithByteOrderMark(csv());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw AppError(Msg::tr(Msg::AdminNotWritten).arg(QDir::toNativeSeparators(path)));
    // A file replaced keeps the permissions it had: an export of patient
    // data is its maker's only, whatever the file it replaced allowed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Without the data module the file is still written and its path returned, but no access is
    // recorded.
    if (F_Data)
        RecordAccess(*F_Data->DB, AccessAction::Exported, QString(), CurrentUser, patientKey,
                     QDir::toNativeSeparators(path));
    return path;
}
