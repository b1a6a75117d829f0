#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// A downloaded release: unpacked whole into a folder of its own, and its updater started without a
// shell, with its path as the one argument.
namespace ReleaseArchive
{
// Unpacks every entry into `folder`, which must be new and empty. Refuses the whole archive, writing
// nothing, when an entry's path is absolute, climbs out with "..", or is a link.
juce::Result unpackConfined (const juce::File& archive, const juce::File& folder);

// The updater the archive carries.
constexpr const char* updaterName = "AutoStart.exe";

// Starts the program directly (no command interpreter); tests replace how.
bool startUpdater (const juce::File& program);
void setStarterForTesting (std::function<bool (const juce::File&)> starter);
} // namespace ReleaseArchive
