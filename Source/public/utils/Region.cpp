#include "Region.h"

namespace
{
juce::CriticalSection regionLock;
juce::String regionOverride;
} // namespace

namespace Region
{
juce::String current()
{
    {
        const juce::ScopedLock sl (regionLock);
        if (regionOverride.isNotEmpty())
            return regionOverride;
    }
    return juce::SystemStats::getUserRegion();
}

void setForTesting (const juce::String& region)
{
    const juce::ScopedLock sl (regionLock);
    regionOverride = region;
}
} // namespace Region
