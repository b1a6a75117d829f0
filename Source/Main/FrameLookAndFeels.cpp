/*
 * Paints popup menus in PopupLF's look: a translucent black fill and a thin outline in the text
 * colour. Each separator is a one-pixel red line at the row separatorRow picks. A highlighted item
 * gets an opaque fill with white text, and WidgetDrawing then paints the item's content. Each menu
 * window fades in and is handed to RepaintWhatItCovered as it opens.
 */
#include "FrameLookAndFeels.h"

#include "Widgets/RepaintWhatItCovered.h"
#include "Widgets/WidgetDrawing.h"

#include <cmath>

int PopupLF::separatorRow (int itemHeight)
{
    // Example: a 9-pixel item gives nearbyint(4.0) = 4. jlimit keeps the row between 0 and the
    // item height.
    const auto cut = (int)std::nearbyint (itemHeight * 0.5 - 0.5);
    return juce::jlimit (0, itemHeight, cut);
}

void PopupLF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xd9000000));
    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8)0x99));
    g.drawRect (0, 0, width, height, 1);
}

void PopupLF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                 bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                 const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                 const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // The row is measured inside the item after 5 pixels are trimmed from each side, and only
        // one pixel row is filled.
        r.removeFromTop (separatorRow (r.getHeight()));
        g.setColour (juce::Colour (0xffff0000));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    const auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    if (isHighlighted && isActive)
    {
        // withAlpha(1.0f) makes the highlight opaque whatever alpha the colour holds.
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId).withAlpha (1.0f));
        g.fillRect (r);
        g.setColour (juce::Colour (0xffffffff));
    }
    else
    {
        // Inactive items draw their text at half the colour's alpha.
        g.setColour (textColour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    // The side inset is a twentieth of the item width, capped at 5: a 60-pixel-wide item is inset
    // 3 pixels on each side.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);
    WidgetDrawing::drawPopupMenuItemContent (*this, g, r, isTicked, hasSubMenu, text, shortcutKeyText, icon, false);
}

void PopupLF::preparePopupMenuWindow (juce::Component& window)
{
    // The window fades in over 80 milliseconds.
    juce::Desktop::getInstance().getAnimator().fadeIn (&window, 80);
    RepaintWhatItCovered::watch (window);
}
