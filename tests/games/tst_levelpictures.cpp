// The picture a level names, read from Config/ as each game lays the level
// out: a file that is missing and one that is there but cannot be read as a
// picture refuse the level alike, with the same message.

#include "AppError.h"
#include "Define.h"
#include "MessageTable.h"
#include "TestBitmap.h"
#include "clock/ClockGame.h"
#include "pingpong/PingPongGame.h"
#include "target/TargetGame.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

const QSize field(800, 600);
constexpr TColor fuchsia = 16711935; // "Rose"
constexpr TColor blue = 16711680;    // "Bleu"

// A game whose level names `Picture`: Load lays the level out (throwing as
// the game throws) and tells whether it is laid out.
struct GameUnderTest
{
    QString Picture;
    std::function<bool()> Load;
};

GameUnderTest clockGame()
{
    return {BallPicture(fuchsia), [] {
                Clock::TConfig level;
                level.Name = QStringLiteral("Pictures");
                level.Numbers = QStringLiteral("01020304");
                level.Movement = Clock::Absolute;
                level.Speed = 10;
                level.BallSize = 40;
                level.BallNb = 4;
                level.TypeJeu = Clock::Circle;
                level.Dist = 100;
                level.TargetColor = fuchsia;
                level.BallColor = fuchsia;
                ClockGame game;
                game.LoadLevel(level, field);
                return game.HasLevel();
            }};
}

GameUnderTest targetGame()
{
    return {BallPicture(fuchsia), [] {
                Target::TConfig level;
                level.Name = QStringLiteral("Pictures");
                // Target 1 in the first cell, no target elsewhere.
                level.Grid = Target::CodeOf(1) +
                             QStringLiteral("xx").repeated(Target::CellCount - 1);
                level.Movement = Runner::Absolute;
                level.Speed = 10;
                level.BallTime = 2;
                level.BallSize = 30;
                level.TargetColor = fuchsia;
                TargetGame game;
                game.LoadLevel(level, field);
                return game.HasLevel();
            }};
}

GameUnderTest pingPongGame()
{
    return {PingPongGame::BrickPicture(blue), [] {
                PingPong::TConfig level;
                level.Name = QStringLiteral("Pictures");
                level.NbBricks = 7;
                level.NbBalls = 1;
                level.BallSpeed = 10;
                level.BatWidth = 40;
                level.Slope = 45;
                level.Position = PingPong::Center;
                level.BrickColor = blue;
                PingPongGame game;
                game.LoadLevel(level, field);
                return game.HasLevel();
            }};
}

} // namespace

class TestLevelPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void levelPicture_data();
    void levelPicture();

private:
    QTemporaryDir m_config;
};

void TestLevelPictures::init()
{
    QVERIFY(m_config.isValid());
    for (const QString& name : QDir(m_config.path()).entryList(QDir::Files))
        QVERIFY(QFile::remove(m_config.filePath(name)));
    ConfigPath = m_config.path() + QLatin1Char('/');
}

void TestLevelPictures::levelPicture_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("laidOut");

    const QByteArray picture = TestBitmap();
    QVERIFY(picture.size() > 1000);
    for (const char* game : {"clock", "target", "ping-pong"}) {
        auto row = [game](const char* what) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(game, what)));
        };
        *row("a picture") << game << true << picture << true;
        *row("missing") << game << false << QByteArray() << false;
        *row("empty") << game << true << QByteArray() << false;
        *row("text") << game << true << QByteArray("not a picture\n") << false;
        // A bitmap cut off within its header (pixel rows cut off are read
        // as far as they go, and drawn).
        *row("cut short") << game << true << picture.left(30) << false;
    }
}

void TestLevelPictures::levelPicture()
{
    QFETCH(QString, game);
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(bool, laidOut);

    const GameUnderTest under = game == QLatin1String("clock")    ? clockGame()
                                : game == QLatin1String("target") ? targetGame()
                                                                  : pingPongGame();
    const QString path = m_config.filePath(under.Picture);
    if (present) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    QString error;
    bool shown = false;
    try {
        shown = under.Load();
    } catch (const AppError& e) {
        error = e.message();
    }
    QCOMPARE(shown, laidOut);
    QCOMPARE(error, laidOut ? QString()
                            : Msg::tr(Msg::FileMissing) + QDir::toNativeSeparators(path));
}

QTEST_GUILESS_MAIN(TestLevelPictures)
#include "tst_levelpictures.moc"
