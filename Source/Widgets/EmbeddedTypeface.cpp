#include "EmbeddedTypeface.h"

#include <KorvalisAssets.h>

namespace EmbeddedTypeface
{
juce::Typeface::Ptr get()
{
    static juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor (
        KorvalisAssets::EmbeddedTypeface_ttc, (size_t) KorvalisAssets::EmbeddedTypeface_ttcSize);
    return typeface;
}
} // namespace EmbeddedTypeface
