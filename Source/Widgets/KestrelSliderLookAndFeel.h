#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The value knobs of the Kestrel, Pipit and Osprey pages: the value arc takes the slider's
// backgroundColourId, value labels are discs.
class KestrelSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    KestrelSliderLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrelSliderLookAndFeel)
};
