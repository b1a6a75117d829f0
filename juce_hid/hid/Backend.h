#pragma once

#include "DeviceInfo.h"

#include <vector>

namespace hid
{
// What the HID layer needs of the system's HID library. The default talks to hidapi; tests install an
// emulated bus instead.
class Backend
{
public:
    // An open device, owned by the backend that opened it.
    struct Device;

    virtual ~Backend() = default;

    virtual bool initialise() = 0;
    virtual void exit() = 0;
    // Every device when both ids are 0.
    virtual std::vector<DeviceInfo> enumerate (juce::uint16 vendorId, juce::uint16 productId) = 0;
    // nullptr when the device cannot be opened.
    virtual Device* open (const juce::String& path) = 0;
    virtual void close (Device*) = 0;
    // Both return the number of bytes transferred (report id included) or -1.
    virtual int getFeatureReport (Device*, juce::uint8* buffer, size_t length) = 0;
    virtual int sendFeatureReport (Device*, const juce::uint8* data, size_t length) = 0;
    virtual bool setNonBlocking (Device*, bool nonBlocking) = 0;
    virtual juce::String errorText (Device*) = 0;

    // The backend in use, and a way for tests to replace it (nullptr restores hidapi).
    static Backend& get();
    static void install (Backend* replacement);
};
} // namespace hid
