/*
 * A LookAndFeel_V4 subclass whose overrides only choose shared WidgetDrawing painters and their
 * styles. Anything it does not override is drawn by V4 as usual. Its one piece of state,
 * textEditorStyle, is read at every paint, so a change shows when the editor next repaints.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Outlined text buttons, cyan-accented menus and combo boxes, rounded labels and text editors.
// textEditorStyle 1 gives text editors a fixed corner and a thick white outline.
class TextbuttonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    TextbuttonLookAndFeel() = default;

    // Only the value 1 is tested. Every other value gives a width-based corner and the thin
    // outline that changes with focus and has a bevel.
    int textEditorStyle = 0;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown) override;
    void drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool isHighlighted, bool isDown) override;
    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    // Copying is disabled, and the leak detector counts live instances in debug builds.
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextbuttonLookAndFeel)
};
