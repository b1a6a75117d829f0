/*
 * Tests how Kestrel settings travel over the link, both through a LinkRig where DeviceLink talks
 * to an emulated controller and through KestrelFamily's builders and the KestrelSettings model
 * directly. isSent and isPageOnly restate which store bytes the settings write carries, so the
 * round-trip test can demand that sent bytes come back and every other byte keeps its value from
 * before the read. KestrelRig fixes the Kestrel key, family and pid and derives the model byte
 * from the pid. In these tests scenes 11 to 15 are user scenes whose records the store addresses,
 * and the scene byte goes out one lower than it is stored.
 */
#include "FakeLinkHost.h"
#include "Pages/Kestrel/Model/KestrelFamily.h"
#include "Pages/Kestrel/Model/KestrelLogic.h"
#include "TestRandom.h"
#include "public/utils/DebugOutput.h"

#include <gtest/gtest.h>

namespace
{
using Family = EmulatedController::Family;
using Record = KestrelSettings::SceneRecord;

// Such record bytes are left out of each record on the wire, as
// RecordSkipsItsPageOnlyBytesOnTheWire checks.
bool isPageOnly (int recordByte)
{
    for (auto b : Record::pageOnlyBytes)
        if (b == recordByte)
            return true;

    return false;
}

// True when settings byte k travels in the settings write.
bool isSent (int k)
{
    // Every global byte up to the X band channel goes out, plus the X band high byte, which that
    // bound does not cover.
    if (k <= KestrelSettings::xBandChannelByte || k == KestrelSettings::xBandHighByte)
        return true;

    // r is the byte's offset within its record; isPageOnly only sees it after both range checks
    // hold, so a negative remainder for k below recordBase never matters.
    const int r = (k - KestrelSettings::recordBase) % Record::size;
    return k >= KestrelSettings::recordBase && k < KestrelSettings::recordBase + Record::size * Record::count &&
           !isPageOnly (r);
}

// Values stay in each store's own range: 7-bit settings and colours, pitch bend ranges 0 to 11,
// scene colours 0 to 15. Byte 0 is then overwritten with the scene, which decides whether colours
// and records are sent.
void fillRandomly (KestrelSettings& s, TestRandom& random, int scene)
{
    for (auto& b : s.settingsBuffer)
        b = (juce::uint8)random.nextInt (128);

    for (auto& b : s.colourBlock)
        b = (juce::uint8)random.nextInt (128);

    for (auto& b : s.pitchBendRange)
        b = (juce::uint8)random.nextInt (12);

    for (auto& c : s.sceneColour)
        c = random.nextInt (16);

    s.settingsBuffer[0] = (juce::uint8)scene;
}

struct KestrelRig : LinkRig
{
    // Pid 6daa gives model byte 0x2A, which SendOrderDependsOnTheScene checks on every message.
    explicit KestrelRig (const juce::String& pid = "6daa")
        : LinkRig ("Kestrel", Family::kestrel, pid, DeviceModel::kestrelModelByte (pid))
    {
    }
    KestrelSettings& settings() { return host.kestrel; }
};
} // namespace

TEST (KestrelLink, UserSceneRoundTripRestoresEveryStore)
{
    for (unsigned seed = 1; seed <= 10; ++seed)
    {
        TestRandom random (seed);
        KestrelRig rig;
        // Scene 13 is a user scene, so the send includes the colour write.
        fillRandomly (rig.settings(), random, 13);
        // What a Kestrel B holds lies in range, as every load keeps it.
        KestrelLogic::bringIntoRange (rig.settings(), {15, 75}, true);

        // A user-scene send makes three writes (pitch bend, colours, settings), none ignored,
        // followed by one acknowledgement alert.
        rig.send();
        ASSERT_EQ (rig.controller.writesReceived(), 3);
        ASSERT_EQ (rig.controller.messagesIgnored(), 0);
        EXPECT_EQ (rig.host.sentAlerts(), 1);

        // The copy is taken after the send because sending rewrites parts of the store, such as
        // the pad channels.
        const KestrelSettings sent = rig.settings();
        TestRandom other (seed + 100);
        // A second seed and scene 2 overwrite the store, so any byte the read fails to restore
        // differs from sent.
        fillRandomly (rig.settings(), other, 2);
        const KestrelSettings before = rig.settings();

        rig.read();

        auto& s = rig.settings();

        for (int k = 0; k < KestrelSettings::settingsSize; ++k)
        {
            // Bytes the settings write carries must come back from the controller; the rest never
            // travel and must keep their pre-read value.
            const auto want = isSent (k) ? sent.settingsBuffer[(size_t)k] : before.settingsBuffer[(size_t)k];
            ASSERT_EQ (s.settingsBuffer[(size_t)k], want) << "settings byte " << k;

            if (isSent (k))
            {
                // Store byte k is mirrored at backup byte k + 1, so the read refreshes the backup
                // as well.
                ASSERT_EQ (s.backupBuffer[(size_t)k + 1], want) << "backup of " << k;
            }
        }

        EXPECT_EQ (s.pitchBendRange, sent.pitchBendRange);

        for (int row = 0; row < KestrelSettings::colourRowCount; ++row)
        {
            for (int q = 0; q < KestrelSettings::colourRowSize; ++q)
            {
                const auto index = (size_t)(row * KestrelSettings::colourRowSize + q);
                // In rows 5 and up, positions 0 to 62 except 14 and 18 were written with the row's
                // scene colour, so they come back as that palette index; other positions
                // round-trip unchanged.
                const bool fromPalette = row >= 5 && q <= 62 && q != 14 && q != 18;
                ASSERT_EQ (s.colourBlock[index], fromPalette ? sent.sceneColour[(size_t)row] : sent.colourBlock[index])
                    << "row " << row << " position " << q;
            }

            EXPECT_EQ (s.sceneColour[(size_t)row], s.colourBlock[(size_t)(row * KestrelSettings::colourRowSize + 1)]);
        }

        ASSERT_FALSE (rig.host.sceneSelections.empty());
        // The last selected scene is the sent 13, not the 2 written before the read, because the
        // dump carries the scene byte.
        EXPECT_EQ (rig.host.sceneSelections.back(), 13);
    }
}

TEST (KestrelLink, SendOrderDependsOnTheScene)
{
    struct Case
    {
        int scene;
        std::vector<size_t> sizes;
    };

    // Message sizes in send order: 14 for pitch bend, 939 for colours, 1036 for settings; only the
    // user scene adds the colour write.
    const Case cases[] = {
        {14, {14, 939, 1036}}, // user scene: pitch bend, colours, settings
        {4, {14, 1036}},       // factory scene: no colour write
        {0, {14, 1036}},       // no scene chosen yet
    };

    for (auto& c : cases)
    {
        KestrelRig rig;
        rig.settings().settingsBuffer[0] = (juce::uint8)c.scene;
        // sendToDevice is called without exchange, so sent holds only the host's writes.
        DeviceLink::sendToDevice (rig.host);

        std::vector<size_t> sizes;

        for (auto& m : rig.host.sent)
            sizes.push_back (m.size());

        EXPECT_EQ (sizes, c.sizes) << "scene " << c.scene;

        for (auto& m : rig.host.sent)
            EXPECT_EQ (m[1], 0x2A) << "model byte of 6daa";
    }
}

TEST (KestrelLink, SendInAFactorySceneCarriesTheUsersRecordZero)
{
    KestrelRig rig;
    auto& s = rig.settings();
    s.settingsBuffer[0] = 13;
    s.set (KestrelSettings::recordIndexOfRecord (0, 22), 44); // knob 2's controller in record 0
    s.settingsBuffer[0] = 6;
    // Entering the factory scene backs up the user's bytes, so the 107 written next changes only
    // the factory view.
    s.enterFactoryScene();
    s.set (KestrelSettings::recordIndexOfRecord (0, 22), 107); // the DAW template's value

    rig.send();

    EXPECT_EQ (s.get (KestrelSettings::recordIndexOfRecord (0, 22)), 44);
    // 47 is where record 0 starts in the controller's settings data; 18 + 2 is where record byte
    // 22 falls once skipped record bytes are left out.
    EXPECT_EQ (rig.controller.settingsData()[47 + 18 + 2], 44) << "wire byte of record 0 byte 22";
}

TEST (KestrelLink, SendCopiesPadOnesChannelIntoEveryPad)
{
    KestrelRig rig;
    auto& s = rig.settings();
    s.settingsBuffer[0] = 12;

    for (int n = 0; n < Record::count; ++n)
        s.set (KestrelSettings::recordIndexOfRecord (n, Record::padBase + 1), 3 + n);

    rig.send();

    // Pad channels sit 6 bytes apart from Record::padBase + 1; in record 2, for example, all 16
    // must read 5, so the send writes pad 1's channel into every pad in the store.
    for (int n = 0; n < Record::count; ++n)
        for (int pad = 1; pad <= 16; ++pad)
            EXPECT_EQ (s.get (KestrelSettings::recordIndexOfRecord (n, Record::padBase + 1 + 6 * (pad - 1))), 3 + n);
}

TEST (KestrelLink, SettingsWriteFiltersHighBytesAndSendsTheSceneMinusOne)
{
    KestrelSettings s;
    s.settingsBuffer[0] = 12;
    s.settingsBuffer[5] = 0x80;
    // 0xC1 masked would be 0x41; the test expects 0, so values of 0x80 or more are replaced, not
    // masked.
    s.set (KestrelSettings::recordIndexOfRecord (2, 30), 0xC1);
    s.settingsBuffer[KestrelSettings::xBandLowByte] = 0x7F;
    s.settingsBuffer[KestrelSettings::xBandHighByte] = 1;

    const auto m = KestrelFamily::settingsWrite (s, 0x3D);
    // 1036 bytes are 8 header bytes, 47 global bytes, five records of 196 and F7.
    ASSERT_EQ (m.size(), 1036u);
    EXPECT_EQ (m[1], 0x3D);
    EXPECT_EQ (m[8], 0x0B) << "scene 12 goes out as 11";
    EXPECT_EQ (m[8 + 5], 0x00) << "filtered global byte";
    // The X band value goes out high part first at wire offset 44, then the low part at 45.
    EXPECT_EQ (m[8 + 44], 0x01) << "X band high part";
    EXPECT_EQ (m[8 + 45], 0x7F) << "X band low part";
    EXPECT_EQ (m[8 + 47 + 196 * 2 + 16 + 12], 0x00) << "filtered record byte (record byte 30)";

    s.settingsBuffer[0] = 0;
    // Scene 0 minus one would wrap to 0xFF in a byte; the write sends 0 instead.
    EXPECT_EQ (KestrelFamily::settingsWrite (s, 0x29)[8], 0x00) << "no scene yet: never 0xFF";
}

TEST (KestrelLink, RecordSkipsItsPageOnlyBytesOnTheWire)
{
    KestrelSettings s;
    s.settingsBuffer[0] = 11;

    for (int r = 0; r < Record::size; ++r)
        s.set (KestrelSettings::recordIndexOfRecord (0, r), r % 128);

    const auto m = KestrelFamily::settingsWrite (s, 0x29);
    std::vector<int> wire (m.begin() + 8 + 47, m.begin() + 8 + 47 + 196);

    std::vector<int> expected;

    // Record bytes from 1 upward in store order, minus the page-only ones; byte 0 is not among the
    // 196.
    for (int r = 1; r < Record::size; ++r)
        if (!isPageOnly (r))
            expected.push_back (r % 128);

    EXPECT_EQ (wire, expected);
}

TEST (KestrelLink, SettingsDumpSelectsTheSceneOneHigher)
{
    KestrelRig rig;
    // The controller's 12 becomes 13 in the store and in backup byte 1, the inverse of the
    // minus-one on write.
    rig.controller.settingsData()[0] = 12;
    rig.read();
    EXPECT_EQ (rig.settings().settingsBuffer[0], 13);
    EXPECT_EQ (rig.settings().backupBuffer[1], 13);
}

TEST (KestrelLink, FirstDumpSelectsTheKestrelSilently)
{
    KestrelRig rig;
    // connect clears earlier selections, so selections holds only what the dump chooses.
    rig.host.connect ("Kestrel B MIDI In");
    rig.host.state.transferState = 1;

    // With transferState at 1, the first dump chooses the Kestrel, moves the state to 2 and
    // refreshes the page without a read alert.
    rig.read();
    EXPECT_EQ (rig.host.selections, std::vector<int>{DeviceModel::kestrel});
    EXPECT_EQ (rig.host.state.transferState, 2);
    EXPECT_EQ (rig.host.readAlerts(), 0);
    EXPECT_EQ (rig.host.refreshes, 1);

    // A second read shows the read alert and does not choose the model again.
    rig.read();
    EXPECT_EQ (rig.host.readAlerts(), 1);
    EXPECT_EQ (rig.host.selections.size(), 1u);
}

TEST (KestrelLink, ColourDumpNeedsItsFullLengthAndOnlyAShortOneIsDropped)
{
    // 938 is one short of the 939-byte colour write; only the full length is stored.
    for (size_t size : {(size_t)938, (size_t)939})
    {
        FakeLinkHost host ("Kestrel");
        IncomingMessageParser parser (host);
        ScopedDebugCapture capture;

        SysExBytes colours (size, 0x05);
        colours[0] = 0xF0;
        colours[1] = 0x29;
        colours[2] = 0x35;
        colours[3] = 0x10;
        colours[4] = 0x0E;
        colours.back() = 0xF7;
        const SysExBytes ack{0xF0, 0x29, 0x35, 0x10, 0x01, 0x00, 0x00, 0x00, 0xF7};

        // A short dump logs one invalid-size line and leaves colourBlock at 0, yet the
        // acknowledgement in the same batch still gives one sent alert.
        parser.handleBatch ({colours, ack});
        const bool accepted = size == 939;
        EXPECT_EQ (host.kestrel.colourBlock[0], accepted ? 0x05 : 0x00) << size;
        EXPECT_EQ (capture.count (IncomingMessageParser::invalidSizeText), accepted ? 0 : 1) << size;
        EXPECT_EQ (host.sentAlerts(), 1) << "the acknowledgement behind it is still handled";
    }
}

TEST (KestrelLink, OldFirmwareDumpSelectsTheKestrelAndWarns)
{
    KestrelRig rig;
    rig.host.connect ("Kestrel B MIDI In");
    rig.controller.setFault (EmulatedController::Fault::oldFirmware);
    rig.settings().settingsBuffer[3] = 77;
    rig.read();
    EXPECT_EQ (rig.host.firmwareTooOldPosts, 1);
    EXPECT_EQ (rig.host.selections, std::vector<int>{DeviceModel::kestrel});
    // The store's 77 survives, so the old-firmware reply is not loaded, although the model is
    // chosen and the warning posted once.
    EXPECT_EQ (rig.settings().settingsBuffer[3], 77);
}

TEST (KestrelLink, QueryBringsTheFilteredSerial)
{
    KestrelRig rig;
    rig.controller.setSerial ("AB-12 +z_9");
    rig.host.sent.push_back (LinkMessages::kestrelQuery (0x2A));
    rig.exchange();
    // Dashes, spaces and underscores are dropped; letters, digits and '+' are kept in order.
    EXPECT_EQ (rig.host.state.deviceSerial, "AB12+z9");
}

TEST (KestrelLink, LongWritesAreDumpedToTheDebugOutput)
{
    KestrelRig rig;
    rig.settings().settingsBuffer[0] = 15;
    ScopedDebugCapture capture;
    DeviceLink::sendToDevice (rig.host);

    const auto lines = capture.lines();
    // Scene 15 is a user scene, so the colour and settings writes both go out; only these two long
    // writes are dumped, not the 14-byte pitch bend write.
    ASSERT_EQ (lines.size(), 2);

    for (auto [text, bytes] : {std::pair<juce::String, int>{lines[0], 930 + 7}, {lines[1], 1027 + 7}})
    {
        auto rows = juce::StringArray::fromLines (text);
        rows.removeEmptyStrings();
        EXPECT_EQ (rows[0], "ldata: ");
        EXPECT_EQ (rows[1], "F0");
        // Rows are the heading, F0, one per payload byte and F7; 930 + 7 and 1027 + 7 are the 939
        // and 1036 byte messages without F0 and F7.
        EXPECT_EQ (rows.size(), bytes + 3);
        EXPECT_EQ (rows[rows.size() - 1], "F7");
    }
}

TEST (KestrelSettingsModel, BackupAroundFactoryScenes)
{
    KestrelSettings s;
    const int field = KestrelSettings::recordIndexOfRecord (0, 22);
    s.set (field, 44);

    s.enterFactoryScene(); // Ableton Live
    s.set (field, 107);
    s.enterFactoryScene(); // a second factory scene keeps the first backup
    s.set (field, 99);
    s.enterUserScene();

    EXPECT_EQ (s.get (field), 44);
    // The second enterFactoryScene keeps the backup holding 44, so the user scene gets 44 back and
    // backup byte 0 reads 0.
    EXPECT_EQ (s.backupBuffer[0], 0);
}

TEST (KestrelSettingsModel, SplitValues)
{
    KestrelSettings s;
    // Values split into 7-bit parts: 128 is high 1, low 0; 300 is 2 * 128 + 44.
    s.setXBandValue (128);
    EXPECT_EQ (s.settingsBuffer[KestrelSettings::xBandLowByte], 0);
    EXPECT_EQ (s.settingsBuffer[KestrelSettings::xBandHighByte], 1);
    s.setArpTempo (300);
    EXPECT_EQ (s.settingsBuffer[KestrelSettings::arpTempoLowByte], 44);
    EXPECT_EQ (s.settingsBuffer[KestrelSettings::arpTempoHighByte], 2);
    EXPECT_EQ (s.arpTempo(), 300);
}

TEST (KestrelSettingsModel, RecordsAreOnlyAddressedThroughUserScenes)
{
    // Records start at store index 46, one per user scene 11 to 15, 203 bytes apart.
    EXPECT_EQ (KestrelSettings::recordIndex (11, 0), 46);
    EXPECT_EQ (KestrelSettings::recordIndex (15, 202), 46 + 203 * 4 + 202);

    // Scenes outside 11 to 15, including 0 and negatives, give -1, as does byte 203 in a valid
    // scene.
    for (int bad : {0, 3, 10, 16, 200, -56})
        EXPECT_EQ (KestrelSettings::recordIndex (bad, 1), -1) << bad;

    EXPECT_EQ (KestrelSettings::recordIndex (12, 203), -1);
}
