#pragma once

#include <juce_core/juce_core.h>

// Where the program's files live. Tests point both folders at temporary ones.
namespace AppPaths
{
// Read-only resources next to the program (translations, the status animation).
juce::File programFolder();
// Files the program writes; created with owner-only access on first use.
juce::File userDataFolder();

void setProgramFolderForTesting (const juce::File& folder);
void setUserDataFolderForTesting (const juce::File& folder);

// Reports a missing program-folder resource once per name in the debug output.
juce::File programResource (const juce::String& fileName);
} // namespace AppPaths
