/*
 * Checks, for each device family, that settings written to an emulated controller come back
 * unchanged when they are read, and that the host gets the right alerts, refreshes and transfer
 * state along the way. familyCases builds one FamilyCase per family, and RoundTrip runs every test
 * once with each case. A case gives three things: a ByteView into the FakeLinkHost store for that
 * family, a makeValid step that keeps random bytes acceptable, and an expected rule that maps the
 * sent bytes to the value each byte must hold after a read. Each test builds a LinkRig from the
 * case and drives send, read or exchange. It may first inject a controller fault with setFault.
 */
#include "FakeLinkHost.h"

#include <gtest/gtest.h>

#include "TestRandom.h"
#include "Pages/Heron/Model/HeronLogic.h"
#include "Pages/Ibis/Model/IbisControls.h"
#include "Pages/Midge/Model/MidgeLogic.h"
#include "Pages/MidgeTwo/Model/MidgeTwoLogic.h"
#include "Pages/Osprey/Model/OspreyLogic.h"
#include "Pages/Pipit/Model/PipitLogic.h"
#include "Pages/WrenA/Model/WrenALogic.h"
#include "Pages/WrenB/Model/WrenBLogic.h"

#include <functional>
#include <set>

// For every family: the page's block goes out in a settings write, the emulated controller keeps it,
// and a read brings back the same value for every byte the write carries while the others stay put.
namespace
{
using Family = EmulatedController::Family;

// Non-owning pointer and length over one family's block, so one callback type can serve blocks of
// every size.
struct ByteView
{
    juce::uint8* data;
    int size;
};

template <typename Block> ByteView viewOf (Block& b)
{
    // The length comes from the static Block::size, so a view always covers the whole fixed block.
    return {b.bytes.data(), Block::size};
}

// Inclusive on both ends: range (0, 77) holds 78 values, and the set is empty when first is
// greater than last.
std::set<int> range (int first, int last)
{
    std::set<int> s;

    for (int i = first; i <= last; ++i)
        s.insert (i);

    return s;
}

struct FamilyCase
{
    // Used as the test-name suffix and in every failure message.
    const char* name;
    // Passed to LinkRig, and looked up with DeviceModel::idOfKey in modelByteFor.
    const char* modelKey;
    Family family;
    // Empty for every family except Osprey and Pipit, which pass product text to LinkRig and
    // writeModelByte.
    const char* pidText;
    // Returns a view into the rig's host store, so bytes written through it are exactly what the
    // next send carries and what a read overwrites.
    std::function<ByteView (FakeLinkHost&)> block;
    // Puts choice fields and value-minus-one fields into their valid ranges.
    std::function<void (ByteView, TestRandom&)> makeValid;
    // The value byte i must have after the read, or -1 when the write does not carry it.
    std::function<int (const std::vector<int>& sent, int i)> expected;

    // Fills the store with random bytes the family accepts; returns them, as Send should carry them.
    std::vector<int> fillValid (ByteView b, TestRandom& random) const
    {
        // The random fill comes first so that makeValid only has to overwrite the constrained
        // bytes, not build the whole block.
        for (int i = 0; i < b.size; ++i)
            b.data[i] = (juce::uint8)random.nextInt (128);
        // The returned vector is a copy taken after validation, so later writes to the store leave
        // it unchanged.
        makeValid (b, random);
        return {b.data, b.data + b.size};
    }
};

// Each listed byte gets 1 plus a random draw, which keeps fields that must not be zero away from
// zero.
void atLeastOne (ByteView b, std::initializer_list<int> indices, TestRandom& r)
{
    for (auto i : indices)
        b.data[i] = (juce::uint8) (1 + r.nextInt (127));
}

// Each listed byte gets its own independent pick from choices; choices must not be empty.
void oneOf (ByteView b, std::initializer_list<int> indices, std::vector<int> choices, TestRandom& r)
{
    for (auto i : indices)
        b.data[i] = (juce::uint8)choices[(size_t)r.nextInt ((int)choices.size())];
}

// Random bytes kept in their fields' ranges, as the controller holds them and every load keeps them.
template <typename Block, void (*intoRange) (Block&)> void inRange (ByteView b)
{
    // A scratch block lets the family's bringIntoRange work on its real type; b.size must equal
    // Block::size for both copies to line up.
    Block block;
    std::copy (b.data, b.data + b.size, block.bytes.begin());
    intoRange (block);
    std::copy (block.bytes.begin(), block.bytes.begin() + b.size, b.data);
}

// A result of -1 means the read must leave that byte as it was in the store before the read.
int fromSet (const std::set<int>& carried, const std::vector<int>& sent, int i)
{
    return carried.count (i) != 0 ? sent[(size_t)i] : -1;
}

std::vector<FamilyCase> familyCases()
{
    std::vector<FamilyCase> cases;

    // In Wren B, bytes 15, 20 and 25 each select which of the two following slots the write
    // carries: 1 carries base+3 and 2 carries base+4.
    cases.push_back ({"WrenB", "Wren B", Family::wrenB, "", [] (FakeLinkHost& h) { return viewOf (h.wrenB); },
                      [] (ByteView b, TestRandom& r)
                      {
                          oneOf (b, {15, 20, 25}, {1, 2}, r);
                          // Every MMC command number the page stores comes back as itself.
                          oneOf (b, {19, 24, 29}, {1, 2, 4, 5, 6}, r);
                          atLeastOne (b, {47}, r);
                          inRange<WrenBBlock, WrenBLogic::bringIntoRange> (b);
                      },
                      [] (const std::vector<int>& s, int i)
                      {
                          // The static initialiser builds the carried set once and shares it
                          // across every call and every seed.
                          static const auto plain = []
                          {
                              std::set<int> c{0, 1, 2, 3, 4, 30, 31, 35, 36, 45, 46, 47};
                              for (int base : {15, 20, 25})
                                  c.insert ({base, base + 1, base + 2});
                              return c;
                          }();

                          // Example: if s[20] is 2, byte 24 must read back as s[24], while byte 23
                          // returns -1 and keeps its pre-read value.
                          for (int base : {15, 20, 25})
                          {
                              if (i == base + 3)
                                  return s[(size_t)base] == 1 ? s[(size_t)i] : -1;
                              if (i == base + 4)
                                  return s[(size_t)base] == 2 ? s[(size_t)i] : -1;
                          }

                          return fromSet (plain, s, i);
                      }});

    cases.push_back ({"WrenA", "Wren A", Family::wrenA, "", [] (FakeLinkHost& h) { return viewOf (h.wrenA); },
                      [] (ByteView b, TestRandom& r)
                      {
                          // In Wren A, each mode byte at 77, 81 or 85 decides what its row
                          // carries. Mode 0 carries the byte just after the mode byte, and mode 1
                          // carries byte 140 + row.
                          oneOf (b, {77, 81, 85}, {0, 1}, r);
                          atLeastOne (b, {2, 95, 96, 97, 101, 105, 106, 120, 140, 141, 142}, r);
                          inRange<WrenABlock, WrenALogic::bringIntoRange> (b);
                      },
                      [] (const std::vector<int>& s, int i)
                      {
                          // Example: with s[81] equal to 1, byte 141 is carried and byte 82 is
                          // not; byte 81 itself is always carried.
                          static const auto plain = []
                          {
                              auto c = range (0, 77);
                              for (int x : {79, 80, 81, 83, 84, 85, 120})
                                  c.insert (x);
                              for (int x = 87; x <= 109; ++x)
                                  c.insert (x);
                              return c;
                          }();

                          const int modes[] = {77, 81, 85};

                          for (int row = 0; row < 3; ++row)
                          {
                              if (i == modes[row] + 1)
                                  return s[(size_t)modes[row]] == 0 ? s[(size_t)i] : -1;
                              if (i == 140 + row)
                                  return s[(size_t)modes[row]] == 1 ? s[(size_t)i] : -1;
                          }

                          return fromSet (plain, s, i);
                      }});

    cases.push_back ({"Heron", "HeronB", Family::heron, "",
                      [] (FakeLinkHost& h) { return viewOf (h.heronOf (DeviceModel::heronB)); },
                      [] (ByteView b, TestRandom& r)
                      {
                          atLeastOne (b, {0, 1, 2, 3, 34, 128, 132}, r);
                          // These are bytes 66, 70, ... 86, one in each of the six four-byte
                          // records that start at 65.
                          for (int t = 0; t < 6; ++t)
                              b.data[66 + 4 * t] = (juce::uint8) (1 + r.nextInt (127));
                          inRange<HeronBlock, HeronLogic::bringIntoRange> (b);
                      },
                      [] (const std::vector<int>& s, int i)
                      {
                          static const auto plain = []
                          {
                              std::set<int> c{0,   1,   2,   3,   32,  33,  34,  64,  128,
                                              129, 130, 132, 133, 134, 160, 161, 164, 165};
                              for (int t = 0; t < 6; ++t)
                                  c.insert ({65 + 4 * t, 66 + 4 * t, 67 + 4 * t});
                              for (int k = 0; k < 4; ++k)
                                  c.insert ({96 + 4 * k, 97 + 4 * k});
                              return c;
                          }();

                          // Every transport record's first byte comes back as the transport mode.
                          if (i > 64 && i <= 84 && (i - 64) % 4 == 0)
                              return s[64];

                          // Byte 64 itself is in the plain set, so it reads back as sent as well.
                          return fromSet (plain, s, i);
                      }});

    cases.push_back ({"Ibis", "Ibis Series", Family::ibis, "", [] (FakeLinkHost& h) { return viewOf (h.ibis); },
                      [] (ByteView b, TestRandom&) { inRange<IbisBlock, IbisControls::bringIntoRange> (b); },
                      [] (const std::vector<int>& s, int i)
                      {
                          // Byte 530 and every sixth byte after it up to 572 (eight bytes in all)
                          // read back as 0x7F when any nonzero value was sent, and as 0 otherwise.
                          // No Ibis byte ever returns -1, so the whole block is carried.
                          const bool touch = i >= 530 && i <= 572 && (i - 530) % 6 == 0;
                          return touch ? (s[(size_t)i] != 0 ? 0x7F : 0) : s[(size_t)i];
                      }});

    cases.push_back ({"Midge", "Midge", Family::midge, "", [] (FakeLinkHost& h) { return viewOf (h.midge); },
                      [] (ByteView b, TestRandom& r)
                      {
                          // Midge and MidgeTwo carry every byte of their block unchanged; the only
                          // constraint beyond bringIntoRange is that these bytes are nonzero.
                          atLeastOne (b, {9, 14, 19}, r);
                          inRange<MidgeBlock, MidgeLogic::bringIntoRange> (b);
                      },
                      [] (const std::vector<int>& s, int i) { return s[(size_t)i]; }});

    cases.push_back ({"MidgeTwo", "Midge+", Family::midgeTwo, "", [] (FakeLinkHost& h) { return viewOf (h.midgeTwo); },
                      [] (ByteView b, TestRandom& r)
                      {
                          atLeastOne (b, {83, 88, 93}, r);
                          inRange<MidgeTwoBlock, MidgeTwoLogic::bringIntoRange> (b);
                      },
                      [] (const std::vector<int>& s, int i) { return s[(size_t)i]; }});

    cases.push_back ({"Osprey", "Osprey", Family::osprey, "6dcb", [] (FakeLinkHost& h) { return viewOf (h.osprey); },
                      [] (ByteView b, TestRandom& r)
                      {
                          // Byte 5 is limited to this list; bytes from OspreyBlock::sentBytes on
                          // are not carried and keep their pre-read values.
                          oneOf (b, {5}, {0, 2, 3, 4, 5}, r);
                          inRange<OspreyBlock, OspreyLogic::bringIntoRange> (b);
                      },
                      [] (const std::vector<int>& s, int i)
                      { return i < OspreyBlock::sentBytes ? s[(size_t)i] : -1; }});

    cases.push_back ({"Pipit", "Pipit", Family::pipit, "6de1", [] (FakeLinkHost& h) { return viewOf (h.pipit); },
                      [] (ByteView b, TestRandom& r)
                      {
                          // Only bytes 0 to 44 are carried; byte 45 and above keep what the store
                          // held before the read.
                          atLeastOne (b, {30}, r);
                          inRange<PipitBlock, PipitLogic::bringIntoRange> (b);
                      },
                      [] (const std::vector<int>& s, int i) { return i < 45 ? s[(size_t)i] : -1; }});

    return cases;
}

// Heron B always uses 0x02; every other family asks writeModelByte, using its model id and product
// text.
int modelByteFor (const FamilyCase& c)
{
    const auto id = DeviceModel::idOfKey (c.modelKey);
    return id == DeviceModel::heronB ? 0x02 : DeviceModel::writeModelByte (id, c.pidText);
}

// Empty fixture; all per-case state lives in the LinkRig each test builds.
class RoundTrip : public ::testing::TestWithParam<FamilyCase>
{
};
} // namespace

TEST_P (RoundTrip, ReadBringsBackEveryByteTheWriteCarries)
{
    const auto& c = GetParam();

    // Each seed gets a fresh rig, so no controller or host state carries from one seed to the
    // next.
    for (unsigned seed = 1; seed <= 25; ++seed)
    {
        TestRandom random (seed);
        // Ibis passes -1 instead of a model byte.
        LinkRig rig (c.modelKey, c.family, c.pidText, c.family == Family::ibis ? -1 : modelByteFor (c));
        auto block = c.block (rig.host);
        const auto sent = c.fillValid (block, random);

        rig.send();
        // ASSERT stops this case at the first seed whose write was ignored, rather than reporting
        // a cascade of byte mismatches.
        ASSERT_EQ (rig.controller.messagesIgnored(), 0) << c.name;
        ASSERT_GT (rig.controller.writesReceived(), 0) << c.name;

        // Something else in the page now (in range, as a store always is); the read must restore exactly
        // what was sent.
        const auto other = c.fillValid (block, random);

        rig.read();

        for (int i = 0; i < block.size; ++i)
        {
            const int want = c.expected (sent, i);
            // Example for Wren B with s[15] equal to 1: byte 18 must equal sent[18], and byte 19
            // must equal other[19].
            EXPECT_EQ (block.data[i], want >= 0 ? want : other[(size_t)i])
                << c.name << " byte " << i << " seed " << seed;
        }
    }
}

TEST_P (RoundTrip, EverySendIsAcknowledgedOnce)
{
    const auto& c = GetParam();
    LinkRig rig (c.modelKey, c.family, c.pidText, c.family == Family::ibis ? -1 : modelByteFor (c));
    TestRandom random (7);
    // Only the constrained bytes are set here; the rest keep whatever the store already held,
    // since this test checks counts, not content.
    c.makeValid (c.block (rig.host), random);

    for (int sends = 1; sends <= 3; ++sends)
    {
        // The count of sent alerts must rise by exactly one per send, giving 1, 2 and 3, while
        // sends raise no read alerts.
        rig.send();
        EXPECT_EQ (rig.host.sentAlerts(), sends) << c.name;
    }

    EXPECT_EQ (rig.host.readAlerts(), 0);
}

TEST_P (RoundTrip, FirstReadIsSilentAndLaterOnesAreAnnounced)
{
    const auto& c = GetParam();
    LinkRig rig (c.modelKey, c.family, c.pidText, c.family == Family::ibis ? -1 : modelByteFor (c));
    // With the state at 1, the first read must move it to 2 and refresh once without an alert. A
    // second read from state 2 must alert and leave the state at 2.
    rig.host.state.transferState = 1;

    rig.read();
    EXPECT_EQ (rig.host.state.transferState, 2) << c.name;
    EXPECT_EQ (rig.host.readAlerts(), 0) << c.name;
    EXPECT_EQ (rig.host.refreshes, 1) << c.name;

    rig.read();
    EXPECT_EQ (rig.host.readAlerts(), 1) << c.name;
    EXPECT_EQ (rig.host.state.transferState, 2);
}

// The controller starts from settings unlike the page's; a Read and then a Send give it back exactly what it
// held, so no value it sends is dropped or moved on the way in.
TEST_P (RoundTrip, ASendAfterAReadGivesTheControllerBackWhatItHeld)
{
    const auto& c = GetParam();
    LinkRig rig (c.modelKey, c.family, c.pidText, c.family == Family::ibis ? -1 : modelByteFor (c));
    // These are copies taken before the read, so the later comparison sees what the controller
    // held at the start.
    const auto held = rig.controller.settingsData();
    const auto heldPitchBend = rig.controller.kestrelPitchBend();

    rig.read();
    rig.send();
    ASSERT_GT (rig.controller.writesReceived(), 0) << c.name;
    // But for what it holds outside a field's range, which a read brings in: a first firmware's Mackie
    // (0) comes back as the Mackie of 1, a Wren A tempo of 0 as the lowest.
    auto expected = held;
    if (c.family == Family::heron)
        for (int record = 0; record < 6; ++record)
            expected[26 + 6 * (size_t)record] = juce::jmax<juce::uint8> (1, held[26 + 6 * (size_t)record]);
    // The tempo is two 7-bit bytes, low at 39 and high at 40. For example, 20 and 0 give 20, which
    // is below 30, so 30 and 0 are expected back.
    if (c.family == Family::wrenA && held[39] + 128 * held[40] < 30)
        expected[39] = 30, expected[40] = 0;
    EXPECT_EQ (rig.controller.settingsData(), expected) << c.name;
    EXPECT_EQ (rig.controller.kestrelPitchBend(), heldPitchBend) << c.name;
}

TEST_P (RoundTrip, TruncatedDumpIsRefused)
{
    const auto& c = GetParam();

    // Each cut length gets a fresh rig, so one refused dump cannot affect the next.
    for (int cut : {1, 7, 40})
    {
        LinkRig rig (c.modelKey, c.family, c.pidText, c.family == Family::ibis ? -1 : modelByteFor (c));
        rig.host.state.transferState = 2;
        auto block = c.block (rig.host);

        // The pattern wraps as a byte, so byte 40 holds 283 mod 256, which is 27. This makes any
        // overwrite from the controller's 0x11 fill show up.
        for (int i = 0; i < block.size; ++i)
            block.data[i] = (juce::uint8) (i * 7 + 3);

        const std::vector<juce::uint8> before (block.data, block.data + block.size);
        rig.controller.settingsData().assign (rig.controller.settingsData().size(), 0x11);
        rig.controller.setFault (EmulatedController::Fault::truncate, cut);

        // A refused dump must leave the store exactly as before, with no read alert and no
        // refresh.
        rig.read();
        EXPECT_EQ (std::vector<juce::uint8> (block.data, block.data + block.size), before) << c.name << " cut " << cut;
        EXPECT_EQ (rig.host.readAlerts(), 0) << c.name;
        EXPECT_EQ (rig.host.refreshes, 0) << c.name;
    }
}

// The link keeps every family's settings itself: with no page built at all, Send carries the store to
// the controller and Read brings the controller's settings back into the store.
TEST_P (RoundTrip, SendAndReadNeedNoPage)
{
    const auto& c = GetParam();
    LinkRig rig (c.modelKey, c.family, c.pidText, c.family == Family::ibis ? -1 : modelByteFor (c));
    // Both flags are off, so send and read must work from the link's own store alone.
    rig.host.onDemandPagesExist = false;
    rig.host.permanentPagesExist = false;
    // Starting at state 2 means this read is not the silent first one, so exactly one read alert
    // is expected.
    rig.host.state.transferState = 2;
    TestRandom random (3);
    auto block = c.block (rig.host);
    const auto sent = c.fillValid (block, random);

    rig.send();
    ASSERT_GT (rig.controller.writesReceived(), 0) << c.name;
    const auto other = c.fillValid (block, random);
    rig.read();

    EXPECT_EQ (rig.host.readAlerts(), 1) << c.name;
    for (int i = 0; i < block.size; ++i)
    {
        const int want = c.expected (sent, i);
        EXPECT_EQ (block.data[i], want >= 0 ? want : other[(size_t)i]) << c.name << " byte " << i;
    }
}

TEST_P (RoundTrip, ForeignMessagesBetweenRepliesChangeNothing)
{
    const auto& c = GetParam();
    LinkRig rig (c.modelKey, c.family, c.pidText, c.family == Family::ibis ? -1 : modelByteFor (c));
    // The foreignFirst fault makes the controller send an unrelated message before its reply; each
    // transfer must still finish once and alert once.
    rig.controller.setFault (EmulatedController::Fault::foreignFirst);
    rig.host.state.transferState = 2;

    rig.send();
    rig.read();
    EXPECT_EQ (rig.host.sentAlerts(), 1) << c.name;
    EXPECT_EQ (rig.host.readAlerts(), 1) << c.name;
}

TEST_P (RoundTrip, IdentityReplyGivesTheFirmwareText)
{
    const auto& c = GetParam();
    // Uses the three-argument constructor, so no model byte is passed explicitly for any family
    // here.
    LinkRig rig (c.modelKey, c.family, c.pidText);
    rig.controller.setFirmwareVersion ({0, 1, 12, 7});
    // The request is queued on the host's outgoing list, and exchange then runs it against the
    // controller.
    rig.host.sent.push_back (LinkMessages::identityRequest());
    rig.exchange();
    EXPECT_EQ (rig.host.state.firmwareVersionText, "0.1.12.7") << c.name;
}

// ValuesIn calls familyCases once. Each instance is named by the case's name, so names must be
// unique and usable as test names.
INSTANTIATE_TEST_SUITE_P (Families, RoundTrip, ::testing::ValuesIn (familyCases()),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
