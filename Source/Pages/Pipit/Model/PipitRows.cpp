/*
 * Builds the Pipit page's rows as one flat table that is fixed at compile time. Each entry gives
 * the row's section, caption, range, first value text and place on the design grid. Most entries
 * also name the block byte they store into; entries marked byPage leave that byte to PipitLogic.
 * The entries of a section lie together and in section order, and sectionSizes cuts the table into
 * sections: 2+2+12+8+4+2 gives the 30 entries. The name functions give the component names that
 * the page's picker and pictures match against.
 */
#include "PipitRows.h"

#include "PipitNames.h"

namespace PipitRows
{
namespace
{
using namespace PageKit;

// Forwards to the shared scale table, so a scale value outside 0-16 shows an empty text.
juce::String scaleName (int i)
{
    return PipitNames::scaleName (i);
}

// The text rule of every channel row; these rows run 0-16 and start on the text Global.
constexpr auto channel = numberOrWord ("Global");

// Short section numbers that keep the table's section column narrow.
constexpr int kb = (int)Section::keyboard, xk = (int)Section::xKnob, tr = (int)Section::transport,
              kn = (int)Section::knob, to = (int)Section::touch, pe = (int)Section::pedal;

// A row's anchor is the top-left corner of its value label; the kit's place is 20 units higher.
constexpr RowSpec placed (RowSpec r, int x, int labelY)
{
    // Example: a value label at design y 70 gives the kit the place y 50.
    return r.at (x, labelY - 20);
}
// Rows under the transport move up with the lower sections while the transport is compact.
constexpr RowSpec lower (RowSpec r, int x, int labelY)
{
    // Rows under the transport get a second place for compact mode at the same x. Example: a knob
    // row with its label at y 690 sits at 670, and in compact mode at 670 - 318 = 352.
    return placed (r, x, labelY).movedInMode (compactMode, x, labelY - 20 - lowerSectionShift);
}

constexpr RowSpec cc (int section, const char* first)
{
    // A controller-number row: 0-127, shown as a plain number, starting at the given text.
    return RowSpec::value (section, "CC#", 0, 127, first).shows (number());
}
constexpr RowSpec ch (int section)
{
    return RowSpec::value (section, "Channel", 0, 16, "Global").shows (channel);
}

// The touch strip's first row runs 0-128; 128 (pitchBendValue) reads Pitch Bend and every other
// value is a number.
constexpr TextRule pitchText()
{
    auto t = numberOrWord ("Pitch Bend", pitchBendValue);
    return t;
}

// clang-format off
constexpr RowSpec table[] = {
    placed (RowSpec::value (kb, "Channel", 1, 16, "1").chinese ("Channe1").block (30).shows (number()), 235, 70),
    placed (RowSpec::value (kb, "Scale", 0, 16, "OFF").block (33).shows (names (scaleName, true)), 355, 70),

    placed (cc (xk, "7").block (1).hide(), 730, 70),
    placed (ch (xk).block (2).hide(), 855, 70),

    placed (cc (tr, "25").block (12), 80, 340),        placed (ch (tr).block (13), 80, 455),
    placed (cc (tr, "26").block (15), 245, 340),       placed (ch (tr).block (16), 245, 455),
    placed (cc (tr, "27").block (18), 410, 340),       placed (ch (tr).block (19), 410, 455),
    placed (cc (tr, "28").block (21), 575, 340),       placed (ch (tr).block (22), 575, 455),
    placed (cc (tr, "29").block (24), 740, 340),       placed (ch (tr).block (25), 740, 455),
    placed (cc (tr, "30").block (27), 905, 340),       placed (ch (tr).block (28), 905, 455),

    lower (cc (kn, "93").block (3), 65, 690),          lower (ch (kn).block (4), 190, 690),
    lower (cc (kn, "91").block (5), 310, 690),         lower (ch (kn).block (6), 435, 690),
    lower (cc (kn, "71").block (7), 555, 690),         lower (ch (kn).block (8), 680, 690),
    lower (cc (kn, "74").block (9), 800, 690),         lower (ch (kn).block (10), 925, 690),

    lower (RowSpec::value (to, "CC#", 0, 128, "Pitch Bend").byPage().shows (pitchText()), 90, 870),
    lower (ch (to).block (42), 255, 870),
    lower (cc (to, "1").block (43), 420, 870),
    lower (ch (to).block (44), 585, 870),

    lower (cc (pe, "64").byPage(), 820, 870),
    lower (ch (pe).byPage(), 935, 870),
};
// clang-format on

constexpr int sectionSizes[sectionCount] = {2, 2, 12, 8, 4, 2};
} // namespace

const char* baseName (Section s)
{
    // Indexed by Section; the static_assert stops a new section from going without a name.
    static constexpr const char* bases[] = {"Pipit_Keyboard", "Pipit_XKnob", "Pipit_Transport",
                                            "Pipit_Knob",     "Pipit_Touch", "Pipit_Pedal"};
    static_assert (std::size (bases) == sectionCount);
    return PageKit::nameAt (bases, s);
}

juce::String groupName (Section s)
{
    // The pedal group is named in the plural, unlike its knobs and value labels.
    return s == Section::pedal ? juce::String ("Pipit_Pedals_combine") : juce::String (baseName (s)) + "_combine";
}

// An empty RowNames entry keeps the kit's own name. Example: knob row 0's value label becomes
// Pipit_Knob_font1, the prefix the page's picker looks for.
PageKit::RowNames rowNames (int section, int row)
{
    using PageKit::Member;
    PageKit::RowNames n;
    const auto s = (Section)section;
    // Both pedal rows share the one group name for their caption and both step buttons.
    if (s == Section::pedal)
        for (const auto m : {Member::caption, Member::add, Member::del})
            n[m] = groupName (s);
    if (s == Section::transport || s == Section::knob || s == Section::touch)
        n[Member::value] = juce::String (baseName (s)) + "_font" + juce::String (row + 1);
    return n;
}

// Built at compile time, so a lookup pays no guard for a first use.
constexpr PageKit::SectionTable sections{table, sectionSizes};

// All sections are read from the same table, so the section argument plays no part.
const PageKit::SectionTable& sectionTable (Section)
{
    return sections;
}
} // namespace PipitRows
