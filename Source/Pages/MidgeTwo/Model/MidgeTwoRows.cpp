#include "MidgeTwoRows.h"

#include "MidgeTwoNames.h"

namespace MidgeTwoRows
{
namespace
{
using namespace PageKit;

constexpr int kb = (int)Section::keyboard, js = (int)Section::joystick, kn = (int)Section::knobs,
              pa = (int)Section::pads, tr = (int)Section::transport;

constexpr const char* commands[] = {"Stop", "Play", "Fast Forward", "Rewind", "Record"};

constexpr RowSpec cc (int section, const char* first = "1")
{
    return RowSpec::value (section, "CC Number", 0, 127, first).shows (number());
}
constexpr RowSpec ch (int section)
{
    return RowSpec::value (section, "Channel", 0, 16, "1").shows (number());
}

// A joystick direction's controller: 128 is pitch bend, which only the left and right directions send.
constexpr RowSpec axis (int x)
{
    return RowSpec::value (js, "CC Number", 0, pitchBendValue, "1")
        .byPage()
        .shows (numberOrWord ("Pitch", pitchBendValue))
        .inModes (yAxisMode, {"CC Number", pitchBendValue, {}}, {"CC Number", 127, {}})
        .at (x, 907);
}

constexpr RowSpec knob (int n)
{
    return cc (kn).block (2 + 2 * n).at (145 + 1503 * n, 4003);
}
constexpr RowSpec knobChannel (int n)
{
    return ch (kn).block (3 + 2 * n).at (145 + 1503 * n + 727, 4003);
}

// Play, Stop and Record keep five bytes each from 81: kind, number, command, channel, behaviour.
constexpr RowSpec buttonNumber (int button)
{
    return cc (tr).block (82 + 5 * button).at (496 + 2610 * button, 7350);
}
constexpr RowSpec buttonChannel (int button)
{
    return ch (tr).block (84 + 5 * button).at (1706 + 2610 * button, 7350);
}
constexpr RowSpec buttonCommand (int button)
{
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

const char* baseName (Section s)
{
    static constexpr const char* bases[] = {"midgeTwo_keyboard", "midgeTwo_joyStick", "midgeTwo_knobs", "midgeTwo_pads",
                                            "Transport"};
    static_assert (std::size (bases) == sectionCount);
    return PageKit::nameAt (bases, s);
}

namespace
{
// A row's knob's name and the stem its other widgets' names share.
struct Stem
{
    juce::String knob, stem;
};

Stem stemOf (Section s, int r)
{
    auto pair = [] (const char* knobPrefix, const char* stemPrefix, const juce::String& suffix) {
        return Stem{knobPrefix + suffix, stemPrefix + suffix};
    };
    switch (s)
    {
    case Section::keyboard:
        return {"midgeTwo_keyboard_slider_ch", "midgeTwo_keyboard_slider_ch"};
    case Section::joystick:
    {
        static constexpr const char* axes[] = {"XCC", "XCH", "YCC", "YCH"};
        return pair ("midgeTwo_joyStick_Slider_", "midgeTwo_joyStick_slider_", PageKit::nameAt (axes, r));
    }
    case Section::knobs:
        return pair ("midgeTwo_knobs_Slider_", "midgeTwo_knobs_slider_",
                     "K" + juce::String (r / 2 + 1) + (r % 2 == 0 ? "CC" : "CH"));
    case Section::pads:
    {
        static constexpr const char* rows[] = {"CC", "CH", "pad"};
        return pair ("midgeTwo_pads_Slider_", "midgeTwo_pads_slider_", PageKit::nameAt (rows, r));
    }
    case Section::transport:
    {
        // Play's widgets but its knobs carry no button name; the Stop and Record commands' a doubled '_'.
        static constexpr const char* buttons[] = {"Play", "Stop", "Record"};
        static constexpr const char* kinds[] = {"Number", "Channel", "Scale"};
        const int b = r / 3, kind = r % 3;
        const juce::String button = PageKit::nameAt (buttons, b);
        const juce::String named = b == play ? juce::String() : (kind == commandRow ? "_" : "") + button;
        return {"Slider_" + button + PageKit::nameAt (kinds, kind),
                "Transport_slider_" + named + PageKit::nameAt (kinds, kind)};
    }
    }
    return {};
}
} // namespace

juce::String memberName (Section s, int r, Member m)
{
    if (!juce::isPositiveAndBelow (r, rowsOf (s).count))
        return {};
    const auto [knob, stem] = stemOf (s, r);
    switch (m)
    {
    case Member::knob:
        return knob;
    case Member::value:
        return stem + (s == Section::pads && r == padSelectRow ? "Font" : "font");
    case Member::caption:
        return stem + "Text";
    case Member::minimum:
        return stem + "Text1";
    case Member::maximum:
        return stem + (row (s, r).maximum == 16 ? "Text16" : "Text127");
    case Member::add:
        return s == Section::keyboard ? "midgeTwo_keyboard_slider_add" : stem + "Add";
    case Member::del:
        if (s == Section::keyboard)
            return "midgeTwo_keyboard_slider_del";
        return s == Section::transport && r == transportRow (stop, numberRow) ? "Transport_slider_StipNumberDel"
                                                                              : stem + "Del";
    }
    return {};
}

const PageKit::SectionTable& sectionTable (Section)
{
    static const PageKit::SectionTable sections{table, sectionSizes};
    return sections;
}
} // namespace MidgeTwoRows
