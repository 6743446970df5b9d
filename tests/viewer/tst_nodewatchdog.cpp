#include "nodewatchdog.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>

// The per-node watchdog: each node counted from its own last datagram, with
// one timer for all.
class TestNodeWatchdog : public QObject
{
    Q_OBJECT

private slots:
    void eachNodeFromItsOwnLastFeed();
    void fedAndForgottenNodesAreNotReported();
    void busyThreadReadsWaitingDatagramsFirst();
};

namespace {

// The nodes reported and when, in ms after the clock's start.
struct Reports
{
    explicit Reports(NodeWatchdog& dog)
    {
        clock.start();
        QObject::connect(&dog, &NodeWatchdog::expired, [this](const QVector<int>& nodes) {
            for (int i : nodes)
                at.insert(i, clock.elapsed());
        });
    }
    QElapsedTimer clock;
    QMap<int, qint64> at;
};

} // namespace

void TestNodeWatchdog::eachNodeFromItsOwnLastFeed()
{
    const int timeout = 400;
    NodeWatchdog dog(4, timeout);
    Reports reports(dog);
    dog.feed(0);
    QTest::qWait(250);
    dog.feed(1);
    const qint64 fedLast = reports.clock.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(reports.at.size(), 2, 3000);
    QVERIFY2(reports.at[0] >= timeout, qPrintable(QString::number(reports.at[0])));
    QVERIFY2(reports.at[1] >= fedLast + timeout, qPrintable(QString::number(reports.at[1])));
    QVERIFY(reports.at[0] < reports.at[1]);
    QVERIFY(!dog.isWatched(0) && !dog.isWatched(1));
    // A node heard again is watched again.
    dog.feed(1);
    QVERIFY(dog.isWatched(1));
    QTRY_VERIFY_WITH_TIMEOUT(!dog.isWatched(1), 3000);
}

void TestNodeWatchdog::fedAndForgottenNodesAreNotReported()
{
    NodeWatchdog dog(3, 200);
    Reports reports(dog);
    dog.feed(0);
    dog.feed(1);
    dog.feed(2);
    dog.forget(2);
    dog.feed(-1); // out of range: ignored
    dog.feed(3);
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 700) {
        dog.feed(1);
        QTest::qWait(20);
    }
    QCOMPARE(reports.at.keys(), QList<int>{0});
    QVERIFY(dog.isWatched(1));
    dog.forgetAll();
    QTest::qWait(400);
    QCOMPARE(reports.at.keys(), QList<int>{0});
}

void TestNodeWatchdog::busyThreadReadsWaitingDatagramsFirst()
{
    // The node keeps sending while the thread is busy past the watchdog time:
    // its datagram waits in the socket and must count before any verdict.
    NodeWatchdog dog(1, 200);
    Reports reports(dog);
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    QObject::connect(&receiver, &QUdpSocket::readyRead, [&] {
        while (receiver.hasPendingDatagrams()) {
            receiver.receiveDatagram();
            dog.feed(0);
        }
    });
    QUdpSocket sender;
    dog.feed(0);
    QThread::msleep(150);
    sender.writeDatagram(QByteArray("alive"), QHostAddress::LocalHost, receiver.localPort());
    QThread::msleep(300); // busy: the check is 250 ms late
    const qint64 readFrom = reports.clock.elapsed();
    QTest::qWait(100);
    QVERIFY2(reports.at.isEmpty(), "reported silent while its datagram waited");
    QTRY_COMPARE_WITH_TIMEOUT(reports.at.size(), 1, 3000);
    QVERIFY(reports.at[0] >= readFrom + 200);
}

QTEST_GUILESS_MAIN(TestNodeWatchdog)
#include "tst_nodewatchdog.moc"
