/*
 * Declares every value row of the Kestrel page in one constexpr table. Each row is built through
 * RowSpec's chained setters: section, caption, range and default text, plus steps, bound bytes,
 * value text, position and mode variants. Rows are grouped by section in the Section enum's order.
 * A lazily built Index records where each section's rows begin. sectionTable turns those start
 * positions into per-section row counts and hands them to PageKit with the table. baseName and
 * valueLabelName give the widget names of a section and of its value labels.
 */
#include "KestrelRows.h"

#include "KestrelNames.h"
#include "KestrelSettings.h"

namespace KestrelRows
{
namespace
{
using namespace PageKit;
using Names = KestrelNames::NameTable;
using Byte = KestrelSettings::GlobalByte;

// A name of one of the controller's name tables by its index.
template <Names table> juce::String nameIn (int i)
{
    // Adapts nameAt to a one-argument function with the table fixed at compile time, so names()
    // can take it as a plain function.
    return KestrelNames::nameAt (i, table);
}

// The word lists below are the entries words() shows for a row's value. Their order must follow
// the values the rows hold.
constexpr const char* modeWords[] = {"CC", "MCU", "HUI"};
constexpr const char* xKnobModeWords[] = {"Program", "MCU", "HUI"};
constexpr const char* standbyWords[] = {"OFF", "20 MIN", "30 MIN", "60 MIN"};
constexpr const char* partWords[] = {"Left Part", "Right Part", "ALL"};
constexpr const char* offOnWords[] = {"OFF", "ON"};
constexpr const char* clockWords[] = {"Internal", "USB", "MIDI In"};

// Shared by every 0-16 Channel row that shows it, so all those knobs word their values alike.
constexpr auto channel = numberOrWord ("Global");
// Colour rows show entries of the full 30-entry colourTable, though their own range stops at 26.
constexpr auto swatch = colours (colourTable.data(), (int)colourTable.size());

// Built in a constexpr function so that chineseWord can be overridden after numberOrWord has built
// the rule, while the table's initialiser stays constant.
constexpr TextRule aftertouchText()
{
    auto t = numberOrWord ("Touch Allocation", 0, -1, "CC");
    t.chineseWord = "touch Allocation";
    return t;
}

// A pedal's first knob: a program change step in program mode, a controller number in CC mode.
constexpr RowSpec pedalValue (const char* caption, int maximum, const char* first, int mode, int x)
{
    // All three pedal value rows share steps 0-128, per-page storage and two variants chosen by
    // `mode`. The Program variant has a maximum of 128 and shows "+/-" as its word; the CC#
    // variant has a maximum of 127 and shows a plain number. Only x differs between pedals, so the
    // rows line up at height 990.
    return RowSpec::value ((int)Section::pedals, caption, 0, maximum, first)
        .steps (0, 128)
        .byPage()
        .inModes (mode, {"Program", 128, numberOrWord ("+/-", 0, -1)}, {"CC#", 127, number()})
        .at (x, 990);
}

// Short int aliases of the sections, because RowSpec::value takes the section as an int and the
// table's lines stay narrow.
constexpr int xk = (int)Section::xKnob, tr = (int)Section::transport, at = (int)Section::afterTouch,
              pb = (int)Section::pitchBend, kn = (int)Section::knob, bu = (int)Section::button,
              fa = (int)Section::fader, gl = (int)Section::global, kb = (int)Section::keyboard,
              mo = (int)Section::modulation, xb = (int)Section::xBand, pa = (int)Section::pad,
              sl = (int)Section::splitLeftPart, sr = (int)Section::splitRightPart,
              ca = (int)Section::splitControlAssign, ar = (int)Section::arpeggiator;

// clang-format off
constexpr RowSpec table[] = {
    RowSpec::value (xk, "Mode", 0, 3, "Program").steps (1, 3).hide().shows (words (xKnobModeWords, 1, false)).at (100, 80, true).parts (-5, 50, -15),
    RowSpec::value (xk, "Color", 0, 26, nullptr).steps (1, 26).hide().shows (swatch).at (200, 80, true).parts (-5, 50, -15),

    RowSpec::value (tr, "Transport", 0, 6, "T1").steps (1, 6).byPage().shows (numbered ("T", 1, 8)).at (110, 80, true).parts (-5, 65, -20, 70),
    RowSpec::value (tr, "CC#", 0, 127, "12").byPage().shows (number()).at (215, 80, true),
    RowSpec::value (tr, "Channel", 0, 16, "Global").byPage().shows (channel).at (320, 80, true),

    RowSpec::value (at, "Touch Allocation", 0, 128, "touch Allocation").byPage().shows (aftertouchText()).at (100, 440).parts (-18, 80, -36, 96),

    RowSpec::value (pb, "Pitch Bend Range", 0, 11, "1").byPage().shows (number (1)).at (325, 440).parts (-20, 80, -38, 100),

    RowSpec::value (kn, "Mode", 0, 3, "CC").steps (1, 3).hide().shows (words (modeWords, 1, true)).at (530, 80, true).parts (-3, 52, -13),
    RowSpec::value (kn, "Knob", 0, 8, "K1").steps (1, 8).byPage().shows (numbered ("K", 1, 8)).at (640, 80, true).parts (-3, 52, -13),
    RowSpec::value (kn, "CC#", 0, 127, "12").byPage().shows (number()).at (750, 80, true).parts (-3, 52, -13),
    RowSpec::value (kn, "Channel", 0, 16, "Global").byPage().shows (channel).at (860, 80, true).parts (-3, 52, -13),
    RowSpec::value (kn, "Color", 0, 26, nullptr).steps (1, 26).hide().shows (swatch).at (970, 80, true).parts (-3, 52, -13),

    // In voice mode only the number and the voice show, moved to the left.
    RowSpec::value (bu, "Mode", 0, 3, "CC").steps (1, 3).hide().shows (words (modeWords, 1, true)).at (40, 280),
    RowSpec::value (bu, "Button", 0, 8, "B1").steps (1, 8).byPage().shows (numbered ("B", 1, 8)).at (150, 280).movedInMode (buttonVoiceMode, 235, 280),
    RowSpec::value (bu, "CC#", 0, 127, "12").byPage().shows (names (nameIn<Names::VoiceNames>, false)).at (260, 280)
        .inModes (buttonVoiceMode, {"CC#", 127, number()}, {"Voice", 211, names (nameIn<Names::VoiceNames>, false)}).movedInMode (buttonVoiceMode, 345, 280),
    RowSpec::value (bu, "Channel", 0, 16, "Global").byPage().shows (channel).at (370, 280),
    RowSpec::value (bu, "Color", 0, 26, nullptr).steps (1, 26).hide().shows (swatch).at (480, 280),

    RowSpec::value (fa, "Mode", 0, 3, "CC").steps (1, 3).hide().shows (words (modeWords, 1, true)).at (570, 260),
    RowSpec::value (fa, "Fader", 0, 8, "F1").steps (1, 8).byPage().shows (numbered ("F", 1, 8)).at (680, 260),
    RowSpec::value (fa, "CC#", 0, 127, "12").byPage().shows (number()).at (790, 260),
    RowSpec::value (fa, "Channel", 0, 16, "Global").byPage().shows (channel).at (900, 260),

    RowSpec::value (gl, "Channel", 0, 16, "1").steps (1, 16).hide().at (40, 803),
    RowSpec::value (gl, "Standby", 0, 3, "30 MIN").block (Byte::standbyByte).shows (words (standbyWords, 0, true)).at (85, 803),
    RowSpec::value (gl, "Bank MSB", 0, 127, "0").hide().block (Byte::bankMsbByte).shows (number()).at (250, 803),
    RowSpec::value (gl, "Bank LSB", 0, 127, "0").hide().block (Byte::bankLsbByte).shows (number()).at (355, 803),

    RowSpec::value (kb, "Channel", 0, 16, "Global").chinese ("channel").steps (1, 16).block (Byte::keyboardChannelByte).shows (number()).at (640, 630),
    RowSpec::value (kb, "Scale", 0, 20, "OFF").block (Byte::keyboardScaleByte).shows (names (nameIn<Names::ScaleNames>, true)).at (740, 630),

    RowSpec::value (mo, "CC#", 0, 127, "1").block (Byte::modulationControllerByte).shows (number()).at (45, 630),
    RowSpec::value (mo, "Channel", 0, 16, "Global").block (Byte::modulationChannelByte).shows (channel).at (155, 630),

    // Small knobs, so that the mode switch's title keeps clear of the channel's step button.
    RowSpec::value (xb, "CC#", 0, 128, "11").split (Byte::xBandLowByte, Byte::xBandHighByte).shows (numberOrWord ("OFF", 0, -1)).at (283, 630, true).parts (-3, 52, -13),
    RowSpec::value (xb, "Channel", 0, 16, "Global").block (Byte::xBandChannelByte).shows (channel).at (377, 630, true).parts (-3, 52, -13),

    RowSpec::value (pa, "Pad", 0, 8, "P1").steps (1, 8).byPage().shows (names (nameIn<Names::ProgramSlotNames>, true, 8)).at (590, 460),
    RowSpec::value (pa, "Note", 0, 127, "C#-1").byPage().shows (names (nameIn<Names::NoteNames>, true)).at (710, 460)
        .inModes (padControllerMode, {"Note", 127, names (nameIn<Names::NoteNames>, true)}, {"CC#", 127, number()}),
    RowSpec::value (pa, "Channel", 0, 16, "Global").byPage().shows (channel).at (830, 460),
    RowSpec::value (pa, "Color", 0, 26, nullptr).steps (1, 26).hide().shows (swatch).at (950, 460),

    // Two rows per pedal, the channel left of the value.
    pedalValue ("CC#", 127, "11", assignControllerMode, 210),
    RowSpec::value ((int)Section::pedals, "Channel", 0, 16, "Global").byPage().shows (channel).at (105, 990),
    pedalValue ("Program", 128, "+/-", progSwitchControllerMode, 545),
    RowSpec::value ((int)Section::pedals, "Channel", 0, 16, "Global").byPage().shows (channel).at (440, 990),
    pedalValue ("CC#", 127, "64", sustainControllerMode, 878),
    RowSpec::value ((int)Section::pedals, "Channel", 0, 16, "Global").byPage().shows (channel).at (773, 990),

    RowSpec::value (sl, "Channel", 0, 16, "Global").block (Byte::splitLeftChannelByte).shows (channel).at (385, 820),

    RowSpec::value (sr, "Split Point", 0, 87, "12").block (Byte::splitPointByte).shows (names (nameIn<Names::PianoKeyNames>, true)).at (535, 820).parts (-10, 68, -25, 80),
    RowSpec::value (sr, "Channel", 0, 16, "Global").block (Byte::splitRightChannelByte).shows (channel).at (645, 820),

    // Only the first assignment is stored; the others are shown for the wording.
    RowSpec::value (ca, "CONTROL ASSIGN", 0, 2, "Right Part").block (Byte::splitControlAssignByte).shows (words (partWords, 0, true)).at (797, 820).parts (0, 60, -15),
    RowSpec::value (ca, "Octave1", 0, 2, "Right Part").hide().shows (words (partWords, 0, true)).at (905, 820).parts (0, 60, -15),
    RowSpec::value (ca, "Transpose1", 0, 2, "Right Part").hide().shows (words (partWords, 0, true)).at (1013, 820).parts (0, 60, -15),
    RowSpec::value (ca, "Pitch Bend1", 0, 2, "Right Part").hide().shows (words (partWords, 0, true)).at (1121, 820).parts (0, 60, -15),
    RowSpec::value (ca, "Modulation1", 0, 2, "Right Part").hide().shows (words (partWords, 0, true)).at (1229, 820).parts (0, 60, -15),
    RowSpec::value (ca, "Arpeggiator1", 0, 2, "Right Part").hide().shows (words (partWords, 0, true)).at (1337, 820).parts (0, 60, -15),
    RowSpec::value (ca, "Chord1", 0, 2, "Right Part").hide().shows (words (partWords, 0, true)).at (1445, 820).parts (0, 60, -15),
    RowSpec::value (ca, "Sustain1", 0, 2, "Right Part").hide().shows (words (partWords, 0, true)).at (1553, 820).parts (0, 60, -15),
    RowSpec::value (ca, "Aftertouch1", 0, 2, "Right Part").hide().shows (words (partWords, 0, true)).at (1661, 820).parts (0, 60, -15),

    RowSpec::value (ar, "Swing", 50, 75, "OFF").plain().block (Byte::arpSwingByte).shows (numberOrWord ("OFF", 50, 0, "", "%", false)).at (50, 1155),
    RowSpec::value (ar, "Rate", 0, 7, "4/1").block (Byte::arpRateByte).shows (names (nameIn<Names::ArpeggiatorRates>, true)).at (160, 1155),
    RowSpec::value (ar, "Tempo", 0, 270, "120").split (Byte::arpTempoLowByte, Byte::arpTempoHighByte, 30).shows (number (30, "BPM")).at (270, 1155),
    RowSpec::value (ar, "Order", 0, 6, "Played").block (Byte::arpOrderByte).shows (names (nameIn<Names::ArpeggiatorModes>, true)).at (380, 1155),
    RowSpec::value (ar, "Octave", 0, 3, "1").block (Byte::arpOctaveByte).shows (number (1)).at (490, 1155),
    RowSpec::value (ar, "Gate", 0, 18, "50%").chinese ("gate").block (18, 1, 5).shows (number (1, "%", 5)).at (600, 1155).parts (-8, 65, -20, 76),
    RowSpec::value (ar, "Mutate", 0, 100, "0").block (19).shows (number()).at (710, 1155),
    RowSpec::value (ar, "Latch", 0, 1, "OFF").plain().block (20).shows (words (offOnWords, 0, false)).at (820, 1155),
    RowSpec::value (ar, "Clock", 0, 2, "Internal").block (21).shows (words (clockWords, 0, true)).at (930, 1155),
};
// clang-format on

constexpr const char* bases[sectionCount] = {
    "Kestrel_Xknob",      "Kestrel_Transport",     "Kestrel_AfterTouch",     "Kestrel_PitchBend",
    "Kestrel_Knob",       "Kestrel_Button",        "Kestrel_Fader",          "Kestrel_Global",
    "Kestrel_Keyboard",   "Kestrel_Modulation",    "Kestrel_Xband",          "Kestrel_Pad",
    "Kestrel_Pedals",     "Kestrel_SplitLeftPart", "Kestrel_SplitRightPart", "Kestrel_SplitControlAssign",
    "Kestrel_Arpeggiator"};

// first[s] is the table index of section s's first row. first[sectionCount] is the table size, so
// first[s + 1] - first[s] gives the count even for the last section. A section with no rows gets a
// count of 0. The scheme only holds while the table is sorted by section.
struct Index
{
    std::array<int, sectionCount + 1> first{};

    // Worked from the table: xKnob has 2 rows, transport 3 and afterTouch 1. That gives first[0] =
    // 0, first[1] = 2, first[2] = 5 and first[3] = 6.
    Index()
    {
        int s = 0;
        // For each row, fills every section number up to and including that row's section. Only
        // the first row of each section moves s forward, so later rows of the same section leave
        // the entries alone.
        for (int i = 0; i < (int)std::size (table); ++i)
            while (s <= table[i].section)
                first[(size_t)s++] = i;
        // Sections after the last row's section, and the sentinel, point at the table's end.
        while (s <= sectionCount)
            first[(size_t)s++] = (int)std::size (table);
    }
};

// Built on first use as a function-local static, which the language initialises exactly once.
const Index& index()
{
    static const Index i;
    return i;
}
} // namespace

// bases is listed in the Section enum's order, so the enum value indexes it directly.
const char* baseName (Section s)
{
    return bases[(size_t)s];
}

juce::String valueLabelName (const juce::String& base, int row)
{
    // Row 0 gives "base_font", row 1 "base_font2" and row 2 "base_font3". No name ends in
    // "_font1".
    return base + "_font" + (row > 0 ? juce::String (row + 1) : juce::String());
}

// Every section receives the same object, which holds all rows together with the per-section
// counts.
const PageKit::SectionTable& sectionTable (Section)
{
    // Computed once from the Index. Each count is the gap between neighbouring start indices, for
    // example 2 for xKnob and 3 for transport.
    static const auto sizes = []
    {
        std::array<int, sectionCount> n{};
        const auto& i = index();
        for (size_t s = 0; s < n.size(); ++s)
            n[s] = i.first[s + 1] - i.first[s];
        return n;
    }();
    // The table and sizes both have static storage, so the pointers kept here stay valid for as
    // long as the returned reference is used.
    static const PageKit::SectionTable sections{table, (int)std::size (table), sizes.data(), sectionCount};
    return sections;
}
} // namespace KestrelRows
