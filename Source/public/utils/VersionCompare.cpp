#include "VersionCompare.h"

bool isVersionOlder (const juce::String& a, const juce::String& b)
{
    auto pa = juce::StringArray::fromTokens (a, ".", "");
    auto pb = juce::StringArray::fromTokens (b, ".", "");
    const int n = juce::jmax (pa.size(), pb.size());
    for (int i = 0; i < n; ++i)
    {
        const auto x = i < pa.size() ? pa[i].trim().getLargeIntValue() : 0;
        const auto y = i < pb.size() ? pb[i].trim().getLargeIntValue() : 0;
        if (x != y)
            return x < y;
    }
    return false;
}
