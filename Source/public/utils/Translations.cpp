#include "Translations.h"

#include "public/utils/AppPaths.h"
#include "public/utils/DebugOutput.h"
#include "public/utils/Region.h"
#include "public/utils/StrictUtf8.h"

namespace Translations
{
std::unique_ptr<juce::LocalisedStrings> load (const juce::File& file)
{
    if (!file.existsAsFile())
        return nullptr;
    if (file.getSize() > maxFileSize)
    {
        debugOutput ("Translation file too large: " + file.getFileName());
        return nullptr;
    }

    juce::MemoryBlock data;
    if (!file.loadFileAsData (data) || data.isEmpty())
        return nullptr;

    const auto* bytes = static_cast<const char*> (data.getData());
    if (!StrictUtf8::isValid (bytes, data.getSize()))
    {
        debugOutput ("Translation file is not text: " + file.getFileName());
        return nullptr;
    }

    // Keys match exactly: several differ from another only in letter case and carry another text.
    auto strings =
        std::make_unique<juce::LocalisedStrings> (juce::String::fromUTF8 (bytes, (int)data.getSize()), false);
    if (strings->getMappings().size() == 0)
        return nullptr;
    return strings;
}

void install (const juce::File& file)
{
    juce::LocalisedStrings::setCurrentMappings (load (file).release());
}

bool installForRegion()
{
    if (Region::current() != "CN")
        return false;
    if (auto strings = load (AppPaths::programFolder().getChildFile ("translate.zelt")))
        juce::LocalisedStrings::setCurrentMappings (strings.release());
    return true;
}
} // namespace Translations
