#pragma once

#include "juce_hid/hid/DeviceInfo.h"

// Finds the maker's controllers among the USB HID devices while no MIDI port is open, mostly
// controllers in boot mode, and says which model the device selector should show. It keeps the
// arrival and removal state between scans, so each device is handled once per appearance.
class BootDeviceScan
{
public:
    // What one scan asks of the main component.
    struct Outcome
    {
        // The model to select (through 99, asynchronously); 0 selects nothing.
        int selectorId = 0;
        // Select 99 and then 0: the last recognised device has gone.
        bool resetSelector = false;
        // The new product id text; empty leaves it as it is.
        juce::String productIdText;
        // For an Ibis in boot mode: after the selection, hand this serial number to the Ibis page.
        bool hasIbisSerialNumber = false;
        juce::String ibisSerialNumber;
    };

    BootDeviceScan() = default;

    Outcome scan (const juce::Array<hid::DeviceInfo>& devices);

    // True while the latest list held a recognised device (the settings panel's test).
    bool isKnownDevicePresent (int deviceCount) const noexcept { return deviceCount > hidKnownDeviceMark; }

    int getVendorId() const noexcept { return hidVendorId; }
    int getProductId() const noexcept { return hidProductId; }
    const juce::String& getProductName() const noexcept { return hidProductName; }
    const juce::String& getSerialNumber() const noexcept { return hidSerialNumber; }
    int getArrivalArmed() const noexcept { return hidArrivalArmed; }
    int getRemovalArmed() const noexcept { return hidRemovalArmed; }
    int getKnownDeviceMark() const noexcept { return hidKnownDeviceMark; }

    // KnownHidDeviceNames, and the maker's vendor id: a device is ours only when both match.
    static bool isKnownDevice (const hid::DeviceInfo& device);
    static bool isMakerVendorId (int vendorId) noexcept;
    // ProductCodePidTable: the product id text for a serial number's product code, or empty.
    static juce::String productIdTextFor (const juce::String& serialNumber);
    // BootDeviceTable: the selector id for a device, or 0 for none.
    static int selectorIdFor (int productId, const juce::String& productName, const juce::String& serialNumber);

private:
    int hidVendorId = 0;
    int hidProductId = 0;
    juce::String hidProductName;
    juce::String hidSerialNumber;
    int hidArrivalArmed = 1;
    // Armed by an arrival only: an empty list at start must not throw away a model the user chose.
    int hidRemovalArmed = 2;
    int hidKnownDeviceMark = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BootDeviceScan)
};
