#pragma once

#include "WrenABlock.h"
#include "WrenARows.h"
#include "Pages/Common/Model/RowBinding.h"

#include <array>

// What the Wren A page's edits do to its block, and what the page shows for a block. Headless: the
// page's widgets only hand their changes here and show the answer.
namespace WrenALogic
{
using Section = WrenARows::Section;

// The block as the kit's rows see it.
using Block = PageKit::StoreRows<WrenABlock>;

// Switches, in the order the page builds them; off is the thumb left (or up).
enum class Switch
{
    padBank,  // on: pads 9-16
    padType,  // on: the pads edit their controller records
    padThird, // aftertouch (note mode, on = off) or button type (controller mode, on = toggle)
    playMode, // on: CC, off: MMC
    stopMode,
    recordMode,
    playType, // on: toggle
    stopType,
    recordType,
    touchMode,   // on: the PITCH strip sends a controller
    retrigger,   // on: retrigger off
    clockSource, // on: USB
    midiThru     // on: thru off
};
constexpr int switchCount = 13;

constexpr Switch transportMode (int t)
{
    return (Switch)((int)Switch::playMode + t);
}
constexpr Switch transportType (int t)
{
    return (Switch)((int)Switch::playType + t);
}

// The page's state that is not in the block: which pad the pad rows edit, and how.
struct Modes
{
    bool padCc = false;
    bool upperBank = false;
    int padSelector = 1; // 1..8 within the bank
};

// The pad the pad rows edit now, 1..16.
int selectedPad (const Modes&);

// The byte a row keeps its value in now (the low byte of the tempo); -1 for none.
int byteOf (Section, int row, const Modes&);
// The byte a switch writes now; -1 for the two that only choose what the pad rows show.
int byteOf (Switch, const Modes&);

// The highest value a row takes with the block as it is (the 0 V octave stops at 9 from G# on).
int maximumOf (Section, int row, const WrenABlock&, const Modes&);

// Stores a row's new value; returns the value the knob is to show (kept within the row's steps).
// A 0 V note from G# on pulls a 0 V octave of 10 down to 9.
int rowEdited (WrenABlock&, Modes&, Section, int row, int value);
// A switch turned on or off; the bank and type switches change only the modes.
void switchEdited (WrenABlock&, Modes&, Switch, bool on);

// What the pad rows and the third pad switch show for the selected pad; what they show is stored.
struct PadView
{
    int number = 0, channel = 0;
    bool third = false;
};
PadView showPad (WrenABlock&, const Modes&);

// What the page shows for a block; every value lies inside its knob's range.
struct View : PageKit::RowsView<Section, WrenARows::sectionCount, 9, Switch, switchCount>
{
    int curve = 0;
};
// Brings every byte with a setting into its field's range, where a dump or preset is loaded, so that
// page and block agree: every value clamped to its range, every switch byte 0 or 1, every pad record in
// range. Bytes without a setting are kept.
void bringIntoRange (WrenABlock&);
// What the page shows for its store; the store is left as it is. The pad rows go back to the first pad
// of the lower bank.
View showBlock (const WrenABlock&, Modes&);

// The settings of a page that has just been made, as it shows them.
void writeStart (WrenABlock&);
} // namespace WrenALogic
