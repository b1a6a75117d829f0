/*
 * Checks the text several pages show for list-valued rows, and their name functions, against fixed
 * expected lists. Each row case feeds consecutive values from a starting value into the row's text
 * function and compares the labels in order; for closed lists it also checks that the values just
 * outside leave the label unchanged. Separate checks call the name functions over a range
 * directly, including the note-name function at and past its ends, and read the arpeggiator boxes
 * item by item through their item ids.
 */
#include <gtest/gtest.h>

#include "Pages/Common/Model/RowText.h"
#include "Pages/Midge/Model/MidgeRows.h"
#include "Pages/MidgeTwo/Model/MidgeTwoNames.h"
#include "Pages/MidgeTwo/Model/MidgeTwoRows.h"
#include "Pages/WrenA/Model/WrenANames.h"
#include "Pages/WrenA/Model/WrenARows.h"
#include "Pages/WrenB/Model/WrenBLogic.h"

#include <vector>

// The name lists of the Wren B, Wren A, Midge and Midge+ pages, written out from the controllers'
// documentation and compared whole with what the pages show.
namespace
{
using Names = std::vector<juce::String>;

// Fifteen entries read from value 1, so value 1 shows "OFF" and value 15 "Hungarian Minor"; the
// same list serves both scale rows and the scale-name function.
const Names scales{"OFF",         "China1",         "China2",     "Japan1",   "Japan2",
                   "Blues",       "Bebop",          "Whole Tone", "Egypt",    "Dorian",
                   "Middle East", "HarMonic Minor", "Minor",      "Phrygian", "Hungarian Minor"};
const Names commandsA{"Stop", "Play", "Fast Forward", "Rewind", "Record"};
// The same five commands as the list above in another order; only one row case uses this order.
const Names commandsB{"Record", "Play", "Stop", "Rewind", "Fast Forward"};
const Names wrenBOrders{"Up", "Down", "Excl", "Incl", "Order", "Random"};
const Names ranges{"1 Oct", "2 Oct", "3 Oct", "4 Oct"};
const Names rates{"1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T"};
const Names wrenACurves{"Linear", "Soft", "Hard", "Fixed", "Custom"};
const Names wrenAOrders{"0rder", "Up", "Down", "Up and Down", "Random"};
const Names priorities{"Low", "High", "Last"};
const Names voltages{"5V", "6V", "7V", "8V", "9V", "10V"};
const Names sources{"Mod Touch Strip", "Velocity", "Encoder K1", "Encoder K2", "Encoder K3", "Encoder K4"};
const Names shutdowns{"OFF", "15min", "30min", "60min"};
const Names pitchClasses{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const Names octaves{"-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8"};

// Both ends are included: counting (1, 8, "PAD") gives "PAD1" to "PAD8", and counting (51, 75)
// gives the 25 bare numbers "51" to "75".
Names counting (int from, int to, const juce::String& prefix = {})
{
    Names n;
    for (int i = from; i <= to; ++i)
        n.push_back (prefix + juce::String (i));
    return n;
}

// What a row's value label shows for each value from `first` on, as many as `expected` holds.
Names shownBy (const PageKit::RowSpec& spec, int first, size_t count)
{
    Names shown;
    // Covers values first to first + count - 1; with first 0 and the 12 pitch classes, values 0 to
    // 11.
    for (int v = first; v < first + (int)count; ++v)
        shown.push_back (PageKit::textOf (spec.text, v).text);
    return shown;
}

// Outside a list the label keeps its text.
void expectNothingAround (const PageKit::RowSpec& spec, int first, size_t count)
{
    // Only the two neighbours are probed: for a list of five read from 1, values 0 and 6.
    for (int v : {first - 1, first + (int)count})
        EXPECT_EQ (PageKit::textOf (spec.text, v).kind, PageKit::ShownText::Kind::unchanged) << "value " << v;
}
} // namespace

TEST (WrenMidgeNames, RowsShowTheListedNames)
{
    struct Case
    {
        const char* what;
        const PageKit::RowSpec& spec;
        int first;
        // Compared whole and in order, so an extra, missing or reordered name fails the case.
        Names expected;
        bool closed; // the label keeps its text outside the list
    };
    using WS = WrenARows::Section;
    const Case cases[] = {
        {"Wren B scale", WrenBRows::row (WrenBRows::Section::keyboard, WrenBRows::scaleRow), 1, scales, false},
        {"Wren B stop command",
         WrenBRows::row (WrenBRows::Section::transport, WrenBRows::transportRow (1, WrenBRows::commandRow)), 1,
         commandsA, true},
        {"Wren A scale", WrenARows::row (WS::keyboard, WrenARows::scaleRow), 1, scales, false},
        {"Wren A record command",
         WrenARows::row (WS::transport, WrenARows::transportRow (2, WrenARows::transportCommand)), 1, commandsB, true},
        {"Wren A order", WrenARows::row (WS::arp, WrenARows::orderRow), 1, wrenAOrders, true},
        {"Wren A range", WrenARows::row (WS::arp, WrenARows::rangeRow), 1, ranges, true},
        {"Wren A rate", WrenARows::row (WS::arp, WrenARows::rateRow), 1, rates, true},
        {"Wren A swing", WrenARows::row (WS::arp, WrenARows::swingRow), 0,
         []
         {
             Names n{"OFF"};
             for (auto& s : counting (51, 75))
                 n.push_back (s);
             return n;
         }(),
         false},
        {"Wren A priority", WrenARows::row (WS::cv, WrenARows::priorityRow), 1, priorities, true},
        {"Wren A 0 V note", WrenARows::row (WS::cv, WrenARows::noteRow), 0, pitchClasses, false},
        {"Wren A 0 V octave", WrenARows::row (WS::cv, WrenARows::octaveRow), 0, octaves, false},
        {"Wren A max voltage", WrenARows::row (WS::cv, WrenARows::voltageRow), 1, voltages, true},
        {"Wren A control source", WrenARows::row (WS::cv, WrenARows::sourceRow), 1, sources, true},
        {"Wren A auto shutdown", WrenARows::row (WS::controller, WrenARows::shutdownRow), 1, shutdowns, true},
        {"Wren A pads", WrenARows::row (WS::pad, WrenARows::padSelectorRow), 1, counting (1, 8, "PAD"), false},
        {"Midge play command",
         MidgeRows::row (MidgeRows::Section::transport, MidgeRows::transportRow (0, MidgeRows::commandRow)), 1,
         commandsA, true},
        {"Midge+ record command",
         MidgeTwoRows::row (MidgeTwoRows::Section::transport, MidgeTwoRows::transportRow (2, MidgeTwoRows::commandRow)),
         1, commandsA, true},
    };
    for (const auto& c : cases)
    {
        // Labels any failure inside this iteration with the case's description.
        SCOPED_TRACE (c.what);
        EXPECT_EQ (shownBy (c.spec, c.first, c.expected.size()), c.expected);
        // Open cases make no claim about values outside their list.
        if (c.closed)
            expectNothingAround (c.spec, c.first, c.expected.size());
    }
}

TEST (WrenMidgeNames, NameTablesAreTheListedOnes)
{
    // Takes a plain function pointer, so each name function passed must be a free or static
    // function from int to juce::String.
    auto list = [] (juce::String (*name) (int), int first, size_t count)
    {
        Names n;
        for (int v = first; v < first + (int)count; ++v)
            n.push_back (name (v));
        return n;
    };
    EXPECT_EQ (list (WrenANames::curveName, 0, 5), wrenACurves);
    // Sixteen pads here, against the eight the pad row lists.
    EXPECT_EQ (list (WrenANames::padName, 1, 16), counting (1, 16, "PAD"));
    EXPECT_EQ (list (MidgeTwoNames::curveName, 0, 2), (Names{"Linear", "Custom"}));
    EXPECT_EQ (list (MidgeTwoNames::commandName, 1, 5), commandsA);
    EXPECT_EQ (list (MidgeTwoNames::padName, 1, 16), counting (1, 16, "PAD"));
    EXPECT_EQ (list (WrenBRows::scaleName, 1, 15), scales);
    EXPECT_EQ (list (WrenBRows::commandName, 1, 5), commandsA);

    // Notes by sharp pitch class and octave, from "C-1" to "G9", on both note pages.
    for (auto* noteName : {WrenANames::noteName, MidgeTwoNames::noteName})
    {
        EXPECT_EQ (noteName (0), "C-1");
        EXPECT_EQ (noteName (1), "C#-1");
        EXPECT_EQ (noteName (60), "C4");
        EXPECT_EQ (noteName (70), "A#4");
        EXPECT_EQ (noteName (127), "G9");
        // Values outside 0 to 127 give an empty name, on both sides.
        EXPECT_EQ (noteName (128), "");
        EXPECT_EQ (noteName (-1), "");
    }
}

// The Wren B arpeggiator boxes: the item id is what the block stores (swing "0" is id 1).
TEST (WrenMidgeNames, WrenBArpeggiatorItems)
{
    using WrenBLogic::Combo;
    const std::pair<Combo, Names> boxes[] = {
        {Combo::order, wrenBOrders},
        {Combo::range, ranges},
        {Combo::swing, counting (0, 25)},
        {Combo::rate, rates},
    };
    for (const auto& [combo, expected] : boxes)
    {
        SCOPED_TRACE ((int)combo);
        // A failure here leaves the whole test, so the later boxes go unchecked.
        ASSERT_EQ (WrenBLogic::itemCount (combo), (int)expected.size());
        Names items;
        // Ids start at 1, one more than the index in the expected list.
        for (int id = 1; id <= (int)expected.size(); ++id)
            items.push_back (WrenBLogic::itemText (combo, id));
        EXPECT_EQ (items, expected);
        // Id 0 and the id one past the count both give empty text.
        EXPECT_EQ (WrenBLogic::itemText (combo, 0), "");
        EXPECT_EQ (WrenBLogic::itemText (combo, (int)expected.size() + 1), "");
    }
}
