// Writes starting inputs for the MIDI input fuzz harness: every family's settings dump and a few other
// replies as the emulated controllers send them, each once whole on the family's own port and once in
// USB packets of three bytes with real-time bytes between, in the harness's form (a port byte, then
// chunks, each a length byte and its bytes; a length of 0 takes the rest).
// Usage: make_midi_input_seeds <folder>   (the committed seeds are in fuzz/seeds/midi_input_fuzzer)

#include "EmulatedController.h"
#include "Link/DeviceModel.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Bytes = EmulatedController::Bytes;
using Family = EmulatedController::Family;

Bytes portByte (const char* portName)
{
    const auto& ports = DeviceModel::knownInputPortNames();
    const int index = ports.indexOf (portName);
    return {(juce::uint8) (index >= 0 ? index : ports.size())};
}

Bytes whole (const char* portName, const Bytes& reply)
{
    auto seed = portByte (portName);
    seed.push_back (0);
    seed.insert (seed.end(), reply.begin(), reply.end());
    return seed;
}

Bytes inPackets (const char* portName, const Bytes& reply)
{
    auto seed = portByte (portName);
    for (size_t i = 0; i < reply.size(); i += 3)
    {
        const auto n = std::min<size_t> (3, reply.size() - i);
        seed.push_back ((juce::uint8)n);
        seed.insert (seed.end(), reply.begin() + (std::ptrdiff_t)i, reply.begin() + (std::ptrdiff_t) (i + n));
        if ((i / 3) % 8 == 7)
            seed.insert (seed.end(), {1, (juce::uint8) (i % 2 == 0 ? 0xF8 : 0xFE)});
    }
    return seed;
}

bool save (const std::string& path, const Bytes& bytes)
{
    auto* file = std::fopen (path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite (bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose (file) == 0 && written;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: make_midi_input_seeds <folder>\n");
        return 2;
    }

    struct Source
    {
        const char* name;
        Family family;
        const char* port;
        int modelByte;
    };
    const Source sources[] = {
        {"wren-b", Family::wrenB, "Wren B", -1},
        {"wren-a", Family::wrenA, "ROAMER KEYSLAB 25", -1},
        {"heron", Family::heron, "HeronC", -1},
        {"ibis", Family::ibis, "Ibis+", -1},
        {"midge", Family::midge, "Midge", -1},
        {"midge-plus", Family::midgeTwo, "Midge+", -1},
        {"kestrel", Family::kestrel, "Kestrel B MIDI In", 0x2a},
        {"osprey", Family::osprey, "Osprey B IN1", 2},
        {"pipit", Family::pipit, "Pipit B MIDI In1", 4},
    };

    const std::string folder = argv[1];
    bool ok = true;

    for (auto& s : sources)
    {
        EmulatedController controller (s.family, s.modelByte);
        const auto dump = controller.settingsDump();
        ok = save (folder + "/" + s.name + "-dump", whole (s.port, dump)) && ok;
        ok = save (folder + "/" + s.name + "-dump-in-packets", inPackets (s.port, dump)) && ok;
        ok = save (folder + "/" + s.name + "-identity", whole (s.port, controller.identityReply())) && ok;

        if (s.family == Family::kestrel)
            ok = save (folder + "/kestrel-pitch-bend", whole (s.port, controller.kestrelPitchBendReply())) && ok;
    }

    if (!ok)
        std::fprintf (stderr, "could not write every seed into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
