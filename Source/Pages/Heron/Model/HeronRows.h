#pragma once

#include "Pages/Common/Model/RowTable.h"

// The Heron page's value rows as one table, section by section in the order the page builds them.
// Places are the slider's top-left corner in ten-thousandths of the page's width and height.
namespace HeronRows
{
enum class Section
{
    keyboard,
    xKnob,
    pedals,
    transport,
    knobs,
    wheels
};
constexpr int sectionCount = 6;

// The page's mode that moves rows: the compact transport lifts the knobs and wheels.
enum Mode
{
    compactMode
};

constexpr int designUnits = 10000;
// How far the knobs and wheels move up while the transport is compact.
constexpr int lowerSectionLift = 3200;

constexpr int keyboardChannelRow = 0, scaleRow = 1;
constexpr int transportButtons = 6, knobCount = 4;

// The name every widget of the section carries; the value labels have names of their own.
const char* sectionName (Section);
// The value label's name of a row ("Transport_Numberfont", "Transport_Numberfont1" ...).
juce::String valueLabelName (Section, int row);
// True for the rows that hold a channel (the others hold a controller number or the scale).
bool isChannelRow (Section, int row);

using PageKit::SectionRows, PageKit::rowsOf, PageKit::row;
const PageKit::SectionTable& sectionTable (Section = {});
} // namespace HeronRows
