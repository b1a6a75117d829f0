/*
 * Forwards each override to a WidgetDrawing helper: toggle buttons and grey-ring tick boxes,
 * cyan-highlighted popup menus, wide combo boxes, ellipse labels, the orange scale knob and a grey
 * window title bar.
 */
#include "ScaleSliderLookAndFeel.h"

#include "WidgetDrawing.h"

void ScaleSliderLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted,
                                               bool isDown)
{
    // Passes itself as the look-and-feel that the helper draws with.
    WidgetDrawing::drawToggleButton (*this, g, button, isHighlighted, isDown);
}

void ScaleSliderLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                          bool ticked, bool, bool, bool)
{
    // Only the box and its tick state reach the helper; it is not told the enabled, highlighted or
    // pressed state.
    WidgetDrawing::drawGreyRingTickBox (g, x, y, w, h, ticked);
}

void ScaleSliderLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                const juce::String& text, const juce::String& shortcutKeyText,
                                                const juce::Drawable* icon, const juce::Colour* textColour)
{
    // Palette: cyan highlight, black highlighted text, menuBackground for items and no optional
    // fourth colour. Unlike the Rate look, the last flag here is true.
    WidgetDrawing::drawPopupMenuItem (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                                      shortcutKeyText, icon, textColour,
                                      {juce::Colour (WidgetDrawing::Colours::cyan),
                                       juce::Colour (WidgetDrawing::Colours::black),
                                       juce::Colour (WidgetDrawing::Colours::menuBackground), std::nullopt},
                                      false, true);
}

void ScaleSliderLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                           juce::ComboBox& box)
{
    // The pressed state and button geometry are unused, and wideBox selects the combo layout.
    WidgetDrawing::drawComboBox (g, width, height, box, WidgetDrawing::ComboStyle::wideBox);
}

void ScaleSliderLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Labels are drawn as ellipses, compared with the narrow corners used by the Number and
    // Sliderto looks.
    WidgetDrawing::drawShapedLabel (g, label, *this, WidgetDrawing::LabelShape::ellipse);
}

void ScaleSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // The knob accent is a fixed orange, whatever colours the slider has.
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::scale, juce::Colour (WidgetDrawing::Colours::orange));
}

void ScaleSliderLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                         int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                         bool drawTitleTextOnLeft)
{
    // Every title bar argument, including the optional icon, is passed through unchanged.
    WidgetDrawing::drawGreyTitleBar (window, g, w, h, titleSpaceX, titleSpaceW, icon, drawTitleTextOnLeft);
}
