#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Solid cyan buttons with dark captions; the Heron page names its own UpSliderLookAndFeel.
class CyanButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CyanButtonLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CyanButtonLookAndFeel)
};
