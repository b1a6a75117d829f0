#pragma once

#include <juce_core/juce_core.h>

// The names the Kestrel page shows in place of numbers: scales, onboard voices, notes, piano keys,
// pad program slots and the arpeggiator's orders and rates. A value is used directly as the index.
namespace KestrelNames
{
enum class NameTable
{
    ScaleNames,
    VoiceNames,
    NoteNames,
    PianoKeyNames,
    ProgramSlotNames,
    ArpeggiatorModes,
    ArpeggiatorRates
};

int tableSize (NameTable table) noexcept;

// The entry at index, or an empty text when index lies outside the table.
juce::String nameAt (int index, NameTable table);
} // namespace KestrelNames
