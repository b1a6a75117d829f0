/*
 * Sends each drawing callback of this look to the shared WidgetDrawing painters and picks the
 * style for each widget: outline buttons, white-ring tick boxes, dark menus with cyan highlighted
 * text, cyan-arrow combo boxes, wide-cornered labels and the channel knob set. Most overrides drop
 * framework arguments the painter does not take, such as the button colour and hover state.
 */
#include "ChannelSliderLookAndFeel.h"

#include "WidgetDrawing.h"

namespace
{
// Fills the menu colours in the struct's order: the menu highlight fill, the caller's
// highlightText colour, the menu item fill, then nullopt so that no normal-text colour is set.
// Only the highlighted text changes from one caller to the next.
WidgetDrawing::MenuItemColours darkMenuColours (juce::uint32 highlightText)
{
    return {juce::Colour (WidgetDrawing::Colours::menuHighlight), juce::Colour (highlightText),
            juce::Colour (WidgetDrawing::Colours::menuItem), std::nullopt};
}
} // namespace

void ChannelSliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                     bool isDown)
{
    WidgetDrawing::drawOutlineButton (g, button, isDown);
}

juce::Font ChannelSliderLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Six tenths of the button's height, capped at 28: a 30-pixel button gets 18, and any button
    // taller than about 46.7 pixels gets 28.
    return juce::Font (juce::jmin (28.0f, (float)buttonHeight * 0.6f));
}

void ChannelSliderLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted,
                                                 bool isDown)
{
    WidgetDrawing::drawToggleButton (*this, g, button, isHighlighted, isDown);
}

void ChannelSliderLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float,
                                            float, bool ticked, bool isEnabled, bool, bool)
{
    // Only the box's position and its ticked and enabled states reach the painter; the width,
    // height and the highlight and down flags are dropped.
    WidgetDrawing::drawWhiteRingTickBox (*this, g, component, x, y, ticked, isEnabled, false);
}

void ChannelSliderLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                         juce::TextEditor& editor)
{
    // The corner radius comes from textEditorCorner applied to the editor's width.
    WidgetDrawing::fillTextEditorBackground (g, width, height, editor, WidgetDrawing::textEditorCorner (width));
}

void ChannelSliderLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                      juce::TextEditor& editor)
{
    WidgetDrawing::drawTextEditorOutline (g, width, height, editor);
}

void ChannelSliderLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                  bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                  const juce::String& text, const juce::String& shortcutKeyText,
                                                  const juce::Drawable* icon, const juce::Colour* textColour)
{
    // Dark menu colours with cyan highlighted text. The two trailing flags are false here, while
    // ComboboxLookAndFeel passes true for both.
    WidgetDrawing::drawPopupMenuItem (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                                      shortcutKeyText, icon, textColour, darkMenuColours (WidgetDrawing::Colours::cyan),
                                      false, false);
}

void ChannelSliderLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                             juce::ComboBox& box)
{
    // Same combo painter as ComboboxLookAndFeel, but with the cyan arrow style.
    WidgetDrawing::drawComboBox (g, width, height, box, WidgetDrawing::ComboStyle::cyanArrow);
}

juce::Font ChannelSliderLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return WidgetDrawing::comboBoxFont (box);
}

void ChannelSliderLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    WidgetDrawing::drawShapedLabel (g, label, *this, WidgetDrawing::LabelShape::wideCorners);
}

void ChannelSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                                 juce::Slider& slider)
{
    // The channel knob set, coloured by the accent that useAlternateAccent selects.
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::channel, WidgetDrawing::accent (useAlternateAccent));
}
