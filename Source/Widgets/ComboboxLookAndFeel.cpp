/*
 * Sends a device selector's drawing callbacks to the shared WidgetDrawing painters: white-arrow
 * combo boxes, elliptical labels, cyan knobs and grey title bars. Its popup menus get their own
 * background and frame and are watched by RepaintWhatItCovered. They take their item colours from
 * the public menuGreyStyle and menuAccentStyle fields, which are read each time an item is
 * painted, so a change shows in the next menu drawn.
 */
#include "ComboboxLookAndFeel.h"

#include "RepaintWhatItCovered.h"
#include "WidgetDrawing.h"

void ComboboxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // The fill goes first so that the one-pixel frame drawn next lies on top of it along the
    // edges.
    g.fillAll (juce::Colour (WidgetDrawing::Colours::menuBackground));
    // The frame takes the context's current colour, black at the start of a menu's paint.
    g.drawRect (0, 0, width, height, 1);
}

void ComboboxLookAndFeel::preparePopupMenuWindow (juce::Component& window)
{
    // The framework calls this for each popup window this look creates, so every such menu is
    // watched.
    RepaintWhatItCovered::watch (window);
}

void ComboboxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                             bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                             const juce::String& text, const juce::String& shortcutKeyText,
                                             const juce::Drawable* icon, const juce::Colour* textColour)
{
    WidgetDrawing::MenuItemColours itemColours{juce::Colour (WidgetDrawing::Colours::cyan),
                                               juce::Colour (WidgetDrawing::Colours::black),
                                               juce::Colour (WidgetDrawing::Colours::menuBackground), std::nullopt};
    // Set before the branches below, because the grey branch copies normalText into the colours it
    // rebuilds.
    if (menuGreyStyle == 1)
        itemColours.normalText = juce::Colour (0xffa7a7a7);

    // Precedence: a model family colour wins over both styles, then the grey style, then the
    // red-orange accent. With both fields at 1 and an item that is not a model name, grey applies
    // and the accent is ignored.
    if (auto family = WidgetDrawing::modelFamilyColour (text))
        itemColours.highlightFill = *family;
    else if (menuGreyStyle == 1)
        itemColours = {juce::Colour (0xff616161), juce::Colour (0xfffffefe), itemColours.normalFill,
                       itemColours.normalText};
    else if (menuAccentStyle == 1)
        itemColours.highlightFill = juce::Colour (WidgetDrawing::Colours::redOrange);

    // Painted three times over, which makes the antialiased edges denser.
    for (int pass = 0; pass < 3; ++pass)
        WidgetDrawing::drawPopupMenuItem (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu,
                                          text, shortcutKeyText, icon, textColour, itemColours, true, true);
}

void ComboboxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox& box)
{
    WidgetDrawing::drawComboBox (g, width, height, box, WidgetDrawing::ComboStyle::whiteArrow);
}

juce::Font ComboboxLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return juce::Font ((float)box.getHeight() * (2.0f / 3.0f));
}

void ComboboxLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    WidgetDrawing::drawShapedLabel (g, label, *this, WidgetDrawing::LabelShape::ellipse);
}

void ComboboxLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // Cyan is fixed here, with no alternate accent as in ChannelSliderLookAndFeel.
    WidgetDrawing::drawKnob (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider,
                             WidgetDrawing::Knobs::combobox, juce::Colour (WidgetDrawing::Colours::cyan));
}

void ComboboxLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                      int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                      bool drawTitleTextOnLeft)
{
    WidgetDrawing::drawGreyTitleBar (window, g, w, h, titleSpaceX, titleSpaceW, icon, drawTitleTextOnLeft);
}
