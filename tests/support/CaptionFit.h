#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// A value row's caption between its step buttons reads whole on one line, clear of both buttons, at
// its table's size `tableHeight`; smaller only where its own text would come within a quarter of its
// height of a button at that size, and then not much smaller than the room allows. A caption that
// shrinks for a neighbour's sake, or runs under a button, fails.
inline void expectCaptionFitsItsOwnRoom (const juce::Label& caption, const juce::Component& del,
                                         const juce::Component& add, float tableHeight)
{
    const auto font = caption.getFont();
    const auto text = caption.getText();
    const auto what = caption.getName() + " \"" + text + "\" at " + caption.getBounds().toString();
    const auto room = (float)(add.getX() - del.getRight());
    const auto width = font.getStringWidthFloat (text) * font.getHorizontalScale();
    const auto area = caption.getBorderSize().subtractedFrom (caption.getBounds()).toFloat();

    EXPECT_FALSE (text.containsChar ('\n')) << what;
    EXPECT_LE (font.getHeight(), tableHeight + 0.001f) << what;
    EXPECT_LE (width, area.getWidth()) << what;
    EXPECT_GE (area.getCentreX() - width / 2, (float)del.getRight()) << what;
    EXPECT_LE (area.getCentreX() + width / 2, (float)add.getX()) << what;
    if (font.getHeight() < tableHeight - 0.001f)
    {
        const auto atTable = font.withHeight (tableHeight).getStringWidthFloat (text);
        EXPECT_GT (atTable + 0.5f * tableHeight, room) << what << " shrinks though it fits at " << tableHeight;
        EXPECT_GE (width, 0.75f * room) << what << " shrinks further than its room needs";
    }
}
