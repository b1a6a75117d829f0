/*
 * Draws buttons, narrow-cornered labels and the sliderto knob through WidgetDrawing, with cyan as
 * the accent.
 */
#include "SlidertoLookAndFeel.h"

#include "WidgetDrawing.h"

void SlidertoLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                bool isDown)
{
    // The requested background colour and the highlight flag are ignored. The fill is fixed cyan
    // with two fixed greys, and only the pressed flag is passed on.
    WidgetDrawing::drawSolidButton (g, button, juce::Colour (WidgetDrawing::Colours::cyan), juce::Colour (0xff292929),
                                    juce::Colour (0xff858585), isDown);
}

void SlidertoLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    WidgetDrawing::drawShapedLabel (g, label, *this, WidgetDrawing::LabelShape::narrowCorners);
}

void SlidertoLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::sliderto, juce::Colour (WidgetDrawing::Colours::cyan));
}
