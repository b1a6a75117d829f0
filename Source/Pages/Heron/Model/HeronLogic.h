#pragma once

#include "HeronBlock.h"
#include "HeronRows.h"

#include <array>
#include <optional>

// What the Heron page's edits do to its block, and what the page shows for a block. Headless: the
// page's widgets only hand their changes here and show the answer.
namespace HeronLogic
{
using Section = HeronRows::Section;

// Switches, in the order the page builds them; each stores 1 off, 2 on.
enum class Switch
{
    scaleMode, // on: "Easy 2"
    xKnobMode, // on: the X knob sends controllers
    transport1,
    transport2,
    transport3,
    transport4,
    transport5,
    transport6, // on: toggle
    wheelsMode  // on: the pitch-bend wheel sends a controller
};
constexpr int switchCount = 9;

// The byte a switch keeps its position in.
int switchByte (Switch);

enum TransportMode
{
    mackie = 1,
    hui = 2,
    cc = 3
};

// Stores a row's new value, kept inside the row's range; returns the value the knob is to show.
int rowEdited (HeronBlock&, Section, int row, int value);
void switchEdited (HeronBlock&, Switch, bool on);
// A transport mode button turned on: stores the mode (all six records take it on the wire).
void transportModeChosen (HeronBlock&, int mode);

// How the page folds with its transport mode, as fractions of the page's height.
struct Layout
{
    bool compact;             // Mackie or HUI: the six button rows are hidden
    double transportShrink;   // taken off the transport pictures' height
    double modeRowOffset;     // the mode row moves down by this
    double lowerSectionsLift; // the knobs and wheels move up by this
};
Layout layoutOf (int transportMode);

// In the compact form the page keeps its height, so its view may be scrolled past what it shows:
// the view position a window `windowWidth` wide puts a scroll of `viewY` back to, if it is too far.
std::optional<int> limitedScroll (int windowWidth, int viewY);

// What the page shows for a block; every value lies inside its knob's range.
struct View : PageKit::RowsView<Section, HeronRows::sectionCount, 12, Switch, switchCount>
{
    int transportMode = cc;
    int curve = 1; // the velocity curve the caption names, 1-5
};

// The page as it stands once built: the switches on, the CC transport, the knobs at 1.
View firstView();
// Brings every byte a control shows into its field's range, where a dump or preset is loaded, so the
// page and what Send puts on the wire agree. A switch, mode or curve byte the page cannot show is kept
// on the nearest value it can. Bytes no control shows are carried as they are.
void bringIntoRange (HeronBlock&);
// What the page shows for its store; the store is left as it is.
View showBlock (const HeronBlock&, const View& shown);
} // namespace HeronLogic
