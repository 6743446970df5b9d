#pragma once

#include <QtGlobal>

// What the simulated module does instead of a proper answer.
enum class SimFault {
    ShortReply,    // answers with one register fewer than asked
    Stall,         // never answers; the client runs into its response timeout
    Drop,          // closes the connection instead of answering
    Garbage,       // answers with bytes that are no Modbus reply
    Exception,     // answers with a Modbus exception (illegal data address)
    WrongEcho,     // waveform/spectrum windows: the echoed header does not match
    CorruptCommit, // answers properly, but a commit it triggers stores the image with the node id changed
};

// A fault applies to requests that match function and start register, after
// `skip` matching requests were answered properly, `times` times (-1: always).
struct SimFaultRule
{
    SimFault fault = SimFault::ShortReply;
    int function = 0; // 0: any function
    unsigned reg = 0; // 0: any start register (register numbers count from 1)
    int skip = 0;
    int times = -1;
};

// One request the simulator received, as the client sent it.
struct SimRequest
{
    int function = 0;
    unsigned reg = 0; // start register number (protocol address + 1)
    unsigned count = 0;
    unsigned writeReg = 0; // function 23 only
    unsigned writeCount = 0;

    bool operator==(const SimRequest& o) const
    {
        return function == o.function && reg == o.reg && count == o.count && writeReg == o.writeReg &&
               writeCount == o.writeCount;
    }
};
