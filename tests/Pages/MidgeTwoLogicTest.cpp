/*
 * Checks the MidgeTwo logic against its byte block. Row and switch edits on a marked block must
 * touch only their listed bytes; pad edits are routed through the bank and pad in Modes and
 * through pad mode byte 10. It also checks the arithmetic that turns a bank and pad into a record
 * and a pad number, and the start block. bringIntoRange must clamp every byte into fieldRange yet
 * keep in-range blocks, including a factory preset, as they are, and showBlock must write nothing.
 * Last come the bounds of the name tables.
 */
#include <gtest/gtest.h>
#include "Pages/MidgeTwo/Model/MidgeTwoFamily.h"

#include "Link/LinkMessages.h"
#include "Pages/MidgeTwo/Model/MidgeTwoLogic.h"
#include "Pages/MidgeTwo/Model/MidgeTwoNames.h"

#include <functional>
#include <set>

namespace
{
using MidgeTwoLogic::Modes;
using MidgeTwoLogic::Section;
using MidgeTwoLogic::Switch;
using namespace MidgeTwoRows;

// A block whose bytes all differ from what any edit below writes, so a stray write shows.
MidgeTwoBlock marked()
{
    // Byte i starts at 100 + i % 20, so values run 100 to 119 and repeat. Byte 10 is the pad mode
    // byte, which decides which pad bytes an edit writes, so each edit sets it again in the loop.
    MidgeTwoBlock b;
    for (int i = 0; i < MidgeTwoBlock::size; ++i)
        b.set (i, 100 + (i % 20));
    b.set (10, 0); // note mode
    return b;
}

// Returns the indices whose values differ between the two blocks, in ascending order.
std::set<int> changedBytes (const MidgeTwoBlock& before, const MidgeTwoBlock& after)
{
    std::set<int> changed;
    for (int i = 0; i < MidgeTwoBlock::size; ++i)
        if (before.get (i) != after.get (i))
            changed.insert (i);
    return changed;
}

// Bank counts from 0 and pad from 1. The defaults give bank 0, pad 1, the first pad.
Modes modes (bool yAxis, int bank = 0, int pad = 1)
{
    Modes m;
    m.yAxis = yAxis;
    m.bank = bank;
    m.pad = pad;
    return m;
}
} // namespace

// Each edit of the page changes exactly its own bytes, to exactly these values.
TEST (MidgeTwoLogic, EachEditChangesExactlyItsBytes)
{
    // ccMode is written to byte 10 before the edit. modes is copied for each edit, so an edit that
    // changes modes cannot carry over to the next one.
    struct Edit
    {
        const char* what;
        Modes modes;
        bool ccMode;
        std::function<void (MidgeTwoBlock&, Modes&)> apply;
        std::vector<std::pair<int, int>> bytes; // index, value after the edit
    };
    auto row = [] (Section s, int r, int v)
    { return [=] (MidgeTwoBlock& b, Modes& m) { MidgeTwoLogic::rowEdited (b, m, s, r, v); }; };
    auto flip = [] (Switch s, bool on)
    { return [=] (MidgeTwoBlock& b, Modes& m) { MidgeTwoLogic::switchEdited (b, m, s, on); }; };
    // x is the left and right axis and y the up and down one, both on bank 0, pad 1.
    const auto x = modes (false), y = modes (true);

    // Pad bytes follow record = 4 × (pad − 1) + bank. Bank 1, pad 2 is record 5, so its note is
    // byte 11 + 5 = 16, its controller 28 + 5 = 33 and its channel 44 + 5 = 49. Bank 3, pad 2 is
    // record 7, so its type is byte 60 + 7 = 67. In note mode all pads share channel byte 27. Left
    // and right controllers are the split pairs 76/77 and 96/97; up and down use single bytes 79
    // and 99, capped at 127.
    const std::vector<Edit> edits = {
        {"keyboard channel", y, false, row (Section::keyboard, 0, 16), {{0, 16}}},
        {"keyboard channel never 0", y, false, row (Section::keyboard, 0, 0), {{0, 1}}},
        {"knob 1 controller", y, false, row (Section::knobs, 0, 93), {{2, 93}}},
        {"knob 4 channel", y, false, row (Section::knobs, 7, 0), {{9, 0}}},
        {"left controller", x, false, row (Section::joystick, firstController, 5), {{76, 5}, {77, 0}}},
        {"left pitch bend", x, false, row (Section::joystick, firstController, 128), {{76, 0}, {77, 1}}},
        {"left channel", x, false, row (Section::joystick, firstChannel, 3), {{78, 3}}},
        {"right pitch bend", x, false, row (Section::joystick, secondController, 128), {{96, 0}, {97, 1}}},
        {"right channel", x, false, row (Section::joystick, secondChannel, 4), {{98, 4}}},
        {"up controller", y, false, row (Section::joystick, firstController, 127), {{79, 127}}},
        {"up has no pitch bend", y, false, row (Section::joystick, firstController, 128), {{79, 127}}},
        {"up channel", y, false, row (Section::joystick, firstChannel, 2), {{80, 2}}},
        {"down controller", y, false, row (Section::joystick, secondController, 7), {{99, 7}}},
        {"down channel", y, false, row (Section::joystick, secondChannel, 16), {{100, 16}}},
        {"PAD1 note", y, false, row (Section::pads, padValueRow, 60), {{11, 60}}},
        {"PAD6 note", modes (true, 1, 2), false, row (Section::pads, padValueRow, 61), {{16, 61}}},
        {"note channel of all pads", modes (true, 3, 4), false, row (Section::pads, padChannelRow, 10), {{27, 10}}},
        {"PAD6 controller", modes (true, 1, 2), true, row (Section::pads, padValueRow, 20), {{33, 20}}},
        {"PAD6 channel", modes (true, 1, 2), true, row (Section::pads, padChannelRow, 5), {{49, 5}}},
        {"PAD16 controller", modes (true, 3, 4), true, row (Section::pads, padValueRow, 9), {{43, 9}}},
        {"pad selector stores nothing", y, true, row (Section::pads, padSelectRow, 3), {}},
        {"play number", y, false, row (Section::transport, transportRow (play, numberRow), 9), {{82, 9}}},
        {"play command", y, false, row (Section::transport, transportRow (play, commandRow), 2), {{83, 2}}},
        {"stop channel", y, false, row (Section::transport, transportRow (stop, channelRow), 0), {{89, 0}}},
        {"record command 0 is Stop",
         y,
         false,
         row (Section::transport, transportRow (record, commandRow), 0),
         {{93, 1}}},
        {"record command", y, false, row (Section::transport, transportRow (record, commandRow), 5), {{93, 5}}},
        {"pad mode on", y, false, flip (Switch::padMode, true), {{10, 1}}},
        {"pad mode off", y, true, flip (Switch::padMode, false), {{10, 0}}},
        {"PAD7 toggles", modes (true, 3, 2), true, flip (Switch::padType, true), {{67, 1}}},
        {"PAD1 gates", y, true, flip (Switch::padType, false), {{60, 0}}},
        {"stop is MMC", y, false, flip (Switch::stopKind, true), {{86, 1}}},
        {"play is CC", y, false, flip (Switch::playKind, false), {{81, 0}}},
        {"record toggles", y, false, flip (Switch::recordBehaviour, true), {{95, 1}}},
        {"play momentary", y, false, flip (Switch::playBehaviour, false), {{85, 0}}},
        {"joystick axis has no byte", y, false, flip (Switch::joystickAxis, false), {}},
    };

    for (const auto& e : edits)
    {
        SCOPED_TRACE (e.what);
        auto b = marked();
        // Byte 10 is set before before is taken, so the pad mode counts as the start and not as a
        // change.
        b.set (10, e.ccMode ? 1 : 0);
        const auto before = b;
        auto m = e.modes;
        e.apply (b, m);

        std::set<int> expected;
        for (auto [index, value] : e.bytes)
        {
            EXPECT_EQ (b.get (index), value) << "byte " << index;
            if (before.get (index) != value)
                expected.insert (index);
        }
        // Equal sets mean no byte outside the list moved and no listed byte that needed to change
        // was left alone.
        EXPECT_EQ (changedBytes (before, b), expected);
    }
}

// The pads are kept by (pad, bank): PAD1, PAD5, PAD9, PAD13, PAD2 ...; a bank shows its first pad.
TEST (MidgeTwoLogic, PadRecordsAndNames)
{
    struct Case
    {
        int bank, pad, record, number;
    };
    // record = 4 × (pad − 1) + bank and number = 4 × bank + pad. Bank 3, pad 1 is record 3, number
    // 13; bank 0, pad 4 is record 12, number 4.
    const Case cases[] = {{0, 1, 0, 1}, {1, 2, 5, 6}, {2, 3, 10, 11}, {3, 4, 15, 16}, {3, 1, 3, 13}, {0, 4, 12, 4}};
    for (const auto& c : cases)
    {
        const auto m = modes (true, c.bank, c.pad);
        EXPECT_EQ (MidgeTwoLogic::recordOf (m), c.record);
        EXPECT_EQ (MidgeTwoLogic::padNumberOf (m), c.number);
    }

    Modes m = modes (true, 0, 3);
    // Choosing bank 2 from pad 3 gives number 9, not 11, because bankChosen puts the pad back to
    // 1.
    MidgeTwoLogic::bankChosen (m, 2);
    EXPECT_EQ (MidgeTwoLogic::padNumberOf (m), 9);
    MidgeTwoLogic::padChosen (m, 0); // the selector's 0 is no pad
    EXPECT_EQ (m.pad, 1);
}

// A new page sends what it shows: every knob at 1, the transports MMC "Stop", the joystick empty.
TEST (MidgeTwoLogic, StartBlock)
{
    MidgeTwoBlock b;
    // Byte 50 is set first, so the check also proves that writeStartValues clears bytes it does
    // not set to 1.
    b.set (50, 9);
    MidgeTwoLogic::writeStartValues (b);
    // Only these bytes start at 1; every other byte must be 0.
    const std::set<int> ones = {0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 27, 81, 82, 83, 84, 86, 87, 88, 89, 91, 92, 93, 94};
    for (int i = 0; i < MidgeTwoBlock::size; ++i)
        EXPECT_EQ (b.get (i), ones.count (i) > 0 ? 1 : 0) << "byte " << i;
}

// Showing a block keeps what is in range and brings every byte, shown or not, inside its field.
TEST (MidgeTwoLogic, ShowingABlock)
{
    // set is laid over the start values. after is what bringIntoRange must leave in those bytes.
    // section, row and shown name one value that showBlock must display.
    struct Case
    {
        const char* what;
        Modes modes;
        std::vector<std::pair<int, int>> set;   // bytes of the block
        std::vector<std::pair<int, int>> after; // bytes after showing it
        Section section;
        int row, shown;
    };
    const auto x = modes (false), y = modes (true);
    // Split numbers read both bytes signed: low 200 under high 1 is −56 + 128 = 72, stored as {72,
    // 0}; low 50 under high 200 is below 0, so 0. High 1 over low 40 means pitch bend, and the low
    // byte is cleared. Single bytes past 127 clamp to 0, channels past 16 clamp to 16, commands
    // clamp into 1 to 5, and mode, type and curve bytes past 1 become 1.
    const Case cases[] = {
        {"left pitch bend", x, {{76, 0}, {77, 1}}, {{76, 0}, {77, 1}}, Section::joystick, firstController, 128},
        {"left pitch flag wins", x, {{76, 40}, {77, 1}}, {{76, 0}, {77, 1}}, Section::joystick, firstController, 128},
        {"left controller", x, {{76, 40}}, {{76, 40}}, Section::joystick, firstController, 40},
        {"right pitch flag wins", x, {{96, 40}, {97, 1}}, {{96, 0}, {97, 1}}, Section::joystick, secondController, 128},
        {"left flag past 127 reads below",
         x,
         {{76, 50}, {77, 200}},
         {{76, 0}, {77, 0}},
         Section::joystick,
         firstController,
         0},
        {"left controller past 127 under the flag",
         x,
         {{76, 200}, {77, 1}},
         {{76, 72}, {77, 0}},
         Section::joystick,
         firstController,
         72},
        {"pad type 200 reads on", y, {{60, 200}}, {{60, 1}}, Section::keyboard, 0, 1},
        {"up ignores the left bytes", y, {{77, 1}, {79, 12}}, {{77, 1}}, Section::joystick, firstController, 12},
        {"down channel", y, {{100, 16}}, {{100, 16}}, Section::joystick, secondChannel, 16},
        {"keyboard channel 0 shows 1", y, {{0, 0}}, {{0, 1}}, Section::keyboard, 0, 1},
        {"byte above 127 clamps low", y, {{2, 200}}, {{2, 0}}, Section::knobs, 0, 0},
        {"channel above 16 clamps", y, {{3, 40}}, {{3, 16}}, Section::knobs, 1, 16},
        {"PAD6 note", modes (true, 1, 2), {{16, 64}, {27, 9}}, {{16, 64}}, Section::pads, padValueRow, 64},
        {"PAD6 controller", modes (true, 1, 2), {{10, 1}, {33, 70}}, {{33, 70}}, Section::pads, padValueRow, 70},
        {"pad not shown is clamped too",
         y,
         {{10, 1}, {55, 99}, {70, 7}},
         {{55, 16}, {70, 1}},
         Section::pads,
         padChannelRow,
         0},
        {"pad mode past 1 is CC", y, {{10, 9}}, {{10, 1}}, Section::pads, padSelectRow, 1},
        {"command 0 is Stop", y, {{88, 0}}, {{88, 1}}, Section::transport, transportRow (stop, commandRow), 1},
        {"command past Record", y, {{93, 77}}, {{93, 5}}, Section::transport, transportRow (record, commandRow), 5},
        {"curve byte", y, {{1, 9}}, {{1, 1}}, Section::keyboard, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MidgeTwoBlock b;
        MidgeTwoLogic::writeStartValues (b);
        for (auto [i, v] : c.set)
            b.set (i, v);
        // The after bytes come from bringIntoRange; showBlock only reads the block.
        MidgeTwoLogic::bringIntoRange (b);
        const auto view = MidgeTwoLogic::showBlock (b, c.modes);
        for (auto [i, v] : c.after)
            EXPECT_EQ (b.get (i), v) << "byte " << i;
        EXPECT_EQ (view.value (c.section, c.row), c.shown);
        // Every byte of the block, shown or not, must lie within its fieldRange after each case,
        // not only the listed ones.
        for (int i = 0; i < MidgeTwoBlock::size; ++i)
        {
            const auto range = MidgeTwoLogic::fieldRange (i);
            EXPECT_GE (b.get (i), range.minimum) << "byte " << i;
            EXPECT_LE (b.get (i), range.maximum) << "byte " << i;
        }
    }

    // A block in range is kept as it is; showing leaves any block as it is.
    MidgeTwoBlock b;
    MidgeTwoLogic::writeStartValues (b);
    // An in-range block: a pitch bend pair with its low byte 0, and pad type byte 60 at 1.
    b.set (77, 1);
    b.set (76, 0);
    b.set (60, 1);
    const auto start = b;
    MidgeTwoLogic::bringIntoRange (b);
    EXPECT_EQ (b, start);
    // With every byte far out of range, showBlock must still leave the block unchanged.
    b.bytes.fill (0xFF);
    const auto loaded = b;
    MidgeTwoLogic::showBlock (b, modes (false));
    EXPECT_EQ (b, loaded);
}

// The factory preset the controller ships with, read through this map.
TEST (MidgeTwoLogic, FactoryPresetReadsAsTheControllerHasIt)
{
    // One token per block byte, split on spaces; the count must match the block size before the
    // bytes are set.
    const auto text = juce::StringArray::fromTokens (
        "1 0 93 0 91 0 71 0 74 0 0 36 36 40 44 38 37 41 45 42 38 42 46 49 39 43 47 10 12 16 20 24 13 17 21 25 14 18 "
        "22 26 15 19 23 27 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 1 9 2 0 0 1 10 "
        "1 0 0 1 11 5 0 0 0 1 0 1 0",
        " ", "");
    ASSERT_EQ (text.size(), MidgeTwoBlock::size);
    MidgeTwoBlock b;
    for (int i = 0; i < MidgeTwoBlock::size; ++i)
        b.set (i, text[i].getIntValue());
    const auto loaded = b;
    // bringIntoRange must keep the preset as loaded; it is shown on bank 1, pad 1, on the left and
    // right axis.
    MidgeTwoLogic::bringIntoRange (b);
    auto view = MidgeTwoLogic::showBlock (b, modes (false, 1, 1));
    EXPECT_EQ (b, loaded);
    EXPECT_EQ (view.value (Section::pads, padValueRow), 36); // bank B pad 1
    EXPECT_EQ (view.value (Section::joystick, firstController), 128);
    EXPECT_EQ (view.value (Section::transport, transportRow (record, commandRow)), 5);
    EXPECT_TRUE (view.isOn (Switch::playKind));

    // On the wire the Record command goes one lower.
    const auto message = MidgeTwoFamily::write (b);
    // The index 1 + 7 + 93 is where the message carries block byte 93, the record command.
    ASSERT_EQ (message.size(), 110u);
    EXPECT_EQ (message[1 + 7 + 93], 4);
}

TEST (MidgeTwoLogic, NameTablesStayInside)
{
    // Each table returns an empty string outside its range: notes 0 to 127, commands 1 to 5, pads
    // up to 16, curves only 1. A note's octave is note / 12 − 1, so 60 is C4 and 127 = 10 × 12 + 7
    // is G9.
    EXPECT_EQ (MidgeTwoNames::noteName (0), "C-1");
    EXPECT_EQ (MidgeTwoNames::noteName (60), "C4");
    EXPECT_EQ (MidgeTwoNames::noteName (127), "G9");
    EXPECT_EQ (MidgeTwoNames::noteName (128), "");
    EXPECT_EQ (MidgeTwoNames::noteName (-1), "");
    EXPECT_EQ (MidgeTwoNames::commandName (1), "Stop");
    EXPECT_EQ (MidgeTwoNames::commandName (5), "Record");
    EXPECT_EQ (MidgeTwoNames::commandName (0), "");
    EXPECT_EQ (MidgeTwoNames::commandName (6), "");
    EXPECT_EQ (MidgeTwoNames::padName (16), "PAD16");
    EXPECT_EQ (MidgeTwoNames::padName (17), "");
    EXPECT_EQ (MidgeTwoNames::curveName (1), "Custom");
    EXPECT_EQ (MidgeTwoNames::curveName (2), "");
}
