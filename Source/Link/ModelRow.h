#pragma once

#include "DeviceModel.h"

#include <initializer_list>
#include <utility>
#include <vector>

// One controller model as its family describes it; the model table is made of the families' rows.
struct ModelRow
{
    // What a firmware version must pass before Send or Read.
    enum class Gate
    {
        none,
        ibis,         // not older than 0.1.0.7
        seventhDigit, // the seventh character reads 5 or more
        fifthDigit,   // the fifth character reads 4 or more
    };

    // A port name as the controller reports it (trailing blanks are part of it).
    struct Port
    {
        const char* name;
        bool input, output;
        const char* pidText; // the product id text the name gives; nullptr for none
    };

    // What the product id text decides; the first row whose text matches, a row without one for any text.
    struct Variant
    {
        const char* pidText;
        int modelByte;
        const char* firmwareModel;
        const char* firmwarePid;
    };

    struct Picture
    {
        const char* pidText; // nullptr: any other text
        const char* name;
    };

    int id = 0;
    const char* key = "";           // the device selector's text
    const char* otherKey = nullptr; // a second text naming the model, or nullptr
    DeviceModel::Family sysExFamily = DeviceModel::Family::none;
    int modelByte = -1;     // settings write; -1 where the variants decide or there is none
    int queryModelByte = 0; // the family A read request and family query
    const char* versionKey = "";
    const char* presetExtension = "";
    const char* presetModelName = "";
    const char* deviceName = "";      // "" leaves the stored name unchanged
    bool selectedOnConnection = true; // false: chosen by its first reply
    Gate sendGate = Gate::none, readGate = Gate::none;
    bool firmwareChoice = false;      // too old a firmware: OK and Cancel rather than a plain alert
    bool identityOnSelection = false; // asks for the identity as soon as it is chosen
    bool readOnSelection = false;     // reads the settings as soon as it is chosen
    bool keepsTransferState = false;  // choosing it leaves the transfer state alone
    DeviceModel::Colours colours{};
    DeviceModel::FirmwareQuery firmwareQuery; // where no variant decides it
    std::vector<Variant> variants;
    std::vector<Picture> pictures;
    std::vector<Port> ports;

    // A row with the usual answers; the setters below name its ports and what a model does otherwise.
    static ModelRow of (int id, const char* key, DeviceModel::Family sysExFamily)
    {
        ModelRow row;
        row.id = id;
        row.key = key;
        row.sysExFamily = sysExFamily;
        return row;
    }
    // Ports are listed in the order given: each an input and an output, inputs with the product id
    // text their name gives, outputs.
    ModelRow& twoWay (std::initializer_list<const char*> names, const char* pidText = nullptr)
    {
        for (auto* name : names)
            ports.push_back ({name, true, true, pidText});
        return *this;
    }
    ModelRow& inputs (std::initializer_list<std::pair<const char*, const char*>> namesAndPidTexts)
    {
        for (auto [name, pidText] : namesAndPidTexts)
            ports.push_back ({name, true, false, pidText});
        return *this;
    }
    ModelRow& outputs (std::initializer_list<const char*> names)
    {
        for (auto* name : names)
            ports.push_back ({name, false, true, nullptr});
        return *this;
    }
    ModelRow& alsoNamed (const char* k) { return otherKey = k, *this; }
    ModelRow& modelBytes (int write, int query) { return modelByte = write, queryModelByte = query, *this; }
    // The version request's name, the preset files' extension and the model name presets carry.
    ModelRow& files (const char* version, const char* extension, const char* presetName)
    {
        return versionKey = version, presetExtension = extension, presetModelName = presetName, *this;
    }
    ModelRow& storesName (const char* name) { return deviceName = name, *this; }
    ModelRow& chosenByItsReply() { return selectedOnConnection = false, *this; }
    ModelRow& gated (Gate send, Gate read) { return sendGate = send, readGate = read, *this; }
    ModelRow& offersChoiceForOldFirmware() { return firmwareChoice = true, *this; }
    ModelRow& asksIdentityOnSelection() { return identityOnSelection = true, *this; }
    ModelRow& readsOnSelection() { return readOnSelection = true, *this; }
    ModelRow& keepsTransferStateOnSelection() { return keepsTransferState = true, *this; }
    ModelRow& coloured (DeviceModel::Colours c) { return colours = c, *this; }
    ModelRow& firmware (DeviceModel::FirmwareQuery q) { return firmwareQuery = std::move (q), *this; }
    ModelRow& withVariants (std::vector<Variant> v) { return variants = std::move (v), *this; }
    ModelRow& picture (const char* name) { return pictures = {{nullptr, name}}, *this; }
    ModelRow& withPictures (std::vector<Picture> p) { return pictures = std::move (p), *this; }
};

// The colours the models lend the frame.
namespace ModelColours
{
constexpr juce::uint32 cyan = 0xff00eaff, orange = 0xffde7200, ember = 0xffee5712, white = 0xffffffff,
                       amber = 0xffe17300;
} // namespace ModelColours
