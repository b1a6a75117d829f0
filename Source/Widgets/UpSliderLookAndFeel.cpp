/*
 * Paints buttons as solid filled rounded shapes with white captions, and draws knobs in the "up"
 * knob style. useAlternateAccent is read at each paint to pick both the fill and the knob's value
 * arc colour.
 */
#include "UpSliderLookAndFeel.h"

#include "WidgetDrawing.h"

void UpSliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                bool isDown)
{
    // When the flag is set, the fill switches to the shared redOrange colour.
    const juce::Colour fill (useAlternateAccent ? WidgetDrawing::Colours::redOrange : 0xffde6200);
    const juce::Colour white (WidgetDrawing::Colours::white);
    // The caption is white both up and down, so pressing the button does not change it.
    WidgetDrawing::drawSolidButton (g, button, fill, white, white, isDown);
}

void UpSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::up, WidgetDrawing::accent (useAlternateAccent));
}
