/*
 * Defines every Midge+ row at compile time as one flat table of RowSpecs, each giving its section,
 * label, range, first text, byte, how its value is shown, its mode variants and its place on the
 * page. sectionSizes cuts the table, in order, into keyboard 1, joystick 4, knobs 8, pads 3 and
 * transport 9 rows, 25 in all, so adding a row means changing both. rowNames gives each row its
 * widget names and step-button texts, and baseName gives each section's fallback name.
 */
#include "MidgeTwoRows.h"

#include "MidgeTwoNames.h"

namespace MidgeTwoRows
{
namespace
{
using namespace PageKit;

// Short int aliases of the sections, so the constexpr helpers below can take a plain section
// number.
constexpr int kb = (int)Section::keyboard, js = (int)Section::joystick, kn = (int)Section::knobs,
              pa = (int)Section::pads, tr = (int)Section::transport;

constexpr const char* commands[] = {"Stop", "Play", "Fast Forward", "Rewind", "Record"};

// A controller row of 0..127 shown as a number; its first text is "1" unless the caller gives
// another.
constexpr RowSpec cc (int section, const char* first = "1")
{
    return RowSpec::value (section, "CC Number", 0, 127, first).shows (number());
}
// A channel row of 0..16; the keyboard row builds its own with a range of 1..16 instead.
constexpr RowSpec ch (int section)
{
    return RowSpec::value (section, "Channel", 0, 16, "1").shows (number());
}

// A joystick direction's controller: 128 is pitch bend, which only the left and right directions send.
constexpr RowSpec axis (int x)
{
    // The range reaches 128 so the left and right rows can pick pitch bend, shown as "Pitch". The
    // two mode variants cap it at 128 and 127, which keeps pitch bend out of the up and down
    // directions. byPage leaves the byte to the page, since the axis is kept in Modes rather than
    // in the block.
    return RowSpec::value (js, "CC Number", 0, pitchBendValue, "1")
        .byPage()
        .shows (numberOrWord ("Pitch", pitchBendValue))
        .inModes (yAxisMode, {"CC Number", pitchBendValue, {}}, {"CC Number", 127, {}})
        .at (x, 907);
}

constexpr RowSpec knob (int n)
{
    // Knob n keeps its controller in byte 2+2n and its channel in the next byte. Knob 1, for
    // example, uses bytes 4 and 5, with the knob at x 1648 and its channel 727 to the right of it.
    return cc (kn).block (2 + 2 * n).at (145 + 1503 * n, 4003);
}
constexpr RowSpec knobChannel (int n)
{
    return ch (kn).block (3 + 2 * n).at (145 + 1503 * n + 727, 4003);
}

// Play, Stop and Record keep five bytes each from 81: kind, number, command, channel, behaviour.
constexpr RowSpec buttonNumber (int button)
{
    // Button b's number sits in byte 82+5b, its command in 83+5b and its channel in 84+5b. Stop
    // (b=1), for example, uses 87, 88 and 89.
    return cc (tr).block (82 + 5 * button).at (496 + 2610 * button, 7350);
}
constexpr RowSpec buttonChannel (int button)
{
    return ch (tr).block (84 + 5 * button).at (1706 + 2610 * button, 7350);
}
constexpr RowSpec buttonCommand (int button)
{
    // The range starts at 0, but the steps of 1..5 keep the knob on the five named commands.
    return RowSpec::value (tr, "Command", 0, 5, "Stop")
        .steps (1, 5)
        .block (83 + 5 * button)
        .shows (words (commands, 1, true))
        .at (1096 + 2610 * button, 7550);
}

// clang-format off
constexpr RowSpec table[] = {
    RowSpec::value (kb, "Channel", 1, 16, "1").chinese ("Channe1").block (0).shows (PageKit::number()).at (1360, 679),

    axis (2871),
    ch (js).byPage().at (3644, 907),
    axis (4573),
    ch (js).byPage().at (5326, 907),

    knob (0), knobChannel (0), knob (1), knobChannel (1), knob (2), knobChannel (2), knob (3), knobChannel (3),

    // Note names read the same in every language.
    RowSpec::value (pa, "MIDI Note", 0, 127, "C#-1").plain().byPage().shows (names (MidgeTwoNames::noteName, false))
        .inModes (padCcMode, {"MIDI Note", 127, names (MidgeTwoNames::noteName, false)}, {"CC Number", 127, PageKit::number()})
        .at (6386, 3202),
    ch (pa).byPage().at (7236, 3202),
    RowSpec::value (pa, "Pad", 0, 4, "PAD1").steps (1, 4).byPage().shows (names (MidgeTwoNames::padName, true, 4))
        .at (6386, 1357),

    buttonNumber (play), buttonChannel (play), buttonCommand (play),
    buttonNumber (stop), buttonChannel (stop), buttonCommand (stop),
    buttonNumber (record), buttonChannel (record), buttonCommand (record),
};
// clang-format on

constexpr int sectionSizes[sectionCount] = {1, 4, 8, 3, 9};
} // namespace

// The static_assert makes the build fail if a section is added without a base name.
const char* baseName (Section s)
{
    static constexpr const char* bases[] = {"midgeTwo_keyboard", "midgeTwo_joyStick", "midgeTwo_knobs", "midgeTwo_pads",
                                            "Transport"};
    static_assert (std::size (bases) == sectionCount);
    return PageKit::nameAt (bases, s);
}

// Builds each row's widget names from its section and its place within that section.
PageKit::RowNames rowNames (int section, int r)
{
    using PageKit::RowNames, PageKit::Member;
    const auto s = (Section)section;
    // A row number outside the section gives empty names, as the header promises.
    if (!juce::isPositiveAndBelow (r, rowsOf (s).count))
        return {};
    // Channel rows are told apart by a maximum of 16, which holds for both the keyboard's 1..16
    // and the other sections' 0..16 channels; the pad selector (4), notes (127) and axes (128)
    // never match.
    const bool channel = row (s, r).maximum == 16;
    switch (s)
    {
    case Section::keyboard:
        return RowNames::keyboardChannel ("midgeTwo_");
    case Section::joystick:
    {
        // Joystick rows 0..3 map in order to the X controller, X channel, Y controller and Y
        // channel.
        static constexpr const char* axes[] = {"XCC", "XCH", "YCC", "YCH"};
        return RowNames::padControl ("midgeTwo_joyStick_Slider_", "midgeTwo_joyStick_slider_",
                                     PageKit::nameAt (axes, r), channel);
    }
    case Section::knobs:
    {
        // Every knob's step buttons carry K1's texts.
        const juce::String knob = "K" + juce::String (r / 2 + 1) + (channel ? "CH" : "CC");
        const juce::String first = channel ? "TouchPad_slider_K1CH" : "TouchPad_slider_K1CC";
        return RowNames::stemmed ("midgeTwo_knobs_Slider_" + knob, "midgeTwo_knobs_slider_" + knob, channel)
            .withTexts (first + "Add", first + "Del");
    }
    case Section::pads:
    {
        static constexpr const char* kinds[] = {"CC", "CH", "pad"};
        const juce::String kind = PageKit::nameAt (kinds, r);
        auto n = RowNames::stemmed ("midgeTwo_pads_Slider_" + kind, "midgeTwo_pads_slider_" + kind, channel);
        // The pad selector's value widget takes its own name in place of the stemmed one.
        if (r == padSelectRow)
            n[Member::value] = "midgeTwo_pads_slider_padFont";
        // The pad's notes take the knobs' controller texts, its channel and pad number their channel texts.
        const juce::String first = r == padValueRow ? "TouchPad_slider_K1CC" : "TouchPad_slider_K1CH";
        return n.withTexts (first + "Add", first + "Del");
    }
    case Section::transport:
        // Transport rows take their names from the shared transport row naming.
        return TransportRows::names (r);
    }
    // Reached only for a section number outside the enum.
    return {};
}

// Built at compile time, so a lookup pays no guard for a first use.
constexpr PageKit::SectionTable sections{table, sectionSizes};

// Every section gets the same table; sectionSizes is what divides it by section.
const PageKit::SectionTable& sectionTable (Section)
{
    return sections;
}
} // namespace MidgeTwoRows
