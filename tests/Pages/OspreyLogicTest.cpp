/*
 * Checks how OspreyLogic maps an OspreyBlock's bytes to the page's rows and switches and back. A
 * Step wraps rowEdited, switchEdited or a raw byte write. An edit case runs its setup steps on a
 * block and a Selection, takes a snapshot, applies one edit and then compares exactly which bytes
 * changed. The Selection records which knob, button or pad the per-item rows address. The other
 * tests check X knob and scale modes, how showBlock brings an outside block's bytes into range,
 * which rows and switches each mode shows, the curve pictures and the name tables.
 */
#include <gtest/gtest.h>

#include "Pages/Osprey/Model/OspreyLogic.h"
#include "Pages/Osprey/Model/OspreyNames.h"

#include <functional>
#include <optional>
#include <set>

namespace
{
using OspreyLogic::Section;
using OspreyLogic::Selection;
using OspreyLogic::Switch;

// A block whose bytes differ from anything an edit below writes, so a stray write shows.
OspreyBlock marked()
{
    OspreyBlock b;
    // Byte i holds 100 + i % 20, so the values run from 100 to 119 and repeat: byte 0 holds 100
    // and byte 21 holds 101.
    for (int i = 0; i < OspreyBlock::size; ++i)
        b.set (i, 100 + (i % 20));
    return b;
}

std::set<int> changedBytes (const OspreyBlock& before, const OspreyBlock& after)
{
    // Collects every index whose value differs between the two blocks, so a stray write anywhere
    // shows up as an extra member.
    std::set<int> changed;
    for (int i = 0; i < OspreyBlock::size; ++i)
        if (before.get (i) != after.get (i))
            changed.insert (i);
    return changed;
}

using Step = std::function<void (OspreyBlock&, Selection&)>;

Step row (Section s, int r, int v)
{
    // Captured by value, so each step can sit in the case table and run later against whichever
    // block and selection it is handed.
    return [=] (OspreyBlock& b, Selection& sel) { OspreyLogic::rowEdited (b, sel, s, r, v); };
}
Step flip (Switch s, bool on)
{
    return [=] (OspreyBlock& b, Selection& sel) { OspreyLogic::switchEdited (b, sel, s, on); };
}
Step setByte (int index, int value)
{
    return [=] (OspreyBlock& b, Selection&) { b.set (index, value); };
}
} // namespace

// Each edit changes exactly its own bytes, to exactly these values. `setup` puts the block into the
// mode the edit needs and picks the knob, button or pad; its own bytes do not count as the edit's.
TEST (OspreyLogic, EachEditChangesExactlyItsBytes)
{
    struct Edit
    {
        const char* what;
        std::vector<Step> setup;
        Step apply;
        std::vector<std::pair<int, int>> bytes; // index, value after the edit
    };
    // Byte 0 is the X knob mode: 1 is CC, 5 is DAW and 0 is program.
    const auto xCc = setByte (0, 1), xDaw = setByte (0, 5), xProgram = setByte (0, 0);
    // Byte 5 is the transport mode, where 5 sends CCs. Byte 40 is the control knobs' mode, where 1
    // is CC and 0 is program.
    const auto trCc = setByte (5, 5), ckCc = setByte (40, 1), ckProgram = setByte (40, 0);
    // Byte 77 is the pad mode, where 1 is CC and 0 is notes. The gate and toggle cases below show
    // that a type switch stores 0 when on and 1 when off.
    const auto padCc = setByte (77, 1), padNote = setByte (77, 0);

    // Selector rows take 1-based items. Knob k keeps its CC at 24 + 2(k-1) and its channel one
    // byte later (knob 3's channel is 29). Transport button k has CC, channel and type from 6 +
    // 3(k-1) (button 6's type is 23). Control k has CC, channel, type and program from 41 + 4(k-1)
    // (control 3's program is 52). Pad k's note is at 78 + (k-1), its CC record starts at 87 +
    // 3(k-1), and all pad notes share the channel at 86. An empty list means the edit must write
    // nothing.
    const std::vector<Edit> edits = {
        {"scale", {}, row (Section::keyboard, 0, 16), {{75, 16}}},
        {"keyboard channel", {}, row (Section::keyboard, 1, 16), {{73, 16}}},
        {"keyboard channel 0 stays 1", {}, row (Section::keyboard, 1, 0), {{73, 1}}},
        {"x knob to DAW", {xCc}, row (Section::xKnob, 0, 2), {{0, 5}}},
        {"x knob to program", {xCc}, row (Section::xKnob, 0, 0), {{0, 0}}},
        {"x knob channel, CC mode", {xCc}, row (Section::xKnob, 1, 3), {{2, 3}}},
        {"x knob cc, CC mode", {xCc}, row (Section::xKnob, 2, 9), {{1, 9}}},
        {"x knob channel, DAW mode", {xDaw}, row (Section::xKnob, 1, 4), {{4, 4}}},
        {"x knob cc, DAW mode", {xDaw}, row (Section::xKnob, 2, 8), {{3, 8}}},
        {"x knob channel, program mode", {xProgram}, row (Section::xKnob, 1, 4), {}},
        {"x knob cc, program mode", {xProgram}, row (Section::xKnob, 2, 8), {}},
        {"knob 3 channel", {row (Section::knob, 0, 3)}, row (Section::knob, 1, 0), {{29, 0}}},
        {"knob 8 cc", {row (Section::knob, 0, 8)}, row (Section::knob, 2, 7), {{38, 7}}},
        {"knob selector", {}, row (Section::knob, 0, 5), {}},
        {"transport mode HUI", {}, row (Section::transport, 0, 4), {{5, 4}}},
        {"transport mode 2 is MCU", {}, row (Section::transport, 0, 2), {{5, 3}}},
        {"button 2 cc", {trCc, row (Section::transport, 1, 2)}, row (Section::transport, 2, 12), {{9, 12}}},
        {"button 6 channel", {trCc, row (Section::transport, 1, 6)}, row (Section::transport, 3, 16), {{22, 16}}},
        {"button 6 gate", {trCc, row (Section::transport, 1, 6)}, flip (Switch::transportType, true), {{23, 0}}},
        {"button 1 toggle", {trCc}, flip (Switch::transportType, false), {{8, 1}}},
        {"control mode program", {ckCc}, row (Section::controlKnobs, 0, 0), {{40, 0}}},
        {"control 3 cc", {ckCc, row (Section::controlKnobs, 1, 3)}, row (Section::controlKnobs, 2, 5), {{49, 5}}},
        {"control 3 program",
         {ckProgram, row (Section::controlKnobs, 1, 3)},
         row (Section::controlKnobs, 2, 6),
         {{52, 6}}},
        {"control 8 channel", {ckCc, row (Section::controlKnobs, 1, 8)}, row (Section::controlKnobs, 3, 2), {{70, 2}}},
        {"control 8 gate", {ckCc, row (Section::controlKnobs, 1, 8)}, flip (Switch::controlType, true), {{71, 0}}},
        {"pads to CC", {padNote}, flip (Switch::padMode, true), {{77, 1}}},
        {"pads to notes", {padCc}, flip (Switch::padMode, false), {{77, 0}}},
        {"pad 4 note", {padNote, row (Section::pad, 0, 4)}, row (Section::pad, 1, 61), {{81, 61}}},
        {"pads' note channel", {padNote, row (Section::pad, 0, 4)}, row (Section::pad, 2, 9), {{86, 9}}},
        {"pad 4 cc", {padCc, row (Section::pad, 0, 4)}, row (Section::pad, 1, 20), {{96, 20}}},
        {"pad 8 channel", {padCc, row (Section::pad, 0, 8)}, row (Section::pad, 2, 11), {{109, 11}}},
        {"pad 8 gate", {padCc, row (Section::pad, 0, 8)}, flip (Switch::padType, true), {{110, 0}}},
        {"pad type in note mode", {padNote}, flip (Switch::padType, true), {}},
        {"scale mode easy", {}, flip (Switch::scaleMode, true), {{76, 0}}},
        {"scale mode learn", {}, flip (Switch::scaleMode, false), {{76, 1}}},
        {"sustain cc", {}, row (Section::sustain, 0, 64), {{111, 64}}},
        {"sustain channel", {}, row (Section::sustain, 1, 2), {{112, 2}}},
        {"expression cc", {}, row (Section::expression, 0, 11), {{113, 11}}},
        {"expression channel", {}, row (Section::expression, 1, 0), {{114, 0}}},
        {"pitch strip bend", {}, row (Section::touch, 0, 128), {{115, 1}, {116, 0}}},
        {"pitch strip cc", {}, row (Section::touch, 0, 127), {{115, 0}, {116, 127}}},
        {"pitch channel", {}, row (Section::touch, 1, 5), {{117, 5}}},
        {"modulation cc", {}, row (Section::touch, 2, 1), {{118, 1}}},
        {"modulation channel", {}, row (Section::touch, 3, 6), {{119, 6}}},
    };

    for (const auto& e : edits)
    {
        SCOPED_TRACE (e.what);
        auto b = marked();
        Selection sel;
        for (const auto& step : e.setup)
            step (b, sel);
        // The snapshot is taken after setup, so the bytes that setup writes are not counted as the
        // edit's.
        const auto before = b;
        e.apply (b, sel);

        std::set<int> expected;
        for (auto [index, value] : e.bytes)
        {
            EXPECT_EQ (b.get (index), value) << "byte " << index;
            // A listed byte that already held its value is left out of the expected set, because
            // the comparison is with bytes that actually changed.
            if (before.get (index) != value)
                expected.insert (index);
        }
        // Matching the whole set catches both a missing write and a write to any byte not listed.
        EXPECT_EQ (changedBytes (before, b), expected);
    }
}

// The X knob's stored mode: what its row shows, which rows show, where they keep their bytes.
TEST (OspreyLogic, XKnobModes)
{
    struct Case
    {
        int stored;  // byte 0 as it came in
        int shown;   // the mode row
        bool rows;   // channel and CC# rows shown
        int channel; // their bytes; -1 none
        int cc;
        int afterShow; // byte 0 once the block is shown
    };
    // Stored 2 and 3 show as the DAW row value 2 and are rewritten to 5 when shown. 0xff reads as
    // -1 and falls to program mode.
    const Case cases[] = {
        {0, 0, false, -1, -1, 0}, {1, 1, true, 2, 1, 1}, {5, 2, true, 4, 3, 5},
        {2, 2, true, 4, 3, 5},    {3, 2, true, 4, 3, 5}, {0xff, 0, false, -1, -1, 0}, // -1 as a signed byte
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        OspreyBlock b;
        b.set (0, c.stored);
        const Selection sel;
        EXPECT_EQ (OspreyLogic::xKnobMode (b), c.shown);
        EXPECT_EQ (OspreyLogic::valueOf (b, sel, Section::xKnob, 0), c.shown);
        EXPECT_EQ (OspreyLogic::isRowShown (b, Section::xKnob, 1), c.rows);
        EXPECT_EQ (OspreyLogic::isRowShown (b, Section::xKnob, 2), c.rows);
        EXPECT_EQ (OspreyLogic::byteOf (b, sel, Section::xKnob, 1), c.channel);
        EXPECT_EQ (OspreyLogic::byteOf (b, sel, Section::xKnob, 2), c.cc);
        // A fresh Selection is used because showBlock takes a modifiable one, while sel above is
        // const.
        Selection shownSel;
        OspreyLogic::showBlock (b, shownSel);
        EXPECT_EQ (b.get (0), c.afterShow);
    }

    // Program mode: loading and editing its rows writes nowhere, not even before the block.
    auto b = marked();
    // Byte 0 set to 0 puts the X knob in program mode, while every other byte keeps its marked
    // value.
    b.set (0, 0);
    Selection sel;
    OspreyLogic::showBlock (b, sel);
    const auto before = b;
    // Values 0, 16 and 127 try both ends of the channel and CC ranges; none of them may reach a
    // byte while the rows are hidden.
    for (int v : {0, 16, 127})
    {
        OspreyLogic::rowEdited (b, sel, Section::xKnob, 1, v);
        OspreyLogic::rowEdited (b, sel, Section::xKnob, 2, v);
    }
    EXPECT_EQ (b, before);
}

// The scale mode switch shows byte 76 and stores it back unchanged; it is off only for 1, so a byte past
// its two values shows it on and is stored as 0.
TEST (OspreyLogic, ScaleModes)
{
    struct Case
    {
        int stored, curve;
        bool on; // "Easy"
        int afterShow;
    };
    // Stored 9 and 127 are neither 0 nor 1, so they show the switch on and are stored back as 0.
    // The curve values 1, 2 and 4 check that the switch ignores byte velocityCurveByte and that
    // showing leaves it unchanged.
    const Case cases[] = {
        {1, 1, false, 1}, {0, 1, true, 0}, {1, 2, false, 1},  {0, 2, true, 0},
        {1, 4, false, 1}, {9, 1, true, 0}, {127, 1, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.stored) + " curve " + juce::String (c.curve));
        OspreyBlock b;
        b.set (76, c.stored);
        b.set (OspreyBlock::velocityCurveByte, c.curve);
        Selection sel;
        OspreyLogic::showBlock (b, sel);
        EXPECT_EQ (b.get (76), c.afterShow);
        EXPECT_EQ (b.get (OspreyBlock::velocityCurveByte), c.curve);
        EXPECT_EQ (OspreyLogic::isOn (b, sel, Switch::scaleMode), c.on);
        // The switch handing its own state back changes nothing.
        OspreyLogic::switchEdited (b, sel, Switch::scaleMode, c.on);
        EXPECT_EQ (b.get (76), c.afterShow);
    }
}

// Showing a block keeps what the controller holds; what no row can show is brought into range.
TEST (OspreyLogic, ShowingABlock)
{
    struct Case
    {
        const char* what;
        // set lists the bytes written before showing; after lists what those bytes must hold once
        // the block is shown.
        std::vector<std::pair<int, int>> set, after;
        Section section;
        int row, shown;
    };
    // showBlock resets the knob selection to the first knob, so the knob rows read knob 1. That is
    // why "first knob shown" reads byte 24, and why "knob 8 channel past 16" shows knob 1's
    // untouched channel, 0, even though byte 39 itself is clamped to 16. For the pitch strip, row
    // value 128 stands for bend, stored as 115 = 1 with 116 = 0.
    const Case cases[] = {
        {"keyboard channel kept", {{73, 16}}, {{73, 16}}, Section::keyboard, 1, 16},
        {"keyboard channel 0 shows 1", {{73, 0}}, {{73, 1}}, Section::keyboard, 1, 1},
        {"scale past the names", {{75, 90}}, {{75, 16}}, Section::keyboard, 0, 16},
        {"transport mode 0 is MCU", {{5, 0}}, {{5, 3}}, Section::transport, 0, 3},
        {"transport CC kept", {{5, 5}}, {{5, 5}}, Section::transport, 0, 5},
        {"control mode kept", {{40, 0}}, {{40, 0}}, Section::controlKnobs, 0, 0},
        {"knob 1 channel past 16", {{25, 40}}, {{25, 16}}, Section::knob, 1, 16},
        {"knob 8 channel past 16", {{39, 40}}, {{39, 16}}, Section::knob, 1, 0},
        {"first knob shown", {{24, 77}}, {{24, 77}}, Section::knob, 2, 77},
        {"pad note kept", {{77, 0}, {78, 61}}, {{78, 61}}, Section::pad, 1, 61},
        {"pad cc in CC mode", {{77, 1}, {87, 33}}, {{87, 33}}, Section::pad, 1, 33},
        {"pitch bend", {{115, 1}, {116, 0}}, {{115, 1}, {116, 0}}, Section::touch, 0, 128},
        {"pitch past bend", {{115, 1}, {116, 9}}, {{115, 1}, {116, 0}}, Section::touch, 0, 128},
        {"switch byte 2 reads as gate, the switch on", {{8, 2}}, {{8, 0}}, Section::transport, 0, 3},
        {"pad mode byte 127 reads as note", {{77, 127}}, {{77, 0}}, Section::pad, 1, 0},
        {"curve on its last code, level kept", {{74, 9}, {120, 0x7f}}, {{74, 5}, {120, 0x7f}}, Section::keyboard, 0, 0},
        {"unused tail untouched", {{121, 9}, {124, 8}}, {{121, 9}, {124, 8}}, Section::keyboard, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        OspreyBlock b;
        // Every case starts from keyboard channel 1 unless its own set overrides byte 73.
        b.set (73, 1);
        for (auto [i, v] : c.set)
            b.set (i, v);
        // A non-zero selection shows that showBlock resets it rather than keeping the old items.
        Selection sel{3, 4, 5, 6};
        OspreyLogic::showBlock (b, sel);
        for (auto [i, v] : c.after)
            EXPECT_EQ (b.get (i), v) << "byte " << i;
        EXPECT_EQ (OspreyLogic::valueOf (b, sel, c.section, c.row), c.shown);
    }

    // A block the page itself wrote shows unchanged, twice over.
    auto b = marked();
    Selection sel;
    OspreyLogic::showBlock (b, sel);
    const auto once = b;
    OspreyLogic::showBlock (b, sel);
    EXPECT_EQ (b, once);
}

TEST (OspreyLogic, ModesShowTheirRowsAndSwitches)
{
    OspreyBlock b;
    b.set (5, 3);
    b.set (40, 0);
    b.set (77, 0);
    EXPECT_FALSE (OspreyLogic::isRowShown (b, Section::transport, 2));
    EXPECT_FALSE (OspreyLogic::isSwitchShown (b, Switch::transportType));
    EXPECT_TRUE (OspreyLogic::isRowShown (b, Section::controlKnobs, 2));
    EXPECT_FALSE (OspreyLogic::isRowShown (b, Section::controlKnobs, 3));
    EXPECT_FALSE (OspreyLogic::isSwitchShown (b, Switch::padType));
    b.set (5, 5);
    b.set (40, 1);
    b.set (77, 1);
    EXPECT_TRUE (OspreyLogic::isRowShown (b, Section::transport, 2));
    EXPECT_TRUE (OspreyLogic::isSwitchShown (b, Switch::transportType));
    EXPECT_TRUE (OspreyLogic::isRowShown (b, Section::controlKnobs, 3));
    EXPECT_TRUE (OspreyLogic::isSwitchShown (b, Switch::padType));

    // A new mode starts again from the first button or pad.
    Selection sel{2, 3, 4, 5};
    OspreyLogic::rowEdited (b, sel, Section::transport, 0, 4);
    OspreyLogic::rowEdited (b, sel, Section::controlKnobs, 0, 0);
    OspreyLogic::switchEdited (b, sel, Switch::padMode, false);
    EXPECT_EQ (sel.transportButton, 0);
    EXPECT_EQ (sel.controlButton, 0);
    EXPECT_EQ (sel.pad, 0);
    EXPECT_EQ (sel.knob, 2);
}

// Which rows and switches each mode shows: the transport's rows past its mode, the control buttons'
// channel and the three Toggle/Gate switches only while their section sends controllers; the X knob's
// rows only in its CC and DAW modes.
TEST (OspreyLogic, EveryRowAndSwitchIsShownInItsModes)
{
    struct Case
    {
        int byte, value;
        Section section;
        // An entry per row from row 0; the count of entries is how many rows the loop checks.
        std::vector<bool> rows; // shown, row by row
        std::optional<std::pair<Switch, bool>> typeSwitch;
    };
    const Case cases[] = {
        {0, 0, Section::xKnob, {true, false, false}, {}},
        {0, 1, Section::xKnob, {true, true, true}, {}},
        {0, 5, Section::xKnob, {true, true, true}, {}},
        {5, 3, Section::transport, {true, false, false, false}, {{Switch::transportType, false}}},
        {5, 4, Section::transport, {true, false, false, false}, {{Switch::transportType, false}}},
        {5, 5, Section::transport, {true, true, true, true}, {{Switch::transportType, true}}},
        {40, 0, Section::controlKnobs, {true, true, true, false}, {{Switch::controlType, false}}},
        {40, 1, Section::controlKnobs, {true, true, true, true}, {{Switch::controlType, true}}},
        {77, 0, Section::pad, {true, true, true}, {{Switch::padType, false}}},
        {77, 1, Section::pad, {true, true, true}, {{Switch::padType, true}}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.byte) + " = " + juce::String (c.value));
        OspreyBlock b;
        b.set (c.byte, c.value);
        for (int r = 0; r < (int)c.rows.size(); ++r)
            EXPECT_EQ (OspreyLogic::isRowShown (b, c.section, r), c.rows[(size_t)r]) << "row " << r;
        // Only the sections that carry a Toggle/Gate switch give typeSwitch; the X knob has none.
        if (c.typeSwitch)
        {
            EXPECT_EQ (OspreyLogic::isSwitchShown (b, c.typeSwitch->first), c.typeSwitch->second);
        }
    }
}

// A block from outside: every byte a row or switch shows ends within what that row or switch can
// send, a number read as a signed byte (so 128 and up go to the bottom of the range).
TEST (OspreyLogic, ShowingABlockBringsEveryByteIntoItsRange)
{
    struct Field
    {
        int byte, lowest, highest;
        // true where the byte is a plain number that must equal the fill clamped to its range;
        // false for mode and switch bytes, where only the range is checked.
        bool number;
    };
    std::vector<Field> fields{{1, 0, 127, true},    {2, 0, 16, true},    {3, 0, 127, true},   {4, 0, 16, true},
                              {5, 3, 5, true},      {40, 0, 1, false},   {73, 1, 16, true},   {75, 0, 16, true},
                              {76, 0, 1, false},    {77, 0, 1, false},   {86, 0, 16, true},   {111, 0, 127, true},
                              {112, 0, 16, true},   {113, 0, 127, true}, {114, 0, 16, true},  {115, 0, 1, false},
                              {116, 0, 127, false}, {117, 0, 16, true},  {118, 0, 127, true}, {119, 0, 16, true}};
    // Six transport buttons, each with CC, channel and type bytes from 6 in steps of 3.
    for (int i = 0; i < 6; ++i)
        for (auto f : {Field{6 + 3 * i, 0, 127, true}, Field{7 + 3 * i, 0, 16, true}, Field{8 + 3 * i, 0, 1, false}})
            fields.push_back (f);
    // Eight each of knobs, control buttons, pad notes and pad CC records, using the same layout as
    // the edit table above.
    for (int i = 0; i < 8; ++i)
    {
        for (auto f : {Field{24 + 2 * i, 0, 127, true}, Field{25 + 2 * i, 0, 16, true}, Field{41 + 4 * i, 0, 127, true},
                       Field{42 + 4 * i, 0, 16, true}, Field{43 + 4 * i, 0, 1, false}, Field{44 + 4 * i, 0, 127, true},
                       Field{78 + i, 0, 127, true}, Field{87 + 3 * i, 0, 127, true}, Field{88 + 3 * i, 0, 16, true},
                       Field{89 + 3 * i, 0, 1, false}})
            fields.push_back (f);
    }

    // Fills 200 and 128 read as the signed bytes -56 and -128, so number bytes fall to their
    // lowest value. Fills 40 and 17 clip channels to 16 but stay as CC values. Fill 2 stays in
    // every range except the transport mode, where it rises to 3.
    for (int fill : {200, 128, 40, 17, 2})
    {
        SCOPED_TRACE (fill);
        OspreyBlock b;
        b.bytes.fill ((juce::uint8)fill);
        Selection sel;
        OspreyLogic::showBlock (b, sel);
        const int x = b.get (0);
        // Only the stored modes 0, 1 and 5 may remain; fill 2, for one, shows as DAW and is stored
        // as 5.
        EXPECT_TRUE (x == 0 || x == 1 || x == 5) << x;
        for (auto& f : fields)
        {
            const int v = b.get (f.byte);
            EXPECT_TRUE (v >= f.lowest && v <= f.highest) << "byte " << f.byte << " holds " << v;
            if (f.number)
            {
                // For example, fill 200 on a channel byte gives jlimit (0, 16, -56) = 0, and fill
                // 40 gives 16.
                EXPECT_EQ (v, juce::jlimit (f.lowest, f.highest, (int)(juce::int8)fill)) << "byte " << f.byte;
            }
        }
    }
}

TEST (OspreyLogic, CurvePictures)
{
    // Codes 0 and 1 share picture 0, and code 6 gives -1.
    const int expected[] = {0, 0, 2, 3, 1, 4, -1};
    for (int code = 0; code <= 6; ++code)
    {
        OspreyBlock b;
        b.set (OspreyBlock::velocityCurveByte, code);
        EXPECT_EQ (OspreyLogic::curvePicture (b), expected[code]) << code;
    }
}

TEST (OspreyLogic, NameTables)
{
    struct Case
    {
        // Each table is a plain function from index to name, so the three OspreyNames tables share
        // one case list.
        juce::String (*table) (int);
        int index;
        const char* name;
    };
    // Indices just below 0 or just past a table's last entry must give an empty string, not a
    // neighbouring name.
    const Case cases[] = {
        {OspreyNames::scaleName, 0, "OFF"},
        {OspreyNames::scaleName, 16, "Egypt"},
        {OspreyNames::scaleName, 17, ""},
        {OspreyNames::scaleName, -1, ""},
        {OspreyNames::noteName, 0, "C-1"},
        {OspreyNames::noteName, 61, "C#4"},
        {OspreyNames::noteName, 127, "G9"},
        {OspreyNames::noteName, 128, ""},
        {OspreyNames::programName, 0, "Acoustic Grand Piano"},
        {OspreyNames::programName, 33, "Electric Bass(finger)"},
        {OspreyNames::programName, 87, "Lead 8 (bass+lead)"},
        {OspreyNames::programName, 127, "Gunshot"},
        {OspreyNames::programName, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.table (c.index), c.name) << c.index;
}
