/*
 * Tests CurveApply, which turns a chosen preset into a write to a model's settings store and into
 * framed messages, with SettingsStores as the shared state. Each case writes first with
 * writeToPage and then builds messages from the same stores, so the messages carry what the write
 * left there. A framed message is its payload plus one byte at each end. Other tests check the
 * read request for each model and which sampled column a velocity table's last entry takes.
 */
#include "Curves/CurveApply.h"
#include "CurveModels.h"

#include "Link/LinkMessages.h"
#include "Pages/Heron/Model/HeronBlock.h"
#include "Pages/Kestrel/Model/KestrelSettings.h"
#include "Pages/Midge/Model/MidgeBlock.h"
#include "Pages/MidgeTwo/Model/MidgeTwoBlock.h"
#include "Pages/Osprey/Model/OspreyBlock.h"
#include "Pages/Pipit/Model/PipitBlock.h"
#include "Pages/WrenA/Model/WrenABlock.h"
#include "Pages/WrenB/Model/WrenBBlock.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// Every family's store, as the link keeps them.
struct Pages : SettingsStores
{
    // Bound in member initialisers, which run after the SettingsStores base is built, so each
    // reference names a store the base already holds.
    WrenBBlock& wrenB = get<WrenBBlock>();
    WrenABlock& wrenA = get<WrenABlock>();
    HeronBlock& heron = get<HeronBlock>();
    MidgeBlock& midge = get<MidgeBlock>();
    MidgeTwoBlock& midgeTwo = get<MidgeTwoBlock>();
    KestrelSettings& kestrel = get<KestrelSettings>();
    OspreyBlock& osprey = get<OspreyBlock>();
    PipitBlock& pipit = get<PipitBlock>();

    // Hands the plain base to CurveApply, which takes SettingsStores rather than Pages.
    SettingsStores& blocks() { return *this; }
};

// Payload byte k of a framed message.
int at (const SysExBytes& m, size_t k)
{
    // Skips the frame's opening byte, so k = 0 is the first payload byte.
    return m.at (k + 1);
}
} // namespace

// A case expects messages exactly when writeToPage reports a write; its check then reads the page
// bytes and message bytes that mark the preset.
TEST (CurveApply, WritesThePageAndSendsTheModelsMessagesInOrder)
{
    struct Case
    {
        const char* name;
        M::Model model;
        const char* pid;
        int preset;
        std::vector<size_t> payloadSizes;
        std::function<void (Pages&, const std::vector<SysExBytes>&)> check;
    };

    CurvePoints curve, wrenACurve;
    curve.values[1] = 100; // the flat line of the fixed preset lies at level 77
    // Read as pairs, it runs from (0, 10) to (512, 60); only messages takes this second curve, and
    // the Wren A and Midge+ expectations come from its levels.
    wrenACurve.values = {0, 10, 100, 20, 200, 30, 300, 40, 400, 50, 512, 60};

    const Case cases[] = {
        {"Heron A fixed",
         M::heronAC,
         "",
         4,
         {159},
         [&] (Pages& p, auto& sent)
         {
             // The page keeps the stored code, not the preset number: on Heron A/C code 2 is
             // preset 4, as in CurveChoice's table.
             EXPECT_EQ (p.heron[3], 2);
             EXPECT_EQ (at (sent[0], 6), 1);
             EXPECT_EQ (at (sent[0], 9), 100); // the stored points, y0 low byte
             EXPECT_EQ (at (sent[0], 31), 77); // the flat table, entry 127 first
             EXPECT_EQ (at (sent[0], 158), 77);
         }},
        {"Heron D soft",
         M::heronD,
         "",
         2,
         {159},
         [] (Pages& p, auto& sent)
         {
             // Heron D settings live in a store selected by model, so p.heron would not show this
             // write.
             EXPECT_EQ (p.get<HeronBlock> (DeviceModel::heronD)[3], 2); // the Heron D keeps its own store
             EXPECT_EQ (at (sent[0], 6), 1);
             // For the soft preset, no points and no table are sent: every byte from 7 through 158
             // is zero.
             for (size_t k = 7; k < 159; ++k)
                 ASSERT_EQ (at (sent[0], k), 0) << k;
         }},
        {"Kestrel fixed",
         M::kestrelAC,
         "6daa",
         4,
         {160},
         [] (Pages& p, auto& sent)
         {
             // Kestrel A/C stores code 1 for preset 4, and the product id also changes the
             // message's first byte.
             EXPECT_EQ (p.kestrel.get (KestrelSettings::velocityCurveByte), 1);
             EXPECT_EQ (at (sent[0], 0), 0x2A);
             EXPECT_EQ (at (sent[0], 7), 1);
         }},
        {"Kestrel D custom",
         M::kestrelD,
         "6dbd",
         5,
         {160},
         [] (Pages& p, auto& sent)
         {
             EXPECT_EQ (p.kestrel.get (KestrelSettings::velocityCurveByte), 4);
             EXPECT_EQ (at (sent[0], 0), 0x3D);
             EXPECT_EQ (at (sent[0], 7), 4);
         }},
        {"Osprey fixed",
         M::osprey,
         "6dcb",
         4,
         {128},
         [] (Pages& p, auto& sent)
         {
             // Osprey's code equals its preset, and byte 120 holds the fixed level taken from
             // curve.values[1].
             EXPECT_EQ (p.osprey[74], 4);
             EXPECT_EQ (p.osprey[120], 77);
             EXPECT_EQ (at (sent[0], 2), 2);
             EXPECT_EQ (at (sent[0], 4), 1);        // the settings write
             // The message carries the page from payload byte 7, so page byte 120 arrives at
             // payload byte 127.
             EXPECT_EQ (at (sent[0], 7 + 120), 77); // carrying the level
         }},
        {"Pipit first",
         M::pipit,
         "6de1",
         1,
         {160},
         [] (Pages& p, auto& sent)
         {
             // Pipit stores code 0 for preset 1; this case and the next differ in both product id
             // and preset, and their messages differ in length and in byte 2.
             EXPECT_EQ (p.pipit[31], 0);
             EXPECT_EQ (at (sent[0], 2), 4);
             EXPECT_EQ (at (sent[0], 7), 0);
         }},
        {"Pipit fixed",
         M::pipit,
         "",
         4,
         {52},
         [] (Pages& p, auto& sent)
         {
             EXPECT_EQ (p.pipit[31], 3);
             EXPECT_EQ (p.pipit[32], 77);
             EXPECT_EQ (at (sent[0], 2), 6);
         }},
        {"Wren B soft",
         M::wrenB,
         "",
         2,
         {49},
         [] (Pages& p, auto& sent)
         {
             EXPECT_EQ (p.wrenB[45], 1);
             EXPECT_EQ (at (sent[0], 43), 1);
         }},
        {"Wren B custom",
         M::wrenB,
         "",
         5,
         {49, 138, 34},
         [] (Pages& p, auto& sent)
         {
             // A custom preset on the Wren B adds two messages after the 49-byte settings one.
             EXPECT_EQ (p.wrenB[45], 4);
             EXPECT_EQ (at (sent[1], 8), 5);
             EXPECT_EQ (at (sent[2], 8), 0x26);
         }},
        {"Wren A custom",
         M::wrenA,
         "",
         5,
         {121, 266, 34},
         [] (Pages& p, auto& sent)
         {
             EXPECT_EQ (p.wrenA[0], 4);
             EXPECT_EQ (at (sent[0], 36), 4);
             // The last level of the second curve is 60: 60 / 2 = 30, and 127 - 30 = 97.
             EXPECT_EQ (at (sent[1], 10), 127 - 60 / 2); // entry 255: the last point's level
             // For the value 10 the quotient by 128 is 0, and the next byte holds 10 itself.
             EXPECT_EQ (at (sent[2], 11), 10 / 128);
             EXPECT_EQ (at (sent[2], 12), 10); // the second graph's points
         }},
        {"Midge first",
         M::midge,
         "",
         1,
         {103},
         [] (Pages& p, auto& sent)
         {
             EXPECT_EQ (p.midge[1], 0);
             EXPECT_EQ (at (sent[0], 8), 0);
         }},
        {"Midge+ custom",
         M::midgeTwo,
         "",
         5,
         {288},
         [] (Pages& p, auto& sent)
         {
             EXPECT_EQ (p.midgeTwo[1], 1);
             EXPECT_EQ (at (sent[0], 0), 0x17);
             // 127 - 10 / 2 = 122, the same halved, inverted level as the Wren A table, placed at
             // the message's end.
             EXPECT_EQ (at (sent[0], 287), 127 - 10 / 2); // entry 0 goes last
         }},
        {"Midge has no fixed preset", M::midge, "", 4, {}, [] (Pages& p, auto&) { EXPECT_EQ (p.midge[1], 99); }},
        {"Ibis has no curve", M::none, "", 1, {}, [] (Pages&, auto&) {}},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Pages pages;
        // Preloaded so that a case that writes nothing, such as Midge's missing fixed preset,
        // still shows 99.
        pages.midge[1] = 99;
        pages.midge[9] = 5;
        const bool written = CurveApply::writeToPage (c.model, c.preset, pages.blocks(), curve);
        EXPECT_EQ (written, !c.payloadSizes.empty());
        // Built after the write, so message bytes copied from the page reflect the new code and
        // level.
        const auto sent = CurveApply::messages (c.model, c.preset, c.pid, pages.blocks(), curve, wrenACurve);
        ASSERT_EQ (sent.size(), c.payloadSizes.size());

        // One framing byte at each end makes each message two bytes longer than its payload.
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_EQ (sent[i].size(), c.payloadSizes[i] + 2) << "message " << i;

        c.check (pages, sent);
    }
}

TEST (CurveApply, UnknownModelWritesAndSendsNothing)
{
    CurvePoints curve;
    SettingsStores stores;
    // Without a model, nothing is written and no message is built, even when both curves are the
    // same.
    EXPECT_FALSE (CurveApply::writeToPage (M::none, 2, stores, curve));
    EXPECT_TRUE (CurveApply::messages (M::none, 2, "", stores, curve, curve).empty());
}

TEST (CurveApply, ReadRequestPerModel)
{
    struct Case
    {
        const char* key;
        const char* pid;
        std::vector<int> payload; // empty: no request
    };
    const Case cases[] = {
        {"Wren B", "", {0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x25, 0x15}},
        {"HeronC", "", {0, 0, 0x5D, 1, 5}},
        {"Midge ", "", {0x15, 0x35, 0, 3, 0, 0, 0}},
        {"Kestrel", "6dab", {0x2B, 0x35, 0, 3, 0, 0, 0}},
        {"Kestrel", "", {0x3D, 0x35, 0, 3, 0, 0, 0}},
        {"Osprey", "6dca", {1, 0, 1, 0, 4, 0, 0}},
        {"Pipit", "6de2", {1, 0, 6, 0, 4, 0, 0}},
        {"Ibis Series", "6d3c", {}},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        // The model comes from the key and product id, so the same key gives a different request
        // under another id, as with the two Kestrel cases.
        const auto request = CurveApply::readRequest (CurveChoice::modelOf (c.key, c.pid), c.pid);
        ASSERT_EQ (request.has_value(), !c.payload.empty());

        if (request)
        {
            // Drops the framing byte at each end, leaving only the payload to compare.
            EXPECT_EQ (std::vector<int> (request->begin() + 1, request->end() - 1), c.payload);
        }
    }
}

TEST (CurveApply, TheWrenBEndsItsVelocitiesOnTheFinalColumn)
{
    // A curve that climbs steeply into its last point, so that the final two columns differ.
    CurvePoints curve;
    curve.values = {0, 240, 110, 219, 220, 219, 320, 150, 480, 0, 512, 254};
    const auto table = CurveGeometry::sampleTable (CurveGeometry::shownPoints (curve, false));
    // Unless the halved columns 510 and 511 differ, the expectations below could not tell which
    // column a model uses.
    ASSERT_NE (table[510] / 2, table[511] / 2) << table[510] << " " << table[511];

    struct Case
    {
        const char* name;
        CurveChoice::Model model;
        size_t lastColumn;
    };
    const Case cases[] = {{"Wren B", M::wrenB, 511},      {"Heron", M::heronAC, 510},
                          {"Kestrel", M::kestrelAC, 510}, {"Kestrel 6dbd", M::kestrelD, 510},
                          {"Osprey", M::osprey, 510},     {"Pipit", M::pipit, 510}};
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto velocities = CurveApply::velocityTable (c.model, CurveChoice::customPreset, curve, curve);
        ASSERT_EQ (velocities.size(), 128u);
        // Entry 127 inverts one halved column: column 511 for the Wren B, column 510 for every
        // other model here.
        EXPECT_EQ (velocities[127], 127 - table[c.lastColumn] / 2);
        // Entry 126 averages four columns, then halves: a sum divided by 8 equals the mean divided
        // by 2, taken away from 127.
        EXPECT_EQ (velocities[126], 127 - (table[504] + table[505] + table[506] + table[507]) / 8);
    }
}
