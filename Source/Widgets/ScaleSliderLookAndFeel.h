/*
 * Declares a V4 look-and-feel that overrides seven drawing calls, from toggles and tick boxes to
 * menus, combo boxes, labels, knobs and document-window title bars. Each definition forwards to
 * WidgetDrawing.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Value labels in ellipses, grey-ring toggles and cyan-highlighted menus.
class ScaleSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ScaleSliderLookAndFeel() = default;

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown) override;
    // The enabled, highlighted and pressed parameters keep the V4 signature; the definition
    // ignores them.
    void drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool isHighlighted, bool isDown) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    // The definition ignores the button position and pressed state.
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    // Only document windows that use this look-and-feel get the grey title bar.
    void drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleSliderLookAndFeel)
};
