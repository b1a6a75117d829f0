/*
 * Frames outgoing System Exclusive messages and formats messages as hexadecimal text for
 * diagnostics. frame puts F0 first and F7 last, and masks each payload byte to 7 bits in between.
 * describeForDebug expects a framed message and treats its first and last bytes as the frame.
 * describeReceived prints every byte it is given.
 */
#include "SysExFraming.h"

#include <string>

SysExBytes SysExFraming::frame (const juce::uint8* payload, size_t size)
{
    SysExBytes message;
    // Two extra slots hold the F0 and F7 framing bytes.
    message.reserve (size + 2);
    message.push_back (0xF0);

    // Example: a payload byte 0x90 goes out as 0x10, because 0x90 & 0x7F = 0x10.
    for (size_t i = 0; i < size; ++i)
        message.push_back ((juce::uint8) (payload[i] & 0x7F));

    message.push_back (0xF7);
    return message;
}

namespace
{
// Lower-case hexadecimal without leading zeros, as the diagnostics want it.
void appendHex (std::string& out, int value)
{
    static constexpr char digits[] = "0123456789abcdef";

    // Values below 16 get a single digit, so 10 prints as "a" and 0xF7 prints as "f7".
    if (value >= 16)
        out += digits[(value >> 4) & 15];

    out += digits[value & 15];
}
} // namespace

juce::String SysExFraming::describeForDebug (const SysExBytes& message)
{
    std::string text;
    text.reserve (message.size() * 10 + 32);
    text += "ldata: \nF0\n";

    // Only indexes 1 to size-2 are printed, numbered from 0. The F0 and F7 lines are written
    // whatever the end bytes are, and a message shorter than three bytes prints only those two
    // lines.
    for (size_t i = 1; i + 1 < message.size(); ++i)
    {
        text += std::to_string (i - 1);
        text += ": ";
        appendHex (text, message[i]);
        text += '\n';
    }

    text += "F7\n";
    return juce::String (text);
}

juce::String SysExFraming::describeReceived (const juce::uint8* data, size_t size)
{
    std::string text;
    text.reserve (size * 3 + 16);
    text += "MIDI Message: ";

    for (size_t i = 0; i < size; ++i)
    {
        appendHex (text, data[i]);
        text += ' ';
    }

    return juce::String (text);
}
