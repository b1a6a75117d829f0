#pragma once

#include "TextFit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// Checks of what a snapshot shows, for the screenshot tests.

// True when `area` of root looks different once `change` is made (`undo` puts it back). Both looks are
// painted alike, area by area: a page's scaled pictures need not come out to the pixel as in a shot of
// the whole.
inline bool changesTheShot (juce::Component& root, juce::Rectangle<int> area, const std::function<void()>& change,
                            const std::function<void()>& undo)
{
    if (area.isEmpty())
        return false;
    const auto with = root.createComponentSnapshot (area, true, 1.0f);
    change();
    const auto without = root.createComponentSnapshot (area, true, 1.0f);
    undo();
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            if (with.getPixelAt (x, y) != without.getPixelAt (x, y))
                return true;
    return false;
}

// The visible labels with text under `scope` whose text makes no difference to the snapshot (`shot`
// is of the whole of `root` at its size): painted again without its text, the label's place looks the
// same, so the text is left unpainted, painted over or outside the picture. With `seen` (in root's
// coordinates, e.g. what a viewport shows) only the labels wholly inside it count. Texts under `scope`
// that are painted but cut (shortened, or running out of their place) count too.
inline juce::StringArray unreadLabels (juce::Component& root, juce::Component& scope, const juce::Image& shot,
                                       std::optional<juce::Rectangle<int>> seen = std::nullopt)
{
    juce::StringArray missing;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        // The scope is what the shot is of, shown or not (a page waits hidden until the frame shows it).
        if (&c != &scope && !c.isVisible())
            return;
        if (auto* label = dynamic_cast<juce::Label*> (&c);
            label != nullptr && label->getText().trim().isNotEmpty() && !label->getLocalBounds().isEmpty())
        {
            const auto area = root.getLocalArea (label, label->getLocalBounds()).getIntersection (shot.getBounds());
            if (seen.has_value() && !seen->contains (root.getLocalArea (label, label->getLocalBounds())))
                return;
            const auto text = label->getText();
            if (!changesTheShot (
                    root, area, [&] { label->setText ({}, juce::dontSendNotification); },
                    [&] { label->setText (text, juce::dontSendNotification); }))
                missing.add (label->getName() + " \"" + text + "\"");
        }
        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (scope);
    for (const auto& cut : findCutTexts (scope))
        missing.add (cut.path + " \"" + cut.text + "\" " + cut.what);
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
        // The scope is what the shot is of, shown or not (a page waits hidden until the frame shows it).
        if (&c != &scope && !c.isVisible())
            return;
        // Buttons without a text, and picture buttons (which never draw their text), may be clear areas
        // laid over a picture on purpose.
        auto* button = dynamic_cast<juce::Button*> (&c);
        if (dynamic_cast<juce::ImageButton*> (&c) != nullptr)
            button = nullptr;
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
            if (!changesTheShot (
                    root, area, [&] { c.setVisible (false); }, [&] { c.setVisible (true); }))
                missing.add (c.getName() + " " + c.getComponentID());
            return; // a control paints its own parts
        }
        // A copy: a page may reorder its children when one is hidden and shown again.
        const auto children = c.getChildren();
        for (auto* child : children)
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
