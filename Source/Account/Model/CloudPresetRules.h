#pragma once

#include <juce_core/juce_core.h>

// What a cloud preset's name may be, and what a new one holds.
namespace CloudPresetRules
{
// False for names with characters the service's store cannot take (CJK ideographs, some
// full-width punctuation, slashes). The empty name passes: callers report it separately.
bool isValidPresetName (const juce::String& name);

// The factory presets' names, which a cloud preset may not take. Save as and NEW each keep their list.
bool isReadOnlyNameForSaveAs (const juce::String& name);
bool isReadOnlyNameForNew (const juce::String& name);

// The values a preset made with NEW starts with: the model's default text when it holds exactly the
// model's number of values, else the page's own values (a shorter text could never be loaded).
juce::String newPresetText (int modelId, const juce::String& pageText);
} // namespace CloudPresetRules
