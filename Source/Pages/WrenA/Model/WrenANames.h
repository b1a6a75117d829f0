#pragma once

#include <juce_core/juce_core.h>

// The Wren A page's name tables. Every lookup gives an empty text outside its table, so a value from
// a dump or a preset never reads past a table.
namespace WrenANames
{
// Keyboard scales 1..15 ("OFF" first).
juce::String scaleName (int value);
// MIDI notes 0..127 by sharp pitch name and octave ("C-1" .. "G9").
juce::String noteName (int note);
// The velocity curves 0..4 of byte 0.
juce::String curveName (int value);
// "PAD1" .. "PAD16".
juce::String padName (int pad);
} // namespace WrenANames
