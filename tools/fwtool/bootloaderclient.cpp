/*
 * Opens a Modbus TCP link to a module, reads whether it is in boot-loader mode, and writes the
 * start-application signature into its command registers.
 */
#include "bootloaderclient.h"

#include "moduleregisters.h"

#include <modbus.h>

namespace MR = ModuleRegisters;

BootloaderClient::~BootloaderClient()
{
    if (m_ctx) {
        modbus_close(m_ctx);
        modbus_free(m_ctx);
    }
}

bool BootloaderClient::open(const QString& address, int port)
{
    m_ctx = modbus_new_tcp(address.toLatin1().constData(), port);
    if (!m_ctx)
        return false;
    // Each request has a two-second response timeout, and a failed connect still leaves m_ctx for
    // the destructor to free.
    modbus_set_response_timeout(m_ctx, 2, 0);
    return modbus_connect(m_ctx) == 0;
}

bool BootloaderClient::inBootLoader(bool& yes)
{
    quint16 mode = 0;
    // Register numbers are passed minus one as libmodbus addresses, and yes is left untouched when
    // the read fails.
    if (modbus_read_input_registers(m_ctx, int(MR::DeviceMode) - 1, 1, &mode) != 1)
        return false;
    yes = mode == MR::BootLoaderMode;
    return true;
}

bool BootloaderClient::startApplication()
{
    quint16 regs[MR::SignatureCount];
    // The signature bytes are packed in pairs, low byte first, into 16-bit registers.
    for (unsigned k = 0; k < MR::SignatureCount; ++k)
        regs[k] = quint16(MR::StartAppSignature[2 * k] | MR::StartAppSignature[2 * k + 1] << 8);
    return modbus_write_registers(m_ctx, int(MR::Command) - 1, int(MR::SignatureCount), regs) ==
           int(MR::SignatureCount);
}
