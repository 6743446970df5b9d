#pragma once

#include "interfacerecord.h"
#include "moduleregisters.h"
#include "modulesimulator.h"
#include "writebreak.h"
#include "writesequence.h"

#include <QtTest>

#include <algorithm>

// The rows every front end of the write sequence (the configurator's window,
// dral-module write) is run through against the simulator, so that both show
// the same outcome of the same situation.
namespace WriteSequenceRows {

// What the image to write changes against the module's.
enum Change {
    NoChange,
    Setting, // the device name: the module keeps answering where it is
    Address  // the IP address: the module answers at 127.0.0.2 after a restart
};

inline void addColumns()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("confirm"); // the answer to the review
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("outcome"); // WriteSequence::Outcome
    QTest::addColumn<int>("broke");   // WriteBreak::Stage the messages name
}

inline void addRows()
{
    using O = WriteSequence::Outcome;
    addColumns();
    QTest::newRow("accepted") << int(Setting) << true << QString() << int(O::Verified)
                              << int(WriteBreak::None);
    QTest::newRow("cancelled") << int(Setting) << false << QString() << int(O::Cancelled)
                               << int(WriteBreak::None);
    QTest::newRow("nothing to write")
        << int(NoChange) << true << QString() << int(O::NothingToWrite) << int(WriteBreak::None);
    QTest::newRow("link lost before the commit") << int(Setting) << true << QStringLiteral("image chunk lost")
                                                 << int(O::WriteFailed) << int(WriteBreak::BeforeCommit);
    QTest::newRow("link lost at the second commit word")
        << int(Setting) << true << QStringLiteral("second commit word lost") << int(O::WriteFailed)
        << int(WriteBreak::AfterCommit);
    QTest::newRow("link lost after the commit") << int(Setting) << true << QStringLiteral("read-back lost")
                                                << int(O::ReadBackFailed) << int(WriteBreak::AfterCommit);
    QTest::newRow("corrupt commit caught by verification")
        << int(Setting) << true << QStringLiteral("corrupt commit") << int(O::VerifyFailed)
        << int(WriteBreak::None);
    QTest::newRow("restart at the new address")
        << int(Address) << true << QString() << int(O::Restarted) << int(WriteBreak::None);
    // New communication settings do not spare the image its verification.
    QTest::newRow("corrupt commit of a new address caught by verification")
        << int(Address) << true << QStringLiteral("corrupt commit") << int(O::VerifyFailed)
        << int(WriteBreak::None);
}

// Makes the module fail as the row's fault says, from the next request on.
inline void applyFault(ModuleSimulator& sim, const QString& fault)
{
    namespace MR = ModuleRegisters;
    if (fault == QLatin1String("image chunk lost"))
        sim.addFault({SimFault::Drop, MR::FnWriteRegisters, MR::SettingsWrite + 5 * 123, 0, 1});
    else if (fault == QLatin1String("second commit word lost"))
        sim.addFault({SimFault::Drop, MR::FnWriteRegisters, MR::Commit, 1, 1});
    else if (fault == QLatin1String("read-back lost")) // the review's read goes through
        sim.addFault({SimFault::Drop, MR::FnReadInputRegisters, MR::SettingsRead, 1, 1});
    else if (fault == QLatin1String("corrupt commit"))
        sim.addFault({SimFault::CorruptCommit, MR::FnWriteRegisters, MR::Commit});
}

// The image a row writes, made from the module's own.
inline t_dral_settings imageFor(const t_dral_settings& module, int change)
{
    t_dral_settings image = module;
    if (change == Setting) {
        const QByteArray name("Pump 3");
        std::fill_n(image.bytes.begin() + InterfaceRecord::DeviceName, 64, quint8(0));
        std::copy(name.begin(), name.end(), image.bytes.begin() + InterfaceRecord::DeviceName);
    } else if (change == Address) {
        image.bytes[InterfaceRecord::IpAddress] = 127;
        image.bytes[InterfaceRecord::IpAddress + 1] = 0;
        image.bytes[InterfaceRecord::IpAddress + 2] = 0;
        image.bytes[InterfaceRecord::IpAddress + 3] = 2;
    }
    return image;
}

// Whether the module holds the image written once the row has run.
inline bool holdsWritten(int outcome)
{
    using O = WriteSequence::Outcome;
    switch (WriteSequence::Outcome(outcome)) {
    case O::Verified:
    case O::Restarted:
    case O::ReadBackFailed:
    case O::NothingToWrite:
        return true;
    default:
        return false;
    }
}

} // namespace WriteSequenceRows
