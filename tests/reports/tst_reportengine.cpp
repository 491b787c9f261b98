// The report engine without widgets: project files, lookups, the run of a
// list over sheets, pictures, and PDF output read back with poppler.

#include "AppError.h"
#include "PdfText.h"
#include "ReportConnection.h"
#include "ReportDocument.h"
#include "ReportProject.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Small sheets so that a few rows fill them: the list's first sheet holds
// 3 rows (20 + 10 header, rows of 10 down to 60), every further sheet 4.
const char* const SmallProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<reportProject version="1">
  <report name="R" title="Small report">
    <page name="P1" size="A5">
      <text name="Head" x="10" y="2" width="100" height="6">Head text</text>
      <text name="OnlyFirst" x="10" y="8" width="100" height="6" pages="first">First only</text>
      <text name="OnlyLater" x="10" y="8" width="100" height="6" pages="later">Continued</text>
      <text name="OnlyLast" x="10" y="62" width="100" height="6" pages="last">Last only</text>
      <text name="PageNo" x="10" y="70" width="100" height="6">Page {page} of {pages}</text>
      <box x="5" y="1" width="120" height="8" fill="#eeeeee" lineWidth="0"/>
      <line x1="5" y1="9" x2="125" y2="9"/>
      <list name="L" connection="C" x="10" y="20" width="100" bottom="60" continueY="10"
            rowHeight="10" headerHeight="10">
        <column header="Num" field="A" x="0" width="30" align="right"/>
        <column header="Word" field="B" x="40" width="60"/>
      </list>
    </page>
    <page name="P2">
      <text name="Closing" x="10" y="10" width="100" height="6">The end</text>
    </page>
  </report>
</reportProject>
)";

// Writes content under the given temporary folder and returns the full path. The path is returned
// whether or not the open succeeded, so a write problem only shows up later, when the engine reads
// the file.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    // The name may hold a subfolder, as "pics/logo.png" does; the folder must already exist for
    // the open below to work.
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    // Truncate matters because several slots reuse names such as small.rav: each write fully
    // replaces what an earlier slot left there.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

// A connection over a fixed table: the unit-test stand-in for the program's.
struct TableConnection
{
    // The object handed to GenerateReport. Its callbacks capture this, so a TableConnection must
    // stay where it was built; a copy or move would leave the lambdas pointing at the old object's
    // fields and rows.
    ReportCustomConnection connection;
    QStringList fields;
    QList<QStringList> rows;
    // Index of the next row to hand out. onFirst resets it to 0 and onGetRow advances it by one.
    int position = 0;

    // Wires the four callbacks the engine uses to read a table: declare the columns, rewind, ask
    // for the end, and fetch one row.
    TableConnection(const QString& name, QStringList fieldNames, QList<QStringList> data)
        : connection(name), fields(std::move(fieldNames)), rows(std::move(data))
    {
        // Declares every name in fields as a String of width 30, in the given order. The declared
        // fields need not match the list's columns, which is how listErrors provokes an
        // undeclared-field error.
        connection.onGetCols = [this](ReportCustomConnection& c) {
            for (const QString& field : fields)
                c.writeField(field, ReportFieldType::String, 30);
        };
        // Rewinding lets a second pass over the same connection start again at row 0.
        connection.onFirst = [this](ReportCustomConnection&) { position = 0; };
        // End is reached once position reaches rows.size(). With no rows, eof is true at once, so
        // onGetRow is never reached.
        connection.onEof = [this](ReportCustomConnection&, bool& eof) {
            eof = position >= rows.size();
        };
        // Writes every value of the current row however many there are, so a row longer than the
        // declared fields is passed on as it stands; connectionWritingTooMuch relies on this.
        // rows[position] is only valid while eof is false.
        connection.onGetRow = [this](ReportCustomConnection& c) {
            for (const QString& value : rows[position])
                c.writeStrData(value);
            ++position;
        };
    }
};

// Builds count rows of the form {"i", "wordi"}, starting at 1. For example, 2 gives
// {{"1","word1"},{"2","word2"}}, and 0 gives an empty list.
QList<QStringList> numberedRows(int count)
{
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QString::number(i), QStringLiteral("word%1").arg(i)});
    return rows;
}

// Collects the names of items that drew at least one op on the sheet, in order of first appearance
// and without repeats. Unnamed items such as the box and line in SmallProject have empty names and
// are skipped.
QStringList itemsOn(const ReportSheet& sheet)
{
    QStringList names;
    for (const ReportDrawOp& op : sheet.ops) {
        if (!op.item.isEmpty() && !names.contains(op.item))
            names.append(op.item);
    }
    return names;
}

// The values of one field on a sheet, in drawing order.
QStringList cellsOf(const ReportSheet& sheet, const QString& field)
{
    QStringList cells;
    for (const ReportDrawOp& op : sheet.ops) {
        if (op.kind == ReportDrawOp::Kind::Text && op.field == field)
            cells.append(op.text);
    }
    return cells;
}

// Returns the first text op drawn by the named item, or nullptr if that item drew no text on the
// sheet. Callers dereference the result directly, so they expect the item to be there.
const ReportDrawOp* textOf(const ReportSheet& sheet, const QString& item)
{
    for (const ReportDrawOp& op : sheet.ops) {
        if (op.item == item && op.kind == ReportDrawOp::Kind::Text)
            return &op;
    }
    return nullptr;
}

// Runs the action and returns the AppError message it threw, or an empty string if nothing was
// thrown. Tests therefore read an empty result as success. Exceptions of any other type are not
// caught here.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.message();
    }
    return QString();
}

} // namespace

// Data-driven slots: each X_data slot fills a table and QtTest runs the slot X once per row. Most
// slots open a project file written into the shared temporary folder, then generate a document
// from it, then inspect its sheets or the PDF.
class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    // Slots with a _data twin run once for each row that twin adds.
    void openErrors_data();
    void openErrors();
    void outsideThePageRefused_data();
    void outsideThePageRefused();
    void edgesOfThePageAccepted_data();
    void edgesOfThePageAccepted();
    void missingFileNamesIt();
    void failedOpenLeavesProjectClosed();

    void lookupErrors_data();
    void lookupErrors();
    void setTextReachesTheRun();

    void listOverSheets_data();
    void listOverSheets();
    void noRowIsDropped_data();
    void noRowIsDropped();
    void listErrors_data();
    void listErrors();
    void connectionWritingTooMuch();
    void connectionWithoutEndEventHasNoRows();

    void pictures_data();
    void pictures();

    void pdfListContinuesWithHeader();
    void pdfToMissingFolderNamesFile();
    void landscapeSheetKeepsItsShape();

private:
    // One temporary folder for the whole run. Slots that write the same file name overwrite one
    // another, which is harmless because each slot writes its file before opening it.
    QTemporaryDir m_dir;
};

// Each row is a broken project file plus fragments that the open error must contain besides the
// file's path.
void TestReportEngine::openErrors_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("fragments");

    const QByteArray head = "<?xml version=\"1.0\"?>\n<reportProject>\n<report name=\"R\">\n";
    const QByteArray tail = "</report>\n</reportProject>\n";
    QTest::newRow("not xml") << QByteArray("this is no project") << QStringList{"line 1"};
    QTest::newRow("empty") << QByteArray() << QStringList{"not valid"};
    QTest::newRow("unclosed element")
        << QByteArray(
               head +
               "<page name=\"P\">\n<text x=\"1\" y=\"1\" width=\"1\" height=\"1\">\n</page>" + tail)
        << QStringList{"line 6"}; // where </page> closes the open <text>
    // The root must be <reportProject>; the message names the element that was found instead.
    QTest::newRow("wrong root") << QByteArray("<report name=\"R\"/>") << QStringList{"<report>"};
    // The message names the unknown element, the element holding it, and the line of both, which
    // is 4 after head.
    QTest::newRow("unknown element")
        << QByteArray(head + "<page name=\"P\"><circle x=\"1\"/></page>\n" + tail)
        << QStringList{"<circle>", "<page>", "line 4"};
    QTest::newRow("unknown attribute")
        << QByteArray(head +
                      "<page name=\"P\"><text x=\"1\" y=\"1\" width=\"5\" height=\"5\" "
                      "colour=\"red\"/></page>\n" +
                      tail)
        << QStringList{"\"colour\"", "<text>"};
    QTest::newRow("missing attribute")
        << QByteArray(
               head +
               "<page name=\"P\"><picture x=\"1\" y=\"1\" width=\"5\" height=\"5\"/></page>\n" +
               tail)
        << QStringList{"\"file\"", "<picture>"};
    QTest::newRow("not a number")
        << QByteArray(
               head +
               "<page name=\"P\"><box x=\"1\" y=\"ten\" width=\"5\" height=\"5\"/></page>\n" + tail)
        << QStringList{"\"y\"", "\"ten\""};
    // A length of zero is refused just like a negative one or one that is not a number.
    QTest::newRow("zero width")
        << QByteArray(head +
                      "<page name=\"P\"><box x=\"1\" y=\"1\" width=\"0\" height=\"5\"/></page>\n" +
                      tail)
        << QStringList{"\"width\""};
    QTest::newRow("bad colour") << QByteArray(head +
                                              "<page name=\"P\"><box x=\"1\" y=\"1\" width=\"5\" "
                                              "height=\"5\" fill=\"greenish\"/></page>\n" +
                                              tail)
                                << QStringList{"\"fill\"", "\"greenish\""};
    QTest::newRow("bad alignment")
        << QByteArray(head +
                      "<page name=\"P\"><text x=\"1\" y=\"1\" width=\"5\" height=\"5\" "
                      "align=\"middle\"/></page>\n" +
                      tail)
        << QStringList{"\"align\"", "\"middle\""};
    QTest::newRow("duplicate item")
        << QByteArray(
               head +
               "<page name=\"P\"><text name=\"Nom\" x=\"1\" y=\"1\" width=\"5\" height=\"5\"/>"
               "<text name=\"Nom\" x=\"1\" y=\"9\" width=\"5\" height=\"5\"/></page>\n" +
               tail)
        << QStringList{"\"Nom\"", "twice"};
    // Page names must be unique within a report, as item names are within a page.
    QTest::newRow("duplicate page")
        << QByteArray(head + "<page name=\"P\"/><page name=\"P\"/>\n" + tail)
        << QStringList{"\"P\"", "twice"};
    // A page may hold at most one list, even when two lists would not overlap.
    QTest::newRow("two lists")
        << QByteArray(
               head +
               "<page name=\"P\">"
               "<list connection=\"C\" x=\"1\" y=\"1\" width=\"50\" bottom=\"90\"/>"
               "<list connection=\"C\" x=\"1\" y=\"100\" width=\"50\" bottom=\"190\"/></page>\n" +
               tail)
        << QStringList{"more than one list"};
    // bottom 90 lies above y 100, so the list would have negative height.
    QTest::newRow("list bottom above top")
        << QByteArray(head +
                      "<page name=\"P\"><list connection=\"C\" x=\"1\" y=\"100\" width=\"50\" "
                      "bottom=\"90\"/></page>\n" +
                      tail)
        << QStringList{"\"bottom\""};
    // <picture> takes no child elements; the message names both the child and the picture.
    QTest::newRow("element inside a picture")
        << QByteArray(head +
                      "<page name=\"P\"><picture x=\"1\" y=\"1\" width=\"5\" height=\"5\" "
                      "file=\"a.bmp\"><text/></picture></page>\n" +
                      tail)
        << QStringList{"<text>", "<picture>"};
    // Anything after the root closes makes the whole file invalid XML.
    QTest::newRow("garbage after the root")
        << QByteArray(head + tail + "<more/>") << QStringList{"not valid"};
}

// Every row writes broken.rav afresh. The error must name the file and each fragment, and a failed
// open must leave the project closed.
void TestReportEngine::openErrors()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, fragments);
    const QString path = writeFile(m_dir, QStringLiteral("broken.rav"), content);
    ReportProject project;
    project.setProjectFile(path);
    const QString message = errorOf([&] { project.open(); });
    QVERIFY2(message.contains(path), qPrintable(message));
    for (const QString& fragment : fragments)
        QVERIFY2(message.contains(fragment), qPrintable(message + " lacks " + fragment));
    QVERIFY(!project.isOpen());
}

// The template is a file a clinic may edit: whatever it says, the layout
// must not overflow. A length or position beyond the paper is refused with
// the attribute, the item and the value as written.
void TestReportEngine::outsideThePageRefused_data()
{
    QTest::addColumn<QString>("page");  // attributes of <page name="P">
    QTest::addColumn<QString>("items"); // its content
    QTest::addColumn<QStringList>("fragments");

    // A single valid column, so each list row differs from a good list only in the attribute under
    // test.
    const QString columns = QStringLiteral("<column field=\"A\" x=\"0\" width=\"20\"/>");
    // x 18 plus width 174 ends at 192, inside the 210 mm of the default A4 page, so only the
    // attribute passed in is out of range.
    auto list = [&](const QString& attributes) {
        return QStringLiteral("<list name=\"Trials\" connection=\"C\" x=\"18\" y=\"163.5\" "
                              "width=\"174\" %1>%2</list>")
            .arg(attributes, columns);
    };
    // The three templates that overflowed the layout and the rendering.
    QTest::newRow("list bottom far below the page")
        << "" << list(QStringLiteral("bottom=\"1e11\""))
        << QStringList{"\"bottom\"", "<list name=\"Trials\">", "1e11", "297 mm"};
    QTest::newRow("list continuing far above the page")
        << "" << list(QStringLiteral("bottom=\"276\" continueY=\"-2147483644.5\""))
        << QStringList{"\"continueY\"", "<list name=\"Trials\">", "-2147483644.5"};
    // 2000 mm is the largest accepted side, as the edges test confirms; 1e12 lies far above it.
    QTest::newRow("page far too wide")
        << "width=\"1e12\""
        << "" << QStringList{"\"width\"", "<page name=\"P\">", "1e12", "2000 mm"};

    // The smallest accepted side is 10 mm, so 2 is refused and the message names 10.
    QTest::newRow("page too small") << "height=\"2\""
                                    << "" << QStringList{"\"height\"", "<page name=\"P\">", "10"};
    // x 210 still passes, as the edges test shows; 210.5 is half a millimetre past A4's width.
    QTest::newRow("text right of the paper")
        << ""
        << "<text name=\"Far\" x=\"210.5\" y=\"1\" width=\"5\" height=\"5\"/>"
        << QStringList{"\"x\"", "<text name=\"Far\">", "210.5", "210 mm"};
    // Landscape makes the page 297 wide and 210 high, so x 250 fits but y 211 does not.
    QTest::newRow("landscape: y below the short side")
        << "orientation=\"landscape\""
        << "<box x=\"250\" y=\"211\" width=\"5\" height=\"5\"/>"
        << QStringList{"\"y\"", "<box>", "210 mm"};
    QTest::newRow("negative position") << ""
                                       << "<box x=\"1\" y=\"-0.5\" width=\"5\" height=\"5\"/>"
                                       << QStringList{"\"y\"", "<box>", "-0.5"};
    QTest::newRow("picture higher than the paper")
        << ""
        << "<picture name=\"Chart\" x=\"1\" y=\"1\" width=\"5\" height=\"1e300\" "
           "file=\"chart.bmp\"/>"
        << QStringList{"\"height\"", "<picture name=\"Chart\">"};
    QTest::newRow("line end beyond the paper")
        << ""
        << "<line x1=\"1\" y1=\"1\" x2=\"1e300\" y2=\"1\"/>" << QStringList{"\"x2\"", "<line>"};
    // A pen of 297 is accepted in the edges test; 400 exceeds both sides of A4.
    QTest::newRow("pen wider than the paper")
        << ""
        << "<line x1=\"1\" y1=\"1\" x2=\"9\" y2=\"1\" width=\"400\"/>"
        << QStringList{"\"width\"", "<line>"};
    QTest::newRow("negative frame")
        << ""
        << "<picture x=\"1\" y=\"1\" width=\"5\" height=\"5\" file=\"a.bmp\" frame=\"-1\"/>"
        << QStringList{"\"frame\"", "<picture>"};
    // Row heights must lie in a range starting at 1 mm, and the message states that range.
    QTest::newRow("rows thinner than a millimetre")
        << "" << list(QStringLiteral("bottom=\"276\" rowHeight=\"1e-300\""))
        << QStringList{"\"rowHeight\"", "<list name=\"Trials\">", "between 1 and"};
    QTest::newRow("header higher than the paper")
        << "" << list(QStringLiteral("bottom=\"276\" headerHeight=\"300\""))
        << QStringList{"\"headerHeight\"", "<list name=\"Trials\">"};
    QTest::newRow("column wider than the paper")
        << ""
        << "<list connection=\"C\" x=\"1\" y=\"1\" width=\"50\" bottom=\"90\">"
           "<column field=\"Score\" x=\"0\" width=\"1e9\"/></list>"
        << QStringList{"\"width\"", "<column field=\"Score\">"};
    // The font-size limit is 720 pt, and the edges test accepts exactly 720.
    QTest::newRow("absurd font size")
        << ""
        << "<text name=\"Nom\" x=\"1\" y=\"1\" width=\"5\" height=\"5\" size=\"1e9\"/>"
        << QStringList{"\"size\"", "<text name=\"Nom\">", "720 pt"};
    QTest::newRow("absurd header font size")
        << "" << list(QStringLiteral("bottom=\"276\" headerSize=\"5000\""))
        << QStringList{"\"headerSize\"", "pt"};
}

// Splices the row's page attributes and items into a minimal project. The open must fail, naming
// the file and every fragment, and leave the project closed.
void TestReportEngine::outsideThePageRefused()
{
    QFETCH(QString, page);
    QFETCH(QString, items);
    QFETCH(QStringList, fragments);
    const QByteArray content = QStringLiteral("<reportProject><report name=\"R\">"
                                              "<page name=\"P\" %1>%2</page>"
                                              "</report></reportProject>")
                                   .arg(page, items)
                                   .toUtf8();
    const QString path = writeFile(m_dir, QStringLiteral("bounds.rav"), content);
    ReportProject project;
    project.setProjectFile(path);
    const QString message = errorOf([&] { project.open(); });
    QVERIFY2(message.contains(path), qPrintable(message));
    for (const QString& fragment : fragments)
        QVERIFY2(message.contains(fragment), qPrintable(message + " lacks " + fragment));
    QVERIFY(!project.isOpen());
}

// Each row sits exactly on a limit that the refusal rows just exceed; size is the page size the
// project must report after opening.
void TestReportEngine::edgesOfThePageAccepted_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("smallest page")
        << "width=\"10\" height=\"10\""
        << "<box x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>" << QSizeF(10, 10);
    // With landscape the longer side becomes the width, so 1500 by 2000 comes back as 2000 by
    // 1500. x 2000 with width 2000 is accepted, which shows that a position and a length are each
    // checked against the paper on its own, not their sum.
    QTest::newRow("largest page, landscape")
        << "width=\"1500\" height=\"2000\" orientation=\"landscape\""
        << "<text x=\"2000\" y=\"1500\" width=\"2000\" height=\"1500\" size=\"720\">x</text>"
        << QSizeF(2000, 1500);
    // Both ends of the line and the box's corner lie on the paper's edges; a pen as wide as the
    // page height is still allowed.
    QTest::newRow("items on the edges of A4")
        << ""
        << "<line x1=\"0\" y1=\"297\" x2=\"210\" y2=\"0\" width=\"297\"/>"
           "<box x=\"210\" y=\"297\" width=\"210\" height=\"297\" lineWidth=\"0\" "
           "radius=\"0\"/>"
        << QSizeF(210, 297);
    // A header of 297 leaves no room for rows, yet opening still succeeds: room for rows is
    // checked only when GenerateReport runs, as listErrors shows.
    QTest::newRow("list down to the bottom edge, thinnest rows")
        << ""
        << "<list connection=\"C\" x=\"0\" y=\"0\" width=\"210\" bottom=\"297\" "
           "continueY=\"0\" rowHeight=\"1\" headerHeight=\"297\">"
           "<column field=\"A\" x=\"210\" width=\"210\"/></list>"
        << QSizeF(210, 297);
}

// The open must throw nothing, and the page's size must read back as the row expects.
void TestReportEngine::edgesOfThePageAccepted()
{
    QFETCH(QString, page);
    QFETCH(QString, items);
    QFETCH(QSizeF, size);
    const QByteArray content = QStringLiteral("<reportProject><report name=\"R\">"
                                              "<page name=\"P\" %1>%2</page>"
                                              "</report></reportProject>")
                                   .arg(page, items)
                                   .toUtf8();
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("edges.rav"), content));
    const QString message = errorOf([&] { project.open(); });
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(project.findReport(QStringLiteral("R")).findPage(QStringLiteral("P")).size, size);
}

// A path that names no file gives an error naming that path and saying it does not exist.
void TestReportEngine::missingFileNamesIt()
{
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("Nowhere.rav"));
    ReportProject project;
    project.setProjectFile(path);
    const QString message = errorOf([&] { project.open(); });
    QVERIFY2(message.contains(path) && message.contains(QStringLiteral("does not exist")),
             qPrintable(message));
}

// A failed open must also drop a project that was opened earlier on the same object.
void TestReportEngine::failedOpenLeavesProjectClosed()
{
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("good.rav"), SmallProject));
    project.open();
    QVERIFY(project.isOpen());
    // "<reportProject>" alone is an unclosed root, so this open fails.
    project.setProjectFile(writeFile(m_dir, QStringLiteral("bad.rav"), "<reportProject>"));
    QVERIFY(!errorOf([&] { project.open(); }).isEmpty());
    QVERIFY(!project.isOpen());
    // Nothing of the first project is left to find.
    QVERIFY(
        errorOf([&] { project.findReport(QStringLiteral("R")); }).contains(QStringLiteral("open")));
}

// Each row is a lookup chain of report, page and text item run against SmallProject. The message
// names what was not found and, where there is one, the container it was looked for in.
void TestReportEngine::lookupErrors_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("fragments");
    QTest::newRow("unknown report") << "History"
                                    << "P1"
                                    << "Head" << QStringList{"\"History\"", "small.rav"};
    // Report names are case-sensitive: "r" does not find "R".
    QTest::newRow("report names are exact") << "r"
                                            << "P1"
                                            << "Head" << QStringList{"\"r\""};
    QTest::newRow("unknown page") << "R"
                                  << "Page1"
                                  << "Head" << QStringList{"\"Page1\"", "\"R\""};
    QTest::newRow("unknown item") << "R"
                                  << "P1"
                                  << "Heure" << QStringList{"\"Heure\"", "\"P1\"", "\"R\""};
    // Closing exists, but on P2, and a lookup searches only the page it was asked on.
    QTest::newRow("item on another page") << "R"
                                          << "P1"
                                          << "Closing" << QStringList{"\"Closing\""};
    // L is a list, and findText accepts only text items.
    QTest::newRow("not a text") << "R"
                                << "P1"
                                << "L" << QStringList{"\"L\"", "no text item"};
}

// The file is named small.rav so that the unknown-report message can be checked for it.
void TestReportEngine::lookupErrors()
{
    QFETCH(QString, report);
    QFETCH(QString, page);
    QFETCH(QString, item);
    QFETCH(QStringList, fragments);
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("small.rav"), SmallProject));
    project.open();
    const QString message = errorOf([&] {
        project.findReport(report).findPage(page).findText(item).setText(QStringLiteral("x"));
    });
    QVERIFY(!message.isEmpty());
    for (const QString& fragment : fragments)
        QVERIFY2(message.contains(fragment), qPrintable(message + " lacks " + fragment));
}

// setText changes the opened project in memory: the next GenerateReport draws the new text, while
// the file on disk keeps the old one.
void TestReportEngine::setTextReachesTheRun()
{
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("small.rav"), SmallProject));
    project.open();
    const Report& report = project.findReport(QStringLiteral("R"));
    report.findPage(QStringLiteral("P1"))
        .findText(QStringLiteral("Head"))
        .setText(QStringLiteral("Durand"));
    TableConnection data(QStringLiteral("C"), {QStringLiteral("A"), QStringLiteral("B")},
                         numberedRows(1));
    // One row is enough to produce the sheets; the list itself is not under test here.
    const ReportDocument document = GenerateReport(report, {&data.connection});
    QCOMPARE(textOf(document.sheets[0], QStringLiteral("Head"))->text, QStringLiteral("Durand"));
    // A fresh open reads the file again, without the change.
    project.open();
    QCOMPARE(project.findReport(QStringLiteral("R"))
                 .findPage(QStringLiteral("P1"))
                 .findText(QStringLiteral("Head"))
                 .text,
             QStringLiteral("Head text"));
}

// In SmallProject the first sheet's rows start at 20 + 10 = 30 and must end by 60, so 3 rows fit.
// On later sheets the header sits at continueY 10, so rows run from 20 to 60 and 4 fit. For
// example, 8 rows split as 3, 4, 1. Even zero rows give one sheet, carrying the header.
void TestReportEngine::listOverSheets_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("rowsPerSheet"); // sheets of page P1
    QTest::newRow("no rows: header only") << 0 << QList<int>{0};
    QTest::newRow("one row") << 1 << QList<int>{1};
    QTest::newRow("first sheet exactly full") << 3 << QList<int>{3};
    QTest::newRow("one row more") << 4 << QList<int>{3, 1};
    QTest::newRow("second sheet exactly full") << 7 << QList<int>{3, 4};
    QTest::newRow("three sheets") << 8 << QList<int>{3, 4, 1};
}

// Checks which rows each P1 sheet holds, where the header sits, which items appear on which
// sheets, and the page numbering.
void TestReportEngine::listOverSheets()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, rowsPerSheet);
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("small.rav"), SmallProject));
    project.open();
    TableConnection data(QStringLiteral("C"), {QStringLiteral("A"), QStringLiteral("B")},
                         numberedRows(rows));
    // The callback receives the page number of each sheet as it is made, so the last value equals
    // the total page count.
    QList<int> generated;
    const ReportDocument document =
        GenerateReport(project.findReport(QStringLiteral("R")), {&data.connection},
                       [&](int page) { generated.append(page); });

    const int sheets = int(rowsPerSheet.size());
    // P2 adds exactly one sheet after the sheets of P1.
    QCOMPARE(document.pageCount(), sheets + 1); // page P2 follows
    QCOMPARE(generated.size(), sheets + 1);
    QCOMPARE(generated.last(), sheets + 1);
    // Row numbers carry on from sheet to sheet, so the expected values run 1..rows across all the
    // sheets.
    int next = 1;
    for (int s = 0; s < sheets; ++s) {
        const ReportSheet& sheet = document.sheets[s];
        QStringList expected;
        for (int k = 0; k < rowsPerSheet[s]; ++k)
            expected.append(QString::number(next++));
        QCOMPARE(cellsOf(sheet, QStringLiteral("A")), expected);
        // The header comes back on every sheet, at continueY after the first.
        const ReportDrawOp* header = nullptr;
        for (const ReportDrawOp& op : sheet.ops) {
            // The header is found by its "Num" text among the list's ops; if several match, the
            // last one is kept.
            if (op.item == QLatin1String("L") && op.kind == ReportDrawOp::Kind::Text &&
                op.text == QLatin1String("Num"))
                header = &op;
        }
        QVERIFY(header);
        QCOMPARE(header->rect.top(), s == 0 ? 20.0 : 10.0);

        const QStringList items = itemsOn(sheet);
        QVERIFY(items.contains(QStringLiteral("Head")));
        QCOMPARE(items.contains(QStringLiteral("OnlyFirst")), s == 0);
        QCOMPARE(items.contains(QStringLiteral("OnlyLater")), s > 0);
        // On a list of a single sheet, that sheet is both first and last, so OnlyFirst and
        // OnlyLast appear together.
        QCOMPARE(items.contains(QStringLiteral("OnlyLast")), s == sheets - 1);
        // {pages} counts every sheet, P2's included; for example, 4 rows give "Page 1 of 3".
        QCOMPARE(textOf(sheet, QStringLiteral("PageNo"))->text,
                 QStringLiteral("Page %1 of %2").arg(s + 1).arg(sheets + 1));
        // No row runs below the list's bottom.
        for (const ReportDrawOp& op : sheet.ops) {
            // The 1e-9 tolerance absorbs floating-point error in a bottom computed from sums of
            // row heights.
            if (op.item == QLatin1String("L"))
                QVERIFY(op.rect.bottom() <= 60.0 + 1e-9);
        }
    }
    // The P2 sheet holds only Closing; the box and line of P1 do not appear, and they are unnamed
    // in any case.
    QCOMPARE(itemsOn(document.sheets.last()), QStringList{QStringLiteral("Closing")});
}

// The generator on its own, with lists built in code past anything the
// reader accepts: however the capacities come out, every row fed is on
// exactly one sheet, in order.
void TestReportEngine::noRowIsDropped_data()
{
    // The rows are numbered as in numberedRows.
    QTest::addColumn<double>("continueY");
    QTest::addColumn<double>("rowHeight");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("sheets");
    // The list runs from 1 to 3 with a header of 1: the first sheet holds
    // 1 / rowHeight rows, every further one (2 - continueY) / rowHeight.
    QTest::newRow("ordinary") << 0.0 << 1.0 << 5 << 3;
    // Held 1 row on one sheet and dropped the other 4: the later sheets'
    // capacity came out near the largest int.
    QTest::newRow("continuing two thousand kilometres up") << -2147483644.5 << 1.0 << 5 << 2;
    // 1 / 1e-300 is far above 5, so every row lands on the first sheet.
    QTest::newRow("rows of no height") << 0.0 << 1e-300 << 5 << 1;
    QTest::newRow("later sheets of no height either") << -1e300 << 1e-300 << 5 << 1;
}

// Builds the Report directly, skipping the reader's checks, then requires every fed row to appear
// once and in order.
void TestReportEngine::noRowIsDropped()
{
    QFETCH(double, continueY);
    QFETCH(double, rowHeight);
    QFETCH(int, rows);
    QFETCH(int, sheets);
    Report report;
    report.name = QStringLiteral("R");
    auto page = std::make_unique<ReportPage>();
    page->name = QStringLiteral("P");
    auto list = std::make_unique<ReportListItem>();
    list->name = QStringLiteral("L");
    list->connection = QStringLiteral("C");
    // Top 1 and height 2 give a bottom of 3, matching the list from 1 to 3 in the row notes.
    list->rect = QRectF(10, 1, 100, 2);
    list->continueY = continueY;
    list->rowHeight = rowHeight;
    list->headerHeight = 1;
    // The column has an empty header and shows field A at x 0, 30 wide. Field B is declared by the
    // connection but not shown.
    list->columns.append(ReportColumn{QString(), QStringLiteral("A"), 0, 30, Qt::AlignLeft});
    page->items.push_back(std::move(list));
    // The back pointer targets the local report, which outlives the page once the page is moved
    // into report.pages.
    page->report = &report;
    report.pages.push_back(std::move(page));

    TableConnection data(QStringLiteral("C"), {QStringLiteral("A"), QStringLiteral("B")},
                         numberedRows(rows));
    const ReportDocument document = GenerateReport(report, {&data.connection});
    QCOMPARE(document.pageCount(), sheets);
    // Joins the A cells of every sheet. Exact equality with the input proves that no row was lost,
    // repeated or reordered.
    QStringList shown;
    for (const ReportSheet& sheet : document.sheets)
        shown += cellsOf(sheet, QStringLiteral("A"));
    QStringList expected;
    for (const QStringList& row : numberedRows(rows))
        expected.append(row.first());
    QCOMPARE(shown, expected);
}

// Each row varies the connection's name, its declared fields, and the list's position attributes;
// fragments are what the generation error must contain.
void TestReportEngine::listErrors_data()
{
    QTest::addColumn<QString>("connectionName");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("listAttributes");
    QTest::addColumn<QStringList>("fragments");
    // These attributes fit on A4 with room for rows, so only the connection or its fields can
    // fail.
    const QString fits = QStringLiteral("x=\"1\" y=\"20\" width=\"100\" bottom=\"60\"");
    // The list asks for C while the only connection offered is named Other; the message names both
    // the list and C.
    QTest::newRow("unknown connection")
        << "Other" << QStringList{"A", "B"} << fits << QStringList{"\"L\"", "\"C\""};
    // Only A is declared, so the column showing B has no source.
    QTest::newRow("undeclared field")
        << "C" << QStringList{"A"} << fits << QStringList{"\"L\"", "\"B\"", "\"C\""};
    // Field names are case-sensitive: "b" does not supply B.
    QTest::newRow("field names are exact")
        << "C" << QStringList{"A", "b"} << fits << QStringList{"\"B\""};
    // Rows would start at 20 + 10 = 30, and bottom 34 leaves 4 mm, less than one row of 6.
    QTest::newRow("no room on the first sheet")
        << "C" << QStringList{"A", "B"}
        << QStringLiteral(
               "x=\"1\" y=\"20\" width=\"100\" bottom=\"34\" rowHeight=\"6\" headerHeight=\"10\"")
        << QStringList{"\"L\"", "\"P\"", "no room"};
    // The first sheet has 40 - 24 = 16 mm, room for 2 rows. Later sheets start rows at 35 + 4 = 39
    // and leave 1 mm, so they have no room, and that is refused even with no rows to place.
    QTest::newRow("no room on later sheets")
        << "C" << QStringList{"A", "B"}
        << QStringLiteral("x=\"1\" y=\"20\" width=\"100\" bottom=\"40\" continueY=\"35\" "
                          "rowHeight=\"6\" headerHeight=\"4\"")
        << QStringList{"no room"};
}

// The open runs outside errorOf and so must succeed; the error is expected from GenerateReport,
// over a connection with no rows.
void TestReportEngine::listErrors()
{
    QFETCH(QString, connectionName);
    QFETCH(QStringList, fields);
    QFETCH(QString, listAttributes);
    QFETCH(QStringList, fragments);
    const QByteArray content =
        QStringLiteral(
            "<reportProject><report name=\"R\"><page name=\"P\">"
            "<list name=\"L\" connection=\"C\" %1>"
            "<column field=\"A\" x=\"0\" width=\"10\"/><column field=\"B\" x=\"10\" width=\"10\"/>"
            "</list></page></report></reportProject>")
            .arg(listAttributes)
            .toUtf8();
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("list.rav"), content));
    project.open();
    TableConnection data(connectionName, fields, {});
    const QString message = errorOf(
        [&] { GenerateReport(project.findReport(QStringLiteral("R")), {&data.connection}); });
    QVERIFY(!message.isEmpty());
    for (const QString& fragment : fragments)
        QVERIFY2(message.contains(fragment), qPrintable(message + " lacks " + fragment));
}

// The one row writes three values for two declared fields, and the error must name connection C.
void TestReportEngine::connectionWritingTooMuch()
{
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("small.rav"), SmallProject));
    project.open();
    TableConnection data(QStringLiteral("C"), {QStringLiteral("A"), QStringLiteral("B")},
                         {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}});
    const QString message = errorOf(
        [&] { GenerateReport(project.findReport(QStringLiteral("R")), {&data.connection}); });
    QVERIFY2(message.contains(QStringLiteral("\"C\"")), qPrintable(message));
}

// Only the column and row callbacks are set. Without an end callback the engine reads no rows and
// never calls onGetRow, yet it still produces P1 with its header and P2, two pages in all.
void TestReportEngine::connectionWithoutEndEventHasNoRows()
{
    ReportCustomConnection connection(QStringLiteral("C"));
    int rowsAsked = 0;
    connection.onGetCols = [](ReportCustomConnection& c) {
        c.writeField(QStringLiteral("A"), ReportFieldType::String, 30);
        c.writeField(QStringLiteral("B"), ReportFieldType::Graphic, 0);
    };
    connection.onGetRow = [&](ReportCustomConnection&) { ++rowsAsked; };
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("small.rav"), SmallProject));
    project.open();
    const ReportDocument document =
        GenerateReport(project.findReport(QStringLiteral("R")), {&connection});
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(rowsAsked, 0);
    QVERIFY(cellsOf(document.sheets[0], QStringLiteral("A")).isEmpty());
}

// Each row gives the file attribute, the name actually written to disk, the image format, and the
// expected error.
void TestReportEngine::pictures_data()
{
    QTest::addColumn<QString>("fileAttribute");
    QTest::addColumn<QString>("writtenAs"); // empty: no file
    QTest::addColumn<QByteArray>("format"); // empty: garbage bytes
    QTest::addColumn<QString>("error");     // empty: shown
    QTest::newRow("bmp beside the project") << "chart.bmp"
                                            << "chart.bmp" << QByteArray("BMP") << "";
    QTest::newRow("png in a folder") << "pics/logo.png"
                                     << "pics/logo.png" << QByteArray("PNG") << "";
    QTest::newRow("name found without regard to case") << "chart.bmp"
                                                       << "Chart.BMP" << QByteArray("BMP") << "";
    QTest::newRow("missing") << "chart.bmp"
                             << "" << QByteArray() << "does not exist";
    QTest::newRow("unreadable") << "chart.bmp"
                                << "chart.bmp" << QByteArray() << "cannot be read";
}

// A folder of its own per row, so that a file written by an earlier row, such as chart.bmp, cannot
// satisfy the "missing" row.
void TestReportEngine::pictures()
{
    QFETCH(QString, fileAttribute);
    QFETCH(QString, writtenAs);
    QFETCH(QByteArray, format);
    QFETCH(QString, error);
    QTemporaryDir dir;
    if (!writtenAs.isEmpty()) {
        const QString path = QDir(dir.path()).filePath(writtenAs);
        // Creates the "pics" subfolder when the name has one; for a bare name it makes the folder
        // itself, which already exists.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (format.isEmpty()) {
            writeFile(dir, writtenAs, "not a picture at all");
        } else {
            // A 40 by 20 image, twice as wide as it is high, entirely red, so any pixel it covers
            // reads red.
            QImage image(40, 20, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(path, format.constData()));
        }
    }
    const QByteArray content =
        QStringLiteral(
            "<reportProject><report name=\"R\"><page name=\"P\">"
            "<picture name=\"Chart\" x=\"10\" y=\"10\" width=\"100\" height=\"100\" file=\"%1\"/>"
            "</page></report></reportProject>")
            .arg(fileAttribute)
            .toUtf8();
    ReportProject project;
    project.setProjectFile(writeFile(dir, QStringLiteral("pic.rav"), content));
    project.open();
    // Default-built so that it can be assigned inside the lambda; it stays empty when an error is
    // thrown.
    ReportDocument document;
    const QString message =
        errorOf([&] { document = GenerateReport(project.findReport(QStringLiteral("R")), {}); });
    if (!error.isEmpty()) {
        // The error must give the reason, the file as written in the project, and the item's name.
        QVERIFY2(message.contains(error) && message.contains(QStringLiteral("chart.bmp")) &&
                     message.contains(QStringLiteral("\"Chart\"")),
                 qPrintable(message));
        return;
    }
    QVERIFY2(message.isEmpty(), qPrintable(message));
    // Kept in shape: 40 x 20 in a 100 mm square is 100 x 50 mm, centred.
    const QImage sheet = document.renderSheet(0, 25.4); // one pixel a millimetre
    QCOMPARE(sheet.pixelColor(60, 60), QColor(Qt::red));
    QCOMPARE(sheet.pixelColor(60, 30), QColor(Qt::white));
    QCOMPARE(sheet.pixelColor(60, 90), QColor(Qt::white));
}

// 5 rows split as 3 on the first sheet and 2 on the second, after which P2 makes a third page. The
// PDF is read back through PdfText.
void TestReportEngine::pdfListContinuesWithHeader()
{
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("small.rav"), SmallProject));
    project.open();
    TableConnection data(QStringLiteral("C"), {QStringLiteral("A"), QStringLiteral("B")},
                         numberedRows(5));
    const ReportDocument document =
        GenerateReport(project.findReport(QStringLiteral("R")), {&data.connection});
    const QString pdf = QDir(m_dir.path()).filePath(QStringLiteral("small.pdf"));
    QList<int> printed;
    // The callback is called once for each page written, in order.
    document.writePdf(pdf, [&](int page) { printed.append(page); });
    QCOMPARE(printed, (QList<int>{1, 2, 3}));

    QCOMPARE(PdfText::pageCount(pdf), 3);
    // The PDF title is taken from the report's title attribute.
    QCOMPARE(PdfText::info(pdf, QStringLiteral("Title")), QStringLiteral("Small report"));
    QCOMPARE(PdfText::info(pdf, QStringLiteral("Page size")).contains(QStringLiteral("A5")), true);
    const QString first = PdfText::text(pdf, 1);
    const QString second = PdfText::text(pdf, 2);
    QVERIFY(first.contains(QStringLiteral("Num")) && second.contains(QStringLiteral("Num")));
    QVERIFY(first.contains(QStringLiteral("First only")) &&
            !second.contains(QStringLiteral("First only")));
    // The second sheet is both a later sheet and the last one, so Continued and Last only appear
    // on it together.
    QVERIFY(second.contains(QStringLiteral("Continued")) &&
            second.contains(QStringLiteral("Last only")));
    QVERIFY(first.contains(QStringLiteral("Page 1 of 3")) &&
            second.contains(QStringLiteral("Page 2 of 3")));
    QCOMPARE(PdfText::numberedRows(first),
             (QList<QStringList>{{"1", "word1"}, {"2", "word2"}, {"3", "word3"}}));
    QCOMPARE(PdfText::numberedRows(second), (QList<QStringList>{{"4", "word4"}, {"5", "word5"}}));
    QVERIFY(PdfText::text(pdf, 3).contains(QStringLiteral("The end")));
}

// Writing into a folder that does not exist must give an error naming the target file.
void TestReportEngine::pdfToMissingFolderNamesFile()
{
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("small.rav"), SmallProject));
    project.open();
    TableConnection data(QStringLiteral("C"), {QStringLiteral("A"), QStringLiteral("B")}, {});
    const ReportDocument document =
        GenerateReport(project.findReport(QStringLiteral("R")), {&data.connection});
    const QString pdf = QDir(m_dir.path()).filePath(QStringLiteral("no/such/folder/out.pdf"));
    // QPainter warns when the PDF cannot be opened. ignoreMessage keeps that warning out of the
    // test's output, and the test also requires it to appear.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    const QString message = errorOf([&] { document.writePdf(pdf); });
    QVERIFY2(message.contains(pdf), qPrintable(message));
}

// A landscape A4 page must keep its width in the sheet size, in the PDF page, and for text placed
// beyond the portrait width.
void TestReportEngine::landscapeSheetKeepsItsShape()
{
    const QByteArray content =
        "<reportProject><report name=\"R\"><page name=\"P\" size=\"A4\" orientation=\"landscape\">"
        "<text x=\"250\" y=\"10\" width=\"40\" height=\"8\">far right</text>"
        "</page></report></reportProject>";
    ReportProject project;
    project.setProjectFile(writeFile(m_dir, QStringLiteral("wide.rav"), content));
    project.open();
    const ReportDocument document = GenerateReport(project.findReport(QStringLiteral("R")), {});
    // Landscape swaps A4's 210 by 297 to 297 wide and 210 high.
    QCOMPARE(document.sheets[0].size, QSizeF(297, 210));
    const QString pdf = QDir(m_dir.path()).filePath(QStringLiteral("wide.pdf"));
    document.writePdf(pdf);
    // At 72 points per inch, 297 mm is about 842 pt and 210 mm about 595 pt, so width first means
    // landscape.
    QVERIFY(
        PdfText::info(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")));
    QVERIFY(PdfText::text(pdf).contains(QStringLiteral("far right")));
}

// QTEST_MAIN supplies main and runs every private slot, feeding each data-driven slot its rows.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
