#pragma once

#include "DeviceInfo.h"

namespace hid
{
// The same ten fields as DeviceInfo, assignable one by one; holds the connected device's description.
class MutableDeviceInfo
{
public:
    MutableDeviceInfo() = default;
    explicit MutableDeviceInfo (const DeviceInfo& info);
    MutableDeviceInfo& operator= (const DeviceInfo& info);

    DeviceInfo toDeviceInfo() const;
    juce::String toString() const { return manufacturer + " " + product; }

    juce::String path;
    juce::uint16 vendorId = 0;
    juce::uint16 productId = 0;
    juce::String serialNumber;
    juce::uint16 releaseNumber = 0;
    juce::String manufacturer;
    juce::String product;
    juce::uint16 usagePage = 0;
    juce::uint16 usage = 0;
    int interfaceNumber = 0;

private:
    JUCE_LEAK_DETECTOR (MutableDeviceInfo)
};
} // namespace hid
