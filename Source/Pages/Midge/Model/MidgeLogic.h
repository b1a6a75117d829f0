#pragma once

#include "MidgeBlock.h"
#include "MidgeRows.h"

#include <array>

// What the Midge page's edits do to its block, and what the page shows for a block. Headless: the
// page's widgets only hand their changes here and show the answer.
namespace MidgeLogic
{
using Section = MidgeRows::Section;

// Switches; on is the right-hand position.
enum class Switch
{
    upDown,   // the joystick rows edit up and down ("Y"), else left and right ("X"); kept by the page only
    playMode, // "CC" / "MMC", for Play, Stop, Record
    stopMode,
    recordMode,
    playToggle, // "Gate" / "Toggle"
    stopToggle,
    recordToggle
};
constexpr int switchCount = 7;

// The page's state that is not in the block.
struct Modes
{
    std::array<bool, switchCount> switches{};

    bool isOn (Switch s) const { return switches[(size_t)s]; }
    bool upDown() const { return isOn (Switch::upDown); }
};

// The byte a row keeps its value in now (the low byte of a split number); -1 for none.
int byteOf (Section, int row, const Modes&);

// Stores a row's new value; returns the value the knob is to show (kept within its row's steps in this mode).
int rowEdited (MidgeBlock&, const Modes&, Section, int row, int value);
// A switch turned on or off; the joystick's axis changes no byte.
void switchEdited (MidgeBlock&, Modes&, Switch, bool on);

// The block of a page that has just been made: every value as the page first shows it.
void writeStart (MidgeBlock&, Modes&);

// What the page shows for a block; every value lies inside its control's range.
struct View : PageKit::RowsView<Section, MidgeRows::sectionCount, 9, Switch, switchCount>
{
    int curve = 0; // 0 linear, 1 custom
};
// Keeps every byte inside its field's range, where a dump or preset is loaded, so that page and block
// agree; both axes' joystick bytes, whichever the page shows.
void bringIntoRange (MidgeBlock&);
// What the page shows for its store; the joystick shows the directions of the current axis. The store is
// left as it is.
View showBlock (const MidgeBlock&, Modes&);
// The joystick rows' values for the current axis, from the block.
std::array<int, 4> joystickValues (const MidgeBlock&, const Modes&);
} // namespace MidgeLogic
