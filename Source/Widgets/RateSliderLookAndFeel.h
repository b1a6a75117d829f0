/*
 * Declares a V4 look-and-feel that overrides menu items, combo boxes, the combo font and rotary
 * sliders; each definition forwards to WidgetDrawing.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Orange-accented menus and combo boxes, and the arpeggiator rate knob.
class RateSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    RateSliderLookAndFeel() = default;

    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    // The button position and pressed parameters only match the V4 signature; the definition
    // ignores them.
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    // The combo text font is overridden alongside drawComboBox so that both come from
    // WidgetDrawing.
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateSliderLookAndFeel)
};
