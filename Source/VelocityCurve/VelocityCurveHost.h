#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Link/LinkHost.h"

// What the velocity-curve window needs of the program: the device link's view of it (model, product
// id, ports, page blocks, the curve points), the language, and the controller's input.
class VelocityCurveHost
{
public:
    virtual ~VelocityCurveHost() = default;

    virtual LinkHost& link() = 0;
    virtual bool isChinese() const = 0;
    // Starts the controller's input, so the answers to what is sent next are heard (a no-op while it runs).
    virtual void startInput() = 0;
    // Gives the dialog the frame's look; a change of model closes it with the frame's other dialogs.
    virtual void adoptDialog (juce::DialogWindow& dialog) = 0;
};
