#pragma once

#include <juce_core/juce_core.h>

// The table of controller models: everything that tells one model from another, looked up by the
// device selector's text (the model key), by a MIDI port name or by the product id text.
class DeviceModel
{
public:
    // System Exclusive header families.
    enum class Family
    {
        none,
        heronWren,  // HeronWrenSysEx: Heron, Wren A, Wren B
        ibis,       // IbisSysEx
        midge,      // MidgeKestrelSysEx of Midge and Midge+
        kestrel,    // MidgeKestrelSysEx of the Kestrel
        pipitOsprey // PipitOspreySysEx
    };

    // Device selector ids; 0 shows "Not Connected", 99 is the transient id that forces a change.
    enum Id
    {
        notConnected = 0,
        wrenB = 1,
        wrenA = 2,
        heronA = 3,
        heronB = 4,
        heronC = 5,
        heronD = 6,
        ibisSeries = 7,
        midge = 8,
        midgeTwo = 9,
        kestrel = 10,
        osprey = 11,
        pipit = 12,
        transientId = 99
    };

    static constexpr int modelCount = 12;

    // The selector text of a model id ("" for 0, 99 and unknown ids).
    static juce::String keyOf (int id);
    // The model id of a model key; "Midge " counts as "Midge"; 0 when it names no model.
    static int idOfKey (const juce::String& modelKey);
    static Family familyOf (int id);
    static bool isHeron (int id) noexcept { return id >= heronA && id <= heronD; }

    // The port tables, matched whole and case-sensitive.
    static const juce::StringArray& knownInputPortNames();
    static const juce::StringArray& knownOutputPortNames();
    static bool isKnownInputPort (const juce::String& name);
    static bool isKnownOutputPort (const juce::String& name);
    // The model whose input-port row holds this name, or 0.
    static int idOfInputPort (const juce::String& name);
    // The first input (or output) port name of a model's row ("" for none).
    static juce::String firstPortOf (int id, bool input);
    // The device name stored on connection ("" when the connection leaves it unchanged).
    static juce::String deviceNameOf (int id);
    // True when the connection selects the model at once; Kestrel, Pipit and Ibis wait for their reply.
    static bool isSelectedOnConnection (int id);

    static bool isIbisPort (const juce::String& name) { return idOfInputPort (name) == ibisSeries; }
    // The handshake's Ibis names: "Ibis " counts only while an output is open.
    static bool isIbisHandshakePort (const juce::String& name, bool outputOpen);
    static bool isKestrelPort (const juce::String& name) { return idOfInputPort (name) == kestrel; }
    static bool isPipitPort (const juce::String& name) { return idOfInputPort (name) == pipit; }

    // Product id text of an input port name; `current` when the name gives none.
    static juce::String pidTextOfPortName (const juce::String& name, const juce::String& current);
    // Reads "vid_xxxx" and "pid_xxxx" from a port identifier; false (both untouched) unless both are there.
    static bool readIdsFromIdentifier (const juce::String& identifier, juce::String& vidText, juce::String& pidText);

    // Model bytes. The Kestrel byte is 0 for an unknown product id text, the Osprey one 01, the Pipit one 06.
    static int kestrelModelByte (const juce::String& pidText);
    static int ospreyModelByte (const juce::String& pidText);
    static int pipitModelByte (const juce::String& pidText);
    // The model byte of a model's settings write (Heron 02), or -1 for a model without one.
    static int writeModelByte (int id, const juce::String& pidText);
    // The model byte of the family A read request and family query (Heron 01); 0 for other models.
    static int queryModelByte (int id);

    struct FirmwareQuery
    {
        juce::String model, pid, vid;
    };
    static FirmwareQuery firmwareQueryOf (int id, const juce::String& pidText);
    // The "name" of the version request; "WrenB_PRC" for a key that names no model.
    static juce::String applicationVersionKey (const juce::String& modelKey);
    static juce::String presetExtension (int id);
    static juce::String presetModelName (int id);

    // The device picture of a model and product id text ("" for a model without one).
    static juce::String pictureNameOf (int id, const juce::String& pidText);

    // True when Send (or Read) must not go ahead with this firmware version. An unknown version ("",
    // no identity reply yet) is too old for every model that has a gate.
    static bool isFirmwareTooOld (int id, const juce::String& version, bool forSend);
    // True when too old a firmware is answered with OK and Cancel rather than a plain alert.
    static bool offersChoiceForOldFirmware (int id);

    // What the frame does when the model is chosen: ask for the identity at once, read the
    // settings at once (firmware allowing), or leave the transfer state as it is.
    static bool asksIdentityOnSelection (int id);
    static bool readsOnSelection (int id);
    static bool keepsTransferStateOnSelection (int id);

    // What tells the Kestrel variants apart, by product id text (unknown texts count as Kestrel A).
    struct KestrelVariant
    {
        bool hasFaders;
        int splitPointLowest, splitPointHighest;
        bool largeCurvePictures; // the velocity-curve icons drawn for the largest variant
    };
    static KestrelVariant kestrelVariantOf (const juce::String& pidText);
    // True for the input port names of a Kestrel A, the variant without faders.
    static bool isKestrelAPort (const juce::String& inputPortName);

    // The colours a model lends the frame (ARGB; 0 where the model sets none).
    struct Colours
    {
        juce::uint32 selectorItem;          // its name in the device selector's list
        juce::uint32 listAccent, listThumb; // the preset list's selected row and scroll bar
        juce::uint32 panel;                 // the settings panel's titles
        juce::uint32 pageScrollBar;         // the page's own scroll bar
    };
    static Colours coloursOf (int id);
};
