/*
 * Checks the Pipit page's model without any widgets. Row edits, switch flips and the
 * transport-mode choice each write into a PipitBlock, guided by a PipitLogic::Modes that records
 * which pedal the rows address. The tests compare the block byte by byte before and after each
 * edit. showBlock is checked as the way back: it brings a block's bytes into range and returns a
 * view of what each row shows. layoutOf is checked as the page geometry each transport mode
 * selects. Every case starts from its own block, so no state passes between cases.
 */
#include <gtest/gtest.h>

#include "ControllerRowBytes.h"
#include "Pages/Pipit/Model/PipitLogic.h"
#include "Pages/Pipit/Model/PipitNames.h"

#include <set>
#include <tuple>

namespace
{
using PipitLogic::Section;
using PipitLogic::Switch;

// A block with every byte distinct from what any edit below writes, so a stray write shows.
PipitBlock marked()
{
    // Byte i holds 100 + i % 20, so byte 3 holds 103 and byte 25 holds 105. Byte 35 is the
    // exception: it is zeroed to agree with a sustainPedal mode of true.
    PipitBlock b;
    for (int i = 0; i < PipitBlock::size; ++i)
        b.set (i, 100 + (i % 20));
    b.set (35, 0); // sustain pedal
    return b;
}

// Collects every index whose byte differs between the two blocks. Identical blocks give an empty
// set, which is also what an edit that only rewrites values already held produces.
std::set<int> changedBytes (const PipitBlock& before, const PipitBlock& after)
{
    std::set<int> changed;
    for (int i = 0; i < PipitBlock::size; ++i)
        if (before.get (i) != after.get (i))
            changed.insert (i);
    return changed;
}
} // namespace

// Each edit of the page changes exactly its own bytes, to exactly these values.
TEST (PipitLogic, EachEditChangesExactlyItsBytes)
{
    // One table entry per edit. apply takes both the block and the modes, so row edits, switch
    // flips and the transport-mode choice can share the one loop below.
    struct Edit
    {
        const char* what;
        std::function<void (PipitBlock&, PipitLogic::Modes&)> apply;
        std::vector<std::pair<int, int>> bytes; // index, value after the edit
    };
    // Both builders capture section, row, value or state by copy, so each table entry keeps its
    // own arguments after the builder has returned.
    auto row = [] (Section s, int r, int v)
    { return [=] (PipitBlock& b, PipitLogic::Modes& m) { PipitLogic::rowEdited (b, m, s, r, v); }; };
    auto flip = [] (Switch s, bool on)
    { return [=] (PipitBlock& b, PipitLogic::Modes& m) { PipitLogic::switchEdited (b, m, s, on); }; };

    // Worked cases: a keyboard channel of 0 is stored as 1. The pitch strip's 128 means bend,
    // writing mode byte 40 as 0 and controller byte 41 as 0, while 127 writes 1 and 127. Turning
    // the pedal switch off writes the expression type, controller 11 and, at byte 39, 16, the top
    // of a channel's range, where the marked block held 119.
    const std::vector<Edit> edits = {
        {"keyboard channel", row (Section::keyboard, 0, 16), {{30, 16}}},
        {"keyboard channel 0 stays 1", row (Section::keyboard, 0, 0), {{30, 1}}},
        {"scale", row (Section::keyboard, 1, 16), {{33, 16}}},
        {"x knob cc", row (Section::xKnob, 0, 3), {{1, 3}}},
        {"x knob channel", row (Section::xKnob, 1, 0), {{2, 0}}},
        {"knob 3 cc", row (Section::knob, 4, 20), {{7, 20}}},
        {"knob 4 channel", row (Section::knob, 7, 9), {{10, 9}}},
        {"button 1 cc", row (Section::transport, 0, 5), {{12, 5}}},
        {"button 6 channel", row (Section::transport, 11, 16), {{28, 16}}},
        {"pitch strip cc", row (Section::touch, 0, 127), {{40, 1}, {41, 127}}},
        {"pitch strip bend", row (Section::touch, 0, 128), {{40, 0}, {41, 0}}},
        {"pitch channel", row (Section::touch, 1, 3), {{42, 3}}},
        {"modulation cc", row (Section::touch, 2, 2), {{43, 2}}},
        {"modulation channel", row (Section::touch, 3, 4), {{44, 4}}},
        {"sustain cc", row (Section::pedal, 0, 20), {{36, 20}}},
        {"sustain channel", row (Section::pedal, 1, 2), {{37, 2}}},
        {"x knob mode on", flip (Switch::xKnobMode, true), {{0, 1}}},
        {"x knob mode off", flip (Switch::xKnobMode, false), {{0, 0}}},
        {"button 4 toggle", flip (Switch::transport4, true), {{23, 1}}},
        {"button 1 gate", flip (Switch::transport1, false), {{14, 0}}},
        {"expression pedal", flip (Switch::pedalType, false), {{35, 1}, {38, 11}, {39, 16}}},
        {"transport mode",
         [] (PipitBlock& b, PipitLogic::Modes&) { PipitLogic::transportModeChosen (b, 1); },
         {{11, 1}}},
    };

    for (const auto& e : edits)
    {
        // Each case gets a fresh marked block and default modes, except that sustainPedal is set
        // true to agree with byte 35 being 0. The pedal rows then address bytes 36 and 37.
        SCOPED_TRACE (e.what);
        auto b = marked();
        const auto before = b;
        PipitLogic::Modes modes;
        modes.sustainPedal = true;
        e.apply (b, modes);

        std::set<int> expected;
        for (auto [index, value] : e.bytes)
        {
            expected.insert (index);
            // The value is checked first, then the changed set; the set catches a write to any
            // byte outside the edit's own list.
            EXPECT_EQ (b.get (index), value) << "byte " << index;
        }
        // A byte that already held its value does not count as changed.
        std::set<int> changed = changedBytes (before, b);
        // An expected byte whose marked value already equals the target cannot show up as changed,
        // so it is dropped before the comparison.
        for (auto [index, value] : e.bytes)
            if (before.get (index) == value)
                expected.erase (index);
        // Set equality fails both when an expected byte did not move and when any other byte did.
        EXPECT_EQ (changed, expected);
    }
}

// Every row at both ends of its range and one past each: only its own byte moves, and it holds the
// nearest value of the range. Every switch both ways.
TEST (PipitLogic, EveryRowAndSwitchWritesItsOwnByte)
{
    namespace Bytes = ControllerRowBytes;
    // The row sweep runs once per pedal type, because the two pedal rows address different bytes.
    // Sustain reads pipitSustain and expression reads pipitExpression, each a controller byte
    // followed by a channel byte.
    for (bool sustain : {true, false})
    {
        const auto* pedal = sustain ? Bytes::pipitSustain : Bytes::pipitExpression;
        auto rows = Bytes::pipitRows();
        // The pedal rows are appended here as section 5 with the chosen pedal's bytes: a
        // controller from 0 to 127 and a channel from 0 to 16.
        rows.push_back ({5, 0, pedal[0], 0, 127});
        rows.push_back ({5, 1, pedal[1], 0, 16});
        for (auto& r : rows)
        {
            // Both ends and one past each. For a 0..16 channel row, -1 stores 0 and 17 stores 16,
            // which is the jlimit result checked below.
            for (int v : {r.lowest - 1, r.lowest, r.highest, r.highest + 1})
            {
                SCOPED_TRACE (juce::String (r.section) + "/" + juce::String (r.row) + " to " + juce::String (v));
                auto b = marked();
                const auto before = b;
                PipitLogic::Modes modes;
                modes.sustainPedal = sustain;
                PipitLogic::rowEdited (b, modes, (Section)r.section, r.row, v);
                const int stored = juce::jlimit (r.lowest, r.highest, v);
                EXPECT_EQ (b.get (r.byte), stored);
                // Exactly one byte may move, even when the value was clamped.
                EXPECT_EQ (changedBytes (before, b), (std::set<int>{r.byte}));
            }
        }
    }

    // Row 0 of the touch strip splits into a mode byte and a controller byte. 128 gives mode 0
    // with controller 0 (bend), 127 gives mode 1 with controller 127, and 0 gives mode 1 with
    // controller 0. 200 also ends as bend with controller 0.
    for (auto [v, mode, controller] : {std::tuple<int, int, int>{128, 0, 0}, {127, 1, 127}, {0, 1, 0}, {200, 0, 0}})
    {
        auto b = marked();
        PipitLogic::Modes modes;
        PipitLogic::rowEdited (b, modes, Section::touch, 0, v);
        EXPECT_EQ (b.get (Bytes::pipitPitchMode), mode) << v;
        EXPECT_EQ (b.get (Bytes::pipitPitchController), controller) << v;
    }

    for (bool on : {true, false})
    {
        // Each switch is paired with the bytes it must write. xKnobMode and the six transport
        // switches write 1 or 0 at their own byte. pedalType writes the type byte inverted (0 for
        // sustain) and the new pedal's controller, 64 for sustain or 11 for expression.
        std::vector<std::pair<Switch, std::vector<std::pair<int, int>>>> switches{
            {Switch::xKnobMode, {{Bytes::pipitXKnobMode, on ? 1 : 0}}}};
        // The cast relies on the six transport switches following transport1 in order.
        for (int n = 0; n < 6; ++n)
            switches.push_back (
                {(Switch)((int)Switch::transport1 + n), {{Bytes::pipitTransportSwitch (n), on ? 1 : 0}}});
        const auto* pedal = on ? Bytes::pipitSustain : Bytes::pipitExpression;
        switches.push_back ({Switch::pedalType, {{Bytes::pipitPedalType, on ? 0 : 1}, {pedal[0], on ? 64 : 11}}});
        for (auto& [s, bytes] : switches)
        {
            SCOPED_TRACE ((int)s);
            auto b = marked();
            // Every switch byte starts at the opposite of the value about to be written, and the
            // modes name the other pedal, so each expected byte really changes.
            b.set (Bytes::pipitPedalType, on ? 1 : 0);
            b.set (0, on ? 0 : 1);
            for (int n = 0; n < 6; ++n)
                b.set (Bytes::pipitTransportSwitch (n), on ? 0 : 1);
            const auto before = b;
            PipitLogic::Modes modes;
            modes.sustainPedal = !on;
            PipitLogic::switchEdited (b, modes, s, on);
            std::set<int> expected;
            for (auto [index, value] : bytes)
            {
                EXPECT_EQ (b.get (index), value) << "byte " << index;
                expected.insert (index);
            }
            if (s == Switch::pedalType) // the pedal's channel is shown and kept as it is
                expected.insert (pedal[1]);
            auto changed = changedBytes (before, b);
            // Whether the channel byte moves is left unchecked: it is dropped from both sides of
            // the comparison.
            changed.erase (pedal[1]);
            expected.erase (pedal[1]);
            EXPECT_EQ (changed, expected);
        }
    }
}

// Switching pedal type returns the new pedal's controller and channel, reading the channel from
// that pedal's own byte (37 for sustain, 39 for expression). Afterwards, pedal rows write that
// pedal's bytes only. With 37 = 5 and 39 = 9, the sustain switch reports channel 5 and the
// expression switch channel 9. Editing the channel to 12 then writes byte 39, while bytes 36 and
// 37 keep 70 and 5.
TEST (PipitLogic, PedalRowsEditThePedalOfTheSwitch)
{
    PipitBlock b;
    PipitLogic::Modes modes;
    b.set (37, 5);
    b.set (39, 9);
    const auto sustain = PipitLogic::switchEdited (b, modes, Switch::pedalType, true);
    ASSERT_TRUE (sustain.has_value());
    EXPECT_EQ (sustain->controller, 64);
    EXPECT_EQ (sustain->channel, 5);
    PipitLogic::rowEdited (b, modes, Section::pedal, 0, 70);
    EXPECT_EQ (b.get (36), 70);

    const auto expression = PipitLogic::switchEdited (b, modes, Switch::pedalType, false);
    EXPECT_EQ (expression->controller, 11);
    EXPECT_EQ (expression->channel, 9);
    PipitLogic::rowEdited (b, modes, Section::pedal, 1, 12);
    EXPECT_EQ (b.get (39), 12);
    EXPECT_EQ (b.get (37), 5);
    EXPECT_EQ (b.get (36), 70);
}

// The compact (DAW, MMC) and full (CC) page.
TEST (PipitLogic, TransportModesFoldThePage)
{
    // DAW and MMC share the compact layout, 674 high with the lower sections raised by 318. CC
    // keeps the full 986-high grid with no shift. The height factor is 1.16 for the compact layout
    // and 1.7 for the full one.
    struct Case
    {
        int mode, designHeight, lowerShift, modeRowShift;
        bool rows, shortFrame;
        double heightFactor;
    };
    const Case cases[] = {
        {PipitLogic::daw, 674, 318, 20, false, true, 1.16},
        {PipitLogic::mmc, 674, 318, 20, false, true, 1.16},
        {PipitLogic::cc, 986, 0, 10, true, false, 1.7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        const auto l = PipitLogic::layoutOf (c.mode);
        EXPECT_EQ (l.designHeight, c.designHeight);
        EXPECT_EQ (l.lowerShift, c.lowerShift);
        EXPECT_EQ (l.modeRowShift, c.modeRowShift);
        EXPECT_EQ (l.transportRows, c.rows);
        EXPECT_EQ (l.shortTransport, c.shortFrame);
        EXPECT_DOUBLE_EQ (l.heightFactor, c.heightFactor);
    }
    // firstLayout differs from every mode's layout in its mode row shift of 0.
    EXPECT_EQ (PipitLogic::firstLayout().modeRowShift, 0);
}

// Showing a block keeps what the controller holds, and what cannot be shown is brought in range.
TEST (PipitLogic, ShowingABlock)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> set;   // bytes of the block
        std::vector<std::pair<int, int>> after; // bytes after showing it
        Section section;
        int row, shown;
    };
    // showBlock rewrites bytes it cannot show: a keyboard channel of 0 becomes 1, a channel of 40
    // becomes 16, a scale of 90 becomes 16 (the last named scale), and a transport mode of 5
    // becomes 0. In controller mode, byte 41 is read signed, so 200 counts as negative and clamps
    // to 0. In bend mode the controller byte is zeroed and the row shows 128.
    const Case cases[] = {
        {"keyboard channel is not raised", {{30, 16}}, {{30, 16}}, Section::keyboard, 0, 16},
        {"keyboard channel 0 shows 1", {{30, 0}}, {{30, 1}}, Section::keyboard, 0, 1},
        {"sustain controller kept", {{35, 0}, {36, 20}, {38, 30}}, {{36, 20}, {38, 30}}, Section::pedal, 0, 20},
        {"expression controller kept", {{35, 1}, {36, 20}, {38, 30}}, {{36, 20}, {38, 30}}, Section::pedal, 0, 30},
        {"pitch bend", {{40, 0}, {41, 9}}, {{40, 0}, {41, 0}}, Section::touch, 0, 128},
        {"pitch controller", {{40, 1}, {41, 9}}, {{40, 1}, {41, 9}}, Section::touch, 0, 9},
        {"pitch controller read signed", {{40, 1}, {41, 200}}, {{40, 1}, {41, 0}}, Section::touch, 0, 0},
        {"byte above 127 clamps low", {{3, 200}}, {{3, 0}}, Section::knob, 0, 0},
        {"channel above 16 clamps", {{4, 40}}, {{4, 16}}, Section::knob, 1, 16},
        {"scale past the names clamps", {{33, 90}}, {{33, 16}}, Section::keyboard, 1, 16},
        {"unknown transport mode is DAW", {{11, 5}}, {{11, 0}}, Section::keyboard, 1, 0},
        {"reserved byte carried", {{34, 77}}, {{34, 77}}, Section::keyboard, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from a default block with only its listed bytes set. The pedal row
        // follows byte 35: 0 shows byte 36 and 1 shows byte 38, while both bytes are kept.
        PipitBlock b;
        for (auto [i, v] : c.set)
            b.set (i, v);
        PipitLogic::Modes modes;
        const auto view = PipitLogic::showBlock (b, modes);
        for (auto [i, v] : c.after)
            EXPECT_EQ (b.get (i), v) << "byte " << i;
        EXPECT_EQ (view.value (c.section, c.row), c.shown);
    }

    // Showing the same block again changes nothing.
    PipitBlock b = marked();
    // A second pass over an already shown block must change nothing, since whatever the first pass
    // brought into range stays in range.
    PipitLogic::Modes modes;
    PipitLogic::showBlock (b, modes);
    const auto once = b;
    PipitLogic::showBlock (b, modes);
    EXPECT_EQ (b, once);
}

TEST (PipitLogic, ScaleNames)
{
    // Scale names run from 0 to 16; 17 and negative codes give an empty string.
    EXPECT_EQ (PipitNames::scaleName (0), "OFF");
    EXPECT_EQ (PipitNames::scaleName (12), "HarMonic Minor");
    EXPECT_EQ (PipitNames::scaleName (16), "Egypt");
    EXPECT_EQ (PipitNames::scaleName (17), "");
    EXPECT_EQ (PipitNames::scaleName (-1), "");
}
