// The register map pinned to literal values, independent of the header the link
// and the simulator share: a typo there would pass every exchange between the
// two while a real module never answers or never commits.
#include "moduleregisters.h"

#include <QtTest>

namespace MR = ModuleRegisters;

// Two table-driven checks compare ModuleRegisters constants with literals: numbers in
// registerNumbers, byte strings in commandWordsAndSignatures.
class TestModuleRegisters : public QObject
{
    Q_OBJECT

private slots:
    void registerNumbers_data();
    void registerNumbers();
    void commandWordsAndSignatures_data();
    void commandWordsAndSignatures();
};

void TestModuleRegisters::registerNumbers_data()
{
    // qlonglong holds every constant without loss, including CommitWord2, 0xA55A3CC3, which is
    // above the int range.
    QTest::addColumn<qlonglong>("actual");
    QTest::addColumn<qlonglong>("expected");
    // Each call names a row and appends the actual value and the expected one.
    const auto row = [](const char* name, qlonglong actual, qlonglong expected) {
        QTest::newRow(name) << actual << expected;
    };
    // The module's interface.
    row("port", MR::DefaultPort, 502);
    row("read function", MR::FnReadInputRegisters, 4);
    row("write function", MR::FnWriteRegisters, 16);
    row("write+read function", MR::FnWriteAndReadRegisters, 23);
    row("response timeout s", MR::ResponseTimeoutSec, 5);
    // These two counts set the chunk sizes that tst_dral_icpconnection expects for long reads and
    // writes.
    row("registers per read", MR::MaxReadCount, 125);
    row("registers per write", MR::MaxWriteCount, 123);
    row("identity", MR::Identity, 1);
    row("identity count", MR::IdentityCount, 96);
    row("link check count", MR::LinkCheckCount, 16);
    row("device mode", MR::DeviceMode, 97);
    row("work mode", MR::WorkMode, 2);
    // Settings are read from one block and written to another, so a mix-up between them would
    // surface as a write to the read block.
    row("settings read", MR::SettingsRead, 0xB000);
    row("settings write", MR::SettingsWrite, 0xD000);
    row("commit", MR::Commit, 0xF000);
    row("comm changed", MR::CommChanged, 0xF00F);
    row("command", MR::Command, 0xFF00);
    row("test mode command", MR::TestModeCommand, 0xFF04);
    row("signature count", MR::SignatureCount, 4);
    row("waveform request", MR::WaveformRequest, 0x9000);
    row("waveform info", MR::WaveformInfo, 0x9100);
    row("spectrum request", MR::SpectrRequest, 0x9200);
    row("spectrum info", MR::SpectrInfo, 0x9300);
    row("info count", MR::InfoCount, 125);
    row("identity text bytes", MR::IdentityTextBytes, 32);
    row("firmware offset", MR::FirmwareOffset, 64);
    // The project's own choices, fixed once modules are in the field.
    row("boot loader mode", MR::BootLoaderMode, 3);
    row("commit word 1", MR::CommitWord1, 0x5AA5C33C);
    row("commit word 2", MR::CommitWord2, 0xA55A3CC3);
}

void TestModuleRegisters::registerNumbers()
{
    QFETCH(qlonglong, actual);
    QFETCH(qlonglong, expected);
    QCOMPARE(actual, expected);
}

void TestModuleRegisters::commandWordsAndSignatures_data()
{
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");
    // Takes exactly size() bytes with no terminator, so an 8-byte signature is compared as 8
    // bytes.
    const auto bytes = [](const MR::Signature& s) {
        return QByteArray(reinterpret_cast<const char*>(s.data()), int(s.size()));
    };
    QTest::newRow("restart") << bytes(MR::RestartSignature) << QByteArray("RESTART!");
    QTest::newRow("boot loader") << bytes(MR::BootSignature) << QByteArray("BOOTLOAD");
    QTest::newRow("test mode") << bytes(MR::TestModeSignature) << QByteArray("TESTMODE");
    QTest::newRow("start application") << bytes(MR::StartAppSignature) << QByteArray("APPSTART");
    // The type names are C strings, so QByteArray stops at their first NUL.
    QTest::newRow("ICP type name") << QByteArray(MR::TypeNameIcp) << QByteArray("DRAL_ICP");
    QTest::newRow("REL type name") << QByteArray(MR::TypeNameRel) << QByteArray("DRAL_REL");
    QTest::newRow("PROX type name") << QByteArray(MR::TypeNameProx) << QByteArray("DRAL_PROX");
}

void TestModuleRegisters::commandWordsAndSignatures()
{
    QFETCH(QByteArray, actual);
    QFETCH(QByteArray, expected);
    QCOMPARE(actual, expected);
}

QTEST_GUILESS_MAIN(TestModuleRegisters)
#include "tst_moduleregisters.moc"
