/*
 * Tests the connection dialog and the scan dialog it opens: default and stored answers, live
 * checking of typed addresses and ports, the list of recently connected modules, keyboard use, and
 * a search over simulated modules. Helpers build RecentModule entries, flatten a tree widget's
 * rows into pipe-joined strings, and start a rack of ModuleSimulators on loopback addresses that
 * share one port. Recent modules and dialog answers live in QSettings, which init clears, so each
 * test starts as a first run; a fresh dialog then reads back what RecentModules or a
 * RecentModulesTracker stored.
 */
#include "interfacerecord.h"
#include "littleendian.h"
#include "modalanswerer.h"
#include "modulesession.h"
#include "modulesimulator.h"
#include "namefield.h"
#include "networkrecord.h"
#include "openconnectiondialog.h"
#include "recentmodules.h"
#include "recentmodulestracker.h"
#include "scandialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <vector>

// Registering RecentModule as a metatype lets QList<RecentModule> serve as a QTest data column.
Q_DECLARE_METATYPE(RecentModule)

namespace {
RecentModule recent(const QString& address, quint16 port, t_DRAL_Type type, const QString& name = QString())
{
    RecentModule m;
    m.address = address;
    m.port = port;
    m.type = type;
    m.deviceName = name;
    // A fixed timestamp makes the shown time predictable; the test compares it with QLocale's
    // short format of the same value.
    m.when = QDateTime(QDate(2024, 3, 1), QTime(9, 30));
    return m;
}

// Joins the first columns cells of each top-level row with '|', so a row with cells A, B, C read
// with columns 2 becomes "A|B"; child rows are not included.
QStringList rows(const QTreeWidget* tree, int columns)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << tree->topLevelItem(i)->text(c);
        texts << cells.join('|');
    }
    return texts;
}

// Modules on loopback addresses 127.0.33.x, all on one port, with a name and a node id.
std::vector<std::unique_ptr<ModuleSimulator>> rack(const QList<int>& lastParts, quint16& port)
{
    std::vector<std::unique_ptr<ModuleSimulator>> sims;
    for (int part : lastParts) {
        // Odd last parts get a REL simulator and even ones ICP, so 12 and 40 are ICP while 15 and
        // 17 are REL, as the expected rows in the tests assume.
        sims.push_back(std::make_unique<ModuleSimulator>(part % 2 ? DRAL_TYPE_REL : DRAL_TYPE_ICP));
        t_dral_settings image = sims.back()->image();
        // The device name and node id are written into each image so that a scan or an image read
        // can show them; part 40 is named "Fan 40" with node id 40.
        NameField::write(image.data() + InterfaceRecord::DeviceName, QStringLiteral("Fan %1").arg(part));
        LittleEndian::setU16(image.data() + NetworkRecord::Offset + NetworkRecord::NodeId, quint16(part));
        sims.back()->setImage(image);
        // port is passed in and out: the caller passes 0, the first start gets whatever port that
        // simulator reports back, and each later simulator starts on that same port at its own
        // address. A failed start only logs a warning, so the test fails later when the module
        // does not answer.
        if (!sims.back()->start(QStringLiteral("127.0.33.%1").arg(part), port))
            qWarning() << sims.back()->errorString();
        port = sims.back()->port();
    }
    return sims;
}
} // namespace

class TestOpenConnectionDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void firstRunDefaults();
    void typedAddress_data();
    void typedAddress();
    void typedPort_data();
    void typedPort();
    void answersAreStoredEvenWhenCancelled();
    void storedAnswersAreShown();
    void recentModulesMostRecentFirst_data();
    void recentModulesMostRecentFirst();
    void recentModuleChosenWithKeys();
    void connectionIsRemembered();
    void scanRange_data();
    void scanRange();
    void scanRowChosenWithKeys();
    void scanStoppedWithKeys();

private:
    // edit and ok look up the address field and the OK button by object name, for the enable and
    // style checks.
    static QLineEdit* edit(OpenConnectionDialog& d) { return d.findChild<QLineEdit*>("ipAddrEdit"); }
    static QPushButton* ok(OpenConnectionDialog& d)
    {
        return d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok);
    }
};

void TestOpenConnectionDialog::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // The organization and application names give the default QSettings a store of its own for
    // this test program.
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
    // A valid address is marked by a green style sheet and an invalid one by red, the same colors
    // typedAddress checks.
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
    // form is the hint for an address with fewer than four parts; digits is the hint for
    // characters the field drops, which is why those rows show an empty field.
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
    // noModule is appended to the typed address, so the hint for the all-zeros address is that
    // address followed by this text.
    const QString noModule = " is no module's address: 0.0.0.0 stands for no address and 255.255.255.255 for "
                             "every host.";
    QTest::newRow("0.0.0.0 refused") << "0.0.0.0"
                                     << "0.0.0.0" << false << "0.0.0.0" + noModule;
    QTest::newRow("broadcast refused") << "255.255.255.255"
                                       << "255.255.255.255" << false << "255.255.255.255" + noModule;
}

void TestOpenConnectionDialog::typedPort_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<QString>("hint");
    // %1 takes the typed text, so 70000 gives "Port 70000 does not exist: a port is a number from
    // 1 to 65535."
    const QString range = "Port %1 does not exist: a port is a number from 1 to 65535.";
    QTest::newRow("502") << "502"
                         << "502" << true << "";
    QTest::newRow("65535, the last") << "65535"
                                     << "65535" << true << "";
    // A number too large stays as typed and is refused with a word, never cut to fit.
    QTest::newRow("70000 refused, not cut") << "70000"
                                            << "70000" << false << range.arg("70000");
    QTest::newRow("65536 refused") << "65536"
                                   << "65536" << false << range.arg("65536");
    QTest::newRow("0 refused") << "0"
                               << "0" << false << range.arg("0");
    QTest::newRow("empty refused") << ""
                                   << "" << false
                                   << "Type the module's port, a number from 1 to 65535 (Modbus TCP: 502).";
    // The letter is dropped as it is typed, so "5a0" shows "50", which is a valid port.
    QTest::newRow("a letter is not taken") << "5a0"
                                           << "50" << true << "";
}

// The port refuses the way the address does: red, the reason under it, OK waiting.
void TestOpenConnectionDialog::typedPort()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, acceptable);
    QFETCH(QString, hint);
    OpenConnectionDialog d;
    // The dialog is shown so that the hint label's isVisible can reflect the hint; under a hidden
    // parent it would be false in every row.
    d.show();
    auto* port = d.findChild<QLineEdit*>("portEdit");
    // The field is cleared first because it starts with the stored or default port.
    port->clear();
    QTest::keyClicks(port, typed);
    QCOMPARE(port->text(), shown);
    QCOMPARE(ok(d)->isEnabled(), acceptable);
    QCOMPARE(port->styleSheet().contains("darkRed"), !acceptable);
    QCOMPARE(d.portHint(), hint);
    QCOMPARE(port->toolTip(), hint);
    QCOMPARE(d.findChild<QLabel*>("portHint")->isVisible(), !acceptable);
    // Only an acceptable text is compared with port(), since a refused one gives no port for the
    // dialog to use.
    if (acceptable)
        QCOMPARE(QString::number(d.port()), shown);
}

void TestOpenConnectionDialog::typedAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, acceptable);
    QFETCH(QString, hint);
    OpenConnectionDialog d;
    // The field starts with the default address, so it is cleared before typing.
    edit(d)->clear();
    QTest::keyClicks(edit(d), typed);
    QCOMPARE(edit(d)->text(), shown);
    QCOMPARE(ok(d)->isEnabled(), acceptable);
    QCOMPARE(edit(d)->styleSheet().contains(acceptable ? "darkGreen" : "darkRed"), true);
    // isValidAddress is checked on the shown text, since that is what the field holds after
    // filtering.
    QCOMPARE(OpenConnectionDialog::isValidAddress(shown), acceptable);
    // The reason is shown under the field and kept as its tool tip.
    QCOMPARE(d.hint(), hint);
    QCOMPARE(edit(d)->toolTip(), hint);
}

void TestOpenConnectionDialog::answersAreStoredEvenWhenCancelled()
{
    {
        // Each dialog lives in its own scope and is rejected, never accepted; its answers must
        // still be in QSettings afterwards.
        OpenConnectionDialog d;
        edit(d)->setText("10.1.2.3");
        d.findChild<QCheckBox*>("autoReadConfig")->setChecked(true);
        d.reject();
    }
    QSettings s;
    QCOMPARE(s.value("OpenConnectionDialog/IPAddr").toString(), QStringLiteral("10.1.2.3"));
    QCOMPARE(s.value("OpenConnectionDialog/AutoReadConfig").toBool(), true);
    // The port was not touched in the first dialog, so the default 502 is what gets stored.
    QCOMPARE(s.value("OpenConnectionDialog/Port").toInt(), 502);
    {
        OpenConnectionDialog d;
        d.findChild<QLineEdit*>("portEdit")->setText("1502");
        d.reject();
    }
    QCOMPARE(s.value("OpenConnectionDialog/Port").toInt(), 1502);
    // A new dialog takes the stored port, 1502, instead of the default.
    OpenConnectionDialog again;
    QCOMPARE(int(again.port()), 1502);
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

void TestOpenConnectionDialog::recentModulesMostRecentFirst_data()
{
    QTest::addColumn<QList<RecentModule>>("connected"); // in the order of connection
    QTest::addColumn<QStringList>("shown");             // address|port|type|device name, top first

    QTest::newRow("first run: none") << QList<RecentModule>{} << QStringList{};
    QTest::newRow("most recent first")
        << QList<RecentModule>{recent("10.0.0.1", 502, DRAL_TYPE_ICP, "Pump"),
                               recent("10.0.0.2", 502, DRAL_TYPE_REL, "Relays")}
        << QStringList{"10.0.0.2|502|REL|Relays", "10.0.0.1|502|ICP|Pump"};
    // The third connection has no name but the same address, port and type, so the entry moves to
    // the top and keeps "Pump".
    QTest::newRow("same address again moves up, keeps its name")
        << QList<RecentModule>{recent("10.0.0.1", 502, DRAL_TYPE_ICP, "Pump"),
                               recent("10.0.0.2", 502, DRAL_TYPE_REL), recent("10.0.0.1", 502, DRAL_TYPE_ICP)}
        << QStringList{"10.0.0.1|502|ICP|Pump", "10.0.0.2|502|REL|"};
    QTest::newRow("another port is another module")
        << QList<RecentModule>{recent("10.0.0.1", 502, DRAL_TYPE_ICP),
                               recent("10.0.0.1", 1502, DRAL_TYPE_PROX)}
        << QStringList{"10.0.0.1|1502|PROX|", "10.0.0.1|502|ICP|"};
    // The same address and port with another type replaces the entry, and the name goes with the
    // old type.
    QTest::newRow("another type there drops the old name")
        << QList<RecentModule>{recent("10.0.0.1", 502, DRAL_TYPE_ICP, "Pump"),
                               recent("10.0.0.1", 502, DRAL_TYPE_REL)}
        << QStringList{"10.0.0.1|502|REL|"};
    QList<RecentModule> many;
    QStringList newest;
    // MaxCount + 3 entries are remembered; newest is built by prepending, so its first entry is
    // the last connection, and only its first MaxCount rows are expected, which means the three
    // oldest are dropped.
    for (int i = 1; i <= RecentModules::MaxCount + 3; ++i) {
        many << recent(QStringLiteral("10.0.1.%1").arg(i), 502, DRAL_TYPE_ICP);
        newest.prepend(QStringLiteral("10.0.1.%1|502|ICP|").arg(i));
    }
    QTest::newRow("only the newest are kept") << many << QStringList(newest.mid(0, RecentModules::MaxCount));
}

void TestOpenConnectionDialog::recentModulesMostRecentFirst()
{
    QFETCH(QList<RecentModule>, connected);
    QFETCH(QStringList, shown);
    // remember is called in connection order, so the last entry in connected is the most recent
    // one.
    for (const RecentModule& m : connected)
        RecentModules::remember(m);
    // Restored by a new dialog, as in the next run.
    OpenConnectionDialog d;
    const auto* tree = d.findChild<QTreeWidget*>("recentModules");
    QCOMPARE(rows(tree, 4), shown);
    // An empty list is hidden; isVisibleTo is used because the dialog itself is never shown.
    QCOMPARE(tree->isVisibleTo(&d), !shown.isEmpty());
    // The fifth column of the top row holds when the most recent connection was made, in the
    // locale's short format.
    if (!shown.isEmpty())
        QCOMPARE(tree->topLevelItem(0)->text(4),
                 QLocale().toString(connected.last().when, QLocale::ShortFormat));
}

void TestOpenConnectionDialog::recentModuleChosenWithKeys()
{
    RecentModules::remember(recent("10.0.0.1", 502, DRAL_TYPE_ICP));
    RecentModules::remember(recent("10.0.0.2", 1502, DRAL_TYPE_REL));
    OpenConnectionDialog d;
    d.show();
    // The window must be active for focus moves and key clicks to reach it.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* tree = d.findChild<QTreeWidget*>("recentModules");
    // Tab from the address field reaches the list; the arrows choose a row, Enter connects.
    d.findChild<QLineEdit*>("ipAddrEdit")->setFocus();
    // At most four Tabs are tried, so a broken tab order fails at the check below instead of
    // looping forever.
    for (int i = 0; i < 4 && !tree->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(tree->hasFocus());
    QCOMPARE(d.ipAddress(), QStringLiteral("192.168.0.1")); // passing through changes nothing
    // The first Down enters the list and the second reaches the second row, the older entry on
    // port 502; Up then returns to the newest entry on port 1502.
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(d.ipAddress(), QStringLiteral("10.0.0.1"));
    QCOMPARE(int(d.port()), 502);
    QTest::keyClick(tree, Qt::Key_Up);
    QCOMPARE(d.ipAddress(), QStringLiteral("10.0.0.2"));
    QCOMPARE(int(d.port()), 1502);
    // Return accepts the dialog with the chosen row's address and port already in the fields.
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
}

void TestOpenConnectionDialog::connectionIsRemembered()
{
    // One simulator at part 40, an ICP module named "Fan 40".
    quint16 port = 0;
    const auto sims = rack({40}, port);
    ModuleSession session;
    // The tracker watches the session, so opening it stores the recent-module entry without any
    // dialog; QTRY waits for that entry to appear.
    RecentModulesTracker tracker(session);
    const ModuleResult opened = session.run([&](ModuleSession::Done done) {
        session.open({QStringLiteral("127.0.33.40"), port}, false, done);
    });
    QVERIFY2(opened.ok(), qPrintable(opened.message));
    QTRY_COMPARE(RecentModules::load().size(), 1);
    QCOMPARE(RecentModules::load().at(0).address, QStringLiteral("127.0.33.40"));
    QCOMPARE(RecentModules::load().at(0).port, port);
    QCOMPARE(RecentModules::load().at(0).type, DRAL_TYPE_ICP);
    QVERIFY(RecentModules::load().at(0).when.secsTo(QDateTime::currentDateTime()) < 60);
    // A bare open gives the entry its type but no name; the name arrives only with the image read
    // below.
    QVERIFY(RecentModules::load().at(0).deviceName.isEmpty());
    // A read of its image gives the entry the module's name.
    QVERIFY(session.run([&](ModuleSession::Done done) { session.readImage(done); }).ok());
    QTRY_COMPARE(RecentModules::load().at(0).deviceName, QStringLiteral("Fan 40"));
    // The session is stopped before the simulators go out of scope.
    session.stop();
}

void TestOpenConnectionDialog::scanRange_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("problem"); // a part of it; empty: none

    QTest::newRow("a /24") << "127.0.33.0/24"
                           << "";
    QTest::newRow("a range of last parts") << "127.0.33.10-19"
                                           << "";
    // A /16 holds 65536 addresses; without the network and broadcast addresses that leaves 65534
    // hosts, above the 4096 limit named in the hint.
    QTest::newRow("a /16 is too large") << "127.0.0.0/16"
                                        << "holds 65534 addresses: at most 4096";
    QTest::newRow("not an address") << "127.0.33"
                                    << "is not an IPv4 address";
    QTest::newRow("empty") << ""
                           << "Type the addresses to search";
}

void TestOpenConnectionDialog::scanRange()
{
    QFETCH(QString, range);
    QFETCH(QString, problem);
    // The scan dialog is given the port to search on, here 502.
    ScanDialog d(502);
    d.setRange(range);
    QVERIFY(!d.isSearching()); // a search starts only when asked for
    // problem only has to be a substring of rangeProblem; an empty problem means the range must
    // have none, and the actual text is shown on failure.
    QVERIFY2(problem.isEmpty() ? d.rangeProblem().isEmpty() : d.rangeProblem().contains(problem),
             qPrintable(d.rangeProblem()));
    QCOMPARE(d.findChild<QPushButton*>("startButton")->isEnabled(), problem.isEmpty());
    if (!problem.isEmpty())
        QCOMPARE(d.findChild<QLabel*>("status")->text(), d.rangeProblem());
}

void TestOpenConnectionDialog::scanRowChosenWithKeys()
{
    quint16 port = 0;
    // Modules at parts 12, 15 and 17; the range 10-19 used below also covers seven addresses where
    // nothing listens.
    const auto sims = rack({12, 15, 17}, port);
    OpenConnectionDialog d;
    // The scan dialog takes the dialog's port, which the check inside the answerer confirms.
    d.setPort(port);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));

    QStringList shownRows;
    // The scan dialog opens modally from the search button, so its answerer must be registered
    // before the key press.
    answerNextModal<ScanDialog>([&](ScanDialog* scan) {
        auto* range = scan->findChild<QComboBox*>("rangeEdit");
        QCOMPARE(int(scan->port()), int(port));
        // Typed into the range field, Enter starts the search.
        range->setFocus();
        // selectAll makes the typed range replace whatever the combo box starts with.
        range->lineEdit()->selectAll();
        QTest::keyClicks(range->lineEdit(), "127.0.33.10-19");
        QTest::keyClick(range->lineEdit(), Qt::Key_Return);
        QVERIFY(scan->isSearching());
        QTRY_VERIFY(!scan->isSearching());
        auto* results = scan->findChild<QTreeWidget*>("results");
        // The rows are captured inside the answerer, while the scan dialog still exists.
        shownRows = rows(results, 7);
        // Tab to the rows, Down to the second, Enter connects.
        while (!results->hasFocus())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(results, Qt::Key_Down);
        QTest::keyClick(results, Qt::Key_Return);
    });
    d.findChild<QPushButton*>("searchButton")->setFocus();
    QTest::keyClick(d.findChild<QPushButton*>("searchButton"), Qt::Key_Space);

    const QString p = QString::number(port);
    // Only the three simulators appear, in address order, each with the node id and name written
    // into its image by rack.
    QCOMPARE(shownRows, (QStringList{"127.0.33.12|" + p + "|ICP|1.0.0-sim|12|Fan 12|work",
                                     "127.0.33.15|" + p + "|REL|1.0.0-sim|15|Fan 15|work",
                                     "127.0.33.17|" + p + "|REL|1.0.0-sim|17|Fan 17|work"}));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Down from the first row selects the second, the part-15 module, and Enter passes its address
    // and port back to the open dialog.
    QCOMPARE(d.ipAddress(), QStringLiteral("127.0.33.15"));
    QCOMPARE(int(d.port()), int(port));
}

void TestOpenConnectionDialog::scanStoppedWithKeys()
{
    quint16 port = 0;
    auto sims = rack({50, 51}, port);
    for (const auto& sim : sims)
        sim->addFault({SimFault::Stall, 0, 0}); // they accept and never answer
    ScanDialog d(port);
    d.setRange("127.0.33.50-51");
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* start = d.findChild<QPushButton*>("startButton");
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Space);
    QVERIFY(d.isSearching());
    QCOMPARE(start->text(), QStringLiteral("S&top"));
    // Both simulators must have received a request before Stop is pressed, so the stop has to
    // interrupt connections that are still waiting.
    QTRY_VERIFY(!sims[0]->requests().isEmpty() && !sims[1]->requests().isEmpty());
    QTest::keyClick(start, Qt::Key_Space);
    QVERIFY(!d.isSearching());
    QCOMPARE(start->text(), QStringLiteral("&Search"));
    // Neither address counts as done, because both simulators stalled.
    QCOMPARE(d.findChild<QLabel*>("status")->text(),
             QStringLiteral("Stopped after 0 of 2 addresses, modules found: 0."));
    // After stopping, every connection the search opened must be closed on the simulators' side;
    // QTRY waits for the disconnects to arrive.
    QTRY_VERIFY(sims[0]->openConnections() == 0 && sims[1]->openConnections() == 0);
}

QTEST_MAIN(TestOpenConnectionDialog)
#include "tst_openconnectiondialog.moc"
