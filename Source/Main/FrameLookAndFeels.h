#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The preset list's context-menu look: translucent black, thin outline, red separator, opaque highlight.
class PopupLF final : public juce::LookAndFeel_V4
{
public:
    PopupLF() = default;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void preparePopupMenuWindow (juce::Component& window) override;

    // The row of a separator item that is painted red, relative to the item's top.
    static int separatorRow (int itemHeight);
};
