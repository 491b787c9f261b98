// steplink-board, the built tool, run as an installer runs it: the tare of
// the empty board written into Steplink.ini, and refused when the board is
// not empty or says nothing. The board is a file of its input events.

#include "BoardStream.h"
#include "DeviceIni.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace boardstream;

namespace {

// Succeeds only when the file opens and every byte is written, so a short write fails the row
// before the tool runs on a partial INI or stream.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, which then fails the comparison with the
// expected INI rather than passing silently.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// exitCode keeps -1 when the tool hangs or crashes, so no row expecting 0, 1 or 2 can pass by
// accident.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built tool whose path STEPLINK_TEST_BOARD_TOOL supplies, waits up to 30 s, and reads
// both streams only after the process has ended.
Run runTool(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(STEPLINK_TEST_BOARD_TOOL), arguments);
    Run r;
    // A hung tool is killed; the second wait lets the kill finish before the QProcess goes out of
    // scope.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // After a crash exitCode() carries no meaning, so any abnormal exit is reported as -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

class TestBoardTool : public QObject
{
    Q_OBJECT
private slots:
    void tare_data();
    void tare();
    void commandLine_data();
    void commandLine();
};

// An empty "after" means the INI must come back byte for byte as it was written.
void TestBoardTool::tare_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("after"); // empty: the INI as it was
    QTest::addColumn<QString>("said");     // in the tool's output

    // The INI uses CRLF endings and the expected results keep them, so the tool must write CRLF
    // too.
    const QByteArray ini = "[Plate]\r\nName=PLT2020A\r\nDriver=BalanceBoard\r\n";
    // Four readings of an empty board: on average 12, -3, 25 and 8 (10 g).
    const QByteArray empty = Frame({10, -3, 25, 8}) + Frame({14, -3, 25, 8}) +
                             Frame({12, -5, 24, 8}) + Frame({12, -1, 26, 8});
    // Each corner is averaged over the four frames, for example TR (10+14+12+12)/4 = 12. In units
    // of 10 g, that is 0.12 kg in the message. A missing [BalanceBoard] section is appended after
    // a blank line.
    QTest::newRow("an empty board")
        << ini << empty << 0
        << ini + "\r\n[BalanceBoard]\r\nTareTR=12\r\nTareBR=-3\r\nTareTL=25\r\nTareBL=8\r\n"
        << "Tare of 4 readings: TR 0.12  BR -0.03  TL 0.25  BL 0.08 kg";
    // The old TareTR is replaced where it stands. Device, MinLoadKg and [Main] keep their order,
    // and the new tare keys go at the end of their own section, before [Main].
    QTest::newRow("the last tare replaced, the rest kept")
        << QByteArray("[BalanceBoard]\r\nDevice=/dev/input/event4\r\nTareTR=900\r\n"
                      "MinLoadKg=15\r\n[Main]\r\nLastUser=2\r\n")
        << empty << 0
        << QByteArray("[BalanceBoard]\r\nDevice=/dev/input/event4\r\nTareTR=12\r\n"
                      "MinLoadKg=15\r\nTareBR=-3\r\nTareTL=25\r\nTareBL=8\r\n[Main]\r\n"
                      "LastUser=2\r\n")
        << "written to";
    // Neither the set reported after one value nor the trailing values that are never reported may
    // be counted; either one would pull the averages away from 12, -3, 25 and 8.
    QTest::newRow("only complete frames count")
        << ini << Records({Abs(0, 5000), Report()}) + empty + Records({Abs(0, 9000), Abs(1, 9000)})
        << 0 << ini + "\r\n[BalanceBoard]\r\nTareTR=12\r\nTareBR=-3\r\nTareTL=25\r\nTareBL=8\r\n"
        << "4 readings";
    // 4 × 1750 = 7000 units of 10 g, which is 70.0 kg.
    QTest::newRow("someone on the board")
        << ini << Frame({1750, 1750, 1750, 1750}) << 1 << QByteArray() << "carries 70.0 kg";
    // 4 × 125 = 500 units, which is 5.0 kg; even a light load refuses the tare.
    QTest::newRow("a bag left on the board: 5 kg")
        << ini << Frame({125, 125, 125, 125}) << 1 << QByteArray() << "carries 5.0 kg";
    // Three values and then a report leave no frame with all four corners.
    QTest::newRow("no complete reading")
        << ini << Records({Abs(0, 10), Abs(1, 10), Abs(2, 10), Report()}) << 1 << QByteArray()
        << "no reading from the board";
    QTest::newRow("nothing at all")
        << ini << QByteArray() << 1 << QByteArray() << "no reading from the board";
    // The stream is a valid empty board, so this refusal can come only from reading the INI.
    QTest::newRow("a section header without its closing bracket")
        << QByteArray("[BalanceBoard]\r\nDevice=x\r\n[Simulator\r\nUdpPort=7001\r\n") << empty << 1
        << QByteArray() << "line 3: the section header \"[Simulator\" has no closing bracket";
}

void TestBoardTool::tare()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, stream);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, after);
    QFETCH(QString, said);
    // Each row works in its own temporary folder, so no row sees another row's INI or events.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString iniPath = dir.filePath("Steplink.ini");
    QVERIFY(writeFile(iniPath, ini));
    QVERIFY(writeFile(dir.filePath("board.events"), stream));

    const Run r = runTool({"--ini", iniPath, "--device", dir.filePath("board.events"), "tare"});
    QCOMPARE(r.exitCode, exitCode);
    // The text may appear on either stream, so both are searched, and both are printed if the
    // check fails.
    QVERIFY2((r.out + r.err).contains(said), qPrintable(r.out + r.err));
    QCOMPARE(readFile(iniPath), after.isEmpty() ? ini : after);
    // Every refusal must say on stderr that the tare is unchanged.
    if (exitCode != 0)
        QVERIFY(r.err.contains("the tare is unchanged"));
}

// Exit code 2 marks a command line the tool rejects; 1 marks a valid command that fails on its
// files.
void TestBoardTool::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");

    QTest::newRow("help") << QStringList{"--help"} << 0 << "tare";
    QTest::newRow("no command") << QStringList{} << 2 << "COMMAND";
    QTest::newRow("an unknown command") << QStringList{"calibrate"} << 2 << "calibrate";
    // A non-numeric --seconds is a usage error, reported with the usage text that names COMMAND.
    QTest::newRow("seconds not a number")
        << QStringList{"--seconds", "three", "tare"} << 2 << "COMMAND";
    // Zero seconds is refused for watch just as a non-number is.
    QTest::newRow("no seconds") << QStringList{"--seconds", "0", "watch"} << 2 << "COMMAND";
    QTest::newRow("an INI that is not there")
        << QStringList{"--ini", "/nonexistent/Steplink.ini", "tare"} << 1
        << "no Steplink.ini at /nonexistent/Steplink.ini";
    QTest::newRow("a device that is not there")
        << QStringList{"--device", "/nonexistent/event3", "watch"} << 1
        << "cannot open /nonexistent/event3";
}

void TestBoardTool::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    const Run r = runTool(arguments);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2((r.out + r.err).contains(said), qPrintable(r.out + r.err));
}

QTEST_GUILESS_MAIN(TestBoardTool)
#include "tst_boardtool.moc"
