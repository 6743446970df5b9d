#include "acqsettings.h"
#include "acquisitionrecord.h"
#include "channelrecord.h"
#include "channelsettings.h"
#include "configfile.h"
#include "configfilerecord.h"
#include "configrecordscan.h"
#include "eventrecord.h"
#include "eventsettings.h"
#include "floattext.h"
#include "interfacerecord.h"
#include "littleendian.h"
#include "mbsettings.h"
#include "meassettings.h"
#include "meassettingstype.h"
#include "modulerelaysettings.h"
#include "networkrecord.h"
#include "relaysettings.h"
#include "setpointconditions.h"
#include "setpointsettings.h"
#include "vib_icp_prox_settings.h"
#include "vib_rel_settings.h"
#include "vibsettings.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

// The first input byte says what the rest is:
//   byte % 4 == 0: a configuration file, taken through the record walk and the loader;
//   byte % 4 == 1: the interface (192 bytes), network (128) and event record of relay
//     byte / 4 % 5 of a REL image;
//   byte % 4 == 2, 3: the acquisition record (60 bytes) and the record of channel
//     byte / 4 % 4 of an ICP or PROX image.
// A record is read through the settings objects, value by value as dral-vcfg dump shows
// it. Images start from the defaults and the settings objects are built once: building
// and dumping whole configurations per input left the fuzzer tens of inputs a second.

namespace {

enum Mode { File = 0, RelRelay = 1, IcpChannel = 2, ProxChannel = 3 };

VIBSettings* g_root = nullptr;
std::array<t_dral_settings, 3> g_defaults; // in file order: ICP, REL, PROX

// Values read are kept where the compiler cannot drop the reading.
volatile double g_value;
volatile int g_textSize;

void use(double value)
{
    g_value = value;
}

void use(const QString& text)
{
    g_textSize = text.size();
}

void resetImages()
{
    const QList<SettingsInterface*> objects = g_root->fileOrder();
    for (int i = 0; i < objects.size(); ++i)
        *objects.at(i)->image() = g_defaults[size_t(i)];
}

// The same bytes with the CRC of every whole record made good, so that
// mutations inside an image reach the loader's copy instead of stopping
// at the CRC check. Empty when no CRC needed mending.
QByteArray withGoodCrcs(const QByteArray& file)
{
    QByteArray fixed;
    for (const ConfigRecordScan::Record& r : ConfigRecordScan::of(file).records) {
        if (!r.complete || r.crcGood)
            continue;
        if (fixed.isEmpty())
            fixed = QByteArray(file.constData(), file.size());
        auto* record = reinterpret_cast<quint8*>(fixed.data()) + r.offset;
        const int crcAt = int(r.size) - ConfigFileRecord::CrcSize;
        LittleEndian::setU32(record + crcAt, ConfigRecordScan::crc(record, crcAt));
    }
    return fixed;
}

void load(const QByteArray& file)
{
    resetImages();
    QString error;
    QVector<int> results;
    ConfigFile::loadBytes(*g_root, file, error, &results);
    use(error);
}

void useFloat(float value)
{
    use(FloatText::shortest(value));
}

void readSetpoint(const SetpointSettings& sp)
{
    use(sp.type()->name());
    useFloat(sp.lower());
    useFloat(sp.upper());
}

// Every value of a channel and its measurements that the dump and the tables show.
void readChannel(const VIB_icp_prox_Settings& s, int n)
{
    use(s.mbSettings()->scaledCode());
    use(s.acqSettings()->acqTime());
    const ChannelSettings& c = *s.acqSettings()->channel(n);
    for (const QString& text : {c.numberText(), c.currentChannelTypeName(), c.currentPhaseSourceName(),
                                c.currentPhaseSourceChannelName(), c.currentPolarityName()})
        use(text);
    for (double value : {double(c.isEnabled()), double(c.sensorPower()), double(c.channelType()),
                         double(c.phaseTimer()), double(c.eventsPerRevolution())})
        use(value);
    for (float value : {c.scaleFactor(), c.threshold(), c.hysteresis()})
        useFloat(value);
    for (int k = 0; k < ChannelSettings::MeasurementCount; ++k) {
        const MeasSettings& m = *c.measurement(k);
        for (const QString& text : {m.numberText(), m.type()->name(), m.unitText()})
            use(text);
        for (double value : {double(m.code()), double(m.isTypeAllowed()), m.nX(), double(m.secondChannel()),
                             double(m.highPassOn()), m.highPass(), double(m.lowPassOn()), m.lowPass()})
            use(value);
        for (float value : {m.minimum(), m.maximum(), m.clamp(), m.changeThreshold()})
            useFloat(value);
        readSetpoint(*m.alert());
        readSetpoint(*m.danger());
    }
}

void readRelay(const VIB_rel_Settings& s, int r)
{
    for (const QString& text : {s.customDeviceName(), s.ipAddressText(), s.ipMaskText()})
        use(text);
    for (double value : {double(s.port()), double(s.nodeId()), double(s.netMaster())})
        use(value);
    const RelaySettings& relay = *s.relays()->relay(r);
    const EventSettings& event = *relay.event();
    for (const QString& text : {relay.numberText(), relay.name(), event.displayName()})
        use(text);
    for (double value : {double(relay.isEnabled()), double(relay.inverse()), double(relay.activeStateFix()),
                         double(relay.bounceMs())})
        use(value);
    for (int i = 0; i < event.logicCount(); ++i) {
        const quint8* element = event.logicElement(i);
        if (!element)
            break;
        use(element[0]);
    }
}

// Lays the records, one after the other, over the image from their offsets.
void layRecords(SettingsInterface& s, std::initializer_list<std::pair<int, int>> records, const quint8* data,
                size_t size)
{
    quint8* image = s.image()->data();
    for (const auto& [offset, length] : records) {
        const size_t n = std::min<size_t>(size, size_t(length));
        std::memcpy(image + offset, data, n);
        data += n;
        size -= n;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_root = new VIBSettings;
    const QList<SettingsInterface*> objects = g_root->fileOrder();
    for (int i = 0; i < objects.size(); ++i)
        g_defaults[size_t(i)] = *objects.at(i)->image();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int kind = data[0];
    ++data;
    --size;
    switch (kind % 4) {
    case File: {
        // No copy: a read past the input is a read past libFuzzer's buffer.
        const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
        load(file);
        const QByteArray fixed = withGoodCrcs(file);
        if (!fixed.isEmpty())
            load(fixed);
        break;
    }
    case RelRelay: {
        resetImages();
        const int r = kind / 4 % VIB_rel_Settings::RelayCount;
        layRecords(*g_root->relSettings(),
                   {{InterfaceRecord::Offset, InterfaceRecord::Size},
                    {NetworkRecord::Offset, NetworkRecord::Size},
                    {EventRecord::at(r), EventRecord::Size}},
                   data, size);
        readRelay(*g_root->relSettings(), r);
        break;
    }
    case IcpChannel:
    case ProxChannel: {
        resetImages();
        VIB_icp_prox_Settings& s = kind % 4 == IcpChannel ? *g_root->icpSettings() : *g_root->proxSettings();
        const int n = kind / 4 % 4;
        layRecords(s,
                   {{AcquisitionRecord::Offset, AcquisitionRecord::Size},
                    {ChannelRecord::at(n), ChannelRecord::Size}},
                   data, size);
        readChannel(s, n);
        break;
    }
    }
    return 0;
}
