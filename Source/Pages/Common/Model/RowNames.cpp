#include "RowNames.h"

namespace PageKit
{
RowNames RowNames::sectionWide (const juce::String& knob, const juce::String& value, const juce::String& section)
{
    RowNames n;
    n.names.fill (section);
    n[Member::knob] = knob;
    n[Member::value] = value;
    return n;
}

RowNames RowNames::stemmed (const juce::String& knob, const juce::String& stem, bool channel)
{
    RowNames n;
    n[Member::knob] = knob;
    n[Member::value] = stem + "font";
    n[Member::caption] = stem + "Text";
    n[Member::minimum] = stem + "Text1";
    n[Member::maximum] = stem + (channel ? "Text16" : "Text127");
    n[Member::add] = stem + "Add";
    n[Member::del] = stem + "Del";
    return n;
}

RowNames RowNames::withTexts (const juce::String& add, const juce::String& del) const
{
    auto n = *this;
    n.addText = add;
    n.delText = del;
    return n;
}
} // namespace PageKit
