/*
 * Declares a V4 look-and-feel whose two slider overrides send their drawing to WidgetDrawing.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Knobs, and bar sliders (progress bars) with a darkened rounded fill.
class ModSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ModSliderLookAndFeel() = default;

    // Only sliders are overridden, so buttons, labels and menus keep the V4 defaults.
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSliderLookAndFeel)
};
