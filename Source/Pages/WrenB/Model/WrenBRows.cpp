#include "WrenBRows.h"

namespace WrenBRows
{
namespace
{
using namespace PageKit;

constexpr int kb = (int)Section::keyboard, tr = (int)Section::transport, to = (int)Section::touch,
              kn = (int)Section::knobs;

const char* const scaleNames[] = {"OFF",         "China1",         "China2",     "Japan1",   "Japan2",
                                  "Blues",       "Bebop",          "Whole Tone", "Egypt",    "Dorian",
                                  "Middle East", "HarMonic Minor", "Minor",      "Phrygian", "Hungarian Minor"};
using TransportRows::commandNames;

juce::String scaleText (int v)
{
    return scaleName (v);
}

constexpr RowSpec cc (int section, int byte)
{
    return RowSpec::value (section, "CC Number", 0, 127, "1").plain().block (byte).shows (number());
}
constexpr RowSpec ch (int section, int byte)
{
    return RowSpec::value (section, "Channel", 0, 16, "1").plain().block (byte).shows (number());
}
constexpr RowSpec command()
{
    return RowSpec::value (tr, "Command", 1, 5, "Stop").byPage().shows (words (commandNames, 1, true)).hide();
}

// Row anchors are the value label's top-left corner on the page's design grid; the kit's place is 20 higher.
constexpr RowSpec placed (RowSpec r, int x, int labelY)
{
    return r.at (x, labelY - 20).parts (-5, 67, -22, 70);
}
// The touch pad and knob rows are smaller and closer together, two to a dashed frame with room to
// spare on either side: the step buttons hug the caption.
constexpr RowSpec small (RowSpec r, int x, int labelY)
{
    return r.at (x, labelY - 20, true).parts (0, 56, -15, 56);
}

// Transport columns from the left: Record, Stop, Play.
constexpr int columnX (int button)
{
    return 550 - 160 * button;
}

// clang-format off
constexpr RowSpec table[] = {
    placed (RowSpec::value (kb, "Channel", 1, 16, "1").plain().chinese ("Channe1").block (46).shows (number()), 60, 185),
    placed (RowSpec::value (kb, "Scale", 1, 15, "OFF").block (47).shows (names (scaleText, true)), 60, 315),
    placed (RowSpec::value (kb, "Value", lowestFixedVelocity, 127, "5").plain().byPage().shows (number()).hide(), 60, 315),

    placed (cc (tr, 17), columnX (0), 135),   placed (ch (tr, 18), columnX (0), 255),   placed (command(), columnX (0), 135),
    placed (cc (tr, 22), columnX (1), 135),   placed (ch (tr, 23), columnX (1), 255),   placed (command(), columnX (1), 135),
    placed (cc (tr, 27), columnX (2), 135),   placed (ch (tr, 28), columnX (2), 255),   placed (command(), columnX (2), 135),

    small (cc (to, 1), 696, 114),  small (ch (to, 2), 788, 114),  small (cc (to, 3), 886, 114),  small (ch (to, 4), 978, 114),
    small (cc (kn, 30), 696, 310), small (ch (kn, 31), 788, 310), small (cc (kn, 35), 886, 310), small (ch (kn, 36), 978, 310),
};
// clang-format on

constexpr int sectionSizes[sectionCount] = {3, 9, 4, 4};
} // namespace

const char* baseName (Section s)
{
    static constexpr const char* bases[] = {"keyboard_slider", "Transport_slider", "TouchPad_slider", "Knobs_slider"};
    static_assert (std::size (bases) == sectionCount);
    return PageKit::nameAt (bases, s);
}

const PageKit::SectionTable& sectionTable (Section)
{
    static const PageKit::SectionTable sections{table, sectionSizes};
    return sections;
}

juce::String scaleName (int value)
{
    return juce::isPositiveAndBelow (value - 1, (int)std::size (scaleNames)) ? scaleNames[value - 1] : "";
}
} // namespace WrenBRows
