/*
 * Maps each backend call onto the matching hidapi function, casting the opaque device pointer to
 * hidapi's handle type. Counts pass through unchanged; only setNonBlocking and initialise turn
 * hidapi's zero-for-success into a boolean.
 */
#include "HidapiBackend.h"

#include <hidapi.h>

namespace
{
hid_device* native (hid::Backend::Device* device)
{
    return reinterpret_cast<hid_device*> (device);
}
} // namespace

namespace hid
{
bool HidapiBackend::initialise()
{
    return hid_init() == 0;
}

void HidapiBackend::exit()
{
    hid_exit();
}

std::vector<DeviceInfo> HidapiBackend::enumerate (juce::uint16 vendorId, juce::uint16 productId)
{
    std::vector<DeviceInfo> devices;
    // Ids 0 and 0 ask hidapi for every device; each entry is copied into a DeviceInfo before the
    // list is freed, so no hidapi memory outlives the call.
    auto* head = hid_enumerate (vendorId, productId);

    for (auto* entry = head; entry != nullptr; entry = entry->next)
        devices.emplace_back (*entry);

    hid_free_enumeration (head);
    return devices;
}

Backend::Device* HidapiBackend::open (const juce::String& path)
{
    return reinterpret_cast<Device*> (hid_open_path (path.toRawUTF8()));
}

void HidapiBackend::close (Device* device)
{
    hid_close (native (device));
}

int HidapiBackend::getFeatureReport (Device* device, juce::uint8* buffer, size_t length)
{
    return hid_get_feature_report (native (device), buffer, length);
}

int HidapiBackend::sendFeatureReport (Device* device, const juce::uint8* data, size_t length)
{
    return hid_send_feature_report (native (device), data, length);
}

bool HidapiBackend::setNonBlocking (Device* device, bool nonBlocking)
{
    return hid_set_nonblocking (native (device), nonBlocking ? 1 : 0) == 0;
}

juce::String HidapiBackend::errorText (Device* device)
{
    const auto* text = hid_error (native (device));

    if (text == nullptr)
        return {};

    // The error text is read at most 512 wide characters long.
    return juce::String (text, wcsnlen (text, 512));
}
} // namespace hid
