#pragma once

#include "DeviceInfo.h"

#include <vector>

namespace hid
{
// Walks one enumeration for a vendor and product id (0 and 0: every device).
class DeviceIterator
{
public:
    DeviceIterator (juce::uint16 vendorId, juce::uint16 productId);

    bool hasNext() const noexcept { return current < entries.size(); }
    // The current entry, then advances; an empty record past the end.
    DeviceInfo next();

private:
    std::vector<DeviceInfo> entries;
    size_t current = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceIterator)
};
} // namespace hid
