#include "CloudPresetRules.h"

#include "Account/Model/NewPresetTexts.h"
#include "Account/Model/PresetValues.h"

namespace CloudPresetRules
{
bool isValidPresetName (const juce::String& name)
{
    for (auto c : name)
    {
        const auto code = (juce::uint32)c;
        if (code == 0x3001 || code == 0x3002 || code == 0xff0c || code == 0x2019 || code == 0xff1b || code == 0x3011 ||
            c == '/' || c == '\\' || (code >= 0x4e00 && code <= 0x29fa5))
            return false;
    }
    return true;
}

bool isReadOnlyNameForSaveAs (const juce::String& name)
{
    static const juce::StringArray names{
        "CC(Read only)",           "DAW(Read only)",     "Preset 1(Read only)",       "Preset 2(Read only)",
        "Preset 3(Read only)",     "Default(Read only)", "Program Change(Read only)", "Note(Read only)",
        "FL Studio FPC(Read only)"};
    return names.contains (name, false);
}

bool isReadOnlyNameForNew (const juce::String& name)
{
    static const juce::StringArray names{
        "Preset 1(Read only)", "Preset 2(Read only)",     "Preset 3(Read only)", "MCU(Read only)",
        "HUI(Read only)",      "CC(Read only)",           "Default(Read only)",  "Program Change(Read only)",
        "Note(Read only)",     "FL Studio FPC(Read only)"};
    return names.contains (name, false);
}

juce::String newPresetText (int modelId, const juce::String& pageText)
{
    // The four Heron models share one text.
    const int tableId =
        modelId >= DeviceModel::heronA && modelId <= DeviceModel::heronD ? (int)DeviceModel::heronA : modelId;
    for (auto& row : NewPresetTexts::rows)
    {
        std::vector<int> values;
        // The Midge and Midge+ texts are five values short of their pages and go as they stand: a load
        // takes their values and keeps the page's other bytes.
        if (row.modelId == tableId && PresetValues::parseText (row.text, PresetValues::count (modelId), values) &&
            !values.empty())
            return row.text;
    }
    return pageText;
}
} // namespace CloudPresetRules
