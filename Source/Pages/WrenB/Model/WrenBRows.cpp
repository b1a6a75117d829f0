/*
 * Defines the page's value rows as one compile-time table, grouped by sectionSizes into keyboard
 * (3), transport (9), touch (4) and knobs (4), and answers the page's lookups by section and row:
 * widget names, section base names and scale names. The helpers cc, ch and command build the rows
 * that repeat across the transport, touch and knob sections. Most rows are bound to a block byte;
 * the fixed velocity and command rows have none and are marked byPage instead. rowNames chooses a
 * naming scheme per section, and scaleName maps values 1-15 onto scaleNames.
 */
#include "WrenBRows.h"

namespace WrenBRows
{
namespace
{
using namespace PageKit;

// Short aliases for the section numbers, so each row of the table fits on one line.
constexpr int kb = (int)Section::keyboard, tr = (int)Section::transport, to = (int)Section::touch,
              kn = (int)Section::knobs;

// Entry i names value i + 1: value 1 shows "OFF" and value 15 shows "Hungarian Minor".
const char* const scaleNames[] = {"OFF",         "China1",         "China2",     "Japan1",   "Japan2",
                                  "Blues",       "Bebop",          "Whole Tone", "Egypt",    "Dorian",
                                  "Middle East", "HarMonic Minor", "Minor",      "Phrygian", "Hungarian Minor"};
using TransportRows::commandNames;

// Passes scaleName on as a plain function for names() to call.
juce::String scaleText (int v)
{
    return scaleName (v);
}

// A controller-number row, 0-127, kept in the given block byte.
constexpr RowSpec cc (int section, int byte)
{
    return RowSpec::value (section, "CC Number", 0, 127, "1").plain().block (byte).shows (number());
}
// A channel row, 0-16, skewed about channelMidPoint; rowNames recognises channel rows by this
// maximum of 16.
constexpr RowSpec ch (int section, int byte)
{
    return RowSpec::value (section, "Channel", 0, 16, "1")
        .skewedAbout (channelMidPoint)
        .plain()
        .block (byte)
        .shows (number());
}
// A command row, 0-5, stepped over 1-5 and hidden at first; it has no block byte, and its words
// come from commandNames starting at 1.
constexpr RowSpec command()
{
    return RowSpec::value (tr, "Command", 0, 5, "Stop")
        .steps (1, 5)
        .turnedOver (choiceDragPixels)
        .byPage()
        .shows (words (commandNames, 1, true))
        .hide();
}

// clang-format off
// The page places every row itself.
constexpr RowSpec table[] = {
    RowSpec::value (kb, "Channel", 1, 16, "1").skewedAbout (channelMidPoint).plain().chinese ("Channe1").block (46).shows (number()),
    RowSpec::value (kb, "Scale", 0, 15, "OFF").steps (1, 15).block (47).shows (names (scaleText, true)),
    RowSpec::value (kb, "Value", lowestFixedVelocity, 127, "5").plain().byPage().shows (number()).hide(),

    cc (tr, 17), ch (tr, 18), command(),
    cc (tr, 22), ch (tr, 23), command(),
    cc (tr, 27), ch (tr, 28), command(),

    cc (to, 1),  ch (to, 2),  cc (to, 3),  ch (to, 4),
    cc (kn, 30), ch (kn, 31), cc (kn, 35), ch (kn, 36),
};
// clang-format on

constexpr int sectionSizes[sectionCount] = {3, 9, 4, 4};
} // namespace

const char* baseName (Section s)
{
    static constexpr const char* bases[] = {"keyboard_slider", "Transport_slider", "TouchPad_slider", "Knobs_slider"};
    // Keeps the base names in step with the Section enum.
    static_assert (std::size (bases) == sectionCount);
    return PageKit::nameAt (bases, s);
}

PageKit::RowNames rowNames (int section, int r)
{
    using PageKit::RowNames, PageKit::Member;
    const auto s = (Section)section;
    // A row outside its section gets empty names.
    if (!juce::isPositiveAndBelow (r, rowsOf (s).count))
        return {};
    // Only channel rows reach 16, so in the touch and knob sections this flag alternates from CC
    // row to CH row.
    const bool channel = row (s, r).maximum == 16;
    switch (s)
    {
    case Section::keyboard:
    {
        if (r == channelRow)
            return RowNames::keyboardChannel ({});
        // The scale's and the fixed velocity's names keep an '_' before their suffixes.
        const juce::String stem = r == scaleRow ? "keyboard_sliderScale_" : "keyboard_value_";
        // The scale uses the stem "keyboard_sliderScale_" and the fixed velocity uses
        // "keyboard_value_"; both have their add and del names set by hand below.
        auto n = RowNames::stemmed (r == scaleRow ? "keyboard_slider" : "keyboard_slider_value", stem, false);
        n[Member::add] = stem + "add";
        n[Member::del] = stem + "del";
        return n.textsAsNames();
    }
    case Section::transport:
        return TransportRows::names (r);
    case Section::touch:
    case Section::knobs:
    {
        static constexpr const char* touch[] = {"XCC", "XCH", "YCC", "YCH"};
        static constexpr const char* knobs[] = {"K1CC", "K1CH", "K2CC", "K2CH"};
        return RowNames::padControl ("Slider_", "TouchPad_slider_",
                                     s == Section::touch ? PageKit::nameAt (touch, r) : PageKit::nameAt (knobs, r),
                                     channel);
    }
    }
    // Reached only for a section number outside the enum.
    return {};
}

// Built at compile time, so a lookup pays no guard for a first use.
constexpr PageKit::SectionTable sections{table, sectionSizes};

const PageKit::SectionTable& sectionTable (Section)
{
    return sections;
}

juce::String scaleName (int value)
{
    // Shifts by one so that value 1 reads scaleNames[0]; value 0 gives -1 and value 16 gives 15,
    // and both return "".
    return juce::isPositiveAndBelow (value - 1, (int)std::size (scaleNames)) ? scaleNames[value - 1] : "";
}
} // namespace WrenBRows
