/*
 * Loads a report project from an XML file into a tree of reports, pages and items, and looks up
 * members of that tree by name. ReportProject::open first closes, then opens the file and passes a
 * QXmlStreamReader to a local ProjectReader, which walks reportProject, report, page and item
 * elements in order. The reader checks each element's attributes against an allow list, and checks
 * numbers against bounds taken from the paper size of the page being read. A content problem is
 * thrown as XmlProblem, caught in open and rethrown as an AppError with the reader's line and
 * column. Only a read with no problem replaces m_reports and sets m_open.
 */
#include "ReportProject.h"

#include "AppError.h"
#include "MessageTable.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>

// ---------------------------------------------------------------------------
// Lookups

ReportItem& ReportPage::findItem(const QString& itemName) const
{
    // Items with an empty name are skipped, so an empty itemName never matches. The first match is
    // returned; ProjectReader keeps named items unique within a page.
    for (const auto& item : items) {
        if (!item->name.isEmpty() && item->name == itemName)
            return *item;
    }
    // The message has an empty report name when the page has no owning report pointer.
    throw AppError(
        Msg::tr(Msg::ReportUnknownItem).arg(itemName, name, report ? report->name : QString()));
}

ReportTextItem& ReportPage::findText(const QString& itemName) const
{
    // Lookup failures from findItem propagate unchanged. The kind check makes the static_cast
    // below act only on an item that is really a text item.
    ReportItem& item = findItem(itemName);
    if (item.kind() != ReportItemKind::Text)
        throw AppError(Msg::tr(Msg::ReportItemNotText).arg(itemName, name));
    return static_cast<ReportTextItem&>(item);
}

const ReportListItem* ReportPage::list() const
{
    // Returns the first list item, or null when the page has none. readList relies on this to
    // refuse a second list, so a page read by ProjectReader holds at most one.
    for (const auto& item : items) {
        if (item->kind() == ReportItemKind::List)
            return static_cast<const ReportListItem*>(item.get());
    }
    return nullptr;
}

ReportPage& Report::findPage(const QString& pageName) const
{
    for (const auto& page : pages) {
        if (page->name == pageName)
            return *page;
    }
    throw AppError(Msg::tr(Msg::ReportUnknownPage).arg(pageName, name));
}

Report& ReportProject::findReport(const QString& reportName) const
{
    // A project that was never opened, or whose last open failed (open closes first), has m_open
    // false and refuses every lookup.
    if (!m_open)
        throw AppError(Msg::tr(Msg::ReportNotOpen));
    for (const auto& report : m_reports) {
        if (report->name == reportName)
            return *report;
    }
    throw AppError(Msg::tr(Msg::ReportUnknownReport).arg(reportName, m_projectFile));
}

// ---------------------------------------------------------------------------
// Reading the project file

namespace {

// A problem with the content; reported with the reader's line and column.
struct XmlProblem
{
    // An already translated message; open adds the file name, line and column.
    QString text;
};

// Each read method is entered with the reader on its start element and returns after its end
// element, because its readNextStartElement loop returns false at the matching end. m_pageSize is
// set by readPage before any item is read, so item bounds always use the current page's paper.
class ProjectReader
{
public:
    ProjectReader(QXmlStreamReader& xml, const QString& baseDir) : m_xml(xml), m_baseDir(baseDir) {}

    std::vector<std::unique_ptr<Report>> readProject()
    {
        // An empty document gets its own error here, so open sees hasError and reports the file as
        // malformed instead of accepting zero reports.
        if (!m_xml.readNextStartElement()) {
            // Empty or broken document: the reader holds the reason.
            if (!m_xml.hasError())
                m_xml.raiseError(QStringLiteral("no root element"));
            return {};
        }
        if (m_xml.name() != QLatin1String("reportProject"))
            throw XmlProblem{Msg::tr(Msg::ReportXmlWrongRoot).arg(m_xml.name().toString())};
        // The version attribute is allowed, but its value is not read.
        allowOnly({"version"});

        std::vector<std::unique_ptr<Report>> reports;
        QSet<QString> names;
        while (m_xml.readNextStartElement()) {
            // Every child of the root must be a report, and report names must be unique within the
            // project.
            expect(QStringLiteral("report"), QStringLiteral("reportProject"));
            auto report = readReport();
            checkUnique(names, report->name, QStringLiteral("reportProject"));
            reports.push_back(std::move(report));
        }
        return reports;
    }

private:
    std::unique_ptr<Report> readReport()
    {
        allowOnly({"name", "title"});
        auto report = std::make_unique<Report>();
        report->name = required(QStringLiteral("name"));
        // A missing or empty title falls back to the name.
        report->title = attr(QStringLiteral("title"));
        if (report->title.isEmpty())
            report->title = report->name;
        report->baseDir = m_baseDir;

        QSet<QString> names;
        while (m_xml.readNextStartElement()) {
            expect(QStringLiteral("page"), QStringLiteral("report"));
            auto page = readPage();
            checkUnique(names, page->name, QStringLiteral("report"));
            // The back pointer refers to the Report owned by the unique_ptr. Moving the unique_ptr
            // into a vector does not move the Report, so the pointer stays valid while the report
            // is held.
            page->report = report.get();
            report->pages.push_back(std::move(page));
        }
        return report;
    }

    std::unique_ptr<ReportPage> readPage()
    {
        // The size is built in steps: known name, then width and height overrides, then
        // orientation. For example, size="A4" width="200" orientation="landscape" gives 210x297,
        // then 200x297, then 297x200. Width and height therefore describe the portrait sides.
        allowOnly({"name", "size", "orientation", "width", "height"});
        auto page = std::make_unique<ReportPage>();
        page->name = required(QStringLiteral("name"));

        const QString sizeName = attr(QStringLiteral("size"), QStringLiteral("A4"));
        static const QList<QPair<QString, QPageSize::PageSizeId>> known = {
            {QStringLiteral("A3"), QPageSize::A3},
            {QStringLiteral("A4"), QPageSize::A4},
            {QStringLiteral("A5"), QPageSize::A5},
            {QStringLiteral("Letter"), QPageSize::Letter},
            {QStringLiteral("Legal"), QPageSize::Legal},
        };
        bool found = false;
        // The name compares case-insensitively, so "a4" matches A4. Sizes come from QPageSize in
        // millimetres, in portrait.
        for (const auto& [word, id] : known) {
            if (sizeName.compare(word, Qt::CaseInsensitive) == 0) {
                page->size = QPageSize::size(id, QPageSize::Millimeter);
                found = true;
            }
        }
        if (!found)
            badValue(QStringLiteral("size"), sizeName);
        // pageSide bounds the override by ReportLimits and not by the paper, since the paper is
        // still being decided.
        if (m_xml.attributes().hasAttribute(QStringLiteral("width")))
            page->size.setWidth(pageSide(QStringLiteral("width")));
        if (m_xml.attributes().hasAttribute(QStringLiteral("height")))
            page->size.setHeight(pageSide(QStringLiteral("height")));

        const QString orientation = attr(QStringLiteral("orientation"), QStringLiteral("portrait"));
        if (orientation == QLatin1String("landscape"))
            page->size.transpose();
        else if (orientation != QLatin1String("portrait"))
            badValue(QStringLiteral("orientation"), orientation);
        // This must be set before the item loop, because positionX, lengthY, pageSpan and the
        // others bound values against it.
        m_pageSize = page->size;

        QSet<QString> names;
        // Unnamed items may repeat freely; only named items are checked for duplicates within the
        // page.
        while (m_xml.readNextStartElement()) {
            const QString element = m_xml.name().toString();
            std::unique_ptr<ReportItem> item;
            if (element == QLatin1String("text"))
                item = readText();
            else if (element == QLatin1String("list"))
                item = readList(*page);
            else if (element == QLatin1String("picture"))
                item = readPicture();
            else if (element == QLatin1String("line"))
                item = readLine();
            else if (element == QLatin1String("box"))
                item = readBox();
            else
                throw XmlProblem{
                    Msg::tr(Msg::ReportXmlUnexpectedElement).arg(element, QStringLiteral("page"))};
            if (!item->name.isEmpty())
                checkUnique(names, item->name, QStringLiteral("page"));
            page->items.push_back(std::move(item));
        }
        return page;
    }

    std::unique_ptr<ReportItem> readText()
    {
        // Attributes are checked before anything is read, so an unknown attribute is reported
        // before any bad value.
        allowOnly({"name", "pages", "x", "y", "width", "height", "font", "size", "bold", "italic",
                   "color", "align", "valign", "wrap"});
        auto item = std::make_unique<ReportTextItem>();
        readCommon(*item);
        item->rect = readRect();
        item->font = readFont({}, ReportFont());
        // Horizontal and vertical flags are ORed together; the default is left and vertically
        // centred.
        item->alignment = horizontalAlign(QStringLiteral("align"), Qt::AlignLeft) |
                          verticalAlign(QStringLiteral("valign"), Qt::AlignVCenter);
        item->wordWrap = boolean(QStringLiteral("wrap"), false);
        // readElementText reads up to the end element, so no noChildren call is needed. A child
        // element inside text makes the reader raise an error, which open reports.
        item->text = m_xml.readElementText().trimmed();
        return item;
    }

    std::unique_ptr<ReportItem> readList(const ReportPage& page)
    {
        allowOnly({"name",         "connection",   "x",           "y",
                   "width",        "bottom",       "continueY",   "rowHeight",
                   "headerHeight", "font",         "size",        "bold",
                   "italic",       "color",        "headerFont",  "headerSize",
                   "headerBold",   "headerItalic", "headerColor", "headerFill",
                   "stripe",       "lineColor"});
        // Checks the items already added to this page, so the second list element in the file is
        // the one rejected.
        if (page.list())
            throw XmlProblem{Msg::tr(Msg::ReportXmlSecondList).arg(page.name)};
        auto item = std::make_unique<ReportListItem>();
        readCommon(*item);
        item->connection = required(QStringLiteral("connection"));
        const double x = positionX(QStringLiteral("x"));
        const double y = positionY(QStringLiteral("y"));
        const double width = lengthX(QStringLiteral("width"));
        const double bottom = positionY(QStringLiteral("bottom"));
        // bottom must lie strictly below y. For example, y=40 and bottom=250 give a rect 210 high.
        if (bottom <= y)
            badValue(QStringLiteral("bottom"), attr(QStringLiteral("bottom")));
        item->rect = QRectF(x, y, width, bottom - y);
        // continueY defaults to y and must lie above bottom.
        item->continueY = m_xml.attributes().hasAttribute(QStringLiteral("continueY"))
                              ? positionY(QStringLiteral("continueY"))
                              : y;
        if (item->continueY >= bottom)
            badValue(QStringLiteral("continueY"), attr(QStringLiteral("continueY")));
        // The item's own rowHeight is the default. A written value must be positive and lie
        // between MinRowHeight and the page height.
        item->rowHeight = bounded(QStringLiteral("rowHeight"),
                                  optionalPositive(QStringLiteral("rowHeight"), item->rowHeight),
                                  ReportLimits::MinRowHeight, m_pageSize.height());
        item->headerHeight =
            bounded(QStringLiteral("headerHeight"),
                    optionalPositive(QStringLiteral("headerHeight"), item->headerHeight), 0,
                    m_pageSize.height());
        item->font = readFont({}, ReportFont());
        // The header font starts as the body font in bold, so header attributes override only what
        // they name.
        ReportFont headerDefault = item->font;
        headerDefault.bold = true;
        item->headerFont = readFont(QStringLiteral("header"), headerDefault);
        item->headerFill = color(QStringLiteral("headerFill"), item->headerFill);
        item->stripeFill = color(QStringLiteral("stripe"), item->stripeFill);
        item->lineColor = color(QStringLiteral("lineColor"), item->lineColor);

        while (m_xml.readNextStartElement()) {
            // Each child must be a column with a required field. Column positions are bounded by
            // the paper, not by the list rect.
            expect(QStringLiteral("column"), QStringLiteral("list"));
            allowOnly({"header", "field", "x", "width", "align"});
            ReportColumn column;
            column.header = attr(QStringLiteral("header"));
            column.field = required(QStringLiteral("field"));
            column.x = positionX(QStringLiteral("x"));
            column.width = lengthX(QStringLiteral("width"));
            column.alignment = horizontalAlign(QStringLiteral("align"), Qt::AlignLeft);
            item->columns.append(column);
            noChildren();
        }
        return item;
    }

    std::unique_ptr<ReportItem> readPicture()
    {
        allowOnly({"name", "pages", "x", "y", "width", "height", "file", "keepAspect", "frame",
                   "frameColor"});
        auto item = std::make_unique<ReportPictureItem>();
        readCommon(*item);
        item->rect = readRect();
        // The file name is stored as written; nothing here resolves it against baseDir.
        item->file = required(QStringLiteral("file"));
        item->keepAspect = boolean(QStringLiteral("keepAspect"), true);
        item->frameWidth = penWidth(QStringLiteral("frame"), 0);
        item->frameColor = color(QStringLiteral("frameColor"), item->frameColor);
        noChildren();
        return item;
    }

    std::unique_ptr<ReportItem> readLine()
    {
        allowOnly({"name", "pages", "x1", "y1", "x2", "y2", "width", "color"});
        auto item = std::make_unique<ReportLineItem>();
        readCommon(*item);
        // Each endpoint must lie on the paper. The width must be positive and no more than the
        // longer side of the paper.
        item->line = QLineF(positionX(QStringLiteral("x1")), positionY(QStringLiteral("y1")),
                            positionX(QStringLiteral("x2")), positionY(QStringLiteral("y2")));
        item->width =
            bounded(QStringLiteral("width"), optionalPositive(QStringLiteral("width"), item->width),
                    0, pageSpan());
        item->color = color(QStringLiteral("color"), item->color);
        noChildren();
        return item;
    }

    std::unique_ptr<ReportItem> readBox()
    {
        allowOnly({"name", "pages", "x", "y", "width", "height", "lineWidth", "lineColor", "fill",
                   "radius"});
        auto item = std::make_unique<ReportBoxItem>();
        readCommon(*item);
        item->rect = readRect();
        // lineWidth and radius go through penWidth, so 0 is accepted for them.
        item->lineWidth = penWidth(QStringLiteral("lineWidth"), item->lineWidth);
        item->lineColor = color(QStringLiteral("lineColor"), item->lineColor);
        item->fill = color(QStringLiteral("fill"), item->fill);
        item->radius = penWidth(QStringLiteral("radius"), 0);
        noChildren();
        return item;
    }

    // -- attribute helpers

    void readCommon(ReportItem& item)
    {
        // name is optional. pages must be one of four exact lowercase words and defaults to all.
        item.name = attr(QStringLiteral("name"));
        const QString pages = attr(QStringLiteral("pages"), QStringLiteral("all"));
        if (pages == QLatin1String("all"))
            item.pages = ReportItemPages::All;
        else if (pages == QLatin1String("first"))
            item.pages = ReportItemPages::First;
        else if (pages == QLatin1String("last"))
            item.pages = ReportItemPages::Last;
        else if (pages == QLatin1String("later"))
            item.pages = ReportItemPages::Later;
        else
            badValue(QStringLiteral("pages"), pages);
    }

    QRectF readRect()
    {
        // Each value is checked on its own, so x plus width is not compared with the paper width.
        return QRectF(positionX(QStringLiteral("x")), positionY(QStringLiteral("y")),
                      lengthX(QStringLiteral("width")), lengthY(QStringLiteral("height")));
    }

    // Font attributes: "font", "size", "bold", "italic", "color", each with
    // an optional prefix ("headerFont" is the family of the prefix "header").
    ReportFont readFont(const QString& prefix, const ReportFont& fallback)
    {
        // Builds attribute names: an empty prefix keeps "size", and prefix "header" gives
        // "headerSize".
        auto key = [&](const char* word) {
            QString name = QLatin1String(word);
            if (prefix.isEmpty())
                return name;
            name[0] = name[0].toUpper();
            return prefix + name;
        };
        ReportFont font = fallback;
        font.family = attr(key("font"), fallback.family);
        // A written size must be positive and at most MaxFontSize; the message shows the unit pt.
        font.size = bounded(key("size"), optionalPositive(key("size"), fallback.size), 0,
                            ReportLimits::MaxFontSize, QStringLiteral("pt"));
        font.bold = boolean(key("bold"), fallback.bold);
        font.italic = boolean(key("italic"), fallback.italic);
        font.color = color(key("color"), fallback.color);
        return font;
    }

    // Reads to the end of an element that holds no elements.
    void noChildren()
    {
        // The name is taken before reading on, because reading moves the reader to any child. When
        // no child is found, the reader stands on this element's end, as the caller's loop
        // expects.
        const QString element = m_xml.name().toString();
        if (m_xml.readNextStartElement())
            throw XmlProblem{
                Msg::tr(Msg::ReportXmlUnexpectedElement).arg(m_xml.name().toString(), element)};
    }

    void allowOnly(std::initializer_list<const char*> allowed)
    {
        // Names compare case-sensitively, and the first attribute not in the list throws.
        for (const QXmlStreamAttribute& attribute : m_xml.attributes()) {
            bool ok = false;
            for (const char* name : allowed)
                ok = ok || attribute.name() == QLatin1String(name);
            if (!ok)
                throw XmlProblem{Msg::tr(Msg::ReportXmlUnknownAttribute)
                                     .arg(attribute.name().toString(), m_xml.name().toString())};
        }
    }

    void expect(const QString& element, const QString& parent)
    {
        if (m_xml.name() != element)
            throw XmlProblem{
                Msg::tr(Msg::ReportXmlUnexpectedElement).arg(m_xml.name().toString(), parent)};
    }

    void checkUnique(QSet<QString>& names, const QString& name, const QString& parent)
    {
        // Names compare case-sensitively, so "Total" and "total" are different names.
        if (names.contains(name))
            throw XmlProblem{Msg::tr(Msg::ReportXmlDuplicateName).arg(name, parent)};
        names.insert(name);
    }

    QString attr(const QString& name, const QString& fallback = QString()) const
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        // A present but empty attribute returns an empty string, not the fallback. For example,
        // title="" gives an empty title, which readReport then replaces with the name.
        return attributes.hasAttribute(name) ? attributes.value(name).toString() : fallback;
    }

    QString required(const QString& name)
    {
        // A missing attribute and a blank one give different messages. The returned value is not
        // trimmed.
        if (!m_xml.attributes().hasAttribute(name))
            throw XmlProblem{
                Msg::tr(Msg::ReportXmlMissingAttribute).arg(name, m_xml.name().toString())};
        const QString value = attr(name);
        if (value.trimmed().isEmpty())
            badValue(name, value);
        return value;
    }

    [[noreturn]] void badValue(const QString& name, const QString& value)
    {
        // Marked noreturn so that boolean, horizontalAlign and verticalAlign can end on this call
        // without a return.
        throw XmlProblem{Msg::tr(Msg::ReportXmlBadValue).arg(name, m_xml.name().toString(), value)};
    }

    double toNumber(const QString& name, const QString& text)
    {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        if (!ok || !qIsFinite(value))
            badValue(name, text);
        return value;
    }

    double number(const QString& name) { return toNumber(name, required(name)); }

    double positive(const QString& name)
    {
        // The value must be greater than zero; the message shows the text as written.
        const double value = number(name);
        if (value <= 0)
            badValue(name, attr(name));
        return value;
    }

    double optionalNumber(const QString& name, double fallback)
    {
        // The text is converted only when the attribute is present; otherwise the fallback is
        // returned unchecked.
        return m_xml.attributes().hasAttribute(name) ? toNumber(name, attr(name)) : fallback;
    }

    double optionalPositive(const QString& name, double fallback)
    {
        const double value = optionalNumber(name, fallback);
        if (value <= 0)
            badValue(name, attr(name));
        return value;
    }

    // -- bounds: what a printed page can hold (ReportLimits)

    // A value outside [low, high]; the message shows the value as written.
    double bounded(const QString& name, double value, double low, double high,
                   const QString& unit = QStringLiteral("mm"))
    {
        // Both bounds are inclusive. For example, x="400" on portrait A4 exceeds 210 and reports
        // the range 0 to 210 mm.
        if (value < low || value > high)
            throw XmlProblem{Msg::tr(Msg::ReportXmlOutOfRange)
                                 .arg(name, describeElement(), attr(name), QString::number(low),
                                      QString::number(high), unit)};
        return value;
    }

    // The element as the file shows it, with what tells it from its
    // siblings: <list name="Trials">, <column field="ScoreTrial">, <text>.
    QString describeElement() const
    {
        const QString element = m_xml.name().toString();
        // name is tried before field, so a column, which has no name attribute, is shown by its
        // field.
        for (const char* key : {"name", "field"}) {
            const QString value = attr(QLatin1String(key));
            if (!value.isEmpty())
                return QStringLiteral("<%1 %2=\"%3\">").arg(element, QLatin1String(key), value);
        }
        return QStringLiteral("<%1>").arg(element);
    }

    double pageSide(const QString& name)
    {
        return bounded(name, positive(name), ReportLimits::MinPageSide, ReportLimits::MaxPageSide);
    }
    // On the paper: from its left or top edge to its right or bottom edge.
    double positionX(const QString& name)
    {
        // On portrait A4, x may be anything from 0 to 210, both ends included.
        return bounded(name, number(name), 0, m_pageSize.width());
    }
    double positionY(const QString& name)
    {
        return bounded(name, number(name), 0, m_pageSize.height());
    }
    // No longer than the paper is wide or high.
    double lengthX(const QString& name)
    {
        return bounded(name, positive(name), 0, m_pageSize.width());
    }
    double lengthY(const QString& name)
    {
        return bounded(name, positive(name), 0, m_pageSize.height());
    }
    // Pen widths and corner radii: 0 for none.
    double penWidth(const QString& name, double fallback)
    {
        // Unlike optionalPositive, this accepts 0, meaning none.
        return bounded(name, optionalNumber(name, fallback), 0, pageSpan());
    }
    // The longer side of the paper: 297 for A4 in either orientation.
    double pageSpan() const { return std::max(m_pageSize.width(), m_pageSize.height()); }

    bool boolean(const QString& name, bool fallback)
    {
        if (!m_xml.attributes().hasAttribute(name))
            return fallback;
        const QString value = attr(name);
        // Only exact lowercase "true" and "false" are accepted; "1" or "True" is a bad value.
        if (value == QLatin1String("true"))
            return true;
        if (value == QLatin1String("false"))
            return false;
        badValue(name, value);
    }

    QColor color(const QString& name, const QColor& fallback)
    {
        if (!m_xml.attributes().hasAttribute(name))
            return fallback;
        const QString value = attr(name);
        // QColor accepts colour names and "#"-prefixed hex forms; anything it cannot parse is a
        // bad value.
        const QColor parsed(value);
        if (!parsed.isValid())
            badValue(name, value);
        return parsed;
    }

    Qt::Alignment horizontalAlign(const QString& name, Qt::Alignment fallback)
    {
        if (!m_xml.attributes().hasAttribute(name))
            return fallback;
        const QString value = attr(name);
        // Values compare exactly; "Center" is rejected.
        if (value == QLatin1String("left"))
            return Qt::AlignLeft;
        if (value == QLatin1String("center"))
            return Qt::AlignHCenter;
        if (value == QLatin1String("right"))
            return Qt::AlignRight;
        badValue(name, value);
    }

    Qt::Alignment verticalAlign(const QString& name, Qt::Alignment fallback)
    {
        if (!m_xml.attributes().hasAttribute(name))
            return fallback;
        const QString value = attr(name);
        if (value == QLatin1String("top"))
            return Qt::AlignTop;
        if (value == QLatin1String("middle"))
            return Qt::AlignVCenter;
        if (value == QLatin1String("bottom"))
            return Qt::AlignBottom;
        badValue(name, value);
    }

    // A reference, so the QXmlStreamReader must outlive this object; in open both live in the same
    // scope.
    QXmlStreamReader& m_xml;
    QString m_baseDir;
    // Bounds for items use this size, so landscape pages allow larger x values than y values.
    QSizeF m_pageSize; // of the page being read, as the paper lies
};

} // namespace

void ReportProject::open()
{
    // Closing first means a failed open leaves the project closed with no reports, not with the
    // old ones.
    close();
    const QFileInfo info(m_projectFile);
    // Checks that the path names a regular file before opening it, so a directory gives the
    // missing-file message.
    if (m_projectFile.isEmpty() || !info.isFile())
        throw AppError(Msg::tr(Msg::ReportFileMissing).arg(m_projectFile));
    QFile file(m_projectFile);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(Msg::tr(Msg::ReportFileUnreadable).arg(m_projectFile, file.errorString()));

    QXmlStreamReader xml(&file);
    std::vector<std::unique_ptr<Report>> reports;
    QString problem;
    try {
        // Pictures are resolved from the picture folder when one is set, otherwise from the
        // project file's directory. The result is stored in each Report's baseDir.
        ProjectReader reader(xml, m_pictureFolder.isEmpty() ? info.absolutePath()
                                                            : QDir(m_pictureFolder).absolutePath());
        reports = reader.readProject();
        // Reader errors, including the one raised for a missing root, are read here. readProject
        // returns normally after them.
        if (xml.hasError())
            problem = xml.errorString();
        else {
            // Anything after the root element is as broken as a bad element.
            while (!xml.atEnd())
                xml.readNext();
            if (xml.hasError())
                problem = xml.errorString();
        }
    } catch (const XmlProblem& error) {
        problem = error.text;
    }
    // The line and column are where the reader stopped, which for an XmlProblem is the element
    // being checked.
    if (!problem.isEmpty())
        throw AppError(Msg::tr(Msg::ReportFileMalformed)
                           .arg(m_projectFile)
                           .arg(xml.lineNumber())
                           .arg(xml.columnNumber())
                           .arg(problem));
    // Reached only when no problem was found, so the reports are replaced all at once or not at
    // all.
    m_reports = std::move(reports);
    m_open = true;
}

void ReportProject::close()
{
    // Dropping the reports frees all pages and items, so references returned by the find methods
    // become invalid.
    m_reports.clear();
    m_open = false;
}
