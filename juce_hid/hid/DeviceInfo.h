#pragma once

#include <juce_core/juce_core.h>

struct hid_device_info;

namespace hid
{
// One USB HID device as enumeration reports it. Everything but the hidapi conversion is inline, so
// headless code can pass these records around without linking the HID library.
class DeviceInfo
{
public:
    DeviceInfo() = default;
    DeviceInfo (const DeviceInfo&) = default;
    DeviceInfo& operator= (const DeviceInfo&) = default;

    DeviceInfo (juce::String path_, juce::uint16 vendorId_, juce::uint16 productId_, juce::String serialNumber_,
                juce::uint16 releaseNumber_, juce::String manufacturer_, juce::String product_,
                juce::uint16 usagePage_ = 0, juce::uint16 usage_ = 0, int interfaceNumber_ = 0)
        : path (std::move (path_)), vendorId (vendorId_), productId (productId_),
          serialNumber (std::move (serialNumber_)), releaseNumber (releaseNumber_),
          manufacturer (std::move (manufacturer_)), product (std::move (product_)), usagePage (usagePage_),
          usage (usage_), interfaceNumber (interfaceNumber_)
    {
    }

    // From one entry of a hidapi enumeration; absent strings become empty.
    explicit DeviceInfo (const hid_device_info& entry);

    const juce::String& getPath() const noexcept { return path; }
    juce::uint16 getVendorId() const noexcept { return vendorId; }
    juce::uint16 getProductId() const noexcept { return productId; }
    const juce::String& getSerialNumber() const noexcept { return serialNumber; }
    juce::uint16 getReleaseNumber() const noexcept { return releaseNumber; }
    const juce::String& getManufacturer() const noexcept { return manufacturer; }
    const juce::String& getProduct() const noexcept { return product; }
    juce::uint16 getUsagePage() const noexcept { return usagePage; }
    juce::uint16 getUsage() const noexcept { return usage; }
    int getInterfaceNumber() const noexcept { return interfaceNumber; }

    // Manufacturer, one blank, product.
    juce::String toString() const { return manufacturer + " " + product; }

private:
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

    JUCE_LEAK_DETECTOR (DeviceInfo)
};
} // namespace hid
