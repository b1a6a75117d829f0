/*
 * Declares the hidapi implementation of every Backend operation; Backend::get() builds one on
 * first use when nothing is installed, and it cannot be copied.
 */
#pragma once

#include "Backend.h"

namespace hid
{
// The HID layer's default backend: the system's hidapi library.
class HidapiBackend final : public Backend
{
public:
    // Holds no state of its own; the library itself is loaded by initialise().
    HidapiBackend() = default;

    bool initialise() override;
    void exit() override;
    std::vector<DeviceInfo> enumerate (juce::uint16 vendorId, juce::uint16 productId) override;
    Device* open (const juce::String& path) override;
    void close (Device*) override;
    int getFeatureReport (Device*, juce::uint8* buffer, size_t length) override;
    int sendFeatureReport (Device*, const juce::uint8* data, size_t length) override;
    bool setNonBlocking (Device*, bool nonBlocking) override;
    juce::String errorText (Device*) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HidapiBackend)
};
} // namespace hid
