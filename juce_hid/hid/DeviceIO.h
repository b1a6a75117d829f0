#pragma once

#include "Backend.h"
#include "MutableDeviceInfo.h"

namespace hid
{
// A handle on the module's connected device, taken for one or a few calls. Copies share the handle;
// only disconnect() closes it, and once closed every copy refuses to touch the device.
class DeviceIO
{
public:
    static constexpr size_t featureReportSize = 64;

    DeviceIO() = default;
    DeviceIO (Backend::Device* handle, juce::uint64 generation, const MutableDeviceInfo& info);

    // Reads one 64-byte feature report; byte 0 of the buffer names the report. On failure the buffer
    // keeps what the caller put in it.
    juce::Result read (juce::uint8* buffer);
    // Sends one feature report; byte 0 is the report id.
    juce::Result write (const juce::uint8* data, size_t length);
    juce::Result setNonBlocking();
    void disconnect();

    bool hasDevice() const noexcept { return handle != nullptr; }
    const MutableDeviceInfo& getDeviceInfo() const noexcept { return info; }

private:
    Backend::Device* handle = nullptr;
    juce::uint64 generation = 0;
    MutableDeviceInfo info;

    JUCE_LEAK_DETECTOR (DeviceIO)
};
} // namespace hid
