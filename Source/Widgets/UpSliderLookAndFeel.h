/*
 * A LookAndFeel_V4 subclass that overrides only button backgrounds and rotary sliders. Everything
 * else is drawn by V4.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Solid orange buttons (velocity-curve buttons) and square-dashed knobs.
class UpSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    UpSliderLookAndFeel() = default;

    // This flag is read at each paint and switches both the button fill and the knob's value-arc
    // accent together.
    bool useAlternateAccent = false;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpSliderLookAndFeel)
};
