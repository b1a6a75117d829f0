#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The device selector's look: highlighted controller models take their family colour.
// menuGreyStyle 1 greys the menu; menuAccentStyle 1 highlights in red-orange instead of cyan.
class ComboboxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ComboboxLookAndFeel() = default;

    int menuAccentStyle = 0;
    int menuGreyStyle = 0;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    // A closed menu leaves no picture of itself behind on the window under it.
    void preparePopupMenuWindow (juce::Component& window) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    // Two thirds of the box's height: the framework's 16 points in the device selector's 24 pixels at
    // the design size, and growing with the window from there.
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboboxLookAndFeel)
};
