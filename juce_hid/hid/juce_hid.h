#pragma once

#include "Backend.h"
#include "DeviceInfo.h"
#include "DeviceIO.h"
#include "DeviceIterator.h"
#include "DeviceScanner.h"
#include "MutableDeviceInfo.h"

// USB HID access: device enumeration and one module-wide connection exchanging feature reports.
namespace hid
{
// Counted: every initialise needs its shutdown, and the library is released by the last one only, so a
// panel that is replaced cannot unload it under its successor or under a running upgrade.
juce::Result initialise();
juce::Result shutdown();

juce::Array<DeviceInfo> getDeviceList();
bool isDevicePresent (juce::uint16 vendorId, juce::uint16 productId);
// The first device with these ids; an empty record when there is none.
DeviceInfo getDeviceInfo (juce::uint16 vendorId, juce::uint16 productId);

// Opens the device by its path and makes it the connected device; a device still open is closed first.
DeviceIO connect (const DeviceInfo& info);
DeviceIO getConnectedDevice();
bool isConnected();
bool connectedFlag (bool set, bool value);

// The description of the last device connected.
MutableDeviceInfo getConnectedDeviceInfo();
} // namespace hid
