#pragma once

#include "MidgeTwoBlock.h"
#include "MidgeTwoRows.h"

#include <array>

// What the Midge+ page's edits do to its block, and what the page shows for a block. Headless: the
// page's widgets only hand their changes here and show the answer.
namespace MidgeTwoLogic
{
using Section = MidgeTwoRows::Section;

enum class Switch
{
    joystickAxis, // on: the up and down directions (kept by the page, not in the block)
    padMode,      // on: the pads send controller numbers
    padType,      // on: the shown pad toggles
    playKind,     // on: MMC
    stopKind,
    recordKind,
    playBehaviour, // on: toggle
    stopBehaviour,
    recordBehaviour
};
constexpr int switchCount = 9;

Switch kindSwitch (int button);
Switch behaviourSwitch (int button);

// What the page keeps besides the block: the joystick axis and which of the sixteen pads it shows.
struct Modes
{
    bool yAxis = true;
    int bank = 0; // A..D
    int pad = 1;  // 1..4 within the bank
};

// The pad record the pad rows edit: PAD1, PAD5, PAD9, PAD13, PAD2 ... by pad and bank.
int recordOf (const Modes&);
// The pad's number as the page names it, 1..16.
int padNumberOf (const Modes&);
bool isPadCcMode (const MidgeTwoBlock&);

// The first byte of a transport button's record (kind, number, command, channel, behaviour).
int transportRecordByte (int button);

// The smallest and largest value a byte may hold; what a dump or preset brings is kept inside them.
struct Range
{
    int minimum, maximum;
};
Range fieldRange (int index);

// Stores a row's new value; returns the value the knob is to show (inside the row's steps).
int rowEdited (MidgeTwoBlock&, const Modes&, Section, int row, int value);
// The value a row shows for the block and modes.
int rowValue (const MidgeTwoBlock&, const Modes&, Section, int row);
// The pad selector moved; a bank chosen shows its first pad.
void padChosen (Modes&, int pad);
void bankChosen (Modes&, int bank);

// A switch turned on or off.
void switchEdited (MidgeTwoBlock&, Modes&, Switch, bool on);
bool isOn (const MidgeTwoBlock&, const Modes&, Switch);

// The block of a new page: every value the page starts with stored (all transports MMC "Stop").
void writeStartValues (MidgeTwoBlock&);

// Brings every byte inside its field's range where a dump or preset is loaded, so what is shown is what
// is sent.
void bringIntoRange (MidgeTwoBlock&);

// What the page shows for its store; the store is left as it is.
struct View : PageKit::RowsView<Section, MidgeTwoRows::sectionCount, 9, Switch, switchCount>
{
    int curve = 0;
};
View showBlock (const MidgeTwoBlock&, const Modes&);
} // namespace MidgeTwoLogic
