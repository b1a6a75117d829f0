#include "DeviceModel.h"

#include "public/utils/VersionCompare.h"

namespace
{
// What a firmware version must pass before Send or Read.
enum class FirmwareGate
{
    none,
    ibis,         // not older than 0.1.0.7
    seventhDigit, // the seventh character reads 5 or more
    fifthDigit,   // the fifth character reads 4 or more
};
using FG = FirmwareGate;

struct ModelRow
{
    int id;
    const char* key;
    DeviceModel::Family family;
    int modelByte; // settings write; -1 where the product id text decides or there is none
    const char* versionKey;
    const char* presetExtension;
    const char* presetModelName;
    const char* deviceName; // "" leaves the stored name unchanged
    bool selectedOnConnection;
    FirmwareGate sendGate;
    FirmwareGate readGate;
    bool firmwareChoice;      // too old a firmware: OK and Cancel rather than a plain alert
    bool identityOnSelection; // asks for the identity as soon as it is chosen
    bool readOnSelection;     // reads the settings as soon as it is chosen
    bool keepsTransferState;  // choosing it leaves the transfer state alone
};

using F = DeviceModel::Family;

constexpr ModelRow models[] = {
    {1, "Wren B", F::heronWren, 0x03, "WrenB_PRC", ".wrenb", "Wren B", "Wren B", true, FG::none, FG::none, false, false,
     false, false},
    {2, "Wren A", F::heronWren, 0x04, "WrenA_PRC", ".wrena", "Wren A", "Wren A", true, FG::none, FG::none, false, false,
     false, false},
    {3, "HeronA", F::heronWren, 0x02, "Heron", ".HeronA", "HeronA", "HeronA", true, FG::none, FG::none, false, false,
     false, false},
    {4, "HeronB", F::heronWren, 0x02, "Heron", ".HeronB", "HeronB", "HeronB", true, FG::none, FG::none, false, false,
     false, false},
    {5, "HeronC", F::heronWren, 0x02, "Heron", ".HeronC", "HeronC", "HeronC", true, FG::none, FG::none, false, false,
     false, false},
    {6, "HeronD", F::heronWren, 0x02, "HeronD", ".HeronD", "HeronD", "HeronD", true, FG::none, FG::none, false, false,
     false, false},
    {7, "Ibis Series", F::ibis, -1, "IbisSeries", ".IbisSeries", "IbisSeries", "", false, FG::ibis, FG::ibis, true,
     false, true, false},
    {8, "Midge", F::midge, 0x15, "Midge", ".Midge", "Midge", "Midge", true, FG::seventhDigit, FG::none, false, false,
     false, false},
    {9, "Midge+", F::midge, 0x17, "Midge+", ".Midge+", "Midge+", "Midge+", true, FG::seventhDigit, FG::none, false,
     false, false, false},
    {10, "Kestrel", F::kestrel, -1, "Kestrel", ".Kestrel", "Kestrel", "Kestrel", false, FG::fifthDigit, FG::fifthDigit,
     false, true, false, true},
    {11, "Osprey", F::pipitOsprey, -1, "Osprey", ".Osprey", "Osprey", "Osprey", true, FG::none, FG::none, false, false,
     false, false},
    {12, "Pipit", F::pipitOsprey, -1, "Pipit", ".Pipit", "Pipit", "Pipit", false, FG::none, FG::none, false, false,
     false, true},
};

// Each model's colours in the frame; only the Pipit sets none for its name in the selector.
struct ColourRow
{
    int id;
    DeviceModel::Colours colours;
};
constexpr juce::uint32 cyan = 0xff00eaff, orange = 0xffde7200, ember = 0xffee5712, white = 0xffffffff;
constexpr ColourRow colourRows[] = {
    {1, {orange, orange, white, 0xffe17300, ember}},
    {2, {orange, orange, orange, 0xffe17300, orange}},
    {3, {cyan, cyan, white, cyan, ember}},
    {4, {cyan, cyan, white, cyan, ember}},
    {5, {cyan, cyan, white, cyan, ember}},
    {6, {cyan, cyan, white, cyan, ember}},
    {7, {orange, 0xfffe6601, 0xfffe6601, 0xffe17300, ember}},
    {8, {ember, ember, ember, 0xffe17300, ember}},
    {9, {ember, ember, ember, 0xffe17300, ember}},
    {10, {ember, ember, ember, 0xffe17300, ember}},
    {11, {ember, ember, ember, 0xffe17300, ember}},
    {12, {0, cyan, cyan, cyan, ember}},
};

struct PortRow
{
    int id;
    const char* name;
    bool input, output;
};

// Port names as the controllers report them; trailing blanks are part of the names.
const PortRow ports[] = {
    {1, "Wren B", true, true},
    {1, "ROAMER KEYSLAB 49", true, true},
    {1, "Satchel JZ49", true, true},
    {2, "Wren A", true, true},
    {2, "ROAMER KEYSLAB 25", true, true},
    {2, "Satchel JZ25", true, true},
    {3, "HeronA", true, true},
    {3, "HeronA MidiOut", true, true},
    {3,
     "HeronA \xe7\xab\xaf\xe5\x8f\xa3"
     "1",
     false, true},
    {4, "HeronB", true, true},
    {4, "HeronB MidiOut", true, true},
    {4,
     "HeronB \xe7\xab\xaf\xe5\x8f\xa3"
     "1",
     false, true},
    {5, "HeronC", true, true},
    {5, "HeronC MidiOut", true, true},
    {5,
     "HeronC \xe7\xab\xaf\xe5\x8f\xa3"
     "1",
     false, true},
    {6, "HeronD", true, true},
    {6, "HeronD MidiOut", true, true},
    {6,
     "HeronD \xe7\xab\xaf\xe5\x8f\xa3"
     "1",
     false, true},
    {7, "Ibis", true, true},
    {7, "Ibis ", true, true},
    {7, "Ibis+", true, true},
    {7,
     "Ibis  \xe7\xab\xaf\xe5\x8f\xa3"
     "1",
     true, true},
    {8, "Midge", true, true},
    {8, "Midge ", true, true},
    {9, "Midge+", true, true},
    {10, "KestrelI", true, true},
    {10, "Kestrel A", true, true},
    {10, "Kestrel B", true, true},
    {10, "Kestrel C", true, true},
    {10, "Kestrel D", true, true},
    {10, "Kestrel A MIDI In", true, false},
    {10, "Kestrel B MIDI In", true, false},
    {10, "Kestrel C MIDI In", true, false},
    {10, "Kestrel D MIDI In", true, false},
    {10, "Kestrel A MIDI Out", false, true},
    {10, "Kestrel B MIDI Out", false, true},
    {10, "Kestrel C MIDI Out", false, true},
    {10, "Kestrel D MIDI Out", false, true},
    {11, "Osprey A", true, true},
    {11, "Osprey B", true, true},
    {11, "Osprey A IN1", true, true},
    {11, "Osprey B IN1", true, true},
    {11, "Osprey A OUT1", true, true},
    {11, "Osprey B OUT1", true, true},
    {12, "Pipit A", true, true},
    {12, "Pipit B", true, true},
    {12, "Pipit C", true, true},
    {12, "Pipit A MIDI In1", true, false},
    {12, "Pipit B MIDI In1", true, false},
    {12, "Pipit C MIDI In1", true, false},
    {12, "Pipit A MIDI Out1", false, true},
    {12, "Pipit B MIDI Out1", false, true},
    {12, "Pipit C MIDI Out1", false, true},
};

struct PidRow
{
    const char* portName;
    const char* pidText;
};

constexpr PidRow pidOfPort[] = {
    {"Osprey A IN1", "6dca"},      {"Osprey B IN1", "6dcb"},      {"Pipit A MIDI In1", "6de0"},
    {"Pipit B MIDI In1", "6de1"},  {"Pipit C MIDI In1", "6de2"},  {"Kestrel B MIDI In", "6daa"},
    {"Kestrel C MIDI In", "6dab"}, {"Kestrel D MIDI In", "6dbd"},
};

struct PidChoice
{
    const char* pidText;
    int modelByte;
    const char* queryModel;
    const char* queryPid;
};

// The first row whose pid text matches; the last row of each family is its fallback.
constexpr PidChoice kestrelChoices[] = {
    {"6da9", 0x29, "KestrelA", "0x6DA9"}, {"6daa", 0x2A, "KestrelB", "0x6DAA"},  {"6dab", 0x2B, "KestrelC", "0x6DAB"},
    {"6dbd", 0x3D, "KestrelD", "0x6DBD"}, {nullptr, 0x00, "KestrelA", "0x6DA9"},
};

constexpr PidChoice ospreyChoices[] = {
    {"6dca", 0x01, "OspreyA", "0x6DCA"},
    {"6dcb", 0x02, "OspreyB", "0x6DCB"},
    {nullptr, 0x01, "OspreyA", "0x6DCA"},
};

constexpr PidChoice pipitChoices[] = {
    {"6de0", 0x03, "PipitA", "0x6DE0"},
    {"6de1", 0x04, "PipitB", "0x6DE1"},
    {nullptr, 0x06, "PipitC", "0x6DE2"},
};

// Device pictures; a row without a product id text is the model's picture for any other text.
struct PictureRow
{
    int id;
    const char* pidText;
    const char* picture;
};

constexpr PictureRow picturesOfModels[] = {
    {1, nullptr, "device_WrenB"},    {2, nullptr, "device_WrenA"},    {3, nullptr, "device_HeronA"},
    {4, nullptr, "device_HeronB"},   {5, nullptr, "device_HeronC"},   {6, nullptr, "device_HeronD"},
    {8, nullptr, "device_Midge"},    {9, nullptr, "device_MidgeTwo"}, {10, "6daa", "device_KestrelB"},
    {10, "6dab", "device_KestrelC"}, {10, "6dbd", "device_KestrelD"}, {10, nullptr, "device_KestrelA"},
    {11, "6dcb", "device_OspreyB"},  {11, nullptr, "device_OspreyA"}, {12, "6de1", "device_PipitB"},
    {12, "6de2", "device_PipitC"},   {12, nullptr, "device_PipitA"},
};

struct KestrelVariantRow
{
    const char* pidText; // nullptr: any other text
    DeviceModel::KestrelVariant variant;
};

constexpr KestrelVariantRow kestrelVariants[] = {
    {"6daa", {true, 15, 75, false}},
    {"6dab", {true, 0, 87, false}},
    {"6dbd", {true, 0, 87, true}},
    {nullptr, {false, 15, 63, false}},
};

template <size_t N> const PidChoice& choose (const PidChoice (&choices)[N], const juce::String& pidText)
{
    for (auto& c : choices)
        if (c.pidText == nullptr || pidText == c.pidText)
            return c;

    return choices[N - 1];
}

const ModelRow* rowOf (int id)
{
    for (auto& row : models)
        if (row.id == id)
            return &row;

    return nullptr;
}

juce::StringArray collectPorts (bool inputs)
{
    juce::StringArray names;

    for (auto& p : ports)
        if (inputs ? p.input : p.output)
            names.add (juce::String::fromUTF8 (p.name));

    return names;
}
} // namespace

juce::String DeviceModel::keyOf (int id)
{
    auto* row = rowOf (id);
    return row != nullptr ? juce::String (row->key) : juce::String();
}

int DeviceModel::idOfKey (const juce::String& modelKey)
{
    if (modelKey == "Midge ")
        return midge;

    for (auto& row : models)
        if (modelKey == row.key)
            return row.id;

    return notConnected;
}

DeviceModel::Family DeviceModel::familyOf (int id)
{
    auto* row = rowOf (id);
    return row != nullptr ? row->family : Family::none;
}

const juce::StringArray& DeviceModel::knownInputPortNames()
{
    static const juce::StringArray names = collectPorts (true);
    return names;
}

const juce::StringArray& DeviceModel::knownOutputPortNames()
{
    static const juce::StringArray names = collectPorts (false);
    return names;
}

bool DeviceModel::isKnownInputPort (const juce::String& name)
{
    return knownInputPortNames().contains (name, false);
}

bool DeviceModel::isKnownOutputPort (const juce::String& name)
{
    return knownOutputPortNames().contains (name, false);
}

int DeviceModel::idOfInputPort (const juce::String& name)
{
    if (name.isEmpty())
        return notConnected;

    for (auto& p : ports)
        if (p.input && name == juce::String::fromUTF8 (p.name))
            return p.id;

    return notConnected;
}

bool DeviceModel::isIbisHandshakePort (const juce::String& name, bool outputOpen)
{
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
    for (auto& row : pidOfPort)
        if (name == row.portName)
            return row.pidText;

    return isKestrelPort (name) ? juce::String ("6da9") : current;
}

bool DeviceModel::readIdsFromIdentifier (const juce::String& identifier, juce::String& vidText, juce::String& pidText)
{
    const auto vid = identifier.indexOf ("vid_");
    const auto pid = identifier.indexOf ("pid_");

    if (vid < 0 || pid < 0)
        return false;

    vidText = identifier.substring (vid + 4, vid + 8);
    pidText = identifier.substring (pid + 4, pid + 8);
    return true;
}

int DeviceModel::kestrelModelByte (const juce::String& pidText)
{
    return choose (kestrelChoices, pidText).modelByte;
}

int DeviceModel::ospreyModelByte (const juce::String& pidText)
{
    return choose (ospreyChoices, pidText).modelByte;
}

int DeviceModel::pipitModelByte (const juce::String& pidText)
{
    return choose (pipitChoices, pidText).modelByte;
}

int DeviceModel::writeModelByte (int id, const juce::String& pidText)
{
    switch (id)
    {
    case kestrel:
        return kestrelModelByte (pidText);
    case osprey:
        return ospreyModelByte (pidText);
    case pipit:
        return pipitModelByte (pidText);
    default:
        break;
    }

    auto* row = rowOf (id);
    return row != nullptr ? row->modelByte : -1;
}

int DeviceModel::queryModelByte (int id)
{
    if (isHeron (id))
        return 0x01;

    return (id == wrenB || id == wrenA) ? rowOf (id)->modelByte : 0x00;
}

DeviceModel::FirmwareQuery DeviceModel::firmwareQueryOf (int id, const juce::String& pidText)
{
    static constexpr const char* makerVid = "0x6DCC";

    struct Fixed
    {
        int id;
        const char* model;
        const char* pid;
    };
    static constexpr Fixed fixedRows[] = {
        {wrenB, "Wren B", "0x6D58"},  {wrenA, "Wren A", "0x6D82"},    {heronA, "HeronC", "0x6D77"},
        {heronB, "HeronC", "0x6D77"}, {heronC, "HeronC", "0x6D77"},   {heronD, "HeronD", "0x6D8A"},
        {midge, "Midge", "0x6D95"},   {midgeTwo, "Midge+", "0x6D97"},
    };

    for (auto& row : fixedRows)
        if (row.id == id)
            return {row.model, row.pid, makerVid};

    const PidChoice* choice = nullptr;

    switch (id)
    {
    case ibisSeries:
        return {"Ibis", "0x0000", "0x0001"};
    case kestrel:
        choice = &choose (kestrelChoices, pidText);
        break;
    case osprey:
        choice = &choose (ospreyChoices, pidText);
        break;
    case pipit:
        choice = &choose (pipitChoices, pidText);
        break;
    default:
        return {};
    }

    return {choice->queryModel, choice->queryPid, makerVid};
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
    for (auto& row : picturesOfModels)
        if (row.id == id && (row.pidText == nullptr || pidText == row.pidText))
            return row.picture;

    return {};
}

bool DeviceModel::isFirmwareTooOld (int id, const juce::String& version, bool forSend)
{
    auto* row = rowOf (id);
    if (row == nullptr)
        return false;

    // The controllers' own gates read single characters of the version text ("a.b.c.d" with one-digit
    // parts): a missing or non-digit character reads 0, so an unknown version does not pass.
    auto digitAt = [&version] (int index)
    {
        const auto c = index < version.length() ? version[index] : juce::juce_wchar (0);
        return c >= '0' && c <= '9' ? (int)(c - '0') : 0;
    };

    switch (forSend ? row->sendGate : row->readGate)
    {
    case FirmwareGate::none:
        return false;
    case FirmwareGate::ibis:
        return isVersionOlder (version, "0.1.0.7");
    case FirmwareGate::seventhDigit:
        return digitAt (6) < 5;
    case FirmwareGate::fifthDigit:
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
    return inputPortName == "Kestrel A" || inputPortName == "Kestrel A MIDI In";
}

DeviceModel::Colours DeviceModel::coloursOf (int id)
{
    for (const auto& row : colourRows)
        if (row.id == id)
            return row.colours;
    return {0, 0, 0, cyan, ember};
}
