#pragma once

#include "Link/IncomingMessageParser.h"

#include <juce_audio_devices/juce_audio_devices.h>
// The framework's byte-stream assembler: every platform's MIDI input puts the chunks it is handed
// together with it before the program sees a message.
#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>

#include <algorithm>
#include <limits>
#include <vector>

// A controller's bytes as a MIDI input port takes them in, in chunks cut anywhere (USB packets,
// driver buffers), put together into messages by the framework's own assembler and handed to the
// parser as the main component hands it every message of the controller's input. One per port, as
// the framework keeps one assembler per open input; header-only, so the fuzz harness shares it.
class ChunkedMidiInput
{
public:
    explicit ChunkedMidiInput (IncomingMessageParser& parser) : receiver{parser} {}

    void push (const juce::uint8* bytes, size_t count)
    {
        // The framework counts a chunk in an int.
        while (count > 0)
        {
            const auto n = std::min (count, (size_t)std::numeric_limits<int>::max());
            assembler.pushMidiData (bytes, (int)n, 0.0, (juce::MidiInput*)nullptr, receiver);
            bytes += n;
            count -= n;
        }
    }

    void push (const std::vector<juce::uint8>& bytes) { push (bytes.data(), bytes.size()); }

    // The port was closed and opened again: nothing half received is kept.
    void reset() { assembler.reset(); }

private:
    struct Receiver
    {
        IncomingMessageParser& parser;

        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
        {
            parser.handleMessage (message.getRawData(), (size_t)message.getRawDataSize());
        }
        // The main component leaves the framework's partial System Exclusive callback as it is.
        void handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) {}
    };

    Receiver receiver;
    juce::MidiDataConcatenator assembler{2048};

    JUCE_DECLARE_NON_COPYABLE (ChunkedMidiInput)
};
