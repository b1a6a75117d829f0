#pragma once

#include <juce_core/juce_core.h>

// The translation files are plain text next to the program, read with bounds: a file that is missing,
// empty, too large or not text leaves every text in English.
namespace Translations
{
constexpr juce::int64 maxFileSize = 4 * 1024 * 1024;

// The mappings in a file, keys matched exactly (letter case included), or null when the file gives none.
std::unique_ptr<juce::LocalisedStrings> load (const juce::File& file);
// Makes the file's mappings current. With no usable file, in either language, the texts are English:
// the keys that carry a typo or a marker keep the texts the English file gives them, so a key such as
// "Liner" never reaches the screen.
void install (const juce::File& file);
// Those keys and their English texts, as mappings.
std::unique_ptr<juce::LocalisedStrings> englishSpellings();
// Before the frame picks a language: on a Chinese system the Chinese file's mappings become current when
// it is usable (the current ones stay when not). True on a Chinese system.
bool installForRegion();
} // namespace Translations
