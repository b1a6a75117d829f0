/*
 * Tests the Heron page's block logic with no UI: each edit must move exactly its own bytes,
 * bringIntoRange and showBlock must clamp what comes from outside, and a block written, held by an
 * emulated controller and read back as a dump must show the same values. marked() gives a block
 * whose bytes no edit writes, changedBytes() lists every byte that moved, and sentAndReadBack()
 * carries a block through HeronFamily::write, the emulated controller and HeronFamily::decode. The
 * later tests cover the compact transport's scroll limit and layout, and the scale and curve name
 * tables with values past their ends.
 */
#include <gtest/gtest.h>
#include "Pages/Heron/Model/HeronFamily.h"

#include "ControllerRowBytes.h"
#include "EmulatedController.h"
#include "Link/LinkMessages.h"
#include "Link/ReceivedMessage.h"
#include "Link/SettingsDumpDecoder.h"
#include "Pages/Heron/Model/HeronLogic.h"
#include "Pages/Heron/Model/HeronNames.h"

#include <functional>
#include <set>

namespace
{
using HeronLogic::Section;
using HeronLogic::Switch;

// A block with every byte distinct from what any edit below writes, so a stray write shows.
HeronBlock marked()
{
    // Each byte is 90 + i % 30, so values run 90..119; none of the values the edits below write
    // falls in that range.
    HeronBlock b;
    for (int i = 0; i < HeronBlock::size; ++i)
        b.set (i, 90 + (i % 30));
    return b;
}

// Returns every index whose value differs; comparing this set with an expected one fails on any
// stray write as well as on a missing one.
std::set<int> changedBytes (const HeronBlock& before, const HeronBlock& after)
{
    std::set<int> changed;
    for (int i = 0; i < HeronBlock::size; ++i)
        if (before.get (i) != after.get (i))
            changed.insert (i);
    return changed;
}

// What the controller holds after taking the block's settings write, read back as a dump.
HeronBlock sentAndReadBack (const HeronBlock& b)
{
    // EXPECT_TRUE reports a failed decode, but the function still returns the default block so the
    // caller's comparisons go on.
    EmulatedController heron (EmulatedController::Family::heron);
    const auto write = HeronFamily::write (b);
    heron.receive (write.data(), write.size());
    const auto dump = heron.settingsDump();
    HeronBlock back;
    EXPECT_TRUE (HeronFamily::decode (ReceivedMessage (dump.data(), dump.size()), back));
    return back;
}
} // namespace

// Each edit of the page changes exactly its own bytes, to exactly these values.
TEST (HeronLogic, EachEditChangesExactlyItsBytes)
{
    // One page action applied to a block, with the only bytes it may touch and the values they
    // must end at.
    struct Edit
    {
        const char* what;
        std::function<void (HeronBlock&)> apply;
        std::vector<std::pair<int, int>> bytes; // index, value after the edit
    };
    // Each builder captures its arguments by value, so the closure it returns can be stored in the
    // table and run later.
    auto row = [] (Section s, int r, int v) { return [=] (HeronBlock& b) { HeronLogic::rowEdited (b, s, r, v); }; };
    auto flip = [] (Switch s, bool on) { return [=] (HeronBlock& b) { HeronLogic::switchEdited (b, s, on); }; };
    auto mode = [] (int m) { return [=] (HeronBlock& b) { HeronLogic::transportModeChosen (b, m); }; };

    // Out-of-range values are clamped, not refused: keyboard channel 0 stores 1, scale 40 stores
    // 17, button number 300 stores 127 and knob channel 17 stores 16; switches store 2 for on and
    // 1 for off.
    const std::vector<Edit> edits = {
        {"keyboard channel", row (Section::keyboard, 0, 16), {{1, 16}}},
        {"keyboard channel 0 stays 1", row (Section::keyboard, 0, 0), {{1, 1}}},
        {"scale", row (Section::keyboard, 1, 17), {{2, 17}}},
        {"scale past the names", row (Section::keyboard, 1, 40), {{2, 17}}},
        {"x knob number", row (Section::xKnob, 0, 3), {{32, 3}}},
        {"x knob channel", row (Section::xKnob, 1, 0), {{33, 0}}},
        {"sustain number", row (Section::pedals, 0, 64), {{160, 64}}},
        {"expression number", row (Section::pedals, 1, 11), {{164, 11}}},
        {"sustain channel", row (Section::pedals, 2, 2), {{161, 2}}},
        {"expression channel", row (Section::pedals, 3, 16), {{165, 16}}},
        {"button 1 number", row (Section::transport, 0, 5), {{65, 5}}},
        {"button 4 number", row (Section::transport, 3, 127), {{77, 127}}},
        {"button 6 number above 127", row (Section::transport, 5, 300), {{85, 127}}},
        {"button 1 channel", row (Section::transport, 6, 7), {{67, 7}}},
        {"button 6 channel", row (Section::transport, 11, 0), {{87, 0}}},
        {"knob 1 number", row (Section::knobs, 0, 20), {{96, 20}}},
        {"knob 4 number", row (Section::knobs, 3, 21), {{108, 21}}},
        {"knob 1 channel", row (Section::knobs, 4, 9), {{97, 9}}},
        {"knob 4 channel above 16", row (Section::knobs, 7, 17), {{109, 16}}},
        {"pitch wheel number", row (Section::wheels, 0, 2), {{129, 2}}},
        {"modulation wheel number", row (Section::wheels, 1, 1), {{133, 1}}},
        {"pitch wheel channel", row (Section::wheels, 2, 3), {{130, 3}}},
        {"modulation wheel channel", row (Section::wheels, 3, 4), {{134, 4}}},
        {"scale mode on", flip (Switch::scaleMode, true), {{0, 2}}},
        {"scale mode off", flip (Switch::scaleMode, false), {{0, 1}}},
        {"x knob mode off", flip (Switch::xKnobMode, false), {{34, 1}}},
        {"button 1 toggle", flip (Switch::transport1, true), {{66, 2}}},
        {"button 6 gate", flip (Switch::transport6, false), {{86, 1}}},
        {"wheels mode on", flip (Switch::wheelsMode, true), {{128, 2}}},
        // The other records' mode bytes keep what the last dump said.
        {"Mackie", mode (HeronLogic::mackie), {{64, 1}}},
        {"HUI", mode (HeronLogic::hui), {{64, 2}}},
        {"CC", mode (HeronLogic::cc), {{64, 3}}},
    };

    for (const auto& e : edits)
    {
        SCOPED_TRACE (e.what);
        // Each edit starts from a fresh marked block, so no edit sees another's writes.
        auto b = marked();
        const auto before = b;
        e.apply (b);

        std::set<int> expected;
        for (auto [index, value] : e.bytes)
        {
            EXPECT_EQ (b.get (index), value) << "byte " << index;
            // A listed byte that already held its target value is not expected to show up in the
            // changed set.
            if (before.get (index) != value)
                expected.insert (index);
        }
        EXPECT_EQ (changedBytes (before, b), expected);
    }
}

// Every row at both ends of its range and one past each: only its own byte moves, to the nearest
// value of the range.
TEST (HeronLogic, EveryRowWritesItsOwnByte)
{
    // ControllerRowBytes lists each row's byte and range; each row is tried at lowest - 1, lowest,
    // highest and highest + 1, so for a 1..16 channel the values 0, 1, 16 and 17 must store 1, 1,
    // 16 and 16.
    for (auto& r : ControllerRowBytes::heronRows())
        for (int v : {r.lowest - 1, r.lowest, r.highest, r.highest + 1})
        {
            SCOPED_TRACE (juce::String (r.section) + "/" + juce::String (r.row) + " to " + juce::String (v));
            auto b = marked();
            const auto before = b;
            HeronLogic::rowEdited (b, (Section)r.section, r.row, v);
            EXPECT_EQ (b.get (r.byte), juce::jlimit (r.lowest, r.highest, v));
            EXPECT_EQ (changedBytes (before, b), (std::set<int>{r.byte}));
        }
}

// Showing a block keeps what the controller holds; what no control can show is brought to what
// the page shows, and bytes no control shows are carried.
TEST (HeronLogic, ShowingABlock)
{
    // A block to show, the bytes it must hold afterwards and a check of the resulting View.
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> set;   // bytes of the block
        std::vector<std::pair<int, int>> after; // bytes after showing it
        std::function<void (const HeronLogic::View&)> check;
        // Cases that pass mackie here show that the resulting mode comes from the block, not from
        // the view shown before.
        int shownMode = HeronLogic::cc; // the transport mode the page shows before
    };
    const auto first = HeronLogic::firstView();
    // Worked clamps: mode 0 becomes 1 and 4 becomes 3, a switch byte of 0 becomes 1 and 7 becomes
    // 2, scale 90 becomes 17, curve 9 becomes 5, and 200 read signed is -56, which clamps to 0.
    const Case cases[] = {
        {"switch positions",
         {{0, 1}, {34, 2}, {70, 1}, {128, 1}},
         {{0, 1}, {34, 2}, {70, 1}, {128, 1}},
         [] (const HeronLogic::View& v)
         {
             EXPECT_FALSE (v.isOn (Switch::scaleMode));
             EXPECT_TRUE (v.isOn (Switch::xKnobMode));
             EXPECT_FALSE (v.isOn (Switch::transport2));
             EXPECT_FALSE (v.isOn (Switch::wheelsMode));
         }},
        {"a switch byte past its two values is kept on the nearer",
         {{66, 0}, {0, 7}},
         {{66, 1}, {0, 2}},
         [] (const HeronLogic::View& v)
         {
             EXPECT_FALSE (v.isOn (Switch::transport1));
             EXPECT_TRUE (v.isOn (Switch::scaleMode));
         }},
        {"mode 0 is Mackie", {{64, 0}}, {{64, 1}}, [] (const HeronLogic::View& v) { EXPECT_EQ (v.transportMode, 1); }},
        {"HUI", {{64, 2}}, {{64, 2}}, [] (const HeronLogic::View& v) { EXPECT_EQ (v.transportMode, 2); }},
        {"mode 4 is brought to CC, the last",
         {{64, 4}},
         {{64, 3}},
         [] (const HeronLogic::View& v) { EXPECT_EQ (v.transportMode, 3); },
         HeronLogic::mackie},
        {"CC from a page showing Mackie",
         {{64, 3}},
         {{64, 3}},
         [] (const HeronLogic::View& v) { EXPECT_EQ (v.transportMode, 3); },
         HeronLogic::mackie},
        {"HUI from a page showing CC",
         {{64, 2}},
         {{64, 2}},
         [] (const HeronLogic::View& v) { EXPECT_EQ (v.transportMode, 2); }},
        {"dumped record modes carried",
         {{64, 3}, {68, 1}, {84, 1}, {132, 2}},
         {{68, 1}, {84, 1}, {132, 2}},
         [] (const HeronLogic::View& v) { EXPECT_EQ (v.transportMode, 3); }},
        {"keyboard channel 0 shows 1",
         {{1, 0}},
         {{1, 1}},
         [] (const HeronLogic::View& v) { EXPECT_EQ (v.value (Section::keyboard, 0), 1); }},
        {"scale past the names",
         {{2, 90}},
         {{2, 17}},
         [] (const HeronLogic::View& v) { EXPECT_EQ (v.value (Section::keyboard, 1), 17); }},
        {"channel above 16",
         {{97, 40}},
         {{97, 16}},
         [] (const HeronLogic::View& v) { EXPECT_EQ (v.value (Section::knobs, 4), 16); }},
        {"byte 200 reads signed, below the range",
         {{129, 200}},
         {{129, 0}},
         [] (const HeronLogic::View& v) { EXPECT_EQ (v.value (Section::wheels, 0), 0); }},
        {"curve 0 reads as the first", {{3, 0}}, {{3, 0}}, [] (const HeronLogic::View& v) { EXPECT_EQ (v.curve, 1); }},
        {"curve 5", {{3, 5}}, {{3, 5}}, [] (const HeronLogic::View& v) { EXPECT_EQ (v.curve, 5); }},
        {"curve 9 is brought to the last",
         {{3, 9}},
         {{3, 5}},
         [] (const HeronLogic::View& v) { EXPECT_EQ (v.curve, 5); }},
        {"unshown bytes carried",
         {{4, 77}, {35, 200}, {191, 255}},
         {{4, 77}, {35, 200}, {191, 255}},
         [] (const HeronLogic::View&) {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        HeronBlock b;
        // Every switch byte starts at 2 and the transport mode at 3, so each case only sets the
        // bytes it is about.
        for (int n = 0; n < HeronLogic::switchCount; ++n)
            b.set (HeronLogic::switchByte ((Switch)n), 2);
        b.set (HeronBlock::transportModeByte, 3);
        for (auto [i, v] : c.set)
            b.set (i, v);
        auto before = first;
        before.transportMode = c.shownMode;
        // bringIntoRange writes clamped values into the block first, and showBlock then builds the
        // view from it; the after-bytes are checked once both have run.
        HeronLogic::bringIntoRange (b);
        const auto view = HeronLogic::showBlock (b, before);
        for (auto [i, v] : c.after)
            EXPECT_EQ (b.get (i), v) << "byte " << i;
        c.check (view);
    }

    // Bringing the same block into range again changes nothing, nor does showing it.
    auto b = marked();
    // Running bringIntoRange twice on the marked block must leave it exactly as one run did.
    HeronLogic::bringIntoRange (b);
    const auto once = b;
    HeronLogic::bringIntoRange (b);
    EXPECT_EQ (b, once);
    // With every byte 0xFF and no bringIntoRange, showBlock must still leave the block untouched.
    b.bytes.fill (0xFF);
    const auto loaded = b;
    HeronLogic::showBlock (b, first);
    EXPECT_EQ (b, loaded);
}

// What Send puts on the wire is what the page shows: sent, held by the controller and read back,
// every shown value returns, and no byte between F0 and F7 has its top bit set.
TEST (HeronLogic, WhatIsSentIsWhatThePageShows)
{
    struct Case
    {
        const char* what;
        bool fromOutside; // a preset replaced the block and the page showed it; else only edits made it
        std::function<void (HeronBlock&)> prepare;
        // A captureless lambda such as bottom or top converts to this function pointer; nullptr
        // means no single rule gives every shown value, so values are not compared.
        int (*expected) (const PageKit::RowSpec&) = nullptr; // what every knob shows, if one rule says
    };
    const auto bottom = [] (const PageKit::RowSpec& r) { return r.minimum; };
    const auto top = [] (const PageKit::RowSpec& r) { return r.maximum; };
    const Case cases[] = {
        {"a new page, before any read", false, [] (HeronBlock&) {}},
        {"every value edited to its top", false,
         [] (HeronBlock& b)
         {
             // Asking every row for 1000 leaves each at its range's maximum; the curve byte has no
             // row and is set directly to 5.
             for (int s = 0; s < HeronRows::sectionCount; ++s)
                 for (int r = 0; r < HeronRows::rowsOf ((Section)s).count; ++r)
                     HeronLogic::rowEdited (b, (Section)s, r, 1000);
             b.set (HeronBlock::velocityCurveByte, 5);
         },
         top},
        // Bytes are read signed: 0xFF is -1 and 200 is -56, below every range.
        {"a preset of bytes past every range", true, [] (HeronBlock& b) { b.bytes.fill (0xFF); }, bottom},
        {"a preset of 200s", true, [] (HeronBlock& b) { b.bytes.fill (200); }, bottom},
        {"a preset of zeros", true, [] (HeronBlock& b) { b.bytes.fill (0); }, bottom},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new page as the constructor leaves it: the switches on, CC, the numbers and channels at 1,
        // the keyboard's channel, scale and curve at 0.
        HeronBlock b;
        // The row loop starts at section 1, leaving section 0 untouched.
        for (int n = 0; n < HeronLogic::switchCount; ++n)
            HeronLogic::switchEdited (b, (Switch)n, true);
        HeronLogic::transportModeChosen (b, HeronLogic::cc);
        for (int s = 1; s < HeronRows::sectionCount; ++s)
            for (int r = 0; r < HeronRows::rowsOf ((Section)s).count; ++r)
                HeronLogic::rowEdited (b, (Section)s, r, 1);
        c.prepare (b);
        // Only the preset cases are brought into range, as a loaded preset would be; edits clamp
        // as they write.
        if (c.fromOutside)
            HeronLogic::bringIntoRange (b);
        const auto shown = HeronLogic::showBlock (b, HeronLogic::firstView());
        if (c.expected != nullptr)
            for (int s = 0; s < HeronRows::sectionCount; ++s)
                for (int r = 0; r < HeronRows::rowsOf ((Section)s).count; ++r)
                {
                    EXPECT_EQ (shown.value ((Section)s, r), c.expected (HeronRows::row ((Section)s, r)))
                        << HeronRows::sectionName ((Section)s) << " " << r;
                }

        // The loop skips the message's first and last bytes and checks that every byte between
        // them is below 0x80.
        const auto write = HeronFamily::write (b);
        for (size_t i = 1; i + 1 < write.size(); ++i)
            EXPECT_LT ((int)write[i], 0x80) << "position " << i;
        // The keyboard record goes out one lower than the page counts: a 0 kept in the block goes as 00.
        EXPECT_EQ ((int)write[103], shown.value (Section::keyboard, 0) - 1);
        // The scale and curve records go out one lower as well, so a shown curve of 5 is sent as
        // 4.
        EXPECT_EQ ((int)write[104], shown.value (Section::keyboard, 1) - 1);
        EXPECT_EQ ((int)write[105], shown.curve - 1);

        // The read-back block is brought into range like any dump before it is shown, and its view
        // must match the one shown before sending, field by field.
        auto back = sentAndReadBack (b);
        HeronLogic::bringIntoRange (back);
        const auto readBack = HeronLogic::showBlock (back, HeronLogic::firstView());
        EXPECT_EQ (readBack.values, shown.values);
        EXPECT_EQ (readBack.switches, shown.switches);
        EXPECT_EQ (readBack.transportMode, shown.transportMode);
        EXPECT_EQ (readBack.curve, shown.curve);
    }
}

// limitedScroll gives the view position the compact transport allows for a page width, or nothing
// when the view needs no limit; at width 1100 a viewY of 140 gives 170, while 135 gives no limit.
TEST (HeronLogic, CompactTransportKeepsTheViewInItsBand)
{
    struct Case
    {
        int width, viewY;
        std::optional<int> limited;
    };
    const Case cases[] = {
        {1100, 140, 170}, {1100, 135, std::nullopt}, {1300, 170, 200},          {1300, 165, std::nullopt},
        {1050, 126, 160}, {1051, 136, 170},          {1649, 226, 260},          {1650, 226, std::nullopt},
        {1819, 261, 280}, {1820, 251, 280},          {1820, 250, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ (HeronLogic::limitedScroll (c.width, c.viewY), c.limited) << c.width << " " << c.viewY;

    // Only the layout's compact flag and its lift of the lower sections are checked, for the three
    // transport modes.
    EXPECT_TRUE (HeronLogic::layoutOf (HeronLogic::hui).compact);
    EXPECT_DOUBLE_EQ (HeronLogic::layoutOf (HeronLogic::mackie).lowerSectionsLift, 0.32);
    EXPECT_FALSE (HeronLogic::layoutOf (HeronLogic::cc).compact);
}

// The name tables, and values from outside that lie past them.
TEST (HeronLogic, NamesStayInsideTheirTables)
{
    // Names exist for scales 1 to 17; 0, 18, -1 and 255 give an empty string rather than a name.
    EXPECT_EQ (HeronNames::scaleName (1), "OFF");
    EXPECT_EQ (HeronNames::scaleName (6), "Blues");
    EXPECT_EQ (HeronNames::scaleName (13), "Hungarian Minor");
    EXPECT_EQ (HeronNames::scaleName (16), "HarMonic Minor");
    EXPECT_EQ (HeronNames::scaleName (17), "Egypt");
    for (int outside : {0, 18, -1, 255})
        EXPECT_EQ (HeronNames::scaleName (outside), "") << outside;

    struct Case
    {
        int value;
        const char* smaller;
        const char* instruments;
    };
    // Curves 0 and 1 both give the first name; the bool picks which of the two tables is read, and
    // 6, -1 and 255 give an empty string in both.
    const Case cases[] = {
        {0, "Linear", "Grand Piano"},
        {1, "Linear", "Grand Piano"},
        {2, "Fixed", "Orcjestra"},
        {3, "Soft", "Synthesizer"},
        {4, "Hard", "Fixed Max"},
        {5, "Custom", "Custom"},
        {6, "", ""},
        {-1, "", ""},
        {255, "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (HeronNames::curveName (c.value, false), c.smaller) << c.value;
        EXPECT_EQ (HeronNames::curveName (c.value, true), c.instruments) << c.value;
    }
}
