#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dialogs this program opened and may still hold. A change of model closes them, and only them;
// windows the framework or the system owns are left alone.
class OpenDialogs
{
public:
    void add (juce::Component* dialog);
    // Closes every dialog still open, asynchronously so no caller's stack frame loses its window.
    void closeAll();

private:
    juce::Array<juce::Component::SafePointer<juce::Component>> dialogs;
};
