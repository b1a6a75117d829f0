#pragma once

#include "DeviceInfo.h"

#include <juce_events/juce_events.h>

namespace hid
{
// Lists the HID devices on every timer tick and broadcasts a change when their number changes. Only the
// count is compared: a device swapped for another within one tick goes unnoticed.
class DeviceScanner : public juce::ChangeBroadcaster, private juce::Timer
{
public:
    DeviceScanner() = default;
    ~DeviceScanner() override;

    void start (int intervalMilliseconds) { startTimer (intervalMilliseconds); }
    void stop() { stopTimer(); }
    void scan();

    const juce::Array<DeviceInfo>& getDevices() const noexcept { return devices; }

private:
    void timerCallback() override { scan(); }

    juce::Array<DeviceInfo> devices;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceScanner)
};
} // namespace hid
