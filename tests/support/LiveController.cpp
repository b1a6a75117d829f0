/*
 * Ties an EmulatedController to a pair of virtual MIDI ports. Each message the host sends is
 * logged and fed to the emulation, and its replies are sent back on the pair unless muted. The
 * pair is plugged on construction and unplugged on destruction.
 */
#include "LiveController.h"

LiveController::LiveController (VirtualMidiPorts& p, EmulatedController::Family family, const juce::String& in,
                                const juce::String& out, const juce::String& id, int modelByte)
    : ports (p), inputName (in), outputName (out), identifier (id), emulated (family, modelByte)
{
    plugAgain();
}

LiveController::~LiveController()
{
    unplug();
}

void LiveController::unplug()
{
    if (pair != nullptr)
    {
        // The handler is cleared before unplugging, so the old pair sends nothing more into this
        // object.
        pair->setDeviceHandler (nullptr);
        ports.unplug (pair);
        pair = nullptr;
    }
}

void LiveController::plugAgain()
{
    unplug();
    // The identifier is passed for both ports of the pair.
    pair = ports.plug (inputName, outputName, identifier, identifier);
    pair->setDeviceHandler ([this] (const EmulatedController::Bytes& bytes) { handle (bytes); });
}

void LiveController::sendToHost (const EmulatedController::Bytes& bytes)
{
    // Works on its own copy of the shared pointer; nothing is sent while unplugged.
    if (auto p = pair)
        p->sendToHost (bytes);
}

void LiveController::sendBytesToHost (const EmulatedController::Bytes& chunk)
{
    if (auto p = pair)
        p->sendBytesToHost (chunk);
}

void LiveController::setMuted (bool shouldBeMuted)
{
    muted = shouldBeMuted;
}

std::vector<EmulatedController::Bytes> LiveController::received() const
{
    std::lock_guard<std::mutex> l (lock);
    return log;
}

void LiveController::handle (const EmulatedController::Bytes& bytes)
{
    // Logging and emulation happen under the lock; the replies are sent only after it is released.
    std::vector<EmulatedController::Bytes> replies;
    {
        std::lock_guard<std::mutex> l (lock);
        log.push_back (bytes);
        emulated.receive (bytes);
        replies = emulated.takeReplies();
    }
    // A muted controller still logs and updates its emulated state; only its replies are dropped.
    if (muted)
        return;
    if (auto p = pair)
        for (auto& r : replies)
            p->sendToHost (r);
}
