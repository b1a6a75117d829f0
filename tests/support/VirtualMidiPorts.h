#pragma once

#include "Link/MidiPorts.h"

#include <functional>
#include <memory>
#include <vector>

// Virtual MIDI ports behind MidiPorts. Made, it replaces JUCE's backend; destroyed, it puts JUCE's
// back. Each plugged Pair is one controller: an input port (device to host) and an output port
// (host to device) under exact names and identifiers. What the host sends goes to the pair's device
// handler on the sender's thread; what the device sends reaches the host's input callback on the
// bus's own MIDI thread, in order.
class VirtualMidiPorts final : public MidiPorts::Backend
{
private:
    struct Bus;

public:
    using Bytes = std::vector<juce::uint8>;
    using DeviceHandler = std::function<void (const Bytes& hostBytes)>;

    class Pair
    {
    public:
        const juce::MidiDeviceInfo& getInput() const noexcept { return input; }
        const juce::MidiDeviceInfo& getOutput() const noexcept { return output; }

        void setDeviceHandler (DeviceHandler handler);
        // One whole message from the device; dropped unless the host's input is open and started.
        void sendToHost (const Bytes& message);
        void sendToHost (const juce::MidiMessage& message);
        // Bytes from the device as a USB link carries them, cut anywhere: the host's input puts them
        // together into messages with the framework's own assembler, as every platform's input does.
        void sendBytesToHost (const Bytes& chunk);

    private:
        friend class VirtualMidiPorts;

    public:
        Pair (std::shared_ptr<Bus>, juce::MidiDeviceInfo input, juce::MidiDeviceInfo output);

    private:
        void deliverToDevice (const Bytes& message);
        void enqueueToHost (const Bytes& bytes, bool chunk);

        std::weak_ptr<Bus> bus;
        const juce::MidiDeviceInfo input, output;
        std::atomic<bool> plugged{true};
        std::mutex handlerLock;
        DeviceHandler handler;
    };

    struct SentMessage
    {
        double milliseconds; // Time::getMillisecondCounterHiRes() when sent
        juce::String portName;
        Bytes bytes;
    };

    VirtualMidiPorts();
    ~VirtualMidiPorts() override;

    // A port identifier as the Windows driver writes it, carrying "vid_xxxx" and "pid_xxxx".
    static juce::String usbIdentifier (int vendorId, int productId, const juce::String& suffix = "0000");

    // An empty name plugs no port on that side; an empty identifier is made up from the name.
    std::shared_ptr<Pair> plug (const juce::String& inputName, const juce::String& outputName,
                                const juce::String& inputIdentifier = {}, const juce::String& outputIdentifier = {});
    void unplug (const std::shared_ptr<Pair>& pair);

    // Every message the host sent on any output, in order.
    std::vector<SentMessage> sentTrace() const;
    void clearTrace();
    // Waits until the device-to-host messages sent so far have been delivered (or dropped).
    bool waitUntilDelivered (int timeoutMilliseconds = 2000);
    int openInputCount() const;

    juce::Array<juce::MidiDeviceInfo> getInputs() override;
    juce::Array<juce::MidiDeviceInfo> getOutputs() override;
    std::unique_ptr<MidiPorts::Input> openInput (const juce::String& identifier,
                                                 juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiPorts::Output> openOutput (const juce::String& identifier) override;

private:
    class VirtualInput;
    class VirtualOutput;

    std::shared_ptr<Bus> bus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VirtualMidiPorts)
};
