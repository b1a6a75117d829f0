#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <optional>

// A settings file in the framework's binary properties format, so that a file written before reads as
// it did. It is read only when it is a regular file that reads cleanly (anything else counts as
// missing, with no assertion), and saved through a checked write that replaces the old file in one
// rename, owner-only: a failed save keeps the old file whole and the changes pending.
class SettingsFile final : public juce::PropertySet, private juce::Timer
{
public:
    // Changes are saved `millisecondsBeforeSaving` after the last one, and at destruction.
    SettingsFile (const juce::File& file, int millisecondsBeforeSaving);
    ~SettingsFile() override;

    const juce::File& getFile() const noexcept { return file; }
    bool needsToBeSaved() const;
    // Saves pending changes; the failure's message is the reason the user is told. An empty set that
    // cannot be written is saved by removing the file.
    juce::Result saveIfNeeded();

    // The file's bytes for these values, and the values of a file's bytes when they read cleanly: the
    // format's mark, a count that is not negative, exactly that many pairs of non-empty keys and values
    // in strict UTF-8, each closed by a zero byte, a key at most once, and nothing after.
    static juce::MemoryBlock encode (const juce::StringPairArray& values);
    static std::optional<juce::StringPairArray> decode (const void* data, size_t size);

    // Far above any session: a larger file is not one of ours.
    static constexpr juce::int64 maxFileSize = 1024 * 1024;

private:
    void propertyChanged() override;
    void timerCallback() override;

    juce::File file;
    int delayMs;
    bool pending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsFile)
};
