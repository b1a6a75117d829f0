#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Link/LinkedPage.h"
#include "Pages/Common/PageContext.h"

#include <functional>
#include <optional>

// What the frame calls on every editor page. A page sees the frame only through its PageContext.
class EditorPage : public juce::Component, public LinkedPage
{
public:
    // Finds the frame's glow pictures over the device picture by name.
    using FrameGlowFinder = std::function<juce::Array<juce::Component*> (const juce::String& name)>;

    explicit EditorPage (PageContext& contextToUse) : context (contextToUse) {}

    // Re-captions the page for the current translation.
    virtual void refreshTexts() = 0;

    // Called once after the page is made: the page keeps what it needs to light the frame's glows
    // when one of its sections is selected from the page itself.
    virtual void connectFrameGlows (const FrameGlowFinder&) {}
    // The user chose this outline on the device picture; false when the page has no such section.
    virtual bool selectSectionByOutline (const juce::String& /*outline*/) { return false; }
    // True while the outline's section is selected.
    virtual bool isSectionSelected (const juce::String& /*outline*/) const { return false; }
    // True when the outline's hover glow stays lit as the pointer leaves it.
    virtual bool keepsHoverGlow (const juce::String& /*outline*/) const { return false; }
    // The page's height against the window's while the page folds with its modes; nothing: the frame's own.
    virtual std::optional<double> pageHeightFactor() const { return std::nullopt; }
    // Where the page's view goes back to when the frame finds it scrolled to `viewY` in a window
    // `frameWidth` wide; nothing while any position is fine.
    virtual std::optional<int> limitedViewY (int /*frameWidth*/, int /*viewY*/) const { return std::nullopt; }

    PageContext& context;
};
