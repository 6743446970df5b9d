#include "nodestatustracker.h"
#include "settingslayout.h"
#include "statusdatagram.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// The tracker's watchdogs need an application object; the event loop never runs.
NodeStatusTracker& tracker()
{
    static int argc = 1;
    static char name[] = "fuzz_datagram";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static NodeStatusTracker nodes;
    return nodes;
}

} // namespace

// Any bytes as a status datagram: decoding (as nanopb's), the channel status blocks and the
// channel states built from them, the derived image, and the node bookkeeping.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    // The schema's decoder says what nanopb's pb_decode says, field for field.
    NodeStatus fast;
    NodeStatus reference;
    const bool fastOk = StatusProto::decode(data, size, fast);
    check(fastOk == StatusProto::decodeByDescriptors(data, size, reference));
    check(!fastOk || StatusProto::sameContent(fast, reference));
    NodeStatus msg;
    if (StatusDatagram::decode(bytes, qsizetype(size), msg)) {
        check(msg.node_id >= StatusDatagram::MinNodeId && msg.node_id <= StatusDatagram::MaxNodeId);
        for (int k = 0; k < StatusProto::ChannelCount; ++k) {
            const ChannelStatus* ch = StatusProto::channel(msg, k);
            if (!ch)
                continue;
            const StatusDatagram::ChannelBlock block = StatusDatagram::channelBlock(*ch);
            const Dral_ICPMeasPoller::ChState state(k, block.data());
            check(state.status <= 2 || state.status == 65535);
            check(state.measurements.size() <= Dral_ICPMeasPoller::Block::MeasCount);
            for (const Dral_ICPMeasPoller::MeasState* e : state.measurements)
                check(e->type >= 1 && e->type <= int(StatusDatagram::MaxTypeCode) && e->alertState >= -1 &&
                      e->alertState <= 1);
        }
        t_dral_settings image;
        StatusDatagram::deriveImage(msg, image);
        check(image.bytes[NetworkRecord::Offset + NetworkRecord::NodeId] == msg.node_id);
    }
    NodeStatusTracker& nodes = tracker();
    nodes.handleDatagram(bytes, qsizetype(size));
    for (int i = 0; i < NodeStatusTracker::NodeCount; ++i)
        check(!nodes.isActive(i) || nodes.lastMessage(i).node_id == quint32(i + 1));
    return 0;
}
