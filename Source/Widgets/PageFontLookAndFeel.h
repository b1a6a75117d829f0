#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look-and-feel that sets all text in the embedded typeface. Constructing one makes it the
// Desktop's default, so every window's text goes through it. A page declares its own nested
// CustomFontLookAndFeel as this class (using CustomFontLookAndFeel = PageFontLookAndFeel).
class PageFontLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PageFontLookAndFeel();

    // Whatever font is asked for, the one embedded typeface object of the program.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    // A button's picture drawn at the size the button shows it.
    void drawImageButton (juce::Graphics&, juce::Image*, int imageX, int imageY, int imageW, int imageH,
                          const juce::Colour& overlayColour, float imageOpacity, juce::ImageButton&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageFontLookAndFeel)
};
