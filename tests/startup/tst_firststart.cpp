// The first-start dialog on its own: what it refuses, and that it keeps what
// an installation holds already.

#include "Define.h"
#include "Setup.h"
#include "TestInstallation.h"
#include "TfmFirstStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class TestFirstStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refused_data();
    void refused();
    void existingInstallationKept();

private:
    QTemporaryDir m_home;
};

void TestFirstStart::initTestCase()
{
    // Aliases of this test's own.
    qputenv("VELUNOR_CONFIG_HOME", m_home.path().toUtf8());
    DateTimeSettings = DateTimeSettingsForLocale(QLocale::c());
}

void TestFirstStart::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("reason"); // a part of the text shown

    QTest::newRow("no user name") << "  " << "Balance7" << "Balance7" << "user name";
    QTest::newRow("passwords that differ") << "claire" << "Balance7" << "balance7" << "differ";
    QTest::newRow("empty password") << "claire" << "" << "" << "password";
    QTest::newRow("a key the login cannot type") << "claire" << "Bal ance7" << "Bal ance7"
                                                 << "letters";
}

// Nothing is laid out for an entry that is refused, and the dialog stays.
void TestFirstStart::refused()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, repeat);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    TfmFirstStart dialog(dir.path());
    QVERIFY(dialog.cbDemo->isEnabled());
    dialog.eUser->setText(name);
    dialog.ePassword->setText(password);
    dialog.eRepeat->setText(repeat);
    dialog.cbDemo->setChecked(true);
    dialog.B_OKClick();

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY2(dialog.lProblem->text().contains(reason, Qt::CaseInsensitive),
             qPrintable(dialog.lProblem->text()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    QVERIFY(NeedsFirstUser(dir.path()));
}

// An installation with patients but no user: the user is added, the files
// and patients stay as they were, and no demo is offered.
void TestFirstStart::existingInstallationKept()
{
    TestInstallation inst;
    SetupInstallation(inst.path());
    PatientRecord zola;
    zola.lastName = QStringLiteral("ZOLA");
    const int patient = AddPatient(inst.path(), zola);
    inst.write(QStringLiteral("Config/Balvoro.ini"), "[General]\r\nBackGround_Color=255\r\n");
    const QByteArray deviceIni = inst.read(QStringLiteral("Steplink.ini"));
    QVERIFY(NeedsFirstUser(inst.path()));

    TfmFirstStart dialog(inst.path());
    QVERIFY(!dialog.cbDemo->isEnabled());
    dialog.eUser->setText(QStringLiteral(" claire "));
    dialog.ePassword->setText(QStringLiteral("Balance7"));
    dialog.eRepeat->setText(QStringLiteral("Balance7"));
    dialog.cbDemo->setChecked(true);
    dialog.B_OKClick();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.CreatedUser(), QStringLiteral("CLAIRE"));
    QCOMPARE(ListUsers(inst.path()).size(), 1);
    const QList<QStringList> patients = ListPatients(inst.path());
    QCOMPARE(patients.size(), 1);
    QCOMPARE(patients.first().value(0).toInt(), patient);
    QCOMPARE(inst.read(QStringLiteral("Config/Balvoro.ini")),
             QByteArray("[General]\r\nBackGround_Color=255\r\n"));
    QCOMPARE(inst.read(QStringLiteral("Steplink.ini")), deviceIni);
    QVERIFY(!NeedsFirstUser(inst.path()));
}

QTEST_MAIN(TestFirstStart)
#include "tst_firststart.moc"
