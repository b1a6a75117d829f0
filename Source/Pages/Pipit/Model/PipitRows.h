#pragma once

#include "Pages/Common/Model/RowNames.h"
#include "Pages/Common/Model/RowTable.h"

// The Pipit page's value rows as one table, in the order the page builds them.
namespace PipitRows
{
enum class Section
{
    keyboard,
    xKnob,
    transport,
    knob,
    touch,
    pedal
};
constexpr int sectionCount = 6;

// The page's modes that move or change rows.
enum Mode
{
    compactMode // DAW or MMC transport: the lower sections move up
};

// Rows whose bytes the page decides itself.
constexpr int pitchStripRow = 0; // touch row 0: 0-127 a controller, 128 pitch bend
constexpr int pedalControllerRow = 0, pedalChannelRow = 1;
constexpr int keyboardChannelRow = 0, scaleRow = 1;
constexpr int pitchBendValue = 128;

// Design units the lower sections move up while the transport is compact.
constexpr int lowerSectionShift = 318;

const char* baseName (Section s);
// The component name of every caption, step button and picture of the section.
juce::String groupName (Section s);
// The names that differ from the kit's: the pedal rows' captions and step buttons take the group name,
// and the value labels of the sections with many rows are numbered from 1.
PageKit::RowNames rowNames (int section, int row);

using PageKit::SectionRows, PageKit::rowsOf, PageKit::row;
const PageKit::SectionTable& sectionTable (Section = {});
} // namespace PipitRows
