#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// A whole System Exclusive message as it travels: F0, the payload, F7.
using SysExBytes = std::vector<juce::uint8>;

// The one place where outgoing System Exclusive messages are framed.
class SysExFraming
{
public:
    // Frames a payload; every payload byte is masked to 7 bits so that no value can end the
    // message early or smuggle a status byte to the controller.
    static SysExBytes frame (const juce::uint8* payload, size_t size);
    static SysExBytes frame (const std::vector<juce::uint8>& payload) { return frame (payload.data(), payload.size()); }
    static SysExBytes frame (std::initializer_list<juce::uint8> payload)
    {
        return frame (payload.begin(), payload.size());
    }

    // The "ldata: " diagnostic of the long messages: one numbered line per payload byte in hexadecimal.
    static juce::String describeForDebug (const SysExBytes& message);
    // The "MIDI Message: " diagnostic: every byte of the message in hexadecimal, each followed by a blank.
    static juce::String describeReceived (const juce::uint8* data, size_t size);
};
