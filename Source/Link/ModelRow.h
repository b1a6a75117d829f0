#pragma once

#include "DeviceModel.h"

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

    int id;
    const char* key;      // the device selector's text
    const char* otherKey; // a second text naming the model, or nullptr
    DeviceModel::Family sysExFamily;
    int modelByte;      // settings write; -1 where the variants decide or there is none
    int queryModelByte; // the family A read request and family query
    const char* versionKey;
    const char* presetExtension;
    const char* presetModelName;
    const char* deviceName; // "" leaves the stored name unchanged
    bool selectedOnConnection;
    Gate sendGate, readGate;
    bool firmwareChoice;      // too old a firmware: OK and Cancel rather than a plain alert
    bool identityOnSelection; // asks for the identity as soon as it is chosen
    bool readOnSelection;     // reads the settings as soon as it is chosen
    bool keepsTransferState;  // choosing it leaves the transfer state alone
    DeviceModel::Colours colours;
    DeviceModel::FirmwareQuery firmwareQuery; // where no variant decides it
    std::vector<Variant> variants;
    std::vector<Picture> pictures;
    std::vector<Port> ports;
};

// The colours the models lend the frame.
namespace ModelColours
{
constexpr juce::uint32 cyan = 0xff00eaff, orange = 0xffde7200, ember = 0xffee5712, white = 0xffffffff,
                       amber = 0xffe17300;
} // namespace ModelColours
