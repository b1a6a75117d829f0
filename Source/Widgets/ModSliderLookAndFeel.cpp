/*
 * Sends linear and rotary slider drawing to WidgetDrawing, keeping the stock V4 linear slider for
 * any case the rounded bar does not handle.
 */
#include "ModSliderLookAndFeel.h"

#include "WidgetDrawing.h"

void ModSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                             float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                             juce::Slider& slider)
{
    // When drawRoundedBar reports that it drew nothing, the V4 slider is drawn instead with the
    // same arguments.
    if (!WidgetDrawing::drawRoundedBar (g, x, y, width, height, sliderPos, style, slider))
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style,
                                                slider);
}

void ModSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                             float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // The knob accent is a fixed orange and does not come from the slider's colours.
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::mod, juce::Colour (WidgetDrawing::Colours::orange));
}
