#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A window of ours that closes over another leaves its last picture on the screen until the window
// under it paints that area again. The system's notice to do so can lie unread until the next event
// (a pointer move), so the user clicks on a page that still looks covered: when a watched window
// hides or goes, every other window of the program repaints the area it covered at once.
namespace RepaintWhatItCovered
{
// Watches the window for as long as it lives.
void watch (juce::Component& window);
} // namespace RepaintWhatItCovered
