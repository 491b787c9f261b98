/*
 * Prints a patient's trial history from the history window. fromWindow copies the trial grid's
 * cells below its title rows into plain strings. PrintHistory then opens the history template
 * afresh for each print, fills its named text items, saves the chart widget as a picture beside
 * the program and runs the report over the print module's connections. The picture folder is set
 * before open(), and the trial grid is handed to the module before the report is executed.
 */
#include "PrintHistory.h"

#include "AppError.h"
#include "Define.h"
#include "FileNames.h"
#include "MessageTable.h"
#include "PrintModule.h"
#include "ReportProject.h"

#include <QApplication>
#include <QPixmap>
#include <QTableWidget>
#include <QThread>
#include <stdexcept>

// Rows above titleRows are skipped, and an empty cell becomes an empty string, so every copied row
// has the grid's column count. selectedRow is shifted by the same amount: with one title row,
// current row 3 becomes 2, and no selection (-1) becomes -2.
HistoryPrintInput HistoryPrintInput::fromWindow(const QTableWidget& sgTrials, const QString& nom,
                                                const QString& prenom, int gameType,
                                                QWidget* grHistory, int titleRows)
{
    HistoryPrintInput input;
    for (int row = titleRows; row < sgTrials.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < sgTrials.columnCount(); ++column) {
            const QTableWidgetItem* item = sgTrials.item(row, column);
            cells.append(item ? item->text() : QString());
        }
        input.trialRows.append(cells);
    }
    input.selectedRow = sgTrials.currentRow() - titleRows;
    input.nom = nom;
    input.prenom = prenom;
    input.gameType = gameType;
    input.chart = grHistory;
    return input;
}

namespace {

// Creates the module on first need with the application object passed in, then returns the global
// PrintModule.
TPrintModule& printModule()
{
    // The main window creates the module at start; a print before that
    // still finds one.
    if (!PrintModule)
        new TPrintModule(qApp);
    return *PrintModule;
}

} // namespace

// Returns false without printing when there are no trials or the first trial has no date. Throws
// without a chart. Returns true once the report has been sent to the output.
bool PrintHistory(const HistoryPrintInput& input, const ReportOutput& output, QWidget* parent)
{
    if (input.trialRows.isEmpty() || input.trialRows.first().value(TrialColumn::Date).isEmpty())
        return false;
    if (!input.chart)
        throw std::invalid_argument("PrintHistory needs the history chart");

    ReportProject project;
    project.setProjectFile(ProgramResource(QLatin1String(ReportFile::HistoryTemplate)));
    project.setPictureFolder(ExePath); // where the chart below is written
    project.open();

    const Report& report = project.findReport(QLatin1String(ReportFile::HistoryReport));
    const ReportPage& page = report.findPage(QLatin1String(ReportFile::HistoryPage));
    // A selection outside the copied rows, such as -2 for no selection, falls back to the first
    // trial.
    const int selected = input.selectedRow >= 0 && input.selectedRow < input.trialRows.size()
                             ? input.selectedRow
                             : 0;
    // findText throws when the template lacks an item. A template missing any of these names stops
    // the print before the chart file is written.
    page.findText(QStringLiteral("Nom")).setText(input.nom);
    page.findText(QStringLiteral("Prenom")).setText(input.prenom);
    page.findText(QStringLiteral("Exercise")).setText(ExerciseName(input.gameType));
    page.findText(QStringLiteral("Level"))
        .setText(input.trialRows[selected].value(TrialColumn::Level));
    page.findText(QStringLiteral("Date"))
        .setText(DateTimeSettings.formatDate(QDate::currentDate()));
    page.findText(QStringLiteral("Heure"))
        .setText(DateTimeSettings.formatTime(QTime::currentTime()));

    // The template shows the chart from this file; a picture left from an
    // earlier print must never pass for this one, hence the error.
    const QString chartPath = ResolveFileName(ExePath, QLatin1String(ReportFile::ChartPicture));
    if (!input.chart->grab().save(chartPath, "BMP"))
        throw AppError(Msg::tr(Msg::ReportChartNotSaved).arg(chartPath));
    QThread::msleep(100);

    TPrintModule& module = printModule();
    // The grid must reach the module before execute, because the report's rows are read through
    // the module's connections.
    module.setTrialGrid(input.trialRows, selected);
    ReportSystem system;
    system.execute(report, module.connections(), output, parent);
    project.close();
    return true;
}
