#include "DeviceInfo.h"

#include <hidapi.h>

namespace
{
// Device strings come from the device itself: read at most this many characters of each.
constexpr size_t maxStringLength = 256;
constexpr size_t maxPathLength = 4096;

juce::String fromWide (const wchar_t* text)
{
    if (text == nullptr)
        return {};

    return juce::String (text, wcsnlen (text, maxStringLength));
}

juce::String fromUtf8 (const char* text)
{
    if (text == nullptr)
        return {};

    return juce::String::fromUTF8 (text, (int)strnlen (text, maxPathLength));
}
} // namespace

namespace hid
{
DeviceInfo::DeviceInfo (const hid_device_info& entry)
    : DeviceInfo (fromUtf8 (entry.path), entry.vendor_id, entry.product_id, fromWide (entry.serial_number),
                  entry.release_number, fromWide (entry.manufacturer_string), fromWide (entry.product_string),
                  entry.usage_page, entry.usage, entry.interface_number)
{
}
} // namespace hid
