/*
 * Forwards each of its overrides to the shared WidgetDrawing painters, adding this look's choices:
 * outlined buttons whose caption turns cyan while pressed, white-ring tick boxes dimmed when
 * disabled, cyan-arrow combo boxes, wide-cornered labels, knobs with a cyan value arc, and dark
 * menus with cyan highlighted text. Only the text editor painters read state, textEditorStyle, at
 * each paint to choose between two pairs of corner and outline. The toggle button painter is given
 * this object so that it calls back into drawTickBox below.
 */
#include "TextbuttonLookAndFeel.h"

#include "WidgetDrawing.h"

namespace
{
// The highlight fill and the normal fill come from the shared palette, and highlighted text takes
// the given colour. Normal text stays unset, so drawPopupMenuItem falls back to the item's own
// colour or the menu text colour, at half alpha for inactive items.
WidgetDrawing::MenuItemColours darkMenuColours (juce::uint32 highlightText)
{
    return {juce::Colour (WidgetDrawing::Colours::menuHighlight), juce::Colour (highlightText),
            juce::Colour (WidgetDrawing::Colours::menuItem), std::nullopt};
}
} // namespace

// The background colour and the hover state are ignored. Only the press state matters: it turns
// the caption cyan, and connected buttons get no frame at all.
void TextbuttonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                  bool isDown)
{
    WidgetDrawing::drawOutlineButton (g, button, isDown);
}

juce::Font TextbuttonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The font height is 70% of the button height, so a 30-pixel button gets a 21-pixel font.
    return juce::Font ((float)buttonHeight * 0.7f);
}

void TextbuttonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted,
                                              bool isDown)
{
    // Passing *this makes the shared painter draw the box through the drawTickBox override below,
    // not through V4's.
    WidgetDrawing::drawToggleButton (*this, g, button, isHighlighted, isDown);
}

void TextbuttonLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float, float,
                                         bool ticked, bool isEnabled, bool, bool)
{
    // The given width and height are ignored because the ring is always 13 pixels. The last
    // argument dims both ring and tick when the box is disabled.
    WidgetDrawing::drawWhiteRingTickBox (*this, g, component, x, y, ticked, isEnabled, true);
}

void TextbuttonLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                      juce::TextEditor& editor)
{
    // Style 1 uses a fixed 7-pixel corner, which matches the thick outline drawn below. Any other
    // value takes a corner of width / 9.5, so a 95-pixel editor gets 10.
    WidgetDrawing::fillTextEditorBackground (g, width, height, editor,
                                             textEditorStyle == 1 ? 7.0f : WidgetDrawing::textEditorCorner (width));
}

void TextbuttonLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (textEditorStyle == 1)
        WidgetDrawing::drawThickTextEditorOutline (g, width, height, editor);
    else
        WidgetDrawing::drawTextEditorOutline (g, width, height, editor);
}

void TextbuttonLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                               const juce::String& text, const juce::String& shortcutKeyText,
                                               const juce::Drawable* icon, const juce::Colour* textColour)
{
    // The first false leaves items uninset. The second lets the text height grow with the row
    // height instead of using fixed heights.
    WidgetDrawing::drawPopupMenuItem (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                                      shortcutKeyText, icon, textColour, darkMenuColours (WidgetDrawing::Colours::cyan),
                                      false, false);
}

void TextbuttonLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                          juce::ComboBox& box)
{
    WidgetDrawing::drawComboBox (g, width, height, box, WidgetDrawing::ComboStyle::cyanArrow);
}

juce::Font TextbuttonLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return WidgetDrawing::comboBoxFont (box);
}

void TextbuttonLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    WidgetDrawing::drawShapedLabel (g, label, *this, WidgetDrawing::LabelShape::wideCorners);
}

void TextbuttonLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                              float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::textbutton, juce::Colour (WidgetDrawing::Colours::cyan));
}
