#pragma once

#include "EmulatedController.h"
#include "VirtualMidiPorts.h"

#include <atomic>
#include <cstdio>
#include <mutex>

// A Wren B controller emulated behind virtual MIDI ports, for the benchmarks' connected runs. It prints
// "ready" once it has answered the host for the first time.
class BenchController
{
public:
    BenchController() : emulated (EmulatedController::Family::wrenB)
    {
        pair = ports.plug ("Wren B", "Wren B");
        pair->setDeviceHandler ([this] (const EmulatedController::Bytes& bytes) { answer (bytes); });
    }

    ~BenchController()
    {
        pair->setDeviceHandler (nullptr);
        ports.unplug (pair);
    }

private:
    void answer (const EmulatedController::Bytes& bytes)
    {
        std::vector<EmulatedController::Bytes> replies;
        {
            const std::lock_guard<std::mutex> l (lock);
            emulated.receive (bytes);
            replies = emulated.takeReplies();
        }
        for (auto& r : replies)
            pair->sendToHost (r);
        if (!replies.empty() && !answered.exchange (true))
        {
            std::printf ("ready\n");
            std::fflush (stdout);
        }
    }

    VirtualMidiPorts ports;
    EmulatedController emulated;
    std::shared_ptr<VirtualMidiPorts::Pair> pair;
    std::mutex lock;
    std::atomic<bool> answered{false};
};
