#pragma once

#include "Pages/Common/Model/RowNames.h"
#include "Pages/Common/Model/RowTable.h"
#include "Pages/Common/Model/TransportRows.h"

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
// The transport: three rows per button.
using TransportRows::numberRow, TransportRows::channelRow, TransportRows::commandRow, TransportRows::transportRow;
constexpr int pitchBendValue = 128;

// The Play, Stop and Record buttons, left to right.
enum Button
{
    play,
    stop,
    record
};
constexpr int buttonCount = 3;

// The name every row widget of the section carries where the page's names give none.
const char* baseName (Section s);

// A row's widget names ("midgeTwo_knobs_Slider_K1CC", "Transport_slider_StipNumberDel" ...) and its step
// buttons' id texts; all empty outside the table.
PageKit::RowNames rowNames (int section, int row);

using PageKit::SectionRows, PageKit::rowsOf, PageKit::row;
const PageKit::SectionTable& sectionTable (Section = {});
} // namespace MidgeTwoRows
