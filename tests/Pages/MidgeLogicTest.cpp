/*
 * Checks the Midge page logic against its byte block. Each row or switch edit is applied to a
 * block with marked bytes and must change only its listed bytes, to the listed values. A new page
 * must send the expected data bytes. Out-of-range blocks are first clamped by bringIntoRange and
 * then read back through showBlock and joystickValues. The joystick axis lives in Modes and not in
 * the block, so the same joystick row reaches different bytes depending on upDown.
 */
#include <gtest/gtest.h>
#include "Pages/Midge/Model/MidgeFamily.h"

#include "Link/LinkMessages.h"
#include "Pages/Midge/Model/MidgeLogic.h"

#include <functional>
#include <set>

namespace
{
using MidgeLogic::Section;
using MidgeLogic::Switch;
using MidgeRows::transportRow;

// A block with every byte distinct from what any edit below writes, so a stray write shows.
MidgeBlock marked()
{
    // Byte i starts at 100 + i, so byte 0 holds 100 and byte 26 holds 126; no value in the edit
    // table equals its byte's start value.
    MidgeBlock b;
    for (int i = 0; i < MidgeBlock::size; ++i)
        b.set (i, 100 + i);
    return b;
}

// Only upDown is set. True makes joystick rows 0 to 3 the up and down bytes (5, 6, 25, 26); false
// makes them the left and right ones (2 to 4, 22 to 24).
MidgeLogic::Modes axis (bool upDown)
{
    MidgeLogic::Modes m;
    m.switches[(size_t)Switch::upDown] = upDown;
    return m;
}
} // namespace

// Each edit of the page changes exactly its own bytes, to exactly these values.
TEST (MidgeLogic, EachEditChangesExactlyItsBytes)
{
    using Apply = std::function<void (MidgeBlock&)>;
    struct Edit
    {
        const char* what;
        Apply apply;
        std::vector<std::pair<int, int>> bytes; // index, value after the edit
    };
    // The modes are built inside the closure, so every edit starts on the same axis and on a fresh
    // marked block from the loop.
    auto row = [] (bool upDown, Section s, int r, int v) -> Apply
    {
        return [=] (MidgeBlock& b)
        {
            const auto m = axis (upDown);
            MidgeLogic::rowEdited (b, m, s, r, v);
        };
    };
    // Switch edits always start on the left and right axis. The modes copy is dropped afterwards,
    // so only the block's bytes are judged.
    auto flip = [] (Switch s, bool on) -> Apply
    {
        return [=] (MidgeBlock& b)
        {
            auto m = axis (false);
            MidgeLogic::switchEdited (b, m, s, on);
        };
    };

    // Left and right numbers take two bytes, low then high, and the number is low + 128 × high: 74
    // is {74, 0} and pitch bend 128 is {0, 1}. Up and down numbers take one byte, capped at 127.
    // Keyboard channel 0 becomes 1, joystick channel 0 stays 0, 99 becomes 16, and a transport
    // command of 0 is stored as 1.
    const std::vector<Edit> edits = {
        {"keyboard channel", row (true, Section::keyboard, 0, 16), {{0, 16}}},
        {"keyboard channel 0 is 1", row (true, Section::keyboard, 0, 0), {{0, 1}}},
        {"left cc", row (false, Section::joystick, 0, 74), {{2, 74}, {3, 0}}},
        {"left pitch bend", row (false, Section::joystick, 0, 128), {{2, 0}, {3, 1}}},
        {"left channel", row (false, Section::joystick, 1, 5), {{4, 5}}},
        {"up cc", row (true, Section::joystick, 0, 75), {{5, 75}}},
        {"up cc at most 127", row (true, Section::joystick, 0, 128), {{5, 127}}},
        {"up channel", row (true, Section::joystick, 1, 6), {{6, 6}}},
        {"right cc", row (false, Section::joystick, 2, 76), {{22, 76}, {23, 0}}},
        {"right channel", row (false, Section::joystick, 3, 0), {{24, 0}}},
        {"down cc", row (true, Section::joystick, 2, 77), {{25, 77}}},
        {"down channel past 16", row (true, Section::joystick, 3, 99), {{26, 16}}},
        {"play number", row (true, Section::transport, transportRow (0, 0), 20), {{8, 20}}},
        {"play command Record", row (true, Section::transport, transportRow (0, 2), 5), {{9, 5}}},
        {"play channel", row (true, Section::transport, transportRow (0, 1), 3), {{10, 3}}},
        {"stop number", row (true, Section::transport, transportRow (1, 0), 21), {{13, 21}}},
        {"stop command 0 is Stop", row (true, Section::transport, transportRow (1, 2), 0), {{14, 1}}},
        {"stop channel", row (true, Section::transport, transportRow (1, 1), 4), {{15, 4}}},
        {"record number", row (true, Section::transport, transportRow (2, 0), 22), {{18, 22}}},
        {"record command", row (true, Section::transport, transportRow (2, 2), 3), {{19, 3}}},
        {"record channel", row (true, Section::transport, transportRow (2, 1), 16), {{20, 16}}},
        {"axis changes no byte", flip (Switch::upDown, true), {}},
        {"play MMC", flip (Switch::playMode, true), {{7, 1}}},
        {"stop CC", flip (Switch::stopMode, false), {{12, 0}}},
        {"record MMC", flip (Switch::recordMode, true), {{17, 1}}},
        {"play toggle", flip (Switch::playToggle, true), {{11, 1}}},
        {"stop gate", flip (Switch::stopToggle, false), {{16, 0}}},
        {"record toggle", flip (Switch::recordToggle, true), {{21, 1}}},
    };

    for (const auto& e : edits)
    {
        SCOPED_TRACE (e.what);
        auto b = marked();
        const auto before = b;
        e.apply (b);

        // expected holds only the listed bytes whose value differs from the start; changed holds
        // every byte that differs. Equal sets mean there was no stray write and no listed byte was
        // left alone.
        std::set<int> expected, changed;
        for (auto [index, value] : e.bytes)
        {
            EXPECT_EQ (b.get (index), value) << "byte " << index;
            if (before.get (index) != value)
                expected.insert (index);
        }
        for (int i = 0; i < MidgeBlock::size; ++i)
            if (before.get (i) != b.get (i))
                changed.insert (i);
        EXPECT_EQ (changed, expected);
    }
}

// A new page sends what it shows: keyboard channel 1, not 0, the joystick at 0 and the transport on MMC "Stop".
TEST (MidgeLogic, ANewPageSendsWhatItShows)
{
    MidgeBlock b;
    MidgeLogic::Modes modes;
    // writeStart fills the block and also sets the modes, turning upDown on.
    MidgeLogic::writeStart (b, modes);
    EXPECT_TRUE (modes.upDown());
    const auto sent = MidgeFamily::write (b);
    // The 101 bytes compared start at offset 8 of the 110-byte message. The first is 1, those at
    // 76 to 100 follow tail, and the rest are 0.
    ASSERT_EQ (sent.size(), 110u);
    std::vector<int> data (101, 0);
    data[0] = 1;
    const int tail[] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 25; ++i)
        data[(size_t)(76 + i)] = tail[i];
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ ((int)sent[(size_t)(8 + i)], data[(size_t)i]) << "data byte " << i;
}

// A block from outside is shown inside every range and kept so; the joystick shows the current axis.
TEST (MidgeLogic, ShowingABlockKeepsEveryValueInRange)
{
    MidgeBlock b;
    MidgeLogic::Modes modes;
    MidgeLogic::writeStart (b, modes);
    // Each byte set below is out of its range after the start values, or is a switch byte past 1.
    b.set (0, 0);
    b.set (2, 5);
    b.set (3, 3); // 389: past pitch bend
    b.set (4, 40);
    b.set (5, 200);
    b.set (9, 0);
    b.set (12, 7);
    b.set (14, 9);
    b.set (16, 3);

    // bringIntoRange stores the clamped values, which the b.get checks read back; showBlock shows
    // them on the up and down axis that writeStart chose.
    MidgeLogic::bringIntoRange (b);
    auto view = MidgeLogic::showBlock (b, modes);
    EXPECT_EQ (view.value (Section::keyboard, 0), 1);
    EXPECT_EQ (b.get (0), 1);
    EXPECT_EQ (view.value (Section::joystick, 0), 0); // up, shown in the up and down axis; 200 reads as -56
    EXPECT_EQ (b.get (5), 0);
    EXPECT_EQ (b.get (2), 0); // left: pitch bend, 128
    EXPECT_EQ (b.get (3), 1);
    // Channel 40 clamps to 16. Command byte 9 of 0 becomes 1. Mode byte 12 of 7 reads on and is
    // stored as 1. Command byte 14 of 9 clamps to 5. Switch byte 16 of 3 becomes 1.
    EXPECT_EQ (b.get (4), 16);
    EXPECT_EQ (view.value (Section::transport, transportRow (0, 2)), 1);
    EXPECT_EQ (b.get (9), 1);
    EXPECT_TRUE (view.isOn (Switch::stopMode));
    EXPECT_EQ (b.get (12), 1);
    EXPECT_EQ (view.value (Section::transport, transportRow (1, 2)), 5);
    EXPECT_EQ (b.get (14), 5);
    EXPECT_EQ (b.get (16), 1);

    // joystickValues reads the rows of the axis in modes. On left and right, row 0 is the pitch
    // bend pair (0, 1) read as 128, and row 1 is the clamped channel.
    modes.switches[(size_t)Switch::upDown] = false;
    const auto left = MidgeLogic::joystickValues (b, modes);
    EXPECT_EQ (left[0], 128);
    EXPECT_EQ (left[1], 16);

    b.set (1, 1);
    EXPECT_EQ (MidgeLogic::showBlock (b, modes).curve, 1);
    b.set (1, 7); // no such curve: custom is the nearer, and it is what Send carries
    EXPECT_EQ (MidgeLogic::showBlock (b, modes).curve, 1);
    MidgeLogic::bringIntoRange (b);
    EXPECT_EQ (b.get (1), 1);
    // 127 is the top of the up number's range, so it is shown as it is.
    b.set (5, 127);
    modes.switches[(size_t)Switch::upDown] = true;
    EXPECT_EQ (MidgeLogic::showBlock (b, modes).value (Section::joystick, 0), 127);
}

// A split joystick number from outside reads its high byte signed as well: a high byte past 127 puts
// the number at the bottom of its range, not past pitch bend.
TEST (MidgeLogic, SplitJoystickNumbersReadTheirHighByteSigned)
{
    struct Case
    {
        int low, high, shown;
    };
    // Each case is low, high and the shown value, with the number as low + 128 × the signed high
    // byte. {5, 200} gives 5 − 56 × 128, below 0, so 0. {127, 255} gives 127 − 128 = −1, so 0. {0,
    // 1} gives 128, pitch bend.
    const Case cases[] = {{5, 200, 0}, {127, 255, 0}, {0, 1, 128}, {100, 0, 100}};
    for (const auto& c : cases)
    {
        for (const int r : {MidgeRows::firstNumberRow, MidgeRows::secondNumberRow})
        {
            MidgeBlock b;
            // The first number row is bytes 2 and 3, the second 22 and 23. Every other byte of the
            // default block is left as it is.
            const int low = r == MidgeRows::firstNumberRow ? 2 : 22;
            b.set (low, c.low);
            b.set (low + 1, c.high);
            EXPECT_EQ (MidgeLogic::joystickValues (b, axis (false))[(size_t)r], c.shown)
                << "row " << r << ": " << c.low << ", " << c.high;
        }
    }
}
