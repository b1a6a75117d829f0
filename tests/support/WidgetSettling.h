#pragma once

#include "Widgets/SwitchButton.h"

#include <functional>

// True when every visible switch in `paintedArea` of the root (in the root's coordinates) has its
// thumb where its state puts it. A paint sends the thumbs on their way, so this tells when a second
// snapshot of that area shows them settled. For test programs that link the widgets.
inline bool switchesAtRest (juce::Component& root, juce::Rectangle<int> paintedArea)
{
    std::function<bool (juce::Component&)> atRest = [&] (juce::Component& c)
    {
        if (!c.isVisible())
            return true;
        if (auto* sw = dynamic_cast<jux::SwitchButton*> (&c))
        {
            const auto bounds = root.getLocalArea (sw->getParentComponent(), sw->getBounds());
            const auto rest = jux::SwitchButton::thumbBounds (sw->getWidth(), sw->getHeight(), sw->isVerticalSwitch(),
                                                              sw->getToggleState());
            if (bounds.intersects (paintedArea) && sw->getThumb().getBounds() != rest)
                return false;
        }
        for (auto* child : c.getChildren())
            if (!atRest (*child))
                return false;
        return true;
    };
    return atRest (root);
}
