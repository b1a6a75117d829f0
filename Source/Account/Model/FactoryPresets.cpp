/*
 * Builds the factory preset rows for each model id and answers questions about them by row index.
 * The helpers split a text into values, change one value, or expand the Ibis runs; rowsOf combines
 * them into static vectors of name and text, which are built on its first call. count, name and
 * valueText all go through rowsOf. An unknown id gets a shared empty vector, so it has no rows.
 */
#include "FactoryPresets.h"

#include "Account/Model/FactoryPresetTables.h"
#include "Account/Model/PresetValues.h"
#include "Link/DeviceModel.h"

namespace
{
using namespace FactoryPresetTables;

juce::StringArray valuesOf (const char* text)
{
    // Splits only at single blanks, with no quote characters, so each piece is one value token.
    return juce::StringArray::fromTokens (text, " ", "");
}

juce::String textOf (const juce::StringArray& values)
{
    return values.joinIntoString (" ");
}

// Gives a new text equal to text except that value number index is replaced. For example,
// withValue(wrenBPreset2, 0, 1) makes Preset 3 equal to Preset 2 except that its first value is 1.
juce::String withValue (const char* text, int index, int value)
{
    auto values = valuesOf (text);
    values.set (index, juce::String (value));
    return textOf (values);
}

// Writes, in order, each group controller as (c, 127, 0, 0), then each run's records as six
// values, then the global channel. The first run of ibisDefault, controller 41 with count 1,
// becomes "1 41 127 0 0 0".
juce::String ibisText (const IbisRun* runs, size_t runCount)
{
    juce::StringArray values;
    for (auto c : ibisGroupControllers)
        values.addArray (juce::StringArray{juce::String (c), "127", "0", "0"});

    for (size_t r = 0; r < runCount; ++r)
    {
        const auto& run = runs[r];
        for (int k = 0; k < run.count; ++k)
        {
            // The number goes up by one for each record in the run. For example, {note, 0, 12, 5}
            // gives notes 0 to 11, each at octave 5.
            const int v = run.first + k;
            switch (run.kind)
            {
            case IbisRecord::controller:
                values.addArray ({"1", juce::String (v), "127", "0", "0", "0"});
                break;
            case IbisRecord::note:
                values.addArray ({"0", juce::String (v), juce::String (run.octave), "0", "100", "0"});
                break;
            case IbisRecord::program:
                values.addArray ({"2", juce::String (v), "0", "0", "0", "0"});
                break;
            case IbisRecord::programNote:
                values.addArray ({"1", juce::String (v), juce::String (run.octave), "0", "100", "0"});
                break;
            }
        }
    }
    values.add (juce::String (ibisGlobalChannel));
    return textOf (values);
}

juce::String kestrelText()
{
    auto values = valuesOf (kestrelStart);
    // Pads with zeros until the count is reached. A start text that is already at least count
    // values long is returned unchanged.
    while (values.size() < PresetValues::count (DeviceModel::kestrel))
        values.add ("0");
    return textOf (values);
}

struct Row
{
    const char* name;
    juce::String text;
};

// Built once from the tables; never changed.
const std::vector<Row>& rowsOf (int modelId)
{
    static const std::vector<Row> empty;
    static const std::vector<Row> wrenB{{"Preset 1(Read only)", wrenBPreset1},
                                        {"Preset 2(Read only)", wrenBPreset2},
                                        {"Preset 3(Read only)", withValue (wrenBPreset2, 0, 1)}};
    // Both Wren A rows hold the same text and differ only in name.
    static const std::vector<Row> wrenARows{{"Preset 1(Read only)", wrenA}, {"Preset 2(Read only)", wrenA}};
    static const std::vector<Row> heron{{"MCU(Read only)", heronMcu},
                                        {"HUI(Read only)", withValue (heronMcu, heronTransportModeValue, 2)},
                                        {"CC(Read only)", withValue (heronMcu, heronTransportModeValue, 3)}};
    static const std::vector<Row> midgeRows{{"Preset 1(Read only)", midge}};
    // Built in a lambda so that the FPC row can copy midgeTwoPreset1 and overwrite its pad run
    // before the vector is made.
    static const std::vector<Row> midgeTwo = []
    {
        auto fpc = valuesOf (midgeTwoPreset1);
        const auto pads = valuesOf (midgeTwoFpcPads);
        // Writes pad i at index 11 + i, so the sixteen pads cover indices 11 to 26.
        for (int i = 0; i < pads.size(); ++i)
            fpc.set (midgeTwoFirstPad + i, pads[i]);
        return std::vector<Row>{{"Preset 1(Read only)", midgeTwoPreset1}, {"FL Studio FPC(Read only)", textOf (fpc)}};
    }();
    static const std::vector<Row> ibis{
        {"Default(Read only)", ibisText (ibisDefault, std::size (ibisDefault))},
        {"Program Change(Read only)", ibisText (ibisProgramChange, std::size (ibisProgramChange))},
        {"Note(Read only)", ibisText (ibisNote, std::size (ibisNote))}};
    static const std::vector<Row> kestrel{{"Factory Preset(Read only)", kestrelText()}};
    static const std::vector<Row> osprey{{"Preset 1(Read only)", ospreyPreset1}, {"DAW(Read only)", ospreyDaw}};
    // The Factory and DAW rows share one text; only the MMC and CC rows change the transport
    // value.
    static const std::vector<Row> pipit{{"Factory Preset(Read only)", pipitFactory},
                                        {"DAW(Read only)", pipitFactory},
                                        {"MMC(Read only)", withValue (pipitFactory, pipitTransportModeValue, 1)},
                                        {"CC(Read only)", withValue (pipitFactory, pipitTransportModeValue, 2)}};

    using M = DeviceModel;
    // All four Heron ids point at the same vector, so they all show the same three rows.
    static const std::pair<int, const std::vector<Row>*> byModel[] = {
        {M::wrenB, &wrenB},       {M::wrenA, &wrenARows}, {M::heronA, &heron},    {M::heronB, &heron},
        {M::heronC, &heron},      {M::heronD, &heron},    {M::ibisSeries, &ibis}, {M::midge, &midgeRows},
        {M::midgeTwo, &midgeTwo}, {M::kestrel, &kestrel}, {M::osprey, &osprey},   {M::pipit, &pipit},
    };
    for (const auto& [id, rows] : byModel)
        if (id == modelId)
            return *rows;
    // An id that is not in byModel gets the shared empty vector, so count is 0 and name and
    // valueText give "".
    return empty;
}
} // namespace

namespace FactoryPresets
{
int count (int modelId)
{
    return (int)rowsOf (modelId).size();
}

juce::String name (int modelId, int row)
{
    const auto& rows = rowsOf (modelId);
    // isPositiveAndBelow rejects both negative rows and rows at or past the size before the vector
    // is indexed.
    return juce::isPositiveAndBelow (row, (int)rows.size()) ? juce::String (rows[(size_t)row].name) : juce::String();
}

juce::String valueText (int modelId, int row)
{
    const auto& rows = rowsOf (modelId);
    return juce::isPositiveAndBelow (row, (int)rows.size()) ? rows[(size_t)row].text : juce::String();
}
} // namespace FactoryPresets
