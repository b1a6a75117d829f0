#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

struct _XDisplay;

// A program window seen through a connection of the test's own to its X server, the way another
// program sees it.
class WindowProbe
{
public:
    // Connects to the named display, or to the one DISPLAY names.
    explicit WindowProbe (juce::Component& window, const char* displayName = nullptr);
    ~WindowProbe();

    _XDisplay* display() const noexcept { return connection; }
    // The native window; the framework makes it anew when the window's style changes.
    unsigned long handle() const;
    bool isViewable() const;
    // The window's size as the server has it, at its position on the root.
    juce::Rectangle<int> serverBounds() const;
    // The window's pixels as the server holds them (what the screen shows); null when it is not viewable.
    juce::Image capture() const;
    // A resize request of another program.
    void requestSize (int width, int height) const;

    // Waits until the server's size differs from before's and the window has taken it on, and then
    // until the check holds. It goes by the server's notices about the window, never by time: each round
    // lets the framework take in what it was sent, and a round that leaves nothing to do waits for the
    // next notice. False after that many rounds, or when no notice comes at all.
    bool waitForNewSize (juce::Rectangle<int> before, std::function<bool()> check, int rounds = 64) const;

    // Runs the message loop until the server has a notice on this connection for the window, or another
    // event on it (one of those already read counts too); the time bound only ends a wait for a notice
    // that never comes.
    bool awaitEvent() const;

private:
    // The framework's paint timer can take events off its connection without waking its event loop,
    // which then sees them only with the next event; a harmless message is that next event.
    void wakeTheFramework() const;

    juce::Component& window;
    _XDisplay* connection = nullptr;

    JUCE_DECLARE_NON_COPYABLE (WindowProbe)
};
