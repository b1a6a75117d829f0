#pragma once

#include "WrenBBlock.h"
#include "WrenBRows.h"

#include <array>
#include <optional>

// What the Wren B page's edits do to its block, and what the page shows for a block. Headless: the
// page's widgets only hand their changes here and show the answer.
namespace WrenBLogic
{
using Section = WrenBRows::Section;

// Switches; on is the right-hand position.
enum class Switch
{
    fixedVelocity, // "Liner" / "Fixed"
    playMode,      // "CC" / "MMC", for Play, Stop, Record
    stopMode,
    recordMode,
    playToggle, // "Momentary" / "Toggle"
    stopToggle,
    recordToggle,
    touchPadXY, // "Pitch & Mod" / "XY Pad"
    usbClock    // "Internal Clock" / "USB Clock"
};
constexpr int switchCount = 9;

enum class Combo
{
    order,
    range,
    swing,
    rate
};
constexpr int comboCount = 4;
// The number of items of each box; an item id is 1 up to it, 0 when nothing is chosen.
int itemCount (Combo);
juce::String itemText (Combo, int id);

constexpr int lowestTempo = 30, highestTempo = 300;

// MMC command numbers as the controller takes them (1, 2, 4, 5, 6) against the positions shown (1-5).
int commandOfPosition (int position) noexcept;
int positionOfCommand (int command) noexcept;

// The page's state that is not only in the block.
struct Modes
{
    std::array<bool, switchCount> switches{};
    int fixedVelocity = WrenBRows::lowestFixedVelocity; // kept while the curve is chosen instead

    bool isOn (Switch s) const { return switches[(size_t)s]; }
};

// The byte a row keeps its value in; -1 for none.
int byteOf (Section, int row);

// Stores a row's new value; returns the value the knob is to show (kept within its row's steps).
int rowEdited (WrenBBlock&, Modes&, Section, int row, int value);
void switchEdited (WrenBBlock&, Modes&, Switch, bool on);
void comboEdited (WrenBBlock&, Combo, int id);

// A tempo typed into the field: a whole number 30-300 of at most three digits, or nothing.
std::optional<int> tempoOfText (const juce::String&);
void tempoEdited (WrenBBlock&, int tempo);
// One step of the tempo steppers; nothing when the shown text is no tempo or at the end.
std::optional<int> tempoStepped (const juce::String& shown, int direction);

// The block of a page that has just been made: every value as the page first shows it.
void writeStart (WrenBBlock&, Modes&);

// What the page shows for a block; every value lies inside its control's range.
struct View : PageKit::RowsView<Section, WrenBRows::sectionCount, 9, Switch, switchCount>
{
    std::array<int, comboCount> items{};
    int tempo = lowestTempo;
    int curve = 0; // 0-4, or -1 while the fixed velocity is on

    int item (Combo c) const { return items[(size_t)c]; }
};
// Brings every byte a control shows into its field's range, where a dump or preset is loaded, so that
// page and block agree. A switch byte outside its two values is kept on the nearer of them.
void bringIntoRange (WrenBBlock&);
// What the page shows for its store, and the page's modes that follow from it; the store is left as it is.
View showBlock (const WrenBBlock&, Modes&);
} // namespace WrenBLogic
