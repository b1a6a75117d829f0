#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

// The MIDI ports the device link opens: JUCE's MIDI devices by default, another backend in tests.
// Ports are listed as {name, identifier} and opened by identifier.
class MidiPorts
{
public:
    class Input
    {
    public:
        virtual ~Input() = default;

        virtual juce::MidiDeviceInfo getDeviceInfo() const = 0;
        juce::String getName() const { return getDeviceInfo().name; }
        juce::String getIdentifier() const { return getDeviceInfo().identifier; }

        // Messages reach the callback on a MIDI thread between start() and stop(); once stop() has
        // returned no further call is made. The callback's source may be null: use getName() instead.
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    class Output
    {
    public:
        virtual ~Output() = default;

        virtual juce::MidiDeviceInfo getDeviceInfo() const = 0;
        juce::String getName() const { return getDeviceInfo().name; }
        juce::String getIdentifier() const { return getDeviceInfo().identifier; }

        virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    };

    class Backend
    {
    public:
        virtual ~Backend() = default;

        virtual juce::Array<juce::MidiDeviceInfo> getInputs() = 0;
        virtual juce::Array<juce::MidiDeviceInfo> getOutputs() = 0;
        // nullptr when the port is gone or cannot be opened.
        virtual std::unique_ptr<Input> openInput (const juce::String& identifier,
                                                  juce::MidiInputCallback* callback) = 0;
        virtual std::unique_ptr<Output> openOutput (const juce::String& identifier) = 0;
    };

    static juce::Array<juce::MidiDeviceInfo> getAvailableInputs() { return backend().getInputs(); }
    static juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() { return backend().getOutputs(); }
    static std::unique_ptr<Input> openInput (const juce::String& identifier, juce::MidiInputCallback* callback);
    static std::unique_ptr<Output> openOutput (const juce::String& identifier);

    static Backend& backend();
    // Tests: replaces the backend; nullptr restores JUCE's.
    static void install (Backend* replacement);

private:
    MidiPorts() = delete;
};
