#pragma once

#include "Pages/Common/Model/RowNames.h"
#include "Pages/Common/Model/RowTable.h"

#include <optional>
#include <utility>

// The Wren A page's value rows as one table, section by section in the order the page builds them.
namespace WrenARows
{
enum class Section
{
    keyboard,
    knob,
    pad,
    transport,
    touch,
    arp,
    cv,
    controller
};
constexpr int sectionCount = 8;

// The page's mode that changes rows: the pads edit their controller records instead of their notes.
enum Mode
{
    padCcMode
};

// Rows the page or its rules single out, by section.
constexpr int keyboardChannelRow = 0, scaleRow = 1;
constexpr int padSelectorRow = 0, padNumberRow = 1, padChannelRow = 2;
// Transport rows come three to a transport row (PLAY, STOP, RECORD): number, command, channel.
constexpr int transportNumber = 0, transportCommand = 1, transportChannel = 2;
constexpr int transportRow (int transportIndex, int which)
{
    return 3 * transportIndex + which;
}
// Touch rows: MOD number and channel, then PITCH number and channel.
constexpr int touchModNumber = 0, touchModChannel = 1, touchPitchNumber = 2, touchPitchChannel = 3;
constexpr int swingRow = 0, orderRow = 1, rangeRow = 2, rateRow = 3, tempoRow = 4;
constexpr int bendRangeRow = 0, priorityRow = 1, noteRow = 2, octaveRow = 3, voltageRow = 4, sourceRow = 5;
constexpr int shutdownRow = 0, inputChannelRow = 1;

// Rows are placed by the top-left corner of their knob, in these parts of the page's width and height.
constexpr double originUnits = 10000.0;

const char* baseName (Section s);
// The section's name, which its captions, ends, step buttons, frames and switches carry ("Transport").
juce::String groupName (Section s);
// The names of the section's pictures, lit and not ("TransportOn", "TransportOff").
juce::String pictureName (Section s, bool lit);
// A row's widget names ("Transport_slider", "transport_chfont1" ...) and its step buttons' id texts;
// all empty outside the table.
PageKit::RowNames rowNames (int section, int row);

using PageKit::SectionRows, PageKit::rowsOf, PageKit::row;
const PageKit::SectionTable& sectionTable (Section = {});

// The texts under a knob's two ends, or nothing for rows of named choices. `shift` is added to a
// row whose value counts items (the pads of the upper bank).
std::optional<std::pair<juce::String, juce::String>> rangeLabels (const PageKit::RowSpec&, bool modeOn, int shift);
} // namespace WrenARows
