#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A press and release of the left button on the middle of the target, delivered through its window as
// the system delivers them. False when the target's window is not on the desktop or something else lies
// at that point.
inline bool pointerClick (juce::Component& target)
{
    auto* window = target.getTopLevelComponent();
    auto* peer = window->getPeer();
    const auto where = window->getLocalPoint (&target, target.getLocalBounds().getCentre());
    auto* hit = window->getComponentAt (where);
    if (peer == nullptr || hit == nullptr || (hit != &target && !target.isParentOf (hit)))
        return false;
    static juce::int64 time = juce::Time::currentTimeMillis();
    for (const bool down : {false, true, false})
        peer->handleMouseEvent (
            juce::MouseInputSource::InputSourceType::mouse, where.toFloat(),
            down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
    return true;
}

// A key pressed and released in the window, as the system delivers it to the component with the focus.
inline bool keyPress (juce::Component& window, const juce::KeyPress& key)
{
    auto* peer = window.getPeer();
    return peer != nullptr && peer->handleKeyPress (key);
}
