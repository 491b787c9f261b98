/*
 * Tests AliasRegistry against an ini file in a throwaway folder: where the file goes by default,
 * how standard aliases are added, looked up, replaced and deleted, and how server aliases are
 * built from a connection string. Every test that touches a file makes its own QTemporaryDir, so
 * no test sees another's aliases. Lookups, deletes and taken-name checks are expected to ignore
 * case, while the stored spelling and insertion order show up in AliasNames. Refusals are expected
 * as EDBEngineError, and a refused add must leave the registry as it was. The data-driven
 * ServerAliasParams test compares either the whole returned map or the exact refusal message.
 */
#include "AliasRegistry.h"
#include "DbError.h"
#include "MessageTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// QtTest runs these private slots in declaration order, and each slot ending in _data supplies the
// rows of the slot with the same name.
class TestAliasRegistry : public QObject
{
    Q_OBJECT

private slots:
    void defaultPathFollowsConfigHome();
    void addReadDelete_data();
    void addReadDelete();
    void deleteKeepsOtherAliases();
    void addingATakenNameFails();
    void unknownAliasFails();
    void unwritableRegistryFails();
    void setStandardAliasReplaces();
    void serverAliasParams_data();
    void serverAliasParams();
    void serverAliasKeptWithoutPassword();
};

void TestAliasRegistry::defaultPathFollowsConfigHome()
{
    QTemporaryDir home;
    // The variable decides where DefaultPath puts the file, so the expected path is simply the
    // temporary folder plus the file name.
    qputenv("VELUNOR_CONFIG_HOME", home.path().toUtf8());
    QCOMPARE(AliasRegistry::DefaultPath(), home.filePath("aliases.ini"));
    // Unset before the second check so that DefaultPath falls back to its usual location; only the
    // end of that path is pinned, because the rest depends on the platform. Leaving the variable
    // set would also point later calls in this process at a folder that is removed when this
    // function returns.
    qunsetenv("VELUNOR_CONFIG_HOME");
    QVERIFY(AliasRegistry::DefaultPath().endsWith("/Velunor/aliases.ini"));
}

void TestAliasRegistry::addReadDelete_data()
{
    // Each row gives the spelling an alias is added with and a different spelling it is looked up,
    // read and deleted by. The rows differ only in letter case, so every lookup below must ignore
    // case.
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("lookedUp");
    QTest::newRow("same spelling") << "QXDATA"
                                   << "QXDATA";
    QTest::newRow("any case") << "QXDATA"
                              << "qxData";
    QTest::newRow("mixed case stored") << "VornDat"
                                       << "VORNDAT";
}

void TestAliasRegistry::addReadDelete()
{
    QFETCH(QString, added);
    QFETCH(QString, lookedUp);
    QTemporaryDir home;
    AliasRegistry registry(home.filePath("sub/aliases.ini")); // the folder is created on demand
    // Nothing has been written yet, so the file does not exist and the lookup must say no rather
    // than fail.
    QVERIFY(!registry.IsAlias(lookedUp));
    registry.AddStandardAlias(added, "/opt/velunor/DATA");
    QVERIFY(registry.IsAlias(lookedUp));
    const auto params = registry.GetAliasParams(lookedUp);
    QCOMPARE(params.value("PATH"), QStringLiteral("/opt/velunor/DATA"));
    // AddStandardAlias records the driver itself; the caller gives only the path.
    QCOMPARE(params.value("DRIVER"), QStringLiteral("PARADOX"));
    // A second registry object reads the same file.
    QCOMPARE(AliasRegistry(registry.path()).AliasNames(), QStringList{added});
    // Deleting by the lookup spelling and then asking with the added spelling shows that delete
    // also ignores case.
    registry.DeleteAlias(lookedUp);
    QVERIFY(!registry.IsAlias(added));
    registry.DeleteAlias(lookedUp); // deleting what is gone is harmless
}

void TestAliasRegistry::deleteKeepsOtherAliases()
{
    QTemporaryDir home;
    AliasRegistry registry(home.filePath("aliases.ini"));
    registry.AddStandardAlias("ONE", "/data/one");
    registry.AddStandardAlias("QXDATA", "/data/two");
    registry.AddStandardAlias("THREE", "/data/three with blanks");
    registry.DeleteAlias("QXDATA");
    registry.AddStandardAlias("QXDATA", "/data/new");
    // QXDATA was deleted and added again, so it now comes last: AliasNames follows the order of
    // adding, not the alphabet. The THREE path checks that a value with blanks survives the ini
    // round trip.
    QCOMPARE(registry.AliasNames(), (QStringList{"ONE", "THREE", "QXDATA"}));
    QCOMPARE(registry.GetAliasParams("THREE").value("PATH"),
             QStringLiteral("/data/three with blanks"));
    QCOMPARE(registry.GetAliasParams("QXDATA").value("PATH"), QStringLiteral("/data/new"));
}

void TestAliasRegistry::addingATakenNameFails()
{
    QTemporaryDir home;
    AliasRegistry registry(home.filePath("aliases.ini"));
    registry.AddStandardAlias("QXDATA", "/data/one");
    // A name already taken in another case counts as taken; the throw must come before anything is
    // written, so the first path is still there.
    QVERIFY_THROWS_EXCEPTION(EDBEngineError, registry.AddStandardAlias("qxdata", "/data/two"));
    QCOMPARE(registry.GetAliasParams("QXDATA").value("PATH"), QStringLiteral("/data/one"));
}

void TestAliasRegistry::unknownAliasFails()
{
    QTemporaryDir home;
    AliasRegistry registry(home.filePath("aliases.ini"));
    // Fails the same way whether the registry file does not exist yet or holds only other aliases.
    QVERIFY_THROWS_EXCEPTION(EDBEngineError, registry.GetAliasParams("QXDATA"));
    registry.AddStandardAlias("OTHER", "/x");
    QVERIFY_THROWS_EXCEPTION(EDBEngineError, registry.GetAliasParams("QXDATA"));
}

void TestAliasRegistry::unwritableRegistryFails()
{
    QTemporaryDir home;
    // A plain file where the registry's folder should be.
    QFile blocker(home.filePath("blocked"));
    // An empty file now sits where the registry's folder would be created, so the first write
    // cannot make the folder and the add has to throw.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AliasRegistry registry(home.filePath("blocked/aliases.ini"));
    QVERIFY_THROWS_EXCEPTION(EDBEngineError, registry.AddStandardAlias("QXDATA", "/x"));
}

void TestAliasRegistry::setStandardAliasReplaces()
{
    QTemporaryDir home;
    AliasRegistry registry(home.filePath("aliases.ini"));
    registry.SetStandardAlias("QXDATA", "/data/one"); // absent: added
    registry.AddServerAlias("OTHER", {{"HOST", "db"}});
    registry.SetStandardAlias("qxdata", "/data/two"); // present, any case: replaced
    // The replaced alias takes the spelling of the second call and moves after OTHER, just as a
    // delete followed by an add would leave it.
    QCOMPARE(registry.AliasNames(), (QStringList{"OTHER", "qxdata"}));
    QCOMPARE(registry.GetAliasParams("QXDATA").value("PATH"), QStringLiteral("/data/two"));
    // Replacing still records the standard driver beside the new path.
    QCOMPARE(registry.GetAliasParams("QXDATA").value("DRIVER"), QStringLiteral("PARADOX"));
}

void TestAliasRegistry::serverAliasParams_data()
{
    QTest::addColumn<QString>("conninfo");
    QTest::addColumn<QStringList>("params"); // KEY=value, in key order, when accepted
    QTest::addColumn<QString>("refusal");    // the message, when refused
    // Builds the expected refusal as the translated message with the keyword as the caller wrote
    // it, so "PassWord" keeps its case in the expected text.
    const auto keyword = [](const char* message, const char* key) {
        return Msg::tr(message).arg(QLatin1String(key));
    };
    // Accepted keys come back in capitals, and QMap iterates in key order, which is why DBNAME
    // leads the expected list although dbname was third in the input.
    QTest::newRow("host, port, database, user")
        << "host=db.clinic.lan port=5433 dbname=velunor user=therapy"
        << QStringList{"DBNAME=velunor", "HOST=db.clinic.lan", "PORT=5433", "USER=therapy"}
        << QString();
    QTest::newRow("service") << "service=velunor" << QStringList{"SERVICE=velunor"} << QString();
    QTest::newRow("service with every character a name may hold")
        << "service=Clinic_2-main.v9" << QStringList{"SERVICE=Clinic_2-main.v9"} << QString();
    // Leading, trailing and repeated blanks only separate words, and keys are matched in any case.
    QTest::newRow("any case, extra blanks")
        << "  HOST=db   DbName=v  " << QStringList{"DBNAME=v", "HOST=db"} << QString();
    QTest::newRow("password refused")
        << "host=db password=secret" << QStringList()
        << keyword(Msg::AliasServerPasswordRefused, "password");
    QTest::newRow("password in another case")
        << "PassWord=secret dbname=v" << QStringList()
        << keyword(Msg::AliasServerPasswordRefused, "PassWord");
    QTest::newRow("TLS with the server verified")
        << "host=db.clinic.lan dbname=v sslmode=verify-full sslrootcert=/etc/velunor/ca.crt"
        << QStringList{"DBNAME=v", "HOST=db.clinic.lan", "SSLMODE=verify-full",
                       "SSLROOTCERT=/etc/velunor/ca.crt"}
        << QString();
    // Each listed mode is accepted with the key in mixed case, and the value is kept exactly as
    // given.
    for (const char* mode : {"disable", "allow", "prefer", "require", "verify-ca"})
        QTest::newRow(qPrintable(QStringLiteral("sslmode %1").arg(mode)))
            << QStringLiteral("host=db SSLMode=%1").arg(mode)
            << QStringList{"HOST=db", QStringLiteral("SSLMODE=%1").arg(mode)} << QString();
    // Mode values are matched exactly, so an unknown word and a known one in capitals are both
    // refused. The message takes the value first and then the keyword.
    QTest::newRow("an sslmode libpq does not know")
        << "host=db sslmode=verify" << QStringList()
        << Msg::tr(Msg::AliasSslModeUnknown).arg("verify", "sslmode");
    QTest::newRow("an sslmode in capitals, which libpq does not take")
        << "host=db sslmode=REQUIRE" << QStringList()
        << Msg::tr(Msg::AliasSslModeUnknown).arg("REQUIRE", "sslmode");
    // A value with a separator or quotes in it is refused as a whole. The message names only the
    // keyword, so the password after the semicolon never shows up in it.
    QTest::newRow("a password behind the CA file")
        << "host=db sslrootcert=/ca.crt;password=PW" << QStringList()
        << keyword(Msg::AliasSslRootCertRefused, "sslrootcert");
    QTest::newRow("a quoted CA file")
        << "host=db sslrootcert='/ca.crt'" << QStringList()
        << keyword(Msg::AliasSslRootCertRefused, "sslrootcert");
    // These keywords are refused outright, whatever their value.
    QTest::newRow("a client key is no alias keyword")
        << "host=db sslkey=/k.pem" << QStringList()
        << keyword(Msg::AliasServerKeyRefused, "sslkey");
    QTest::newRow("server options named")
        << "dbname=v options=-csearch_path=x" << QStringList()
        << keyword(Msg::AliasServerKeyRefused, "options");
    QTest::newRow("password file named")
        << "passfile=/tmp/p host=db" << QStringList()
        << keyword(Msg::AliasServerKeyRefused, "passfile");
    // Together with the accepted name on 137, these rows show that the service name may hold
    // letters, digits, underscore, hyphen and dot, and that a semicolon, comma or quote gets it
    // refused.
    QTest::newRow("a password behind the service name")
        << "service=x;password=PW" << QStringList()
        << keyword(Msg::AliasServiceNameRefused, "service");
    QTest::newRow("another option behind the service name")
        << "host=db service=x,sslmode=disable" << QStringList()
        << keyword(Msg::AliasServiceNameRefused, "service");
    QTest::newRow("a quoted service name")
        << "service='x'" << QStringList() << keyword(Msg::AliasServiceNameRefused, "service");
    // A word without an equals sign is named as it stands; a key with an empty value is named with
    // its equals sign.
    QTest::newRow("no equals sign") << "host db" << QStringList()
                                    << keyword(Msg::AliasServerWord, "host");
    QTest::newRow("no value") << "host=" << QStringList()
                              << keyword(Msg::AliasServerWord, "host=");
    // Input of blanks only gets its own message, with no argument.
    QTest::newRow("nothing") << "   " << QStringList() << Msg::tr(Msg::AliasServerEmpty);
}

void TestAliasRegistry::serverAliasParams()
{
    QFETCH(QString, conninfo);
    QFETCH(QStringList, params);
    QFETCH(QString, refusal);
    // In a refused row the call must throw, and the message is compared word for word; returning
    // at all fails the row.
    if (!refusal.isEmpty()) {
        try {
            AliasRegistry::ServerAliasParams(conninfo);
            QFAIL("accepted");
        } catch (const EDBEngineError& error) {
            QCOMPARE(error.message(), refusal);
        }
        return;
    }
    // In an accepted row the map is rebuilt as KEY=value strings in QMap key order. Comparing
    // whole lists also catches any extra key that was not asked for.
    const QMap<QString, QString> got = AliasRegistry::ServerAliasParams(conninfo);
    QStringList pairs;
    for (auto it = got.cbegin(); it != got.cend(); ++it)
        pairs << it.key() + "=" + it.value();
    QCOMPARE(pairs, params);
}

void TestAliasRegistry::serverAliasKeptWithoutPassword()
{
    QTemporaryDir home;
    AliasRegistry registry(home.filePath("aliases.ini"));
    // The parsed map goes straight into AddServerAlias, and the lookup uses a lower-case spelling
    // of the name.
    registry.AddServerAlias("CLINIC", AliasRegistry::ServerAliasParams("host=db dbname=velunor"));
    const QMap<QString, QString> read = registry.GetAliasParams("clinic");
    // AddServerAlias adds the driver itself, just as the standard alias does.
    QCOMPARE(read.value("DRIVER"), QStringLiteral("POSTGRESQL"));
    QCOMPARE(read.value("HOST"), QStringLiteral("db"));
    QCOMPARE(read.value("DBNAME"), QStringLiteral("velunor"));
    // AddServerAlias checks its map on its own. A PASSWORD key, a service value carrying another
    // option, and a name already taken in another case are refused even though none of them came
    // through ServerAliasParams.
    QVERIFY_THROWS_EXCEPTION(EDBEngineError,
                             registry.AddServerAlias("SECRET", {{"PASSWORD", "x"}}));
    QVERIFY_THROWS_EXCEPTION(EDBEngineError,
                             registry.AddServerAlias("SMUGGLED", {{"SERVICE", "x;password=PW"}}));
    QVERIFY_THROWS_EXCEPTION(EDBEngineError, registry.AddServerAlias("clinic", {{"HOST", "b"}}));
    // None of the three refused adds left an entry behind.
    QCOMPARE(registry.AliasNames(), QStringList{"CLINIC"});
    QFile file(registry.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Reading the raw file shows that values are written as KEY=value lines and that neither the
    // refused keyword nor the smuggled value reached the disk.
    QVERIFY(text.contains("HOST=db"));
    QVERIFY(!text.contains("PASSWORD"));
    QVERIFY(!text.contains("PW"));
}

// QTEST_GUILESS_MAIN builds main on a QCoreApplication. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAliasRegistry)
#include "tst_aliasregistry.moc"
