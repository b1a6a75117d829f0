#pragma once

#include <juce_core/juce_core.h>

// Where the program's files live. Tests point both folders at temporary ones.
namespace AppPaths
{
// Read-only resources next to the program (translations, the status animation).
juce::File programFolder();
// Files the program writes; created with owner-only access on first use.
juce::File userDataFolder();

// Makes the folder, and any missing folder above it, readable by their owner alone; false when it is
// still no folder. Only a folder made here gets that mode: a folder that exists is the user's and is
// left as it is, and anything else that has the name (a file, a link to one) is left untouched.
bool makeOwnerOnlyFolder (const juce::File& folder);

// Leaves a file the program wrote readable and writable by its owner alone (no-op where the
// per-user folder's own access rules do this).
void restrictToOwner (const juce::File& file);

void setProgramFolderForTesting (const juce::File& folder);
void setUserDataFolderForTesting (const juce::File& folder);

// Reports a missing program-folder resource once per name in the debug output.
juce::File programResource (const juce::String& fileName);
} // namespace AppPaths
