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
#include "TestRandom.h"
#include "public/utils/DebugOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Random and mutated messages for every selected model: nothing may crash, read out of bounds
// (run under the sanitizers), or make the link send a byte of 0x80 or more inside a message.
namespace
{
using Family = EmulatedController::Family;

// Real replies of every family, the seeds for mutation.
std::vector<SysExBytes> corpus()
{
    std::vector<SysExBytes> seeds;

    const std::pair<Family, std::vector<SysExBytes>> requests[] = {
        {Family::wrenB,
         {LinkMessages::familyQuery (3), LinkMessages::heronWrenReadRequest (3), WrenBFamily::write ({})}},
        {Family::wrenA,
         {LinkMessages::heronWrenReadRequest (4), WrenAFamily::write ({}), WrenAFamily::shutdownWrite ({})}},
        {Family::heron,
         {LinkMessages::familyQuery (1), LinkMessages::heronWrenReadRequest (1), HeronFamily::write ({})}},
        {Family::ibis, {LinkMessages::ibisIdentityQuery(), LinkMessages::ibisReadRequest(), IbisFamily::write ({})}},
        {Family::midge, {LinkMessages::midgeReadRequest (0x15), MidgeFamily::write ({})}},
        {Family::midgeTwo, {LinkMessages::midgeReadRequest (0x17), MidgeTwoFamily::write ({})}},
        {Family::kestrel,
         {LinkMessages::kestrelQuery (0x29), LinkMessages::kestrelPitchBendRead (0x29),
          LinkMessages::kestrelSettingsRead (0x29), LinkMessages::kestrelColourRead (0x29),
          KestrelFamily::settingsWrite ({}, 0x29)}},
        {Family::osprey,
         {LinkMessages::pipitOspreyReadRequest (1), OspreyFamily::write ({}, 1),
          LinkMessages::writeConfirmRequest (1)}},
        {Family::pipit,
         {LinkMessages::pipitOspreyReadRequest (3), PipitFamily::write ({}, 3), LinkMessages::writeConfirmRequest (3)}},
    };

    for (auto& [family, messages] : requests)
    {
        EmulatedController controller (family);
        controller.receive (LinkMessages::identityRequest());

        for (auto& m : messages)
            controller.receive (m);

        for (auto& r : controller.takeReplies())
            seeds.push_back (r);

        controller.setFault (EmulatedController::Fault::oldFirmware);
        seeds.push_back (controller.settingsDump());
    }

    auto withZeros = [] (std::vector<int> start, size_t size)
    {
        SysExBytes m (size, 0);
        m[0] = 0xF0;

        for (size_t i = 0; i < start.size() && i + 1 < size; ++i)
            m[i + 1] = (juce::uint8)start[i];

        m.back() = 0xF7;
        return m;
    };

    // Curve replies and handshakes, which no read brings.
    seeds.push_back (withZeros ({0, 0, 0x5D, 1, 5, 0x40, 1}, 34));
    seeds.push_back (withZeros ({0, 0, 0x5D, 1, 5, 0x40, 0}, 34));
    seeds.push_back (withZeros ({0, 0, 0x5D, 1, 6, 0x40, 1}, 9));
    seeds.push_back (withZeros ({0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x25, 0x40}, 37));
    seeds.push_back (withZeros ({0x15, 0x35, 0x10, 0x03, 0, 0x18, 0x02}, 34));
    seeds.push_back (withZeros ({0x29, 0x35, 0x10, 0x03, 0, 0x19, 0x01}, 162));
    seeds.push_back (withZeros ({0x29, 0x35, 0x10, 0x03, 0, 0x19, 0x00, 0x03}, 34));
    seeds.push_back (withZeros ({0x41, 0, 1, 0, 4, 1, 0x25, 4}, 34));
    seeds.push_back (withZeros ({0x41, 0, 3, 0, 4, 1, 0x25, 3}, 34));
    seeds.push_back (withZeros ({0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x41}, 11));
    seeds.push_back (withZeros ({0, 0, 0x5D, 2, 0x4E, 0x43, 1, 0, 0x41}, 11));
    seeds.push_back (withZeros ({0, 0, 0x5D, 1, 0x4E, 0x43, 1, 0, 0x05, 0x10, 0x40}, 13));
    return seeds;
}

SysExBytes mutate (const SysExBytes& seed, TestRandom& random)
{
    auto m = seed;
    const int kind = random.nextInt (6);

    if (kind == 0 || m.empty()) // entirely random bytes of any length
    {
        m.resize ((size_t)random.nextInt (random.nextBool() ? 16 : 1200));

        for (auto& b : m)
            b = (juce::uint8)random.nextInt (256);

        if (!m.empty() && random.nextBool())
            m[0] = 0xF0;

        return m;
    }

    if (kind == 1) // truncated
    {
        m.resize ((size_t)random.nextInt ((int)m.size() + 1));
        return m;
    }

    if (kind == 2) // extended with noise
    {
        const int extra = 1 + random.nextInt (64);

        for (int i = 0; i < extra; ++i)
            m.push_back ((juce::uint8)random.nextInt (256));

        return m;
    }

    // a few bytes changed, often to values that matter to the patterns
    static constexpr juce::uint8 interesting[] = {0x00, 0x01, 0x02, 0x03, 0x08, 0x0E, 0x0F, 0x10, 0x35, 0x41,
                                                  0x42, 0x45, 0x5D, 0x7E, 0x7F, 0x80, 0xF0, 0xF7, 0xFF};
    const int changes = 1 + random.nextInt (kind == 5 ? 32 : 4);

    for (int i = 0; i < changes; ++i)
    {
        auto& b = m[(size_t)random.nextInt ((int)m.size())];
        b = random.nextBool() ? interesting[random.nextInt ((int)std::size (interesting))]
                              : (juce::uint8)random.nextInt (256);
    }

    return m;
}

int messageCount()
{
    if (auto* text = std::getenv ("KORVALIS_FUZZ_MESSAGES"))
        return juce::jmax (1, juce::String (text).getIntValue());

    return 20000;
}

const char* const modelKeys[] = {"Not Connected", "Wren B", "Wren A", "HeronA",  "HeronB", "HeronC", "HeronD",
                                 "Ibis Series",   "Midge",  "Midge+", "Kestrel", "Osprey", "Pipit"};
} // namespace

TEST (ParserFuzz, SeededRandomAndMutatedMessages)
{
    const auto seeds = corpus();
    ASSERT_GT (seeds.size(), 40u);

    const int total = messageCount();
    const int perModel = juce::jmax (1, total / (int)std::size (modelKeys));
    ScopedDebugCapture quiet;

    for (size_t k = 0; k < std::size (modelKeys); ++k)
    {
        TestRandom random (0x5EED + (unsigned)k);
        FakeLinkHost host (modelKeys[k]);
        host.state.devicePidText = random.nextBool() ? "6dab" : "6de1";
        IncomingMessageParser parser (host);
        size_t alertsShown = 0;

        for (int n = 0; n < perModel; ++n)
        {
            host.outputOpen = random.nextInt (8) != 0;
            host.onDemandPagesExist = random.nextInt (8) != 0;
            // Now and then the user presses Read: the dumps that follow are announced, kept or shown.
            if (random.nextInt (16) == 0)
                host.state.transferState = 2;
            // Mostly the chosen model's own port; now and then an Ibis's or any model's. With no model
            // chosen there is no own port: any model's stands in, so its dumps are kept for its page.
            const int port = random.nextInt (4);
            host.portName = port == 0 ? juce::String ("Ibis")
                            : port == 1 || k == 0
                                ? DeviceModel::firstPortOf (1 + random.nextInt (DeviceModel::modelCount), true)
                                : juce::String();

            // Now and then a batch; a bad message in it must not stop the rest.
            std::vector<SysExBytes> batch;
            const int batchSize = random.nextInt (10) == 0 ? 2 + random.nextInt (4) : 1;

            for (int i = 0; i < batchSize; ++i)
                batch.push_back (mutate (seeds[(size_t)random.nextInt ((int)seeds.size())], random));

            parser.handleBatch (batch);

            for (auto& sent : host.sent)
            {
                ASSERT_GE (sent.size(), 2u);

                for (size_t i = 1; i + 1 < sent.size(); ++i)
                    ASSERT_LT (sent[i], 0x80);
            }

            ASSERT_TRUE (host.state.transferState >= 0 && host.state.transferState <= 2);
            alertsShown += host.alerts.size();
            host.sent.clear();
            host.alerts.clear();

            if (n % 512 == 0)
                quiet.clear();
        }

        // The mutations must reach the decoders and alerts, not only the pattern tests: a dump taken is shown
        // on the chosen page or kept for its own.
        int kept = 0;
        for (auto* family : Families::all())
            for (int id = family->firstModel; id <= family->lastModel; ++id)
                kept += host.stores.of (id)->revision;
        if (perModel >= 1000)
        {
            EXPECT_GT (host.refreshes + kept, perModel / 100) << modelKeys[k];
            EXPECT_GT (alertsShown, (size_t)perModel / 1000) << modelKeys[k];
        }
    }
}
