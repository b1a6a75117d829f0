#pragma once

#include "Backend.h"
#include "MutableDeviceInfo.h"

namespace hid
{
// The module's one open device, shared by the free functions and every DeviceIO. The upgrade uses it
// from the message thread and then from a worker, so it is guarded although the two never overlap.
class Connection
{
public:
    static Connection& get();

    // True when this handle is still the open one: a DeviceIO kept past a disconnect or a new connect
    // must never reach a closed device.
    bool isCurrent (Backend::Device* device, juce::uint64 deviceGeneration) const noexcept
    {
        return device != nullptr && device == handle && deviceGeneration == generation;
    }

    // Closes the open device and forgets it. Call with the lock held.
    void closeCurrent();

    juce::CriticalSection lock;
    Backend::Device* handle = nullptr;
    juce::uint64 generation = 0;
    std::atomic<bool> connected{false};
    MutableDeviceInfo record;
    bool initialised = false;

private:
    Connection() = default;
    JUCE_DECLARE_NON_COPYABLE (Connection)
};
} // namespace hid
