#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VelocityCurveHost;
class Window3Component;

// Opens the velocity-curve window for the frame, one at a time, as a modal dialog that owns
// its content; the dialog is among those a change of model closes.
class VelocityCurveDialog
{
public:
    explicit VelocityCurveDialog (VelocityCurveHost& host);
    ~VelocityCurveDialog();

    // Opens a new window in place of any still open.
    void open();
    void close();
    // A curve reply may have changed the points; the open window's graph shows them.
    void curvesMayHaveChanged();

    Window3Component* window() const;

private:
    VelocityCurveHost& host;
    juce::Component::SafePointer<juce::DialogWindow> dialog;

    JUCE_DECLARE_NON_COPYABLE (VelocityCurveDialog)
};
