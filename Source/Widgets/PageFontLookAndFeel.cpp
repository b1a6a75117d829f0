/*
 * On construction it becomes the Desktop default. It answers every font request with the embedded
 * typeface, and image buttons get their picture at the physical pixel size shown.
 */
#include "PageFontLookAndFeel.h"

#include "EmbeddedTypeface.h"
#include "ImageAtSize.h"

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

void PageFontLookAndFeel::drawImageButton (juce::Graphics& g, juce::Image* image, int imageX, int imageY, int imageW,
                                           int imageH, const juce::Colour& overlayColour, float imageOpacity,
                                           juce::ImageButton& button)
{
    // Button size times display scale gives physical pixels: at scale 2, a 32-by-32 image area
    // asks ImageAtSize for 64 by 64.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    auto shown =
        ImageAtSize::of (*image, {juce::roundToInt ((float)imageW * scale), juce::roundToInt ((float)imageH * scale)});
    juce::LookAndFeel_V4::drawImageButton (g, &shown, imageX, imageY, imageW, imageH, overlayColour, imageOpacity,
                                           button);
}
