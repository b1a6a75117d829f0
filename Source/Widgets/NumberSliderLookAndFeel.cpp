/*
 * Sends buttons, labels and knobs to WidgetDrawing: soft button backgrounds, labels with narrow
 * corners and the number knob style.
 */
#include "NumberSliderLookAndFeel.h"

#include "WidgetDrawing.h"

void NumberSliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                    const juce::Colour& backgroundColour, bool isHighlighted,
                                                    bool isDown)
{
    WidgetDrawing::drawSoftButton (g, button, backgroundColour, isHighlighted, isDown);
}

void NumberSliderLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    WidgetDrawing::drawShapedLabel (g, label, *this, WidgetDrawing::LabelShape::narrowCorners);
}

void NumberSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                                float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // The knob colour comes from WidgetDrawing::accent, and this object's useAlternateAccent flag
    // chooses which one.
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::number, WidgetDrawing::accent (useAlternateAccent));
}
