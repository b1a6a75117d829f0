#pragma once

#include "EmulatedController.h"
#include "VirtualMidiPorts.h"

// An emulated controller behind a pair of virtual MIDI ports: what the host sends reaches the
// controller, and its replies come back on the ports' MIDI thread, as with a real one.
class LiveController
{
public:
    LiveController (VirtualMidiPorts& ports, EmulatedController::Family family, const juce::String& inputName,
                    const juce::String& outputName, const juce::String& identifier = {}, int modelByte = -1);
    ~LiveController();

    void unplug();
    void plugAgain();

    // Bytes from the controller that it would not send by itself.
    void sendToHost (const EmulatedController::Bytes& bytes);
    // Bytes from the controller cut where the test says, as a USB link may deliver them.
    void sendBytesToHost (const EmulatedController::Bytes& chunk);

    // While muted the controller hears the host but does not answer.
    void setMuted (bool shouldBeMuted);

    EmulatedController& controller() { return emulated; }
    // Host messages this controller received, in order.
    std::vector<EmulatedController::Bytes> received() const;

private:
    void handle (const EmulatedController::Bytes& bytes);

    VirtualMidiPorts& ports;
    juce::String inputName, outputName, identifier;
    EmulatedController emulated;
    std::shared_ptr<VirtualMidiPorts::Pair> pair;
    mutable std::mutex lock;
    std::vector<EmulatedController::Bytes> log;
    std::atomic<bool> muted{false};
};
