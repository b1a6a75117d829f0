/*
 * Answers each per-model question from one table built from the model rows of every registered
 * family. The table is built on first use and built again whenever Families::revision() changes.
 * Each lookup scans the rows in id order and takes the first match. When nothing matches, it falls
 * back to an empty, zero, -1 or default answer. Answers that differ by variant (model byte,
 * firmware query, picture) choose a row's entry by product id text, and a null text matches
 * anything.
 */
#include "DeviceModel.h"

#include "FamilyDescriptor.h"
#include "public/utils/VersionCompare.h"

#include <algorithm>

namespace
{
// The model table: the rows of the registered families, by id; made again when a family joins the list.
struct Table
{
    // The rows point into the families' own model vectors, so they stay valid only while those
    // descriptors live.
    std::vector<const ModelRow*> rows;
    // Names are kept in row order with duplicates, and a port flagged both input and output
    // appears in both lists.
    juce::StringArray inputs, outputs;
};

const Table& table()
{
    static Table t;
    // -1 marks a table not yet built.
    static int madeFor = -1;
    if (madeFor == Families::revision())
        return t;

    // Cleared first so that rows and names from the previous build do not remain beside the new
    // ones.
    t = {};
    for (auto* family : Families::all())
        for (auto& row : family->models())
            t.rows.push_back (&row);
    // The sort is stable, so rows that share an id keep family-list order, and every lookup finds
    // the first registered family's row.
    std::stable_sort (t.rows.begin(), t.rows.end(), [] (auto* a, auto* b) { return a->id < b->id; });

    for (auto* row : t.rows)
    {
        for (auto& port : row->ports)
        {
            if (port.input)
                t.inputs.add (juce::String::fromUTF8 (port.name));
            if (port.output)
                t.outputs.add (juce::String::fromUTF8 (port.name));
        }
    }
    madeFor = Families::revision();
    return t;
}

// Null when no row carries the id; each public lookup turns that into its empty or default answer.
const ModelRow* rowOf (int id)
{
    for (auto* row : table().rows)
        if (row->id == id)
            return row;

    return nullptr;
}

// The first variant whose product id text matches; the last one for any other text.
const ModelRow::Variant* variantOf (const ModelRow& row, const juce::String& pidText)
{
    // A variant with a null pidText matches any text, so it also hides every variant listed after
    // it.
    for (auto& v : row.variants)
        if (v.pidText == nullptr || pidText == v.pidText)
            return &v;

    // Null only when the row has no variants, and modelByteOf then falls back to the row's own
    // byte.
    return row.variants.empty() ? nullptr : &row.variants.back();
}

struct KestrelVariantRow
{
    const char* pidText; // nullptr: any other text
    DeviceModel::KestrelVariant variant;
};

// Searched in order, and the null entry at the end catches every other text. For example, "6dbd"
// gives faders, split points 0..87 and the large curve pictures, while "0000" gives no faders and
// 15..63.
constexpr KestrelVariantRow kestrelVariants[] = {
    {"6daa", {true, 15, 75, false}},
    {"6dab", {true, 0, 87, false}},
    {"6dbd", {true, 0, 87, true}},
    {nullptr, {false, 15, 63, false}},
};

// Gives -1 for an id with no row. Otherwise it gives the matched variant's byte, or the row's byte
// when the row has no variants.
int modelByteOf (int id, const juce::String& pidText)
{
    auto* row = rowOf (id);
    if (row == nullptr)
        return -1;
    auto* variant = variantOf (*row, pidText);
    return variant != nullptr ? variant->modelByte : row->modelByte;
}
} // namespace

juce::String DeviceModel::keyOf (int id)
{
    auto* row = rowOf (id);
    return row != nullptr ? juce::String (row->key) : juce::String();
}

// Both keys are matched exactly and case-sensitively, and the first row in id order wins. An empty
// or unknown key gives notConnected.
int DeviceModel::idOfKey (const juce::String& modelKey)
{
    for (auto* row : table().rows)
        if (modelKey == row->key || (row->otherKey != nullptr && modelKey == row->otherKey))
            return row->id;

    return notConnected;
}

DeviceModel::Family DeviceModel::familyOf (int id)
{
    auto* row = rowOf (id);
    return row != nullptr ? row->sysExFamily : Family::none;
}

const juce::StringArray& DeviceModel::knownInputPortNames()
{
    return table().inputs;
}

const juce::StringArray& DeviceModel::knownOutputPortNames()
{
    return table().outputs;
}

bool DeviceModel::isKnownInputPort (const juce::String& name)
{
    return knownInputPortNames().contains (name, false);
}

bool DeviceModel::isKnownOutputPort (const juce::String& name)
{
    return knownOutputPortNames().contains (name, false);
}

// An empty name is refused at once, so an unset port never matches a row.
int DeviceModel::idOfInputPort (const juce::String& name)
{
    if (name.isEmpty())
        return notConnected;

    // Names are compared whole and case-sensitively, and a name on several rows gives the lowest
    // id.
    for (auto* row : table().rows)
        for (auto& p : row->ports)
            if (p.input && name == juce::String::fromUTF8 (p.name))
                return row->id;

    return notConnected;
}

juce::String DeviceModel::firstPortOf (int id, bool input)
{
    if (auto* row = rowOf (id))
        for (auto& p : row->ports)
            if (input ? p.input : p.output)
                return juce::String::fromUTF8 (p.name);
    return {};
}

bool DeviceModel::isIbisHandshakePort (const juce::String& name, bool outputOpen)
{
    // "Ibis " with its trailing space is the only name that needs an open output.
    return isIbisPort (name) && (outputOpen || name != "Ibis ");
}

juce::String DeviceModel::deviceNameOf (int id)
{
    auto* row = rowOf (id);
    return row != nullptr ? juce::String (row->deviceName) : juce::String();
}

bool DeviceModel::isSelectedOnConnection (int id)
{
    auto* row = rowOf (id);
    return row != nullptr && row->selectedOnConnection;
}

juce::String DeviceModel::pidTextOfPortName (const juce::String& name, const juce::String& current)
{
    // Any port with a product id text counts here, input or output. A name without one returns
    // current, so a known id is kept.
    for (auto* row : table().rows)
        for (auto& p : row->ports)
            if (p.pidText != nullptr && name == juce::String::fromUTF8 (p.name))
                return p.pidText;

    return current;
}

bool DeviceModel::readIdsFromIdentifier (const juce::String& identifier, juce::String& vidText, juce::String& pidText)
{
    // The markers are found case-sensitively.
    const auto vid = identifier.indexOf ("vid_");
    const auto pid = identifier.indexOf ("pid_");

    if (vid < 0 || pid < 0)
        return false;

    // Takes the four characters after each marker, e.g. "vid_1234&pid_6daa" gives "1234" and
    // "6daa". Near the end of the text, substring yields fewer characters.
    vidText = identifier.substring (vid + 4, vid + 8);
    pidText = identifier.substring (pid + 4, pid + 8);
    return true;
}

int DeviceModel::kestrelModelByte (const juce::String& pidText)
{
    return modelByteOf (kestrel, pidText);
}

int DeviceModel::ospreyModelByte (const juce::String& pidText)
{
    return modelByteOf (osprey, pidText);
}

int DeviceModel::pipitModelByte (const juce::String& pidText)
{
    return modelByteOf (pipit, pidText);
}

int DeviceModel::writeModelByte (int id, const juce::String& pidText)
{
    return modelByteOf (id, pidText);
}

int DeviceModel::queryModelByte (int id)
{
    auto* row = rowOf (id);
    return row != nullptr ? row->queryModelByte : 0x00;
}

DeviceModel::FirmwareQuery DeviceModel::firmwareQueryOf (int id, const juce::String& pidText)
{
    auto* row = rowOf (id);
    if (row == nullptr)
        return {};

    // A variant supplies the model and product id, but the vendor id always comes from the row.
    // The row's whole query is used only when the row has no variants.
    if (auto* variant = variantOf (*row, pidText))
        return {variant->firmwareModel, variant->firmwarePid, row->firmwareQuery.vid};

    return row->firmwareQuery;
}

juce::String DeviceModel::applicationVersionKey (const juce::String& modelKey)
{
    auto* row = rowOf (idOfKey (modelKey));
    return row != nullptr ? juce::String (row->versionKey) : juce::String ("WrenB_PRC");
}

juce::String DeviceModel::presetExtension (int id)
{
    auto* row = rowOf (id);
    return row != nullptr ? juce::String (row->presetExtension) : juce::String();
}

juce::String DeviceModel::presetModelName (int id)
{
    auto* row = rowOf (id);
    return row != nullptr ? juce::String (row->presetModelName) : juce::String();
}

juce::String DeviceModel::pictureNameOf (int id, const juce::String& pidText)
{
    // Returns the first picture whose text is null or equal; with no match, the name is empty.
    if (auto* row = rowOf (id))
        for (auto& picture : row->pictures)
            if (picture.pidText == nullptr || pidText == picture.pidText)
                return picture.name;

    return {};
}

bool DeviceModel::isFirmwareTooOld (int id, const juce::String& version, bool forSend)
{
    auto* row = rowOf (id);
    // An id with no row has no gate, so nothing blocks it.
    if (row == nullptr)
        return false;

    // The controllers' own gates read single characters of the version text ("a.b.c.d" with one-digit
    // parts): a missing or non-digit character reads 0, so an unknown version does not pass.
    auto digitAt = [&version] (int index)
    {
        const auto c = index < version.length() ? version[index] : juce::juce_wchar (0);
        return c >= '0' && c <= '9' ? (int)(c - '0') : 0;
    };

    // Send and Read can have different gates for the same model.
    switch (forSend ? row->sendGate : row->readGate)
    {
    case ModelRow::Gate::none:
        return false;
    case ModelRow::Gate::ibis:
        return isVersionOlder (version, "0.1.0.7");
    case ModelRow::Gate::seventhDigit:
        return digitAt (6) < 5;
    case ModelRow::Gate::fifthDigit:
        return digitAt (4) < 4;
    }

    return false;
}

bool DeviceModel::offersChoiceForOldFirmware (int id)
{
    auto* row = rowOf (id);
    return row != nullptr && row->firmwareChoice;
}

bool DeviceModel::asksIdentityOnSelection (int id)
{
    auto* row = rowOf (id);
    return row != nullptr && row->identityOnSelection;
}

bool DeviceModel::readsOnSelection (int id)
{
    auto* row = rowOf (id);
    return row != nullptr && row->readOnSelection;
}

bool DeviceModel::keepsTransferStateOnSelection (int id)
{
    auto* row = rowOf (id);
    return row != nullptr && row->keepsTransferState;
}

DeviceModel::KestrelVariant DeviceModel::kestrelVariantOf (const juce::String& pidText)
{
    for (auto& row : kestrelVariants)
        if (row.pidText == nullptr || pidText == row.pidText)
            return row.variant;

    return kestrelVariants[std::size (kestrelVariants) - 1].variant;
}

bool DeviceModel::isKestrelAPort (const juce::String& inputPortName)
{
    // Only these two exact, case-sensitive names return true.
    return inputPortName == "Kestrel A" || inputPortName == "Kestrel A MIDI In";
}

DeviceModel::Colours DeviceModel::coloursOf (int id)
{
    auto* row = rowOf (id);
    // An id with no row gets zero selector and list colours, with cyan titles and an ember page
    // scroll bar.
    return row != nullptr ? row->colours : Colours{0, 0, 0, ModelColours::cyan, ModelColours::ember};
}
