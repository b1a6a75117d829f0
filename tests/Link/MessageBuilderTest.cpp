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
    SysExBytes out{0xF0};

    for (auto b : payload)
        out.push_back ((juce::uint8)b);

    out.push_back (0xF7);
    return out;
}

// Payload byte w of a framed message.
int w (const SysExBytes& m, int index)
{
    return m.at ((size_t)index + 1);
}
} // namespace

TEST (SysExFraming, FramesAndMasksEveryPayloadByte)
{
    EXPECT_EQ (LinkMessages::identityRequest(), (SysExBytes{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
    EXPECT_EQ (SysExFraming::frame ({0xF7, 0x80, 0xFF, 0x7F}), (SysExBytes{0xF0, 0x77, 0x00, 0x7F, 0x7F, 0xF7}));
}

TEST (SysExFraming, DebugDumpWritesHexWithoutLeadingZeros)
{
    const auto text = SysExFraming::describeForDebug (SysExFraming::frame ({0x0F, 0x00, 0x2A}));
    EXPECT_EQ (text, "ldata: \nF0\n0: f\n1: 0\n2: 2a\nF7\n");

    const juce::uint8 received[] = {0xF0, 0x07, 0x7F, 0xF7};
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
    EXPECT_EQ (w (m, 17), 0x00);
    EXPECT_EQ (w (m, 20), 5);
    EXPECT_EQ (w (m, 23), 1);
    EXPECT_EQ (w (m, 26), 3);
    EXPECT_EQ (w (m, 32), 0);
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
    EXPECT_EQ (std::vector<int> (m.begin() + 97, m.begin() + 102), (std::vector<int>{20, 5, 1, 0, 0x7F}));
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
    EXPECT_EQ (std::vector<int> (m.begin() + 1, m.begin() + 8), (std::vector<int>{0x15, 0x35, 0, 2, 0, 0x65, 0}));
    EXPECT_EQ (w (m, 83), 60);
    EXPECT_EQ (w (m, 90), 3);

    MidgeTwoBlock two;
    two[88] = 10;
    two[100] = 6;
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

    for (auto c : {Case{0x00, 0x00}, Case{0x90, 0x00}, Case{0x0A, 0x09}})
    {
        PipitBlock b;
        b[30] = (juce::uint8)c.stored;
        const auto m = PipitFamily::write (b, 0x04);
        ASSERT_EQ (m.size(), 54u);
        EXPECT_EQ (w (m, 6), 0x64) << "a count byte that is not the data count";
        EXPECT_EQ (w (m, 37), c.sent) << c.stored;
    }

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
    ASSERT_EQ (m.size(), 939u);
    EXPECT_EQ (std::vector<int> (m.begin() + 1, m.begin() + 8), (std::vector<int>{0x2B, 0x35, 0, 0x0E, 0, 0x22, 0x07}));

    auto data = [&m] (int row, int q) { return (int)m[(size_t)(8 + 93 * row + q)]; };
    EXPECT_EQ (data (7, 13), 9);
    EXPECT_EQ (data (7, 14), 0x33);
    EXPECT_EQ (data (7, 18), 0x33);
    EXPECT_EQ (data (7, 62), 9);
    EXPECT_EQ (data (7, 63), 0x33);
    EXPECT_EQ (data (4, 0), 0x33);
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
        host.state.suppressWrenAAckAlert = 1;
        host.state.suppressWrenBAckAlert = 1;
        host.kestrel.settingsBuffer[0] = 12;
        const auto kestrelBefore = host.kestrel.settingsBuffer;

        DeviceLink::sendToDevice (host);
        EXPECT_TRUE (host.sent.empty()) << key;
        EXPECT_EQ (host.countAlerts (DeviceLink::sendFailedText), 1) << key;
        EXPECT_EQ (host.state.suppressWrenAAckAlert, 0);
        EXPECT_EQ (host.state.suppressWrenBAckAlert, 0);
        EXPECT_EQ (host.kestrel.settingsBuffer, kestrelBefore) << key;
    }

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
    EXPECT_EQ (host.countAlerts (DeviceLink::readFailedText), 1);
}
