#pragma once

#include "Pages/Common/Model/RowTable.h"
#include "Pages/Common/Model/TransportRows.h"

// The Midge page's value rows as one table, in the order the page builds them.
namespace MidgeRows
{
enum class Section
{
    keyboard,
    joystick,
    transport
};
constexpr int sectionCount = 3;

// The page's mode that changes rows: the joystick edits its up and down directions (on) or its left and
// right ones (off), whose controller number reaches 128, pitch bend.
enum Mode
{
    upDownMode
};

// Joystick rows: the first and second direction's controller number and channel.
constexpr int firstNumberRow = 0, firstChannelRow = 1, secondNumberRow = 2, secondChannelRow = 3;
// Transport rows: three per button, the buttons in the order Play, Stop, Record.
using TransportRows::numberRow, TransportRows::channelRow, TransportRows::commandRow, TransportRows::transportRow;
constexpr int pitchBendValue = 128;

const char* baseName (Section s);
// A row's widget names and its step buttons' id texts; all empty outside the table.
PageKit::RowNames rowNames (int section, int row);

using PageKit::SectionRows, PageKit::rowsOf, PageKit::row;
const PageKit::SectionTable& sectionTable (Section = {});
using TransportRows::commandName;
} // namespace MidgeRows
