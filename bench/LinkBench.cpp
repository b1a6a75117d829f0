/*
 * Benchmarks each controller family's settings write and dump parsing against a stand-alone host.
 * QuietHost chooses a model by key, learns its input port, and answers every outgoing effect
 * (sends, alerts, page updates) by counting it in events. The families table pairs each key with a
 * builder that reads that family's block from the host's stores, and with a dump made by dumpOf.
 * The registered initialiser runs during static initialisation and adds a BuildWrite and a
 * ParseDump benchmark for each entry, named after its key.
 */
#include "Link/IncomingMessageParser.h"
#include "Pages/Heron/Model/HeronFamily.h"
#include "Pages/Ibis/Model/IbisFamily.h"
#include "Pages/Kestrel/Model/KestrelFamily.h"
#include "Pages/Midge/Model/MidgeFamily.h"
#include "Pages/MidgeTwo/Model/MidgeTwoFamily.h"
#include "Pages/Osprey/Model/OspreyFamily.h"
#include "Pages/Pipit/Model/PipitFamily.h"
#include "Pages/WrenA/Model/WrenAFamily.h"
#include "Pages/WrenB/Model/WrenBFamily.h"
#include "Link/LinkMessages.h"
#include "public/utils/DebugOutput.h"

#include <benchmark/benchmark.h>

#include <functional>

// Building each family's settings write and parsing each family's dump, per message and per byte.
namespace
{

class QuietHost : public LinkHost
{
public:
    explicit QuietHost (const juce::String& modelKey)
    {
        // The model must be chosen first, because inputPortName derives the port from choice.id(),
        // and the next line reads that port.
        choice.chooseByUser (DeviceModel::idOfKey (modelKey));
        portModel = DeviceModel::idOfInputPort (inputPortName());
    }

    LinkState state;
    ModelChoice choice;
    SettingsStores stores;
    CurvePoints curve, wrenACurve;
    // Counts every send, alert and page call, so that parseDump can decide when to empty its
    // captured output.
    int events = 0;

    LinkState& linkState() override { return state; }
    ModelChoice& modelChoice() override { return choice; }
    const ModelChoice& modelChoice() const override { return choice; }
    // The chosen model's controller, on its own port.
    juce::String inputPortName() const override { return DeviceModel::firstPortOf (choice.id(), true); }
    // Learned once, as the program learns it when the port opens.
    int inputPortModel() const override { return portModel; }
    bool isOutputOpen() const override { return false; }
    void sendMessage (const SysExBytes&) override { ++events; }
    void showAlert (UserPrompts::Icon, const juce::String&, const juce::String&) override { ++events; }
    void postFirmwareTooOldAlert() override { ++events; }
    void refreshPageFromData() override { ++events; }
    CurvePoints& velocityCurvePoints() override { return curve; }
    CurvePoints& wrenACurvePoints() override { return wrenACurve; }
    // Any index gets the same AllPages object, which stands for every model's page.
    LinkedPage* pageOf (int) override { return &pages; }
    SettingsStores& settingsStores() override { return stores; }

private:
    // Every model's page at once.
    struct AllPages : LinkedPage
    {
        explicit AllPages (QuietHost& h) : host (h) {}
        void refreshPageFromData() override {}
        void selectScene (int) override { ++host.events; }
        void setModelCode (const juce::String&) override { ++host.events; }
        QuietHost& host;
    } pages{*this};
    // Stays notConnected only until the constructor learns the port's model.
    int portModel = DeviceModel::notConnected;
};

// A settings dump as the controller sends it: its header, zeros, F7.
SysExBytes dumpOf (std::initializer_list<int> header, size_t wholeSize)
{
    // wholeSize includes the leading F0 and the trailing F7, so it must be at least the header's
    // count plus two. For example, an 11-byte header at size 51 leaves 38 zeros.
    SysExBytes m (wholeSize, 0);
    m[0] = 0xF0;
    size_t i = 1;

    for (auto b : header)
        m[i++] = (juce::uint8)b;

    m.back() = 0xF7;
    return m;
}

struct FamilyBench
{
    const char* key;
    // The builder takes the host, so the write is built from that host's current stores.
    std::function<SysExBytes (QuietHost&)> build;
    SysExBytes dump;
};

// Each key is passed to DeviceModel::idOfKey by QuietHost, and the benchmark names are built from
// it.
const FamilyBench families[] = {
    {"Wren B", [] (QuietHost& h) { return WrenBFamily::write (h.stores.get<WrenBBlock>()); },
     dumpOf ({0, 0, 0x5D, 3, 0x4E, 0x43, 1, 0, 0x42, 0x2C, 0}, 51)},
    {"Wren A", [] (QuietHost& h) { return WrenAFamily::write (h.stores.get<WrenABlock>()); },
     dumpOf ({0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 0x42, 0x6E, 0}, 123)},
    {"HeronA", [] (QuietHost& h) { return HeronFamily::write (h.stores.get<HeronBlock>()); },
     dumpOf ({0, 0, 0x5D, 2, 0x4E, 0x43, 1, 0, 0x42, 0x6D, 0, 0}, 109)},
    {"Ibis Series", [] (QuietHost& h) { return IbisFamily::write (h.stores.get<IbisBlock>()); },
     dumpOf ({0, 0, 0x5D, 1, 0, 0x43, 0x04}, 588)},
    {"Midge", [] (QuietHost& h) { return MidgeFamily::write (h.stores.get<MidgeBlock>()); },
     dumpOf ({0x15, 0x35, 0x10, 0x01, 0, 0x65, 0}, 110)},
    {"Midge+", [] (QuietHost& h) { return MidgeTwoFamily::write (h.stores.get<MidgeTwoBlock>()); },
     dumpOf ({0x17, 0x35, 0x10, 0x01, 0, 0x65, 0}, 110)},
    {"Kestrel", [] (QuietHost& h) { return KestrelFamily::settingsWrite (h.stores.get<KestrelSettings>(), 0x29); },
     dumpOf ({0x29, 0x35, 0x10, 0x00, 0, 0x03, 0x08}, 1036)},
    {"Osprey", [] (QuietHost& h) { return OspreyFamily::write (h.stores.get<OspreyBlock>(), 0x01); },
     dumpOf ({0x41, 0, 1, 0, 0, 0, 0x79}, 130)},
    {"Pipit", [] (QuietHost& h) { return PipitFamily::write (h.stores.get<PipitBlock>(), 0x03); },
     dumpOf ({0x41, 0, 3, 0, 0, 0, 0x35}, 54)},
};

void buildWrite (benchmark::State& state, const FamilyBench& f)
{
    // The host is built outside the timed loop, so only the building of the message is measured.
    QuietHost host (f.key);
    size_t bytes = 0;

    for (auto _ : state)
    {
        auto m = f.build (host);
        // Keeps the last message's size, which the counters below treat as the size of every
        // iteration's message.
        bytes = m.size();
        benchmark::DoNotOptimize (m.data());
    }

    state.SetBytesProcessed ((int64_t)(state.iterations() * bytes));
    state.counters["bytes"] = (double)bytes;
    // kIsRate turns the byte total into bytes per second, and kInvert flips it to seconds per
    // byte. For example, 1,000,000 writes of 51 bytes in 0.1 s give 5.1e8 bytes/s, reported as
    // about 2 ns per byte.
    state.counters["ns/byte"] = benchmark::Counter ((double)(state.iterations() * bytes),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void parseDump (benchmark::State& state, const FamilyBench& f)
{
    QuietHost host (f.key);
    IncomingMessageParser parser (host);
    const auto& dump = f.dump;
    ScopedDebugCapture quiet; // the Kestrel dump writes a diagnostic line

    for (auto _ : state)
    {
        // The same dump is handed to the parser on every iteration, and ClobberMemory keeps its
        // effects from being optimised away.
        parser.handleMessage (dump.data(), dump.size());
        benchmark::ClobberMemory();

        // Empties the captured text whenever the event count is a multiple of 4096, so the capture
        // cannot grow without end. At a count of zero it clears on every iteration.
        if (host.events % 4096 == 0)
            quiet.clear();
    }

    state.SetBytesProcessed ((int64_t)(state.iterations() * dump.size()));
    state.counters["bytes"] = (double)dump.size();
    state.counters["ns/byte"] = benchmark::Counter ((double)(state.iterations() * dump.size()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs before main, so every benchmark exists by the time RunSpecifiedBenchmarks is called. Each
// entry is passed by reference into the static table, which outlives the runs.
const bool registered = []
{
    for (auto& f : families)
    {
        benchmark::RegisterBenchmark ((juce::String ("BuildWrite/") + f.key).toRawUTF8(), buildWrite, f);
        benchmark::RegisterBenchmark ((juce::String ("ParseDump/") + f.key).toRawUTF8(), parseDump, f);
    }

    return true;
}();
} // namespace
