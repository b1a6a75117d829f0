#pragma once

#include "Pages/Common/Model/RowTable.h"

// The Midge+ page's value rows as one table, in the order the page builds them. A row's place is its
// knob's top-left corner in ten-thousandths of the page's width and height.
namespace MidgeTwoRows
{
enum class Section
{
    keyboard,
    joystick,
    knobs,
    pads,
    transport
};
constexpr int sectionCount = 5;

// The page's modes that change rows.
enum Mode
{
    yAxisMode, // the joystick rows edit the up and down directions (no pitch bend)
    padCcMode  // the pads send controller numbers rather than notes
};

// Rows whose bytes the page decides itself.
constexpr int firstController = 0, firstChannel = 1, secondController = 2, secondChannel = 3; // joystick
constexpr int padValueRow = 0, padChannelRow = 1, padSelectRow = 2;                           // pads
constexpr int numberRow = 0, channelRow = 1, commandRow = 2; // transport, three rows per button
constexpr int pitchBendValue = 128;

// The Play, Stop and Record buttons, left to right.
enum Button
{
    play,
    stop,
    record
};
constexpr int buttonCount = 3;
constexpr int transportRow (int button, int kind) noexcept
{
    return 3 * button + kind;
}

// The name every row widget of the section carries until the page names it (memberName).
const char* baseName (Section s);

// A value row's widgets.
enum class Member
{
    knob,
    value,
    caption,
    minimum,
    maximum,
    add,
    del
};
// The component name of a row's widget ("midgeTwo_knobs_Slider_K1CC", "Transport_slider_StipNumberDel"
// ...); empty outside the table.
juce::String memberName (Section, int row, Member);

using PageKit::SectionRows, PageKit::rowsOf, PageKit::row;
const PageKit::SectionTable& sectionTable (Section = {});
} // namespace MidgeTwoRows
