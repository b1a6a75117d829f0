#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// The MIDI monitor's text log: one time-stamped line per message of the controller's traffic.
// Nothing reads it unless its text box is shown, so it keeps only its latest lines, in a ring of
// fixed size: an append costs the same however much has been logged before.
class MonitorLog
{
public:
    static constexpr int defaultCapacity = 2048;

    // startTimeSeconds: the clock value (seconds) that time codes count from.
    explicit MonitorLog (double startTimeSeconds, int capacityInLines = defaultCapacity);

    // A message longer than any reply is shown by its start only: the line of a runaway System Exclusive
    // stays small, so the log's memory stays bounded whatever arrives.
    static constexpr int longestDescribed = 2048;

    // The raw bytes as lower-case hex pairs; all notes off, all sound off and meta events get "::". Past
    // `longestDescribed` bytes the rest is counted, not shown.
    static juce::String describeMidiMessage (const juce::uint8* data, int size);
    // hh:mm:ss.mmm of a time since the start; hours wrap at 24, every part truncates.
    static juce::String timeCode (double secondsSinceStart);

    // Formats and keeps one line: time code, " -", description, "(" source ")".
    void appendLogLine (const juce::uint8* data, int size, double timeStampSeconds, const juce::String& source);
    // Keeps one line; the oldest line goes once the log is full.
    void appendLogText (const juce::String& line);

    int getCapacity() const noexcept { return (int)slots.size(); }
    int getNumLines() const noexcept { return numLines; }
    // 0 is the oldest line kept.
    const juce::String& getLine (int index) const;
    // Every line kept, each ended by "\r\n".
    juce::String getText() const;
    // Lines appended since the log was made, including those dropped since.
    juce::uint64 getTotalLinesAppended() const noexcept { return totalAppended; }

    // Called after each append with the new line (message thread), e.g. by a shown text box.
    std::function<void (const juce::String& line)> onLineAdded;

private:
    double startTime;
    std::vector<juce::String> slots;
    int first = 0, numLines = 0;
    juce::uint64 totalAppended = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonitorLog)
};
