#pragma once

#include "Pages/Common/Model/RowTable.h"
#include "Pages/Common/Model/TransportRows.h"

// The Wren B page's value rows as one table, in the order the page builds them.
namespace WrenBRows
{
enum class Section
{
    keyboard,
    transport,
    touch,
    knobs
};
constexpr int sectionCount = 4;

// Keyboard rows.
constexpr int channelRow = 0, scaleRow = 1, fixedVelocityRow = 2;
// Transport rows: three per button, the buttons in the order Play, Stop, Record.
using TransportRows::numberRow, TransportRows::commandRow, TransportRows::transportRow;
constexpr int buttonChannelRow = TransportRows::channelRow;

// The lowest fixed velocity: 1-4 are the curve numbers that share its byte.
constexpr int lowestFixedVelocity = 5;

const char* baseName (Section s);
// A row's widget names and its step buttons' id texts, which are their names; all empty outside the table.
PageKit::RowNames rowNames (int section, int row);

using PageKit::SectionRows, PageKit::rowsOf, PageKit::row;
const PageKit::SectionTable& sectionTable (Section = {});

// The scale names of values 1-15; "" outside.
juce::String scaleName (int value);
using TransportRows::commandName;
} // namespace WrenBRows
