/*
 * Checks the curve messages the link code builds and one detail of the curve replies it parses. In
 * the first test, each builder's whole SysEx message is compared with a hand-written payload
 * passed through framed, and the payload's length is checked on its own. The second test checks
 * that out-of-range points and velocities are clamped in a Kestrel curve write. The third test
 * feeds one reply each to an IncomingMessageParser over a FakeLinkHost and checks the first curve
 * point it stores.
 */
#include "FakeLinkHost.h"
#include "Pages/Midge/Model/MidgeFamily.h"
#include "Pages/MidgeTwo/Model/MidgeTwoFamily.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<int>;

// Takes the left side by value and appends to that copy, so payloads can be written as header +
// points + table without changing either operand.
Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

Bytes zeros (size_t n)
{
    return Bytes (n, 0);
}

// Payloads are written as ints, narrowed to bytes here, and wrapped in F0 and F7. A message is
// therefore always two bytes longer than its payload: a 160-byte payload gives the 162-byte
// message checked in the range test.
SysExBytes framed (const Bytes& payload)
{
    SysExBytes out{0xF0};

    for (auto b : payload)
        out.push_back ((juce::uint8)b);

    out.push_back (0xF7);
    return out;
}

// Six points with both ends of the graph in them: x = 512 goes as 00 04, y = 254 as 7E 01.
const LinkMessages::CurvePointValues points{0, 254, 110, 219, 220, 219, 320, 150, 425, 30, 512, 31};
// Each of the 12 values goes out as two 7-bit bytes, low byte first. For example, 320 = 0x40 + 2 ×
// 128 gives 40 02, and 425 = 0x29 + 3 × 128 gives 29 03.
const Bytes pointBytes{0x00, 0x00, 0x7E, 0x01, 0x6E, 0x00, 0x5B, 0x01, 0x5C, 0x01, 0x5B, 0x01,
                       0x40, 0x02, 0x16, 0x01, 0x29, 0x03, 0x1E, 0x00, 0x00, 0x04, 0x1F, 0x00};

// Distinct velocities, so an entry sent from the wrong place shows.
std::vector<int> table (size_t n)
{
    // Because 7 and 128 share no factor, the first 128 entries are all different: entry 0 is 3 and
    // entry 1 is 10. In t256 the second half repeats the first, since (i + 128) × 7 leaves the
    // same remainder.
    std::vector<int> t (n);

    for (size_t i = 0; i < n; ++i)
        t[i] = (int)((i * 7 + 3) % 128);

    return t;
}

// Builders send a table from its last entry to its first, so expected payloads reverse it here.
// The range test confirms this, with entry 127 as the first table byte.
Bytes lastFirst (const std::vector<int>& t)
{
    return Bytes (t.rbegin(), t.rend());
}

template <typename Block> Block countingBlock()
{
    // Fills the block with 10..109, which are valid data bytes that are not zero. A value lowered
    // by one in the tails therefore stays at 9 or above.
    Block b;

    for (int i = 0; i < Block::size; ++i)
        b[i] = (juce::uint8) (10 + i % 100);

    return b;
}
} // namespace

TEST (CurveMessages, EveryBuilderByteByByte)
{
    const auto t128 = table (128), t256 = table (256);
    const auto midge = countingBlock<MidgeBlock>();
    const auto midgeTwo = countingBlock<MidgeTwoBlock>();

    // Midge: b0, the first curve in place of b1, 74 zeros, then b2..b21 with b9, b14 and b19 one lower.
    Bytes midgeTail;
    // For example, midge[9] is 19, so 18 is expected at that place. This tail adds 20 bytes to a
    // 9-byte head and 74 zeros, making 103.
    for (int i = 2; i <= 21; ++i)
        midgeTail.push_back (midge[i] - ((i == 9 || i == 14 || i == 19) ? 1 : 0));

    Bytes midgeTwoTail;
    // Midge+ takes b2..b95, which is 94 bytes. After the same 9-byte head, that also makes a
    // 103-byte payload.
    for (int i = 2; i <= 95; ++i)
        midgeTwoTail.push_back (midgeTwo[i] - ((i == 83 || i == 88 || i == 93) ? 1 : 0));

    struct Case
    {
        const char* name;
        SysExBytes built;
        Bytes payload;
        size_t size;
    };

    // An empty point list and table give 152 zeros: 24 point bytes plus 128 entries. The sizes
    // follow from the parts: Heron fixed is 7 + 24 + 128 = 159, and Midge custom is 8 + 24 + 256 =
    // 288.
    const Case cases[] = {
        {"Wren B read", LinkMessages::wrenCurveRead (0x03), {0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x25, 0x15}, 10},
        {"Wren A read", LinkMessages::wrenCurveRead (0x04), {0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 0x25, 0x15}, 10},
        {"Heron read", LinkMessages::heronCurveRead(), {0, 0, 0x5D, 1, 5}, 5},
        {"Midge+ read", LinkMessages::midgeKestrelCurveRead (0x17), {0x17, 0x35, 0, 3, 0, 0, 0}, 7},
        {"Kestrel D read", LinkMessages::midgeKestrelCurveRead (0x3D), {0x3D, 0x35, 0, 3, 0, 0, 0}, 7},
        {"Osprey read", LinkMessages::pipitOspreyCurveRead (0x02), {1, 0, 2, 0, 4, 0, 0}, 7},
        {"Heron fixed", LinkMessages::heronCurveWrite (2, points, t128),
         Bytes{0, 0, 0x5D, 1, 6, 0x32, 1} + pointBytes + lastFirst (t128), 159},
        {"Heron first curve", LinkMessages::heronCurveWrite (1, {}, {}), Bytes{0, 0, 0x5D, 1, 6, 0x32, 0} + zeros (152),
         159},
        {"Kestrel D custom", LinkMessages::kestrelCurveWrite (0x3D, 4, points, t128),
         Bytes{0x3D, 0x35, 0, 4, 0, 0x19, 1, 4} + pointBytes + lastFirst (t128), 160},
        {"Kestrel soft", LinkMessages::kestrelCurveWrite (0x29, 2, {}, {}),
         Bytes{0x29, 0x35, 0, 4, 0, 0x19, 1, 2} + zeros (152), 160},
        {"Midge custom", LinkMessages::midgeCurveWrite (0x15, points, t256),
         Bytes{0x15, 0x35, 0, 4, 0, 0x18, 2, 1} + pointBytes + lastFirst (t256), 288},
        {"Pipit custom", LinkMessages::pipitOspreyCurveWrite (0x06, 4, points, t128),
         Bytes{1, 0, 6, 0, 5, 1, 0x25, 4} + pointBytes + lastFirst (t128), 160},
        {"Osprey hard", LinkMessages::pipitOspreyCurveWrite (0x01, 3, {}, {}),
         Bytes{1, 0, 1, 0, 5, 1, 0x25, 3} + zeros (152), 160},
        {"Wren B table", LinkMessages::wrenVelocityTable (0x03, t128),
         Bytes{0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 5, 0x10} + lastFirst (t128), 138},
        {"Wren A table", LinkMessages::wrenVelocityTable (0x04, t256),
         Bytes{0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 5, 0x10} + lastFirst (t256), 266},
        {"Wren A points", LinkMessages::wrenCurvePoints (0x04, points),
         Bytes{0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 0x26, 0x15} + pointBytes, 34},
        {"Midge settings", MidgeFamily::curveSettings (midge),
         Bytes{0x15, 0x35, 0, 2, 0, 0x60, 0, midge[0], 0} + zeros (74) + midgeTail, 103},
        {"Midge+ settings", MidgeTwoFamily::curveSettings (midgeTwo),
         Bytes{0x17, 0x35, 0, 2, 0, 0x60, 0, midgeTwo[0], 0} + midgeTwoTail, 103},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The payload length is checked separately, so a wrong hand-written expectation fails here
        // even if the builder agrees with it.
        EXPECT_EQ (c.payload.size(), c.size);
        EXPECT_EQ (c.built, framed (c.payload));
    }
}

// x values are kept within 0..512 and y values within 0..254. For example, 16383 and 255 become
// 254 (7E 01), 700 and 600 become 512 (00 04), and -3 and -1 become 0.
TEST (CurveMessages, ValuesFromOutsideAreBroughtIntoRangeBeforeFraming)
{
    // Points beyond the graph and velocities beyond 127 would otherwise go out as other, valid-looking values.
    const LinkMessages::CurvePointValues wild{-3, 16383, 700, 255, 1, 1, 2, 2, 3, 3, 600, -1};
    std::vector<int> velocities (128, 64);
    velocities[127] = 300;
    velocities[0] = -5;

    const auto m = LinkMessages::kestrelCurveWrite (0x2A, 4, wild, velocities);
    const Bytes expectedPoints{0, 0, 0x7E, 1, 0, 4, 0x7E, 1, 1, 0, 1, 0, 2, 0, 2, 0, 3, 0, 3, 0, 0, 4, 0, 0};

    // The size is 1 + 8 + 24 + 128 + 1. The points therefore occupy indices 9..32, the table
    // 33..160, and F7 is at 161.
    ASSERT_EQ (m.size(), 162u);
    EXPECT_EQ (Bytes (m.begin() + 9, m.begin() + 33), expectedPoints);
    // The table starts with entry 127, which is clamped from 300 to 127. The last table byte is
    // entry 0, clamped from -5 to 0.
    EXPECT_EQ (m[33], 0x7F);  // entry 127 goes first
    EXPECT_EQ (m[160], 0x00); // entry 0 goes last
}

TEST (CurveReplies, TheFirstPointOfACurveReplyIsKept)
{
    struct Case
    {
        const char* name;
        const char* key;
        Bytes message;
        std::array<int, 2> start;
    };
    // (200, 130) as 48 01, 02 01; a Wren reply does not count.
    const Bytes curve = Bytes{0x48, 0x01, 0x02, 0x01} + zeros (20);
    const Case cases[] = {
        {"Heron", "HeronA", Bytes{0xF0, 0, 0, 0x5D, 1, 5, 0x40, 0} + curve + Bytes{0xF7}, {200, 130}},
        {"Kestrel",
         "Kestrel",
         Bytes{0xF0, 0x29, 0x35, 0x10, 3, 0, 0x19, 0} + curve + zeros (8) + Bytes{0xF7},
         {200, 130}},
        {"Pipit", "Pipit", Bytes{0xF0, 0x41, 0, 3, 0, 4, 1, 0x25, 0} + curve + Bytes{0xF7}, {200, 130}},
        {"Wren B",
         "Wren B",
         Bytes{0xF0, 0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x25, 0x40} + curve + Bytes{0xF7},
         {CurvePoints::defaults[0], CurvePoints::defaults[1]}},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FakeLinkHost host (c.key);
        IncomingMessageParser parser (host);
        const SysExBytes message (c.message.begin(), c.message.end());
        // The parser receives the whole message, including F0 and F7, in a single call, so this
        // test does not involve chunking.
        parser.handleMessage (message.data(), message.size());
        EXPECT_EQ (host.state.replyCurveStart, c.start);
    }
}
