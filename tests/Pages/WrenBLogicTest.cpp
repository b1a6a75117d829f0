/*
 * Tests WrenBLogic, the functions that turn page edits into bytes of a WrenBBlock and turn a block
 * back into the values the page shows. Edits go through rowEdited, switchEdited, comboEdited and
 * tempoEdited, with a Modes object carrying switch states such as fixed velocity. bringIntoRange
 * repairs bytes read from outside before showBlock builds a View, and WrenBFamily::write turns a
 * block into the settings message. The tests pin down which bytes each edit writes, the start
 * message, how command bytes map to shown positions, how out-of-range values are clamped, and how
 * tempo text is parsed.
 */
#include <gtest/gtest.h>
#include "Pages/WrenB/Model/WrenBFamily.h"

#include "Link/LinkMessages.h"
#include "Pages/WrenB/Model/WrenBLogic.h"

#include <functional>
#include <set>

namespace
{
using WrenBLogic::Combo;
using WrenBLogic::Section;
using WrenBLogic::Switch;
using WrenBRows::transportRow;

// A block with every byte distinct from what any edit below writes, so a stray write shows.
WrenBBlock marked()
{
    // Byte i holds 100 + i % 20, so byte 45 starts at 105 and byte 46 at 106. The loop below
    // expects a change only where an edit's value differs from this.
    WrenBBlock b;
    for (int i = 0; i < WrenBBlock::size; ++i)
        b.set (i, 100 + (i % 20));
    return b;
}
} // namespace

// Each edit of the page changes exactly its own bytes, to exactly these values.
TEST (WrenBLogic, EachEditChangesExactlyItsBytes)
{
    using Apply = std::function<void (WrenBBlock&, WrenBLogic::Modes&)>;
    // One edit under test: a label for the trace, the call that applies it, and every byte it must
    // leave behind.
    struct Edit
    {
        const char* what;
        Apply apply;
        std::vector<std::pair<int, int>> bytes; // index, value after the edit
    };
    // row, flip and choose wrap the three edit calls. choose ignores the modes because comboEdited
    // takes none.
    auto row = [] (Section s, int r, int v) -> Apply
    { return [=] (WrenBBlock& b, WrenBLogic::Modes& m) { WrenBLogic::rowEdited (b, m, s, r, v); }; };
    auto flip = [] (Switch s, bool on) -> Apply
    { return [=] (WrenBBlock& b, WrenBLogic::Modes& m) { WrenBLogic::switchEdited (b, m, s, on); }; };
    auto choose = [] (Combo c, int id) -> Apply
    { return [=] (WrenBBlock& b, WrenBLogic::Modes&) { WrenBLogic::comboEdited (b, c, id); }; };
    // Turns fixed velocity on in the modes first. With the switch off, the same row edit writes
    // nothing, as the case with an empty byte list shows.
    auto fixedOn = [] (int v) -> Apply
    {
        return [=] (WrenBBlock& b, WrenBLogic::Modes& m)
        {
            m.switches[(size_t)Switch::fixedVelocity] = true;
            WrenBLogic::rowEdited (b, m, Section::keyboard, WrenBRows::fixedVelocityRow, v);
        };
    };

    // Worked cases: channel 0 is stored as 1, fixed velocity 2 rises to 5, and a k2 channel of 40
    // is capped at 16. Stop command position 3 stores 4, rate id 9 stores 0, and MMC on writes
    // mode 2 and command 1. Tempo 128 stores 0 and 1, and 300 stores 44 and 2, since 300 = 44 + 2
    // × 128.
    const std::vector<Edit> edits = {
        {"keyboard channel", row (Section::keyboard, 0, 16), {{46, 16}}},
        {"keyboard channel 0 is 1", row (Section::keyboard, 0, 0), {{46, 1}}},
        {"scale", row (Section::keyboard, 1, 15), {{47, 15}}},
        {"scale 0 is OFF", row (Section::keyboard, 1, 0), {{47, 1}}},
        {"fixed velocity while the curve is chosen", row (Section::keyboard, 2, 90), {}},
        {"fixed velocity while fixed", fixedOn (90), {{45, 90}}},
        {"fixed velocity below the curve numbers", fixedOn (2), {{45, 5}}},
        {"play number", row (Section::transport, transportRow (0, 0), 7), {{17, 7}}},
        {"play channel 0", row (Section::transport, transportRow (0, 1), 0), {{18, 0}}},
        {"play command Stop", row (Section::transport, transportRow (0, 2), 1), {{19, 1}}},
        {"play command Play", row (Section::transport, transportRow (0, 2), 2), {{19, 2}}},
        {"stop command Fast Forward", row (Section::transport, transportRow (1, 2), 3), {{24, 4}}},
        {"stop command Rewind", row (Section::transport, transportRow (1, 2), 4), {{24, 5}}},
        {"record command Record", row (Section::transport, transportRow (2, 2), 5), {{29, 6}}},
        {"stop number", row (Section::transport, transportRow (1, 0), 127), {{22, 127}}},
        {"stop channel", row (Section::transport, transportRow (1, 1), 16), {{23, 16}}},
        {"record number", row (Section::transport, transportRow (2, 0), 3), {{27, 3}}},
        {"record channel", row (Section::transport, transportRow (2, 1), 9), {{28, 9}}},
        {"x cc", row (Section::touch, 0, 74), {{1, 74}}},
        {"x channel", row (Section::touch, 1, 2), {{2, 2}}},
        {"y cc", row (Section::touch, 2, 71), {{3, 71}}},
        {"y channel", row (Section::touch, 3, 3), {{4, 3}}},
        {"k1 cc", row (Section::knobs, 0, 10), {{30, 10}}},
        {"k1 channel", row (Section::knobs, 1, 11), {{31, 11}}},
        {"k2 cc", row (Section::knobs, 2, 12), {{35, 12}}},
        {"k2 channel too high", row (Section::knobs, 3, 40), {{36, 16}}},
        {"fixed on", flip (Switch::fixedVelocity, true), {{45, 5}}},
        {"liner", flip (Switch::fixedVelocity, false), {{45, 0}}},
        {"play MMC, its command now sent", flip (Switch::playMode, true), {{15, 2}, {19, 1}}},
        {"stop CC", flip (Switch::stopMode, false), {{20, 1}}},
        {"record MMC", flip (Switch::recordMode, true), {{25, 2}, {29, 1}}},
        {"play toggle", flip (Switch::playToggle, true), {{16, 1}}},
        {"stop momentary", flip (Switch::stopToggle, false), {{21, 0}}},
        {"record toggle", flip (Switch::recordToggle, true), {{26, 1}}},
        {"xy pad", flip (Switch::touchPadXY, true), {{0, 1}}},
        {"pitch and mod", flip (Switch::touchPadXY, false), {{0, 0}}},
        {"usb clock", flip (Switch::usbClock, true), {{55, 1}}},
        {"internal clock", flip (Switch::usbClock, false), {{55, 0}}},
        {"order Random", choose (Combo::order, 6), {{50, 6}}},
        {"range", choose (Combo::range, 4), {{51, 4}}},
        {"swing 25", choose (Combo::swing, 26), {{52, 26}}},
        {"rate past its items", choose (Combo::rate, 9), {{53, 0}}},
        {"tempo 128", [] (WrenBBlock& b, WrenBLogic::Modes&) { WrenBLogic::tempoEdited (b, 128); }, {{56, 0}, {57, 1}}},
        {"tempo 300",
         [] (WrenBBlock& b, WrenBLogic::Modes&) { WrenBLogic::tempoEdited (b, 300); },
         {{56, 44}, {57, 2}}},
    };

    for (const auto& e : edits)
    {
        SCOPED_TRACE (e.what);
        auto b = marked();
        const auto before = b;
        // Each edit gets fresh default Modes, so no switch state carries over between cases.
        WrenBLogic::Modes modes;
        e.apply (b, modes);

        // expected holds only indexes whose value actually changes. changed must equal it exactly,
        // so writing any other byte fails.
        std::set<int> expected, changed;
        for (auto [index, value] : e.bytes)
        {
            EXPECT_EQ (b.get (index), value) << "byte " << index;
            if (before.get (index) != value)
                expected.insert (index);
        }
        for (int i = 0; i < WrenBBlock::size; ++i)
            if (before.get (i) != b.get (i))
                changed.insert (i);
        EXPECT_EQ (changed, expected);
    }
}

// A new page sends what it shows: keyboard channel 1, not 0, and the transport in MMC on "Stop".
TEST (WrenBLogic, ANewPageSendsWhatItShows)
{
    WrenBBlock b;
    WrenBLogic::Modes modes;
    // writeStart fills both the block and the modes, and write turns the block into the message
    // checked below.
    WrenBLogic::writeStart (b, modes);
    const auto sent = WrenBFamily::write (b);
    const std::vector<int> expected{0xF0, 0x00, 0x00, 0x5D, 0x03, 0x4E, 0x43, 0x01, 0x00, 0x01, 0x2C, 0x00, 0x01,
                                    0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00,
                                    0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00,
                                    0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xF7};
    // The length is checked first so a short message fails once instead of being read past its
    // end.
    ASSERT_EQ (sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ ((int)sent[i], expected[i]) << "position " << i;
    // The block holds the tempo the field shows, though the settings message leaves it out.
    EXPECT_EQ (b.get (56), 30);
    EXPECT_EQ (b.get (57), 0);
    // The view's tempo of 30 comes from bytes 56 and 57 read as low + 128 × high.
    EXPECT_EQ (WrenBLogic::showBlock (b, modes).tempo, 30);
}

// Command numbers round trip through the block: a preset or a dump holding 4 shows "Fast Forward".
TEST (WrenBLogic, CommandsKeepTheirPlaceThroughTheBlock)
{
    // Positions 1 to 5 map to commands and back unchanged.
    for (int position = 1; position <= 5; ++position)
        EXPECT_EQ (WrenBLogic::positionOfCommand (WrenBLogic::commandOfPosition (position)), position);

    struct Case
    {
        // stored is the command byte written, shown is the position the view reports, and
        // storedAfter is the byte after bringIntoRange.
        int stored, shown, storedAfter;
    };
    // Stored 3 shows as position 2 and is rewritten to 2, while 4, 5 and 6 show as 3, 4 and 5 and
    // stay. 0, 7 and 200 fall back to position 1 and are stored as 1.
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 2, 2}, {4, 3, 4},  {5, 4, 5},
                          {6, 5, 6}, {0, 1, 1}, {7, 1, 1}, {200, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        WrenBBlock b;
        WrenBLogic::Modes modes;
        WrenBLogic::writeStart (b, modes);
        b.set (24, c.stored);
        b.set (23, 9); // the Stop channel stays where it is
        // Repair runs before the view is built and may rewrite byte 24, as storedAfter shows.
        WrenBLogic::bringIntoRange (b);
        const auto view = WrenBLogic::showBlock (b, modes);
        EXPECT_EQ (view.value (Section::transport, transportRow (1, 2)), c.shown);
        EXPECT_EQ (b.get (24), c.storedAfter);
        EXPECT_EQ (b.get (23), 9);
        EXPECT_EQ (view.value (Section::transport, transportRow (1, 1)), 9);
    }

    // A button that sends CC keeps a command byte the wire does not carry, as a preset holds it; it shows
    // "Stop" and sends it once the button sends MMC.
    WrenBBlock b;
    WrenBLogic::Modes modes;
    WrenBLogic::writeStart (b, modes);
    // Byte 20 at 1 puts STOP on CC, the same value the stop CC edit writes. Its command byte 0
    // then survives repair, while the view shows position 1.
    b.set (20, 1);
    b.set (24, 0);
    WrenBLogic::bringIntoRange (b);
    const auto view = WrenBLogic::showBlock (b, modes);
    EXPECT_EQ (view.value (Section::transport, transportRow (1, 2)), 1);
    EXPECT_EQ (b.get (24), 0);
    // Turning MMC on stores command 1 in byte 24.
    WrenBLogic::switchEdited (b, modes, Switch::stopMode, true);
    EXPECT_EQ (b.get (24), 1);
}

// Byte 45: a curve number or a fixed velocity; out-of-range values from outside are clamped or refused.
TEST (WrenBLogic, ShowingABlockKeepsEveryValueInRange)
{
    struct Case
    {
        const char* what;
        int index, value;
        // Each check receives the view and the repaired block.
        std::function<void (const WrenBLogic::View&, const WrenBBlock&)> check;
    };
    // Byte 45 at 2 or 4 is a curve, and at 5, 100 or 127 a fixed velocity. 200 is read as a
    // negative signed byte and becomes 0, linear.
    const Case cases[] = {
        {"curve Hard", 45, 2,
         [] (auto& v, auto& b)
         {
             EXPECT_FALSE (v.isOn (Switch::fixedVelocity));
             EXPECT_EQ (v.curve, 2);
             EXPECT_EQ (b.get (45), 2);
         }},
        {"fixed 100", 45, 100,
         [] (auto& v, auto& b)
         {
             EXPECT_TRUE (v.isOn (Switch::fixedVelocity));
             EXPECT_EQ (v.curve, -1);
             EXPECT_EQ (v.value (Section::keyboard, WrenBRows::fixedVelocityRow), 100);
             EXPECT_EQ (b.get (45), 100);
         }},
        {"fixed 5, the lowest", 45, 5,
         [] (auto& v, auto& b)
         {
             EXPECT_TRUE (v.isOn (Switch::fixedVelocity));
             EXPECT_EQ (v.curve, -1);
             EXPECT_EQ (v.value (Section::keyboard, WrenBRows::fixedVelocityRow), 5);
             EXPECT_EQ (b.get (45), 5);
         }},
        {"curve Custom, the last", 45, 4,
         [] (auto& v, auto& b)
         {
             EXPECT_FALSE (v.isOn (Switch::fixedVelocity));
             EXPECT_EQ (v.curve, 4);
             EXPECT_EQ (b.get (45), 4);
         }},
        {"fixed 127", 45, 127,
         [] (auto& v, auto& b)
         {
             EXPECT_EQ (v.value (Section::keyboard, WrenBRows::fixedVelocityRow), 127);
             EXPECT_EQ (b.get (45), 127);
         }},
        {"a byte past 127 is read signed: the bottom, linear", 45, 200,
         [] (auto& v, auto& b)
         {
             EXPECT_FALSE (v.isOn (Switch::fixedVelocity));
             EXPECT_EQ (v.curve, 0);
             EXPECT_EQ (b.get (45), 0);
         }},
        {"keyboard channel 0", 46, 0,
         [] (auto& v, auto& b)
         {
             EXPECT_EQ (v.value (Section::keyboard, 0), 1);
             EXPECT_EQ (b.get (46), 1);
         }},
        {"scale past its names", 47, 99,
         [] (auto& v, auto& b)
         {
             EXPECT_EQ (v.value (Section::keyboard, 1), 15);
             EXPECT_EQ (b.get (47), 15);
         }},
        {"channel past 16", 31, 120, [] (auto& v, auto&) { EXPECT_EQ (v.value (Section::knobs, 1), 16); }},
        // A dump's "+1" of 0x7F and a preset's 200 are read signed: the bottom of the range, sent so.
        {"scale 0x80", 47, 0x80,
         [] (auto& v, auto& b)
         {
             EXPECT_EQ (v.value (Section::keyboard, 1), 1);
             EXPECT_EQ (b.get (47), 1);
         }},
        {"channel 200", 31, 200,
         [] (auto& v, auto& b)
         {
             EXPECT_EQ (v.value (Section::knobs, 1), 0);
             EXPECT_EQ (b.get (31), 0);
         }},
        {"tempo high byte 0x80", 57, 0x80,
         [] (auto& v, auto& b)
         {
             // A high byte of 0x80 gives tempo 30, and the repaired bytes hold 30 and 0.
             EXPECT_EQ (v.tempo, 30);
             EXPECT_EQ (b.get (56), 30);
             EXPECT_EQ (b.get (57), 0);
         }},
        {"order past its items", 50, 7,
         [] (auto& v, auto& b)
         {
             EXPECT_EQ (v.item (Combo::order), 0);
             EXPECT_EQ (b.get (50), 0);
         }},
        {"swing", 52, 26, [] (auto& v, auto&) { EXPECT_EQ (v.item (Combo::swing), 26); }},
        {"tempo 0", 56, 0,
         [] (auto& v, auto& b)
         {
             // Bytes 0 and 0 would give tempo 0, below 30, so both the view and byte 56 become 30.
             EXPECT_EQ (v.tempo, 30);
             EXPECT_EQ (b.get (56), 30);
         }},
        {"tempo past 300", 57, 100, [] (auto& v, auto&) { EXPECT_EQ (v.tempo, 300); }},
        {"mode neither CC nor MMC", 15, 3,
         [] (auto& v, auto& b)
         {
             // Mode 3 counts as MMC and is stored as 2.
             EXPECT_TRUE (v.isOn (Switch::playMode));
             EXPECT_EQ (b.get (15), 2);
         }},
        {"mode CC", 20, 1, [] (auto& v, auto&) { EXPECT_FALSE (v.isOn (Switch::stopMode)); }},
        {"touch pad mode unknown", 0, 9,
         [] (auto& v, auto& b)
         {
             // An unknown touch pad mode shows as XY and is stored as 1.
             EXPECT_TRUE (v.isOn (Switch::touchPadXY));
             EXPECT_EQ (b.get (0), 1);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        WrenBBlock b;
        WrenBLogic::Modes modes;
        // Each case starts from the start block, overwrites one byte, repairs, then views.
        WrenBLogic::writeStart (b, modes);
        b.set (c.index, c.value);
        WrenBLogic::bringIntoRange (b);
        const auto view = WrenBLogic::showBlock (b, modes);
        c.check (view, b);
    }
}

// tempoOfText accepts only whole decimal numbers from 30 to 300. Leading zeros pass within ten
// characters ("0000000120"), but eleven fail. Signs, letters, empty text and 4294967326, which is
// 2^32 + 30, are refused.
TEST (WrenBLogic, TempoTextIsAWholeNumberFrom30To300)
{
    const std::pair<const char*, int> cases[] = {
        {"120", 120}, {"300", 300}, {"30", 30},  {"0120", 120},      {"301", -1},         {"29", -1},
        {"12a", -1},  {"", -1},     {"-40", -1}, {"4294967326", -1}, {"0000000120", 120}, {"00000000120", -1}};
    for (auto [text, tempo] : cases)
    {
        SCOPED_TRACE (text);
        const auto t = WrenBLogic::tempoOfText (text);
        EXPECT_EQ (t.value_or (-1), tempo);
    }
    // tempoStepped parses the text and adds the step. 127 up gives 128, while 300 up, 30 down and
    // unparsable text give no value.
    EXPECT_EQ (WrenBLogic::tempoStepped ("127", 1).value_or (-1), 128);
    EXPECT_FALSE (WrenBLogic::tempoStepped ("300", 1).has_value());
    EXPECT_FALSE (WrenBLogic::tempoStepped ("30", -1).has_value());
    EXPECT_FALSE (WrenBLogic::tempoStepped ("abc", 1).has_value());
}
