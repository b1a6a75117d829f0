#include "Region.h"

namespace
{
juce::CriticalSection regionLock;
juce::String regionOverride;

// Territory names of the C library's locales whose region the program treats by its code.
struct Territory
{
    const char* name;
    const char* code;
};
constexpr Territory territories[] = {
    {"China", "CN"},
};
} // namespace

namespace Region
{
juce::String codeOf (const juce::String& systemRegion)
{
    for (const auto& t : territories)
        if (systemRegion == t.name)
            return t.code;
    return systemRegion;
}

juce::String current()
{
    {
        const juce::ScopedLock sl (regionLock);
        if (regionOverride.isNotEmpty())
            return codeOf (regionOverride);
    }
    return codeOf (juce::SystemStats::getUserRegion());
}

void setForTesting (const juce::String& systemRegion)
{
    const juce::ScopedLock sl (regionLock);
    regionOverride = systemRegion;
}
} // namespace Region
