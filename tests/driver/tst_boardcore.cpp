// The balance board's pieces without a board: the centre of pressure from
// four loads, its INI settings, the kernel's event stream, finding the
// device, the tare written into the INI, and the reading thread on a pipe.

#include "BoardConfig.h"
#include "BoardDevice.h"
#include "BoardReader.h"
#include "BoardStream.h"
#include "DeviceIni.h"
#include "EvdevDecoder.h"
#include "NoAccessOverride.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace steplink::board;
using namespace boardstream;

using Frames = QList<QList<int>>; // each: four loads, then 1 for a complete frame

namespace {

// Upper bound in milliseconds for every QTRY wait on the reader thread, so a stalled thread fails
// the test instead of hanging it.
constexpr int WaitMs = 5000;

// QList::value gives 0 past the end, so an empty list yields four zero loads. The decoder rows
// with no readable axes rely on this.
CornerLoads loadsOf(const QList<int>& v)
{
    return {v.value(0), v.value(1), v.value(2), v.value(3)};
}

// Reads the settings through the same INI parser and BoardSettingsFromIni the library uses, so the
// tests see the values exactly as the program would.
BoardSettings settingsOf(const QByteArray& ini)
{
    return BoardSettingsFromIni(
        steplink::IniDocument::parse(std::string_view(ini.constData(), size_t(ini.size()))));
}

// Listener that keeps each frame the decoder emits as four loads plus a completeness flag.
// readAxes stands in for asking the device for its current axes after events were lost.
// axesReadable decides whether that request succeeds, and axesReads counts the requests.
class Recorder : public EvdevDecoder::Listener
{
public:
    Frames frames;
    bool axesReadable = false;
    CornerLoads axes{};
    int axesReads = 0;

    // Laid out as the Frames alias expects: TR, BR, TL, BL as given by the decoder, then 1 for
    // complete or 0 for not.
    void frame(const CornerLoads& l, bool complete) override
    {
        frames.append({l[0], l[1], l[2], l[3], complete ? 1 : 0});
    }
    // Each call is counted whether or not it succeeds. loads is filled only when axesReadable is
    // set, and the return value tells the decoder whether the values can be used.
    bool readAxes(CornerLoads& loads) override
    {
        ++axesReads;
        if (axesReadable)
            loads = axes;
        return axesReadable;
    }
};

// Succeeds only when the file opens and every byte is written; a short write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An unopenable or missing file reads as an empty array, so comparisons against the expected bytes
// still run.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One ::write call with no retry. A short write or -1 is failure; with SIGPIPE ignored, writing to
// a pipe nobody reads gives -1 rather than ending the process.
bool writeAll(int fd, const QByteArray& bytes)
{
    return ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

// A Linux input device list with a board as its `boardEvent` handler among
// the Wii Remote's other devices; no board for an empty handler.
QByteArray inputDevices(const QString& boardHandlers,
                        const QString& boardName = STEPLINK_BOARD_DEVICE_NAME)
{
    // Three fixed devices come first: a power button, the remote on event5 and its accelerometer
    // on event6. The "remote itself" row looks up event5 here.
    QByteArray text = "I: Bus=0019 Vendor=0000 Product=0001 Version=0000\n"
                      "N: Name=\"Power Button\"\n"
                      "P: Phys=LNXPWRBN/button/input0\n"
                      "S: Sysfs=/devices/LNXSYSTM:00/LNXPWRBN:00/input/input0\n"
                      "U: Uniq=\n"
                      "H: Handlers=kbd event0 \n"
                      "B: PROP=0\n"
                      "B: EV=3\n"
                      "\n"
                      "I: Bus=0005 Vendor=057e Product=0306 Version=8600\n"
                      "N: Name=\"Nintendo Wii Remote\"\n"
                      "H: Handlers=kbd event5 \n"
                      "B: EV=100007\n"
                      "\n"
                      "I: Bus=0005 Vendor=057e Product=0306 Version=8600\n"
                      "N: Name=\"Nintendo Wii Remote Accelerometer\"\n"
                      "H: Handlers=event6 \n"
                      "B: EV=b\n"
                      "\n";
    // The board's block is added only for a non-empty handler list. Its name is a parameter so
    // rows can offer a name that merely starts like the board's.
    if (!boardHandlers.isEmpty())
        text += "I: Bus=0005 Vendor=057e Product=0306 Version=8600\n"
                "N: Name=\"" +
                boardName.toUtf8() +
                "\"\n"
                "P: Phys=\n"
                "H: Handlers=" +
                boardHandlers.toUtf8() +
                " \n"
                "B: PROP=0\n"
                "B: EV=b\n"
                "B: ABS=f0000\n"
                "\n";
    // The text ends with a blank line after the last device; rows that trim it check parsing
    // without that separator.
    return text;
}

// A fake machine under a temporary folder: its input device list and one
// event node that is a pipe.
struct FakeMachine
{
    // QTemporaryDir removes the folder and everything made in it when the FakeMachine is
    // destroyed, so rows do not share files.
    QTemporaryDir dir;
    // The folder handed to BoardLocator in place of the real file system root.
    QString root() const { return dir.path(); }
    // The event node path for a handler such as event3, under the fake root's dev/input.
    QString node(const QString& handler) const { return dir.filePath("dev/input/" + handler); }

    // Order matters. The folders come first, then the device list, then the pipe. A null list
    // writes no devices file at all, giving the "no device list" row. An empty fifoHandler makes
    // no node, so every listed node is missing. The pipe is created with mode 0600.
    bool setUp(const QByteArray& list, const QString& fifoHandler = {})
    {
        if (!dir.isValid() || !QDir(dir.path()).mkpath("proc/bus/input") ||
            !QDir(dir.path()).mkpath("dev/input"))
            return false;
        if (!list.isNull() && !writeFile(dir.filePath("proc/bus/input/devices"), list))
            return false;
        return fifoHandler.isEmpty() ||
               mkfifo(QFile::encodeName(node(fifoHandler)).constData(), 0600) == 0;
    }
};

} // namespace

// Each data-driven slot pairs a _data table with a function that runs once per row.
class TestBoardCore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void computeCog_data();
    void computeCog();
    void settings_data();
    void settings();
    void decoder_data();
    void decoder();
    void deviceList_data();
    void deviceList();
    void setIniValue_data();
    void setIniValue();
    void writeIniValuesKeepsTheFile();
    void writeIniValuesRefuses_data();
    void writeIniValuesRefuses();
    void locator_data();
    void locator();
    void readerShortWrites();
    void readerLostAndBack();
    void udevRuleNamesTheBoard();
};

void TestBoardCore::initTestCase()
{
    // A reader that went away must fail a write, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
}

// Loads are in units of 10 g, so a total of 7000 is 70 kg. The expected x and y are sensor
// coordinates on the board's grid.
void TestBoardCore::computeCog_data()
{
    QTest::addColumn<QList<int>>("loads"); // TR, BR, TL, BL in 10 g
    QTest::addColumn<QByteArray>("ini");   // lines of [BalanceBoard]
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("kg");

    // Defaults: 48 x 48 sensors, 5 mm per sensor, centre 24, 24; the cells
    // 216.5 mm right or left and 119 mm forward or back of the centre.
    QTest::newRow("standing still")
        << QList<int>{1750, 1750, 1750, 1750} << QByteArray() << 24.0f << 24.0f << 70.0f;
    // 216.5 * (2000 - 5000) / 7000 = -92.7857 mm = -18.5571 sensors
    QTest::newRow("leaning left") << QList<int>{1000, 1000, 2500, 2500} << QByteArray() << 5.442857f
                                  << 24.0f << 70.0f;
    // Mirror of leaning left: right corners 5000, left 2000, so +92.7857 mm is +18.5571 sensors,
    // and 24 + 18.5571 = 42.557143.
    QTest::newRow("leaning right")
        << QList<int>{2500, 2500, 1000, 1000} << QByteArray() << 42.557143f << 24.0f << 70.0f;
    // 119 * (4400 - 2600) / 7000 = 30.6 mm forward: 6.12 sensors up
    QTest::newRow("leaning forward")
        << QList<int>{2200, 1300, 2200, 1300} << QByteArray() << 24.0f << 17.88f << 70.0f;
    // x: 216.5 * (4000 - 3000) / 7000 = 30.9286 mm; forward: 119 * (1500 - 5500) / 7000 = -68 mm
    QTest::newRow("leaning back and right")
        << QList<int>{1000, 3000, 500, 2500} << QByteArray() << 30.185714f << 37.6f << 70.0f;
    // 999 is 9.99 kg, just under the 10 kg default minimum. The position drops to 0, 0, but loadKg
    // still reports the weight.
    QTest::newRow("stepping off: 9.99 kg")
        << QList<int>{250, 250, 250, 249} << QByteArray() << 0.0f << 0.0f << 9.99f;
    // Exactly 1000, or 10 kg, is at the minimum and still counts, so the centre 24, 24 is
    // reported.
    QTest::newRow("the minimum load itself counts")
        << QList<int>{250, 250, 250, 250} << QByteArray() << 24.0f << 24.0f << 10.0f;
    // 4 × 450 = 1800 is 18 kg, under the INI's 20 kg minimum, so no position is given.
    QTest::newRow("a minimum of the INI")
        << QList<int>{450, 450, 450, 450} << QByteArray("MinLoadKg=20\n") << 0.0f << 0.0f << 18.0f;
    // TR 2750 minus a tare of 1000 is 1750, so all four corners are equal: centre, 70 kg.
    QTest::newRow("tare subtracted")
        << QList<int>{2750, 1750, 1750, 1750}
        << QByteArray("TareTR=1000\nTareBR=0\nTareTL=0\nTareBL=0\n") << 24.0f << 24.0f << 70.0f;
    // Every corner minus its tare is 0, so the total of 0 kg is below the minimum and no position
    // is given.
    QTest::newRow("tared empty board reads nothing")
        << QList<int>{120, 90, 130, 100}
        << QByteArray("TareTR=120\nTareBR=90\nTareTL=130\nTareBL=100\n") << 0.0f << 0.0f << 0.0f;
    // Each corner is 0 - 100 = -100, so the total is -400, or -4 kg. The negative load is reported
    // as is, and the position is 0, 0.
    QTest::newRow("tare above the load")
        << QList<int>{0, 0, 0, 0} << QByteArray("TareTR=100\nTareBR=100\nTareTL=100\nTareBL=100\n")
        << 0.0f << 0.0f << -4.0f;
    // 30.9286 mm / 10 mm and -68 mm / 10 mm around 20, 15
    QTest::newRow("another range and pitch")
        << QList<int>{1000, 3000, 500, 2500}
        << QByteArray("SensorsX=40\nSensorsY=30\nCmPerSensor=1\n") << 23.092857f << 21.8f << 70.0f;
    // All 7000 on the left gives 216.5 × (0 - 7000) / 7000 = -216.5 mm, or -43.3 sensors. 24 -
    // 43.3 is below zero, so x clamps to 0.
    QTest::newRow("beyond the sensors: clamped")
        << QList<int>{0, 0, 3500, 3500} << QByteArray() << 0.0f << 24.0f << 70.0f;
    // Same loads as leaning back and right, with both offsets negated: x = 24 - 6.1857 = 17.814286
    // and y = 24 - 13.6 = 10.4.
    QTest::newRow("mirrored axes")
        << QList<int>{1000, 3000, 500, 2500} << QByteArray("InvertX=1\nInvertY=1\n") << 17.814286f
        << 10.4f << 70.0f;
}

// The section header is prepended here so each row lists only its keys. A tolerance of 1e-4
// absorbs float rounding in the worked decimals.
void TestBoardCore::computeCog()
{
    QFETCH(QList<int>, loads);
    QFETCH(QByteArray, ini);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, kg);
    const CogSample s = ComputeCog(loadsOf(loads), settingsOf("[BalanceBoard]\n" + ini));
    QVERIFY2(qAbs(s.x - x) < 1e-4f, qPrintable(QString::number(s.x)));
    QVERIFY2(qAbs(s.y - y) < 1e-4f, qPrintable(QString::number(s.y)));
    QVERIFY2(qAbs(s.loadKg - kg) < 1e-4f, qPrintable(QString::number(s.loadKg)));
}

void TestBoardCore::settings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<QList<int>>("sensors");
    QTest::addColumn<double>("cmPerSensor");
    QTest::addColumn<double>("minLoadKg");
    QTest::addColumn<QList<int>>("tare");
    QTest::addColumn<QList<int>>("inverted");

    const QString board = STEPLINK_BOARD_DEVICE_NAME;
    // Only a [Plate] section exists, so every field keeps its default. The device is empty and the
    // name is the build's board name.
    QTest::newRow("no section: defaults")
        << QByteArray("[Plate]\nName=PLT2020A\n") << QString() << board << QList<int>{48, 48} << 0.5
        << 10.0 << QList<int>{0, 0, 0, 0} << QList<int>{0, 0};
    // A negative tare such as -3 is accepted, and every key given replaces its default.
    QTest::newRow("every key")
        << QByteArray("[BalanceBoard]\nDevice=/dev/input/event9\nDeviceName=Board 2\n"
                      "SensorsX=40\nSensorsY=30\nCmPerSensor=0.8\nMinLoadKg=15.5\n"
                      "TareTR=12\nTareBR=-3\nTareTL=7\nTareBL=0\nInvertX=1\nInvertY=0\n")
        << "/dev/input/event9"
        << "Board 2" << QList<int>{40, 30} << 0.8 << 15.5 << QList<int>{12, -3, 7, 0}
        << QList<int>{1, 0};
    // Section and key names match in any case, spaces around '=' are dropped and CR LF line ends
    // are accepted. Keys not given keep their defaults.
    QTest::newRow("names without regard to case")
        << QByteArray("[BALANCEBOARD]\r\nsensorsx = 40\r\ntaretr=5\r\nINVERTY=1\r\n") << QString()
        << board << QList<int>{40, 48} << 0.5 << 10.0 << QList<int>{5, 0, 0, 0} << QList<int>{0, 1};
    // Each value here is refused: an empty name, zero or non-numeric counts, a negative pitch or
    // minimum, an out-of-range, fractional or empty tare, and a non-numeric flag. Each refused key
    // keeps its default.
    QTest::newRow("unusable values keep defaults")
        << QByteArray("[BalanceBoard]\nDeviceName=\nSensorsX=0\nSensorsY=many\nCmPerSensor=-1\n"
                      "MinLoadKg=-5\nTareTR=99999\nTareBR=1.5\nTareTL=\nInvertX=yes\n")
        << QString() << board << QList<int>{48, 48} << 0.5 << 10.0 << QList<int>{0, 0, 0, 0}
        << QList<int>{0, 0};
    // Tares are in 10 g units, so ±15000 is ±150 kg and both ends are accepted. -15001 and INT_MIN
    // are refused and stay 0.
    QTest::newRow("tares up to 150 kg either way, the smallest int refused")
        << QByteArray("[BalanceBoard]\nTareTR=-15000\nTareBR=15000\nTareTL=-15001\n"
                      "TareBL=-2147483648\n")
        << QString() << board << QList<int>{48, 48} << 0.5 << 10.0
        << QList<int>{-15000, 15000, 0, 0} << QList<int>{0, 0};
    // INT_MAX and 15001 are refused, while "+7" with its sign is read as 7.
    QTest::newRow("the largest int refused")
        << QByteArray("[BalanceBoard]\nTareTR=2147483647\nTareBR=15001\nTareTL=+7\n") << QString()
        << board << QList<int>{48, 48} << 0.5 << 10.0 << QList<int>{0, 0, 7, 0} << QList<int>{0, 0};
    // After the unclosed "[Simulator", TareBR=7 belongs to no section and is ignored. A lone CR
    // then ends the second "[BalanceBoard]" line, so TareTL=3 is read again.
    QTest::newRow("keys under a header without its closing bracket belong to no section")
        << QByteArray("[BalanceBoard]\nTareTR=5\n[Simulator\nTareBR=7\n[BalanceBoard]\rTareTL=3\n")
        << QString() << board << QList<int>{48, 48} << 0.5 << 10.0 << QList<int>{5, 0, 3, 0}
        << QList<int>{0, 0};
    // Matching double or single quotes around a value are removed.
    QTest::newRow("quotes around a value")
        << QByteArray("[BalanceBoard]\nDevice=\"/dev/input/event2\"\nDeviceName='Board 3'\n")
        << "/dev/input/event2"
        << "Board 3" << QList<int>{48, 48} << 0.5 << 10.0 << QList<int>{0, 0, 0, 0}
        << QList<int>{0, 0};
    // An infinite pitch is refused like a negative one, leaving 0.5.
    QTest::newRow("not finite pitch")
        << QByteArray("[BalanceBoard]\nCmPerSensor=inf\n") << QString() << board
        << QList<int>{48, 48} << 0.5 << 10.0 << QList<int>{0, 0, 0, 0} << QList<int>{0, 0};
}

// Every field of BoardSettings is compared. The flags are compared as ints so a row can list them
// as 0 and 1.
void TestBoardCore::settings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, device);
    QFETCH(QString, deviceName);
    QFETCH(QList<int>, sensors);
    QFETCH(double, cmPerSensor);
    QFETCH(double, minLoadKg);
    QFETCH(QList<int>, tare);
    QFETCH(QList<int>, inverted);
    const BoardSettings s = settingsOf(ini);
    QCOMPARE(QString::fromStdString(s.device), device);
    QCOMPARE(QString::fromStdString(s.deviceName), deviceName);
    QCOMPARE((QList<int>{s.sensorsX, s.sensorsY}), sensors);
    QCOMPARE(s.cmPerSensor, cmPerSensor);
    QCOMPARE(s.minLoadKg, minLoadKg);
    QCOMPARE((QList<int>{s.tare[0], s.tare[1], s.tare[2], s.tare[3]}), tare);
    QCOMPARE((QList<int>{s.invertX, s.invertY}), inverted);
}

void TestBoardCore::decoder_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<int>>("axes"); // what the device says after lost events; empty: nothing
    QTest::addColumn<Frames>("frames");   // loads compared only for complete frames
    QTest::addColumn<int>("partial");     // bytes left waiting at the end

    const CornerLoads still{1750, 1750, 1750, 1750};
    const QList<int> stillFrame{1750, 1750, 1750, 1750, 1};
    // The size of one input_event, the stream's unit. On 64-bit Linux this is 24 bytes, so the 23,
    // 24, 25 and 47 byte chunks in decoder() cut just before, at and after record boundaries.
    const int record = int(sizeof(input_event));

    QTest::newRow("a person standing still")
        << Frame(still) << QList<int>() << Frames{stillFrame} << 0;
    // Only TopLeft changes before the second report. The other three corners carry over from the
    // first frame.
    QTest::newRow("a frame brings only what changed")
        << Frame(still) + Records({Abs(TopLeft, 2000), Report()}) << QList<int>()
        << Frames{stillFrame, {1750, 1750, 2000, 1750, 1}} << 0;
    // Values without a following report never produce a frame, even in part.
    QTest::newRow("nothing counts before its report")
        << Records({Abs(TopRight, 1), Abs(BottomRight, 2)}) << QList<int>() << Frames{} << 0;
    // At the first report BottomLeft is still unknown, so the frame is incomplete. Its loads are
    // not compared. Once BL=40 arrives, the second report is complete.
    QTest::newRow("the first frames until every corner is known")
        << Records({Abs(TopRight, 10), Abs(BottomRight, 20), Abs(TopLeft, 30), Report(),
                    Abs(BottomLeft, 40), Report()})
        << QList<int>() << Frames{{0, 0, 0, 0, 0}, {10, 20, 30, 40, 1}} << 0;
    // After the loss, TR=9999 and BR=8888 are discarded. The report yields the axes read from the
    // device instead, and the next frame changes only TopLeft on top of those.
    QTest::newRow("lost events: the frame under way dropped, the axes read again")
        << Frame(still) + Records({Abs(TopRight, 9999), Dropped(), Abs(BottomRight, 8888), Report(),
                                   Abs(TopLeft, 1000), Report()})
        << QList<int>{1800, 1700, 1600, 1500}
        << Frames{stillFrame, {1800, 1700, 1600, 1500, 1}, {1800, 1700, 1000, 1500, 1}} << 0;
    // With no readable axes, frames stay incomplete after a loss, even when TopRight=2000 arrives.
    // They become complete again only once a full frame sets every corner.
    QTest::newRow("lost events on a stream that cannot be read again")
        << Frame(still) + Records({Dropped(), Report(), Abs(TopRight, 2000), Report()}) +
               Frame({1, 2, 3, 4})
        << QList<int>() << Frames{stillFrame, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 1}}
        << 0;
    // Two losses before one report still give a single frame built from the read axes. TR=5
    // between them is discarded.
    QTest::newRow("lost twice before the report")
        << Frame(still) + Records({Dropped(), Abs(TopRight, 5), Dropped(), Report()})
        << QList<int>{1, 2, 3, 4} << Frames{stillFrame, {1, 2, 3, 4, 1}} << 0;
    // A key, ABS_X, a scan code and SYN_CONFIG change no load. The report still emits a repeat of
    // the last frame.
    QTest::newRow("other events are no loads")
        << Frame(still) + Records({{EV_KEY, BTN_A, 1},
                                   {EV_ABS, ABS_X, 500},
                                   {EV_MSC, MSC_SCAN, 3},
                                   {EV_SYN, SYN_CONFIG, 0},
                                   Report()})
        << QList<int>() << Frames{stillFrame, stillFrame} << 0;
    // Ten bytes of a record are held back, waiting for the rest, and produce nothing yet.
    QTest::newRow("a partial record at the end")
        << Frame(still) + Record(EV_ABS, ABS_HAT0X, 3000).left(10) << QList<int>()
        << Frames{stillFrame} << 10;
    // The two corner records are whole, so no bytes wait. Without a report, though, they produce
    // no frame.
    QTest::newRow("a partial frame at the end")
        << Frame(still) + Records({Abs(TopRight, 3000), Abs(BottomRight, 3000)}) << QList<int>()
        << Frames{stillFrame} << 0;
    // The second frame lacks its final byte, so its last record (record - 1 bytes) waits and no
    // second frame appears.
    QTest::newRow("a record short of one byte") << Frame(still) + Frame({1, 2, 3, 4}).chopped(1)
                                                << QList<int>() << Frames{stillFrame} << record - 1;

    // Generated: a slow sway from left to right and back, 1 mm a frame.
    QByteArray sway;
    // Built alongside the stream so the expected loads are exactly the ones encoded.
    Frames swayFrames;
    for (int mm = -60; mm <= 60; ++mm) {
        // The second argument runs from 30 down to -30 at mm 0 and back to 30. The third, mm / 3,
        // runs from -20 to 20.
        const CornerLoads l = LoadsFor(65, mm < 0 ? -mm - 30 : mm - 30, mm / 3.0);
        sway += Frame(l);
        swayFrames.append({l[0], l[1], l[2], l[3], 1});
    }
    // mm runs from -60 to 60 inclusive, giving 121 frames, each complete.
    QTest::newRow("generated: a sway of 121 frames") << sway << QList<int>() << swayFrames << 0;
}

// Chunk 0 means the whole stream in one feed. Each chunk size gets a fresh decoder and recorder,
// so no state crosses between passes.
void TestBoardCore::decoder()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<int>, axes);
    QFETCH(Frames, frames);
    QFETCH(int, partial);

    // However a pipe cuts the bytes, the frames are the same.
    for (int chunk : {0, 1, 5, 23, 24, 25, 47, 1000}) {
        EvdevDecoder decoder;
        Recorder recorder;
        recorder.axesReadable = !axes.isEmpty();
        recorder.axes = loadsOf(axes);
        const int step = chunk == 0 ? int(stream.size()) : chunk;
        // qMin shortens the last piece to the bytes left, so a chunk size that does not divide the
        // stream never reads past its end.
        for (int at = 0; at < stream.size(); at += step)
            decoder.feed(stream.constData() + at, size_t(qMin(step, int(stream.size()) - at)),
                         recorder);
        const QString where = QStringLiteral("chunks of %1").arg(chunk);
        QVERIFY2(recorder.frames.size() == frames.size(),
                 qPrintable(where + QStringLiteral(": %1 frames").arg(recorder.frames.size())));
        for (int i = 0; i < frames.size(); ++i) {
            const QList<int>& got = recorder.frames[i];
            const QList<int>& want = frames[i];
            // Completeness is always compared, but loads only for complete frames. An incomplete
            // frame may hold corners that are not yet known.
            QVERIFY2(got[4] == want[4], qPrintable(where + QStringLiteral(", frame %1").arg(i)));
            if (want[4] == 1)
                QVERIFY2(got == want, qPrintable(where + QStringLiteral(", frame %1").arg(i)));
        }
        // Both the bytes left waiting and the decoder's own frame count must agree with the table
        // for every chunk size.
        QCOMPARE(int(decoder.partialBytes()), partial);
        QCOMPARE(int(decoder.frames()), int(frames.size()));
    }
}

void TestBoardCore::deviceList_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("handler");

    const QString board = STEPLINK_BOARD_DEVICE_NAME;
    // The handler returned is the event node of the device whose name matches.
    QTest::newRow("the board among the remote's devices")
        << inputDevices("event7") << board << "event7";
    QTest::newRow("no board") << inputDevices({}) << board << QString();
    // With two boards listed, the first in the text wins.
    QTest::newRow("the first of two boards")
        << inputDevices("event7") + inputDevices("event9") << board << "event7";
    // The event node is picked out of a handler list that holds other kinds of handler too.
    QTest::newRow("other handlers before the event node")
        << inputDevices("js0 mouse2 event12") << board << "event12";
    QTest::newRow("no event node") << inputDevices("js0") << board << QString();
    // None of "event", "event../x" or "event7x" counts as an event node, so nothing is found.
    QTest::newRow("a handler that only looks like one")
        << inputDevices("event event../x event7x") << board << QString();
    // The name must match in full; a longer name that merely begins with the board's name is
    // another device.
    QTest::newRow("a name that only begins like the board's")
        << inputDevices("event7", board + " clone") << board << QString();
    // Any name can be looked for; the remote's own entry yields event5.
    QTest::newRow("the remote itself is no board") << inputDevices({}) << "Nintendo Wii Remote"
                                                   << "event5";
    QTest::newRow("lines ending in CR LF")
        << inputDevices("event7").replace("\n", "\r\n") << board << "event7";
    // The text is trimmed, so the last device ends without a line end or a blank line.
    QTest::newRow("no blank line at the end")
        << inputDevices("event3").trimmed() << board << "event3";
    QTest::newRow("empty") << QByteArray() << board << QString();
}

// An empty string means no matching device or no usable event node.
void TestBoardCore::deviceList()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, name);
    QFETCH(QString, handler);
    QCOMPARE(QString::fromStdString(FindEventHandler(
                 std::string_view(text.constData(), size_t(text.size())), name.toStdString())),
             handler);
}

void TestBoardCore::setIniValue_data()
{
    QTest::addColumn<QByteArray>("before");
    // Each expected text is the result of setting TareTR to 12 in [BalanceBoard].
    QTest::addColumn<QByteArray>("after"); // with TareTR=12 in [BalanceBoard]

    // Only the value on its own line changes. CR LF endings and every other line stay byte for
    // byte.
    QTest::newRow("rewritten in place, the rest kept")
        << QByteArray("[Plate]\r\nName=PLT2020A\r\n\r\n[BalanceBoard]\r\nTareTR=5\r\nDevice=x\r\n")
        << QByteArray(
               "[Plate]\r\nName=PLT2020A\r\n\r\n[BalanceBoard]\r\nTareTR=12\r\nDevice=x\r\n");
    // The line is rewritten without the surrounding spaces, keeping the key as spelled in the
    // file, "taretr".
    QTest::newRow("names without regard to case, the key's spelling kept")
        << QByteArray("[balanceboard]\r\n taretr = 5 \r\n")
        << QByteArray("[balanceboard]\r\ntaretr=12\r\n");
    // The new key goes after the section's last entry, before the blank line that precedes [Main].
    QTest::newRow("a new key after the section's last entry")
        << QByteArray("[BalanceBoard]\r\nDevice=x\r\n\r\n[Main]\r\nLastUser=3\r\n")
        << QByteArray("[BalanceBoard]\r\nDevice=x\r\nTareTR=12\r\n\r\n[Main]\r\nLastUser=3\r\n");
    // The file uses LF, so the appended blank line, header and key use LF too.
    QTest::newRow("a new section at the end, LF lines kept")
        << QByteArray("[Plate]\nName=A\n")
        << QByteArray("[Plate]\nName=A\n\n[BalanceBoard]\nTareTR=12\n");
    // With no line to copy an ending from, CR LF is used.
    QTest::newRow("an empty file") << QByteArray() << QByteArray("[BalanceBoard]\r\nTareTR=12\r\n");
    // The comment is not an entry, so the new key goes straight after the header and the comment
    // stays.
    QTest::newRow("a commented key is no key")
        << QByteArray("[BalanceBoard]\n; TareTR=1\n")
        << QByteArray("[BalanceBoard]\nTareTR=12\n; TareTR=1\n");
    // A TareTR above every header belongs to no section, so the section gets its own.
    QTest::newRow("a key before any section is no key of it")
        << QByteArray("TareTR=1\n[BalanceBoard]\n")
        << QByteArray("TareTR=1\n[BalanceBoard]\nTareTR=12\n");
    // Only the first [BalanceBoard] is changed. The later one, with its TareTR=5, is left as it
    // was.
    QTest::newRow("the first of two sections of the name")
        << QByteArray("[BalanceBoard]\nX=1\n[Main]\nA=1\n[BalanceBoard]\nTareTR=5\n")
        << QByteArray("[BalanceBoard]\nX=1\nTareTR=12\n[Main]\nA=1\n[BalanceBoard]\nTareTR=5\n");
    // The last line gains a line end before the new key is added after it.
    QTest::newRow("no line end at the end of the file")
        << QByteArray("[BalanceBoard]\nDevice=x")
        << QByteArray("[BalanceBoard]\nDevice=x\nTareTR=12\n");
    // The new key copies the line end of the line before it, here LF. The CR LF blank line and the
    // lone CR stay as they were.
    QTest::newRow("each line keeps its own line end, a new one the end before it")
        << QByteArray("[Plate]\r\nName=A\n[BalanceBoard]\r\nDevice=x\n\r\n[Main]\rA=1")
        << QByteArray("[Plate]\r\nName=A\n[BalanceBoard]\r\nDevice=x\nTareTR=12\n\r\n[Main]\rA=1");
    QTest::newRow("lone CR line ends") << QByteArray("[BalanceBoard]\rTareTR=5\r[Main]\r")
                                       << QByteArray("[BalanceBoard]\rTareTR=12\r[Main]\r");
    // The unclosed "[Simulator" still ends the board's section, so the key goes before it.
    QTest::newRow("a header without its closing bracket ends the section")
        << QByteArray("[BalanceBoard]\nDevice=x\n[Simulator\nUdpPort=7001\n")
        << QByteArray("[BalanceBoard]\nDevice=x\nTareTR=12\n[Simulator\nUdpPort=7001\n");
    // An unclosed "[BalanceBoard" is not the section, so a proper section is appended after a
    // blank line.
    QTest::newRow("a header without its closing bracket is no header of the section")
        << QByteArray("[BalanceBoard\nTareTR=5\n")
        << QByteArray("[BalanceBoard\nTareTR=5\n\n[BalanceBoard]\nTareTR=12\n");
    // The section name must match in full, so [BalanceBoard2] is left alone.
    QTest::newRow("a section of a longer name is another")
        << QByteArray("[BalanceBoard2]\nTareTR=5\n")
        << QByteArray("[BalanceBoard2]\nTareTR=5\n\n[BalanceBoard]\nTareTR=12\n");
}

// The exact bytes are compared first. Then the text is parsed back to show that the library reads
// the new value.
void TestBoardCore::setIniValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const std::string text =
        steplink::SetIniValue(std::string_view(before.constData(), size_t(before.size())),
                              "BalanceBoard", "TareTR", "12");
    QCOMPARE(QByteArray::fromStdString(text), after);
    // Read as the library reads it, the key has the new value.
    QCOMPARE(settingsOf(QByteArray::fromStdString(text)).tare[TopRight], 12);
}

// The duplicate TareTR writes one line holding the last value, 3. Keys keep their first order,
// TareTR then TareBR.
void TestBoardCore::writeIniValuesKeepsTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Steplink.ini");
    QVERIFY(writeFile(path, "[Plate]\r\nName=PLT2020A\r\n[Main]\r\nLastUser=2\r\n"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    std::string error;
    QVERIFY(steplink::WriteIniValues(path.toStdString(), "BalanceBoard",
                                     {{"TareTR", "1"}, {"TareBR", "-2"}, {"TareTR", "3"}}, error));
    QCOMPARE(readFile(path), QByteArray("[Plate]\r\nName=PLT2020A\r\n[Main]\r\nLastUser=2\r\n\r\n"
                                        "[BalanceBoard]\r\nTareTR=3\r\nTareBR=-2\r\n"));
    // Mask 0x7077 covers the owner, group and other bits of QFile::Permissions, so mode 0600 must
    // survive the rewrite.
    QCOMPARE(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    // Only the INI remains in the folder, so no temporary or backup file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Steplink.ini"});

    // A folder that is gone: the reason, and nothing written.
    QVERIFY(!steplink::WriteIniValues(dir.filePath("gone/Steplink.ini").toStdString(),
                                      "BalanceBoard", {{"TareTR", "1"}}, error));
    QVERIFY(QString::fromStdString(error).contains("gone/Steplink.ini"));
}

// The messages name the file and the line. The board's header is quoted with its surrounding
// spaces removed.
void TestBoardCore::writeIniValuesRefuses_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a section header without its closing bracket")
        << QByteArray("[BalanceBoard]\r\nTareTR=1\r\n[Simulator\r\nUdpPort=7001\r\n")
        << "Steplink.ini, line 3: the section header \"[Simulator\" has no closing bracket";
    QTest::newRow("the board's own header without it")
        << QByteArray("[Plate]\nName=A\n  [BalanceBoard  \nTareTR=1\n")
        << "line 3: the section header \"[BalanceBoard\" has no closing bracket";
    // One header plus 1 MiB of ';' is over the size the writer accepts for a device INI.
    QTest::newRow("larger than a device INI")
        << QByteArray("[Plate]\n") + QByteArray(1 << 20, ';') << "larger than a device INI";
}

// A file that cannot be written safely is refused and left as it was.
void TestBoardCore::writeIniValuesRefuses()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Steplink.ini");
    QVERIFY(writeFile(path, ini));
    std::string error;
    QVERIFY(
        !steplink::WriteIniValues(path.toStdString(), "BalanceBoard", {{"TareTR", "12"}}, error));
    QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
    QVERIFY2(QString::fromStdString(steplink::IniWriteProblem(path.toStdString())).contains(reason),
             error.c_str());
    QCOMPARE(readFile(path), ini);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Steplink.ini"});
}

void TestBoardCore::locator_data()
{
    QTest::addColumn<QByteArray>("list");     // null: no device list at all
    QTest::addColumn<QString>("fifo");        // the event node made as a pipe
    QTest::addColumn<QByteArray>("ini");      // lines of [BalanceBoard]
    QTest::addColumn<bool>("unreadable");     // the node without permissions
    QTest::addColumn<QString>("path");        // opened, relative to the root; empty: none
    QTest::addColumn<QStringList>("problem"); // what the problem names

    const QString board = STEPLINK_BOARD_DEVICE_NAME;
    QTest::newRow("found by its name") << inputDevices("event3") << "event3" << QByteArray()
                                       << false << "dev/input/event3" << QStringList();
    // The message names the missing device and mentions pairing.
    QTest::newRow("no board listed")
        << inputDevices({}) << "event3" << QByteArray() << false << QString()
        << QStringList{"no input device \"" + board + "\"", "paired"};
    // A null list writes no devices file at all, and this is reported like an absent board.
    QTest::newRow("no device list") << QByteArray() << QString() << QByteArray() << false
                                    << QString() << QStringList{"no input device"};
    // The list names event4 but only event3 exists. The message gives the path, the board's name
    // and the system's error text.
    QTest::newRow("listed, its node gone")
        << inputDevices("event4") << "event3" << QByteArray() << false << QString()
        << QStringList{"cannot open", "dev/input/event4", board, "No such file"};
    // DeviceName in the INI replaces the built-in name when searching the list.
    QTest::newRow("the INI's name") << inputDevices("event3", "Board of the clinic") << "event3"
                                    << QByteArray("DeviceName=Board of the clinic\n") << false
                                    << "dev/input/event3" << QStringList();
    // No board is listed, yet the INI's relative Device is opened under a folder given to the
    // locator. Here both folders are the fake root.
    QTest::newRow("the INI's device, relative to the installation")
        << inputDevices({}) << "event8" << QByteArray("Device=dev/input/event8\n") << false
        << "dev/input/event8" << QStringList();
    // Device in the INI is used instead of the listed event3. When it is missing, the message
    // points at that key.
    QTest::newRow("the INI's device missing")
        << inputDevices("event3") << "event3" << QByteArray("Device=dev/input/event9\n") << false
        << QString() << QStringList{"cannot open", "dev/input/event9", "Device in [BalanceBoard]"};
    // The node is made mode 0. The message names the udev rule file that would grant access.
    QTest::newRow("no permission")
        << inputDevices("event3") << "event3" << QByteArray() << true << QString()
        << QStringList{"no permission to read", "dev/input/event3", board,
                       STEPLINK_BOARD_UDEV_RULE};
}

void TestBoardCore::locator()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, fifo);
    QFETCH(QByteArray, ini);
    QFETCH(bool, unreadable);
    QFETCH(QString, path);
    QFETCH(QStringList, problem);
    FakeMachine machine;
    QVERIFY(machine.setUp(list, fifo));
    // Mode 0 removes every permission from the pipe for the unreadable row.
    if (unreadable)
        QVERIFY(chmod(QFile::encodeName(machine.node(fifo)).constData(), 0) == 0);

    const BoardLocator locator(settingsOf("[BalanceBoard]\n" + ini), machine.root().toStdString(),
                               machine.root().toStdString());
    std::string said;
    OpenedDevice d;
    {
        // The override is held only around open. If it cannot be set up, the unreadable row cannot
        // show a permission failure and is skipped.
        NoAccessOverride permissions;
        if (unreadable && !permissions.ok())
            QSKIP("file permissions cannot be made to apply here");
        d = locator.open(said);
    }
    // The descriptor is closed right away so no row leaks one, whatever is checked next.
    if (d.fd >= 0)
        close(d.fd);
    if (path.isEmpty()) {
        QCOMPARE(d.fd, -1);
        for (const QString& part : problem)
            QVERIFY2(QString::fromStdString(said).contains(part), said.c_str());
    } else {
        QVERIFY2(d.fd >= 0, said.c_str());
        // The reported path is absolute, under the fake root.
        QCOMPARE(QString::fromStdString(d.path), QDir(machine.root()).filePath(path));
        QVERIFY(d.name.empty()); // a pipe is no input device
    }
}

void TestBoardCore::readerShortWrites()
{
    // The thread reads what a pipe gives it, records cut anywhere.
    FakeMachine machine;
    QVERIFY(machine.setUp(inputDevices("event3"), "event3"));
    // Default settings and an empty first folder, so the board is found only through the fake
    // device list.
    const BoardLocator locator(BoardSettings{}, {}, machine.root().toStdString());
    std::string said;
    OpenedDevice d = locator.open(said);
    QVERIFY2(d.fd >= 0, said.c_str());
    BoardReader reader;
    QStringList log;
    QVERIFY(reader.start(BoardSettings{}, locator, d,
                         [&log](const std::string& t) { log << QString::fromStdString(t); }));
    // A blocking open of a pipe for writing waits for a reader. The locator already holds the read
    // end, so this returns at once.
    const int w = ::open(QFile::encodeName(machine.node("event3")).constData(), O_WRONLY);
    QVERIFY(w >= 0);
    QCOMPARE(reader.latest().x, 0.0f); // nothing known yet

    // The second frame decides the result. With 20 and 25 as offsets, x is expected at 24 + 20 / 5
    // = 28 and y at 24 - 25 / 5 = 19.
    const QByteArray stream = Frame(LoadsFor(70, -40, 0)) + Frame(LoadsFor(70, 20, 25));
    // Seven-byte pieces with 2 ms pauses split records at many points, so the thread must join
    // partial reads.
    for (int at = 0; at < stream.size(); at += 7) {
        QVERIFY(writeAll(w, stream.mid(at, 7)));
        QTest::qWait(2);
    }
    QTRY_COMPARE_WITH_TIMEOUT(reader.frames(), quint64(2), WaitMs);
    const CogSample s = reader.latest();
    QVERIFY2(qAbs(s.x - (24 + 20 / 5.0)) < 0.01 && qAbs(s.y - (24 - 25 / 5.0)) < 0.01,
             qPrintable(QStringLiteral("%1 %2").arg(s.x).arg(s.y)));
    QCOMPARE(reader.losses(), quint64(0));
    // The writer is closed before stop, so the thread may see the end of the stream first. The log
    // may therefore end with a "lost" line, or be empty.
    close(w);
    reader.stop();
    QVERIFY(log.isEmpty() || log.last().startsWith("lost"));
}

void TestBoardCore::readerLostAndBack()
{
    FakeMachine machine;
    QVERIFY(machine.setUp(inputDevices("event3"), "event3"));
    const BoardLocator locator(BoardSettings{}, {}, machine.root().toStdString());
    std::string said;
    OpenedDevice d = locator.open(said);
    QVERIFY2(d.fd >= 0, said.c_str());
    BoardReader reader;
    QStringList log;
    // The callback runs on the reader thread, so the list is guarded. It is read at the end under
    // the same lock.
    QMutex logMutex;
    QVERIFY(reader.start(
        BoardSettings{}, locator, d,
        [&](const std::string& t) {
            QMutexLocker lock(&logMutex);
            log << QString::fromStdString(t);
        },
        50));
    const QByteArray node = QFile::encodeName(machine.node("event3"));
    int w = ::open(node.constData(), O_WRONLY);
    QVERIFY(w >= 0);
    QVERIFY(writeAll(w, Frame({1750, 1750, 1750, 1750})));
    QTRY_COMPARE_WITH_TIMEOUT(reader.latest().x, 24.0f, WaitMs);

    // Gone with half a record sent: 0, 0, and what was cut is forgotten.
    QVERIFY(writeAll(w, Frame({3000, 3000, 500, 500}).left(30)));
    close(w);
    // One loss is counted, and the latest sample falls back to 0, 0.
    QTRY_COMPARE_WITH_TIMEOUT(reader.losses(), quint64(1), WaitMs);
    QCOMPARE(reader.latest().x, 0.0f);
    QCOMPARE(reader.latest().y, 0.0f);

    // Back: a new device whose first frame is whole.
    QTRY_VERIFY_WITH_TIMEOUT((w = ::open(node.constData(), O_WRONLY | O_NONBLOCK)) >= 0, WaitMs);
    QVERIFY(reader.connected());
    // The new connection has produced no frame yet, and the 30 bytes left from before are not
    // carried over.
    QCOMPARE(reader.latest().x, 0.0f);
    QVERIFY(writeAll(w, Frame({1000, 1000, 2500, 2500})));
    // The same loads as the leaning-left row of computeCog, so x is 5.442857 and y stays 24.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(reader.latest().x - 5.442857f) < 1e-4f, WaitMs);
    QCOMPARE(reader.latest().y, 24.0f);
    close(w);
    reader.stop();
    QMutexLocker lock(&logMutex);
    // The log must hold the loss naming event3 first, then the line about reading again.
    QVERIFY2(log.size() >= 2 && log[0].startsWith("lost") && log[0].contains("event3") &&
                 log[1].startsWith("reading") && log[1].contains("again"),
             qPrintable(log.join(" | ")));
}

// The rule file in the source tree must carry the name the locator's message gives. It must also
// match the board by name in the input subsystem and tag it for uaccess.
void TestBoardCore::udevRuleNamesTheBoard()
{
    const QString path = QStringLiteral(STEPLINK_TEST_UDEV_RULE);
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral(STEPLINK_BOARD_UDEV_RULE));
    const QByteArray rule = readFile(path);
    QVERIFY(rule.contains("ATTRS{name}==\"" STEPLINK_BOARD_DEVICE_NAME "\""));
    QVERIFY(rule.contains("SUBSYSTEM==\"input\""));
    QVERIFY(rule.contains("TAG+=\"uaccess\""));
}

// Runs without a GUI application. The core event loop is still there for qWait and the QTRY waits.
QTEST_GUILESS_MAIN(TestBoardCore)
#include "tst_boardcore.moc"
