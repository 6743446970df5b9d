/*
 * Checks the configuration file that VIBSettings writes: three records, for ICP, REL and PROX,
 * each starting with a 64-byte header. initTestCase fills m_saved once with three different
 * images. The round-trip and malformed cases compare loaded images with those images or with a
 * default VIBSettings. malformed_data saves m_saved to obtain a good file and derives damaged
 * variants from it. Each row lists which objects must still load; objects not listed must keep
 * their defaults. The open and save failures must give fixed error texts, and a failed save must
 * leave the earlier file in place and readable.
 */
#include "configfile.h"
#include "configfilerecord.h"
#include "configrecords.h"
#include "configrecordscan.h"
#include "littleendian.h"
#include "settingstree.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

// Configuration files: round trip, record search and malformed files, atomic save.
class TstConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTripThreeDifferentImages();
    void fileLayout();
    void malformed_data();
    void malformed();
    void openFailures();
    void failedSaveKeepsOldFile();

private:
    // A single temporary folder holds every file that the test functions write.
    QTemporaryDir m_dir;
    VIBSettings m_saved; // three deliberately different images
};

namespace {

QByteArray imageOf(const VIBSettings& root, t_DRAL_Type type)
{
    return root.imageBytes(type);
}

// Flips the lowest bit of the record's last byte, which holds part of its CRC, so that record
// alone fails its check.
QByteArray withCrcBroken(QByteArray file, int record)
{
    const int at = record * ConfigFileRecord::Size + ConfigFileRecord::Size - 1;
    file[at] = char(file[at] ^ 0x01);
    return file;
}

QByteArray withU32(QByteArray file, int at, quint32 value)
{
    // Writes value little-endian at byte offset at; used to overwrite a magic, tag or size field.
    LittleEndian::setU32(reinterpret_cast<quint8*>(file.data()) + at, value);
    return file;
}

} // namespace

void TstConfigFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Reserved bytes included: every byte of the three images differs.
    QByteArray icp(t_dral_settings::Size, '\0'), rel = icp, prox = icp;
    for (int i = 0; i < t_dral_settings::Size; ++i) {
        icp[i] = char(i * 7 + 1);
        rel[i] = char(i * 13 + 2);
        prox[i] = char(i * 3 + 5);
    }
    m_saved.icpSettings()->fromBytes(icp.constData(), icp.size());
    m_saved.relSettings()->fromBytes(rel.constData(), rel.size());
    m_saved.proxSettings()->fromBytes(prox.constData(), prox.size());
}

void TstConfigFile::roundTripThreeDifferentImages()
{
    const QString path = m_dir.filePath("three.vcfg");
    // error starts non-empty so the test can see that a successful save clears it.
    QString error = "stale";
    QVERIFY(m_saved.saveToFile(path, error));
    QVERIFY(error.isEmpty());
    VIBSettings loaded;
    QVERIFY(loaded.loadFromFile(path, error));
    QVERIFY(error.isEmpty());
    for (const t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_REL, DRAL_TYPE_PROX})
        QCOMPARE(imageOf(loaded, type), imageOf(m_saved, type));
}

void TstConfigFile::fileLayout()
{
    const QString path = m_dir.filePath("layout.vcfg");
    QString error;
    QVERIFY(VIBSettings().saveToFile(path, error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 19920 bytes are three records of 6640 bytes each, the same stride as the header offsets
    // below.
    QCOMPARE(bytes.size(), 19920);
    // The first and third tags are equal, so ICP and PROX records share a tag. That is why a file
    // holding only the PROX record loads into ICP.
    const QByteArray tags[] = {QByteArray::fromHex("53424956"), QByteArray::fromHex("73424551"),
                               QByteArray::fromHex("53424956")};
    for (int r = 0; r < 3; ++r) {
        const QByteArray header = bytes.mid(r * 6640, 64);
        QCOMPARE(header.left(4), QByteArray::fromHex("91268135"));
        QCOMPARE(header.mid(4, 4), tags[r]);
        QCOMPARE(header.mid(8, 4), QByteArray::fromHex("f0190000"));
        // The rest of each 64-byte header after the magic, tag and size is zero.
        QCOMPARE(header.mid(12), QByteArray(52, '\0'));
    }
    // The IEEE 802.3 CRC-32 check value.
    QCOMPARE(ConfigRecordScan::crc(reinterpret_cast<const quint8*>("123456789"), 9), 0xCBF43926u);
}

void TstConfigFile::malformed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("loaded"); // which of ICP, REL, PROX come from the file ("irp"), others default

    QString error;
    const QString path = m_dir.filePath("source.vcfg");
    m_saved.saveToFile(path, error);
    QFile source(path);
    source.open(QIODevice::ReadOnly);
    const QByteArray good = source.readAll();
    const int R = ConfigFileRecord::Size;
    // A REL record with its tag replaced matches no object. Placed in front of the good file, it
    // must be skipped.
    const QByteArray foreign =
        withU32(ConfigFile::record(*m_saved.relSettings()), ConfigFileRecord::TagAt, 0x0BADF00D);

    QTest::newRow("whole file") << good << ""
                                << "irp";
    // A bad CRC drops only its own record: loading goes on, the error stays empty and the other
    // objects load.
    QTest::newRow("ICP CRC corrupted") << withCrcBroken(good, 0) << ""
                                       << "rp";
    QTest::newRow("PROX CRC corrupted") << withCrcBroken(good, 2) << ""
                                        << "ir";
    // A wrong magic stops loading with an error. Records read before it stay installed, as the REL
    // variant shows with ICP loaded.
    QTest::newRow("wrong magic") << withU32(good, 0, 0x35812690) << "ERROR: Wrong Header Type"
                                 << "";
    QTest::newRow("wrong magic of REL") << withU32(good, R, 0) << "ERROR: Wrong Header Type"
                                        << "i";
    // Files too short to hold a header and a body, including one that is exactly a header, are
    // reported as a size error.
    QTest::newRow("10-byte file") << good.left(10) << "ERROR: Wrong Header Size"
                                  << "";
    QTest::newRow("64-byte file") << good.left(64) << "ERROR: Wrong Header Size"
                                  << "";
    // An empty file loads without error and installs nothing.
    QTest::newRow("empty file") << QByteArray() << ""
                                << "";
    QTest::newRow("unknown tag in front") << foreign + good << ""
                                          << "irp";
    // Bytes after the last record are ignored, whether there are more or fewer of them than a
    // header needs.
    QTest::newRow("trailing bytes") << good + QByteArray(100, 'x') << ""
                                    << "irp";
    QTest::newRow("trailing 10 bytes") << good + QByteArray(10, 'x') << ""
                                       << "irp";
    // Size fields of 0, 3 or 67 are header errors, but a size running past the end of the file
    // only drops the records from there on.
    QTest::newRow("size field 0 in front") << withU32(good, 8, 0) << "ERROR: Wrong Header Size"
                                           << "";
    QTest::newRow("size field 0 of REL") << withU32(good, R + 8, 0) << "ERROR: Wrong Header Size"
                                         << "i";
    QTest::newRow("size field 3") << withU32(good, 8, 3) << "ERROR: Wrong Header Size"
                                  << "";
    QTest::newRow("size field 67") << withU32(good, 8, 67) << "ERROR: Wrong Header Size"
                                   << "";
    // With REL claiming a size far past the end, REL and PROX are both lost, and only the ICP
    // record read before it stays.
    QTest::newRow("size beyond the file") << withU32(good, R + 8, 0xFFFFFFFF) << ""
                                          << "i";
    // A PROX size one byte longer than a record reaches past the end, so only PROX is dropped.
    QTest::newRow("size one past the file") << withU32(good, 2 * R + 8, R + 1) << ""
                                            << "ir";
    QTest::newRow("truncated PROX") << good.left(3 * R - 1) << ""
                                    << "ir";
    QTest::newRow("PROX record only") << good.mid(2 * R) << ""
                                      << "i"; // the first record of its tag is ICP's
    // A record of the wrong size is damaged, however good its CRC: none of its bytes is installed.
    for (int size : {100, 6571, 6573, 7000})
        QTest::newRow(qPrintable(QStringLiteral("ICP record of %1 bytes, CRC good").arg(size)))
            << ConfigRecords::withFirstImageOf(good, size) << ""
            << "rp";
}

void TstConfigFile::malformed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QFETCH(QString, loaded);
    const QString path = m_dir.filePath("case.vcfg");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(file);
    out.close();

    VIBSettings root;
    QString text = "stale";
    // loadFromFile must return true exactly when no error text is expected, and must write that
    // text, even if it is empty, over "stale".
    QCOMPARE(root.loadFromFile(path, text), error.isEmpty());
    QCOMPARE(text, error);
    const VIBSettings defaults;
    const struct
    {
        QChar key;
        t_DRAL_Type type;
    } objects[] = {{'i', DRAL_TYPE_ICP}, {'r', DRAL_TYPE_REL}, {'p', DRAL_TYPE_PROX}};
    // In the PROX-only row, the one loaded object is ICP, but its expected bytes are m_saved's
    // PROX image.
    const bool proxOnly = QTest::currentDataTag() == QByteArray("PROX record only");
    for (const auto& o : objects) {
        const QByteArray expected = !loaded.contains(o.key) ? imageOf(defaults, o.type)
                                    : proxOnly              ? imageOf(m_saved, DRAL_TYPE_PROX)
                                                            : imageOf(m_saved, o.type);
        QVERIFY2(imageOf(root, o.type) == expected, qPrintable(QString("object %1").arg(o.key)));
    }
}

void TstConfigFile::openFailures()
{
    QString error;
    VIBSettings root;
    QVERIFY(!root.loadFromFile(m_dir.filePath("missing.vcfg"), error));
    QCOMPARE(error, QString("Cannot open configuration file for read"));
    // A failed open leaves the object untouched, so the ICP image still matches the defaults.
    QCOMPARE(root.imageBytes(DRAL_TYPE_ICP), VIBSettings().imageBytes(DRAL_TYPE_ICP));
    // The folder does not exist, so opening for write fails before anything is written.
    QVERIFY(!root.saveToFile(m_dir.filePath("no/such/dir/x.vcfg"), error));
    QCOMPARE(error, QString("Cannot open configuration file for write"));
}

void TstConfigFile::failedSaveKeepsOldFile()
{
    const QString path = m_dir.filePath("kept.vcfg");
    QString error;
    QVERIFY(m_saved.saveToFile(path, error));

    // A file-size limit below one record makes the write of a new configuration fail.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // SIGXFSZ is ignored so that going over the limit makes the write fail instead of ending the
    // test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // A limit of 1000 bytes is below one record, so the new file cannot be written.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = VIBSettings().saveToFile(path, error);
    // The limit and the handler are restored before any assertion, so a failing check cannot leave
    // them in force.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QCOMPARE(error, QString("File write error"));
    VIBSettings loaded;
    // The file still holds m_saved's configuration: the failed save did not touch it.
    QVERIFY(loaded.loadFromFile(path, error));
    QCOMPARE(imageOf(loaded, DRAL_TYPE_PROX), imageOf(m_saved, DRAL_TYPE_PROX));
    // The Hidden flag also lists dot files, so this proves that exactly one file named with "kept"
    // remains and that no partly written file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter("kept").size(), 1);
}

QTEST_GUILESS_MAIN(TstConfigFile)
#include "tst_configfile.moc"
