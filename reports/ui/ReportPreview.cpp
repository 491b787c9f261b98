/*
 * Shows generated report sheets one below another in a scroll area. The canvas never stores page
 * positions. pageRect, pageAt, relayout and painting each rebuild them from the zoom and the
 * margin, so all four agree after every zoom change. The window's tool bar moves through pages by
 * setting the scroll bar and hands printing and PDF saving to ReportSystem. ReportFileDialog wraps
 * the save dialog so that a queued answer can replace it once.
 */
#include "ReportPreview.h"

#include "Application.h"
#include "ReportSystem.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

namespace {
// Zoom bounds in percent. Each zoom step multiplies or divides by 1.25, so 100 becomes 125, then
// 156.25.
constexpr double MinZoom = 10;
constexpr double MaxZoom = 400;
constexpr double ZoomStep = 1.25;
// Holds at most one answer, which the next getSaveFileName call consumes.
std::optional<QString> nextSaveFileName;
QString lastSuggestionGiven;
} // namespace

void ReportFileDialog::setNextSaveFileName(const QString& path)
{
    nextSaveFileName = path;
}

QString ReportFileDialog::lastSuggestion()
{
    return lastSuggestionGiven;
}

QString ReportFileDialog::getSaveFileName(QWidget* parent, const QString& caption,
                                          const QString& suggestion, const QString& filter)
{
    // The suggestion is recorded even when a queued answer skips the dialog.
    lastSuggestionGiven = suggestion;
    if (nextSaveFileName)
        return std::exchange(nextSaveFileName, std::nullopt).value();
    return QFileDialog::getSaveFileName(parent, caption, suggestion, filter);
}

QString ReportFileDialog::pdfFolder()
{
    // The documents folder is named even where it was never made; the file
    // dialog would then open in the working folder, which is the program's
    // own when it is started from there.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// ---------------------------------------------------------------------------

ReportPreviewCanvas::ReportPreviewCanvas(const ReportDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("ReportPreviewCanvas"));
    setAutoFillBackground(false);
    relayout();
}

void ReportPreviewCanvas::setZoom(double percent)
{
    // Clamped to 10–400 %, so a value of 1000 shows at 400 %.
    m_zoom = std::clamp(percent, MinZoom, MaxZoom);
    relayout();
}

void ReportPreviewCanvas::setMarginPercent(double percent)
{
    // A negative margin is treated as none.
    m_marginPercent = std::max(0.0, percent);
    relayout();
}

// At 96 dpi and 100 % this gives 96 / 25.4 ≈ 3.78 pixels per mm, so a 210 mm sheet is about 794
// pixels wide.
double ReportPreviewCanvas::dotsPerMm() const
{
    // 100 % shows the paper at its real size on the screen.
    return m_zoom / 100.0 * logicalDpiX() / 25.4;
}

// Uses the widest sheet: 210 mm at 3.78 px/mm with a 5 % margin gives round(39.7) = 40 pixels. The
// same gap goes above the first page, between pages and on each side.
int ReportPreviewCanvas::margin() const
{
    double widest = 0;
    for (const ReportSheet& sheet : m_document.sheets)
        widest = std::max(widest, sheet.size.width());
    return qRound(widest * dotsPerMm() * m_marginPercent / 100.0);
}

// Each earlier sheet's height is rounded on its own, exactly as relayout sums them, so page
// positions and the canvas height stay in step. The page is centred in the canvas's current width.
// index must be a valid sheet index.
QRect ReportPreviewCanvas::pageRect(int index) const
{
    const double scale = dotsPerMm();
    const int gap = margin();
    int y = gap;
    for (int i = 0; i < index; ++i)
        y += qRound(m_document.sheets[i].size.height() * scale) + gap;
    const QSizeF mm = m_document.sheets[index].size;
    const QSize size(qRound(mm.width() * scale), qRound(mm.height() * scale));
    return QRect(QPoint((width() - size.width()) / 2, y), size);
}

// A y inside the gap below a page still counts as that page. A y past the end gives the last page,
// and an empty document gives 0.
int ReportPreviewCanvas::pageAt(int y) const
{
    for (int i = 0; i < m_document.pageCount(); ++i) {
        if (y < pageRect(i).bottom() + margin())
            return i;
    }
    return std::max(0, m_document.pageCount() - 1);
}

void ReportPreviewCanvas::relayout()
{
    const double scale = dotsPerMm();
    const int gap = margin();
    int width = 0;
    int height = gap;
    for (const ReportSheet& sheet : m_document.sheets) {
        width = std::max(width, qRound(sheet.size.width() * scale));
        height += qRound(sheet.size.height() * scale) + gap;
    }
    // The minimum size is the widest page plus a gap on each side. resize keeps a larger current
    // width, so a canvas stretched to the viewport stays wide and pageRect centres the pages in
    // it.
    setMinimumSize(width + 2 * gap, height);
    resize(std::max(this->width(), width + 2 * gap), height);
    update();
}

void ReportPreviewCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    for (int i = 0; i < m_document.pageCount(); ++i) {
        const QRect page = pageRect(i);
        // The 4-pixel widening covers the shadow drawn 3 pixels down and to the right. Pages
        // outside the exposed area are not painted.
        if (!page.adjusted(0, 0, 4, 4).intersects(event->rect()))
            continue;
        painter.fillRect(page.translated(3, 3), QColor(0, 0, 0, 70));
        painter.fillRect(page, Qt::white);
        painter.save();
        // Clipping and moving the origin to the page corner let paintSheet draw in sheet
        // coordinates. save and restore undo both before the next page.
        painter.setClipRect(page);
        painter.translate(page.topLeft());
        ReportDocument::paintSheet(painter, m_document.sheets[i], dotsPerMm());
        painter.restore();
    }
}

// ---------------------------------------------------------------------------

ReportPreviewWindow::ReportPreviewWindow(const ReportDocument& document, ReportSystem& system,
                                         QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_document(document), m_system(system)
{
    // m_document is the window's own copy, and the canvas keeps a reference to that copy, not to
    // the caller's document.
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(system.settings.previewTitle);
    resize(900, 700);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbPreview"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // An empty shortcut is left unset. slot may be a member function or a lambda.
    auto addAction = [&](const char* name, const QString& text, const QString& themeIcon,
                         const QKeySequence& shortcut, auto slot) {
        QAction* action = toolbar->addAction(QIcon::fromTheme(themeIcon), text);
        action->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addAction("actPrint", tr("Print..."), QStringLiteral("document-print"), QKeySequence::Print,
              &ReportPreviewWindow::print);
    addAction("actSavePdf", tr("Save as PDF..."), QStringLiteral("document-save-as"),
              QKeySequence::Save, &ReportPreviewWindow::savePdf);
    toolbar->addSeparator();
    addAction("actZoomOut", tr("Zoom out"), QStringLiteral("zoom-out"), QKeySequence::ZoomOut,
              &ReportPreviewWindow::zoomOut);
    m_zoomLabel = new QLabel(toolbar);
    m_zoomLabel->setObjectName(QStringLiteral("lZoom"));
    m_zoomLabel->setMinimumWidth(50);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    toolbar->addWidget(m_zoomLabel);
    addAction("actZoomIn", tr("Zoom in"), QStringLiteral("zoom-in"), QKeySequence::ZoomIn,
              &ReportPreviewWindow::zoomIn);
    addAction("actPageWidth", tr("Page width"), QStringLiteral("zoom-fit-width"), QKeySequence(),
              &ReportPreviewWindow::fitWidth);
    toolbar->addSeparator();
    addAction("actPrevious", tr("Previous page"), QStringLiteral("go-previous"),
              QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { goToPage(currentPage() - 1); });
    m_pageLabel = new QLabel(toolbar);
    m_pageLabel->setObjectName(QStringLiteral("lPage"));
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    toolbar->addWidget(m_pageLabel);
    addAction("actNext", tr("Next page"), QStringLiteral("go-next"),
              QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { goToPage(currentPage() + 1); });
    toolbar->addSeparator();
    addAction("actClose", tr("Close"), QStringLiteral("window-close"), QKeySequence(),
              &QDialog::reject);

    m_canvas = new ReportPreviewCanvas(m_document);
    m_canvas->setMarginPercent(system.settings.previewMargin);
    m_canvas->setZoom(system.settings.previewZoom);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("saPreview"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    // A resizable widget lets the scroll area stretch the canvas to the viewport width.
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_canvas);
    // Scrolling updates the page label.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ReportPreviewWindow::updateLabels);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_scroll);
    // Runs last because it reads both labels and the canvas.
    updateLabels();
}

int ReportPreviewWindow::currentPage() const
{
    // Adding the gap moves the probe from the top of the view onto the page below. At scroll value
    // 0 it lands on the first page's top, which gives page 1.
    const int top = m_scroll->verticalScrollBar()->value();
    const int gap = m_canvas->margin();
    return m_canvas->pageAt(top + gap) + 1;
}

void ReportPreviewWindow::goToPage(int page)
{
    // Page numbers are clamped to 1..pageCount. The view scrolls so that the gap above the page is
    // at its top, and currentPage then reads back the same page.
    page = std::clamp(page, 1, std::max(1, m_document.pageCount()));
    m_scroll->verticalScrollBar()->setValue(m_canvas->pageRect(page - 1).top() -
                                            m_canvas->margin());
    updateLabels();
}

void ReportPreviewWindow::setZoom(double percent)
{
    // The current page is read before the zoom changes the layout, so the same page stays at the
    // top.
    const int page = currentPage();
    m_canvas->setZoom(percent);
    goToPage(page);
}

void ReportPreviewWindow::zoomIn()
{
    setZoom(m_canvas->zoom() * ZoomStep);
}

void ReportPreviewWindow::zoomOut()
{
    setZoom(m_canvas->zoom() / ZoomStep);
}

// The canvas is the page width times (1 + 2 × margin %). For an 800-pixel viewport and a 5 %
// margin, room = 727. A 210 mm sheet at 96 dpi is 794 pixels at 100 %, so the zoom becomes about
// 91.6 %. An empty document leaves the zoom as it is.
void ReportPreviewWindow::fitWidth()
{
    double widest = 0;
    for (const ReportSheet& sheet : m_document.sheets)
        widest = std::max(widest, sheet.size.width());
    if (widest <= 0)
        return;
    const double room =
        m_scroll->viewport()->width() / (1.0 + 2.0 * m_canvas->marginPercent() / 100.0);
    setZoom(100.0 * room / (widest * logicalDpiX() / 25.4));
}

void ReportPreviewWindow::updateLabels()
{
    m_zoomLabel->setText(tr("%1 %").arg(qRound(m_canvas->zoom())));
    m_pageLabel->setText(tr("Page %1 of %2").arg(currentPage()).arg(m_document.pageCount()));
}

void ReportPreviewWindow::savePdf()
{
    RunGuarded([this] {
        // The first save offers the document title in the documents folder. Later saves offer the
        // last path used.
        const QString start = m_lastPdf.isEmpty()
                                  ? QDir(ReportFileDialog::pdfFolder())
                                        .filePath(m_document.title + QStringLiteral(".pdf"))
                                  : m_lastPdf;
        QString path = ReportFileDialog::getSaveFileName(this, tr("Save as PDF"), start,
                                                         tr("PDF files (*.pdf)"));
        if (path.isEmpty())
            return;
        // A name without a suffix gets .pdf. An empty answer is a cancel and writes nothing.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".pdf");
        m_system.writePdf(m_document, path, this);
        // The path is remembered only after writePdf returns, so a failed write keeps the previous
        // suggestion.
        m_lastPdf = path;
    });
}

void ReportPreviewWindow::print()
{
    RunGuarded([this] { m_system.printWithDialog(m_document, this); });
}
