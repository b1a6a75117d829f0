#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The size limits of a window with a native frame, as the desktop's window manager must know them.
// On X11 the framework tells the window manager a minimum reduced by the frame and no aspect ratio
// (and rewrites that on every configure event), so a drag of the frame or a resize request from
// another program could leave them; there the program tells them itself. Elsewhere (Windows) the
// framework applies the window's constrainer while the frame is dragged, and this does nothing.
namespace WindowManagerLimits
{
// Hands the constrainer's limits of the window's content to the window manager. Call it after every
// change of the window's peer, bounds or constrainer.
void apply (juce::ResizableWindow& window, const juce::ComponentBoundsConstrainer& limits);

// True while the window manager shows the window maximised in both directions, or the window is in
// the framework's full-screen state.
bool isMaximised (juce::ResizableWindow& window);
} // namespace WindowManagerLimits
