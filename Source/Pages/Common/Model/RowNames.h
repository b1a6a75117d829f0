#pragma once

#include <juce_core/juce_core.h>

#include <array>

// What a page calls the widgets of its value rows. The pages' pointer handlers and the controllers'
// own editors know the widgets by these names, and the step buttons by their id texts (never drawn).
namespace PageKit
{
// A value row's widgets, in the order the page builds them.
enum class Member
{
    knob,
    value,
    caption,
    minimum,
    maximum,
    add,
    del
};
constexpr int memberCount = 7;

struct RowNames
{
    std::array<juce::String, memberCount> names; // empty: the kit's own name
    juce::String addText, delText;               // the step buttons' id texts; empty: none

    const juce::String& operator[] (Member m) const { return names[(size_t)m]; }
    juce::String& operator[] (Member m) { return names[(size_t)m]; }

    // The knob and the value label by names of their own, every other widget by the section's.
    static RowNames sectionWide (const juce::String& knob, const juce::String& value, const juce::String& section);
    // Every widget by the stem the row's names share: value label stem "font", caption stem "Text",
    // ends stem "Text1" and stem "Text16" (a channel) or "Text127", steps stem "Add" and "Del".
    static RowNames stemmed (const juce::String& knob, const juce::String& stem, bool channel);

    // The small keyboards' channel row: "<prefix>keyboard_slider_ch", its steps "<prefix>keyboard_slider_add"
    // and "..._del", their texts without the prefix.
    static RowNames keyboardChannel (const juce::String& prefix);
    // A joystick's or touch pad's control ("XCC", "YCH" ...): the knob `knobPrefix` and the stem `stemPrefix`
    // and the control, the steps' texts "TouchPad_slider_" and the control.
    static RowNames padControl (const juce::String& knobPrefix, const juce::String& stemPrefix,
                                const juce::String& control, bool channel);

    RowNames withTexts (const juce::String& add, const juce::String& del) const;
    // The step buttons' id texts are their names.
    RowNames textsAsNames() const { return withTexts ((*this)[Member::add], (*this)[Member::del]); }
};

// A page's names by section and row.
using RowNaming = RowNames (*) (int section, int row);
} // namespace PageKit
