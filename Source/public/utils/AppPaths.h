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
// still no folder. A folder that exists is left as it is.
bool makeOwnerOnlyFolder (const juce::File& folder);

// Leaves a file the program wrote readable and writable by its owner alone (no-op where the
// per-user folder's own access rules do this).
void restrictToOwner (const juce::File& file);

// While it lives, files this process creates are readable and writable by their owner alone from the
// moment they exist (the creation mask is process-wide; other threads' new files are owner-only too
// meanwhile, which is never less safe).
class ScopedOwnerOnlyCreation
{
public:
    ScopedOwnerOnlyCreation();
    ~ScopedOwnerOnlyCreation();

private:
    unsigned previous = 0;
    JUCE_DECLARE_NON_COPYABLE (ScopedOwnerOnlyCreation)
};

void setProgramFolderForTesting (const juce::File& folder);
void setUserDataFolderForTesting (const juce::File& folder);

// Reports a missing program-folder resource once per name in the debug output.
juce::File programResource (const juce::String& fileName);
} // namespace AppPaths
