#pragma once

#include "moduleaddress.h"
#include "moduleresult.h"

#include <QByteArray>

#include <functional>

class ModuleSession;
class SettingsComparison;

// The write of one settings image to the connected module, the same for every
// front end: the module's image read fresh, the differences, the front end's
// confirmation, the write with its commit, the image read back and compared
// byte for byte, and a restart when the front end asks for one.
class WriteSequence
{
public:
    enum class Outcome {
        Verified,       // written, committed and read back equal
        Restarted,      // verified, restarted and answering at restartAt
        NothingToWrite, // no setting differs from the module's image: nothing written
        Cancelled,      // the confirmation said no: nothing written
        ReadFailed,     // the fresh read failed: nothing written
        WriteFailed,    // the image or the commit failed; step.op.writeBreak tells what the module runs
        ReadBackFailed, // committed, but not read back: the new image may be active
        VerifyFailed,   // the module holds another image than was written
        RestartFailed   // verified, but the restart or the reconnection failed
    };

    struct Result
    {
        Outcome outcome = Outcome::Verified;
        ModuleResult step;  // the module operation that ended the sequence
        QByteArray written; // the image the write was asked for
        QByteArray module;  // the module's image as last read: before the write, or read back
        bool commChanged = false;
        ModuleAddress restartAt;
    };

    // Shown the differences (image to write against the module's), answers whether to write.
    using Confirm = std::function<bool(const SettingsComparison& differences)>;
    // Told that the write is verified and where the module answers after a
    // restart; answers whether to restart it.
    using Verified = std::function<bool(bool commChanged, const ModuleAddress& restartAt)>;
    using Done = std::function<void(const Result&)>;

    explicit WriteSequence(ModuleSession& session) : m_session(session) {}

    // Writes image, an image of the connected module's type; `done` is called once.
    void start(const QByteArray& image, Confirm confirm, Verified verified, Done done);
    bool isRunning() const { return bool(m_done); }

private:
    void review(const ModuleResult& read);
    void readBack(const ModuleResult& write);
    void verify(const ModuleResult& read);
    ModuleAddress restartAddress() const;
    void finish(Outcome outcome, const ModuleResult& step = ModuleResult());

    ModuleSession& m_session;
    Confirm m_confirm;
    Verified m_verified;
    Done m_done;
    Result m_result;
};
