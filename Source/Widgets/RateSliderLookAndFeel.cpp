/*
 * Sends popup menu items, combo boxes, their font and the rate knob to WidgetDrawing, all with
 * orange as the accent.
 */
#include "RateSliderLookAndFeel.h"

#include "WidgetDrawing.h"

namespace
{
// Builds the dark menu palette. Only the highlighted text colour is a parameter, and the optional
// fourth colour is left empty.
WidgetDrawing::MenuItemColours darkMenuColours (juce::uint32 highlightText)
{
    return {juce::Colour (WidgetDrawing::Colours::menuHighlight), juce::Colour (highlightText),
            juce::Colour (WidgetDrawing::Colours::menuItem), std::nullopt};
}
} // namespace

void RateSliderLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                               const juce::String& text, const juce::String& shortcutKeyText,
                                               const juce::Drawable* icon, const juce::Colour* textColour)
{
    // Orange is passed as the highlighted text colour, and both trailing flags are false.
    // ScaleSliderLookAndFeel passes the second flag as true.
    WidgetDrawing::drawPopupMenuItem (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                                      shortcutKeyText, icon, textColour,
                                      darkMenuColours (WidgetDrawing::Colours::orange), false, false);
}

void RateSliderLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                          juce::ComboBox& box)
{
    // The pressed state and button geometry arguments are unused. WidgetDrawing gets only the
    // size, the box and the orangeArrow style.
    WidgetDrawing::drawComboBox (g, width, height, box, WidgetDrawing::ComboStyle::orangeArrow);
}

juce::Font RateSliderLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // The font is chosen by WidgetDrawing from the box, so the text matches what drawComboBox lays
    // out.
    return WidgetDrawing::comboBoxFont (box);
}

void RateSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                              float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::rate, juce::Colour (WidgetDrawing::Colours::orange));
}
