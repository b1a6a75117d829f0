/*
 * Turns a stored value into the text the page shows for it, choosing by NameTable. Scales, voices
 * and the arpeggiator's orders and rates come from fixed string arrays. Notes, piano keys and pad
 * program slots are computed. tableSize gives each table's entry count, and nameAt checks the
 * index against that count before reading. As a result, any value outside a table yields an empty
 * string rather than a read past an array.
 */
#include "KestrelNames.h"

#include "Pages/Common/Model/RowText.h"

#include <array>
#include <iterator>

namespace KestrelNames
{
namespace
{
// Spellings (capitals, duplicates, trailing blanks) are the device's own and are shown as they are.
// clang-format off
constexpr const char* scaleNames[] = {
    /*  0 */ "OFF", "China1", "China2", "Japan1", "Japan2", "Blues1", "Blues2",
    /*  7 */ "Bebop", "Whole Tone", "Middle East", "Dorian", "Lydian", "HarMonic Minor", "Minor",
    /* 14 */ "Phrygian", "Hungarian Minor", "Egypt", "Vapour", "Diminished Seventh", "Island", "Western US",
};

// Indexed by the value of the button's Voice variant, whose row allows 0-211, so the 212 entries
// cover every value that row can hold.
constexpr const char* voiceNames[] = {
    /*   0 */ "Grand Piano", "Grand Piano 2", "Grand Piano 3", "Grand Piano 4", "Dyno E.Piano", "Dyno E.Piano 4", "Elec.Grand 80", "A200 E.Piano", "A200 E.Piano 2", "FM E.Piano DX",
    /*  10 */ "FM E.Piano SA", "FM EP Soft", "FM EP Hard", "E.Piano", "E.Piano 2", "E.Piano 3", "E.Piano 4", "E.Piano 5", "60's E.Piano", "Detuned EP",
    /*  20 */ "Detuned EP 2", "Detuned EP 3", "Harpsichord", "Harpsichord 2", "Clavinet", "Celesta", "Glockenspiel", "Music Box", "Music Box 2", "Vibraphone",
    /*  30 */ "Vibraphone 2", "Marimba", "Marimba 2", "Xylophone", "Tubular Bell", "Tinkle Bell", "Hammond Organ", "Hammond Organ 2", "Percussive Organ", "Rock Organ",
    /*  40 */ "Church Organ", "Church Organ 2", "Organ 109", "60's Organ", "Even Bar", "Organ Bass", "Organ", "Detuned Organ", "Rotary Organ", "Rotary Organ 2",
    /*  50 */ "Reed Organ", "French Accordion", "Harmonica", "Bandoneon", "Nylon Guitar", "Nylon Guitar 2", "Ukulele", "Steel Guitar", "Steel Guitar 2", "12 String Guitar",
    /*  60 */ "12 String Guitar 2", "Santur", "Santur 2", "Mandolin", "Jazz Guitar", "Hawaiian Guitar", "Clean Guitar", "Clean Guitar 2", "Chorus Guitar", "Chorus Guitar 2",
    /*  70 */ "Muted E.Guitar", "Funk Guitar", "Overdrive Guitar", "Overdrive Guitar 2", "Distortion Guitar", "Guitar Harmonics", "Guitar Feedback", "E-Bass", "E-Bass 2", "Acoustic Bass",
    /*  80 */ "Fingered Bass", "Fingered Bass 2", "Picked Bass", "Picked Bass 2", "Picked Bass 3", "Fretless Bass", "Slap Bass", "Slap Bass 2", "Slap Bass 3", "Atmosphere",
    /*  90 */ "TB303 Bass", "Tekno Bass", "Tekno Bass 2", "Seq 303 Overdrive", "Seq 303", "Reso SH Bass", "Modular Bass 2", "Seq Bass", "Analog Bass", "Rubber Bass",
    /* 100 */ "SH101 Bass", "SH101 Bass 2", "Synth Bass", "Synth Bass 2", "Synth Bass 3", "Synth Bass 4", "Synth Bass 5", "Synth Bass 6", "Synth Bass 7", "Smooth Bass",
    /* 110 */ "Violin", "Viola", "Cello", "Contrabass", "Tremolo Strings", "Pizzico Strings", "Harp", "Classic String+Pad", "String Ensemble", "Classic Poly Synth",
    /* 120 */ "Orchestra", "Slow String Ensemble", "OB String", "Synth Strings", "Synth Strings 2", "Synth Strings 3", "Choir Aahs", "Rotary String", "Voice Oohs", "Synth Voice",
    /* 130 */ "Trumpet", "Trumpet", "Flugel Horn ", "Bright Trumpet", "Muted Trumpet", "Muted Trumpet 2", "Trombone", "Tuba", "French Horns", "Brass Section",
    /* 140 */ "Brass Section 2", "M12 Brass", "Synth Brass", "Synth Brass 2", "Synth Brass 3", "Synth Brass 4", "Soprano Sax", "Soprano Sax 2", "Alto Sax", "Alto Sax 2",
    /* 150 */ "Tenor Sax", "Breathy Tenor", "Baritone Sax", "Baritone Sax 2", "English Horn", "English Horn 2", "Bassoon", "Clarinet", "Bass Clarinet", "Oboe",
    /* 160 */ "Piccolo", "Flute", "Recorder", "Pan Flute", "Bottle Blow", "Whistle", "Ocarina", "OB Lead", "Saw Lead ", "Square Lead",
    /* 170 */ "Chiffer Lead", "Square Wave", "Sine Wave", "Saw Wave", "Solo Syn.Vox", "5th Saw Wave", "Bass & Lead", "Soft Pad", "OBX Softpad", "Hook",
    /* 180 */ "K500 Bell", "Fantasia Pad", "Syn.Calliope", "Bow.Glass Pad", "Soundtrack", "Warm Pad", "Polysyn.Pad", "Space Vox Pad", "Halo Pad", "Sweep Pad",
    /* 190 */ "Brightness", "Goblin", "Echo Drops", "Echo Pan", "Star Theme", "Sitar", "Banjo", "Shamisen", "Koto", "Taisho Koto",
    /* 200 */ "Kalimba", "Bagpipe", "Qudi", "Bangdi", "Bawu", "Hulusi", "DongXiao", "Erhu", "Matouqin", "Guzheng",
    /* 210 */ "Suona", "Xun",
};

// clang-format on

constexpr const char* arpeggiatorModes[] = {"Up", "Down", "Excl", "Incl", "Played", "Random", "Mutate"};
// Eight rates, indices 0-7, the same span as the arpeggiator Rate row's range.
constexpr const char* arpeggiatorRates[] = {"1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T"};

// These counts are pinned so that adding or dropping an entry fails to compile. The 21 scales
// cover the Scale row's 0-20.
static_assert (std::size (scaleNames) == 21);
static_assert (std::size (voiceNames) == 212);

// Notes cover MIDI 0-127. Piano key k is note k + 21, so the 88 keys run from note 21 to note 108.
// Program slots are 17 names, "P0" to "P16".
constexpr int noteCount = 128, pianoKeyCount = 88, firstPianoNote = 21, programSlotCount = 17;
} // namespace

// The array tables take their counts from std::size, so they follow any edit to the lists. The
// computed tables use the fixed counts above.
int tableSize (NameTable table) noexcept
{
    switch (table)
    {
    case NameTable::ScaleNames:
        return (int)std::size (scaleNames);
    case NameTable::VoiceNames:
        return (int)std::size (voiceNames);
    case NameTable::NoteNames:
        return noteCount;
    case NameTable::PianoKeyNames:
        return pianoKeyCount;
    case NameTable::ProgramSlotNames:
        return programSlotCount;
    case NameTable::ArpeggiatorModes:
        return (int)std::size (arpeggiatorModes);
    case NameTable::ArpeggiatorRates:
        return (int)std::size (arpeggiatorRates);
    }
    // Reached only for a value outside the enum. The count of 0 then makes nameAt return empty for
    // every index.
    return 0;
}

juce::String nameAt (int index, NameTable table)
{
    // The bounds check runs before any array access. For example, index 212 in VoiceNames or -1 in
    // any table returns an empty string.
    if (index < 0 || index >= tableSize (table))
        return {};

    switch (table)
    {
    case NameTable::ScaleNames:
        return scaleNames[index];
    case NameTable::VoiceNames:
        return voiceNames[index];
    case NameTable::NoteNames:
        return PageKit::noteName (index);
    case NameTable::PianoKeyNames:
        // Shifts the key index onto note numbers: index 0 names note 21, and index 87 names note
        // 108.
        return PageKit::noteName (index + firstPianoNote);
    case NameTable::ProgramSlotNames:
        // The slot number is used unchanged, so index 3 gives "P3".
        return "P" + juce::String (index);
    case NameTable::ArpeggiatorModes:
        return arpeggiatorModes[index];
    case NameTable::ArpeggiatorRates:
        return arpeggiatorRates[index];
    }
    return {};
}
} // namespace KestrelNames
