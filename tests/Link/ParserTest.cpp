#include "FakeLinkHost.h"

#include <gtest/gtest.h>

namespace
{
SysExBytes bytes (std::vector<int> values)
{
    return SysExBytes (values.begin(), values.end());
}

// A whole message of `size` bytes: F0, the given start, zeros, F7.
SysExBytes message (std::vector<int> start, size_t size)
{
    SysExBytes m (size, 0);
    m[0] = 0xF0;

    for (size_t i = 0; i < start.size(); ++i)
        m[i + 1] = (juce::uint8)start[i];

    m.back() = 0xF7;
    return m;
}

const SysExBytes wrenAAck = message ({0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 0x41, 0, 0}, 13);
const SysExBytes wrenBAck = message ({0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x45, 0, 0}, 13);

struct ParserFixture : ::testing::Test
{
    FakeLinkHost host{"Wren A"};
    IncomingMessageParser parser{host};

    void feed (const SysExBytes& m) { parser.handleMessage (m.data(), m.size()); }
};
} // namespace

TEST_F (ParserFixture, WrenAAcknowledgementsCountInPairs)
{
    feed (wrenAAck);
    EXPECT_EQ (host.sentAlerts(), 0);
    feed (wrenAAck);
    EXPECT_EQ (host.sentAlerts(), 1);
    feed (wrenAAck);
    EXPECT_EQ (host.sentAlerts(), 1);
    feed (wrenAAck);
    EXPECT_EQ (host.sentAlerts(), 2);
}

TEST_F (ParserFixture, ALostAcknowledgementDoesNotCarryIntoTheNextSend)
{
    feed (wrenAAck); // the second acknowledgement of this Send never comes
    DeviceLink::sendToDevice (host);
    feed (wrenAAck);
    EXPECT_EQ (host.sentAlerts(), 0);
    feed (wrenAAck);
    EXPECT_EQ (host.sentAlerts(), 1);
}

TEST_F (ParserFixture, CurveWindowFlagsSilenceWrenAcknowledgements)
{
    host.state.suppressWrenAAckAlert = 1;
    host.state.suppressWrenBAckAlert = 1;
    feed (wrenAAck);
    feed (wrenAAck);
    host.key = "Wren B"; // each acknowledgement is its own model's, chosen, from its port
    feed (wrenBAck);
    EXPECT_EQ (host.sentAlerts(), 0);
    EXPECT_EQ (host.state.wrenAAckCount, 0);

    DeviceLink::sendToDevice (host);
    feed (wrenBAck);
    EXPECT_EQ (host.sentAlerts(), 1);
}

TEST_F (ParserFixture, EachAcknowledgementShowsOneAlert)
{
    struct Case
    {
        const char* key;
        SysExBytes ack;
    };

    const Case cases[] = {
        {"Midge", message ({0x15, 0x35, 0x10, 0x04, 0, 0, 0}, 9)}, // curve acknowledgement, matched twice before
        {"Midge+", message ({0x17, 0x35, 0x10, 0x02, 0, 0, 0}, 9)},
        {"Kestrel", message ({0x29, 0x35, 0x10, 0x04, 0, 0, 0}, 9)},
        {"Ibis Series", message ({0, 0, 0x5D, 2, 0, 0, 0}, 9)},
        {"HeronA", message ({0, 0, 0x5D, 2, 0x4E, 0x43, 1, 0, 0x45}, 11)},
        {"Osprey", message ({0x41, 0, 1, 0, 5, 0, 0}, 9)},
        {"Pipit", message ({0x41, 0, 3, 0, 3, 0, 0}, 9)},
    };

    for (auto& c : cases)
    {
        FakeLinkHost h (c.key);
        IncomingMessageParser p (h);
        p.handleMessage (c.ack.data(), c.ack.size());
        EXPECT_EQ (h.sentAlerts(), 1) << c.key;
    }
}

TEST_F (ParserFixture, FamilyDAcknowledgementsNeedTheirModelSelected)
{
    host.key = "Pipit";
    feed (message ({0x41, 0, 1, 0, 3, 0, 0}, 9)); // Osprey confirm while Pipit is selected
    feed (message ({0x41, 0, 1, 0, 1, 0, 0}, 9)); // a write receipt: the Pipit confirm request goes out
    EXPECT_EQ (host.sentAlerts(), 1);
    ASSERT_EQ (host.sent.size(), 1u);
    EXPECT_EQ (host.sent[0], LinkMessages::writeConfirmRequest (0x06));
}

TEST_F (ParserFixture, IdentityReplyPositionsByModel)
{
    const auto reply = message ({0x7E, 0x00, 0x06, 0x02, 0x00, 0x02, 0x09, 0x08, 0x07, 0x00, 0x01, 0x00, 0x07}, 15);

    struct Case
    {
        const char* key;
        const char* version;
    };

    for (auto c :
         {Case{"HeronA", "0.1.0.7"}, Case{"Kestrel", "0.1.0.7"}, Case{"Pipit", "9.8.7.0"}, Case{"Osprey", "9.8.7.0"}})
    {
        FakeLinkHost h (c.key);
        IncomingMessageParser p (h);
        p.handleMessage (reply.data(), reply.size());
        EXPECT_EQ (h.state.firmwareVersionText, c.version) << c.key;
    }

    host.state.firmwareVersionText = "1.2.3.4";
    feed (message ({0x7E, 0x00, 0x06, 0x02, 0, 0, 0, 0, 0, 9}, 12)); // cut before its version
    EXPECT_EQ (host.state.firmwareVersionText, "1.2.3.4");
}

// An identity answer is read in the form of the controller on the port it came in on, whatever model the user
// chose meanwhile: the Pipit's version follows 00 02, the Osprey's too when it sends 00 02, the others' starts
// at position 10.
TEST_F (ParserFixture, IdentityReplyIsReadByTheModelOfItsPort)
{
    const auto reply = message ({0x7E, 0x00, 0x06, 0x02, 0x00, 0x02, 0x09, 0x08, 0x07, 0x00, 0x01, 0x00, 0x07}, 15);

    struct Case
    {
        const char* chosen;
        int port;
        const char* version;
    };

    const Case cases[] = {
        {"Pipit", DeviceModel::kestrel, "0.1.0.7"}, {"Osprey", DeviceModel::kestrel, "0.1.0.7"},
        {"Pipit", DeviceModel::heronA, "0.1.0.7"},  {"Kestrel", DeviceModel::pipit, "9.8.7.0"},
        {"HeronA", DeviceModel::pipit, "9.8.7.0"},  {"Wren B", DeviceModel::osprey, "9.8.7.0"},
        {"", DeviceModel::pipit, "9.8.7.0"},        {"Pipit", DeviceModel::osprey, "9.8.7.0"},
        {"HeronB", DeviceModel::heronA, "0.1.0.7"},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.chosen) + " chosen, on the port of " + DeviceModel::keyOf (c.port));
        FakeLinkHost h (c.chosen);
        h.portName = DeviceModel::firstPortOf (c.port, true);
        IncomingMessageParser p (h);
        p.handleMessage (reply.data(), reply.size());
        EXPECT_EQ (h.state.firmwareVersionText, c.version);
    }
}

// An acknowledgement is announced only while the model whose port it came in on is chosen, and only when it is
// that model's kind of acknowledgement: a write left behind on another model never speaks for the one shown.
// Every model's every acknowledgement has its row on that model's own port, so that no model can fall out of
// the set its acknowledgement speaks for.
TEST_F (ParserFixture, AnAcknowledgementIsAnnouncedOnlyForTheChosenModelOnItsPort)
{
    using M = DeviceModel;
    struct Case
    {
        int port;
        SysExBytes ack;
        int count;         // how many make one announced write
        const char* other; // another model the user may have chosen
    };

    // The Heron family's two, the same on each of the four.
    const auto heronAck = message ({0, 0, 0x5D, 2, 0x4E, 0x43, 1, 0, 0x45}, 11);
    const auto heronCurveAck = message ({0, 0, 0x5D, 1, 6, 0x40, 1}, 9);
    // The velocity table's short acknowledgement, in each Wren's own header.
    const auto wrenBTableAck = message ({0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x05, 0x10, 0x40}, 13);
    const auto wrenATableAck = message ({0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 0x05, 0x10, 0x40}, 13);
    const Case cases[] = {
        {M::wrenB, wrenBAck, 1, "Wren A"},
        {M::wrenB, wrenBTableAck, 1, "HeronA"},
        {M::wrenA, wrenAAck, 2, "Wren B"},
        {M::wrenA, wrenATableAck, 1, "Wren B"},
        {M::heronA, heronAck, 1, "HeronB"},
        {M::heronB, heronAck, 1, "HeronC"},
        {M::heronC, heronAck, 1, "HeronD"},
        {M::heronD, heronAck, 1, "HeronA"},
        {M::heronA, heronCurveAck, 1, "HeronD"},
        {M::heronB, heronCurveAck, 1, "HeronA"},
        {M::heronC, heronCurveAck, 1, "HeronD"},
        {M::heronD, heronCurveAck, 1, "HeronC"},
        {M::ibisSeries, message ({0, 0, 0x5D, 2, 0, 0, 0}, 9), 1, "Kestrel"},
        {M::midge, message ({0x15, 0x35, 0x10, 0x02, 0, 0, 0}, 9), 1, "Midge+"},
        {M::midge, message ({0x15, 0x35, 0x10, 0x04, 0, 0, 0}, 9), 1, "Midge+"},
        {M::midgeTwo, message ({0x17, 0x35, 0x10, 0x02, 0, 0, 0}, 9), 1, "Kestrel"},
        {M::midgeTwo, message ({0x17, 0x35, 0x10, 0x04, 0, 0, 0}, 9), 1, "Midge"},
        {M::kestrel, message ({0x29, 0x35, 0x10, 0x01, 0, 0, 0}, 9), 1, "Midge"},
        {M::kestrel, message ({0x29, 0x35, 0x10, 0x04, 0, 0, 0}, 9), 1, "Pipit"},
        {M::osprey, message ({0x41, 0, 1, 0, 3, 0, 0}, 9), 1, "Pipit"},
        {M::osprey, message ({0x41, 0, 1, 0, 5, 0, 0}, 9), 1, "Pipit"},
        {M::pipit, message ({0x41, 0, 3, 0, 3, 0, 0}, 9), 1, "Osprey"},
        {M::pipit, message ({0x41, 0, 3, 0, 5, 0, 0}, 9), 1, "Osprey"},
    };

    for (auto& c : cases)
    {
        for (auto chosen : {DeviceModel::keyOf (c.port), juce::String (c.other), juce::String()})
        {
            SCOPED_TRACE (DeviceModel::keyOf (c.port) + " acknowledgement " +
                          juce::String::toHexString (c.ack.data(), (int)c.ack.size()) + " with " + chosen + " chosen");
            FakeLinkHost h (chosen);
            h.portName = DeviceModel::firstPortOf (c.port, true);
            IncomingMessageParser p (h);
            for (int i = 0; i < c.count; ++i)
                p.handleMessage (c.ack.data(), c.ack.size());
            EXPECT_EQ (h.sentAlerts(), chosen == DeviceModel::keyOf (c.port) ? 1 : 0);
            EXPECT_TRUE (h.sent.empty());
            EXPECT_EQ (h.refreshes, 0);
        }
    }
}

// The Osprey and Pipit share their write receipt: the controller on the port gets its own confirm request,
// whatever model is chosen, so that the write the user made completes.
TEST_F (ParserFixture, AWriteReceiptIsConfirmedToTheControllerOnItsPort)
{
    struct Case
    {
        int port;
        const char* pid;
        const char* chosen;
        int modelByte;
    };

    const Case cases[] = {
        {DeviceModel::osprey, "6dcb", "Pipit", 2},
        {DeviceModel::osprey, "6dca", "Wren B", 1},
        {DeviceModel::pipit, "6de0", "Osprey", 3},
        {DeviceModel::pipit, "6de1", "Pipit", 4},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.port) + " receipt with " + c.chosen + " chosen");
        FakeLinkHost h (c.chosen);
        h.portName = DeviceModel::firstPortOf (c.port, true);
        h.state.devicePidText = c.pid;
        IncomingMessageParser p (h);
        const auto receipt = message ({0x41, 0, c.modelByte, 0, 1, 0, 0}, 9);
        p.handleMessage (receipt.data(), receipt.size());
        EXPECT_EQ (h.sent, std::vector<SysExBytes>{LinkMessages::writeConfirmRequest (c.modelByte)});
        EXPECT_EQ (h.sentAlerts(), 0);
    }
}

TEST_F (ParserFixture, ModelCodeReplySelectsTheIbisOnlyOnAnIbisPort)
{
    auto reply = message ({0x00, 0x01, 0x71, 0x7F, 'x', '-', 'W', 'B', 'J', '0', '9', 'Q', '1'}, 32);

    host.portName = "Midge";
    host.state.transferState = 2;
    feed (reply);
    EXPECT_EQ (host.state.deviceSerial, "WBJ09Q1");
    EXPECT_EQ (host.modelImages, std::vector<juce::String>{"WBJ09Q1"});
    EXPECT_TRUE (host.selections.empty());
    EXPECT_EQ (host.state.transferState, 2);

    host.connect ("Ibis ");
    host.state.ibisReplyPending = true;
    feed (reply);
    EXPECT_EQ (host.selections, std::vector<int>{DeviceModel::ibisSeries});
    EXPECT_EQ (host.state.transferState, 1);
    EXPECT_FALSE (host.state.ibisReplyPending);
    EXPECT_EQ (host.state.deviceName, "Ibis Series");

    // A second answer (the poll repeats while one is awaited) chooses nothing: the page stays as it is.
    host.state.transferState = 2;
    feed (reply);
    EXPECT_EQ (host.selections, std::vector<int>{DeviceModel::ibisSeries});
    EXPECT_EQ (host.state.transferState, 2);
}

// A read after the curve's acknowledgement would put the controller's settings over the edits not yet sent.
TEST_F (ParserFixture, HeronCurveAcknowledgementReadsNothing)
{
    host.key = "HeronA";
    host.state.transferState = 2;
    feed (message ({0, 0, 0x5D, 1, 6, 0x40, 1}, 9));
    EXPECT_EQ (host.sentAlerts(), 1);
    EXPECT_EQ (host.state.transferState, 2);
    EXPECT_TRUE (host.sent.empty());
}

TEST_F (ParserFixture, CurveReplies)
{
    // Kestrel: p7 = 0 and p9..24 all zero gives the defaults even when p8 is not.
    host.key = "Kestrel";
    host.velocityCurve.values.fill (1);
    auto kestrel = message ({0x29, 0x35, 0x10, 0x03, 0x00, 0x19, 0x00, 0x05}, 34);
    feed (kestrel);
    EXPECT_EQ (host.velocityCurve.values, CurvePoints::defaults);

    // Values as 7-bit pairs, low part first.
    kestrel[8] = 0x10;
    kestrel[9] = 0x01;
    kestrel[10] = 0x05;
    feed (kestrel);
    EXPECT_EQ (host.velocityCurve.values[0], 0x10 + 128);
    EXPECT_EQ (host.velocityCurve.values[1], 5);

    // Flat: level from p36.
    auto flat = message ({0x29, 0x35, 0x10, 0x03, 0x00, 0x19, 0x01}, 162);
    flat[36] = 27;
    feed (flat);
    EXPECT_EQ (host.velocityCurve.values[1], 200);
    EXPECT_EQ (host.velocityCurve.values[10], 512);

    // A cut reply changes nothing.
    const auto before = host.velocityCurve;
    kestrel.resize (20);
    feed (kestrel);
    EXPECT_EQ (host.velocityCurve, before);

    // Midge curve replies go to the Wren A graph.
    host.key = "Midge+";
    host.wrenACurve.values.fill (3);
    feed (message ({0x17, 0x35, 0x10, 0x03, 0x00, 0x18, 0x02}, 34));
    EXPECT_EQ (host.wrenACurve.values, CurvePoints::defaults);
}

// A curve reply shows on the chosen model's graph: it is taken only while its own model is chosen and
// only from that model's port, and its points are kept on the graph (x 0..512, y 0..254) whatever bytes
// it carries.
TEST_F (ParserFixture, ACurveReplyIsTakenOnlyForTheChosenModelFromItsPortAndKeptOnTheGraph)
{
    using M = DeviceModel;
    struct Form
    {
        int model;
        std::vector<int> start; // from position 1
        int s;                  // where the points start
        bool secondGraph;       // the Wren A graph
        int otherChosen, otherPort;
    };
    const Form forms[] = {
        {M::heronC, {0, 0, 0x5D, 1, 5, 0x40, 0}, 8, false, M::heronA, M::heronA},
        {M::wrenB, {0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x25, 0x40}, 11, false, M::wrenA, M::wrenA},
        {M::wrenA, {0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 0x25, 0x40}, 11, true, M::wrenB, M::wrenB},
        {M::midge, {0x15, 0x35, 0x10, 0x03, 0x00, 0x18, 0x02}, 9, true, M::midgeTwo, M::midgeTwo},
        {M::midgeTwo, {0x17, 0x35, 0x10, 0x03, 0x00, 0x18, 0x02}, 9, true, M::midge, M::midge},
        {M::kestrel, {0x29, 0x35, 0x10, 0x03, 0x00, 0x19, 0x00}, 8, false, M::osprey, M::osprey},
        {M::osprey, {0x41, 0x00, 0x01, 0x00, 0x04, 0x01, 0x25}, 9, false, M::pipit, M::pipit},
        {M::pipit, {0x41, 0x00, 0x06, 0x00, 0x04, 0x01, 0x25}, 9, false, M::osprey, M::osprey},
    };

    for (auto& f : forms)
    {
        auto reply = message (f.start, (size_t)f.s + 25);
        for (int i = 0; i < 24; ++i)
            reply[(size_t)(f.s + i)] = (juce::uint8) ((i * 13 + 5) % 120);
        // The Part's reading of each pair, kept on the graph.
        CurvePoints expected;
        for (size_t k = 0; k < 12; ++k)
            expected.values[k] = juce::jlimit (0, k % 2 == 0 ? 512 : 254,
                                               reply[(size_t)f.s + 2 * k] + 128 * reply[(size_t)f.s + 2 * k + 1]);

        struct Case
        {
            const char* what;
            int chosen, port;
            bool taken;
        };
        const Case cases[] = {
            {"its model chosen, on its port", f.model, f.model, true},
            {"its model chosen, on another model's port", f.model, f.otherPort, false},
            {"another model chosen, on its port", f.otherChosen, f.model, false},
        };
        for (auto& c : cases)
        {
            SCOPED_TRACE (DeviceModel::keyOf (f.model) + "'s curve reply, " + c.what);
            host.key = DeviceModel::keyOf (c.chosen);
            host.portName = DeviceModel::firstPortOf (c.port, true);
            host.velocityCurve.values.fill (7);
            host.wrenACurve.values.fill (7);
            feed (reply);
            const auto& graph = f.secondGraph ? host.wrenACurve : host.velocityCurve;
            const auto& otherGraph = f.secondGraph ? host.velocityCurve : host.wrenACurve;
            CurvePoints untouched;
            untouched.values.fill (7);
            EXPECT_EQ (graph, c.taken ? expected : untouched);
            EXPECT_EQ (otherGraph, untouched);
        }
    }
}

TEST_F (ParserFixture, FlatHeronCurveUsesTheLevelOfTheLastDump)
{
    host.key = "HeronC";
    auto dump = message ({0, 0, 0x5D, 2, 0x4E, 0x43, 1, 0, 0x42, 0x6D, 0, 0}, 109);
    dump[106] = 127;
    feed (dump);
    feed (message ({0, 0, 0x5D, 1, 5, 0x40, 1}, 34));

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (host.velocityCurve.values[(size_t)(2 * i + 1)], 0);
}

TEST_F (ParserFixture, DumpDecodingEdgeCases)
{
    host.key = "Wren B";
    auto wrenB = message ({0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x42, 0x2C, 0}, 51);
    wrenB[18] = 1; // type 2: the command
    wrenB[21] = 4;
    feed (wrenB);
    EXPECT_EQ (host.wrenB[19], 4); // "Fast Forward", kept as the command number
    wrenB[21] = 9;
    feed (wrenB);
    EXPECT_EQ (host.wrenB[19], 1);

    host.key = "Wren A";
    host.wrenA[78] = 11;
    host.wrenA[140] = 2;
    auto wrenA = message ({0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 0x42, 0x6E, 0}, 123);
    wrenA[17] = 2; // neither MMC nor CC: neither the command nor the number is taken
    wrenA[18] = 3;
    feed (wrenA);
    EXPECT_EQ (host.wrenA[78], 11);
    EXPECT_EQ (host.wrenA[140], 2);
    wrenA[17] = 1;
    feed (wrenA);
    EXPECT_EQ (host.wrenA[78], 11);
    EXPECT_EQ (host.wrenA[140], 4);

    host.key = "Osprey";

    for (auto [wire, stored] : {std::pair<int, int>{1, 5}, {3, 3}})
    {
        auto osprey = message ({0x41, 0x00, 0x01, 0x00, 0x00, 0x00, 0x79}, 130);
        osprey[13] = (juce::uint8)wire;
        feed (osprey);
        EXPECT_EQ (host.osprey[5], stored);
    }
}

// The write sends one transport mode in all six records; a dump keeps each record's own mode byte.
TEST_F (ParserFixture, HeronDumpKeepsEachTransportRecordsModeByte)
{
    host.key = "HeronB";

    for (auto modes : {std::array<int, 6>{3, 1, 1, 1, 1, 1}, std::array<int, 6>{1, 2, 3, 0, 2, 1}})
    {
        auto dump = message ({0, 0, 0x5D, 2, 0x4E, 0x43, 1, 0, 0x42, 0x6D, 0, 0}, 109);
        for (size_t i = 0; i < 6; ++i)
            dump[39 + 6 * i] = (juce::uint8)modes[i];
        feed (dump);

        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (host.heronOf (DeviceModel::heronB)[64 + 4 * i], modes[(size_t)i]) << "record " << i;
    }
}

TEST_F (ParserFixture, PipitDumpSelectsThePipitBeforeTheRefresh)
{
    host.connect ("Pipit C MIDI In1");
    host.state.transferState = 1;
    feed (message ({0x41, 0x00, 0x03, 0x00, 0x00, 0x00, 0x35}, 54));
    EXPECT_EQ (host.selections, std::vector<int>{DeviceModel::pipit});
    EXPECT_EQ (host.state.transferState, 2);
    EXPECT_EQ (host.refreshes, 1);
}

TEST_F (ParserFixture, DumpsForPagesThatDoNotExistAreSkipped)
{
    host.onDemandPagesExist = false;
    host.state.transferState = 2;
    feed (message ({0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x42, 0x2C, 0}, 51));
    feed (message ({0x15, 0x35, 0x10, 0x01, 0x00, 0x65, 0x00}, 110));
    EXPECT_EQ (host.readAlerts(), 0);
    EXPECT_EQ (host.refreshes, 0);
}

namespace
{
struct Dump
{
    const char* owner;
    std::vector<int> start;
    size_t size;

    // The whole dump, its data all 5.
    SysExBytes bytes() const
    {
        auto dump = message (start, size);
        std::fill (dump.begin() + 1 + (long)start.size(), dump.end() - 1, (juce::uint8)5);
        return dump;
    }
};

const Dump kestrelPitchBend{"Kestrel", {0x29, 0x35, 0x10, 0x0F, 0, 0x05, 0}, 14};
const Dump kestrelSettings{"Kestrel", {0x29, 0x35, 0x10, 0, 0, 0x03, 0x08}, 1036};
const Dump kestrelScenes{"Kestrel", {0x29, 0x35, 0x10, 0x0E, 0, 0, 0}, 939};
const Dump ibisSettings{"Ibis Series", {0, 0, 0x5D, 1, 0, 0x43, 4}, 588};
const Dump pipitSettings{"Pipit", {0x41, 0x00, 0x03, 0x00, 0x00, 0x00, 0x35}, 54};

juce::MemoryBlock allStores (FakeLinkHost& host)
{
    juce::MemoryBlock all;
    const auto add = [&all] (const auto& bytes) { all.append (bytes.data(), bytes.size()); };
    add (host.wrenB.bytes), add (host.wrenA.bytes), add (host.ibis.bytes);
    for (int id = DeviceModel::heronA; id <= DeviceModel::heronD; ++id)
        add (host.heronOf (id).bytes);
    add (host.midge.bytes), add (host.midgeTwo.bytes), add (host.osprey.bytes), add (host.pipit.bytes);
    add (host.kestrel.settingsBuffer), add (host.kestrel.colourBlock), add (host.kestrel.pitchBendRange);
    return all;
}
} // namespace

// Every settings reply for a model other than the chosen one, arriving on the chosen model's port (or on
// none), changes no store and shows nothing in any transfer state; the same reply for its own model fills
// its store.
TEST_F (ParserFixture, ADumpForAnotherModelChangesNothing)
{
    const Dump dumps[] = {
        {"Midge", {0x15, 0x35, 0x10, 0x01, 0x00, 0x65, 0x00}, 110},
        {"Midge+", {0x17, 0x35, 0x10, 0x01, 0x00, 0x65, 0x00}, 110},
        ibisSettings,
        {"Wren A", {0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 0x42, 0x01}, 14},
        {"Wren A", {0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 0x42, 0x6E}, 123},
        {"Wren B", {0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x42, 0x2C}, 51},
        {"HeronB", {0, 0, 0x5D, 2, 0x4E, 0x43, 1, 0, 0x42, 0x6D}, 109},
        kestrelSettings,
        kestrelScenes,
        kestrelPitchBend,
        {"Osprey", {0x41, 0x00, 0x01, 0x00, 0x00, 0x00, 0x79}, 130},
        pipitSettings,
    };

    struct Chosen
    {
        const char* key;
        const char* port; // the chosen model's own input port
    };

    const Chosen chosenModels[] = {
        {"Osprey", "Osprey B IN1"}, {"Pipit", "Pipit B MIDI In1"},    {"Midge+", "Midge+"},     {"Wren B", "Wren B"},
        {"HeronA", "HeronA"},       {"Kestrel", "Kestrel B MIDI In"}, {"Ibis Series", "Ibis+"}, {"", ""},
    };

    for (auto& d : dumps)
    {
        const auto dump = d.bytes();

        for (auto& chosen : chosenModels)
        {
            if (DeviceModel::idOfKey (chosen.key) == DeviceModel::idOfKey (d.owner) ||
                (DeviceModel::isHeron (DeviceModel::idOfKey (chosen.key)) &&
                 juce::String (d.owner).startsWith ("Heron")))
                continue;

            for (int transferState : {0, 1, 2})
            {
                SCOPED_TRACE (juce::String (d.owner) + " dump while " + chosen.key + " is chosen, on port \"" +
                              chosen.port + "\", transfer state " + juce::String (transferState));
                host.key = chosen.key;
                host.portName = chosen.port;
                host.state.transferState = transferState;
                host.alerts.clear();
                host.selections.clear();
                host.sceneSelections.clear();
                host.sent.clear();
                host.refreshes = 0;
                const auto before = allStores (host);
                feed (dump);
                EXPECT_TRUE (allStores (host) == before);
                EXPECT_EQ (host.alerts.size(), 0u);
                EXPECT_EQ (host.refreshes, 0);
                EXPECT_TRUE (host.selections.empty());
                EXPECT_TRUE (host.sceneSelections.empty());
                EXPECT_TRUE (host.sent.empty());
                EXPECT_EQ (host.state.transferState, transferState);
            }
        }

        SCOPED_TRACE (juce::String (d.owner) + " dump while it is chosen");
        host.key = d.owner;
        host.portName = {};
        const auto before = allStores (host);
        feed (dump);
        EXPECT_FALSE (allStores (host) == before);
    }
}

// The Kestrel, Pipit and Ibis are chosen by their own replies: on their own port, before their model is
// chosen, a reply fills its store, and the first read's dump (or the Ibis model code) after the connection
// chooses the model. Once the user chose another model meanwhile, the reply is kept and chooses nothing.
TEST_F (ParserFixture, AReplyOnItsOwnPortIsTakenBeforeItsModelIsChosen)
{
    const SysExBytes ibisModelCode = message ({0x00, 0x01, 0x71, 0x7F, 'W', 'B', 'J', '0', '1'}, 32);

    struct Case
    {
        const char* port;
        SysExBytes reply;
        int chooses;    // 0: chooses nothing
        bool fills;     // the family's store changes
        int stateAfter; // the transfer state, from 1, when it is the connection's reply
    };

    const Case cases[] = {
        {"Kestrel B MIDI In", kestrelPitchBend.bytes(), 0, true, 1},
        {"KestrelI", kestrelSettings.bytes(), DeviceModel::kestrel, true, 2},
        {"Kestrel D MIDI In", kestrelScenes.bytes(), 0, true, 1},
        {"Pipit B MIDI In1", pipitSettings.bytes(), DeviceModel::pipit, true, 2},
        {"Pipit A", pipitSettings.bytes(), DeviceModel::pipit, true, 2},
        {"Ibis+", ibisModelCode, DeviceModel::ibisSeries, false, 1},
        {"Ibis", ibisSettings.bytes(), 0, true, 1},
    };

    for (bool userChoseOsprey : {false, true})
    {
        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.port) + (userChoseOsprey ? " after the user chose the Osprey" : ""));
            host.key = {};
            host.connect (c.port);
            if (userChoseOsprey)
                host.key = "Osprey";
            host.state.transferState = 1;
            host.pipit.bytes.fill (0);
            host.ibis.bytes.fill (0);
            host.kestrel.reset();
            host.refreshes = 0;
            const auto before = allStores (host);
            feed (c.reply);
            EXPECT_EQ (allStores (host) != before, c.fills);
            // Only the dump that chose its model shows on a page; one kept for a model not shown refreshes none.
            EXPECT_EQ (host.refreshes, c.chooses != 0 && c.fills && !userChoseOsprey ? 1 : 0);
            EXPECT_EQ (host.selections,
                       c.chooses == 0 || userChoseOsprey ? std::vector<int>{} : std::vector<int>{c.chooses});
            EXPECT_EQ (host.key, userChoseOsprey ? "Osprey" : DeviceModel::keyOf (c.chooses));
            EXPECT_EQ (host.state.transferState, userChoseOsprey ? 1 : c.stateAfter);
        }
    }
}

TEST_F (ParserFixture, AShortMessageIsDroppedAloneInItsBatch)
{
    host.key = "Wren B";
    host.state.transferState = 2;
    host.wrenB[0] = 42;
    auto cut = message ({0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x42, 0x2C, 0, 9, 9}, 30);

    parser.handleBatch ({bytes ({0xF0}), cut, bytes ({}), wrenBAck, bytes ({0x90, 0x3C, 0x64})});
    EXPECT_EQ (host.wrenB[0], 42);
    EXPECT_EQ (host.readAlerts(), 0);
    EXPECT_EQ (host.sentAlerts(), 1);
}

TEST_F (ParserFixture, HandshakesAreAnsweredOnlyWithAnOutput)
{
    const auto wrenBHello = message ({0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x41}, 11);
    const auto heronHello = message ({0, 0, 0x5D, 2, 0x4E, 0x43, 1, 0, 0x41}, 11);
    feed (wrenBHello);
    feed (heronHello);
    EXPECT_EQ (host.sent,
               (std::vector<SysExBytes>{LinkMessages::handshakeAnswer (3), LinkMessages::handshakeAnswer (1)}));

    host.outputOpen = false;
    feed (wrenBHello);
    EXPECT_EQ (host.sent.size(), 2u);
}

TEST_F (ParserFixture, FamilyQueryReplyGivesTheSerial)
{
    auto reply = message ({0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 5, 1, 0, 9, 'S', 'N', ' ', '4', '2', 0x7F}, 46);
    feed (reply);
    EXPECT_EQ (host.state.deviceSerial, "SN42");
}
