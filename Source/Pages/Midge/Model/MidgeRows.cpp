#include "MidgeRows.h"

namespace MidgeRows
{
namespace
{
using namespace PageKit;

constexpr int kb = (int)Section::keyboard, js = (int)Section::joystick, tr = (int)Section::transport;

using TransportRows::commandNames;

constexpr RowSpec cc (int section, int byte)
{
    return RowSpec::value (section, "CC Number", 0, 127, "1").plain().block (byte).shows (number());
}
constexpr RowSpec ch (int section, int byte)
{
    return RowSpec::value (section, "Channel", 0, 16, "1").plain().block (byte).shows (number());
}
constexpr RowSpec command (int byte)
{
    return RowSpec::value (tr, "Command", 1, 5, "Record").block (byte).shows (words (commandNames, 1, true)).hide();
}

// A joystick controller number: up to 128 (pitch bend) for the left and right directions.
constexpr RowSpec stick()
{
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
constexpr RowSpec stickChannel()
{
    return RowSpec::value (js, "Channel", 0, 16, "1").plain().byPage().shows (number());
}

// Row anchors are the value label's top-left corner on the page's design grid; the kit's place is 20 higher.
constexpr RowSpec placed (RowSpec r, int x, int labelY)
{
    return r.at (x, labelY - 20).parts (-5, 67, -22, 70);
}

// Transport columns from the left: Play, Stop, Record.
constexpr int columnX (int button)
{
    return 615 + 190 * button;
}

// clang-format off
constexpr RowSpec table[] = {
    placed (RowSpec::value (kb, "Channel", 1, 16, "1").plain().chinese ("Channe1").block (0).shows (number()), 74, 185),

    placed (stick(), 257, 145),  placed (stickChannel(), 257, 265),
    placed (stick(), 425, 145),  placed (stickChannel(), 425, 265),

    placed (cc (tr, 8), columnX (0), 145),   placed (ch (tr, 10), columnX (0), 255),   placed (command (9), columnX (0), 145),
    placed (cc (tr, 13), columnX (1), 145),  placed (ch (tr, 15), columnX (1), 255),   placed (command (14), columnX (1), 145),
    placed (cc (tr, 18), columnX (2), 145),  placed (ch (tr, 20), columnX (2), 255),   placed (command (19), columnX (2), 145),
};
// clang-format on

constexpr int sectionSizes[sectionCount] = {1, 4, 9};
} // namespace

const char* baseName (Section s)
{
    static constexpr const char* bases[] = {"midgeOne_keyboard_slider", "midgeOne_joyStick_slider", "Transport_slider"};
    static_assert (std::size (bases) == sectionCount);
    return PageKit::nameAt (bases, s);
}

const PageKit::SectionTable& sectionTable (Section)
{
    static const PageKit::SectionTable sections{table, sectionSizes};
    return sections;
}
} // namespace MidgeRows
