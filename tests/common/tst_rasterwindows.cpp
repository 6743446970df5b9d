/*
 * preferRasterWindows sets QT_XCB_GL_INTEGRATION to "none" only when the variable is unset. Any
 * value already set, even an empty one, is kept as the environment's choice.
 */
#include "rasterwindows.h"

#include <QtTest>

class TestRasterWindows : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheEnvironmentsChoice_data();
    void keepsTheEnvironmentsChoice();
};

void TestRasterWindows::keepsTheEnvironmentsChoice_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("not set: no OpenGL driver") << false << QByteArray() << QByteArray("none");
    QTest::newRow("set: kept") << true << QByteArray("xcb_glx") << QByteArray("xcb_glx");
    // An empty value that is set still counts as a choice and must not be replaced by "none".
    QTest::newRow("set empty: kept") << true << QByteArray() << QByteArray();
}

void TestRasterWindows::keepsTheEnvironmentsChoice()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, expected);
    if (set)
        qputenv("QT_XCB_GL_INTEGRATION", given);
    else
        qunsetenv("QT_XCB_GL_INTEGRATION");
    preferRasterWindows();
    // Whatever the row, the variable is set after the call.
    QVERIFY(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"));
    QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), expected);
}

QTEST_GUILESS_MAIN(TestRasterWindows)
#include "tst_rasterwindows.moc"
