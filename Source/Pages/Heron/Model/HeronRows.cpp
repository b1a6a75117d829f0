/*
 * Holds every Heron value row in one compile-time table, in the same section order as
 * sectionSizes: keyboard 2, X knob 2, pedals 4, transport 12, knobs 8, wheels 4. The number and
 * channel builders fix each row's label, range and stored byte, and lower adds the compact-mode
 * position. The label lookups work out a row's kind and index only from where the row sits inside
 * its section, so the table order is the contract.
 */
#include "HeronRows.h"

#include "HeronNames.h"

namespace HeronRows
{
namespace
{
using namespace PageKit;

// Short section indexes so that each table entry fits on one line.
constexpr int kb = (int)Section::keyboard, xk = (int)Section::xKnob, pe = (int)Section::pedals,
              tr = (int)Section::transport, kn = (int)Section::knobs, wh = (int)Section::wheels;

juce::String scaleText (int v)
{
    return HeronNames::scaleName (v);
}

constexpr RowSpec number (int section, int byte)
{
    // A controller-number row: range 0-127, drawn as a number, stored in `byte`.
    return RowSpec::value (section, "CC Number", 0, 127, "1").block (byte).shows (PageKit::number());
}
constexpr RowSpec channel (int section, int byte)
{
    // A channel row runs 0-16, one value wider than the keyboard's own channel row (1-16).
    return RowSpec::value (section, "Channel", 0, 16, "1")
        .skewedAbout (channelMidPoint)
        .block (byte)
        .shows (PageKit::number());
}
// Rows under the transport move up with the lower sections while the transport is compact.
constexpr RowSpec lower (RowSpec r, int x, int y)
{
    // In compactMode the row sits lowerSectionLift higher, so a knob number at y 7120 moves to
    // 3920.
    return r.at (x, y).movedInMode (compactMode, x, y - lowerSectionLift);
}

// clang-format off
constexpr RowSpec table[] = {
    RowSpec::value (kb, "Channel", 1, 16, "1").skewedAbout (channelMidPoint).chinese ("Channe1").block (1).shows (PageKit::number()).at (920, 700),
    RowSpec::value (kb, "Scale", 1, 17, "OFF").block (2).shows (names (scaleText, true)).at (1900, 700),

    number (xk, 32).at (3750, 700),   channel (xk, 33).at (4730, 700),

    number (pe, 160).at (5930, 700),  number (pe, 164).at (7880, 700),
    channel (pe, 161).at (6850, 700), channel (pe, 165).at (8800, 700),

    number (tr, 65).at (610, 3470),   number (tr, 69).at (2200, 3470),  number (tr, 73).at (3780, 3470),
    number (tr, 77).at (5345, 3470),  number (tr, 81).at (6925, 3470),  number (tr, 85).at (8515, 3470),
    channel (tr, 67).at (610, 4800),  channel (tr, 71).at (2200, 4800), channel (tr, 75).at (3780, 4800),
    channel (tr, 79).at (5345, 4800), channel (tr, 83).at (6925, 4800), channel (tr, 87).at (8515, 4800),

    lower (number (kn, 96), 560, 7120),   lower (number (kn, 100), 2130, 7120),
    lower (number (kn, 104), 3690, 7120), lower (number (kn, 108), 5260, 7120),
    lower (channel (kn, 97), 560, 8450),  lower (channel (kn, 101), 2130, 8450),
    lower (channel (kn, 105), 3690, 8450), lower (channel (kn, 109), 5260, 8450),

    lower (number (wh, 129), 7780, 7110), lower (number (wh, 133), 7780, 8490),
    lower (channel (wh, 130), 8800, 7110), lower (channel (wh, 134), 8800, 8490),
};
// clang-format on

constexpr int sectionSizes[sectionCount] = {2, 2, 4, 12, 8, 4};

struct Names
{
    const char* section;
    const char* numberLabel;
    const char* channelLabel;
};
// The value labels of a section are numbered from its second row of each kind on.
constexpr Names labelNames[sectionCount] = {
    {"key", "keyboard_sliderScale_font", "keyboard_slider_chfont"},
    {"X-Knob", "X_Knob_Numberfont", "X_Knob_Channelfont"},
    {"pedas", "Pedas_Numberfont", "Pedas_chfont"},
    {"transprot", "Transport_Numberfont", "Transport_chfont"},
    {"Knob", "Knob_Numberfont", "Knob_chfont"},
    {"Wheels", "Wheels_Numberfont", "Wheels_chfont"},
};
} // namespace

const char* sectionName (Section s)
{
    return labelNames[(int)s].section;
}

bool isChannelRow (Section s, int r)
{
    // The keyboard's two rows are not split into halves: only the channel row (0) counts.
    if (s == Section::keyboard)
        return r == keyboardChannelRow;
    // Every other section stores numbers in its first half and channels in its second, so
    // transport rows 6-11 are channels; moving a row across that line changes its kind.
    return r >= rowsOf (s).count / 2;
}

juce::String valueLabelName (Section s, int r)
{
    const auto& n = labelNames[(int)s];
    if (s == Section::keyboard)
        return r == scaleRow ? n.numberLabel : n.channelLabel;
    const int half = rowsOf (s).count / 2;
    // Rows pair up across the halves: transport row 7 has index 1 and gives "Transport_chfont1",
    // while row 0 gives plain "Transport_Numberfont".
    const int index = r % half;
    return juce::String (isChannelRow (s, r) ? n.channelLabel : n.numberLabel) +
           (index > 0 ? juce::String (index) : juce::String());
}

// Built at compile time, so a lookup pays no guard for a first use.
constexpr PageKit::SectionTable sections{table, sectionSizes};

// The section argument is ignored, because every section reads from the one shared table.
const PageKit::SectionTable& sectionTable (Section)
{
    return sections;
}
} // namespace HeronRows
