// The built driver library driving a Wii Balance Board, loaded from a
// temporary installation as the program loads it. The machine has no board:
// the library finds one in a fake input device list whose event node is a
// pipe, and the tests write the kernel's event stream into it.

#include "BoardStream.h"
#include "NoAccessOverride.h"
#include "SimHarness.h"
#include "steplink_board.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace boardstream;
using steplink::board::BottomLeft;
using steplink::board::BottomRight;
using steplink::board::TopLeft;
using steplink::board::TopRight;

namespace {

constexpr int WaitMs = 5000;
const QString BoardName = QStringLiteral(STEPLINK_BOARD_DEVICE_NAME);

struct Reading
{
    float x = -1, y = -1, kg = -1;
};

bool near(float a, float b, float tolerance = 1e-4f)
{
    return qAbs(a - b) <= tolerance;
}

QString describe(const Reading& r)
{
    return QStringLiteral("(%1, %2, %3 kg)").arg(r.x).arg(r.y).arg(r.kg);
}

QByteArray deviceList(const QString& boardHandler)
{
    QByteArray text = "I: Bus=0005 Vendor=057e Product=0306 Version=8600\n"
                      "N: Name=\"Nintendo Wii Remote\"\n"
                      "H: Handlers=kbd event2 \n"
                      "\n";
    if (!boardHandler.isEmpty())
        text += "I: Bus=0005 Vendor=057e Product=0306 Version=8600\n"
                "N: Name=\"" STEPLINK_BOARD_DEVICE_NAME "\"\n"
                "H: Handlers=" +
                boardHandler.toUtf8() + " \nB: EV=b\nB: ABS=f0000\n\n";
    return text;
}

// An installation of the library whose Steplink.ini chooses the board, on a
// machine (under machine/) that lists a board at event3, a pipe.
class BoardInstallation
{
public:
    explicit BoardInstallation(const QByteArray& boardSection = {},
                               const QByteArray& list = deviceList("event3"),
                               const QByteArray& driver = "BalanceBoard")
    {
        QDir dir(m_install.path());
        m_ok = m_install.isValid() && dir.mkpath("machine/proc/bus/input") &&
               dir.mkpath("machine/dev/input") &&
               m_install.writeFile("machine/proc/bus/input/devices", list) &&
               mkfifo(QFile::encodeName(node()).constData(), 0600) == 0 &&
               writeIni(driver, boardSection) &&
               // The program's start-up log, as the program starts it.
               m_install.writeFile("_mirado.log", "Mirado \r\n");
    }
    ~BoardInstallation()
    {
        closeWriter();
        if (m_library) {
            m_library->slExit();
            m_library->unload();
        }
    }

    bool writeIni(const QByteArray& driver, const QByteArray& boardSection,
                  const QByteArray& more = {})
    {
        return m_install.writeFile("Steplink.ini", "[Plate]\r\nName=PLT2020A\r\nDriver=" + driver +
                                                       "\r\n[BalanceBoard]\r\n" + boardSection +
                                                       more);
    }

    bool load()
    {
        if (!m_ok)
            return false;
        m_library = std::make_unique<SimLibrary>(m_install.libraryPath());
        if (!m_library->load()) {
            qWarning() << m_library->errorString();
            return false;
        }
        m_library->boardSearchRoot(QFile::encodeName(m_install.filePath("machine")).constData());
        return true;
    }

    SimLibrary& lib() { return *m_library; }
    // Unloads the library as the program's end does, with or without SLExit.
    bool unload()
    {
        const bool ok = m_library->unload();
        m_library.reset();
        return ok;
    }
    QString node() const { return m_install.filePath("machine/dev/input/event3"); }
    QString path() const { return m_install.path(); }

    QStringList logLines() const
    {
        QFile f(m_install.filePath("_mirado.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }

    // The kernel's side of the device: opens once the library reads it.
    bool openWriter()
    {
        closeWriter();
        const QByteArray name = QFile::encodeName(node());
        QDeadlineTimer deadline(WaitMs);
        while ((m_writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO &&
               !deadline.hasExpired())
            QTest::qWait(10);
        return m_writer >= 0 && fcntl(m_writer, F_SETFL, 0) == 0;
    }
    bool write(const QByteArray& bytes)
    {
        return m_writer >= 0 &&
               ::write(m_writer, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    void closeWriter()
    {
        if (m_writer >= 0)
            ::close(m_writer);
        m_writer = -1;
    }
    int writer() const { return m_writer; }

    Reading read()
    {
        Reading r;
        float fourth = -1;
        m_library->readCog(&r.x, &r.y, &r.kg, &fourth);
        return r;
    }

private:
    SimInstallation m_install;
    std::unique_ptr<SimLibrary> m_library;
    int m_writer = -1;
    bool m_ok = false;
};

} // namespace

class TestBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void initResult_data();
    void initResult();
    void version_data();
    void version();
    void streams_data();
    void streams();
    void boardLostAndBack();
    void generatedSwayFrameByFrame();
    void unloadWhileReading();
    void backToTheSimulator();
};

void TestBoard::initTestCase()
{
    // A write after the library closed the pipe fails instead of ending us.
    std::signal(SIGPIPE, SIG_IGN);
}

void TestBoard::initResult_data()
{
    QTest::addColumn<QByteArray>("driver");
    QTest::addColumn<QByteArray>("section"); // lines of [BalanceBoard]
    QTest::addColumn<QByteArray>("list");    // the machine's input devices
    QTest::addColumn<bool>("unreadable");    // the board's node without permissions
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("logged"); // what the log's last line names

    QTest::newRow("a board connected")
        << QByteArray("BalanceBoard") << QByteArray() << deviceList("event3") << false << 0
        << QStringList{"Steplink board: reading", "machine/dev/input/event3"};
    QTest::newRow("the platform's name without regard to case")
        << QByteArray("balanceboard") << QByteArray() << deviceList("event3") << false << 0
        << QStringList{"Steplink board: reading"};
    QTest::newRow("no board connected")
        << QByteArray("BalanceBoard") << QByteArray() << deviceList({}) << false
        << int(SL_PLATE_ABSENT)
        << QStringList{"Steplink board: no input device \"" + BoardName + "\""};
    QTest::newRow("the INI's device missing")
        << QByteArray("BalanceBoard") << QByteArray("Device=machine/dev/input/event9\r\n")
        << deviceList("event3") << false << int(SL_PLATE_ABSENT)
        << QStringList{"Steplink board: cannot open", "machine/dev/input/event9"};
    QTest::newRow("no permission to read the board")
        << QByteArray("BalanceBoard") << QByteArray() << deviceList("event3") << true
        << int(SL_PLATE_ABSENT)
        << QStringList{"Steplink board: no permission to read", "machine/dev/input/event3",
                       BoardName, STEPLINK_BOARD_UDEV_RULE};
    QTest::newRow("a platform we do not know")
        << QByteArray("Forceplate 3") << QByteArray() << deviceList("event3") << false
        << int(SL_PLATE_ABSENT)
        << QStringList{"Steplink: unknown platform \"Forceplate 3\"", "[Plate] Driver"};
}

void TestBoard::initResult()
{
    QFETCH(QByteArray, driver);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, list);
    QFETCH(bool, unreadable);
    QFETCH(int, result);
    QFETCH(QStringList, logged);
    BoardInstallation board(section, list, driver);
    QVERIFY(board.load());
    if (unreadable)
        QVERIFY(chmod(QFile::encodeName(board.node()).constData(), 0) == 0);

    NoAccessOverride permissions;
    if (unreadable && !permissions.ok())
        QSKIP("file permissions cannot be made to apply here");
    QCOMPARE(board.lib().init(), result);
    const QStringList log = board.logLines();
    QVERIFY(log.size() >= 2);
    QCOMPARE(log.first(), QStringLiteral("Mirado "));
    for (const QString& part : logged)
        QVERIFY2(log.last().contains(part), qPrintable(log.last()));
    // Nobody on the board, or no board: the "no patient" of the program.
    const Reading r = board.read();
    QVERIFY2(r.x == 0 && r.y == 0, qPrintable(describe(r)));

    // A second SLInit answers the same and opens nothing twice.
    QCOMPARE(board.lib().init(), result);
    QCOMPARE(board.logLines().size(), result == 0 ? log.size() : log.size() + 1);
    QCOMPARE(board.lib().slExit(), 0);
}

void TestBoard::version_data()
{
    QTest::addColumn<QByteArray>("driver");
    QTest::addColumn<QString>("version");
    QTest::newRow("no platform named: the simulator") << QByteArray() << "2.8.0-sim";
    QTest::newRow("the simulator") << QByteArray("Simulator") << "2.8.0-sim";
    QTest::newRow("the board") << QByteArray("BalanceBoard") << "2.8.0-board";
    QTest::newRow("a platform we do not know") << QByteArray("Nope") << "2.8.0";
}

void TestBoard::version()
{
    QFETCH(QByteArray, driver);
    QFETCH(QString, version);
    BoardInstallation board({}, deviceList("event3"), driver);
    QVERIFY(board.load());
    // Before SLInit, as the splash asks.
    QCOMPARE(board.lib().version(STEPLINK_VERSION_MAX), version);
}

void TestBoard::streams_data()
{
    QTest::addColumn<QByteArray>("section"); // lines of [BalanceBoard]
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("kg");

    // Defaults: 48 x 48 sensors, 5 mm per sensor, 10 kg at least.
    const CornerLoads still{1750, 1750, 1750, 1750};
    QTest::newRow("a person standing still")
        << QByteArray() << Frame(still) << 24.0f << 24.0f << 70.0f;
    // 216.5 mm * (2000 - 5000) / 7000 = -92.7857 mm = -18.5571 sensors
    QTest::newRow("leaning left") << QByteArray() << Frame(still) + Frame({1000, 1000, 2500, 2500})
                                  << 5.442857f << 24.0f << 70.0f;
    // 119 mm * (4400 - 2600) / 7000 = 30.6 mm forward, 6.12 sensors up
    QTest::newRow("leaning forward")
        << QByteArray() << Frame({2200, 1300, 2200, 1300}) << 24.0f << 17.88f << 70.0f;
    QTest::newRow("stepping off") << QByteArray()
                                  << Frame(still) + Frame({600, 400, 200, 100}) +
                                         Frame({250, 250, 250, 249})
                                  << 0.0f << 0.0f << 9.99f;
    QTest::newRow("stepping on again")
        << QByteArray() << Frame(still) + Frame({0, 0, 0, 0}) + Frame(still) << 24.0f << 24.0f
        << 70.0f;
    QTest::newRow("the INI's minimum load")
        << QByteArray("MinLoadKg=75\r\n") << Frame(still) << 0.0f << 0.0f << 70.0f;
    QTest::newRow("the INI's tare")
        << QByteArray("TareTR=1000\r\nTareBR=-1000\r\nTareTL=20\r\nTareBL=-20\r\n")
        << Frame({2750, 750, 1770, 1730}) << 24.0f << 24.0f << 70.0f;
    // 216.5 * 1000 / 7000 = 30.9286 mm right, 119 * -4000 / 7000 = -68 mm back
    QTest::newRow("the INI's sensor range and pitch")
        << QByteArray("SensorsX=40\r\nSensorsY=30\r\nCmPerSensor=1\r\n")
        << Frame({1000, 3000, 500, 2500}) << 23.092857f << 21.8f << 70.0f;
    QTest::newRow("only what changed")
        << QByteArray()
        << Frame(still) + Records({Abs(TopLeft, 2500), Abs(BottomLeft, 2500), Report(),
                                   Abs(TopRight, 1000), Abs(BottomRight, 1000), Report()})
        << 5.442857f << 24.0f << 70.0f;
    // A pipe cannot be asked for the axes again: nothing until every corner
    // has been reported anew, not a mix of old and new loads.
    QTest::newRow("events lost: no reading from what is left")
        << QByteArray()
        << Frame({1000, 1000, 2500, 2500}) +
               Records({Abs(TopRight, 1750), Dropped(), Report(), Abs(TopRight, 1750),
                        Abs(BottomRight, 1750), Report()})
        << 0.0f << 0.0f << 0.0f;
    QTest::newRow("events lost, then every corner again")
        << QByteArray()
        << Frame({1000, 1000, 2500, 2500}) + Records({Dropped(), Abs(TopLeft, 1), Report()}) +
               Frame(still)
        << 24.0f << 24.0f << 70.0f;
    QTest::newRow("a partial frame at the end")
        << QByteArray() << Frame(still) + Records({Abs(TopRight, 5000), Abs(BottomRight, 5000)})
        << 24.0f << 24.0f << 70.0f;
    QTest::newRow("a partial record at the end")
        << QByteArray() << Frame(still) + Record(EV_ABS, ABS_HAT0X, 5000).left(11) << 24.0f << 24.0f
        << 70.0f;
}

void TestBoard::streams()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, stream);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, kg);
    BoardInstallation board(section);
    QVERIFY(board.load());
    QCOMPARE(board.lib().init(), 0);
    QCOMPARE(board.lib().startAcq(), 0);
    QVERIFY(board.openWriter());

    // A frame of 55 kg first, so that the reading of the row is known to
    // come from its stream and not from before it.
    QVERIFY(board.write(Frame(LoadsFor(55, 0, 0))));
    QTRY_VERIFY_WITH_TIMEOUT(near(board.read().kg, 55), WaitMs);
    QVERIFY(board.write(stream));
    QTRY_VERIFY2_WITH_TIMEOUT(near(board.read().x, x) && near(board.read().y, y) &&
                                  near(board.read().kg, kg),
                              qPrintable(describe(board.read())), WaitMs);
    // And it stays: nothing left in the stream changes it.
    QTest::qWait(50);
    const Reading r = board.read();
    QVERIFY2(near(r.x, x) && near(r.y, y) && near(r.kg, kg), qPrintable(describe(r)));
    QCOMPARE(board.lib().stopAcq(), 0);
    QCOMPARE(board.lib().slExit(), 0);
}

void TestBoard::boardLostAndBack()
{
    BoardInstallation board;
    QVERIFY(board.load());
    QCOMPARE(board.lib().init(), 0);
    QCOMPARE(board.lib().startAcq(), 0);
    QVERIFY(board.openWriter());
    QVERIFY(board.write(Frame({1000, 1000, 2500, 2500})));
    QTRY_VERIFY_WITH_TIMEOUT(near(board.read().x, 5.442857f), WaitMs);

    // Gone in the middle of a record: the readings drop to 0, 0 and every
    // read answers at once while the board is away.
    QVERIFY(board.write(Frame({1750, 1750, 1750, 1750}).left(40)));
    board.closeWriter();
    QTRY_VERIFY_WITH_TIMEOUT(board.read().x == 0 && board.read().y == 0, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(board.logLines().last().contains("Steplink board: lost"), WaitMs);
    for (int i = 0; i < 100; ++i) {
        const Reading r = board.read();
        QVERIFY2(r.x == 0 && r.y == 0, qPrintable(describe(r)));
    }

    // Back: its first frame is read whole, nothing of the cut record mixed in.
    QVERIFY(board.openWriter());
    QVERIFY(board.write(Frame({2200, 1300, 2200, 1300})));
    QTRY_VERIFY2_WITH_TIMEOUT(near(board.read().x, 24) && near(board.read().y, 17.88f),
                              qPrintable(describe(board.read())), WaitMs);
    const QString back = board.logLines().last();
    QVERIFY2(back.contains("Steplink board: reading") && back.contains("again"), qPrintable(back));

    // Lost and back again, while the program keeps reading.
    board.closeWriter();
    QTRY_VERIFY_WITH_TIMEOUT(board.read().x == 0, WaitMs);
    QVERIFY(board.openWriter());
    QVERIFY(board.write(Frame({1750, 1750, 1750, 1750})));
    QTRY_VERIFY_WITH_TIMEOUT(near(board.read().x, 24) && near(board.read().y, 24), WaitMs);
    QCOMPARE(board.lib().slExit(), 0);
}

void TestBoard::generatedSwayFrameByFrame()
{
    // A person swaying on an ellipse, 2 mm a frame: each frame is reported
    // in its turn, and a read never pairs X of one frame with Y of another.
    BoardInstallation board;
    QVERIFY(board.load());
    QCOMPARE(board.lib().init(), 0);
    QCOMPARE(board.lib().startAcq(), 0);
    QVERIFY(board.openWriter());

    QPointF previous(-1, -1);
    for (int i = 0; i < 120; ++i) {
        const double a = i * 2 * M_PI / 120;
        const double right = 50 * std::cos(a), forward = 30 * std::sin(a);
        QVERIFY(board.write(Frame(LoadsFor(60 + i % 7, right, forward))));
        // 5 mm per sensor around 24, 24; forward is up, a smaller Y.
        const QPointF expected(24 + right / 5, 24 - forward / 5);
        auto is = [](const Reading& r, QPointF p) {
            // Loads in whole 10 g: a tenth of a millimetre off at most.
            return near(r.x, float(p.x()), 0.02f) && near(r.y, float(p.y()), 0.02f);
        };
        Reading r;
        QTRY_VERIFY2_WITH_TIMEOUT(([&] {
                                      r = board.read();
                                      if (!is(r, expected) && i > 0 && !is(r, previous))
                                          return true; // a stray pair: caught below
                                      return is(r, expected);
                                  }()),
                                  qPrintable(describe(r)), WaitMs);
        QVERIFY2(is(r, expected),
                 qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(describe(r))));
        QVERIFY(near(r.kg, float(60 + i % 7), 0.02f));
        previous = expected;
    }
    QCOMPARE(board.lib().slExit(), 0);
}

void TestBoard::unloadWhileReading()
{
    BoardInstallation board;
    QVERIFY(board.load());
    QCOMPARE(board.lib().init(), 0);
    QVERIFY(board.openWriter());
    QVERIFY(board.write(Frame({1750, 1750, 1750, 1750})));
    QTRY_VERIFY_WITH_TIMEOUT(near(board.read().x, 24), WaitMs);
    // No SLExit: unloading ends the reading thread and closes the device
    // before the library's code goes away.
    QVERIFY(board.unload());
    const QByteArray frame = Frame({1750, 1750, 1750, 1750});
    QCOMPARE(::write(board.writer(), frame.constData(), size_t(frame.size())), ssize_t(-1));
    QCOMPARE(errno, EPIPE);
}

void TestBoard::backToTheSimulator()
{
    // The INI chooses at every SLInit: the board released by SLExit, then
    // the simulator started from the same library.
    BoardInstallation board;
    QVERIFY(board.load());
    QCOMPARE(board.lib().init(), 0);
    QVERIFY(board.openWriter());
    QVERIFY(board.write(Frame({1750, 1750, 1750, 1750})));
    QTRY_VERIFY_WITH_TIMEOUT(near(board.read().x, 24), WaitMs);
    QCOMPARE(board.lib().slExit(), 0);
    const Reading released = board.read();
    QVERIFY2(released.x == 0 && released.y == 0, qPrintable(describe(released)));
    const QByteArray frame = Frame({1750, 1750, 1750, 1750});
    QCOMPARE(::write(board.writer(), frame.constData(), size_t(frame.size())), ssize_t(-1));

    const quint16 port = FreeUdpPort();
    QVERIFY(board.writeIni("Simulator", {},
                           "[Simulator]\r\nSensorsX=40\r\nUdpPort=" + QByteArray::number(port) +
                               "\r\n"));
    QCOMPARE(board.lib().init(), 0);
    QCOMPARE(board.lib().version(STEPLINK_VERSION_MAX), QStringLiteral("2.8.0-sim"));
    const Reading r = board.read();
    QVERIFY2(near(r.x, 20) && near(r.y, 24), qPrintable(describe(r)));
    QCOMPARE(board.lib().slExit(), 0);
}

QTEST_GUILESS_MAIN(TestBoard)
#include "tst_board.moc"
