#pragma once

#include "RowNames.h"

#include <iterator>

// The three-button transport of the small keyboards: three rows per button, the buttons in the order
// Play, Stop, Record, and the machine-control commands a button can send.
namespace TransportRows
{
// A button's rows: its controller number, its channel and its command.
constexpr int numberRow = 0, channelRow = 1, commandRow = 2;
constexpr int transportRow (int button, int kind) noexcept
{
    return 3 * button + kind;
}

// The commands by position, 1-5.
inline constexpr const char* commandNames[] = {"Stop", "Play", "Fast Forward", "Rewind", "Record"};

// The command name of a position; "" outside 1-5.
inline juce::String commandName (int position)
{
    return juce::isPositiveAndBelow (position - 1, (int)std::size (commandNames)) ? commandNames[position - 1] : "";
}

// A transport row's widget names ("Slider_StopNumber", "Transport_slider_StopNumberfont" ...); its step
// buttons' id texts are their names.
PageKit::RowNames names (int row);
} // namespace TransportRows
