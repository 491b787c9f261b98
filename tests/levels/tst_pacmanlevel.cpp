// The pac-man level: PARAM layout (four fields, or the older three), the
// labyrinth file a level may name, the step period and the settings a
// level must have to be played.

#include "Define.h"
#include "MessageTable.h"
#include "pacman/PacManLevel.h"

#include <QtTest>

// Checks the pac-man level's PARAM text: minutes, sound flag, speed and start corner, or the older
// three fields without the corner. It also checks the row's labyrinth file name. Decode joins that
// name to ConfigPath, set in init, and refuses names that are not plain labyrinth files of that
// folder. Numbers it reads are kept even when unplayable. Encode writes the four-field form back,
// StepPeriodMs turns a speed into a timer period in milliseconds, and Problem names the first
// setting out of range, minutes before speed.
Q_DECLARE_METATYPE(PacMan::TConfig)

class TestPacManLevel : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void decode_data();
    void decode();
    void malformed_data();
    void malformed();
    void mazeFileName_data();
    void mazeFileName();
    void encodeCanonicalForm();
    void stepPeriod_data();
    void stepPeriod();
    void problem_data();
    void problem();
};

void TestPacManLevel::init()
{
    // Each test starts from DefineReset and a fixed ConfigPath, which Decode puts in front of the
    // row's file name.
    DefineReset();
    ConfigPath = QStringLiteral("/inst/Config/");
}

void TestPacManLevel::decode_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<PacMan::TConfig>("expected");

    PacMan::TConfig twoMinutes;
    twoMinutes.Name = QStringLiteral("Maze");
    // Tab7.lab joined to ConfigPath.
    twoMinutes.MazeFile = QStringLiteral("/inst/Config/Tab7.lab");
    twoMinutes.AcqTime = 2;
    twoMinutes.Speed = 5;
    twoMinutes.Position = PacMan::BottomLeft;
    twoMinutes.Son = true;
    // 02 reads as 2 minutes, -1 as sound on, 05 as speed 5 and 2 as the bottom-left corner.
    QTest::newRow("four fields") << "02;-1;05;2"
                                 << "Tab7.lab" << twoMinutes;

    PacMan::TConfig older = twoMinutes;
    older.Position = PacMan::TopLeft;
    older.Son = false;
    older.Speed = 10;
    // Without a fourth field, the start corner is 0, top left.
    QTest::newRow("three fields: start corner 0") << "02;0;10"
                                                  << "Tab7.lab" << older;

    PacMan::TConfig unplayable = twoMinutes;
    unplayable.AcqTime = 0;
    unplayable.Speed = 301;
    unplayable.Position = 9;
    unplayable.MazeFile.clear();
    // An empty file name leaves MazeFile empty, and out-of-range values decode unchanged for
    // Problem to report.
    QTest::newRow("unplayable numbers stay: the game reports them")
        << "0;-1;301;9" << QString() << unplayable;

    PacMan::TConfig anyCase = twoMinutes;
    anyCase.MazeFile = QStringLiteral("/inst/Config/maze.LAB");
    // The name keeps its case as written: maze.LAB is joined as it is.
    QTest::newRow("any labyrinth name of the folder") << "02;-1;05;2"
                                                      << "maze.LAB" << anyCase;
}

void TestPacManLevel::decode()
{
    QFETCH(QString, param);
    QFETCH(QString, fichier);
    QFETCH(PacMan::TConfig, expected);
    PacMan::TConfig level;
    QString error;
    QVERIFY2(PacMan::Decode(LevelRow{QStringLiteral("Maze"), param, fichier}, level, &error),
             qPrintable(error));
    QCOMPARE(level, expected);
}

void TestPacManLevel::malformed_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("reason");

    const QString ok = QStringLiteral("02;0;05;0");
    QTest::newRow("two fields") << "02;0"
                                << "Tab1.lab"
                                << Msg::tr(Msg::ParamFieldCountEither).arg(2).arg(4).arg(3);
    QTest::newRow("five fields") << "02;0;05;0;1"
                                 << "Tab1.lab"
                                 << Msg::tr(Msg::ParamFieldCountEither).arg(5).arg(4).arg(3);
    QTest::newRow("speed with a dot")
        << "02;0;5.5;0"
        << "Tab1.lab" << Msg::tr(Msg::ParamNotWholeNumber).arg(3).arg("5.5");
    // Three fields are accepted, so the failure here is the empty first field.
    QTest::newRow("empty minutes")
        << ";0;05"
        << "Tab1.lab" << Msg::tr(Msg::ParamNotWholeNumber).arg(1).arg("");
    // A row can name any file; reading or deleting it must never reach
    // beyond the labyrinth files of the configuration folder.
    for (const char* name :
         {"../x.lab", "/etc/passwd", "a/b.lab", "a\\b.lab", "..\\..\\x.lab", "C:x.lab", "..", ".",
          "Balvoro.ini", "Points.wav", ".lab", "Tab1.lab\n", "Tab1.lab.bak"}) {
        // Each refused name gets its own row with otherwise valid PARAM, so only the name can make
        // Decode fail.
        QTest::newRow(qPrintable(QStringLiteral("FICHIER ") + QString::fromLatin1(name)))
            << ok << QString::fromLatin1(name)
            << Msg::tr(Msg::MazeFileNameRefused).arg(QString::fromLatin1(name));
    }
}

void TestPacManLevel::malformed()
{
    QFETCH(QString, param);
    QFETCH(QString, fichier);
    QFETCH(QString, reason);
    PacMan::TConfig level;
    level.Name = QStringLiteral("untouched");
    QString error;
    QVERIFY(!PacMan::Decode(LevelRow{QStringLiteral("Bad"), param, fichier}, level, &error));
    QCOMPARE(error, Msg::tr(Msg::LevelUnreadable).arg(QStringLiteral("Bad"), reason));
    // A failed Decode leaves the level's name as it was.
    QCOMPARE(level.Name, QStringLiteral("untouched"));
}

void TestPacManLevel::mazeFileName_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("accepted");
    // The name MazeFileName produces must pass IsMazeFileName.
    QTest::newRow("as the editor names it") << PacMan::MazeFileName(42) << true;
    QTest::newRow("upper case extension") << "TAB3.LAB" << true;
    // A blank inside the name is allowed. In this list, only empty names, folders, drives and
    // other extensions are refused.
    QTest::newRow("blank inside") << "my maze.lab" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent folder") << "../Tab1.lab" << false;
    QTest::newRow("absolute") << "/tmp/Tab1.lab" << false;
    QTest::newRow("sub-folder") << "sub/Tab1.lab" << false;
    QTest::newRow("Windows folder") << "sub\\Tab1.lab" << false;
    QTest::newRow("drive") << "D:Tab1.lab" << false;
    QTest::newRow("not a labyrinth") << "Centre.bmp" << false;
}

void TestPacManLevel::mazeFileName()
{
    QFETCH(QString, fichier);
    QFETCH(bool, accepted);
    QCOMPARE(PacMan::IsMazeFileName(fichier), accepted);
    // 42 gives Tab42.lab.
    QCOMPARE(PacMan::MazeFileName(42), QStringLiteral("Tab42.lab"));
}

void TestPacManLevel::encodeCanonicalForm()
{
    PacMan::TConfig level;
    level.AcqTime = 5;
    level.Speed = 10;
    level.Son = true;
    level.Position = PacMan::BottomRight;
    // Minutes and speed get two digits (5 becomes 05), sound on is written as -1 and BottomRight
    // as 3.
    QCOMPARE(PacMan::Encode(level), QStringLiteral("05;-1;10;3"));
    PacMan::TConfig back;
    // The encoded text must decode back to an equal level.
    QVERIFY(PacMan::Decode(LevelRow{QString(), PacMan::Encode(level), QString()}, back));
    QCOMPARE(back, level);
}

void TestPacManLevel::stepPeriod_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("period");
    QTest::newRow("1") << 1 << 300;
    QTest::newRow("2") << 2 << 150;
    QTest::newRow("5") << 5 << 60;
    // 300 / 7 is 42.86, truncated to 42 ms.
    QTest::newRow("7: integer division") << 7 << 42;
    QTest::newRow("10") << 10 << 30;
    // 300 / 300 gives 1 ms, the shortest period.
    QTest::newRow("300: the fastest") << 300 << 1;
}

void TestPacManLevel::stepPeriod()
{
    QFETCH(int, speed);
    QFETCH(int, period);
    // Every speed listed is playable, so each period here comes from an accepted speed.
    QVERIFY(PacMan::SpeedPlayable(speed));
    QCOMPARE(PacMan::StepPeriodMs(speed), period);
}

void TestPacManLevel::problem_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("problem");
    const auto minutes = [](int value) {
        // The minutes range is 1 to 1440, one day in minutes.
        return Msg::tr(Msg::LevelValueOutOfRange)
            .arg(Msg::tr(Msg::RangeTrialMinutes), QString::number(value), "1", "1440");
    };
    const auto speed = [](int value) {
        // The speed range is 1 to 300, matching the periods from 300 ms down to 1 ms.
        return Msg::tr(Msg::LevelValueOutOfRange)
            .arg(Msg::tr(Msg::RangeSpeed), QString::number(value), "1", "300");
    };
    QTest::newRow("playable") << 1 << 300 << QString();
    QTest::newRow("a whole day") << 1440 << 1 << QString();
    QTest::newRow("no minutes: the trial would end at once") << 0 << 10 << minutes(0);
    QTest::newRow("negative minutes") << -2 << 10 << minutes(-2);
    QTest::newRow("more than a day") << 1441 << 10 << minutes(1441);
    QTest::newRow("999999 minutes") << 999999 << 10 << minutes(999999);
    QTest::newRow("speed 0: no period") << 2 << 0 << speed(0);
    // 300 / 301 would truncate to 0, so Problem refuses 301.
    QTest::newRow("speed 301: period 0, an inert timer") << 2 << 301 << speed(301);
    QTest::newRow("negative speed") << 2 << -5 << speed(-5);
    // With both settings out of range, only the minutes are named.
    QTest::newRow("minutes named first") << 0 << 0 << minutes(0);
}

void TestPacManLevel::problem()
{
    QFETCH(int, minutes);
    QFETCH(int, speed);
    QFETCH(QString, problem);
    PacMan::TConfig level;
    // Sound and corner stay at their defaults; only minutes and speed vary.
    level.AcqTime = minutes;
    level.Speed = speed;
    QCOMPARE(PacMan::Problem(level), problem);
    // Never a period of 0, whatever the speed.
    QVERIFY(PacMan::StepPeriodMs(speed) > 0);
}

QTEST_GUILESS_MAIN(TestPacManLevel)
#include "tst_pacmanlevel.moc"
