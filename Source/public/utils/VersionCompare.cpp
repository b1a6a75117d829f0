#include "VersionCompare.h"

#include <climits>

namespace
{
// As the C library's atoi reads a part, with a value past the 32-bit range held at the nearest limit.
int partValue (const juce::String& part)
{
    auto p = part.getCharPointer();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    juce::int64 n = 0;
    while (*p >= '0' && *p <= '9')
        n = juce::jmin<juce::int64> (n * 10 + (p.getAndAdvance() - '0'), (juce::int64)INT_MAX + 1);
    return (int)juce::jlimit<juce::int64> (INT_MIN, INT_MAX, negative ? -n : n);
}
} // namespace

bool isVersionOlder (const juce::String& a, const juce::String& b)
{
    auto pa = juce::StringArray::fromTokens (a, ".", "");
    auto pb = juce::StringArray::fromTokens (b, ".", "");
    const int n = juce::jmax (pa.size(), pb.size());
    for (int i = 0; i < n; ++i)
    {
        const int x = i < pa.size() ? partValue (pa[i]) : 0;
        const int y = i < pb.size() ? partValue (pb[i]) : 0;
        if (x != y)
            return x < y;
    }
    return false;
}
