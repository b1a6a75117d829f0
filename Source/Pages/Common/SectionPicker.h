#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <set>
#include <optional>

// Which section a press on one of a page's widgets selects, and which widgets turn the page's view
// under the mouse wheel. Filled while the page builds its widgets.
class SectionPicker
{
public:
    // `region` numbers the widget's place within its section as the page's selection rules count it.
    struct Pick
    {
        int section, region;
    };

    void add (const juce::Component& c, int section, int region) { picks[&c] = {section, region}; }
    std::optional<Pick> pickOf (const juce::Component* c) const
    {
        const auto found = picks.find (c);
        return found == picks.end() ? std::nullopt : std::optional<Pick> (found->second);
    }

    void scrollsView (const juce::Component& c) { scrolling.insert (&c); }
    bool doesScrollView (const juce::Component* c) const { return scrolling.count (c) > 0; }

private:
    std::map<const juce::Component*, Pick> picks;
    std::set<const juce::Component*> scrolling;
};
