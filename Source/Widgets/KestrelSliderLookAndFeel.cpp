/*
 * Routes this look-and-feel's drawing calls to shared WidgetDrawing helpers: plain button
 * backgrounds, disc-shaped labels and the kestrel knob style.
 */
#include "KestrelSliderLookAndFeel.h"

#include "WidgetDrawing.h"

void KestrelSliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                     const juce::Colour& backgroundColour, bool isHighlighted,
                                                     bool isDown)
{
    WidgetDrawing::drawPlainButton (g, button, backgroundColour, isHighlighted, isDown);
}

juce::Font KestrelSliderLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Text height follows the button: a 20-pixel button gets a 13-point font.
    return juce::Font ((float)buttonHeight * 0.65f);
}

void KestrelSliderLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    WidgetDrawing::drawDiscLabel (g, label, *this);
}

void KestrelSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                                 juce::Slider& slider)
{
    // The arc colour comes from the slider or its look-and-feel, not from parent components,
    // because inheritance is turned off.
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::kestrel,
                             slider.findColour (juce::Slider::backgroundColourId, false));
}
