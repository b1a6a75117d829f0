/*
 * A scan replaces the stored list and notifies listeners only when the device count changed;
 * destruction stops the timer first.
 */
#include "DeviceScanner.h"
#include "juce_hid.h"

namespace hid
{
DeviceScanner::~DeviceScanner()
{
    stopTimer();
}

void DeviceScanner::scan()
{
    auto found = getDeviceList();

    if (found.size() != devices.size())
    {
        devices = std::move (found);
        sendChangeMessage();
    }
}
} // namespace hid
