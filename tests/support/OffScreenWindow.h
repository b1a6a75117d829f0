#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Puts a component on the desktop as a window of its own beyond the screen's edge, for tests that send
// it pointer events through its window: the real pointer of the display the tests share, moved by other
// tests, never passes over it to mix its own moves into theirs.
inline void addToDesktopOffScreen (juce::Component& c)
{
    c.setTopLeftPosition (20000, 0);
    c.addToDesktop (0);
}
