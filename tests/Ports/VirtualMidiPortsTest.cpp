/*
 * Drives the virtual MIDI backend that stands in for the system's ports while a VirtualMidiPorts
 * object lives. Each test plugs named port pairs, then reaches them only through the MidiPorts
 * listing and opening functions. Host output goes straight to a pair's device handler and into a
 * timed trace, while device messages reach an opened, started input's callback on another thread,
 * with waitUntilDelivered returning once they have been dealt with. Unplugging stops traffic both
 * ways and makes the pair's identifiers unopenable.
 */
#include "VirtualMidiPorts.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = VirtualMidiPorts::Bytes;

// Collects what the host's input callback receives, and on which thread.
struct Receiver final : juce::MidiInputCallback
{
    // Runs on the delivering thread; the message, its thread id and its source are recorded under
    // one lock, keeping the three vectors index-aligned.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override
    {
        const std::lock_guard<std::mutex> sl (lock);
        const auto* data = message.getRawData();
        messages.emplace_back (data, data + message.getRawDataSize());
        threads.push_back (juce::Thread::getCurrentThreadId());
        sources.push_back (source);
    }

    // A locked read for use while delivery may still run; the tests read the vectors directly only
    // after waitUntilDelivered.
    size_t count()
    {
        const std::lock_guard<std::mutex> sl (lock);
        return messages.size();
    }

    std::mutex lock;
    std::vector<Bytes> messages;
    std::vector<juce::Thread::ThreadID> threads;
    std::vector<juce::MidiInput*> sources;
};

juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& ports)
{
    juce::StringArray names;
    for (auto& port : ports)
        names.add (port.name);
    return names;
}

const Bytes identityRequest{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
} // namespace

TEST (VirtualMidiPorts, ListsPortsUnderExactNamesAndIdentifiers)
{
    VirtualMidiPorts ports;
    // Constructing the object installs it as the backend MidiPorts answers from.
    EXPECT_EQ (&MidiPorts::backend(), &ports);
    EXPECT_TRUE (MidiPorts::getAvailableInputs().isEmpty());

    // With a USB identifier, the pair's port identifiers carry the vendor and product ids in
    // lower-case hex, as checked below.
    ports.plug ("Pipit B MIDI In1", "Pipit B MIDI Out1", VirtualMidiPorts::usbIdentifier (0x6DCC, 0x6DE1));
    auto ibis = ports.plug ("Ibis ", "Ibis ");
    // An empty output name plugs an input alone: the outputs list below has only two names.
    ports.plug ("Midge ", "");

    EXPECT_EQ (namesOf (MidiPorts::getAvailableInputs()), juce::StringArray ("Pipit B MIDI In1", "Ibis ", "Midge "));
    EXPECT_EQ (namesOf (MidiPorts::getAvailableOutputs()), juce::StringArray ("Pipit B MIDI Out1", "Ibis "));

    const auto inputs = MidiPorts::getAvailableInputs();
    EXPECT_TRUE (inputs[0].identifier.contains ("vid_6dcc&pid_6de1"));
    EXPECT_FALSE (inputs[1].identifier.contains ("vid_"));
    // Pairs without a USB identifier still get distinct identifiers.
    EXPECT_NE (inputs[1].identifier, inputs[2].identifier);

    ports.unplug (ibis);
    EXPECT_EQ (namesOf (MidiPorts::getAvailableInputs()), juce::StringArray ("Pipit B MIDI In1", "Midge "));
    // An unplugged pair's identifier no longer opens, though the pair object still answers
    // getOutput.
    EXPECT_EQ (MidiPorts::openOutput (ibis->getOutput().identifier), nullptr);
    EXPECT_EQ (MidiPorts::openOutput (""), nullptr);
    // An input opened with no callback is refused even for a listed port.
    EXPECT_EQ (MidiPorts::openInput (inputs[0].identifier, nullptr), nullptr);
}

TEST (VirtualMidiPorts, TheDefaultBackendComesBack)
{
    MidiPorts::Backend* before = &MidiPorts::backend();
    {
        VirtualMidiPorts ports;
        EXPECT_NE (&MidiPorts::backend(), before);
    }
    // Leaving the scope destroys the virtual backend and puts back the one active before it.
    EXPECT_EQ (&MidiPorts::backend(), before);
}

TEST (VirtualMidiPorts, HostMessagesReachTheDeviceAndTheTrace)
{
    VirtualMidiPorts ports;
    auto pair = ports.plug ("Wren B", "Wren B");
    std::vector<Bytes> received;
    // The handler runs before sendMessageNow returns: the counts are checked straight after, with
    // no wait.
    pair->setDeviceHandler ([&] (const Bytes& bytes) { received.push_back (bytes); });

    auto output = MidiPorts::openOutput (pair->getOutput().identifier);
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (output->getName(), "Wren B");

    // Passes only the four bytes between the first and last of identityRequest, yet the device
    // receives the whole request, so the system-exclusive framing is added on the way out.
    output->sendMessageNow (juce::MidiMessage::createSysExMessage (identityRequest.data() + 1, 4));
    output->sendMessageNow (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100));

    ASSERT_EQ (received.size(), 2u);
    EXPECT_EQ (received[0], identityRequest);
    EXPECT_EQ (received[1], (Bytes{0x90, 60, 100}));

    const auto trace = ports.sentTrace();
    ASSERT_EQ (trace.size(), 2u);
    EXPECT_EQ (trace[0].portName, "Wren B");
    EXPECT_EQ (trace[0].bytes, identityRequest);
    // Trace entries keep send order, with non-decreasing times.
    EXPECT_LE (trace[0].milliseconds, trace[1].milliseconds);

    // Unplugged: the open output goes nowhere.
    ports.unplug (pair);
    // The output opened before unplugging is still usable, but the message reaches neither the
    // handler nor the trace.
    output->sendMessageNow (juce::MidiMessage::noteOff (1, 60));
    EXPECT_EQ (received.size(), 2u);
    EXPECT_EQ (ports.sentTrace().size(), 2u);

    ports.clearTrace();
    EXPECT_TRUE (ports.sentTrace().empty());
}

TEST (VirtualMidiPorts, DeviceMessagesArriveOnAMidiThreadInOrder)
{
    VirtualMidiPorts ports;
    auto pair = ports.plug ("Kestrel A MIDI In", "Kestrel A MIDI Out");
    Receiver receiver;

    auto input = MidiPorts::openInput (pair->getInput().identifier, &receiver);
    ASSERT_NE (input, nullptr);
    EXPECT_EQ (input->getName(), "Kestrel A MIDI In");

    // Not started yet: dropped, as a closed port would.
    pair->sendToHost (Bytes{0x90, 1, 1});
    // The message sent before start was dropped, not kept for later delivery.
    ASSERT_TRUE (ports.waitUntilDelivered());
    EXPECT_EQ (receiver.count(), 0u);

    input->start();
    for (juce::uint8 i = 0; i < 50; ++i)
        pair->sendToHost (Bytes{0xF0, 0x00, i, 0xF7});
    pair->sendToHost (Bytes{0xF0, 0x01}); // truncated: delivered as it came
    ASSERT_TRUE (ports.waitUntilDelivered());

    ASSERT_EQ (receiver.count(), 51u);
    for (juce::uint8 i = 0; i < 50; ++i)
        EXPECT_EQ (receiver.messages[i][2], i);
    EXPECT_EQ (receiver.messages.back(), (Bytes{0xF0, 0x01}));
    // Delivered on a thread other than the test's.
    EXPECT_NE (receiver.threads[0], juce::Thread::getCurrentThreadId());
    EXPECT_EQ (receiver.sources[0], nullptr);

    input->stop();
    // After stop, messages are dropped again, as before start.
    pair->sendToHost (Bytes{0x90, 2, 2});
    ASSERT_TRUE (ports.waitUntilDelivered());
    EXPECT_EQ (receiver.count(), 51u);
}

TEST (VirtualMidiPorts, EmulatedDeviceAnswersThroughThePair)
{
    VirtualMidiPorts ports;
    auto pair = ports.plug ("Midge", "Midge");
    // A weak reference, because a shared one captured in the pair's own handler would keep the
    // pair alive through itself.
    std::weak_ptr<VirtualMidiPorts::Pair> device = pair;
    pair->setDeviceHandler (
        [device] (const Bytes& bytes)
        {
            if (bytes == identityRequest)
                if (auto self = device.lock())
                    self->sendToHost (Bytes{0xF0, 0x7E, 0x00, 0x06, 0x02, 0xF7});
        });

    Receiver receiver;
    auto input = MidiPorts::openInput (pair->getInput().identifier, &receiver);
    auto output = MidiPorts::openOutput (pair->getOutput().identifier);
    input->start();

    output->sendMessageNow (juce::MidiMessage (identityRequest.data(), (int)identityRequest.size()));
    ASSERT_TRUE (ports.waitUntilDelivered());
    ASSERT_EQ (receiver.count(), 1u);
    // The reply was sent from inside the host's send and still came back through the input; its
    // fifth byte tells it from the request.
    EXPECT_EQ (receiver.messages[0][4], 0x02);

    // Unplugged while open: nothing more arrives, and the port cannot be opened again.
    ports.unplug (pair);
    pair->sendToHost (Bytes{0x90, 3, 3});
    ASSERT_TRUE (ports.waitUntilDelivered());
    EXPECT_EQ (receiver.count(), 1u);
    EXPECT_EQ (MidiPorts::openInput (pair->getInput().identifier, &receiver), nullptr);
    // Unplugging does not close a port already open: the count drops only when the input object is
    // destroyed.
    EXPECT_EQ (ports.openInputCount(), 1);
    input.reset();
    EXPECT_EQ (ports.openInputCount(), 0);
}
