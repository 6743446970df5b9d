/*
 * Checks the default images DefaultImage::make builds for each module byte by byte, the packing of
 * an image into 16-bit little-endian registers and back, and how NameField stores text in its
 * fixed byte field. Expected contents are written out as sparse byte maps or built with the
 * LittleEndian helpers, so a layout change shows up as a named failing byte or record.
 */
#include "defaultimage.h"
#include "littleendian.h"
#include "namefield.h"
#include "settingslayout.h"

#include <QtTest>

#include <map>

// Default images byte by byte, little-endian fields and name fields.
class TstSettingsImage : public QObject
{
    Q_OBJECT

private slots:
    void defaultOutsideChannels_data();
    void defaultOutsideChannels();
    void defaultChannelBytes();
    void defaultMeasurements_data();
    void defaultMeasurements();
    void registersAreLittleEndianWords();
    void nameField_data();
    void nameField();
    void nameFieldWithoutTerminator();
};

using ByteMap = std::map<int, quint8>;
// Lets a sparse map of offset to expected byte travel through a QTest data column.
Q_DECLARE_METATYPE(ByteMap)

void TstSettingsImage::defaultOutsideChannels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<ByteMap>("nonZero");
    // Bytes expected in every module type; any offset not in the map must be zero.
    const ByteMap common{{64, 192}, {65, 168}, {66, 0},    {67, 1},    {68, 255}, {69, 255},
                         {70, 255}, {71, 0},   {78, 0xF6}, {79, 0x01}, {3372, 17}};
    ByteMap channels = common;
    // ICP and PROX images also hold these bytes; REL keeps them zero, so its row gets the common
    // map alone.
    channels.insert({{192, 0xFF}, {193, 0xFF}, {224, 0x01}, {228, 0xA0}, {229, 0x0F}});
    QTest::newRow("ICP") << int(DRAL_TYPE_ICP) << channels;
    QTest::newRow("PROX") << int(DRAL_TYPE_PROX) << channels;
    QTest::newRow("REL") << int(DRAL_TYPE_REL) << common;
}

void TstSettingsImage::defaultOutsideChannels()
{
    QFETCH(int, type);
    QFETCH(ByteMap, nonZero);
    const t_dral_settings image = DefaultImage::make(t_DRAL_Type(type));
    const bool hasChannels = type != DRAL_TYPE_REL;
    for (int i = 0; i < t_dral_settings::Size; ++i) {
        // The channel records of ICP and PROX are checked by defaultChannelBytes and
        // defaultMeasurements; REL has no channels, so every byte of its image is checked here.
        if (hasChannels && i >= ChannelRecord::Offset && i < NetworkRecord::Offset)
            continue;
        const auto it = nonZero.find(i);
        const quint8 expected = it == nonZero.end() ? 0 : it->second;
        QVERIFY2(image.bytes[size_t(i)] == expected, qPrintable(QString("byte %1").arg(i)));
    }
}

void TstSettingsImage::defaultChannelBytes()
{
    const t_dral_settings image = DefaultImage::make(DRAL_TYPE_ICP);
    for (int n = 0; n < ChannelRecord::Count; ++n) {
        const quint8* ch = image.data() + ChannelRecord::at(n);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(ch), 4), QByteArray::fromHex("0000C842"));
        // Bytes after the first four, up to where the measurement records begin, must be zero in
        // every channel record.
        for (int i = 4; i < ChannelRecord::Measurements; ++i)
            QCOMPARE(int(ch[i]), 0);
    }
}

void TstSettingsImage::defaultMeasurements_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("max");
    QTest::addColumn<quint32>("highPass");
    QTest::addColumn<quint32>("lowPass");
    QTest::newRow("slot 0 Acceleration") << 0 << 1 << 100.0f << 50u << 100000u;
    QTest::newRow("slot 1 Velocity") << 1 << 2 << 25.0f << 100u << 10000u;
    // Slots from 2 on are disabled: type code 0, maximum 0.01 and both filter frequencies 0, yet
    // both filters still on and the change threshold still 3.
    for (int m = 2; m < MeasurementRecord::Count; ++m)
        QTest::addRow("slot %d Disabled", m) << m << 0 << 0.01f << 0u << 0u;
}

void TstSettingsImage::defaultMeasurements()
{
    QFETCH(int, slot);
    QFETCH(int, code);
    QFETCH(float, max);
    QFETCH(quint32, highPass);
    QFETCH(quint32, lowPass);
    for (const t_DRAL_Type type : {DRAL_TYPE_ICP, DRAL_TYPE_PROX}) {
        const t_dral_settings image = DefaultImage::make(type);
        for (int n = 0; n < ChannelRecord::Count; ++n) {
            const quint8* p = image.data() + MeasurementRecord::at(n, slot);
            // Used as a zeroed scratch record: fields go in at record-relative offsets and only
            // the first MeasurementRecord::Size bytes are compared, so any byte not set here must
            // be zero in the default record.
            t_dral_settings expected;
            quint8* e = expected.data();
            LittleEndian::setU16(e + MeasurementRecord::Type, quint16(code));
            LittleEndian::setF32(e + MeasurementRecord::Maximum, max);
            LittleEndian::setF32(e + MeasurementRecord::ChangeThreshold, 3.0f);
            LittleEndian::setU16(e + MeasurementRecord::HighPassOn, 1);
            LittleEndian::setU32(e + MeasurementRecord::HighPass, highPass);
            LittleEndian::setU16(e + MeasurementRecord::LowPassOn, 1);
            LittleEndian::setU32(e + MeasurementRecord::LowPass, lowPass);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(p), MeasurementRecord::Size),
                     QByteArray(reinterpret_cast<const char*>(e), MeasurementRecord::Size));
        }
    }
    // 5 Hz high-pass: value 50 on a 2-byte but not 4-byte image boundary.
    const int at = MeasurementRecord::at(0, 0) + MeasurementRecord::HighPass;
    // The raw bytes are compared below, so this check does not rely on the LittleEndian helper
    // that built the expectation.
    QCOMPARE(at % 4, 2);
    const t_dral_settings icp = DefaultImage::make(DRAL_TYPE_ICP);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(icp.data() + at), 4), QByteArray::fromHex("32000000"));
}

void TstSettingsImage::registersAreLittleEndianWords()
{
    t_dral_settings image;
    // Byte 0 becomes the low half of register 0 and byte 1 the high half, giving 0x1234; the last
    // byte lands in the high half of the last register, giving 0xAB00 with the zero byte before
    // it.
    image.bytes[0] = 0x34;
    image.bytes[1] = 0x12;
    image.bytes[t_dral_settings::Size - 1] = 0xAB;
    std::array<quint16, t_dral_settings::RegisterCount> regs{};
    image.toRegisters(regs.data());
    QCOMPARE(regs.front(), quint16(0x1234));
    QCOMPARE(regs.back(), quint16(0xAB00));
    t_dral_settings back;
    back.fromRegisters(regs.data());
    // The round trip through registers must restore every byte.
    QVERIFY(back.bytes == image.bytes);
}

void TstSettingsImage::nameField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("dots removed") << "Pump.Station.1"
                                  << "PumpStation1";
    // The limit is 63 bytes: 63 ASCII bytes survive whole and 70 are cut to 63.
    QTest::newRow("63 ASCII bytes kept") << QString(63, 'a') << QString(63, 'a');
    QTest::newRow("70 ASCII cut to 63") << QString(70, 'b') << QString(63, 'b');
    const QString cyrillic = QString(40, QChar(0x0416));
    // Each of these letters takes two UTF-8 bytes, so 31 of them (62 bytes) fit and a 32nd would
    // need 64.
    QTest::newRow("40 Cyrillic cut to 31") << cyrillic << cyrillic.left(31);
    // U+1F600 is four UTF-8 bytes and two UTF-16 units: 16 of them are 64 bytes.
    QString emoji;
    for (int i = 0; i < 16; ++i)
        emoji += QString::fromUcs4(U"\U0001F600");
    // 16 emoji are 64 bytes; 15 whole ones are 60, which is 30 UTF-16 units, so no pair is split.
    QTest::newRow("surrogate pairs cut whole") << emoji << emoji.left(30);
    QTest::newRow("empty") << QString() << QString();
}

void TstSettingsImage::nameField()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    // One byte beyond NameField::Size holds a guard that write must leave alone.
    std::array<quint8, NameField::Size + 1> field{};
    field.back() = 0x5A; // guard byte after the field
    NameField::write(field.data(), text);
    QCOMPARE(NameField::read(field.data()), stored);
    // The byte at MaxBytes stays zero, even for the 70-byte row that fills every byte before it.
    QVERIFY(field[NameField::MaxBytes] == 0);
    QCOMPARE(int(field.back()), 0x5A);
    // Writing the same text again must report false.
    QVERIFY(!NameField::write(field.data(), text));
}

void TstSettingsImage::nameFieldWithoutTerminator()
{
    // With no zero byte anywhere, read stops at NameField::Size and returns all of those bytes.
    std::array<quint8, NameField::Size> field;
    field.fill('x');
    QCOMPARE(NameField::read(field.data()), QString(NameField::Size, 'x'));
}

QTEST_GUILESS_MAIN(TstSettingsImage)
#include "tst_settingsimage.moc"
