/*
 * Holds, as constant arrays, the scale names of two keyboard families, the twelve pitch-class
 * names, the 128 program names and the Ibis surface's default controller numbers, so a test can
 * compare a page's tables with them entry by entry. Each std::array's declared size is the count
 * its table must have: too many entries fail to compile, but too few leave trailing null pointers
 * or zeros without any error, so a size and its list must change together. The two scale lists
 * hold the same seventeen names except in three places: index 5 reads "Blues1" in keyboardScales
 * and "Blues" in heronScales, and indices 12 and 15 hold "HarMonic Minor" and "Hungarian Minor" in
 * swapped order. The Heron list is offset by one, so value 1 is index 0 ("OFF") and value 17 is
 * index 16 ("Egypt"). Spelling and case are kept exactly, since any change alters what a
 * comparison expects.
 */
#pragma once

#include <array>

// The controllers' name lists as the controllers document them, written out here so that a test
// compares a page's table with them whole rather than with itself.
namespace ControllerNameLists
{
// Pipit and Osprey keyboard scales, index 0 to 16.
constexpr std::array<const char*, 17> keyboardScales{
    "OFF",         "China1", "China2", "Japan1",         "Japan2", "Blues1",   "Blues2",          "Bebop", "Whole Tone",
    "Middle East", "Dorian", "Lydian", "HarMonic Minor", "Minor",  "Phrygian", "Hungarian Minor", "Egypt"};

// Heron keyboard scales, values 1 to 17.
constexpr std::array<const char*, 17> heronScales{
    "OFF",         "China1", "China2", "Japan1",          "Japan2", "Blues",    "Blues2",         "Bebop", "Whole Tone",
    "Middle East", "Dorian", "Lydian", "Hungarian Minor", "Minor",  "Phrygian", "HarMonic Minor", "Egypt"};

// Sharps only, with no flat spellings and no octave number. Index n names the note n semitones
// above C, so 1 gives "C#", 7 gives "G" and 11 gives "B".
constexpr std::array<const char*, 12> pitchClasses{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Programs 0 to 127.
constexpr std::array<const char*, 128> programs{"Acoustic Grand Piano",
                                                "Bright Acoustic Piano",
                                                "Electric Grand Piano",
                                                "Honky-tonk Piano",
                                                "Rhodes Piano",
                                                "Chorused Piano",
                                                "Harpsichord",
                                                "Clavichord",
                                                "Celesta",
                                                "Glockenspiel",
                                                "Music box",
                                                "Vibraphone",
                                                "Marimba",
                                                "Xylophone",
                                                "Tubular Bell",
                                                "Dulcimer",
                                                "Drawbar Organ",
                                                "Percussive Organ",
                                                "Rock Organ",
                                                "Church Organ",
                                                "Reed Organ",
                                                "Accordion",
                                                "Harmonica",
                                                "Tango Accordion",
                                                "Acoustic Guitar (nylon)",
                                                "Acoustic Guitar (steel)",
                                                "Electric Guitar (jazz)",
                                                "Electric Guitar (clean)",
                                                "Electric Guitar (muted)",
                                                "Overdriven Guitar",
                                                "Distortion Guitar",
                                                "Guitar Harmonics",
                                                "Acoustic Bass",
                                                "Electric Bass(finger)",
                                                "Electric Bass (pick)",
                                                "Fretless Bass",
                                                "Slap Bass 1",
                                                "Slap Bass 2",
                                                "Synth Bass 1",
                                                "Synth Bass 2",
                                                "Violin",
                                                "Viola",
                                                "Cello",
                                                "Contrabass",
                                                "Tremolo Strings",
                                                "Pizzicato Strings",
                                                "Orchestral Harp",
                                                "Timpani",
                                                "String Ensemble 1",
                                                "String Ensemble 2",
                                                "Synth Strings 1",
                                                "Synth Strings 2",
                                                "Choir Aahs",
                                                "Voice Oohs",
                                                "Synth Voice",
                                                "Orchestra Hit",
                                                "Trumpet",
                                                "Trombone",
                                                "Tuba",
                                                "Muted Trumpet",
                                                "French Horn",
                                                "Brass Section",
                                                "Synth Brass 1",
                                                "Synth Brass 2",
                                                "Soprano Sax",
                                                "Alto Sax",
                                                "Tenor Sax",
                                                "Baritone Sax",
                                                "Oboe",
                                                "English Horn",
                                                "Bassoon",
                                                "Clarinet",
                                                "Piccolo",
                                                "Flute",
                                                "Recorder",
                                                "Pan Flute",
                                                "Bottle Blow",
                                                "Shakuhachi",
                                                "Whistle",
                                                "Ocarina",
                                                "Lead 1 (square)",
                                                "Lead 2 (sawtooth)",
                                                "Lead 3 (calliope lead)",
                                                "Lead 4 (chiff lead)",
                                                "Lead 5 (charang)",
                                                "Lead 6 (voice)",
                                                "Lead 7 (fifths)",
                                                "Lead 8 (bass+lead)",
                                                "Pad 1 (new age)",
                                                "Pad 2 (warm)",
                                                "Pad 3 (polysynth)",
                                                "Pad 4 (choir)",
                                                "Pad 5 (bowed)",
                                                "Pad 6 (metallic)",
                                                "Pad 7 (halo)",
                                                "Pad 8 (sweep)",
                                                "FX 1 (rain)",
                                                "FX 2 (soundtrack)",
                                                "FX 3 (crystal)",
                                                "FX 4 (atmosphere)",
                                                "FX 5 (brightness)",
                                                "FX 6 (goblins)",
                                                "FX 7 (echoes)",
                                                "FX 8 (sci-fi)",
                                                "Sitar",
                                                "Banjo",
                                                "Shamisen",
                                                "Koto",
                                                "Kalimba",
                                                "Bagpipe",
                                                "Fiddle",
                                                "Shanai",
                                                "Tinkle Bell",
                                                "Agogo",
                                                "Steel Drums",
                                                "Woodblock",
                                                "Taiko Drum",
                                                "Melodic Tom",
                                                "Synth Drum",
                                                "Reverse Cymbal",
                                                "Guitar Fret Noise",
                                                "Breath Noise",
                                                "Seashore",
                                                "Bird Tweet",
                                                "Telephone Ring",
                                                "Helicopter",
                                                "Applause",
                                                "Gunshot"};

// The Ibis surface's default assignments, in each group's order.
constexpr std::array<int, 8> ibisFaderCCs{88, 89, 90, 98, 99, 100, 101, 102};
// Knobs take 59 to 63 and then 75 to 77, not one unbroken run, so a knob's number cannot be worked
// out by adding its index to a base; it has to be read from this list. Index k is the k-th knob in
// the group's order, as with the other three groups.
constexpr std::array<int, 8> ibisKnobCCs{59, 60, 61, 62, 63, 75, 76, 77};
// Function keys take 41 and then 44 to 50, so the gap after the first key again rules out
// computing a number from an index.
constexpr std::array<int, 8> ibisFunctionKeyCCs{41, 44, 45, 46, 47, 48, 49, 50};
// Knob switches skip 82 and 84. Across the four eight-entry groups and ibisDawKeys no number
// appears twice, so each number names one control among all five lists.
constexpr std::array<int, 8> ibisKnobSwitchCCs{78, 79, 80, 81, 83, 85, 86, 87};
// Pairs a DAW key's id with its default controller number.
struct NamedCC
{
    // Points at a string literal, so comparing it with other text needs a comparison of contents;
    // == on two char pointers compares addresses.
    const char* id;
    // The controller number as a plain int, in the 0 to 127 range of the values listed.
    int cc;
};
// Thirty-five entries, six to a line over five lines plus a last line of five, with numbers rising
// in list order from 3 to 114 and every id distinct. The outer double braces are needed because
// std::array wraps a plain array and each entry is itself a braced pair. An entry left off would
// still compile and leave a final {nullptr, 0}, so the count in the type must follow the list.
constexpr std::array<NamedCC, 35> ibisDawKeys{{
    {"Function", 3}, {"Track", 9},    {"Pan", 12},     {"EQ", 13},      {"Send", 14},     {"Plugin", 15},
    {"Inst", 16},    {"S Clear", 17}, {"M Clear", 18}, {"Read", 19},    {"Write", 20},    {"Touch", 21},
    {"Latch", 22},   {"Trim", 23},    {"Group", 24},   {"Flip", 25},    {"Global", 26},   {"Shift", 27},
    {"Option", 28},  {"Control", 29}, {"Alt", 30},     {"Rec", 31},     {"Select", 35},   {"Undo", 103},
    {"Save", 104},   {"Cancel", 105}, {"Enter", 106},  {"Cursor", 107}, {"Scroll", 108},  {"Zoom", 109},
    {"Master", 110}, {"Marker", 111}, {"Nudge", 112},  {"Bank", 113},   {"Channel", 114},
}};
} // namespace ControllerNameLists
