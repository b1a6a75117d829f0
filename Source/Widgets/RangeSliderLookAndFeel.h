/*
 * Declares a V4 look-and-feel that overrides only rotary slider drawing, with a public flag that
 * chooses its accent.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Range knobs with long square dashes.
class RangeSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    RangeSliderLookAndFeel() = default;

    // Starts false, so the regular accent is used until it is set.
    bool useAlternateAccent = false;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RangeSliderLookAndFeel)
};
