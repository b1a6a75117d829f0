/*
 * Declares a V4 look-and-feel that replaces only rotary slider drawing; every other widget keeps
 * the stock V4 look.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The note-priority knob with long square dashes.
class NoteSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    NoteSliderLookAndFeel() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteSliderLookAndFeel)
};
