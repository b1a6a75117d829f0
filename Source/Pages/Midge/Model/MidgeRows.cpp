/*
 * Defines the Midge page's fourteen value rows in one compile-time table, in page order: one
 * keyboard channel, four joystick rows and nine transport rows. sectionSizes {1, 4, 9} splits that
 * table into the three sections. The file also supplies each section's widget base name and each
 * row's widget names. Every lookup reads the same constexpr SectionTable.
 */
#include "MidgeRows.h"

namespace MidgeRows
{
namespace
{
using namespace PageKit;

// Short section numbers for the row builders below; RowSpec takes its section as an int.
constexpr int kb = (int)Section::keyboard, js = (int)Section::joystick, tr = (int)Section::transport;

using TransportRows::commandNames;

// A transport controller-number row: 0 to 127, starting at 1, stored in the given block byte.
constexpr RowSpec cc (int section, int byte)
{
    return RowSpec::value (section, "CC Number", 0, 127, "1").plain().block (byte).shows (number());
}
// A channel row from 0 to 16 whose knob travel is skewed about channelMidPoint, stored in the
// given byte.
constexpr RowSpec ch (int section, int byte)
{
    return RowSpec::value (section, "Channel", 0, 16, "1")
        .skewedAbout (channelMidPoint)
        .plain()
        .block (byte)
        .shows (number());
}
// A transport command row. Its range is 0 to 5 but it steps only over 1 to 5, and it shows words
// from commandNames. It is hidden until the page's modes show it.
constexpr RowSpec command (int byte)
{
    return RowSpec::value (tr, "Command", 0, 5, "Record")
        .steps (1, 5)
        .turnedOver (choiceDragPixels)
        .block (byte)
        .shows (words (commandNames, 1, true))
        .hide();
}

// A joystick controller number: up to 128 (pitch bend) for the left and right directions.
constexpr RowSpec stick()
{
    // Two looks for the same row: left/right reaches pitchBendValue (128) and shows the word
    // "Pitch" there, while up/down stops at 127 and shows plain numbers. Which look applies
    // follows upDownMode. No block byte is set here; MidgeLogic picks the joystick bytes by axis.
    ModeLook leftRight, upDown;
    leftRight.maximum = pitchBendValue;
    leftRight.text = numberOrWord ("Pitch", pitchBendValue);
    upDown.maximum = 127;
    upDown.text = number();
    return RowSpec::value (js, "CC Number", 0, pitchBendValue, "1")
        .plain()
        .byPage()
        .shows (number())
        .inModes (upDownMode, leftRight, upDown);
}
// The joystick channel row: like the transport channel but with no block byte of its own, since
// its byte depends on the axis.
constexpr RowSpec stickChannel()
{
    return RowSpec::value (js, "Channel", 0, 16, "1").skewedAbout (channelMidPoint).plain().byPage().shows (number());
}

// clang-format off
// The page places every row itself.
constexpr RowSpec table[] = {
    RowSpec::value (kb, "Channel", 1, 16, "1").skewedAbout (channelMidPoint).plain().chinese ("Channe1").block (0).shows (number()),

    stick(), stickChannel(), stick(), stickChannel(),

    cc (tr, 8),  ch (tr, 10), command (9),
    cc (tr, 13), ch (tr, 15), command (14),
    cc (tr, 18), ch (tr, 20), command (19),
};
// clang-format on

constexpr int sectionSizes[sectionCount] = {1, 4, 9};
} // namespace

// The static_assert keeps one base name per section, so nameAt cannot run past the list.
const char* baseName (Section s)
{
    static constexpr const char* bases[] = {"midgeOne_keyboard_slider", "midgeOne_joyStick_slider", "Transport_slider"};
    static_assert (std::size (bases) == sectionCount);
    return PageKit::nameAt (bases, s);
}

// A row outside its section's count gets empty names rather than reading past the table.
PageKit::RowNames rowNames (int section, int r)
{
    using PageKit::RowNames;
    // The section arrives as an int from the shared row code and is cast back here.
    const auto s = (Section)section;
    if (!juce::isPositiveAndBelow (r, rowsOf (s).count))
        return {};
    switch (s)
    {
    case Section::keyboard:
        return RowNames::keyboardChannel ("midgeOne_");
    case Section::joystick:
    {
        // Names by joystick row: rows 0 and 2 are the controller numbers, 1 and 3 the channels.
        // The last argument flags a channel row by its maximum of 16.
        static constexpr const char* axes[] = {"XCC", "XCH", "YCC", "YCH"};
        return RowNames::padControl ("midgeOne_joyStick_Slider_", "midgeOne_joyStick_slider_",
                                     PageKit::nameAt (axes, r), row (s, r).maximum == 16);
    }
    case Section::transport:
        return TransportRows::names (r);
    }
    return {};
}

// Built at compile time, so a lookup pays no guard for a first use.
constexpr PageKit::SectionTable sections{table, sectionSizes};

// The section argument is ignored: all three sections share the one table.
const PageKit::SectionTable& sectionTable (Section)
{
    return sections;
}
} // namespace MidgeRows
