#include "openconnectiondialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

class TestOpenConnectionDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void firstRunDefaults();
    void typedAddress_data();
    void typedAddress();
    void answersAreStoredEvenWhenCancelled();
    void storedAnswersAreShown();

private:
    static QLineEdit* edit(OpenConnectionDialog& d) { return d.findChild<QLineEdit*>("ipAddrEdit"); }
    static QPushButton* ok(OpenConnectionDialog& d)
    {
        return d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok);
    }
};

void TestOpenConnectionDialog::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName("DralTest");
    QCoreApplication::setApplicationName("tst_openconnectiondialog");
}

void TestOpenConnectionDialog::init()
{
    QSettings().clear();
}

void TestOpenConnectionDialog::firstRunDefaults()
{
    OpenConnectionDialog d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Open Connection"));
    QCOMPARE(edit(d)->text(), QStringLiteral("192.168.0.1"));
    QVERIFY(edit(d)->styleSheet().contains("darkGreen"));
    QVERIFY(ok(d)->isEnabled());
    QVERIFY(!d.findChild<QCheckBox*>("autoReadConfig")->isChecked());
}

void TestOpenConnectionDialog::typedAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<QString>("hint");
    const QString form = "An address is four numbers from 0 to 255 separated by dots, like 192.168.0.10.";
    const QString digits =
        "Only digits and dots: an address is four numbers from 0 to 255, like 192.168.0.10.";
    QTest::newRow("three parts and a dot") << "192.168.0."
                                           << "192.168.0." << false << form;
    QTest::newRow("fourth part typed") << "192.168.0.7"
                                       << "192.168.0.7" << true << "";
    QTest::newRow("fourth part 255") << "10.0.0.255"
                                     << "10.0.0.255" << true << "";
    // A part above 255 stays as typed and is refused with a word, never cut to fit.
    QTest::newRow("fourth part 256 refused")
        << "10.0.0.256"
        << "10.0.0.256" << false << "Part 4 is 256: each part of an address is 0 to 255.";
    QTest::newRow("first part 999 refused")
        << "999.1.1.1"
        << "999.1.1.1" << false << "Part 1 is 999: each part of an address is 0 to 255.";
    QTest::newRow("three-digit part with 0") << "010.1.1.1"
                                             << "010.1.1.1" << true << "";
    QTest::newRow("three parts") << "10.0.0"
                                 << "10.0.0" << false << form;
    QTest::newRow("letters refused") << "abc"
                                     << "" << false << digits;
    QTest::newRow("blank refused") << "10. 0.0.1"
                                   << "10.0.0.1" << true << "";
    QTest::newRow("fifth part refused") << "1.2.3.4.5"
                                        << "1.2.3.45" << true << "";
    QTest::newRow("host name refused") << "module.local"
                                       << "" << false << digits;
}

void TestOpenConnectionDialog::typedAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, acceptable);
    QFETCH(QString, hint);
    OpenConnectionDialog d;
    edit(d)->clear();
    QTest::keyClicks(edit(d), typed);
    QCOMPARE(edit(d)->text(), shown);
    QCOMPARE(ok(d)->isEnabled(), acceptable);
    QCOMPARE(edit(d)->styleSheet().contains(acceptable ? "darkGreen" : "darkRed"), true);
    QCOMPARE(OpenConnectionDialog::isValidAddress(shown), acceptable);
    // The reason is shown under the field and kept as its tool tip.
    QCOMPARE(d.hint(), hint);
    QCOMPARE(edit(d)->toolTip(), hint);
}

void TestOpenConnectionDialog::answersAreStoredEvenWhenCancelled()
{
    {
        OpenConnectionDialog d;
        edit(d)->setText("10.1.2.3");
        d.findChild<QCheckBox*>("autoReadConfig")->setChecked(true);
        d.reject();
    }
    QSettings s;
    QCOMPARE(s.value("OpenConnectionDialog/IPAddr").toString(), QStringLiteral("10.1.2.3"));
    QCOMPARE(s.value("OpenConnectionDialog/AutoReadConfig").toBool(), true);
    QCOMPARE(s.value("OpenConnectionDialog/Port").toInt(), 502);
}

void TestOpenConnectionDialog::storedAnswersAreShown()
{
    QSettings s;
    s.setValue("OpenConnectionDialog/IPAddr", "172.16.0.9");
    s.setValue("OpenConnectionDialog/AutoReadConfig", true);
    OpenConnectionDialog d;
    QCOMPARE(d.ipAddress(), QStringLiteral("172.16.0.9"));
    QVERIFY(d.autoReadConfig());
}

QTEST_MAIN(TestOpenConnectionDialog)
#include "tst_openconnectiondialog.moc"
