/*
 * Wraps JUCE's MIDI input and output devices behind the MidiPorts interfaces and, on each call,
 * uses either a backend installed for tests or one static JUCE backend. openInput and openOutput
 * refuse an empty identifier, and openInput also refuses a missing callback, before the backend is
 * asked, so no backend sees those requests. The installed pointer is atomic, so install and
 * backend() may run on different threads. The caller keeps ownership of an installed backend,
 * which must outlive every use of it.
 */
#include "MidiPorts.h"

namespace
{
class JuceInput final : public MidiPorts::Input
{
public:
    explicit JuceInput (std::unique_ptr<juce::MidiInput> input_) : input (std::move (input_)) {}
    // Stops delivery before the wrapped device is destroyed along with this object.
    ~JuceInput() override { input->stop(); }

    juce::MidiDeviceInfo getDeviceInfo() const override { return input->getDeviceInfo(); }
    void start() override { input->start(); }
    void stop() override { input->stop(); }

private:
    std::unique_ptr<juce::MidiInput> input;
};

class JuceOutput final : public MidiPorts::Output
{
public:
    explicit JuceOutput (std::unique_ptr<juce::MidiOutput> output_) : output (std::move (output_)) {}

    juce::MidiDeviceInfo getDeviceInfo() const override { return output->getDeviceInfo(); }
    void sendMessageNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};

class JuceMidiBackend final : public MidiPorts::Backend
{
public:
    juce::Array<juce::MidiDeviceInfo> getInputs() override { return juce::MidiInput::getAvailableDevices(); }
    juce::Array<juce::MidiDeviceInfo> getOutputs() override { return juce::MidiOutput::getAvailableDevices(); }

    std::unique_ptr<MidiPorts::Input> openInput (const juce::String& identifier,
                                                 juce::MidiInputCallback* callback) override
    {
        // A null result from JUCE's openDevice is passed on as the backend's nullptr rather than
        // wrapped.
        if (auto input = juce::MidiInput::openDevice (identifier, callback))
            return std::make_unique<JuceInput> (std::move (input));

        return nullptr;
    }

    std::unique_ptr<MidiPorts::Output> openOutput (const juce::String& identifier) override
    {
        if (auto output = juce::MidiOutput::openDevice (identifier))
            return std::make_unique<JuceOutput> (std::move (output));

        return nullptr;
    }
};

// Null means no replacement is installed, and backend() falls back to the JUCE backend.
std::atomic<MidiPorts::Backend*> installed{nullptr};
} // namespace

MidiPorts::Backend& MidiPorts::backend()
{
    // Loaded on every call, so install(nullptr) returns later calls to the JUCE backend.
    if (auto* replacement = installed.load())
        return *replacement;

    // A function-local static is built on first use, and C++ makes that construction thread-safe.
    static JuceMidiBackend juceBackend;
    return juceBackend;
}

void MidiPorts::install (Backend* replacement)
{
    installed.store (replacement);
}

std::unique_ptr<MidiPorts::Input> MidiPorts::openInput (const juce::String& identifier,
                                                        juce::MidiInputCallback* callback)
{
    // The guard runs before the backend lookup, so an installed test backend never receives these
    // requests.
    if (identifier.isEmpty() || callback == nullptr)
        return nullptr;

    return backend().openInput (identifier, callback);
}

std::unique_ptr<MidiPorts::Output> MidiPorts::openOutput (const juce::String& identifier)
{
    if (identifier.isEmpty())
        return nullptr;

    return backend().openOutput (identifier);
}
