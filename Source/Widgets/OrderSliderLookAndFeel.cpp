/*
 * Draws the order knob through WidgetDrawing, with its colour chosen by this object's
 * useAlternateAccent flag.
 */
#include "OrderSliderLookAndFeel.h"

#include "WidgetDrawing.h"

void OrderSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::order, WidgetDrawing::accent (useAlternateAccent));
}
