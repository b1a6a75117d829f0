/*
 * Checks the lookup of the name tables: each table's size, an empty String for any index outside
 * it, chosen entries spelt exactly, and whole lists for scales, voices and arpeggiator modes and
 * rates. Note names are checked to use sharps only and to match the piano-key names shifted by 21.
 * The expected texts keep duplicates, odd capitals and trailing blanks, so any change to a table's
 * content or order fails here.
 */
#include <gtest/gtest.h>

#include "Pages/Kestrel/Model/KestrelNames.h"

#include <vector>

using KestrelNames::nameAt;
using KestrelNames::NameTable;

namespace
{
// Its order must match the sizes array in the first test, which is indexed in parallel with it.
constexpr NameTable allTables[] = {NameTable::ScaleNames,      NameTable::VoiceNames,       NameTable::NoteNames,
                                   NameTable::PianoKeyNames,   NameTable::ProgramSlotNames, NameTable::ArpeggiatorModes,
                                   NameTable::ArpeggiatorRates};
} // namespace

TEST (KestrelNames, TablesHaveTheirSizesAndNothingOutside)
{
    // Sizes in the same order as allTables: 21 scales, 212 voices, 128 notes, 88 keys, 17 program
    // slots, 7 modes and 8 rates.
    const int sizes[] = {21, 212, 128, 88, 17, 7, 8};
    for (size_t i = 0; i < std::size (allTables); ++i)
    {
        const auto table = allTables[i];
        SCOPED_TRACE ((int)i);
        EXPECT_EQ (KestrelNames::tableSize (table), sizes[i]);
        // The last index in range must have a name, so a table is shown to be filled right up to
        // its stated size.
        EXPECT_TRUE (nameAt (sizes[i] - 1, table).isNotEmpty());
        // Covers the indices just past both ends and the int extremes. Each must give an empty
        // String rather than an entry.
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
    // Includes entries the device spells oddly: the capital M at scale 12, "Trumpet" at both 130
    // and 131, and trailing blanks at voices 132 and 168. Note 0 is "C-1" and 60 is "C4", and
    // piano key 0 is "A0".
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
    // The message names the table and the index of a failing entry.
    for (const auto& c : cases)
        EXPECT_EQ (nameAt (c.index, c.table), juce::String (c.expected)) << (int)c.table << " " << c.index;
}

TEST (KestrelNames, NoteNamesUseSharpsOnly)
{
    for (int n = 0; n < 128; ++n)
    {
        const auto name = nameAt (n, NameTable::NoteNames);
        // No note name may contain a lowercase 'b', so a flat spelling anywhere in the 128 fails.
        EXPECT_FALSE (name.containsChar ('b')) << name;
        // MIDI notes 21 to 108 are the 88 piano keys. For example, note 60 "C4" must equal key 39
        // "C4".
        if (n >= 21 && n < 21 + 88)
        {
            EXPECT_EQ (nameAt (n - 21, NameTable::PianoKeyNames), name);
        }
    }
}

// Whole lists, so a swapped or misspelt entry anywhere shows: the texts are the device's own,
// duplicates and trailing blanks included.
TEST (KestrelNames, ListsHoldEveryEntryInOrder)
{
    // clang-format off
    const std::vector<const char*> scales = {
        /*   0 */ "OFF", "China1", "China2", "Japan1", "Japan2", "Blues1", "Blues2",
        /*   7 */ "Bebop", "Whole Tone", "Middle East", "Dorian", "Lydian", "HarMonic Minor", "Minor",
        /*  14 */ "Phrygian", "Hungarian Minor", "Egypt", "Vapour", "Diminished Seventh", "Island", "Western US",
    };
    // 212 entries, matching the voice table's size. The comments give the index that starts each
    // row.
    const std::vector<const char*> voices = {
        /*   0 */ "Grand Piano", "Grand Piano 2", "Grand Piano 3", "Grand Piano 4", "Dyno E.Piano",
        /*   5 */ "Dyno E.Piano 4", "Elec.Grand 80", "A200 E.Piano", "A200 E.Piano 2", "FM E.Piano DX",
        /*  10 */ "FM E.Piano SA", "FM EP Soft", "FM EP Hard", "E.Piano", "E.Piano 2",
        /*  15 */ "E.Piano 3", "E.Piano 4", "E.Piano 5", "60's E.Piano", "Detuned EP",
        /*  20 */ "Detuned EP 2", "Detuned EP 3", "Harpsichord", "Harpsichord 2", "Clavinet",
        /*  25 */ "Celesta", "Glockenspiel", "Music Box", "Music Box 2", "Vibraphone",
        /*  30 */ "Vibraphone 2", "Marimba", "Marimba 2", "Xylophone", "Tubular Bell",
        /*  35 */ "Tinkle Bell", "Hammond Organ", "Hammond Organ 2", "Percussive Organ", "Rock Organ",
        /*  40 */ "Church Organ", "Church Organ 2", "Organ 109", "60's Organ", "Even Bar",
        /*  45 */ "Organ Bass", "Organ", "Detuned Organ", "Rotary Organ", "Rotary Organ 2",
        /*  50 */ "Reed Organ", "French Accordion", "Harmonica", "Bandoneon", "Nylon Guitar",
        /*  55 */ "Nylon Guitar 2", "Ukulele", "Steel Guitar", "Steel Guitar 2", "12 String Guitar",
        /*  60 */ "12 String Guitar 2", "Santur", "Santur 2", "Mandolin", "Jazz Guitar",
        /*  65 */ "Hawaiian Guitar", "Clean Guitar", "Clean Guitar 2", "Chorus Guitar", "Chorus Guitar 2",
        /*  70 */ "Muted E.Guitar", "Funk Guitar", "Overdrive Guitar", "Overdrive Guitar 2", "Distortion Guitar",
        /*  75 */ "Guitar Harmonics", "Guitar Feedback", "E-Bass", "E-Bass 2", "Acoustic Bass",
        /*  80 */ "Fingered Bass", "Fingered Bass 2", "Picked Bass", "Picked Bass 2", "Picked Bass 3",
        /*  85 */ "Fretless Bass", "Slap Bass", "Slap Bass 2", "Slap Bass 3", "Atmosphere",
        /*  90 */ "TB303 Bass", "Tekno Bass", "Tekno Bass 2", "Seq 303 Overdrive", "Seq 303",
        /*  95 */ "Reso SH Bass", "Modular Bass 2", "Seq Bass", "Analog Bass", "Rubber Bass",
        /* 100 */ "SH101 Bass", "SH101 Bass 2", "Synth Bass", "Synth Bass 2", "Synth Bass 3",
        /* 105 */ "Synth Bass 4", "Synth Bass 5", "Synth Bass 6", "Synth Bass 7", "Smooth Bass",
        /* 110 */ "Violin", "Viola", "Cello", "Contrabass", "Tremolo Strings",
        /* 115 */ "Pizzico Strings", "Harp", "Classic String+Pad", "String Ensemble", "Classic Poly Synth",
        /* 120 */ "Orchestra", "Slow String Ensemble", "OB String", "Synth Strings", "Synth Strings 2",
        /* 125 */ "Synth Strings 3", "Choir Aahs", "Rotary String", "Voice Oohs", "Synth Voice",
        /* 130 */ "Trumpet", "Trumpet", "Flugel Horn ", "Bright Trumpet", "Muted Trumpet",
        /* 135 */ "Muted Trumpet 2", "Trombone", "Tuba", "French Horns", "Brass Section",
        /* 140 */ "Brass Section 2", "M12 Brass", "Synth Brass", "Synth Brass 2", "Synth Brass 3",
        /* 145 */ "Synth Brass 4", "Soprano Sax", "Soprano Sax 2", "Alto Sax", "Alto Sax 2",
        /* 150 */ "Tenor Sax", "Breathy Tenor", "Baritone Sax", "Baritone Sax 2", "English Horn",
        /* 155 */ "English Horn 2", "Bassoon", "Clarinet", "Bass Clarinet", "Oboe",
        /* 160 */ "Piccolo", "Flute", "Recorder", "Pan Flute", "Bottle Blow",
        /* 165 */ "Whistle", "Ocarina", "OB Lead", "Saw Lead ", "Square Lead",
        /* 170 */ "Chiffer Lead", "Square Wave", "Sine Wave", "Saw Wave", "Solo Syn.Vox",
        /* 175 */ "5th Saw Wave", "Bass & Lead", "Soft Pad", "OBX Softpad", "Hook",
        /* 180 */ "K500 Bell", "Fantasia Pad", "Syn.Calliope", "Bow.Glass Pad", "Soundtrack",
        /* 185 */ "Warm Pad", "Polysyn.Pad", "Space Vox Pad", "Halo Pad", "Sweep Pad",
        /* 190 */ "Brightness", "Goblin", "Echo Drops", "Echo Pan", "Star Theme",
        /* 195 */ "Sitar", "Banjo", "Shamisen", "Koto", "Taisho Koto",
        /* 200 */ "Kalimba", "Bagpipe", "Qudi", "Bangdi", "Bawu",
        /* 205 */ "Hulusi", "DongXiao", "Erhu", "Matouqin", "Guzheng",
        /* 210 */ "Suona", "Xun",
    };
    // clang-format on
    const std::vector<const char*> arpeggiatorModes = {"Up", "Down", "Excl", "Incl", "Played", "Random", "Mutate"};
    const std::vector<const char*> arpeggiatorRates = {"1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T"};
    // Pairs each table with its expected list. Notes, piano keys and program slots are checked by
    // the tests above rather than listed here.
    const std::pair<NameTable, const std::vector<const char*>*> lists[] = {
        {NameTable::ScaleNames, &scales},
        {NameTable::VoiceNames, &voices},
        {NameTable::ArpeggiatorModes, &arpeggiatorModes},
        {NameTable::ArpeggiatorRates, &arpeggiatorRates},
    };
    for (auto& [table, names] : lists)
    {
        // ASSERT ends the test on a size mismatch, before the per-entry checks can add a failure
        // for every shifted entry.
        ASSERT_EQ (KestrelNames::tableSize (table), (int)names->size()) << (int)table;
        for (size_t i = 0; i < names->size(); ++i)
            EXPECT_EQ (nameAt ((int)i, table), juce::String ((*names)[i])) << (int)table << " " << i;
    }
}
