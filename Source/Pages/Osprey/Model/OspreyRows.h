#pragma once

#include "Pages/Common/Model/RowTable.h"

// The Osprey page's value rows as one table, in the order the page builds them.
namespace OspreyRows
{
enum class Section
{
    keyboard,
    xKnob,
    knob,
    transport,
    controlKnobs,
    pad,
    sustain,
    expression,
    touch
};
constexpr int sectionCount = 9;

// The page's modes that change a row's caption and text.
enum Mode
{
    controlCcMode, // the control buttons send controllers, not programs
    padCcMode      // the pads send controllers, not notes
};

// Rows the page's own rules look after.
constexpr int modeRow = 0, selectorRow = 0;
constexpr int scaleRow = 0, keyboardChannelRow = 1;
constexpr int xKnobChannelRow = 1, xKnobCcRow = 2;
constexpr int knobChannelRow = 1, knobCcRow = 2;
constexpr int transportSelectorRow = 1, transportCcRow = 2, transportChannelRow = 3;
constexpr int controlSelectorRow = 1, controlValueRow = 2, controlChannelRow = 3;
constexpr int padValueRow = 1, padChannelRow = 2;
constexpr int pitchStripRow = 0;
constexpr int pitchBendValue = 128;

const char* baseName (Section);
// The component name of the section's captions, step buttons, switches and picture.
juce::String groupName (Section);

using PageKit::SectionRows, PageKit::rowsOf, PageKit::row;
const PageKit::SectionTable& sectionTable (Section = {});
} // namespace OspreyRows
