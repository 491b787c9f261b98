// Two workstations on one database: the levels one of them saves reach the
// other's level list when that is built again, and a name the other took
// meanwhile is refused as any duplicate is. Run on a SQLite file two
// programs share and on the test run's PostgreSQL server.

#include "EditorFixture.h"
#include "MessageTable.h"
#include "clock/ClockLevel.h"

class TestSharedLevels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateAliasRegistry(m_home); }
    void otherWorkstationsLevelListedNextBuild();
    void nameTakenMeanwhileStaysPending_data();
    void nameTakenMeanwhileStaysPending();

private:
    QTemporaryDir m_home;
};

void TestSharedLevels::otherWorkstationsLevelListedNextBuild()
{
    EditorFixture f;
    f.fx.addLevel(1, QStringLiteral("Mine"), ClockFourBalls());
    TfmClockParam& e = f.open();
    QCOMPARE(Clock::Configs.Names(), QStringList{QStringLiteral("Mine")});

    // The other workstation saves a level while this editor is open.
    f.fx.addLevel(1, QStringLiteral("Theirs"), ClockFourBalls());
    QCOMPARE(Clock::Configs.Names(), QStringList{QStringLiteral("Mine")});

    e.close(); // the list is built again when the editor closes
    QCOMPARE(Clock::Configs.Names(), (QStringList{QStringLiteral("Mine"), QStringLiteral("Theirs")}));
    QVERIFY(Clock::Configs.At(1) != nullptr);
}

void TestSharedLevels::nameTakenMeanwhileStaysPending_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    QTest::newRow("same name") << "Shared" << "Shared";
    QTest::newRow("other case") << "shared" << "SHARED";
}

void TestSharedLevels::nameTakenMeanwhileStaysPending()
{
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    EditorFixture f;
    TfmClockParam& e = f.open();
    ClickEnabled(e.B_New);
    FillClockLevel(e, typed);

    f.fx.addLevel(1, taken, ClockFourBalls()); // the other workstation is quicker
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList{Msg::tr(Msg::CodeAlreadyUsed)});
    QVERIFY(e.EditMode());
    QCOMPARE(F_Data->tParam->State(), TDataSetState::Insert);
    QCOMPARE(e.T_Code->text(), typed);
    QCOMPARE(f.levelRows(1), 1);

    // Renamed, it is stored beside the other's.
    f.messages.clear();
    QTest::keyClicks(e.T_Code, QStringLiteral(" 2"));
    ClickEnabled(e.B_OK);
    QCOMPARE(f.messages.texts(), QStringList());
    QVERIFY(!e.EditMode());
    QCOMPARE(f.levelRows(1), 2);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestSharedLevels test;
    return RunOnBothBackends(test, argc, argv);
}

#include "tst_sharedlevels.moc"
