/*
 * Tests the Wren A page logic that turns row and switch edits into byte writes on a WrenABlock,
 * writes a start block, brings a loaded block into range and shows it. Edits are closures over
 * WrenALogic::rowEdited or switchEdited, and onPadTen wraps one to set Modes first. Each edit runs
 * on a block from marked(), and changedBytes diffs it against a copy to find every byte it
 * touched. The showing tests start from writeStart's block, set a few bytes, then call
 * bringIntoRange before showBlock and check both the bytes and the switches.
 */
#include <gtest/gtest.h>

#include "Pages/WrenA/Model/WrenALogic.h"
#include "Pages/WrenA/Model/WrenANames.h"

#include <functional>
#include <set>

namespace
{
using WrenALogic::Section;
using WrenALogic::Switch;

// A block with every byte distinct from what any edit below writes, so a stray write shows.
WrenABlock marked()
{
    WrenABlock b;
    // Fills bytes with 100 to 119, repeating every 20 (byte 25 holds 105). Every value an edit
    // below writes is under 100, so each written byte differs from its mark.
    for (int i = 0; i < WrenABlock::size; ++i)
        b.set (i, 100 + (i % 20));
    return b;
}

// Gives the index of each byte that differs. A write of a byte's own value would not show, which
// marked() rules out.
std::set<int> changedBytes (const WrenABlock& before, const WrenABlock& after)
{
    std::set<int> changed;
    for (int i = 0; i < WrenABlock::size; ++i)
        if (before.get (i) != after.get (i))
            changed.insert (i);
    return changed;
}

using Edit = std::function<void (WrenABlock&, WrenALogic::Modes&)>;

Edit row (Section s, int r, int v)
{
    // Captures by value so the Edit can run after row returns.
    return [=] (WrenABlock& b, WrenALogic::Modes& m) { WrenALogic::rowEdited (b, m, s, r, v); };
}
Edit flip (Switch s, bool on)
{
    return [=] (WrenABlock& b, WrenALogic::Modes& m) { WrenALogic::switchEdited (b, m, s, on); };
}
// The pads in controller mode with pad 10 (upper bank, second pad) chosen, then the edit.
Edit onPadTen (Edit e)
{
    // Sets the modes before running the wrapped edit, so the edit sees pad 10 in controller mode.
    return [=] (WrenABlock& b, WrenALogic::Modes& m)
    {
        m.padCc = true;
        m.upperBank = true;
        m.padSelector = 2;
        e (b, m);
    };
}

// Base for the fresh-block and showing tests, so only the bytes a case sets differ from a known
// start.
WrenABlock started()
{
    WrenABlock b;
    WrenALogic::writeStart (b);
    return b;
}
} // namespace

// Each edit of the page changes exactly its own bytes, to exactly these values.
TEST (WrenALogic, EachEditChangesExactlyItsBytes)
{
    using namespace WrenARows;
    struct Case
    {
        const char* what;
        Edit apply;
        // An empty list means the edit may change no byte at all, as for the pad selector, bank
        // and type, which only touch Modes.
        std::vector<std::pair<int, int>> bytes; // index, value after the edit
    };
    // The tempo splits into seven-bit parts, low in byte 98 and high in 99: 300 = 2 * 128 + 44
    // gives {44, 2}, 129 = 128 + 1 gives {1, 1}, and 10 is raised to 30. A value below a row's
    // range becomes its bottom: keyboard channel 0 writes 1.
    const std::vector<Case> cases = {
        {"keyboard channel", row (Section::keyboard, keyboardChannelRow, 16), {{1, 16}}},
        {"keyboard channel 0 stays 1", row (Section::keyboard, keyboardChannelRow, 0), {{1, 1}}},
        {"scale", row (Section::keyboard, scaleRow, 15), {{2, 15}}},
        {"scale 0 stays OFF", row (Section::keyboard, scaleRow, 0), {{2, 1}}},
        {"knob 3 number", row (Section::knob, 4, 20), {{7, 20}}},
        {"knob 4 channel", row (Section::knob, 7, 9), {{10, 9}}},
        {"pad selector", row (Section::pad, padSelectorRow, 5), {}},
        {"pad 1 note", row (Section::pad, padNumberRow, 60), {{13, 60}}},
        {"pads' note channel", row (Section::pad, padChannelRow, 5), {{11, 5}}},
        {"pad 10 controller", onPadTen (row (Section::pad, padNumberRow, 60)), {{56, 60}}},
        {"pad 10 channel", onPadTen (row (Section::pad, padChannelRow, 3)), {{57, 3}}},
        {"pad 10 toggle", onPadTen (flip (Switch::padThird, true)), {{58, 1}}},
        {"pad 10 gate", onPadTen (flip (Switch::padThird, false)), {{58, 0}}},
        {"aftertouch off", flip (Switch::padThird, true), {{12, 0}}},
        {"aftertouch on", flip (Switch::padThird, false), {{12, 1}}},
        {"pad bank", flip (Switch::padBank, true), {}},
        {"pad type", flip (Switch::padType, true), {}},
        {"PLAY channel", row (Section::transport, transportRow (0, transportChannel), 16), {{79, 16}}},
        {"STOP command", row (Section::transport, transportRow (1, transportCommand), 3), {{141, 3}}},
        {"STOP command 0 stays Record", row (Section::transport, transportRow (1, transportCommand), 0), {{141, 1}}},
        {"RECORD number", row (Section::transport, transportRow (2, transportNumber), 64), {{86, 64}}},
        {"STOP to CC", flip (Switch::stopMode, true), {{81, 0}}},
        {"STOP to MMC", flip (Switch::stopMode, false), {{81, 1}}},
        {"RECORD toggle", flip (Switch::recordType, true), {{88, 1}}},
        {"MOD number", row (Section::touch, touchModNumber, 7), {{92, 7}}},
        {"PITCH channel", row (Section::touch, touchPitchChannel, 2), {{91, 2}}},
        {"PITCH strip to CC", flip (Switch::touchMode, true), {{89, 1}}},
        {"swing off", row (Section::arp, swingRow, 0), {{94, 0}}},
        {"order", row (Section::arp, orderRow, 5), {{95, 5}}},
        {"rate", row (Section::arp, rateRow, 8), {{97, 8}}},
        {"tempo 129", row (Section::arp, tempoRow, 129), {{98, 1}, {99, 1}}},
        {"tempo 300", row (Section::arp, tempoRow, 300), {{98, 44}, {99, 2}}},
        {"tempo below 30", row (Section::arp, tempoRow, 10), {{98, 30}, {99, 0}}},
        {"bend range", row (Section::cv, bendRangeRow, 23), {{100, 23}}},
        {"note priority", row (Section::cv, priorityRow, 3), {{101, 3}}},
        {"0 V note A pulls the octave to 9", row (Section::cv, noteRow, 9), {{102, 9}, {103, 9}}},
        {"0 V octave stops at 9 over G", row (Section::cv, octaveRow, 10), {{103, 9}}},
        {"max voltage", row (Section::cv, voltageRow, 6), {{105, 6}}},
        {"control source", row (Section::cv, sourceRow, 2), {{106, 2}}},
        {"retrigger off", flip (Switch::retrigger, true), {{104, 0}}},
        {"clock from USB", flip (Switch::clockSource, true), {{107, 1}}},
        {"MIDI thru off", flip (Switch::midiThru, true), {{108, 0}}},
        {"MIDI thru on", flip (Switch::midiThru, false), {{108, 1}}},
        {"input channel omni", row (Section::controller, inputChannelRow, 0), {{109, 0}}},
        {"auto shutdown", row (Section::controller, shutdownRow, 4), {{120, 4}}},
        {"auto shutdown past its names", row (Section::controller, shutdownRow, 9), {{120, 4}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto b = marked();
        const auto before = b;
        // A fresh Modes for each case keeps onPadTen's settings from leaking into the cases after
        // it.
        WrenALogic::Modes modes;
        c.apply (b, modes);

        std::set<int> expected;
        for (auto [index, value] : c.bytes)
        {
            expected.insert (index);
            EXPECT_EQ (b.get (index), value) << "byte " << index;
        }
        // Compares sets of indices, so a write to any byte outside the case's list fails here even
        // if the listed values are right.
        EXPECT_EQ (changedBytes (before, b), expected);
    }
}

// A new page sends what it shows: channel 1, the transport rows in MMC, aftertouch, retrigger and
// MIDI thru on, and its knobs' first values.
TEST (WrenALogic, AFreshBlockHoldsWhatTheFreshPageShows)
{
    const auto b = started();
    // Pairs of byte index and expected value. Bytes not listed are not checked.
    const std::vector<std::pair<int, int>> expected = {
        {0, 0},   {1, 1},   {2, 1},   {3, 1},   {4, 1},   {11, 1},  {12, 1},  {13, 1},  {14, 0},
        {29, 0},  {77, 1},  {78, 1},  {79, 1},  {80, 0},  {81, 1},  {85, 1},  {89, 0},  {90, 1},
        {93, 1},  {94, 1},  {95, 1},  {97, 1},  {98, 32}, {99, 0},  {100, 1}, {102, 1}, {103, 1},
        {104, 1}, {105, 1}, {106, 1}, {107, 0}, {108, 1}, {109, 0}, {120, 1}, {140, 1}, {142, 1},
    };
    for (auto [i, v] : expected)
        EXPECT_EQ (b.get (i), v) << "byte " << i;

    // Loading it changes nothing, and every switch stands off.
    auto shown = b;
    // The start block is already in range, so bringing it into range must leave it equal.
    WrenALogic::bringIntoRange (shown);
    EXPECT_EQ (shown, b);
    WrenALogic::Modes modes;
    const auto view = WrenALogic::showBlock (shown, modes);
    // Walks every switch by index up to switchCount, cast to Switch.
    for (int s = 0; s < WrenALogic::switchCount; ++s)
        EXPECT_FALSE (view.isOn ((Switch)s)) << "switch " << s;
    EXPECT_EQ (view.value (Section::keyboard, WrenARows::keyboardChannelRow), 1);
    // Shows 32, matching byte 98 = 32 and byte 99 = 0 of the start block.
    EXPECT_EQ (view.value (Section::arp, WrenARows::tempoRow), 32);
}

// Showing a block keeps what the controller holds, brings what cannot be shown in range, and sets
// each switch from its byte.
TEST (WrenALogic, ShowingABlock)
{
    using namespace WrenARows;
    struct Case
    {
        const char* what;
        // Written on top of the start block before loading.
        std::vector<std::pair<int, int>> set;   // bytes of the block
        // Checked after bringIntoRange and showBlock have both run.
        std::vector<std::pair<int, int>> after; // bytes after showing it
        std::vector<std::pair<Switch, bool>> switches;
    };
    // Out-of-range bytes go to an end of their range. Channel 100 becomes 16, 200 becomes 0 and
    // tempo {127, 127} becomes the 300 bytes {44, 2}. The octave's top depends on byte 102: note 7
    // keeps octave 10, notes 8 and 11 pull it to 9.
    const Case cases[] = {
        {"STOP in CC", {{81, 0}}, {{81, 0}}, {{Switch::stopMode, true}}},
        {"STOP in MMC", {{81, 1}}, {{81, 1}}, {{Switch::stopMode, false}}},
        {"unknown mode is MMC", {{85, 7}}, {{85, 1}}, {{Switch::recordMode, false}}},
        {"MIDI thru on", {{108, 1}}, {{108, 1}}, {{Switch::midiThru, false}}},
        {"MIDI thru off", {{108, 0}}, {{108, 0}}, {{Switch::midiThru, true}}},
        {"retrigger off", {{104, 0}}, {{104, 0}}, {{Switch::retrigger, true}}},
        {"clock USB", {{107, 1}}, {{107, 1}}, {{Switch::clockSource, true}}},
        {"PITCH strip CC", {{89, 1}}, {{89, 1}}, {{Switch::touchMode, true}}},
        {"type toggle", {{84, 1}}, {{84, 1}}, {{Switch::stopType, true}}},
        {"aftertouch off", {{12, 0}}, {{12, 0}}, {{Switch::padThird, true}}},
        {"curve past its names is the last", {{0, 9}}, {{0, 4}}, {}},
        {"curve read signed is the first", {{0, 0x80}}, {{0, 0}}, {}},
        {"mode 2 is MMC", {{77, 2}}, {{77, 1}}, {{Switch::playMode, false}}},
        {"mode read signed is CC", {{77, 0x90}}, {{77, 0}}, {{Switch::playMode, true}}},
        {"scale 0x80 from a dump's +1 is the bottom", {{2, 0x80}}, {{2, 1}}, {}},
        {"scale 0", {{2, 0}}, {{2, 1}}, {}},
        {"every other choice at 0 is its first",
         {{95, 0}, {96, 0}, {97, 0}, {101, 0}, {105, 0}, {106, 0}, {120, 0}, {140, 0}, {141, 0}, {142, 0}},
         {{95, 1}, {96, 1}, {97, 1}, {101, 1}, {105, 1}, {106, 1}, {120, 1}, {140, 1}, {141, 1}, {142, 1}},
         {}},
        {"channel past 16", {{4, 100}}, {{4, 16}}, {}},
        {"channel read signed", {{4, 200}}, {{4, 0}}, {}},
        {"tempo past 300", {{98, 127}, {99, 127}}, {{98, 44}, {99, 2}}, {}},
        {"octave over G#", {{102, 11}, {103, 10}}, {{102, 11}, {103, 9}}, {}},
        {"octave from G# on", {{102, 8}, {103, 10}}, {{102, 8}, {103, 9}}, {}},
        {"octave up to G", {{102, 7}, {103, 10}}, {{102, 7}, {103, 10}}, {}},
        {"pad channel 0 in both modes", {{11, 0}, {30, 0}}, {{11, 0}, {30, 0}}, {}},
        {"command past Fast Forward", {{141, 9}}, {{141, 5}}, {}},
        {"hidden pad records in range",
         {{38, 255}, {39, 90}, {40, 3}, {28, 120}, {41, 127}},
         {{38, 0}, {39, 16}, {40, 1}, {28, 120}, {41, 127}},
         {}},
        {"the number of a transport row in MMC is kept", {{77, 1}, {78, 64}}, {{78, 64}}, {}},
        {"reserved bytes carried", {{110, 77}, {139, 99}, {144, 5}}, {{110, 77}, {139, 99}, {144, 5}}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto b = started();
        for (auto [i, v] : c.set)
            b.set (i, v);
        WrenALogic::Modes modes;
        // Ranges first, as a load would, so showBlock reads a block already in range.
        WrenALogic::bringIntoRange (b);
        const auto view = WrenALogic::showBlock (b, modes);
        for (auto [i, v] : c.after)
            EXPECT_EQ (b.get (i), v) << "byte " << i;
        for (auto [s, on] : c.switches)
            EXPECT_EQ (view.isOn (s), on) << "switch " << (int)s;
    }

    // Any block at all: loading it twice leaves what loading it once leaves, showing it leaves it as it
    // is, and every sent byte is a data byte.
    WrenABlock b;
    // Every byte starts at 0xF5 to 0xF7, above the seven-bit range, so each range rule has
    // something to pull down.
    for (int i = 0; i < WrenABlock::size; ++i)
        b.set (i, 0xF7 - i % 3);
    WrenALogic::Modes modes;
    // Set before loading, to check showing a block keeps padCc and leaves the selected pad at 1.
    modes.padCc = true;
    WrenALogic::bringIntoRange (b);
    const auto once = b;
    // A second pass must find nothing left to change.
    WrenALogic::bringIntoRange (b);
    EXPECT_EQ (b, once);
    // showBlock returns the view and must not write to the block.
    WrenALogic::showBlock (b, modes);
    EXPECT_EQ (b, once);
    // The indices checked are 0 to 109, 120 and 140 to 142. The others, such as the reserved bytes
    // 110 and 139 carried in the case above, are not checked.
    for (int i = 0; i < 110; ++i)
        EXPECT_LT (b.get (i), 128) << "byte " << i;
    EXPECT_LT (b.get (120), 128);
    for (int i = 140; i < 143; ++i)
        EXPECT_LT (b.get (i), 128) << "byte " << i;
    EXPECT_EQ (WrenALogic::selectedPad (modes), 1);
    EXPECT_TRUE (modes.padCc);
}

// Each table gives an empty string outside its range rather than a name. Notes run 0 to 127, with
// 60 as C4 and 0 as C-1. Scales run 1 to 15, curves up to 4 and pads up to 16.
TEST (WrenALogic, NameTablesGiveNothingOutsideThem)
{
    EXPECT_EQ (WrenANames::noteName (0), "C-1");
    EXPECT_EQ (WrenANames::noteName (60), "C4");
    // The last note, 127, is the top of the table.
    EXPECT_EQ (WrenANames::noteName (127), "G9");
    // One past the top gives an empty string, as does -1 below it.
    EXPECT_EQ (WrenANames::noteName (128), "");
    EXPECT_EQ (WrenANames::noteName (-1), "");
    EXPECT_EQ (WrenANames::scaleName (1), "OFF");
    EXPECT_EQ (WrenANames::scaleName (12), "HarMonic Minor");
    EXPECT_EQ (WrenANames::scaleName (15), "Hungarian Minor");
    // Scale 0 is outside the table, so the bottom row's value 1 is OFF and not 0.
    EXPECT_EQ (WrenANames::scaleName (0), "");
    EXPECT_EQ (WrenANames::scaleName (16), "");
    EXPECT_EQ (WrenANames::curveName (4), "Custom");
    // Custom at 4 is the last curve name, matching the showing case that pulls a curve of 9 down
    // to 4.
    EXPECT_EQ (WrenANames::curveName (5), "");
    // The pad table ends at PAD16, so 17 gives an empty string.
    EXPECT_EQ (WrenANames::padName (16), "PAD16");
    EXPECT_EQ (WrenANames::padName (17), "");
}
