/*
 * Declares a look-and-feel on the V2 base rather than V4. It overrides button backgrounds, labels
 * and rotary sliders, and everything else keeps V2 drawing.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Soft buttons, rounded labels and cyan dotted knobs on the older base look.
class SliderLookAndFeel : public juce::LookAndFeel_V2
{
public:
    SliderLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    // The rotary angles arrive in radians from the slider's rotary parameters.
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLookAndFeel)
};
