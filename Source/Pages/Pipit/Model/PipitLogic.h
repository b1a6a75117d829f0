#pragma once

#include "PipitBlock.h"
#include "PipitRows.h"
#include "Pages/Common/Model/RowBinding.h"

#include <array>

// What the Pipit page's edits do to its block, and what the page shows for a block. Headless: the
// page's widgets only hand their changes here and show the answer.
namespace PipitLogic
{
using Section = PipitRows::Section;

// The block as the kit's rows see it.
using Block = PageKit::StoreRows<PipitBlock>;

// Switches, in the order the page builds them; off means thumb up.
enum class Switch
{
    xKnobMode, // on: the X knob sends controllers
    transport1,
    transport2,
    transport3,
    transport4,
    transport5,
    transport6, // on: toggle
    pedalType   // on: sustain
};
constexpr int switchCount = 8;

enum TransportMode
{
    daw = 0,
    mmc = 1,
    cc = 2
};

// The page's state that is not in a row: which pedal the pedal rows edit.
struct Modes
{
    bool sustainPedal = false;
};

// The byte a row keeps its value in now; -1 for none.
int byteOf (Section, int row, const Modes&);

// Stores a row's new value; returns the value the knob is to show (a keyboard channel never shows 0).
int rowEdited (PipitBlock&, const Modes&, Section, int row, int value);

// What choosing the pedal type asks of the pedal rows: the controller number it resets to and the
// channel it shows (both already stored).
struct PedalChoice
{
    int controller, channel;
};
// A switch turned on or off; the pedal type answers with its pedal's rows, the others with nothing.
std::optional<PedalChoice> switchEdited (PipitBlock&, Modes&, Switch, bool on);

// How the page folds with its transport mode.
struct Layout
{
    int designHeight;    // of the design grid
    int lowerShift;      // design units the knob, touch and pedal sections move up
    int modeRowShift;    // design units the mode buttons move up
    bool transportRows;  // the six buttons' rows and decorations are shown
    bool shortTransport; // the transport frame is the short one
    double heightFactor; // of the page against the window's height
};
Layout layoutOf (int transportMode);
// The layout of a page that has not yet chosen a transport mode.
Layout firstLayout();

// A transport mode button turned on: stores the mode.
void transportModeChosen (PipitBlock&, int mode);

// Values were loaded from outside (dump, preset): every byte with a range, both pedals' pairs and the
// curve included, is kept where its knob or switch would show and store it.
void bringIntoRange (PipitBlock&);

// What the page shows for a block; every value lies inside its knob's range.
struct View : PageKit::RowsView<Section, PipitRows::sectionCount, 12, Switch, switchCount>
{
    int transportMode = cc;
    int curve = 0; // 0-4, or -1: the curve picture stays as it is
};
// Reads a block filled from outside (dump, preset) and stores back what is shown, so that page and
// block agree. The pedal controller numbers and byte 34 are carried as they are.
View showBlock (PipitBlock&, Modes&);
} // namespace PipitLogic
