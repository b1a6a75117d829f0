/*
 * Defines the Wren A page's rows as one compile-time table of RowSpecs and derives, from a
 * section, the names the page uses for its picture, group, base and each row's font and
 * step-button texts. Each RowSpec fixes a row's section, caption key, value range, its block byte
 * or bytes, how its value reads as text and where its knob sits. The table lists rows section by
 * section in Section order, and sectionSizes gives each section's count, 39 entries in all.
 * rangeLabels gives the texts shown at a knob's two ends.
 */
#include "WrenARows.h"

#include "WrenANames.h"
#include "Pages/Common/Model/RowText.h"

namespace WrenARows
{
namespace
{
using namespace PageKit;

using WrenANames::noteName;
using WrenANames::padName;
using WrenANames::scaleName;

constexpr const char* commands[] = {"Record", "Play", "Stop", "Rewind", "Fast Forward"};
constexpr const char* orders[] = {"0rder", "Up", "Down", "Up and Down", "Random"};
constexpr const char* ranges[] = {"1 Oct", "2 Oct", "3 Oct", "4 Oct"};
constexpr const char* rates[] = {"1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T"};
constexpr const char* priorities[] = {"Low", "High", "Last"};
constexpr const char* pitchClasses[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr const char* voltages[] = {"5V", "6V", "7V", "8V", "9V", "10V"};
constexpr const char* sources[] = {"Mod Touch Strip", "Velocity",   "Encoder K1",
                                   "Encoder K2",      "Encoder K3", "Encoder K4"};
constexpr const char* shutdowns[] = {"OFF", "15min", "30min", "60min"};

// The Section values as ints, the form RowSpec::value takes; the short names keep each table entry
// on one line.
constexpr int kb = (int)Section::keyboard, kn = (int)Section::knob, pd = (int)Section::pad,
              tr = (int)Section::transport, to = (int)Section::touch, ar = (int)Section::arp, cv = (int)Section::cv,
              ct = (int)Section::controller;

// A row placed by the top-left corner of its knob, in ten-thousandths of the page; `knob` rows take
// the narrower cell of the knob section.
constexpr RowSpec cell (RowSpec r, double sx, double sy, bool knob = false)
{
    // Adding 0.5 before the int cast rounds to the nearest unit rather than down, so a product
    // that floating point leaves just under a whole number still gives that number.
    return r.at ((int)(sx * originUnits + 0.5), (int)(sy * originUnits + 0.5), knob);
}

// The touch strip's channel knob alone turns evenly.
constexpr RowSpec channel (int section, int byte)
{
    // A 0-16 range whose first step reads "1"; the keyboard's channel row in the table builds its
    // own 1-16 spec instead of using this one.
    return RowSpec::value (section, "Channel", 0, 16, "1")
        .skewedAbout (section == to ? 0 : channelMidPoint)
        .plain()
        .block (byte)
        .shows (number());
}
constexpr RowSpec controller (int section, int byte)
{
    return RowSpec::value (section, "CC Number", 0, 127, "1").plain().block (byte).shows (number());
}

// Named choices 1..last on a knob that spans 0..last; a 0 comes back to 1.
constexpr RowSpec choice (int section, const char* captionKey, int last, const char* first)
{
    // The value spans 0..last while steps (1, last) starts the steps at 1; WrenALogic's rowEdited
    // clamps to step.minimum, which is how a 0 returns to 1. For example, the Command choice spans
    // 0..5 with one step per entry of commands.
    return RowSpec::value (section, captionKey, 0, last, first).steps (1, last).turnedOver (choiceDragPixels);
}

constexpr RowSpec knobRow (int k, bool isChannel)
{
    constexpr double numberX[] = {0.2958, 0.4658, 0.6378, 0.8078}, channelX[] = {0.3798, 0.5508, 0.7208, 0.8908};
    // Knob k (0-3) keeps its CC number at byte 3 + 2k and its channel at 4 + 2k, so K1 uses 3 and
    // 4 and K4 uses 9 and 10. Number and channel alternate in the table, which is why rowNames
    // tells them apart by r % 2.
    return isChannel ? cell (channel (kn, 4 + 2 * k), channelX[k], 0.073, true)
                     : cell (controller (kn, 3 + 2 * k), numberX[k], 0.073, true);
}

constexpr RowSpec transportRowSpec (int t, int which)
{
    // Transport t keeps its CC number at 78 + 4t and its channel at 79 + 4t, beside its mode byte
    // 77 + 4t, and its command at 140 + t. For example, t = 1 uses 82, 83 and 141, the bytes
    // WrenAFamily::write chooses between by mode.
    constexpr double numberX[] = {0.4188, 0.6038, 0.7888}, commandX[] = {0.4658, 0.6508, 0.8428},
                     channelX[] = {0.5078, 0.6918, 0.8778};
    // The number and channel rows are hidden; only the command choice shows.
    if (which == transportNumber)
        return cell (controller (tr, 78 + 4 * t).hide(), numberX[t], 0.33);
    if (which == transportChannel)
        return cell (channel (tr, 79 + 4 * t).hide(), channelX[t], 0.33);
    return cell (choice (tr, "Command", 5, "Record").block (140 + t).shows (words (commands, 1, true)), commandX[t],
                 0.33);
}

// Note names are data: they read the same in every language.
constexpr TextRule padNote()
{
    return names (noteName, false);
}

// clang-format off
constexpr RowSpec table[] = {
    cell (RowSpec::value (kb, "Channel", 1, 16, "1").skewedAbout (channelMidPoint).plain().chinese ("Channe1").block (1).shows (number()), 0.0628, 0.093),
    cell (RowSpec::value (kb, "Scale", 0, 15, "OFF").steps (1, 15).block (2).shows (names (scaleName, true)), 0.1538, 0.093),

    knobRow (0, false), knobRow (0, true), knobRow (1, false), knobRow (1, true),
    knobRow (2, false), knobRow (2, true), knobRow (3, false), knobRow (3, true),

    cell (RowSpec::value (pd, "Pad", 1, 8, "PAD1").plain().byPage().shows (names (padName, false, 8)), 0.0508, 0.33),
    cell (RowSpec::value (pd, "MIDI Note", 0, 127, "C#-1").plain().byPage().shows (padNote())
              .inModes (padCcMode, {"MIDI Note", -1, padNote()}, {"CC Number", -1, number()}), 0.1638, 0.33),
    cell (RowSpec::value (pd, "Channel", 0, 16, "1").skewedAbout (channelMidPoint).plain().byPage().shows (number()), 0.2778, 0.33),

    transportRowSpec (0, 0), transportRowSpec (0, 1), transportRowSpec (0, 2),
    transportRowSpec (1, 0), transportRowSpec (1, 1), transportRowSpec (1, 2),
    transportRowSpec (2, 0), transportRowSpec (2, 1), transportRowSpec (2, 2),

    cell (controller (to, 92), 0.0288, 0.59),  cell (channel (to, 93), 0.1228, 0.59),
    cell (controller (to, 90).hide(), 0.2858, 0.59), cell (channel (to, 91).hide(), 0.3778, 0.59),

    cell (RowSpec::value (ar, "Swing", 0, 25, "51").plain().block (94).shows (numberOrWord ("OFF", 0, 50)), 0.5458, 0.58),
    cell (choice (ar, "Order", 5, "0rder").block (95).shows (words (orders, 1, true)), 0.6318, 0.58),
    cell (choice (ar, "Range", 4, "1 Oct").block (96).shows (words (ranges, 1, true)), 0.7158, 0.58),
    cell (choice (ar, "Rate", 8, "1/4").block (97).shows (words (rates, 1, true)), 0.7998, 0.58),
    cell (RowSpec::value (ar, "Tempo", 30, 300, "32").plain().split (98, 99).shows (number()), 0.8858, 0.58),

    cell (RowSpec::value (cv, "Pitch Bend Range", 0, 23, "2").plain().block (100).shows (number (1)), 0.0388, 0.81),
    cell (choice (cv, "Note Priority", 3, "Low").block (101).shows (words (priorities, 1, true)), 0.1448, 0.81),
    cell (RowSpec::value (cv, "0V MIDI Note", 0, 11, "C#").plain().block (102).shows (words (pitchClasses, 0, false)),
          0.2438, 0.81),
    cell (RowSpec::value (cv, "0V MIDI Note", 0, 10, "-1").plain().block (103).shows (number (-2)), 0.3338, 0.81),
    cell (choice (cv, "Max Voltage", 6, "5V").block (105).shows (words (voltages, 1, true)), 0.4978, 0.81),
    cell (choice (cv, "Control Source", 6, "Mod Touch Strip").block (106).shows (words (sources, 1, true)),
          0.5948, 0.81),

    cell (choice (ct, "Auto Shutdown", 4, "OFF").block (120).shows (words (shutdowns, 1, true)), 0.7388, 0.84),
    cell (RowSpec::value (ct, "Input Channel", 0, 16, "Omni").plain().block (109)
              .shows (numberOrWord ("Omni", 0, 0, "", "", false)), 0.8588, 0.83),
};
// clang-format on

constexpr int sectionSizes[sectionCount] = {2, 8, 3, 9, 4, 5, 6, 2};
} // namespace

const char* baseName (Section s)
{
    static constexpr const char* bases[] = {"keyboard", "Knob",     "PAD", "transport",
                                            "Touch",    "Arpegglo", "CV",  "Controller"};
    // Each name list is tied to sectionCount by static_assert, so adding a Section without a name
    // here fails to compile.
    static_assert (std::size (bases) == sectionCount);
    return PageKit::nameAt (bases, s);
}

juce::String groupName (Section s)
{
    static constexpr const char* groups[] = {"key", "knob", "pad", "Transport", "touch", "arp", "cv", "Controller"};
    static_assert (std::size (groups) == sectionCount);
    return PageKit::nameAt (groups, s);
}

juce::String pictureName (Section s, bool lit)
{
    static constexpr const char* pictures[] = {"key", "Knob", "Pad", "Transport", "Touch", "Arp", "CV", "Controller"};
    static_assert (std::size (pictures) == sectionCount);
    // For example, pictureName (Section::pad, true) gives "PadOn", and false gives "PadOff".
    return juce::String (PageKit::nameAt (pictures, s)) + (lit ? "On" : "Off");
}

PageKit::RowNames rowNames (int section, int r)
{
    using PageKit::RowNames, PageKit::Member;
    const auto s = (Section)section;
    // A row index outside its section gives empty names rather than another section's entry.
    if (!juce::isPositiveAndBelow (r, rowsOf (s).count))
        return {};
    const auto group = groupName (s);
    const auto knob = group + "_slider";
    // The rows of one kind are numbered after their first: "transport_chfont", "transport_chfont1" ...
    auto nth = [] (const char* name, int n)
    { return juce::String (name) + (n > 0 ? juce::String (n) : juce::String()); };
    // Builds section-wide names on the group's "_slider" knob name; given a steps prefix, it adds
    // the step buttons' texts by appending "add" and "del", such as "keyboard_channel_add".
    auto of = [&] (const juce::String& value, const juce::String& steps = {})
    {
        auto n = RowNames::sectionWide (knob, value, group);
        return steps.isEmpty() ? n : n.withTexts (steps + "add", steps + "del");
    };
    switch (s)
    {
    case Section::keyboard:
        return r == keyboardChannelRow ? of ("keyboard_channel_chfont", "keyboard_channel_")
                                       : of ("keyboard_Scale_font", "keyboard_Scale_");
    // Odd rows are channels and r / 2 is the knob, so row 5, K3's channel, gets
    // "Knob_K1ch_chfont2".
    case Section::knob:
        // Every knob's number buttons carry K1's texts; the channel buttons none.
        return r % 2 == 1 ? of (nth ("Knob_K1ch_chfont", r / 2))
                          : of (nth ("Knob_K1Number_font", r / 2), "Knob_K1Number_");
    case Section::pad:
        return r == padSelectorRow ? of ("PAD_Pad_font", "PAD_Pad_")
               : r == padNumberRow ? of ("PAD_Number_font", "PAD_Number_")
                                   : of ("PAD_channel_chfont", "PAD_channel_");
    case Section::transport:
    {
        // Three rows per transport, so row 7 is transport 2, field 1.
        const int t = r / 3, which = r % 3;
        return which == transportNumber    ? of (nth ("transport_Numberfont", t), "transport_Number")
               : which == transportCommand ? of (nth ("transport_Scalefont", t), "transport_Scale")
                                           : of (nth ("transport_chfont", t));
    }
    case Section::touch:
    {
        // Rows 0 and 2 are the controller numbers and 1 and 3 the channels; r / 2 numbers the
        // pair, so row 2 gets "Touch_Numberfont1".
        if (r == touchModChannel || r == touchPitchChannel)
            return of (nth ("Touch__chfont", r / 2));
        // A controller number's top end carries a name of its own.
        auto n = of (nth ("Touch_Numberfont", r / 2), "Touch_Number");
        n[Member::maximum] = "Touch_NumberText127";
        return n;
    }
    case Section::arp:
        // Swing and tempo share the step texts "Arpegglo_Number"; the choices between them count
        // from orderRow, so the first gets "Arpegglo_Scalefont" and the next
        // "Arpegglo_Scalefont1".
        return r == swingRow   ? of ("Arpegglo_Numberfont", "Arpegglo_Number")
               : r == tempoRow ? of ("Arpegglo_Numberfont1", "Arpegglo_Number")
                               : of (nth ("Arpegglo_Scalefont", r - orderRow), "Arpegglo_Scale");
    case Section::cv:
    {
        static constexpr const char* values[] = {"CV__chfont",  "CV_Scalefont",  "CV__chfont1",
                                                 "CV__chfont2", "CV_Scalefont1", "CV_Scalefont2"};
        const juce::String value = PageKit::nameAt (values, r);
        // Only the choice rows 1, 4 and 5 (priority, max voltage and control source) have names
        // starting "CV_Scale" and get step texts; the rest get none.
        return value.startsWith ("CV_Scale") ? of (value, "CV_Scale") : of (value);
    }
    case Section::controller:
    {
        // The auto shutdown's step buttons carry the CV choices' texts.
        auto n = r == shutdownRow ? of ("Controller_Scalefont", "CV_Scale")
                                  : of ("Controller_channel_chfont", "Controller_channel_");
        // Only the shutdown row replaces its knob name.
        if (r == shutdownRow)
            n[Member::knob] = "Controller_Scale";
        return n;
    }
    }
    return {};
}

// Built at compile time, so a lookup pays no guard for a first use.
constexpr PageKit::SectionTable sections{table, sectionSizes};

const PageKit::SectionTable& sectionTable (Section)
{
    return sections;
}

std::optional<std::pair<juce::String, juce::String>> rangeLabels (const PageKit::RowSpec& spec, bool modeOn, int shift)
{
    const auto& text = spec.textIn (modeOn);
    // A row whose text is translated words or names gets no end labels at all.
    if (text.translated && (text.kind == TextRule::Kind::words || text.kind == TextRule::Kind::names))
        return std::nullopt;

    // The 0 V note's ends read as the controller's own panel prints them, not as its value names.
    if (text.words == pitchClasses)
        return std::make_pair (juce::String ("c"), juce::String ("8"));

    const int low = spec.minimum, high = spec.maximumIn (modeOn);
    // Names are labelled by their numbers moved by shift; for example, the pad row 1..8 with shift
    // 0 reads "1" and "8".
    if (text.kind == TextRule::Kind::names)
        return std::make_pair (juce::String (low + shift), juce::String (high + shift));
    // Every other row labels its ends with its own text for the minimum and for the maximum in the
    // current mode.
    return std::make_pair (textOf (text, low).text, textOf (text, high).text);
}
} // namespace WrenARows
