#include "PageFontLookAndFeel.h"

#include "EmbeddedTypeface.h"

PageFontLookAndFeel::PageFontLookAndFeel()
{
    juce::Desktop::getInstance().setDefaultLookAndFeel (this);
    // Fonts resolved through the previous default must be looked up again through this one.
    juce::Typeface::clearTypefaceCache();
}

juce::Typeface::Ptr PageFontLookAndFeel::getTypefaceForFont (const juce::Font&)
{
    return EmbeddedTypeface::get();
}
