/*
 * Checks the SysEx messages the link builds: framing and debug text, fixed requests, which read
 * requests a key, pid and port lead to, and each family's settings write byte by byte. Focused
 * tests pin single fields with hand-picked values, while wholeWrites rebuilds every family's full
 * expected payload with the Payload builder from a patterned block, so a misplaced byte is
 * reported by its payload index. Further tests check that blocks full of 0xFF still give 7-bit
 * payloads and that a closed output stops send and read with a single alert. framed and w underlie
 * most comparisons: framed wraps a payload in F0 and F7, and w reads payload byte n at message
 * index n + 1.
 */
#include "FakeLinkHost.h"
#include "Pages/Heron/Model/HeronFamily.h"
#include "Pages/Ibis/Model/IbisFamily.h"
#include "Pages/Kestrel/Model/KestrelFamily.h"
#include "Pages/Midge/Model/MidgeFamily.h"
#include "Pages/MidgeTwo/Model/MidgeTwoFamily.h"
#include "Pages/Osprey/Model/OspreyFamily.h"
#include "Pages/Pipit/Model/PipitFamily.h"
#include "Pages/WrenA/Model/WrenAFamily.h"
#include "Pages/WrenB/Model/WrenBFamily.h"
#include "public/utils/DebugOutput.h"

#include <gtest/gtest.h>

namespace
{
SysExBytes framed (std::vector<int> payload)
{
    // Each int is narrowed to a byte without masking, so expected payloads must already be 7-bit.
    SysExBytes out{0xF0};

    for (auto b : payload)
        out.push_back ((juce::uint8)b);

    out.push_back (0xF7);
    return out;
}

// Payload byte w of a framed message.
int w (const SysExBytes& m, int index)
{
    // at throws past the end, so a message that is too short fails the test rather than reading
    // beyond it.
    return m.at ((size_t)index + 1);
}
} // namespace

TEST (SysExFraming, FramesAndMasksEveryPayloadByte)
{
    EXPECT_EQ (LinkMessages::identityRequest(), (SysExBytes{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
    // frame keeps the low 7 bits of each payload byte: 0xF7 becomes 0x77, 0x80 becomes 0 and 0xFF
    // becomes 0x7F.
    EXPECT_EQ (SysExFraming::frame ({0xF7, 0x80, 0xFF, 0x7F}), (SysExBytes{0xF0, 0x77, 0x00, 0x7F, 0x7F, 0xF7}));
}

TEST (SysExFraming, DebugDumpWritesHexWithoutLeadingZeros)
{
    const auto text = SysExFraming::describeForDebug (SysExFraming::frame ({0x0F, 0x00, 0x2A}));
    // Payload lines are "index: hex" in lowercase without leading zeros, between the heading, F0
    // and F7 lines.
    EXPECT_EQ (text, "ldata: \nF0\n0: f\n1: 0\n2: 2a\nF7\n");

    const juce::uint8 received[] = {0xF0, 0x07, 0x7F, 0xF7};
    // describeReceived lists every byte, F0 and F7 included, each followed by a space.
    EXPECT_EQ (SysExFraming::describeReceived (received, 4), "MIDI Message: f0 7 7f f7 ");
}

TEST (MessageBuilders, FixedMessages)
{
    struct Case
    {
        const char* name;
        SysExBytes built;
        std::vector<int> payload;
    };

    const Case cases[] = {
        {"ibis identity query", LinkMessages::ibisIdentityQuery(), {0x00, 0x01, 0x71, 0x7F}},
        {"family query Wren B", LinkMessages::familyQuery (0x03), {0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 5, 1, 0, 9}},
        {"handshake answer Heron", LinkMessages::handshakeAnswer (0x01), {0, 0, 0x5D, 1, 0x4E, 0x43, 1, 0, 5, 1, 0, 1}},
        {"read HeronC",
         LinkMessages::heronWrenReadRequest (DeviceModel::queryModelByte (DeviceModel::heronC)),
         {0, 0, 0x5D, 1, 0x4E, 0x43, 1, 0, 2, 0, 0}},
        {"read Ibis", LinkMessages::ibisReadRequest(), {0, 0, 0x5D, 1, 0, 0, 0}},
        {"read Midge+", LinkMessages::midgeReadRequest (0x17), {0x17, 0x35, 0, 1, 0, 0, 0}},
        {"read Pipit", LinkMessages::pipitOspreyReadRequest (0x06), {1, 0, 6, 0, 0, 0, 0}},
        {"confirm Osprey", LinkMessages::writeConfirmRequest (0x02), {1, 0, 2, 0, 3, 0, 0}},
        {"Kestrel query", LinkMessages::kestrelQuery (0x29), {0x29, 0x35, 0, 2, 0, 0, 0}},
        {"Kestrel colour read", LinkMessages::kestrelColourRead (0x3D), {0x3D, 0x35, 0, 0x0E, 0, 0, 0}},
    };

    for (auto& c : cases)
        EXPECT_EQ (c.built, framed (c.payload)) << c.name;
}

TEST (MessageBuilders, ReadRequestsFollowModelKeyThenPort)
{
    struct Case
    {
        const char* key;
        const char* pid;
        const char* port;
        std::vector<SysExBytes> expected;
    };

    // Rows without a port choose by key, and the trailing space in "Midge " still gives the Midge
    // read; rows with a Kestrel port give a pitch bend read then a settings read, and the two rows
    // keyed Osprey get Kestrel or Osprey reads depending on their pid and port.
    const Case cases[] = {
        {"Wren A", "", "", {LinkMessages::heronWrenReadRequest (0x04)}},
        {"HeronD", "", "", {LinkMessages::heronWrenReadRequest (0x01)}},
        {"Midge ", "", "", {LinkMessages::midgeReadRequest (0x15)}},
        {"",
         "6daa",
         "Kestrel B MIDI In",
         {LinkMessages::kestrelPitchBendRead (0x2A), LinkMessages::kestrelSettingsRead (0x2A)}},
        {"Osprey",
         "6dca",
         "Kestrel A",
         {LinkMessages::kestrelPitchBendRead (0x00), LinkMessages::kestrelSettingsRead (0x00)}},
        {"Osprey", "6dcb", "Osprey B IN1", {LinkMessages::pipitOspreyReadRequest (0x02)}},
        {"", "6de0", "Pipit A MIDI In1", {LinkMessages::pipitOspreyReadRequest (0x03)}},
        {"Not Connected", "", "Satchel JZ49", {}},
    };

    for (auto& c : cases)
        EXPECT_EQ (LinkMessages::readRequests (c.key, c.pid, c.port), c.expected) << c.key << " / " << c.port;
}

TEST (MessageBuilders, WrenBChoosesTheTransportFieldByType)
{
    // Each transport group sends its type minus one, then the field the type picks: type 1 sends
    // the byte three past the type, type 2 the byte four past it, any other type 0.
    WrenBBlock b;
    b[15] = 1;
    b[18] = 5;
    b[19] = 9;
    b[20] = 2;
    b[23] = 7;
    b[24] = 3;
    b[25] = 4; // neither type: the field stays 0
    b[28] = 8;
    b[47] = 0;

    const auto m = WrenBFamily::write (b);
    ASSERT_EQ (m.size(), 51u);
    // Type 1 at byte 15 goes out as 0, and payload 20 carries b[18].
    EXPECT_EQ (w (m, 17), 0x00);
    EXPECT_EQ (w (m, 20), 5);
    EXPECT_EQ (w (m, 23), 1);
    EXPECT_EQ (w (m, 26), 3);
    EXPECT_EQ (w (m, 32), 0);
    // b[47] = 0 minus one would wrap; the write sends 0.
    EXPECT_EQ (w (m, 45), 0) << "a stored 0 is never sent as 0xFF";
}

TEST (MessageBuilders, WrenASendsTheModeChosenValueAndTheShutdownByte)
{
    WrenABlock b;
    b[77] = 1;
    b[140] = 3;
    b[81] = 0;
    b[82] = 7;
    b[120] = 2;
    b[2] = 9;

    const auto m = WrenAFamily::write (b);
    ASSERT_EQ (m.size(), 123u);
    // Payload 17 is b[140] minus one, 21 is b[82] and 38 is b[2] minus one; the shutdown write is
    // a fixed header followed by b[120] minus one.
    EXPECT_EQ (w (m, 9), 0x6E);
    EXPECT_EQ (w (m, 17), 2);
    EXPECT_EQ (w (m, 21), 7);
    EXPECT_EQ (w (m, 38), 8);
    EXPECT_EQ (WrenAFamily::shutdownWrite (b), framed ({0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 1, 1, 0, 1}));
}

TEST (MessageBuilders, HeronRecords)
{
    HeronBlock b;
    b[33] = 20;
    b[32] = 5;
    b[34] = 2;
    b[64] = 3;
    b[66] = 2;
    b[67] = 9;
    b[65] = 44;
    b[3] = 0;

    const auto m = HeronFamily::write (b);
    ASSERT_EQ (m.size(), 109u);
    // m is indexed as a whole message here, so m[97] is payload byte 96: b[33], b[32], b[34] minus
    // one, then 0 and 0x7F.
    EXPECT_EQ (std::vector<int> (m.begin() + 97, m.begin() + 102), (std::vector<int>{20, 5, 1, 0, 0x7F}));
    // The first of six record groups: b[66] minus one, b[67], b[65], the shared b[64], then 0 and
    // 0x7F.
    EXPECT_EQ (std::vector<int> (m.begin() + 36, m.begin() + 42), (std::vector<int>{1, 9, 44, 3, 0, 0x7F}));
    EXPECT_EQ (w (m, 104), 0) << "velocity curve 0 is not sent as 0xFF";
}

TEST (MessageBuilders, IbisFaderTouchesAndHighBytes)
{
    IbisBlock b;
    b[100] = 0x90;
    b[530] = 5;
    b[536] = 0;
    b[578] = 16;

    // After a 7-byte header store byte k sits at payload 7 + k: 0x90 at 100 goes out as 0, touch
    // bytes 530 and 536 as 0x7F or 0 by whether they are non-zero, and 578 unchanged.
    const auto m = IbisFamily::write (b);
    ASSERT_EQ (m.size(), 588u);
    EXPECT_EQ (std::vector<int> (m.begin() + 1, m.begin() + 8), (std::vector<int>{0, 0, 0x5D, 2, 0, 0x43, 0x04}));
    EXPECT_EQ (w (m, 107), 0);
    EXPECT_EQ (w (m, 537), 0x7F);
    EXPECT_EQ (w (m, 543), 0);
    EXPECT_EQ (w (m, 585), 16);
}

TEST (MessageBuilders, MidgeFamiliesSendValueMinusOneFields)
{
    MidgeBlock midge;
    midge[9] = 4;
    midge[2] = 60;
    const auto m = MidgeFamily::write (midge);
    ASSERT_EQ (m.size(), 110u);
    // The Midge payload is 7 header bytes, store bytes 0 and 1, 74 zeros, then store byte 2 at
    // payload 83; store byte 9 goes out minus one, so 4 becomes 3.
    EXPECT_EQ (std::vector<int> (m.begin() + 1, m.begin() + 8), (std::vector<int>{0x15, 0x35, 0, 2, 0, 0x65, 0}));
    EXPECT_EQ (w (m, 83), 60);
    EXPECT_EQ (w (m, 90), 3);

    MidgeTwoBlock two;
    two[88] = 10;
    two[100] = 6;
    // Midge+ has no zero run: byte 88 goes out minus one at payload 95 and byte 100 unchanged at
    // 107.
    const auto t = MidgeTwoFamily::write (two);
    EXPECT_EQ (w (t, 0), 0x17);
    EXPECT_EQ (w (t, 95), 9);
    EXPECT_EQ (w (t, 107), 6);
}

TEST (MessageBuilders, PipitAndOspreySpecialBytes)
{
    struct Case
    {
        int stored, sent;
    };

    // Pipit byte 30 goes out minus one, except that 0 stays 0 and a value of 0x80 or more becomes
    // 0.
    for (auto c : {Case{0x00, 0x00}, Case{0x90, 0x00}, Case{0x0A, 0x09}})
    {
        PipitBlock b;
        b[30] = (juce::uint8)c.stored;
        const auto m = PipitFamily::write (b, 0x04);
        ASSERT_EQ (m.size(), 54u);
        EXPECT_EQ (w (m, 6), 0x64) << "a count byte that is not the data count";
        EXPECT_EQ (w (m, 37), c.sent) << c.stored;
    }

    // Osprey byte 5 holding 5 goes out as 1, while 3 goes out unchanged.
    for (auto c : {Case{5, 1}, Case{3, 3}})
    {
        OspreyBlock b;
        b[5] = (juce::uint8)c.stored;
        const auto m = OspreyFamily::write (b, 0x01);
        ASSERT_EQ (m.size(), 130u);
        EXPECT_EQ (w (m, 6), 0x79);
        EXPECT_EQ (w (m, 12), c.sent) << c.stored;
    }
}

TEST (MessageBuilders, KestrelColourRowsOfUserScenesCarryTheirPaletteIndex)
{
    KestrelSettings s;

    for (size_t i = 0; i < s.colourBlock.size(); ++i)
        s.colourBlock[i] = 0x33;

    s.sceneColour[7] = 9;
    const auto m = KestrelFamily::colourWrite (s, 0x2B);
    // 939 bytes are 8 header bytes, ten rows of 93 colour bytes and F7, so row r position q is m[8
    // + 93 * r + q].
    ASSERT_EQ (m.size(), 939u);
    EXPECT_EQ (std::vector<int> (m.begin() + 1, m.begin() + 8), (std::vector<int>{0x2B, 0x35, 0, 0x0E, 0, 0x22, 0x07}));

    auto data = [&m] (int row, int q) { return (int)m[(size_t)(8 + 93 * row + q)]; };
    // Row 7 takes scene colour 9 at positions up to 62 except 14 and 18; position 63 and row 4
    // keep the block's 0x33.
    EXPECT_EQ (data (7, 13), 9);
    EXPECT_EQ (data (7, 14), 0x33);
    EXPECT_EQ (data (7, 18), 0x33);
    EXPECT_EQ (data (7, 62), 9);
    EXPECT_EQ (data (7, 63), 0x33);
    EXPECT_EQ (data (4, 0), 0x33);
}

namespace
{
// Fills a block with values that differ from their neighbours and leave room for one less.
template <typename Block> Block patterned()
{
    Block b;
    for (int i = 0; i < Block::size; ++i)
        b[i] = (juce::uint8) (1 + (i * 37) % 126);
    return b;
}

// An expected payload written out field by field, in wire order.
template <typename Block> struct Payload
{
    // Held by reference, so copy and less read the block the builder was given; the block must
    // outlive the Payload.
    const Block& b;
    std::vector<int> w;

    Payload& put (std::initializer_list<int> bytes)
    {
        // Every method appends in wire order and returns *this so fields chain.
        w.insert (w.end(), bytes);
        return *this;
    }
    Payload& zeros (int count)
    {
        w.insert (w.end(), (size_t)count, 0);
        return *this;
    }
    // block[from] to block[to]
    Payload& copy (int from, int to)
    {
        // Inclusive of both ends.
        for (int i = from; i <= to; ++i)
            w.push_back (b[i]);
        return *this;
    }
    Payload& less (int index)
    {
        // Patterned values are at least 1, so the result stays within 0 to 125.
        w.push_back (b[index] - 1);
        return *this;
    }
    SysExBytes message() const { return framed (w); }
};

template <typename Block> Payload<Block> payloadOf (const Block& b)
{
    return {b, {}};
}

struct WholeWrite
{
    const char* what;
    SysExBytes built, expected;
};

std::vector<WholeWrite> wholeWrites()
{
    std::vector<WholeWrite> out;

    {
        auto b = patterned<WrenBBlock>();
        // Type 2 groups send the byte four past the type and type 1 groups the byte three past it;
        // the payload mirrors this with copy of 19, 23 and 29.
        b[15] = 2, b[19] = 4; // type 2 sends the command
        b[20] = 1;            // type 1 sends the controller
        b[25] = 2, b[29] = 6;
        auto p = payloadOf (b);
        // 11 header bytes, b[0], a fixed 0, b[1] to b[4], then three transport groups of type
        // minus one, two bytes, the picked field and two zeros.
        p.put ({0x00, 0x00, 0x5D, 0x03, 0x4E, 0x43, 0x01, 0x00, 0x01, 0x2C, 0x00}).copy (0, 0).put ({0}).copy (1, 4);
        p.less (15).copy (16, 17).copy (19, 19).zeros (2);
        p.less (20).copy (21, 22).copy (23, 23).zeros (2);
        p.less (25).copy (26, 27).copy (29, 29).zeros (2);
        // 49 payload bytes in all, the 51-byte message the focused test expects.
        p.copy (30, 31).zeros (2).copy (35, 36).zeros (2).copy (45, 46).less (47).zeros (3);
        out.push_back ({"Wren B", WrenBFamily::write (b), p.message()});
    }
    {
        auto b = patterned<WrenABlock>();
        b[77] = 1, b[81] = 0, b[85] = 1;
        auto p = payloadOf (b);
        p.put ({0x00, 0x00, 0x5D, 0x04, 0x4E, 0x43, 0x01, 0x00, 0x01, 0x6E, 0x00}).copy (89, 93);
        // Fields come from all over the block, several sent minus one; the order here is the wire
        // order and must match WrenAFamily::write byte for byte.
        p.copy (77, 77).less (140).copy (79, 81).copy (82, 82).copy (83, 85).less (142).copy (87, 88);
        p.copy (3, 10).copy (0, 1).less (2).copy (100, 100).less (101).copy (102, 104).less (105).less (106);
        p.copy (94, 94).less (95).less (96).less (97).copy (98, 99).copy (11, 76).copy (107, 109);
        out.push_back ({"Wren A", WrenAFamily::write (b), p.message()});

        auto shutdown = payloadOf (b);
        // The header differs from the full write only at payload 9, where 0x01 replaces 0x6E.
        shutdown.put ({0x00, 0x00, 0x5D, 0x04, 0x4E, 0x43, 0x01, 0x00, 0x01, 0x01, 0x00}).less (120);
        out.push_back ({"Wren A single value", WrenAFamily::shutdownWrite (b), shutdown.message()});
    }
    {
        const auto b = patterned<HeronBlock>();
        auto p = payloadOf (b);
        p.put ({0x00, 0x00, 0x5D, 0x02, 0x4E, 0x43, 0x01, 0x00, 0x01, 0x6D, 0x00, 0x00});
        // Many pairs go out higher store index first, such as 130 before 129, with fixed 0 and
        // 0x7F bytes between groups.
        p.copy (130, 130).copy (129, 129).less (128).put ({0x00, 0x7F, 0x00});
        p.copy (134, 134).copy (133, 133).less (132).put ({0x00, 0x7F, 0x00});
        p.copy (161, 161).copy (160, 160).put ({0x00, 0x00, 0x7F, 0x00});
        p.copy (165, 165).copy (164, 164).put ({0x00, 0x00, 0x7F});
        // The six record groups each end with the shared b[64] and 0, 0x7F.
        for (int i = 0; i < 6; ++i)
            p.less (66 + 4 * i)
                .copy (67 + 4 * i, 67 + 4 * i)
                .copy (65 + 4 * i, 65 + 4 * i)
                .copy (64, 64)
                .put ({0x00, 0x7F});
        p.put ({0x00});
        for (int i = 0; i < 4; ++i)
            p.copy (97 + 4 * i, 97 + 4 * i).copy (96 + 4 * i, 96 + 4 * i).put ({0x00, 0x00, 0x7F, 0x00});
        p.copy (33, 33).copy (32, 32).less (34).put ({0x00, 0x7F});
        p.less (0).less (1).less (2).less (3).put ({0x00, 0x7F});
        // 107 payload bytes, the 109-byte message.
        out.push_back ({"Heron", HeronFamily::write (b), p.message()});
    }
    {
        auto b = patterned<IbisBlock>();
        b[100] = 0x90;
        b[536] = 0;
        auto p = payloadOf (b);
        p.put ({0x00, 0x00, 0x5D, 0x02, 0x00, 0x43, 0x04});
        for (int k = 0; k < 579; ++k)
        {
            // Bytes 530 to 572 in steps of 6 go out as 0x7F or 0 by whether they are non-zero;
            // every other byte goes out as is below 0x80 and as 0 otherwise, and b[100] and b[536]
            // are set to hit both rules.
            const bool touch = k >= 530 && k <= 572 && (k - 530) % 6 == 0;
            p.w.push_back (touch ? (b[k] != 0 ? 0x7F : 0x00) : (b[k] < 0x80 ? b[k] : 0x00));
        }
        out.push_back ({"Ibis Series", IbisFamily::write (b), p.message()});
    }
    {
        const auto b = patterned<MidgeBlock>();
        auto p = payloadOf (b);
        p.put ({0x15, 0x35, 0x00, 0x02, 0x00, 0x65, 0x00}).copy (0, 1).zeros (74);
        p.copy (2, 8).less (9).copy (10, 13).less (14).copy (15, 18).less (19).copy (20, 26);
        out.push_back ({"Midge", MidgeFamily::write (b), p.message()});
    }
    {
        const auto b = patterned<MidgeTwoBlock>();
        auto p = payloadOf (b);
        p.put ({0x17, 0x35, 0x00, 0x02, 0x00, 0x65, 0x00}).copy (0, 1);
        p.copy (2, 82).less (83).copy (84, 87).less (88).copy (89, 92).less (93).copy (94, 95).copy (96, 100);
        out.push_back ({"Midge+", MidgeTwoFamily::write (b), p.message()});
    }
    {
        const auto b = patterned<PipitBlock>();
        auto p = payloadOf (b);
        // b[30] is the only Pipit field sent minus one.
        p.put ({0x01, 0x00, 0x04, 0x00, 0x01, 0x00, 0x64}).copy (0, 29).less (30).copy (31, 44);
        out.push_back ({"Pipit", PipitFamily::write (b, 0x04), p.message()});
    }
    {
        auto b = patterned<OspreyBlock>();
        b[5] = 5;
        auto p = payloadOf (b);
        // b[5] = 5 goes out as 1, as in the focused Osprey test.
        p.put ({0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x79}).copy (0, 4).put ({0x01}).copy (6, 120);
        out.push_back ({"Osprey", OspreyFamily::write (b, 0x02), p.message()});
    }
    return out;
}
} // namespace

// Each family's settings write, whole, for a block whose every byte differs from its neighbours.
TEST (MessageBuilders, EveryFamilyWritesItsWholeByteMap)
{
    for (auto& c : wholeWrites())
    {
        SCOPED_TRACE (c.what);
        ASSERT_EQ (c.built.size(), c.expected.size());
        // Sizes are asserted equal first, so mismatch cannot run past expected; subtracting 1 for
        // F0 gives the payload index in the message.
        const auto differs = std::mismatch (c.built.begin(), c.built.end(), c.expected.begin());
        EXPECT_TRUE (differs.first == c.built.end())
            << "payload byte " << (differs.first - c.built.begin() - 1) << " is " << (int)*differs.first
            << ", expected " << (int)*differs.second;
    }
}

// No settings write lets a byte of 0x80 or more between F0 and F7, whatever the block holds.
TEST (MessageBuilders, BlocksFullOf0xFFStaySevenBit)
{
    WrenBBlock wrenB;
    WrenABlock wrenA;
    HeronBlock heron;
    IbisBlock ibis;
    MidgeBlock midge;
    MidgeTwoBlock midgeTwo;
    KestrelSettings kestrel;
    OspreyBlock osprey;
    PipitBlock pipit;

    wrenB.bytes.fill (0xFF);
    wrenA.bytes.fill (0xFF);
    heron.bytes.fill (0xFF);
    ibis.bytes.fill (0xFF);
    midge.bytes.fill (0xFF);
    midgeTwo.bytes.fill (0xFF);
    osprey.bytes.fill (0xFF);
    pipit.bytes.fill (0xFF);
    kestrel.settingsBuffer.fill (0xFF);
    kestrel.colourBlock.fill (0xFF);
    kestrel.pitchBendRange.fill (0xFF);
    kestrel.sceneColour.fill (-1);

    // The model byte arguments are 0xFF too, so header bytes built from them must also stay below
    // 0x80.
    const std::vector<SysExBytes> messages{
        WrenBFamily::write (wrenB),
        WrenAFamily::write (wrenA),
        WrenAFamily::shutdownWrite (wrenA),
        HeronFamily::write (heron),
        IbisFamily::write (ibis),
        MidgeFamily::write (midge),
        MidgeTwoFamily::write (midgeTwo),
        OspreyFamily::write (osprey, 0xFF),
        PipitFamily::write (pipit, 0xFF),
        KestrelFamily::pitchBendWrite (kestrel, 0xFF),
        KestrelFamily::colourWrite (kestrel, 0xFF),
        KestrelFamily::settingsWrite (kestrel, 0xFF),
    };

    for (size_t n = 0; n < messages.size(); ++n)
    {
        const auto& m = messages[n];
        ASSERT_GE (m.size(), 2u);
        EXPECT_EQ (m.front(), 0xF0);
        EXPECT_EQ (m.back(), 0xF7);

        // Only F0 and F7 at the ends may be 0x80 or more.
        for (size_t i = 1; i + 1 < m.size(); ++i)
            ASSERT_LT (m[i], 0x80) << "message " << n << " byte " << i;
    }
}

TEST (SendOperation, NoOutputShowsOneAlertAndSendsNothing)
{
    for (auto key : {"Wren B", "Wren A", "HeronA", "Ibis Series", "Midge", "Midge+", "Kestrel", "Osprey", "Pipit"})
    {
        FakeLinkHost host (key);
        host.outputOpen = false;
        // Both acknowledgement flags start at 1 and must be cleared by the failed send.
        host.state.suppressWrenAAckAlert = 1;
        host.state.suppressWrenBAckAlert = 1;
        // The Kestrel sits in user scene 12 so any change a send makes to its store would show.
        host.kestrel.settingsBuffer[0] = 12;
        const auto kestrelBefore = host.kestrel.settingsBuffer;

        DeviceLink::sendToDevice (host);
        EXPECT_TRUE (host.sent.empty()) << key;
        EXPECT_EQ (host.countAlerts (DeviceLink::sendFailedText), 1) << key;
        EXPECT_EQ (host.state.suppressWrenAAckAlert, 0);
        EXPECT_EQ (host.state.suppressWrenBAckAlert, 0);
        EXPECT_EQ (host.kestrel.settingsBuffer, kestrelBefore) << key;
    }

    // With no model chosen, a closed output gives no alert at all.
    FakeLinkHost nothing ("Not Connected");
    nothing.outputOpen = false;
    DeviceLink::sendToDevice (nothing);
    EXPECT_TRUE (nothing.alerts.empty());
}

TEST (ReadOperation, NoOutputShowsTheReadWarning)
{
    FakeLinkHost host ("Wren B");
    host.outputOpen = false;
    DeviceLink::requestFromDevice (host);
    EXPECT_TRUE (host.sent.empty());
    // The read warning appears once and nothing is sent.
    EXPECT_EQ (host.countAlerts (DeviceLink::readFailedText), 1);
}
