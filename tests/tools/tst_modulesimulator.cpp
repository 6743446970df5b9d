// The simulator as a hostile or careless client sees it: malformed write
// requests and rejected image chunks.
#include "dral_icpconnection.h"
#include "moduleregisters.h"
#include "modulesimulator.h"

#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace MR = ModuleRegisters;
using Info = Dral_ICPConnection::ConnectionInfo;

namespace {
// A bare Modbus TCP client that sends whatever bytes it is given.
class RawClient
{
public:
    // Connects to the loopback port and only records whether it worked; reads time out after three
    // seconds, so a silent server cannot hang the test.
    explicit RawClient(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        timeval tv{3, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~RawClient() { ::close(m_fd); }
    bool connected() const { return m_connected; }

    // Sends one PDU and returns the PDU of the reply (empty when none came).
    QByteArray exchange(const QByteArray& pdu)
    {
        QByteArray adu;
        // The MBAP length counts the unit id byte plus the PDU, so a 6-byte PDU gives 7.
        const int len = pdu.size() + 1;
        // The transaction id uses only the low byte of its field, and the protocol id is zero.
        adu.append('\0').append(char(++m_transaction)).append('\0').append('\0');
        adu.append(char(len >> 8)).append(char(len & 0xFF)).append(char(1)).append(pdu);
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE, and a short send counts as no
        // reply.
        if (::send(m_fd, adu.constData(), size_t(adu.size()), MSG_NOSIGNAL) != adu.size())
            return {};
        char header[7];
        if (!readAll(header, 7))
            return {};
        // One is taken off because the length field includes the unit id; a zero length is clamped
        // to an empty PDU.
        const int length = (quint8(header[4]) << 8 | quint8(header[5])) - 1;
        QByteArray reply(qMax(length, 0), '\0');
        if (!readAll(reply.data(), reply.size()))
            return {};
        return reply;
    }

private:
    bool readAll(char* to, int n)
    {
        // recv may return part of the data, so it loops until n bytes have arrived; a closed peer,
        // an error or the timeout ends it with false.
        for (int got = 0; got < n;) {
            const ssize_t r = ::recv(m_fd, to + got, size_t(n - got), 0);
            if (r <= 0)
                return false;
            got += int(r);
        }
        return true;
    }
    int m_fd = -1;
    bool m_connected = false;
    quint8 m_transaction = 0;
};

// Big-endian 16-bit value, as Modbus sends registers: 0x1234 gives 0x12, then 0x34.
QByteArray word(unsigned v)
{
    return QByteArray(1, char(v >> 8 & 0xFF)) + char(v & 0xFF);
}

// Function 16 with a count field and a byte count that may disagree with the data carried.
QByteArray writeRequest(unsigned reg, unsigned count, unsigned byteCount, const QByteArray& data)
{
    // Register numbers are one-based here and are sent as zero-based addresses, hence reg - 1.
    return QByteArray(1, char(MR::FnWriteRegisters)) + word(reg - 1) + word(count) + char(byteCount) + data;
}

QByteArray registersOf(const quint16* regs, int n)
{
    QByteArray data;
    for (int k = 0; k < n; ++k)
        data += word(regs[k]);
    return data;
}

QByteArray signatureData(const MR::Signature& s)
{
    QByteArray data;
    for (unsigned k = 0; k < MR::SignatureCount; ++k)
        data += word(unsigned(s[2 * k] | s[2 * k + 1] << 8));
    return data;
}

QByteArray commitRequest(quint32 w)
{
    // The low half of w goes in the first register.
    const quint16 regs[2] = {quint16(w & 0xFFFF), quint16(w >> 16)};
    return writeRequest(MR::Commit, 2, 4, registersOf(regs, 2));
}

QSharedPointer<t_dral_settings> patternImage(quint8 seed)
{
    auto image = QSharedPointer<t_dral_settings>::create();
    // Each byte is i * 5 + seed, wrapping at 256, so different seeds give different images.
    for (int i = 0; i < t_dral_settings::Size; ++i)
        image->bytes[i] = quint8(i * 5 + seed);
    return image;
}

// Exception reply for function 16: the function code with its high bit set, then exception code 3.
const QByteArray illegalValue = QByteArray(1, char(0x80 | MR::FnWriteRegisters)) + char(3);
} // namespace

class TestModuleSimulator : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_sim = std::make_unique<ModuleSimulator>(DRAL_TYPE_ICP);
        QVERIFY(m_sim->start());
    }
    void cleanup() { m_sim.reset(); }

    void inconsistentWriteIsRefused_data();
    void inconsistentWriteIsRefused();
    void refusedChunkIsNeverCommitted();
    void chunkRefusedAfterEarlierImageIsNeverCommitted();

private:
    std::unique_ptr<ModuleSimulator> m_sim;
};

void TestModuleSimulator::inconsistentWriteIsRefused_data()
{
    QTest::addColumn<QByteArray>("pdu");
    QTest::addColumn<QByteArray>("reply");

    // Each malformed row carries eight data bytes, that is four registers, against counts that
    // disagree with them.
    const QByteArray eight(8, '\x11');
    QTest::newRow("command, count 0xFFFF, byte count 8")
        << writeRequest(MR::Command, 0xFFFF, 8, eight) << illegalValue;
    QTest::newRow("test mode, count 0xFFFF, byte count 8")
        << writeRequest(MR::TestModeCommand, 0xFFFF, 8, eight) << illegalValue;
    QTest::newRow("image chunk, count 0xFFFF, byte count 8")
        << writeRequest(MR::SettingsWrite, 0xFFFF, 8, eight) << illegalValue;
    QTest::newRow("command, count 2, byte count 8") << writeRequest(MR::Command, 2, 8, eight) << illegalValue;
    // Zero registers with zero bytes is refused as well.
    QTest::newRow("command, count 0, byte count 0") << writeRequest(MR::Command, 0, 0, {}) << illegalValue;

    // Builds function 23: read address and count, then write address, count, byte count and data,
    // with both addresses at the waveform request register.
    const auto rw = [](unsigned writeCount, unsigned byteCount, unsigned readCount, const QByteArray& data) {
        return QByteArray(1, char(MR::FnWriteAndReadRegisters)) + word(MR::WaveformRequest - 1) +
               word(readCount) + word(MR::WaveformRequest - 1) + word(writeCount) + char(byteCount) + data;
    };
    const QByteArray rwRefused = QByteArray(1, char(0x80 | MR::FnWriteAndReadRegisters)) + char(3);
    QTest::newRow("sample window, write count 0xFFFF, byte count 8") << rw(0xFFFF, 8, 8, eight) << rwRefused;
    QTest::newRow("sample window, write count 1, byte count 8") << rw(1, 8, 8, eight) << rwRefused;
    QTest::newRow("sample window, read count 126") << rw(4, 8, 126, eight) << rwRefused;

    // The well-formed request next to them is served.
    QTest::newRow("test mode signature, consistent")
        << writeRequest(MR::TestModeCommand, 4, 8, signatureData(MR::TestModeSignature))
        << QByteArray(1, char(MR::FnWriteRegisters)) + word(MR::TestModeCommand - 1) + word(4);
}

void TestModuleSimulator::inconsistentWriteIsRefused()
{
    QFETCH(QByteArray, pdu);
    QFETCH(QByteArray, reply);
    RawClient client(m_sim->port());
    QVERIFY(client.connected());
    QCOMPARE(client.exchange(pdu).toHex(), reply.toHex());
    // No malformed request may restart the module or take it out of work mode.
    QCOMPARE(m_sim->restartCount(), 0);
    QCOMPARE(m_sim->deviceMode(), MR::WorkMode);
}

// A chunk the module refused never counts as written, even when every other
// chunk of the image arrived and both commit words follow.
void TestModuleSimulator::refusedChunkIsNeverCommitted()
{
    const t_dral_settings before = m_sim->image();
    std::array<quint16, t_dral_settings::RegisterCount> regs{};
    patternImage(7)->toRegisters(regs.data());
    RawClient client(m_sim->port());
    QVERIFY(client.connected());

    const unsigned refusedChunk = 5;
    // The image is sent in chunks of at most MaxWriteCount registers, and the last chunk may be
    // shorter.
    for (unsigned done = 0, chunk = 0; done < t_dral_settings::RegisterCount; ++chunk) {
        const unsigned n = qMin(t_dral_settings::RegisterCount - done, unsigned(MR::MaxWriteCount));
        const QByteArray data = registersOf(regs.data() + done, int(n));
        // The refused chunk announces two registers more than it carries.
        const QByteArray pdu = chunk == refusedChunk
                                   ? writeRequest(MR::SettingsWrite + done, n + 2, 2 * n, data)
                                   : writeRequest(MR::SettingsWrite + done, n, 2 * n, data);
        const QByteArray reply = client.exchange(pdu);
        // 0x10 is function 16 accepted, and 0x90 is its exception reply.
        QCOMPARE(quint8(reply.at(0)), quint8(chunk == refusedChunk ? 0x90 : 0x10));
        done += n;
    }
    // Both commit words are accepted as writes, yet the image must stay as it was.
    QCOMPARE(client.exchange(commitRequest(MR::CommitWord1)).at(0), char(MR::FnWriteRegisters));
    QCOMPARE(client.exchange(commitRequest(MR::CommitWord2)).at(0), char(MR::FnWriteRegisters));
    QVERIFY(m_sim->image().bytes == before.bytes);
}

// An image whose chunk was refused is not completed by the marks a whole,
// uncommitted earlier image left behind.
void TestModuleSimulator::chunkRefusedAfterEarlierImageIsNeverCommitted()
{
    const t_dral_settings before = m_sim->image();
    Dral_ICPConnection worker;
    QVERIFY(worker.open(QSharedPointer<Info>::create(QStringLiteral("127.0.0.1"), m_sim->port()), false));
    std::array<quint16, t_dral_settings::RegisterCount> regs{};
    patternImage(1)->toRegisters(regs.data());
    // A whole first image is written over a real connection but never committed, which leaves its
    // chunks' marks behind.
    QVERIFY(worker.regsWriteArr(MR::SettingsWrite, t_dral_settings::RegisterCount, regs.data()));

    // One exception on function 16 at the fourth chunk's start register, which is three
    // MaxWriteCount chunks in.
    m_sim->addFault(
        {SimFault::Exception, MR::FnWriteRegisters, MR::SettingsWrite + 3 * MR::MaxWriteCount, 0, 1});
    patternImage(2)->toRegisters(regs.data());
    // The second image stops at the refused chunk, so the write reports failure.
    QVERIFY(!worker.regsWriteArr(MR::SettingsWrite, t_dral_settings::RegisterCount, regs.data()));

    RawClient client(m_sim->port());
    QVERIFY(client.connected());
    QCOMPARE(client.exchange(commitRequest(MR::CommitWord1)).at(0), char(MR::FnWriteRegisters));
    QCOMPARE(client.exchange(commitRequest(MR::CommitWord2)).at(0), char(MR::FnWriteRegisters));
    QVERIFY(m_sim->image().bytes == before.bytes);
    worker.close();
}

QTEST_GUILESS_MAIN(TestModuleSimulator)
#include "tst_modulesimulator.moc"
