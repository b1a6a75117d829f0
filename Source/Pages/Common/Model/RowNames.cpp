/*
 * Builds the widget-name sets for value rows. Each builder fills a RowNames slot by slot. The
 * keyboard and pad builders start from stemmed and then set the step buttons' id texts through
 * withTexts, which returns a changed copy.
 */
#include "RowNames.h"

namespace PageKit
{
RowNames RowNames::sectionWide (const juce::String& knob, const juce::String& value, const juce::String& section)
{
    RowNames n;
    // Caption, ends and steps all take the section's name; the knob and value slots are
    // overwritten next.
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
    // With stem "Mod", a channel row's high end is "ModText16" and any other row's is
    // "ModText127".
    n[Member::maximum] = stem + (channel ? "Text16" : "Text127");
    n[Member::add] = stem + "Add";
    n[Member::del] = stem + "Del";
    return n;
}

RowNames RowNames::keyboardChannel (const juce::String& prefix)
{
    auto n = stemmed (prefix + "keyboard_slider_ch", prefix + "keyboard_slider_ch", true);
    n[Member::add] = prefix + "keyboard_slider_add";
    n[Member::del] = prefix + "keyboard_slider_del";
    return n.withTexts ("keyboard_slider_add", "keyboard_slider_del");
}

RowNames RowNames::padControl (const juce::String& knobPrefix, const juce::String& stemPrefix,
                               const juce::String& control, bool channel)
{
    return stemmed (knobPrefix + control, stemPrefix + control, channel)
        .withTexts ("TouchPad_slider_" + control + "Add", "TouchPad_slider_" + control + "Del");
}

RowNames RowNames::withTexts (const juce::String& add, const juce::String& del) const
{
    auto n = *this;
    n.addText = add;
    n.delText = del;
    return n;
}
} // namespace PageKit
