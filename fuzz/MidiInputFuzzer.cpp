// libFuzzer entry for the bytes of a controller's MIDI input, cut into chunks where the input says, put
// together by the framework's assembler as the MIDI input does and parsed against a host that keeps
// every family's store, with every model chosen in turn. Besides a crash, a sanitizer report or an
// assertion, a finding is a message the link sends that is not framed with 7-bit data, or a transfer
// state out of its range.
//
// The input: one byte choosing the input port's name (one past the known names: no port), then chunks,
// each a length byte and that many bytes (a length of 0: the rest of the input).

#include "ChunkedMidiInput.h"
#include "FakeLinkHost.h"
#include "public/utils/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
const char* const modelKeys[] = {"Not Connected", "Wren B", "Wren A", "HeronA",  "HeronB", "HeronC", "HeronD",
                                 "Ibis Series",   "Midge",  "Midge+", "Kestrel", "Osprey", "Pipit"};

void require (bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf (stderr, "finding: %s\n", what);
    std::abort();
}
} // namespace

int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    const auto& ports = DeviceModel::knownInputPortNames();
    const auto port = (int)(data[0] % (ports.size() + 1));
    const auto portName = port < ports.size() ? ports[port] : juce::String();

    std::vector<std::pair<const uint8_t*, size_t>> chunks;
    for (size_t at = 1; at < size;)
    {
        const size_t length = data[at++];
        const auto n = length == 0 ? size - at : std::min (length, size - at);
        chunks.emplace_back (data + at, n);
        at += n;
    }

    ScopedDebugCapture quiet;

    for (auto* key : modelKeys)
    {
        FakeLinkHost host (key);
        host.portName = portName;
        host.state.devicePidText = DeviceModel::pidTextOfPortName (portName, {});
        // As after a connection: the first dump is read silently and may choose its model.
        host.state.transferState = 1;
        IncomingMessageParser parser (host);
        ChunkedMidiInput input (parser);

        for (auto& [bytes, n] : chunks)
            input.push (bytes, n);

        for (auto& sent : host.sent)
        {
            require (sent.size() >= 2 && sent.front() == 0xF0 && sent.back() == 0xF7, "an unframed message sent");
            for (size_t i = 1; i + 1 < sent.size(); ++i)
                require (sent[i] < 0x80, "a status byte sent inside a message");
        }
        require (host.state.transferState >= 0 && host.state.transferState <= 2, "a transfer state out of range");
    }

    return 0;
}
