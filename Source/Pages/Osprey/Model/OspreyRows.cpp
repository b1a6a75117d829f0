/*
 * Describes every value row of the Osprey page in one compile-time table, grouped by section in
 * section order, and gives each section's base and group names. Each row is built by chaining
 * calls on a RowSpec: range and start text, step buttons, per-page storage, how the value is
 * shown, and where it sits on the design grid. The section sizes {2, 3, 3, 4, 4, 3, 2, 2, 4} add
 * up to the table's 27 rows. A section's row numbers count from its first entry, so the row
 * constants in the header depend on the order of the table's entries.
 */
#include "OspreyRows.h"

#include "OspreyNames.h"

namespace OspreyRows
{
namespace
{
using namespace PageKit;

// Short integer forms of the sections, so each table entry fits on one line.
constexpr int kb = (int)Section::keyboard, xk = (int)Section::xKnob, kn = (int)Section::knob,
              tr = (int)Section::transport, ck = (int)Section::controlKnobs, pd = (int)Section::pad,
              su = (int)Section::sustain, ex = (int)Section::expression, to = (int)Section::touch;

using OspreyNames::noteName;
using OspreyNames::programName;
using OspreyNames::scaleName;

// Word lists for the mode rows; each list's order must match the values its row steps through.
constexpr const char* xKnobModes[] = {"Program", "CC", "DAW"};
constexpr const char* transportModes[] = {"MCU", "HUI", "CC"};
constexpr const char* controlModes[] = {"Program", "CC"};

// The channel rows show this word at their start, as their start text "Global" says.
constexpr auto channelText = numberOrWord ("Global");

// Rows sit at (x, top) of the design grid; the keyboard's captions and step buttons sit 3 units wider.
constexpr RowSpec at (RowSpec r, int x, int top)
{
    // Every row except the keyboard's two goes through here, so those rows share one set of part
    // offsets.
    return r.at (x, top).parts (-3, 52, -13);
}
constexpr RowSpec cc (int section)
{
    // A controller row runs from 0 to 127, starts at "0" and shows the plain number.
    return RowSpec::value (section, "CC#", 0, 127, "0").shows (number());
}
constexpr RowSpec ch (int section)
{
    // A channel row runs from 0 to 16 and starts at "Global".
    return RowSpec::value (section, "Channel", 0, 16, "Global").shows (channelText);
}
constexpr RowSpec selector (int section, const char* caption, int count, const char* prefix, const char* first)
{
    // A chooser of which knob, button or pad the rows beside it edit. It steps from 1 to count, is
    // kept per page, and shows the prefix with the number. For example, the knob selector with
    // count 8 steps 1..8 and starts at "K1".
    return RowSpec::value (section, caption, 0, count, first)
        .steps (1, count)
        .byPage()
        .shows (numbered (prefix, 1, count));
}

// clang-format off
constexpr RowSpec table[] = {
    RowSpec::value (kb, "Scale", 0, 16, "OFF").block (75).shows (names (scaleName, true)).at (130, 45),
    RowSpec::value (kb, "Channel", 0, 16, "Global").steps (1, 16).chinese ("Channe1").block (73).shows (number()).at (235, 45),

    at (RowSpec::value (xk, "Mode", -1, 2, "CC").steps (0, 2).byPage().shows (words (xKnobModes, 0, true)), 417, 45),
    at (ch (xk).byPage(), 517, 45),
    at (cc (xk).byPage(), 617, 45),

    at (selector (kn, "Knob", 8, "K", "K1"), 743, 45),
    at (ch (kn).byPage(), 943, 45),
    at (cc (kn).byPage(), 843, 45),

    at (RowSpec::value (tr, "Mode", 2, 5, "MCU").steps (3, 5).block (5).shows (words (transportModes, 3, false)), 61, 215),
    at (selector (tr, "Button", 6, "B", "B1"), 161, 215),
    at (cc (tr).byPage(), 261, 215),
    at (ch (tr).byPage(), 361, 215),

    at (RowSpec::value (ck, "Mode", -1, 1, "CC").steps (0, 1).block (40).shows (words (controlModes, 0, true)), 573, 215),
    at (selector (ck, "Button", 8, "B", "B1"), 673, 215),
    at (cc (ck).byPage().inModes (controlCcMode, {"Program", -1, names (programName, true)}, {"CC#", -1, number()}), 773, 215),
    at (ch (ck).byPage(), 873, 215),

    at (selector (pd, "Pad", 8, "P", "P1"), 663, 445),
    at (RowSpec::value (pd, "Note", 0, 127, "0").byPage().inModes (padCcMode, {"Note", -1, names (noteName, false)}, {"CC#", -1, number()}), 773, 445),
    at (ch (pd).byPage(), 883, 445),

    at (cc (su).block (111), 65, 388),
    at (ch (su).block (112), 185, 388),
    at (cc (ex).block (113), 65, 530),
    at (ch (ex).block (114), 185, 530),

    at (RowSpec::value (to, "CC#", 0, 128, "0").split (116, 115).shows (numberOrWord ("Pitch", pitchBendValue, 0, "", "", false)), 341, 388),
    at (ch (to).block (117), 461, 388),
    at (cc (to).block (118), 341, 530),
    at (ch (to).block (119), 461, 530),
};
// clang-format on

constexpr int sectionSizes[sectionCount] = {2, 3, 3, 4, 4, 3, 2, 2, 4};
} // namespace

// Looks up the section's name, which prefixes the names of its components.
const char* baseName (Section s)
{
    static constexpr const char* bases[] = {"Osprey_Keyboard",  "Osprey_Xknob",        "Osprey_Knob",
                                            "Osprey_Transport", "Osprey_ControlKnobs", "Osprey_Pad",
                                            "Osprey_Sustain",   "Osprey_Expression",   "Osprey_TouchSliders"};
    // Adding a section without a name here fails to compile, instead of reading past the array.
    static_assert (std::size (bases) == sectionCount);
    return PageKit::nameAt (bases, s);
}

juce::String groupName (Section s)
{
    // The two pedals share one frame; the X knob's group is spelt with a capital K.
    if (s == Section::xKnob)
        return "Osprey_XKnob_combine";
    // Expression returns the sustain group, so both pedal sections answer to one name.
    if (s == Section::expression)
        return "Osprey_Sustain_combine";
    // Every other section's group is its base name with "_combine" added. For example, keyboard
    // gives "Osprey_Keyboard_combine".
    return juce::String (baseName (s)) + "_combine";
}

// Built at compile time, so a lookup pays no guard for a first use.
constexpr PageKit::SectionTable sections{table, sectionSizes};

// The section argument is ignored: every section gets the same whole table, and its sizes locate
// each section's rows.
const PageKit::SectionTable& sectionTable (Section)
{
    return sections;
}
} // namespace OspreyRows
