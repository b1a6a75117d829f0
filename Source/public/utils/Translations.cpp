/*
 * Reads a translation file into mappings once its size, its being a regular file and its strict
 * UTF-8 have been checked, and supplies built-in English texts for the keys that differ from what
 * should be shown. install always makes some mappings current, falling back to those English
 * texts; installForRegion acts only in the region "CN" and leaves the current mappings in place
 * when the Chinese file is unusable.
 */
#include "Translations.h"

#include "public/utils/AppPaths.h"
#include "public/utils/DebugOutput.h"
#include "public/utils/DiskFiles.h"
#include "public/utils/Region.h"
#include "public/utils/StrictUtf8.h"

namespace Translations
{
std::unique_ptr<juce::LocalisedStrings> load (const juce::File& file)
{
    // Checked before reading, so a file over the bound is refused by name without its bytes being
    // read here.
    if (file.getSize() > maxFileSize)
    {
        debugOutput ("Translation file too large: " + file.getFileName());
        return nullptr;
    }

    const auto read = DiskFiles::readRegular (file, maxFileSize);
    // An empty file gives no mappings, the same as a missing or irregular one.
    if (!read.has_value() || read->isEmpty())
        return nullptr;
    const auto& data = *read;

    const auto* bytes = static_cast<const char*> (data.getData());
    if (!StrictUtf8::isValid (bytes, data.getSize()))
    {
        debugOutput ("Translation file is not text: " + file.getFileName());
        return nullptr;
    }

    // Keys match exactly: several differ from another only in letter case and carry another text.
    auto strings =
        std::make_unique<juce::LocalisedStrings> (juce::String::fromUTF8 (bytes, (int)data.getSize()), false);
    // Text that parses into no entries counts as no file, so install falls back to the English
    // spellings.
    if (strings->getMappings().size() == 0)
        return nullptr;
    return strings;
}

std::unique_ptr<juce::LocalisedStrings> englishSpellings()
{
    // The same as the English file's entries whose text differs from the key (tools/make_translations.py).
    static const char* const spellings[][2] = {
        {"Channe1", "Channel"},
        {"Channel1", "Channel"},
        {"Type1", "Type"},
        {"SEND", "Send"},
        {"Norma1", "Normal"},
        {"Modifiled Preset", "Modified Preset"},
        {"The current preset has been modifiled, do you want to send to device?",
         "The current preset has been modified, do you want to send to device?"},
        {"Orcjestra", "Orchestra"},
        {"Liner", "Linear"},
        {"0rder", "Order"},
        {"RETIRGGER", "RETRIGGER"},
        {"HarMonic Minor", "Harmonic Minor"},
        {"Current Firmware Version: Unknow", "Current Firmware Version: Unknown"},
        {"Retset your password", "Reset your password"},
        {"Sing Up", "Sign Up"},
        {"Moudulation", "Modulation"},
        {"Switchs", "Switch"},
        {"touch Allocation", "Touch Allocation"},
        {"channel", "Channel"},
        {"linear", "Linear"},
        {"NormalKestrel", "Normal"},
        {"GateKestrel", "Gate"},
        {"HoldKestrel", "Hold"},
        {"PitchOsprey", "Pitch"},
        {"MoudulationOsprey", "Modulation"},
        {"PitchPipit", "Pitch"},
    };
    // Builds the same text format a translation file uses, one quoted pair per line, so these
    // mappings parse as a file would; none of the keys or texts holds a quote that would need
    // escaping.
    juce::String text ("language: English\n");
    for (auto& [key, english] : spellings)
        text << "\"" << key << "\" = \"" << english << "\"\n";
    return std::make_unique<juce::LocalisedStrings> (text, false);
}

void install (const juce::File& file)
{
    auto strings = load (file);
    // Without its file Chinese reads in English too, so the keys that only Chinese looks up
    // ("PitchOsprey") never reach the screen either.
    if (strings == nullptr)
        strings = englishSpellings();
    // The released object passes to the framework, which owns the current mappings from here on.
    juce::LocalisedStrings::setCurrentMappings (strings.release());
}

bool installForRegion()
{
    // Only the region "CN" counts; elsewhere nothing changes and the frame chooses the language.
    if (Region::current() != "CN")
        return false;
    if (auto strings = load (AppPaths::programFolder().getChildFile ("translate.zelt")))
        juce::LocalisedStrings::setCurrentMappings (strings.release());
    return true;
}
} // namespace Translations
