#include "ChunkedMidiInput.h"
#include "FakeLinkHost.h"
#include "TestRandom.h"
#include "public/utils/DebugOutput.h"

#include <gtest/gtest.h>

// Every family's settings dump as a USB link brings it: cut into chunks at any byte, with real-time
// bytes between any two of its bytes, put together by the framework's assembler as the MIDI input does
// and parsed. It must be taken exactly as the whole dump is; one that never ends, or runs on to
// 10,000 bytes, changes nothing, and the whole dump after it is still taken.
namespace
{
using Family = EmulatedController::Family;
using Bytes = std::vector<juce::uint8>;

// Everything a reply can change.
struct Observed
{
    Bytes stores;
    std::array<int, 12> velocityCurve{}, wrenACurve{};
    juce::String key, serial, firmware;
    int transferState = 0, refreshes = 0;
    std::vector<int> selections, scenes;
    juce::StringArray alerts;
    std::vector<SysExBytes> sent;

    bool operator== (const Observed& o) const
    {
        return stores == o.stores && velocityCurve == o.velocityCurve && wrenACurve == o.wrenACurve && key == o.key &&
               serial == o.serial && firmware == o.firmware && transferState == o.transferState &&
               refreshes == o.refreshes && selections == o.selections && scenes == o.scenes && alerts == o.alerts &&
               sent == o.sent;
    }
};

// What a failure shows: enough to tell which part changed.
void PrintTo (const Observed& o, std::ostream* os)
{
    size_t storeSum = 0;
    for (size_t i = 0; i < o.stores.size(); ++i)
        storeSum = storeSum * 31 + o.stores[i];
    *os << "{stores #" << storeSum << ", model \"" << o.key << "\", " << o.selections.size() << " selections, "
        << o.alerts.size() << " alerts \"" << o.alerts.joinIntoString (", ") << "\", " << o.refreshes << " refreshes, "
        << o.sent.size() << " sent, transfer " << o.transferState << "}";
}

template <typename Block> void append (Bytes& out, const Block& block)
{
    out.insert (out.end(), block.bytes.begin(), block.bytes.end());
}

template <typename Array> void appendArray (Bytes& out, const Array& a)
{
    for (auto v : a)
        out.push_back ((juce::uint8)v);
}

Observed observe (FakeLinkHost& h)
{
    Observed o;
    append (o.stores, h.wrenB);
    append (o.stores, h.wrenA);
    for (int id = DeviceModel::heronA; id <= DeviceModel::heronD; ++id)
    {
        append (o.stores, h.heronOf (id));
        o.stores.push_back ((juce::uint8)h.heronOf (id).fixedVelocityLevel);
    }
    append (o.stores, h.ibis);
    append (o.stores, h.midge);
    append (o.stores, h.midgeTwo);
    append (o.stores, h.osprey);
    append (o.stores, h.pipit);
    appendArray (o.stores, h.kestrel.settingsBuffer);
    appendArray (o.stores, h.kestrel.backupBuffer);
    appendArray (o.stores, h.kestrel.sceneColour);
    appendArray (o.stores, h.kestrel.colourBlock);
    appendArray (o.stores, h.kestrel.pitchBendRange);
    o.velocityCurve = h.velocityCurve.values;
    o.wrenACurve = h.wrenACurve.values;
    o.key = h.key;
    o.serial = h.state.deviceSerial;
    o.firmware = h.state.firmwareVersionText;
    o.transferState = h.state.transferState;
    o.refreshes = h.refreshes;
    o.selections = h.selections;
    o.scenes = h.sceneSelections;
    for (auto& a : h.alerts)
        o.alerts.add (a.title + "|" + a.message);
    o.sent = h.sent;
    return o;
}

struct Case
{
    Family family;
    const char* modelKey; // "Not Connected": the dump arrives on the model's own port and chooses it
    const char* port;
    const char* pid;
    int modelByte;
};

// Kestrel, Pipit and Ibis are chosen by their first dump after connecting; the others are chosen and Read.
const Case cases[] = {
    {Family::wrenB, "Wren B", "", "", -1},
    {Family::wrenA, "Wren A", "", "", -1},
    {Family::heron, "HeronC", "", "", -1},
    {Family::ibis, "Ibis Series", "Ibis", "6d3c", -1},
    {Family::midge, "Midge", "", "", -1},
    {Family::midgeTwo, "Midge+", "", "", -1},
    {Family::kestrel, "Not Connected", "Kestrel B MIDI In", "6daa", 0x2a},
    {Family::osprey, "Osprey", "", "6dcb", 2},
    {Family::pipit, "Not Connected", "Pipit B MIDI In1", "6de1", 4},
};

Bytes dumpOf (const Case& c, TestRandom& random)
{
    EmulatedController controller (c.family, c.modelByte);
    // Values unlike the store's defaults, so that a dump that was not taken shows.
    for (auto& b : controller.settingsData())
        b = (juce::uint8)random.nextInt (128);
    return controller.settingsDump();
}
// One family's host, parser and input, brought back to the start before every stream, with the dump
// and what it does when it comes whole.
struct Rig
{
    const Case& c;
    FakeLinkHost host{c.modelKey};
    IncomingMessageParser parser{host};
    ChunkedMidiInput input{parser};
    const Bytes dump;
    const Observed untouched, whole;

    Rig (const Case& c_, TestRandom& random)
        : c (c_), dump (dumpOf (c_, random)), untouched (feed ({})), whole (feed ({dump}))
    {
    }

    void restart()
    {
        for (int id = 1; id <= DeviceModel::modelCount; ++id)
            if (auto* store = host.stores.of (id))
                store->reset();
        host.velocityCurve = {};
        host.wrenACurve = {};
        host.state = {};
        host.state.devicePidText = c.pid;
        // A Read the user asked for, or the silent read that follows a connection.
        host.state.transferState = juce::String (c.modelKey) == "Not Connected" ? 1 : 2;
        host.key = c.modelKey;
        host.portName = c.port;
        host.refreshes = 0;
        host.selections.clear();
        host.sceneSelections.clear();
        host.alerts.clear();
        host.sent.clear();
        input.reset();
    }

    Observed feed (const std::vector<Bytes>& chunks)
    {
        restart();
        for (auto& chunk : chunks)
            input.push (chunk);
        return observe (host);
    }
};

Bytes slice (const Bytes& b, size_t from, size_t to)
{
    return {b.begin() + (std::ptrdiff_t)from, b.begin() + (std::ptrdiff_t)to};
}

std::vector<Bytes> inChunksOf (const Bytes& b, size_t size)
{
    std::vector<Bytes> chunks;
    for (size_t i = 0; i < b.size(); i += size)
        chunks.push_back (slice (b, i, std::min (b.size(), i + size)));
    return chunks;
}

Bytes join (std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (auto& p : parts)
        out.insert (out.end(), p.begin(), p.end());
    return out;
}

// Runs the body with each family's rig, once its whole dump is seen to change the store.
template <typename Body> void forEachFamily (unsigned seed, Body body)
{
    ScopedDebugCapture quiet;
    TestRandom random (seed);

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.modelKey + juce::String (" ") + c.port);
        Rig rig (c, random);
        ASSERT_NE (rig.whole.stores, rig.untouched.stores);
        body (rig, random);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}
} // namespace

TEST (ChunkedReplies, EveryFamilysDumpCutAnywhereOrWithRealTimeBytesBetweenIsTakenAsTheWholeDump)
{
    forEachFamily (
        0xC0DE,
        [] (Rig& rig, TestRandom& random)
        {
            const auto& dump = rig.dump;
            const auto& whole = rig.whole;

            const auto n = dump.size();
            for (size_t cut = 1; cut < n; ++cut)
                ASSERT_EQ (rig.feed ({slice (dump, 0, cut), slice (dump, cut, n)}), whole) << "cut after byte " << cut;

            // USB MIDI carries three bytes of System Exclusive in a packet; drivers hand on larger buffers.
            for (size_t size : {1u, 2u, 3u, 4u, 7u, 64u, 256u, 512u})
                ASSERT_EQ (rig.feed (inChunksOf (dump, size)), whole) << "chunks of " << size;
            for (int pattern = 0; pattern < 4; ++pattern)
            {
                std::vector<Bytes> chunks;
                for (size_t at = 0; at < n;)
                {
                    const auto next = std::min (n, at + 1 + (size_t)random.nextInt (pattern == 0 ? 4 : 200));
                    chunks.push_back (slice (dump, at, next));
                    at = next;
                }
                ASSERT_EQ (rig.feed (chunks), whole) << "random cuts, pattern " << pattern;
            }

            // Clock and active sensing may come between any two bytes, in the same chunk or as a chunk alone.
            for (size_t at = 1; at < n; ++at)
            {
                const Bytes realTime{(juce::uint8) (at % 2 == 0 ? 0xF8 : 0xFE)};
                const auto before = slice (dump, 0, at), after = slice (dump, at, n);
                if (at % 3 == 0)
                    ASSERT_EQ (rig.feed ({before, realTime, after}), whole) << "real-time chunk at " << at;
                else
                    ASSERT_EQ (rig.feed ({join ({before, realTime, after})}), whole) << "real-time byte at " << at;
            }
            Bytes everyOther;
            for (auto b : dump)
                everyOther.insert (everyOther.end(), {b, 0xF8});
            ASSERT_EQ (rig.feed (inChunksOf (everyOther, 3)), whole) << "a clock after every byte";

            // A note-on on another port between the packets of the dump.
            {
                rig.restart();
                ChunkedMidiInput otherPort (rig.parser);
                for (auto& packet : inChunksOf (dump, 3))
                {
                    rig.input.push (packet);
                    otherPort.push ({0x90, 0x3C, 0x64});
                }
                ASSERT_EQ (observe (rig.host), whole) << "a note-on from another port between packets";
            }
        });
}

TEST (ChunkedReplies, ADumpThatNeverEndsOrRunsOnTo10000BytesChangesNothingAndTheNextWholeOneIsTaken)
{
    forEachFamily (0xF7,
                   [] (Rig& rig, TestRandom&)
                   {
                       const auto& dump = rig.dump;
                       const auto& whole = rig.whole;

                       const auto n = dump.size();
                       const auto withoutEnd = slice (dump, 0, n - 1);
                       auto runningOn = withoutEnd;
                       runningOn.resize (9999, 0x00);
                       runningOn.push_back (0xF7);
                       const Bytes noteOn{0x90, 0x3C, 0x64};

                       struct Stream
                       {
                           const char* name;
                           std::vector<Bytes> chunks;
                       };
                       const Stream streams[] = {
                           {"no F7, then silence", {withoutEnd}},
                           {"no F7, cut by a note-on", {withoutEnd, noteOn}},
                           {"no F7, cut by a note-on in its own chunk", {join ({withoutEnd, noteOn})}},
                           // A System Exclusive message starting inside a chunk ends the one before it; the framework
                           // hands the new one on as far as the chunk goes, F7 or not, taking its first data byte for a
                           // length (0x7F here), and drops what follows in the next chunk. So the whole reply's length
                           // arrives, with 00 where its F7 was lost.
                           {"no F7, begun inside a chunk",
                            {{0xF0, 0x7D}, join ({{0x01, 0xF0, 0x7F}, slice (dump, 1, n - 1), {0x00}}), {0x00, 0xF7}}},
                           {"10,000 bytes", {runningOn}},
                           {"10,000 bytes in packets", inChunksOf (runningOn, 3)},
                       };

                       for (auto& s : streams)
                       {
                           EXPECT_EQ (rig.feed (s.chunks), rig.untouched) << s.name;
                           rig.input.push (dump);
                           EXPECT_EQ (observe (rig.host), whole) << s.name << ", then the whole dump";
                       }
                   });
}

// The longest reply of any controller is the Kestrel's settings dump, 1036 bytes with F0 and F7: a message
// of that length is looked at, one a byte longer is not. The families whose dump is taken whatever its
// length show it: their dump with data bytes added before its F7.
TEST (ChunkedReplies, AReplyOfTheLongestLengthIsTakenAndOneByteLongerChangesNothing)
{
    forEachFamily (0x40C,
                   [] (Rig& rig, TestRandom&)
                   {
                       const auto family = rig.c.family;
                       if (family != Family::kestrel && family != Family::ibis && family != Family::heron &&
                           family != Family::wrenA && family != Family::wrenB)
                           return;
                       const auto& dump = rig.dump;
                       auto lengthened = [&] (size_t length)
                       {
                           auto bytes = slice (dump, 0, dump.size() - 1);
                           bytes.resize (length - 1, 0x00);
                           bytes.push_back (0xF7);
                           return bytes;
                       };
                       const auto longest = lengthened (1036), tooLong = lengthened (1037);
                       ASSERT_EQ (longest.size(), 1036u);
                       ASSERT_EQ (tooLong.size(), 1037u);

                       EXPECT_EQ (rig.feed ({longest}), rig.whole) << "1036 bytes";
                       EXPECT_EQ (rig.feed (inChunksOf (longest, 3)), rig.whole) << "1036 bytes in packets";
                       EXPECT_EQ (rig.feed ({tooLong}), rig.untouched) << "1037 bytes";
                       EXPECT_EQ (rig.feed (inChunksOf (tooLong, 3)), rig.untouched) << "1037 bytes in packets";
                       rig.input.push (dump);
                       EXPECT_EQ (observe (rig.host), rig.whole) << "1037 bytes, then the whole dump";
                   });
}
