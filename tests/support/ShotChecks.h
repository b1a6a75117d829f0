#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// Checks of what a snapshot shows, for the screenshot tests.

// The visible labels with text under `scope` whose text makes no difference to the snapshot (`shot`
// is of the whole of `root` at its size): painted again without its text, the label's place looks the
// same, so the text is left unpainted, painted over or outside the picture. With `seen` (in root's
// coordinates, e.g. what a viewport shows) only the labels wholly inside it count.
inline juce::StringArray unreadLabels (juce::Component& root, juce::Component& scope, const juce::Image& shot,
                                       std::optional<juce::Rectangle<int>> seen = std::nullopt)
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
            if (seen.has_value() && !seen->contains (root.getLocalArea (label, label->getLocalBounds())))
                return;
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

// The visible sliders, captioned buttons and choice boxes under `scope` that make no difference to the snapshot
// (`shot` is of the whole of `root` at its size): hidden, their place looks the same, so they are left
// unpainted, painted over or laid outside the picture. `seen` as for unreadLabels.
inline juce::StringArray unpaintedControls (juce::Component& root, juce::Component& scope, const juce::Image& shot,
                                            std::optional<juce::Rectangle<int>> seen = std::nullopt)
{
    juce::StringArray missing;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        if (!c.isVisible())
            return;
        // Buttons without a text may be clear areas laid over a picture on purpose.
        auto* button = dynamic_cast<juce::Button*> (&c);
        const bool control = dynamic_cast<juce::Slider*> (&c) != nullptr ||
                             dynamic_cast<juce::ComboBox*> (&c) != nullptr ||
                             (button != nullptr && button->getButtonText().trim().isNotEmpty());
        if (control && &c != &scope && !c.getLocalBounds().isEmpty())
        {
            if (seen.has_value() && !seen->contains (root.getLocalArea (&c, c.getLocalBounds())))
                return;
            const auto area = root.getLocalArea (&c, c.getLocalBounds()).getIntersection (shot.getBounds());
            if (area.isEmpty())
            {
                missing.add (c.getName() + " outside the picture");
                return;
            }
            c.setVisible (false);
            const auto without = root.createComponentSnapshot (area, true, 1.0f);
            c.setVisible (true);
            bool differs = false;
            for (int y = 0; y < area.getHeight() && !differs; ++y)
                for (int x = 0; x < area.getWidth() && !differs; ++x)
                    differs = shot.getPixelAt (area.getX() + x, area.getY() + y) != without.getPixelAt (x, y);
            if (!differs)
                missing.add (c.getName() + " " + c.getComponentID());
            return; // a control paints its own parts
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

// What a page's viewport shows of it, in root's coordinates.
inline juce::Rectangle<int> seenOf (juce::Component& root, juce::Component& page)
{
    auto* view = page.findParentComponentOfClass<juce::Viewport>();
    return view != nullptr ? root.getLocalArea (view, view->getLocalBounds())
                           : root.getLocalArea (&page, page.getLocalBounds());
}

// Both checks of a frame shot over the part of the page it shows; empty when all is painted.
inline juce::String unpaintedOnPage (juce::Component& root, juce::Component& page, const juce::Image& shot)
{
    const auto seen = seenOf (root, page);
    auto missing = unreadLabels (root, page, shot, seen);
    missing.addArray (unpaintedControls (root, page, shot, seen));
    return missing.joinIntoString (", ");
}
