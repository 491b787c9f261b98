// The sensor unit's size read from the device INI as the driver library
// reads it: the platform [Plate] Driver= chooses, that platform's section,
// its CmPerSensor; sensor units (0) whenever the INI does not say.

#include "Define.h"
#include "SensorScale.h"
#include "TestInstallation.h"

#include <QtTest>

class TestSensorScale : public QObject
{
    Q_OBJECT

private slots:
    void scale_data();
    void scale();
    void missingFile();
    void besideTheProgram();
};

// Each row gives the INI's bytes and the scale expected from it; 0 stands for sensor units.
void TestSensorScale::scale_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<double>("cmPerUnit");

    // Both sections are present and hold different scales, so the result shows which section was
    // chosen: 1.25 for the simulator, 0.5 for the board.
    const QByteArray both = "[Simulator]\r\nCmPerSensor=1.25\r\n"
                            "[BalanceBoard]\r\nCmPerSensor=0.5\r\n";
    QTest::newRow("no [Plate]: the simulator") << both << 1.25;
    QTest::newRow("Driver=Simulator") << "[Plate]\r\nDriver=Simulator\r\n" + both << 1.25;
    QTest::newRow("Driver empty: the simulator") << "[Plate]\r\nDriver=\r\n" + both << 1.25;
    QTest::newRow("Driver=BalanceBoard") << "[Plate]\r\nDriver=BalanceBoard\r\n" + both << 0.5;
    // Section names, key names and the Driver value match regardless of case, and blanks around
    // the value are ignored.
    QTest::newRow("names without regard to case")
        << QByteArray("[plate]\ndriver= balanceBOARD \n[BALANCEBOARD]\ncmpersensor=0.5\n") << 0.5;
    // A driver name that is not recognised gives 0, even though both known sections carry a scale.
    QTest::newRow("a platform the library does not know")
        << "[Plate]\r\nDriver=ForcePlate\r\n" + both << 0.0;
    // Only the chosen platform's section counts.
    QTest::newRow("board chosen, only the simulator's scale")
        << QByteArray("[Plate]\nDriver=BalanceBoard\n[Simulator]\nCmPerSensor=1.0\n") << 0.0;
    // Without [Plate] the simulator is chosen, so a file holding only the board's section gives 0.
    QTest::newRow("simulator chosen, only the board's scale")
        << QByteArray("[BalanceBoard]\nCmPerSensor=0.5\n") << 0.0;
    QTest::newRow("empty file") << QByteArray() << 0.0;
    QTest::newRow("section without the key")
        << QByteArray("[Simulator]\nSensorsX=48\nUdpPort=47800\n") << 0.0;

    // Builds a simulator section whose CmPerSensor holds the given text unchanged.
    const auto simulator = [](const char* value) {
        return QByteArray("[Simulator]\r\nCmPerSensor=") + value + "\r\n";
    };
    // The value counts only if, with surrounding blanks and quotes removed, it is a finite number
    // above 0 with no leading plus sign. Zero, negative, comma, suffix, inf, nan and overflowing
    // values all give 0.
    QTest::newRow("blanks and quotes around") << simulator("  \"0.75\"  ") << 0.75;
    QTest::newRow("exponent") << simulator("5e-1") << 0.5;
    QTest::newRow("zero") << simulator("0") << 0.0;
    QTest::newRow("negative") << simulator("-0.5") << 0.0;
    QTest::newRow("plus sign, refused by the library") << simulator("+0.5") << 0.0;
    QTest::newRow("decimal comma") << simulator("0,5") << 0.0;
    QTest::newRow("a unit after the number") << simulator("0.5cm") << 0.0;
    QTest::newRow("text") << simulator("half") << 0.0;
    QTest::newRow("infinity") << simulator("inf") << 0.0;
    QTest::newRow("not a number") << simulator("nan") << 0.0;
    QTest::newRow("beyond a double") << simulator("1e999") << 0.0;
}

void TestSensorScale::scale()
{
    QFETCH(QByteArray, ini);
    QFETCH(double, cmPerUnit);
    TestInstallation inst;
    // Each row writes into a fresh installation directory, so no file from another row can be
    // read.
    inst.write(QStringLiteral("Steplink.ini"), ini);
    QCOMPARE(CmPerSensorUnit(inst.filePath(QStringLiteral("Steplink.ini"))), cmPerUnit);
}

void TestSensorScale::missingFile()
{
    TestInstallation inst;
    // Nothing is written, so the path names a file that does not exist, which gives sensor units.
    QCOMPARE(CmPerSensorUnit(inst.filePath(QStringLiteral("Steplink.ini"))), 0.0);
}

void TestSensorScale::besideTheProgram()
{
    // The file the program finds beside itself, whatever the case of its name.
    TestInstallation inst;
    // The name is written in upper case to show the lookup does not depend on the case of the file
    // name.
    inst.write(QStringLiteral("STEPLINK.INI"), "[Simulator]\r\nCmPerSensor=2\r\n");
    // ExePath is a global, so it is set only between two DefineReset calls, and the call with no
    // argument looks for the INI beside the program.
    DefineReset();
    ExePath = inst.path() + QLatin1Char('/');
    QCOMPARE(CmPerSensorUnit(), 2.0);
    DefineReset();
}

QTEST_GUILESS_MAIN(TestSensorScale)
#include "tst_sensorscale.moc"
