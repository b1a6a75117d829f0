#pragma once

#include "EmulatedHidDevice.h"
#include "juce_hid/hid/Backend.h"

#include <memory>
#include <set>

// A USB bus of emulated HID devices behind the HID layer. Made, it replaces the hidapi backend;
// destroyed, it closes the HID layer's device if it is one of its own and puts hidapi back. Devices are listed in the
// order they were plugged in.
class EmulatedHidBus final : public hid::Backend
{
public:
    EmulatedHidBus();
    ~EmulatedHidBus() override;

    std::shared_ptr<EmulatedHidDevice> plug (hid::DeviceInfo info);
    void unplug (const std::shared_ptr<EmulatedHidDevice>& device);
    void unplugAll();

    void setInitialiseFails (bool shouldFail);
    int initialiseCalls() const;
    int exitCalls() const;

    bool initialise() override;
    void exit() override;
    std::vector<hid::DeviceInfo> enumerate (juce::uint16 vendorId, juce::uint16 productId) override;
    Device* open (const juce::String& path) override;
    void close (Device*) override;
    int getFeatureReport (Device*, juce::uint8* buffer, size_t length) override;
    int sendFeatureReport (Device*, const juce::uint8* data, size_t length) override;
    bool setNonBlocking (Device*, bool nonBlocking) override;
    juce::String errorText (Device*) override;

private:
    struct OpenDevice;
    static EmulatedHidDevice& deviceOf (Device*);

    mutable std::mutex lock;
    std::vector<std::shared_ptr<EmulatedHidDevice>> devices;
    std::set<Device*> openDevices;
    bool initialiseFails = false;
    int initialises = 0, exits = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmulatedHidBus)
};
