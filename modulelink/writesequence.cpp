/*
 * Drives one settings write as a chain of ModuleSession calls, each step started from the previous
 * step's completion function. start reads the module's image. review compares it with the new
 * image and asks for confirmation before writing. readBack notes whether communication settings
 * changed and reads the image again. verify compares byte for byte and may restart the module.
 * Every path ends in finish, which fills m_result and calls done once. The session's completion
 * functions capture this, so the sequence must outlive them.
 */
#include "writesequence.h"

#include "interfacerecord.h"
#include "littleendian.h"
#include "modulesession.h"
#include "settingscomparison.h"

#include <cstring>

namespace {
QByteArray bytesOf(const t_dral_settings& image)
{
    // Copies exactly t_dral_settings::Size bytes of the image.
    return QByteArray(reinterpret_cast<const char*>(image.data()), t_dral_settings::Size);
}
} // namespace

void WriteSequence::start(const QByteArray& image, Confirm confirm, Verified verified, Done done)
{
    m_confirm = std::move(confirm);
    m_verified = std::move(verified);
    m_done = std::move(done);
    m_result = Result();
    m_result.written = image;
    m_session.readImage([this](const ModuleResult& read) { review(read); });
}

void WriteSequence::review(const ModuleResult& read)
{
    if (!read.ok()) {
        finish(Outcome::ReadFailed, read);
        return;
    }
    // The module's current image is the baseline of the comparison, and it is what the result
    // reports if nothing gets written.
    m_result.module = bytesOf(*m_session.image());
    const SettingsComparison differences =
        SettingsComparison::of(m_session.moduleType(), m_result.written, m_result.module);
    if (differences.changed() == 0) {
        finish(Outcome::NothingToWrite, read);
        return;
    }
    // Without a Confirm function the write goes ahead unasked.
    if (m_confirm && !m_confirm(differences)) {
        finish(Outcome::Cancelled, read);
        return;
    }
    auto image = QSharedPointer<t_dral_settings>::create();
    // start's image must hold at least t_dral_settings::Size bytes; only that many are written.
    std::memcpy(image->data(), m_result.written.constData(), t_dral_settings::Size);
    m_session.writeImage(image, [this](const ModuleResult& write) { readBack(write); });
}

void WriteSequence::readBack(const ModuleResult& write)
{
    if (!write.ok()) {
        finish(Outcome::WriteFailed, write);
        return;
    }
    // Kept for restartAddress and for the Verified callback.
    m_result.commChanged = m_session.commSettingsChanged();
    m_session.readImage([this](const ModuleResult& read) { verify(read); });
}

void WriteSequence::verify(const ModuleResult& read)
{
    if (!read.ok()) {
        finish(Outcome::ReadBackFailed, read);
        return;
    }
    m_result.module = bytesOf(*m_session.image());
    if (m_result.module != m_result.written) {
        finish(Outcome::VerifyFailed, read);
        return;
    }
    m_result.restartAt = restartAddress();
    // Without a Verified function, or when it answers no, the sequence ends as Verified and the
    // module is not restarted.
    if (!m_verified || !m_verified(m_result.commChanged, m_result.restartAt)) {
        finish(Outcome::Verified, read);
        return;
    }
    m_session.restart(m_result.restartAt, [this](const ModuleResult& restart) {
        finish(restart.ok() ? Outcome::Restarted : Outcome::RestartFailed, restart);
    });
}

// Changed communication settings take effect with the restart: the module then
// answers at the address and port of the image written.
ModuleAddress WriteSequence::restartAddress() const
{
    ModuleAddress to = m_session.address();
    if (!m_result.commChanged)
        return to;
    const auto* interface = reinterpret_cast<const quint8*>(m_result.written.constData());
    const quint8* ip = interface + InterfaceRecord::IpAddress;
    to.host = QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
    to.port = LittleEndian::u16(interface + InterfaceRecord::Port);
    return to;
}

void WriteSequence::finish(Outcome outcome, const ModuleResult& step)
{
    m_result.outcome = outcome;
    m_result.step = step;
    // done and the callbacks are cleared before done runs, so isRunning is false inside it and
    // done may start a new sequence. The result is copied because such a start resets m_result.
    const Done done = std::move(m_done);
    m_done = nullptr;
    m_confirm = nullptr;
    m_verified = nullptr;
    const Result result = m_result;
    if (done)
        done(result);
}
