#pragma once

#include "RowTable.h"

// What a value label shows for a value, by its row's text rule.
namespace PageKit
{
struct ShownText
{
    enum class Kind
    {
        unchanged, // the rule shows nothing for this value: the label keeps its text
        text,
        colour
    };

    Kind kind = Kind::unchanged;
    juce::String text;
    juce::uint32 colour = 0;
};

// `chinese` picks the rule's Chinese word key; `shift` is added to a name rule's index for the
// values 0..shiftLimit (a second page of pads, say).
ShownText textOf (const TextRule& rule, int v, bool chinese = false, int shift = 0);

// MIDI notes 0..127 by sharp pitch name and octave ("C-1" .. "G9"); empty outside.
juce::String noteName (int note);
// "PAD1" .. "PAD16"; empty outside.
juce::String padName (int pad);
} // namespace PageKit
