/*
 * Takes one enumeration snapshot from the current backend when built; next() returns its entries
 * in order, then empty records.
 */
#include "DeviceIterator.h"
#include "Backend.h"

namespace hid
{
DeviceIterator::DeviceIterator (juce::uint16 vendorId, juce::uint16 productId)
    : entries (Backend::get().enumerate (vendorId, productId))
{
}

DeviceInfo DeviceIterator::next()
{
    if (!hasNext())
        return {};

    return entries[current++];
}
} // namespace hid
