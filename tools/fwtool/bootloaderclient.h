#pragma once

#include <QString>

typedef struct _modbus modbus_t;

// The stand-in tool's link to a module in its boot loader: reads the device
// mode and starts the application again, over Modbus TCP.
class BootloaderClient
{
public:
    BootloaderClient() = default;
    ~BootloaderClient();
    BootloaderClient(const BootloaderClient&) = delete;
    BootloaderClient& operator=(const BootloaderClient&) = delete;

    bool open(const QString& address, int port);
    bool inBootLoader(bool& yes);
    bool startApplication();

private:
    modbus_t* m_ctx = nullptr;
};
