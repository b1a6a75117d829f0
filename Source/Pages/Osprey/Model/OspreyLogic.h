#pragma once

#include "OspreyBlock.h"
#include "OspreyRows.h"
#include "Pages/Common/Model/RowBinding.h"

#include <array>

// What the Osprey page's edits do to its block and what the page shows for a block. Headless: the
// page's widgets only hand their changes here and show the answer.
namespace OspreyLogic
{
using Section = OspreyRows::Section;

// The block as the kit's rows see it.
using Block = PageKit::StoreRows<OspreyBlock>;

// Which knob, transport button, control button and pad the rows edit, counted from 0.
struct Selection
{
    int knob = 0, transportButton = 0, controlButton = 0, pad = 0;
};

enum class Switch
{
    scaleMode,     // on: "Easy"
    transportType, // on: gate, of the chosen transport button
    controlType,   // on: gate, of the chosen control button
    padMode,       // on: the pads send controllers
    padType        // on: gate, of the chosen pad
};
constexpr int switchCount = 5;

// The X knob's mode as its row shows it: 0 program, 1 controller, 2 DAW (stored as 5).
int xKnobMode (const OspreyBlock&);
bool transportSendsControllers (const OspreyBlock&);
bool controlSendsControllers (const OspreyBlock&);
bool padsSendControllers (const OspreyBlock&);

// The byte a row keeps its value in now; -1 for none (selectors, the X knob's rows in program mode).
int byteOf (const OspreyBlock&, const Selection&, Section, int row);

// Stores a row's new value (a selector moves the selection); returns the value the row is to show,
// which stays inside the row's steps.
int rowEdited (OspreyBlock&, Selection&, Section, int row, int value);

// A switch turned on or off.
void switchEdited (OspreyBlock&, Selection&, Switch, bool on);

// What the page shows.
int valueOf (const OspreyBlock&, const Selection&, Section, int row);
bool isOn (const OspreyBlock&, const Selection&, Switch);
bool isRowShown (const OspreyBlock&, Section, int row);
bool isSwitchShown (const OspreyBlock&, Switch);
// The curve picture (0 normal, 1 fixed, 2 soft, 3 hard, 4 custom) for the curve byte; -1: the picture stays.
int curvePicture (const OspreyBlock&);

// Makes a block filled from outside (dump, preset) one the page can show: every value inside its row's
// range, every switch byte 0 or 1, the curve code 1 to 5. Values already in range, the scale mode among
// them, stay as they are; bytes no control shows are not touched.
void bringIntoRange (OspreyBlock&);
// Brings the block into range and chooses the first knob, button and pad.
void showBlock (OspreyBlock&, Selection&);
} // namespace OspreyLogic
