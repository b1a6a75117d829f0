/*
 * Paints every button as a solid cyan shape, with one dark colour for both caption slots.
 */
#include "CyanButtonLookAndFeel.h"

#include "WidgetDrawing.h"

void CyanButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                  bool isDown)
{
    const juce::Colour caption (0xff121211);
    WidgetDrawing::drawSolidButton (g, button, juce::Colour (WidgetDrawing::Colours::cyan), caption, caption, isDown);
}
