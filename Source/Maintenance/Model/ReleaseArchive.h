#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// A downloaded release: unpacked whole into a folder of its own, and its updater started without a
// shell, with its path as the one argument.
namespace ReleaseArchive
{
struct Limits
{
    juce::int64 maxTotalBytes = (juce::int64)512 * 1024 * 1024;
    int maxEntries = 20000;
    // Asked between pieces; false stops the unpacking as a failure.
    std::function<bool()> keepGoing;
};

// Unpacks every entry into `folder`, which must not exist yet. The entries are written into a
// temporary sibling that becomes `folder` only once all of them are whole; a refused or failed
// archive leaves nothing behind. Refused before anything is written: names that are not plain
// UTF-8, empty, absolute, with a drive, with "." or ".." parts, or named twice; links; more entries
// or more declared bytes than the limits. An entry that inflates past its declared size is refused
// as it is written. Every part of a name is a name only (a leading "~" too): destinations are built
// part by part inside the folder and checked to be there before anything is written. Every entry
// counts only once its size on disk is checked; when one cannot be written whole, `writeFailure` gets
// why (no room, or the system's reason), and is empty for every other outcome.
juce::Result unpackConfined (const juce::File& archive, const juce::File& folder, const Limits& limits = {},
                             juce::String* writeFailure = nullptr);

// The updater the archive carries.
constexpr const char* updaterName = "AutoStart.exe";

// Starts the program directly (no command interpreter); tests replace how.
bool startUpdater (const juce::File& program);
void setStarterForTesting (std::function<bool (const juce::File&)> starter);
} // namespace ReleaseArchive
