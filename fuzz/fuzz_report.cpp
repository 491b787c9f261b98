// The report template, a file a clinic may edit, read and run: any bytes
// either open as a project or are refused with a message naming the file;
// an opened project runs every report with rows fed to each list, shows
// every row once and in order, keeps its sheets within what a printed page
// can hold, and renders them.

#include "AppError.h"
#include "FuzzSupport.h"
#include "MessageTable.h"
#include "ReportConnection.h"
#include "ReportDocument.h"
#include "ReportProject.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QSet>
#include <cmath>
#include <memory>

namespace {

// Feeds `rows` rows; the value of a field tells its row and its name.
struct FedConnection
{
    ReportCustomConnection connection;
    QStringList fields;
    int rows = 0;
    int position = 0;

    FedConnection(const QString& name, QStringList fieldNames, int rowCount)
        : connection(name), fields(std::move(fieldNames)), rows(rowCount)
    {
        connection.onGetCols = [this](ReportCustomConnection& c) {
            for (const QString& field : fields)
                c.writeField(field, ReportFieldType::String, 30);
        };
        connection.onFirst = [this](ReportCustomConnection&) { position = 0; };
        connection.onEof = [this](ReportCustomConnection&, bool& eof) { eof = position >= rows; };
        connection.onGetRow = [this](ReportCustomConnection& c) {
            for (const QString& field : fields)
                c.writeStrData(value(position, field));
            ++position;
        };
    }

    static QString value(int row, const QString& field)
    {
        return QStringLiteral("%1|%2").arg(row).arg(field);
    }
};

bool finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

void runReport(const Report& report, int rowCount)
{
    // One connection per name the lists read, declaring every field they show.
    QHash<QString, QStringList> declared;
    for (const auto& page : report.pages) {
        if (const ReportListItem* list = page->list()) {
            QStringList& fields = declared[list->connection];
            for (const ReportColumn& column : list->columns) {
                if (!fields.contains(column.field))
                    fields.append(column.field);
            }
        }
    }
    std::vector<std::unique_ptr<FedConnection>> fed;
    QList<ReportCustomConnection*> connections;
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        fed.push_back(std::make_unique<FedConnection>(it.key(), it.value(), rowCount));
        connections.append(&fed.back()->connection);
    }

    ReportDocument document;
    try {
        document = GenerateReport(report, connections);
    } catch (const AppError& error) {
        // Only a list that truly has no room for a row, or a picture that
        // cannot be read, stops a run.
        const QString noRoom = Msg::tr(Msg::ReportListNoRoom).section(QLatin1Char('"'), -1);
        if (error.message().endsWith(noRoom)) {
            bool tooSmall = false;
            for (const auto& page : report.pages) {
                if (const ReportListItem* list = page->list()) {
                    for (const double top : {list->rect.top(), list->continueY})
                        tooSmall = tooSmall || list->rect.bottom() - top - list->headerHeight <
                                                   list->rowHeight - 1e-6;
                }
            }
            FUZZ_CHECK(tooSmall);
        } else {
            FUZZ_CHECK(error.message().contains(QStringLiteral("picture file")));
        }
        return;
    }

    // Every row once, in order, with its columns left to right.
    QStringList expected;
    for (const auto& page : report.pages) {
        if (const ReportListItem* list = page->list()) {
            for (int row = 0; row < rowCount; ++row) {
                for (const ReportColumn& column : list->columns)
                    expected.append(FedConnection::value(row, column.field));
            }
        }
    }
    QStringList shown;
    FUZZ_CHECK(document.pageCount() >= int(report.pages.size()));
    for (const ReportSheet& sheet : document.sheets) {
        FUZZ_CHECK(sheet.size.width() >= ReportLimits::MinPageSide &&
                   sheet.size.width() <= ReportLimits::MaxPageSide);
        FUZZ_CHECK(sheet.size.height() >= ReportLimits::MinPageSide &&
                   sheet.size.height() <= ReportLimits::MaxPageSide);
        for (const ReportDrawOp& op : sheet.ops) {
            FUZZ_CHECK(finite(op.rect));
            if (op.kind == ReportDrawOp::Kind::Text && !op.field.isEmpty())
                shown.append(op.text);
        }
    }
    FUZZ_CHECK(shown == expected);

    // Painted small, so that a run stays short; the first and last sheet
    // cover every kind of sheet a page has.
    if (document.pageCount() == 0)
        return; // a report without pages
    for (const int index : {0, document.pageCount() - 1}) {
        const QImage image = document.renderSheet(index, 6.0);
        FUZZ_CHECK(!image.isNull());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication<QGuiApplication>();
    // The picture the history report shows, beside the template.
    QImage chart(8, 4, QImage::Format_RGB32);
    chart.fill(Qt::blue);
    chart.save(Fuzz::WorkDir().filePath(QStringLiteral("chart.bmp")), "BMP");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = Fuzz::WriteFile(QStringLiteral("RptFuzz.rav"), Fuzz::Bytes(data, size));
    ReportProject project;
    project.setProjectFile(path);
    try {
        project.open();
    } catch (const AppError& error) {
        FUZZ_CHECK(!project.isOpen());
        FUZZ_CHECK(error.message().contains(path));
        return 0;
    }
    FUZZ_CHECK(project.isOpen());
    // Enough rows for several sheets of a small list, few enough to stay fast.
    const int rowCount = int(size % 41);
    for (const auto& report : project.reports())
        runReport(*report, rowCount);
    return 0;
}
