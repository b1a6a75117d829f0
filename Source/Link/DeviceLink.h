#pragma once

#include "LinkHost.h"

// The Send and Read operations of the device link, carried out through the LinkHost.
class DeviceLink
{
public:
    static constexpr const char* sendFailedText = "Send failed, please check the connectivity of your device";
    static constexpr const char* readFailedText =
        "Cannot read from device, please check the connectivity of your device";

    // Turns the selected model's store into its family's settings write(s) and sends them; the
    // controller's acknowledgement comes back through the parser.
    static void sendToDevice (LinkHost& host);
    // Sends the selected model's read request(s).
    static void requestFromDevice (LinkHost& host);
};
