/*
 * Keeps lines in a fixed ring of slots tracked by first and numLines. Appends fill free slots
 * until the ring is full, then overwrite the oldest line and advance first. getLine counts from
 * the oldest line kept.
 */
#include "MonitorLog.h"

#include <cmath>

// A capacity below 1 becomes 1, so the modulo in append and getLine never divides by zero.
MonitorLog::MonitorLog (double startTimeSeconds, int capacityInLines)
    : startTime (startTimeSeconds), slots ((size_t)juce::jmax (1, capacityInLines))
{
}

juce::String MonitorLog::describeMidiMessage (const juce::uint8* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};

    auto hex = juce::String::toHexString (data, juce::jmin (size, longestDescribed), 1);
    if (size > longestDescribed)
        hex << " ... (" << size << " bytes)";
    const bool controller = (data[0] & 0xf0) == 0xb0 && size >= 2;
    // Controller numbers 123 and 120 are all notes off and all sound off; a first byte of 0xff
    // marks a meta event.
    const bool flagged = (controller && (data[1] == 123 || data[1] == 120)) || data[0] == 0xff;
    return flagged ? "::" + hex : hex;
}

juce::String MonitorLog::timeCode (double t)
{
    // 64-bit parts: a program left running for weeks must not overflow the milliseconds.
    if (!std::isfinite (t) || std::abs (t) > 1.0e12)
        t = 0.0;
    // Example: t = 3725.5 gives hours 1, minutes 62 % 60 = 2, seconds 3725 % 60 = 5 and millis
    // 3725500 % 1000 = 500, so the result is "01:02:05.500".
    const auto hours = ((juce::int64) (t / 3600.0)) % 24;
    const auto minutes = ((juce::int64) (t / 60.0)) % 60;
    const auto seconds = ((juce::int64)t) % 60;
    const auto millis = ((juce::int64) (t * 1000.0)) % 1000;
    return juce::String::formatted ("%02d:%02d:%02d.%03d", (int)hours, (int)minutes, (int)seconds, (int)millis);
}

void MonitorLog::appendLogLine (const juce::uint8* data, int size, double timeStampSeconds, const juce::String& source)
{
    appendLogText (timeCode (timeStampSeconds - startTime) + " -" + describeMidiMessage (data, size) + "(" + source +
                   ")");
}

void MonitorLog::appendLogText (const juce::String& line)
{
    const auto capacity = getCapacity();
    if (numLines < capacity)
    {
        // Example: with capacity 4, first 2 and numLines 3, the new line goes to slot (2 + 3) % 4
        // = 1.
        slots[(size_t)((first + numLines) % capacity)] = line;
        ++numLines;
    }
    else
    {
        // When the ring is full, the oldest line is overwritten and first moves on, so the
        // next-oldest line becomes index 0.
        slots[(size_t)first] = line;
        first = (first + 1) % capacity;
    }
    ++totalAppended;

    if (onLineAdded != nullptr)
        onLineAdded (line);
}

const juce::String& MonitorLog::getLine (int index) const
{
    static const juce::String none;
    // An out-of-range index gets a reference to a static empty string, so the returned reference
    // is never dangling.
    if (!juce::isPositiveAndBelow (index, numLines))
        return none;
    return slots[(size_t)((first + index) % getCapacity())];
}

juce::String MonitorLog::getText() const
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < numLines; ++i)
        out << getLine (i) << "\r\n";
    return out.toString();
}
