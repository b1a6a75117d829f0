/*
 * Tests the Ibis control model: the default block and how controls map onto byte records, captions
 * derived from records, that each field edit writes only its own control's bytes, and the clamping
 * of outside values both when read and when a block is loaded. It also covers program numbers on
 * the wire, correction of number-field text, font steps and borders chosen by width, detection of
 * compact model codes, the rows shown in each mode and the layout groups. Most tests start from
 * defaults() and use changedBytes to compare a block before and after an operation, so they check
 * exactly which bytes the operation wrote.
 */
#include <gtest/gtest.h>
#include "Pages/Ibis/Model/IbisFamily.h"

#include "Link/LinkMessages.h"
#include "Pages/Ibis/Model/IbisControls.h"
#include "Pictures/IbisLayout.h"

#include <functional>
#include <map>
#include <set>

using namespace IbisControls;

namespace
{
// Filled with a marker value first so that any byte writeDefaults leaves alone keeps 0xEE and
// fails the byte checks.
IbisBlock defaults()
{
    IbisBlock b;
    b.bytes.fill (0xEE); // every byte must be written
    writeDefaults (b);
    return b;
}

// An unknown id fails the test, but a placeholder with record -100 is returned so the caller never
// dereferences null and the test goes on.
const Control& control (const char* id)
{
    auto* c = find (id);
    EXPECT_NE (c, nullptr) << id;
    static const Control none{"", Kind::button, -100, false, false, 0};
    return c != nullptr ? *c : none;
}

// Maps each byte index whose value differs to its new value; equal blocks give an empty map.
std::map<int, int> changedBytes (const IbisBlock& before, const IbisBlock& after)
{
    std::map<int, int> diff;
    for (int i = 0; i < IbisBlock::size; ++i)
        if (before.get (i) != after.get (i))
            diff[i] = after.get (i);
    return diff;
}
} // namespace

TEST (IbisModel, DefaultImageAndRecordMap)
{
    const auto b = defaults();
    // The first number of each row is a start byte and the rest are the values expected from there
    // on: {0, 88, 127, 0, 0, 89} means bytes 0 to 4 hold 88, 127, 0, 0 and 89.
    const std::vector<int> expected[] = {
        {0, 88, 127, 0, 0, 89},     {68, 1, 41, 127, 0, 0, 0},
        {164, 0, 0, 5, 0, 100, 0},  {176, 0, 2, 5, 0, 100, 0},
        {530, 0, 4, 6, 0, 127, 0},  {572, 0, 11, 6, 0, 127, 0, 1},
        {116, 1, 78, 127, 0, 0, 0}, {140, 1, 83, 127, 0, 0, 0},
        {308, 1, 3, 127, 0, 0, 0},  {512, 1, 114, 127, 0, 0, 0, 1, 116, 127, 0, 0, 0, 1, 117},
        {64, 115, 127, 0, 0}};
    for (auto& e : expected)
        for (size_t k = 1; k < e.size(); ++k)
            EXPECT_EQ (b.get (e[0] + (int)k - 1), e[k]) << "byte " << e[0] + (int)k - 1;

    // Every byte belongs to exactly one control, except the global channel at the end.
    std::set<int> owned;
    for (auto& c : all())
    {
        // Faders and knobs own four bytes and every other control six; a failed insert means two
        // records overlap.
        const int length = c.kind == Kind::fader || c.kind == Kind::knob ? 4 : 6;
        for (int k = 0; k < length; ++k)
            EXPECT_TRUE (owned.insert (c.record + k).second) << c.id;
    }
    // 578 distinct bytes whose highest is 577 means the records cover 0..577 with no gap, leaving
    // byte 578 for the global channel.
    EXPECT_EQ ((int)owned.size(), 578);
    EXPECT_EQ (*owned.rbegin(), 577);
    EXPECT_EQ (all().size(), 102u);
    EXPECT_EQ (control ("Mute 1").record, 170);
    EXPECT_EQ (control ("Sel 1").record, 260);
    EXPECT_EQ (control ("Channel").record, 512);
    // The lookup matches ids exactly, so a lower-case fader id finds nothing.
    EXPECT_EQ (find ("fader 1"), nullptr);
}

TEST (IbisModel, CaptionsFromRecords)
{
    struct Case
    {
        const char* id;
        std::vector<int> record; // empty: the default record
        const char* caption;
    };
    // The first record byte is the mode, 0 note, 1 CC and 2 program change; program captions add
    // one to the stored byte (3 gives PC#4), and mode 9 reads as a program change.
    const Case cases[] = {
        {"F 1", {}, "CC#41"},
        {"F 3", {2, 3, 0, 0, 0, 0}, "PC#4"},
        {"F 3", {2, 127, 0, 0, 0, 0}, "PC#128"},
        {"F 3", {9, 0, 0, 0, 0, 0}, "PC#1"},
        {"Solo 3", {1, 51, 127, 0, 0, 0}, "CC#\n51"},
        {"Sel 2", {2, 11, 0, 0, 0, 0}, "PC#\n12"},
        {"Solo 1", {}, "C4"},
        {"Mute 8", {}, "D#5"},
        {"Solo 2", {0, 3, 3, 0, 100, 0}, "D#2"},
        {"Solo 2", {0, 1, 0, 0, 100, 0}, "C#-1"},
        {"Solo 2", {0, 12, 5, 0, 100, 0}, "4"},
        {"Solo 2", {0, 1, 200, 0, 100, 0}, "C#"},
        {"Solo 2", {0, 255, 11, 0, 100, 0}, ""},
        {"Fader 1", {}, "CC#\n88"},
        {"VPot 1 Rotate", {}, "CC#59"},
        {"Jog Wheel Rotate", {}, "CC#115"},
        {"Jog Wheel Switch", {}, "CC#116"},
        {"Function", {}, "CC#3"},
        {"Track", {}, "CC#\n9"},
        {"Cycle", {}, "CC#\n117"},
        {"Fader 1 Touch", {}, "E5"},
        {"Fader 8 Touch", {}, "B5"},
        {"Fader 2 Touch", {127, 5, 6, 0, 127, 0}, "NONE"},
        {"Fader 2 Touch", {1, 5, 6, 0, 127, 0}, "NONE"},
    };
    for (auto& c : cases)
    {
        auto b = defaults();
        auto& ctl = control (c.id);
        for (size_t k = 0; k < c.record.size(); ++k)
            b.set (ctl.record + (int)k, c.record[k]);
        EXPECT_EQ (caption (b, ctl), juce::String (c.caption)) << c.id;
    }
}

TEST (IbisModel, EachEditWritesOnlyItsControlsBytes)
{
    using Edit = std::function<void (IbisBlock&)>;
    // Both helpers wrap a read-modify-write of one control's fields, so every case goes through
    // readX and then writeX.
    const auto button = [] (const char* id, std::function<void (ButtonFields&)> change) -> Edit
    {
        return [=] (IbisBlock& b)
        {
            auto f = readButton (b, *find (id));
            change (f);
            writeButton (b, *find (id), f);
        };
    };
    const auto range = [] (const char* id, std::function<void (RangeFields&)> change) -> Edit
    {
        return [=] (IbisBlock& b)
        {
            auto f = readRange (b, *find (id));
            change (f);
            writeRange (b, *find (id), f);
        };
    };
    struct Case
    {
        const char* what;
        Edit edit;
        std::map<int, int> changed;
    };
    // Examples: program 128 is stored as 127 in byte 69 with the mode 2 in byte 68; in Mute 1 the
    // type sits at record + 3 (173) and the channel at record + 5 (175).
    const Case cases[] = {
        {"F 2 CC number", button ("F 2", [] (auto& f) { f.ccNumber = 127; }), {{75, 127}}},
        {"F 1 to program 128",
         button ("F 1",
                 [] (auto& f)
                 {
                     f.mode = Mode::programChange;
                     f.program = 128;
                     f.bankMsb = 5;
                 }),
         {{68, 2}, {69, 127}, {70, 5}}},
        {"Sel 1 to program 1",
         button ("Sel 1", [] (auto& f) { f.mode = Mode::programChange; }),
         {{260, 2}, {261, 0}, {262, 0}}},
        {"Solo 1 to D#2",
         button ("Solo 1",
                 [] (auto& f)
                 {
                     f.note = 3;
                     f.octave = 3;
                 }),
         {{165, 3}, {166, 3}}},
        {"Mute 1 toggle on channel 16",
         button ("Mute 1",
                 [] (auto& f)
                 {
                     f.type = 1;
                     f.channel = 16;
                 }),
         {{173, 1}, {175, 16}}},
        {"Fader 4 Touch disabled", button ("Fader 4 Touch", [] (auto& f) { f.disabled = true; }), {{548, 1}}},
        {"Fader 4 Touch velocity", button ("Fader 4 Touch", [] (auto& f) { f.velocity = 3; }), {{552, 3}}},
        {"Cycle CC", button ("Cycle", [] (auto& f) { f.ccNumber = 0; }), {{525, 0}}},
        {"Fader 1 max", range ("Fader 1", [] (auto& f) { f.maxValue = 100; }), {{1, 100}}},
        {"Jog wheel channel", range ("Jog Wheel Rotate", [] (auto& f) { f.channel = 16; }), {{67, 16}}},
        {"VPot 8 min", range ("VPot 8 Rotate", [] (auto& f) { f.minValue = 9; }), {{62, 9}}},
        {"global channel", [] (IbisBlock& b) { setGlobalChannel (b, 16); }, {{578, 16}}},
        {"a fader's range rules write nothing into a button", range ("F 1", [] (auto& f) { f.ccNumber = 1; }), {}},
        {"a button's rules write nothing into a fader", button ("Fader 1", [] (auto& f) { f.ccNumber = 1; }), {}},
    };
    for (auto& c : cases)
    {
        const auto before = defaults();
        auto after = before;
        c.edit (after);
        EXPECT_EQ (changedBytes (before, after), c.changed) << c.what;
    }

    // A Program Change leaves the record's last byte as it was.
    auto b = defaults();
    // Byte 73 is the sixth byte of F 1's record at 68, set to 9 so that a change would show.
    b.set (73, 9);
    auto f = readButton (b, control ("F 1"));
    f.mode = Mode::programChange;
    writeButton (b, control ("F 1"), f);
    EXPECT_EQ (b.get (73), 9);
}

TEST (IbisModel, OutsideValuesAreReadWithinTheWidgetsRanges)
{
    auto b = defaults();
    const int r = control ("Solo 1").record;
    // In order: mode 0 (note), note 200, octave 250, type 9, velocity 255 and channel 99; each is
    // expected to come back at the top of its widget's range.
    const int wild[] = {0, 200, 250, 9, 255, 99};
    for (int k = 0; k < 6; ++k)
        b.set (r + k, wild[k]);
    auto f = readButton (b, control ("Solo 1"));
    EXPECT_EQ (f.mode, Mode::note);
    EXPECT_EQ (f.note, 11);
    EXPECT_EQ (f.octave, 9); // B of the highest octave would pass note 127
    EXPECT_EQ (f.type, 1);
    EXPECT_EQ (f.velocity, 127);
    EXPECT_EQ (f.channel, 16);

    b.set (r, 1);
    // The CC number 0xF7 reads as 127 and program byte 200 as program 128, both at the top of
    // their range.
    b.set (r + 1, 0xF7);
    EXPECT_EQ (readButton (b, control ("Solo 1")).ccNumber, 127);
    b.set (r, 2);
    b.set (r + 1, 200);
    EXPECT_EQ (readButton (b, control ("Solo 1")).program, 128);

    // The global channel box always has an item: a byte outside 1..16 shows the nearer end.
    for (auto [stored, shown] : {std::pair{0, 1}, {1, 1}, {16, 16}, {17, 16}, {0x7F, 16}, {200, 1}})
    {
        b.set (IbisBlock::globalChannelByte, stored);
        EXPECT_EQ (globalChannel (b), shown) << stored;
    }

    // Note and octave lists never pass G9 together.
    EXPECT_EQ (highestOctaveFor (7), 10);
    EXPECT_EQ (highestOctaveFor (8), 9);
    EXPECT_EQ (highestNoteFor (10), 7);
    EXPECT_EQ (highestNoteFor (9), 11);
}

// A block from a dump or a preset is brought into the editor's ranges where it is loaded, so that the
// page shows what Send carries: numbers from 128 on read as negative and go to the bottom, the rest
// to the top of their range; only the bytes out of range move.
TEST (IbisModel, BlockFromOutsideIsBroughtIntoRange)
{
    // Each case writes its bytes, loads the block and expects a change only where the listed value
    // differs from what was written; a listed byte already in range counts as unchanged.
    struct Case
    {
        const char* what;
        std::map<int, int> set, changed; // byte, value
    };
    const Case cases[] = {
        {"fader 1: cc, max, min, channel", {{0, 200}, {1, 130}, {2, 128}, {3, 40}}, {{0, 0}, {1, 0}, {2, 0}, {3, 16}}},
        {"jog wheel channel", {{67, 17}}, {{67, 16}}},
        {"Solo 1 note record",
         {{165, 12}, {166, 10}, {167, 9}, {168, 128}, {169, 50}},
         {{165, 11}, {166, 9}, {167, 1}, {168, 0}, {169, 16}}},
        {"Solo 1 note past G9", {{165, 8}, {166, 10}}, {{166, 9}}},
        {"F 1 control change record",
         {{69, 130}, {70, 128}, {71, 200}, {72, 2}, {73, 17}},
         {{69, 0}, {70, 0}, {71, 0}, {72, 1}, {73, 16}}},
        {"F 2 mode 9 is a program change",
         {{74, 9}, {75, 127}, {76, 128}, {77, 100}, {78, 20}, {79, 200}},
         {{74, 2}, {75, 127}, {76, 0}, {77, 100}, {78, 16}, {79, 200}}},
        {"F 2 program byte 200", {{74, 2}, {75, 200}}, {{74, 2}, {75, 0}}},
        {"touch 1 note index 12, disabled kept",
         {{530, 127}, {531, 12}, {535, 40}},
         {{530, 127}, {531, 11}, {535, 16}}},
        {"global channel 0", {{578, 0}}, {{578, 1}}},
        {"global channel 17", {{578, 17}}, {{578, 16}}},
        {"global channel 0x7F", {{578, 0x7F}}, {{578, 16}}},
        {"global channel 200", {{578, 200}}, {{578, 1}}},
        {"global channel 16", {{578, 16}}, {{578, 16}}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto b = defaults();
        for (auto [i, v] : c.set)
            b.set (i, v);
        const auto loaded = b;
        bringIntoRange (b);
        std::map<int, int> expected;
        for (auto [i, v] : c.changed)
            if (loaded.get (i) != v)
                expected[i] = v;
        EXPECT_EQ (changedBytes (loaded, b), expected);
        // After a load the global channel reads back exactly the stored byte, so the page and the
        // block agree.
        EXPECT_EQ (globalChannel (b), b.get (IbisBlock::globalChannelByte));
    }

    auto b = defaults();
    // A default block is already in range, so loading it must change nothing.
    bringIntoRange (b);
    EXPECT_EQ (b, defaults());
}

TEST (IbisModel, ProgramNumbersStayDistinctOnTheWire)
{
    std::set<int> sent;
    // Each program from 1 to 128 must round-trip through the fields and the caption, and reach the
    // wire as a byte below 0x80.
    for (int program = 1; program <= 128; ++program)
    {
        auto b = defaults();
        auto f = readButton (b, control ("F 1"));
        f.mode = Mode::programChange;
        f.program = program;
        writeButton (b, control ("F 1"), f);
        EXPECT_EQ (readButton (b, control ("F 1")).program, program);
        EXPECT_EQ (caption (b, control ("F 1")), "PC#" + juce::String (program));
        const auto message = IbisFamily::write (b);
        // Index 77 is F0 at 0, seven header bytes, then block byte 69, which holds F 1's program.
        const int wireByte = message[1 + 7 + 69]; // F0, the header, then the block
        EXPECT_LT (wireByte, 0x80);
        sent.insert (wireByte);
    }
    // 128 distinct wire bytes means no two programs collapse onto the same value.
    EXPECT_EQ (sent.size(), 128u);
}

TEST (IbisModel, NumberFieldTexts)
{
    struct Case
    {
        const char* text;
        int low, high;
        const char* corrected;
    };
    // Numeric text is clamped into low..high; leading zeros are kept, text that is not a number is
    // returned unchanged, and empty text becomes the low end only when that end is not 0.
    const Case cases[] = {
        {"300", 0, 127, "127"}, {"", 0, 127, ""},       {"007", 0, 127, "007"},
        {"-1", 0, 127, "0"},    {"128", 0, 127, "127"}, {"99999999999", 0, 127, "127"},
        {"a", 0, 127, "a"},     {"", 1, 128, "1"},      {"0", 1, 128, "1"},
        {"129", 1, 128, "128"}, {"128", 1, 128, "128"}, {" 12x", 0, 127, " 12x"},
    };
    for (auto& c : cases)
        EXPECT_EQ (correctedText (c.text, c.low, c.high), juce::String (c.corrected)) << c.text;
    // Text too large for an int saturates at the int's lowest value instead of wrapping.
    EXPECT_EQ (valueOfText ("-99999999999"), std::numeric_limits<int>::min());
}

TEST (IbisModel, FontStepsBordersAndModelPictures)
{
    struct Case
    {
        int width, label, caption, top, left;
    };
    // Each row gives the label and caption font steps and the top and left field border for a
    // width: at 1920 they are 1, 4, 5 and 3, and up to 1260 all are 0.
    const Case cases[] = {{0, 0, 0, 0, 0},    {1050, 0, 0, 0, 0}, {1260, 0, 0, 0, 0}, {1350, 0, 0, 1, 0},
                          {1400, 0, 1, 1, 1}, {1920, 1, 4, 5, 3}, {2560, 2, 6, 7, 5}, {3840, 3, 8, 10, 7}};
    for (auto& c : cases)
    {
        const auto steps = fontStepsForWidth (c.width);
        const auto border = fieldBorderForWidth (c.width);
        EXPECT_EQ (steps.label, c.label) << c.width;
        EXPECT_EQ (steps.caption, c.caption) << c.width;
        EXPECT_EQ (border.top, c.top) << c.width;
        EXPECT_EQ (border.left, c.left) << c.width;
    }
    // A code counts as compact when it starts with the exact, case-sensitive prefix WBJ09;
    // anything after it is allowed.
    for (auto code : {"WBJ09", "WBJ09X123"})
        EXPECT_TRUE (isCompactModel (code)) << code;
    for (auto code : {"WBJ08", "WBJ0", "", "XBJ09", "wbj09"})
        EXPECT_FALSE (isCompactModel (code)) << code;
}

TEST (IbisModel, RowsOfEachMode)
{
    // Each mode shows its own set of rows; note, CC and program change all include the channel
    // row.
    EXPECT_EQ (rowsShown (Mode::note, false, false), rowNote | rowOctave | rowVelocity | rowType | rowChannel);
    EXPECT_EQ (rowsShown (Mode::controlChange, false, false),
               rowCcNumber | rowOnValue | rowOffValue | rowType | rowChannel);
    EXPECT_EQ (rowsShown (Mode::programChange, false, false), rowProgram | rowBankMsb | rowBankLsb | rowChannel);
    // With both flags set no row is shown; the first flag alone changes nothing for note mode.
    EXPECT_EQ (rowsShown (Mode::note, true, true), 0);
    EXPECT_EQ (rowsShown (Mode::note, true, false), rowsShown (Mode::note, false, false));
}

TEST (IbisModel, GroupsCoverTheControlsOfEachModel)
{
    // In both layouts every caption must name a known control, appear only once and keep its box
    // inside the unit square; the compact layout may use only controls marked onCompact.
    for (bool compact : {true, false})
    {
        std::set<juce::String> ids;
        for (auto& g : IbisLayout::groups (compact))
            for (auto& c : g.captions)
            {
                auto* ctl = find (c.id);
                ASSERT_NE (ctl, nullptr) << c.id;
                EXPECT_TRUE (ctl->onCompact || !compact) << c.id;
                EXPECT_TRUE (ids.insert (c.id).second) << c.id;
                EXPECT_TRUE (c.box.x >= 0 && c.box.y >= 0 && c.box.x + c.box.w <= 1 && c.box.y + c.box.h <= 1);
            }
        // The full layout's 85 groups name all 102 controls; the compact layout's 48 groups name
        // 64 of them.
        EXPECT_EQ (IbisLayout::groups (compact).size(), compact ? 48u : 85u);
        EXPECT_EQ (ids.size(), compact ? 64u : 102u);
    }
}
