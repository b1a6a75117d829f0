#include <gtest/gtest.h>

#include "Pages/Kestrel/Model/KestrelNames.h"

using KestrelNames::nameAt;
using KestrelNames::NameTable;

namespace
{
constexpr NameTable allTables[] = {NameTable::ScaleNames,      NameTable::VoiceNames,       NameTable::NoteNames,
                                   NameTable::PianoKeyNames,   NameTable::ProgramSlotNames, NameTable::ArpeggiatorModes,
                                   NameTable::ArpeggiatorRates};
} // namespace

TEST (KestrelNames, TablesHaveTheirSizesAndNothingOutside)
{
    const int sizes[] = {21, 212, 128, 88, 17, 7, 8};
    for (size_t i = 0; i < std::size (allTables); ++i)
    {
        const auto table = allTables[i];
        SCOPED_TRACE ((int)i);
        EXPECT_EQ (KestrelNames::tableSize (table), sizes[i]);
        EXPECT_TRUE (nameAt (sizes[i] - 1, table).isNotEmpty());
        for (int outside :
             {-1, sizes[i], sizes[i] + 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
            EXPECT_EQ (nameAt (outside, table), juce::String()) << outside;
    }
}

TEST (KestrelNames, EntriesAsTheDeviceSpellsThem)
{
    struct Case
    {
        NameTable table;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {NameTable::ScaleNames, 0, "OFF"},
        {NameTable::ScaleNames, 12, "HarMonic Minor"},
        {NameTable::ScaleNames, 20, "Western US"},
        {NameTable::VoiceNames, 0, "Grand Piano"},
        {NameTable::VoiceNames, 130, "Trumpet"},
        {NameTable::VoiceNames, 131, "Trumpet"},
        {NameTable::VoiceNames, 132, "Flugel Horn "},
        {NameTable::VoiceNames, 168, "Saw Lead "},
        {NameTable::VoiceNames, 176, "Bass & Lead"},
        {NameTable::VoiceNames, 211, "Xun"},
        {NameTable::NoteNames, 0, "C-1"},
        {NameTable::NoteNames, 1, "C#-1"},
        {NameTable::NoteNames, 11, "B-1"},
        {NameTable::NoteNames, 12, "C0"},
        {NameTable::NoteNames, 60, "C4"},
        {NameTable::NoteNames, 69, "A4"},
        {NameTable::NoteNames, 127, "G9"},
        {NameTable::PianoKeyNames, 0, "A0"},
        {NameTable::PianoKeyNames, 1, "A#0"},
        {NameTable::PianoKeyNames, 3, "C1"},
        {NameTable::PianoKeyNames, 39, "C4"},
        {NameTable::PianoKeyNames, 87, "C8"},
        {NameTable::ProgramSlotNames, 0, "P0"},
        {NameTable::ProgramSlotNames, 9, "P9"},
        {NameTable::ProgramSlotNames, 16, "P16"},
        {NameTable::ArpeggiatorModes, 0, "Up"},
        {NameTable::ArpeggiatorModes, 4, "Played"},
        {NameTable::ArpeggiatorModes, 6, "Mutate"},
        {NameTable::ArpeggiatorRates, 0, "1/4"},
        {NameTable::ArpeggiatorRates, 7, "1/32T"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (nameAt (c.index, c.table), juce::String (c.expected)) << (int)c.table << " " << c.index;
}

TEST (KestrelNames, NoteNamesUseSharpsOnly)
{
    for (int n = 0; n < 128; ++n)
    {
        const auto name = nameAt (n, NameTable::NoteNames);
        EXPECT_FALSE (name.containsChar ('b')) << name;
        if (n >= 21 && n < 21 + 88)
        {
            EXPECT_EQ (nameAt (n - 21, NameTable::PianoKeyNames), name);
        }
    }
}
