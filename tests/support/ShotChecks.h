#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Checks of what a snapshot shows, for the screenshot tests.

// The visible labels with text under `scope` whose text makes no difference to the snapshot (`shot`
// is of the whole of `root` at its size): painted again without its text, the label's place looks the
// same, so the text is left unpainted, painted over or outside the picture.
inline juce::StringArray unreadLabels (juce::Component& root, juce::Component& scope, const juce::Image& shot)
{
    juce::StringArray missing;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        if (!c.isVisible())
            return;
        if (auto* label = dynamic_cast<juce::Label*> (&c);
            label != nullptr && label->getText().trim().isNotEmpty() && !label->getLocalBounds().isEmpty())
        {
            const auto area = root.getLocalArea (label, label->getLocalBounds()).getIntersection (shot.getBounds());
            const auto text = label->getText();
            label->setText ({}, juce::dontSendNotification);
            const auto without = root.createComponentSnapshot (area, true, 1.0f);
            label->setText (text, juce::dontSendNotification);
            bool differs = false;
            for (int y = 0; y < area.getHeight() && !differs; ++y)
                for (int x = 0; x < area.getWidth() && !differs; ++x)
                    differs = shot.getPixelAt (area.getX() + x, area.getY() + y) != without.getPixelAt (x, y);
            if (!differs)
                missing.add (label->getName() + " \"" + text + "\"");
        }
        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (scope);
    return missing;
}

// The share of sampled pixels of `area` (in the images' coordinates) that differ between two shots.
inline float differingShare (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());
    int differing = 0, sampled = 0;
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
        {
            ++sampled;
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++differing;
        }
    return sampled == 0 ? 0.0f : (float)differing / (float)sampled;
}
