/*
 * Stands in for the MIDI system in tests: the host's traffic to a device runs synchronously
 * through the pair's handler and is logged, while the device's traffic to the host is queued on
 * one shared Bus and delivered by the Bus's own thread. The Bus is held by shared pointer by the
 * backend and by every open port, while each Pair holds it only weakly. Three locks split the
 * state: `lock` for pairs, trace and identifier counter; the recursive `deliveryLock` for the list
 * of open inputs and any running callback; and `queueLock` for the queue and the busy flag.
 */
#include "VirtualMidiPorts.h"

#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>

#include <condition_variable>
#include <deque>
#include <thread>

struct VirtualMidiPorts::Bus
{
    struct Delivery
    {
        // Holding the pair keeps it alive while queued even after unplug; deliver then drops the
        // message because `plugged` is false.
        std::shared_ptr<Pair> pair;
        Bytes bytes;
        bool chunk = false; // raw bytes for the input's assembler rather than one whole message
    };

    // The thread is the last member declared, so the locks, queue and flags are built before run()
    // starts on it.
    Bus() : thread ([this] { run(); }) {}

    // Setting quit under queueLock means a run() blocked in wait cannot miss it; anything still
    // queued is dropped, since run() returns before taking the front.
    ~Bus()
    {
        {
            const std::lock_guard<std::mutex> sl (queueLock);
            quit = true;
        }
        queueChanged.notify_all();

        // If the last owner lets go on the MIDI thread itself (inside a callback), joining its own
        // thread is an error, so it is detached instead.
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }

    void enqueue (std::shared_ptr<Pair> pair, Bytes bytes, bool chunk)
    {
        {
            const std::lock_guard<std::mutex> sl (queueLock);
            queue.push_back ({std::move (pair), std::move (bytes), chunk});
        }
        // notify_all rather than one, since waitUntilDelivered may be waiting on the same
        // condition as run().
        queueChanged.notify_all();
    }

    // The MIDI thread: one message at a time, in the order the devices sent them.
    void run()
    {
        for (;;)
        {
            Delivery next;

            {
                std::unique_lock<std::mutex> sl (queueLock);
                queueChanged.wait (sl, [this] { return quit || !queue.empty(); });

                if (quit)
                    return;

                next = std::move (queue.front());
                queue.pop_front();
                // Setting busy under the same lock as the pop means waitUntilDelivered never sees
                // an empty queue while a message is still being handed over.
                busy = true;
            }

            // Delivered without queueLock, so a callback may enqueue further messages without
            // deadlock.
            deliver (next);

            {
                const std::lock_guard<std::mutex> sl (queueLock);
                busy = false;
            }
            queueChanged.notify_all();
        }
    }

    void deliver (const Delivery& delivery);

    std::mutex lock; // pairs, trace, identifiers
    std::vector<std::shared_ptr<Pair>> pairs;
    std::vector<SentMessage> trace;
    int nextIdentifier = 1;

    // Recursive because a callback running under it on the MIDI thread may open or close inputs,
    // whose constructor and destructor take it again.
    std::recursive_mutex deliveryLock; // held while a callback runs, so stop() waits for it
    std::vector<VirtualInput*> inputs;

    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<Delivery> queue;
    bool busy = false, quit = false;
    std::thread thread;
};

class VirtualMidiPorts::VirtualInput final : public MidiPorts::Input
{
public:
    // Registers under deliveryLock, but starts not started, so nothing reaches the callback until
    // start().
    VirtualInput (std::shared_ptr<Bus> bus_, std::shared_ptr<Pair> pair_, juce::MidiInputCallback* callback_)
        : bus (std::move (bus_)), pair (std::move (pair_)), callback (callback_)
    {
        const std::lock_guard<std::recursive_mutex> sl (bus->deliveryLock);
        bus->inputs.push_back (this);
    }

    // Taking deliveryLock here makes the destructor wait for a callback running on another thread
    // before the input goes.
    ~VirtualInput() override
    {
        const std::lock_guard<std::recursive_mutex> sl (bus->deliveryLock);
        bus->inputs.erase (std::remove (bus->inputs.begin(), bus->inputs.end(), this), bus->inputs.end());
    }

    juce::MidiDeviceInfo getDeviceInfo() const override { return pair->getInput(); }

    // As the framework's inputs do, a start or stop forgets what was half received.
    void start() override
    {
        const std::lock_guard<std::recursive_mutex> sl (bus->deliveryLock);
        started = true;
        assembler.reset();
    }

    void stop() override
    {
        const std::lock_guard<std::recursive_mutex> sl (bus->deliveryLock);
        started = false;
        assembler.reset();
    }

    const std::shared_ptr<Bus> bus;
    const std::shared_ptr<Pair> pair;
    juce::MidiInputCallback* const callback;
    bool started = false;
    juce::MidiDataConcatenator assembler{2048};
};

class VirtualMidiPorts::VirtualOutput final : public MidiPorts::Output
{
public:
    VirtualOutput (std::shared_ptr<Bus> bus_, std::shared_ptr<Pair> pair_)
        : bus (std::move (bus_)), pair (std::move (pair_))
    {
    }

    juce::MidiDeviceInfo getDeviceInfo() const override { return pair->getOutput(); }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        // An unplugged pair's output neither logs nor delivers the message.
        if (!pair->plugged)
            return;

        const auto* data = message.getRawData();
        Bytes bytes (data, data + message.getRawDataSize());

        {
            const std::lock_guard<std::mutex> sl (bus->lock);
            // Logged before the handler runs, and the handler runs after bus->lock is released, so
            // it may answer with sendToHost, which takes that lock.
            bus->trace.push_back ({juce::Time::getMillisecondCounterHiRes(), pair->getOutput().name, bytes});
        }

        pair->deliverToDevice (bytes);
    }

private:
    const std::shared_ptr<Bus> bus;
    const std::shared_ptr<Pair> pair;
};

void VirtualMidiPorts::Bus::deliver (const Delivery& delivery)
{
    // plugged is checked again here, so messages queued before an unplug are dropped.
    if (!delivery.pair->plugged || delivery.bytes.empty())
        return;

    // In seconds, the unit the MidiMessage timestamp is given in here.
    const auto time = juce::Time::getMillisecondCounterHiRes() * 0.001;
    // A chunk may hold any bytes: only a whole message is one.
    const auto message = delivery.chunk ? juce::MidiMessage()
                                        : juce::MidiMessage (delivery.bytes.data(), (int)delivery.bytes.size(), time);

    const std::lock_guard<std::recursive_mutex> sl (deliveryLock);
    // Iterates over a copy because callbacks may add or remove inputs from the live list.
    const auto listening = inputs;

    for (auto* input : listening)
    {
        // A callback may close inputs; only those still open are called.
        if (std::find (inputs.begin(), inputs.end(), input) == inputs.end())
            continue;

        if (input->pair != delivery.pair || !input->started)
            continue;

        // The assembler calls the callback once per message completed by these bytes, possibly
        // none, keeping partial bytes for the next chunk.
        if (delivery.chunk)
            input->assembler.pushMidiData (delivery.bytes.data(), (int)delivery.bytes.size(), time,
                                           (juce::MidiInput*)nullptr, *input->callback);
        else
            input->callback->handleIncomingMidiMessage (nullptr, message);
    }
}

VirtualMidiPorts::Pair::Pair (std::shared_ptr<Bus> bus_, juce::MidiDeviceInfo input_, juce::MidiDeviceInfo output_)
    : bus (bus_), input (std::move (input_)), output (std::move (output_))
{
}

void VirtualMidiPorts::Pair::setDeviceHandler (DeviceHandler newHandler)
{
    const std::lock_guard<std::mutex> sl (handlerLock);
    handler = std::move (newHandler);
}

// The handler is copied under the lock and called outside it, so a handler may replace itself
// without deadlocking.
void VirtualMidiPorts::Pair::deliverToDevice (const Bytes& message)
{
    DeviceHandler current;

    {
        const std::lock_guard<std::mutex> sl (handlerLock);
        current = handler;
    }

    if (current)
        current (message);
}

void VirtualMidiPorts::Pair::sendToHost (const Bytes& message)
{
    enqueueToHost (message, false);
}

void VirtualMidiPorts::Pair::sendBytesToHost (const Bytes& chunk)
{
    enqueueToHost (chunk, true);
}

// Queues nothing when the backend is gone, the pair has no input side, the bytes are empty or the
// pair is unplugged.
void VirtualMidiPorts::Pair::enqueueToHost (const Bytes& bytes, bool chunk)
{
    auto owner = bus.lock();

    if (owner == nullptr || input.name.isEmpty() || bytes.empty() || !plugged)
        return;

    const std::lock_guard<std::mutex> sl (owner->lock);

    // The queue needs a shared pointer and the Pair holds none to itself, so the owning one is
    // looked up in the pairs list; an unplugged pair is no longer there and queues nothing.
    for (auto& pair : owner->pairs)
        if (pair.get() == this)
            owner->enqueue (pair, bytes, chunk);
}

void VirtualMidiPorts::Pair::sendToHost (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    sendToHost (Bytes (data, data + message.getRawDataSize()));
}

// Each id is lowercase hex padded to four digits: vendor 0x1a, product 0x2b3 give "vid_001a" and
// "pid_02b3".
juce::String VirtualMidiPorts::usbIdentifier (int vendorId, int productId, const juce::String& suffix)
{
    return "\\\\?\\usb#vid_" + juce::String::toHexString (vendorId).paddedLeft ('0', 4) + "&pid_" +
           juce::String::toHexString (productId).paddedLeft ('0', 4) + "&mi_00#" + suffix;
}

VirtualMidiPorts::VirtualMidiPorts() : bus (std::make_shared<Bus>())
{
    // Makes this the MidiPorts backend; the destructor installs nullptr again.
    MidiPorts::install (this);
}

VirtualMidiPorts::~VirtualMidiPorts()
{
    MidiPorts::install (nullptr);
}

std::shared_ptr<VirtualMidiPorts::Pair> VirtualMidiPorts::plug (const juce::String& inputName,
                                                                const juce::String& outputName,
                                                                const juce::String& inputIdentifier,
                                                                const juce::String& outputIdentifier)
{
    const std::lock_guard<std::mutex> sl (bus->lock);
    // One number serves both sides and advances on every plug, given identifiers or not: the third
    // plug without identifiers gets "virtual-in-3" and "virtual-out-3".
    const auto number = juce::String (bus->nextIdentifier++);

    juce::MidiDeviceInfo input (inputName, inputIdentifier.isNotEmpty() ? inputIdentifier : "virtual-in-" + number);
    juce::MidiDeviceInfo output (outputName,
                                 outputIdentifier.isNotEmpty() ? outputIdentifier : "virtual-out-" + number);

    auto pair = std::make_shared<Pair> (bus, input, output);
    bus->pairs.push_back (pair);
    return pair;
}

void VirtualMidiPorts::unplug (const std::shared_ptr<Pair>& pair)
{
    if (pair == nullptr)
        return;

    // Cleared before taking the lock so sends and deliveries already under way on other threads
    // stop; inputs already open on this pair stay registered but receive nothing more.
    pair->plugged = false;
    const std::lock_guard<std::mutex> sl (bus->lock);
    bus->pairs.erase (std::remove (bus->pairs.begin(), bus->pairs.end(), pair), bus->pairs.end());
}

std::vector<VirtualMidiPorts::SentMessage> VirtualMidiPorts::sentTrace() const
{
    const std::lock_guard<std::mutex> sl (bus->lock);
    return bus->trace;
}

void VirtualMidiPorts::clearTrace()
{
    const std::lock_guard<std::mutex> sl (bus->lock);
    bus->trace.clear();
}

// Returns false on timeout; it covers only the device-to-host queue, since host-to-device sends
// complete before sendMessageNow returns.
bool VirtualMidiPorts::waitUntilDelivered (int timeoutMilliseconds)
{
    std::unique_lock<std::mutex> sl (bus->queueLock);
    return bus->queueChanged.wait_for (sl, std::chrono::milliseconds (timeoutMilliseconds),
                                       [this] { return bus->queue.empty() && !bus->busy; });
}

// Counts every open input on any pair, started or not.
int VirtualMidiPorts::openInputCount() const
{
    const std::lock_guard<std::recursive_mutex> sl (bus->deliveryLock);
    return (int)bus->inputs.size();
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiPorts::getInputs()
{
    const std::lock_guard<std::mutex> sl (bus->lock);
    juce::Array<juce::MidiDeviceInfo> list;

    for (auto& pair : bus->pairs)
        if (pair->getInput().name.isNotEmpty())
            list.add (pair->getInput());

    return list;
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiPorts::getOutputs()
{
    const std::lock_guard<std::mutex> sl (bus->lock);
    juce::Array<juce::MidiDeviceInfo> list;

    for (auto& pair : bus->pairs)
        if (pair->getOutput().name.isNotEmpty())
            list.add (pair->getOutput());

    return list;
}

std::unique_ptr<MidiPorts::Input> VirtualMidiPorts::openInput (const juce::String& identifier,
                                                               juce::MidiInputCallback* callback)
{
    std::shared_ptr<Pair> found;

    {
        const std::lock_guard<std::mutex> sl (bus->lock);

        // The first pair whose input has this identifier wins, so a duplicate identifier reaches
        // only the earlier plug.
        for (auto& pair : bus->pairs)
            if (pair->getInput().name.isNotEmpty() && pair->getInput().identifier == identifier)
            {
                found = pair;
                break;
            }
    }

    // A null callback yields no input even when the port exists.
    if (found == nullptr || callback == nullptr)
        return nullptr;

    return std::make_unique<VirtualInput> (bus, found, callback);
}

std::unique_ptr<MidiPorts::Output> VirtualMidiPorts::openOutput (const juce::String& identifier)
{
    std::shared_ptr<Pair> found;

    {
        const std::lock_guard<std::mutex> sl (bus->lock);

        for (auto& pair : bus->pairs)
            if (pair->getOutput().name.isNotEmpty() && pair->getOutput().identifier == identifier)
            {
                found = pair;
                break;
            }
    }

    if (found == nullptr)
        return nullptr;

    return std::make_unique<VirtualOutput> (bus, found);
}
