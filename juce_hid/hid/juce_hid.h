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
// Not counted. Initialise loads the library once; another call while it is loaded does nothing.
// Shutdown releases it at once, whoever else initialised it, unless a device is open (its handle would
// not survive the release); enumeration and opening load it again by themselves.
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
