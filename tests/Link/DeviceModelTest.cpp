/*
 * Checks DeviceModel's lookups, called with no object: port names and the models they map to,
 * product-id text from port names and device paths, model bytes and firmware queries, keys and
 * file extensions, pictures, firmware gates, what choosing a model does, and Kestrel variants.
 * Each test loops over a local Case table and names the failing case in its message. No test
 * depends on another.
 */
#include "Link/DeviceModel.h"

#include <gtest/gtest.h>

TEST (DeviceModel, PortNameSets)
{
    // These totals change whenever a port name is added to or removed from either known set.
    EXPECT_EQ (DeviceModel::knownInputPortNames().size(), 42);
    EXPECT_EQ (DeviceModel::knownOutputPortNames().size(), 46);

    struct Case
    {
        const char* name;
        bool input, output;
        int model;
    };

    // Matching is case-sensitive, and "Ibis " with one trailing space matches while "Ibis  " with
    // two does not. A Kestrel or Pipit "MIDI Out" name is an output only, and idOfInputPort gives
    // 0 for any name that is not a known input, including the empty one.
    const Case cases[] = {
        {"Ibis ", true, true, DeviceModel::ibisSeries},
        {"Ibis  ", false, false, 0},
        {"wren b", false, false, 0},
        {"Wren B", true, true, DeviceModel::wrenB},
        {"Kestrel A MIDI In", true, false, DeviceModel::kestrel},
        {"Kestrel A MIDI Out", false, true, 0},
        {"Pipit C MIDI Out1", false, true, 0},
        {"Midge ", true, true, DeviceModel::midge},
        {"", false, false, 0},
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (DeviceModel::isKnownInputPort (c.name), c.input) << c.name;
        EXPECT_EQ (DeviceModel::isKnownOutputPort (c.name), c.output) << c.name;
        EXPECT_EQ (DeviceModel::idOfInputPort (c.name), c.model) << c.name;
    }

    // These are names with a non-ASCII suffix built from UTF-8 bytes. The Heron one is known only
    // as an output, while the Ibis one with two spaces maps to the Ibis model even though "Ibis  "
    // alone is unknown.
    const auto heronOut = juce::String::fromUTF8 ("HeronC \xe7\xab\xaf\xe5\x8f\xa3"
                                                  "1");
    const auto ibisIn = juce::String::fromUTF8 ("Ibis  \xe7\xab\xaf\xe5\x8f\xa3"
                                                "1");
    EXPECT_TRUE (DeviceModel::isKnownOutputPort (heronOut));
    EXPECT_FALSE (DeviceModel::isKnownInputPort (heronOut));
    EXPECT_EQ (DeviceModel::idOfInputPort (ibisIn), DeviceModel::ibisSeries);
}

TEST (DeviceModel, ProductIdTextFromPortName)
{
    struct Case
    {
        const char* port;
        const char* pid;
    };

    // "KestrelI" gives the Kestrel A id text. "Pipit A" and "Osprey B", which have no input
    // suffix, return the fallback argument unchanged.
    const Case cases[] = {
        {"Osprey A IN1", "6dca"},     {"Osprey B IN1", "6dcb"},      {"Pipit B MIDI In1", "6de1"},
        {"Pipit C MIDI In1", "6de2"}, {"Kestrel D MIDI In", "6dbd"}, {"Kestrel A MIDI In", "6da9"},
        {"KestrelI", "6da9"},         {"Pipit A", "keep"},           {"Osprey B", "keep"},
    };

    for (auto& c : cases)
        EXPECT_EQ (DeviceModel::pidTextOfPortName (c.port, "keep"), c.pid) << c.port;

    juce::String vid = "old", pid = "old";
    // The four hex digits after vid_ and after pid_ are read from a device path, and the call
    // returns true. A path with no pid_ part returns false, and the values left behind are not
    // checked.
    EXPECT_TRUE (DeviceModel::readIdsFromIdentifier ("\\\\?\\usb#vid_6dcc&pid_6d3c#7", vid, pid));
    EXPECT_EQ (vid, "6dcc");
    EXPECT_EQ (pid, "6d3c");
    EXPECT_FALSE (DeviceModel::readIdsFromIdentifier ("usb#vid_6dcc", vid, pid));
}

TEST (DeviceModel, ModelBytesAndFirmwareQueries)
{
    struct Case
    {
        int id;
        const char* pid;
        int modelByte;
        const char* model;
        const char* queryPid;
    };

    // Kestrel's write byte follows its pid (6da9 gives 0x29, 6dbd gives 0x3D), and an empty pid
    // gives 0x00 while still querying KestrelA. With an empty pid, Pipit falls back to PipitC and
    // 0x06. heronB writes 0x02 but queries as HeronC. Every query in this table carries vid
    // 0x6DCC.
    const Case cases[] = {
        {DeviceModel::kestrel, "6da9", 0x29, "KestrelA", "0x6DA9"},
        {DeviceModel::kestrel, "6dbd", 0x3D, "KestrelD", "0x6DBD"},
        {DeviceModel::kestrel, "", 0x00, "KestrelA", "0x6DA9"},
        {DeviceModel::pipit, "6de2", 0x06, "PipitC", "0x6DE2"},
        {DeviceModel::pipit, "", 0x06, "PipitC", "0x6DE2"},
        {DeviceModel::pipit, "6de0", 0x03, "PipitA", "0x6DE0"},
        {DeviceModel::osprey, "6dcb", 0x02, "OspreyB", "0x6DCB"},
        {DeviceModel::heronB, "", 0x02, "HeronC", "0x6D77"},
        {DeviceModel::heronD, "", 0x02, "HeronD", "0x6D8A"},
        {DeviceModel::wrenA, "", 0x04, "Wren A", "0x6D82"},
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (DeviceModel::writeModelByte (c.id, c.pid), c.modelByte) << c.id << " " << c.pid;
        const auto q = DeviceModel::firmwareQueryOf (c.id, c.pid);
        EXPECT_EQ (q.model, c.model);
        EXPECT_EQ (q.pid, c.queryPid);
        EXPECT_EQ (q.vid, "0x6DCC");
    }

    // The query byte can differ from the write byte: heronC queries with 0x01, and the Ibis query
    // carries a different vid.
    EXPECT_EQ (DeviceModel::queryModelByte (DeviceModel::heronC), 0x01);
    EXPECT_EQ (DeviceModel::firmwareQueryOf (DeviceModel::ibisSeries, "").vid, "0x0001");
}

TEST (DeviceModel, KeysExtensionsAndVersionKeys)
{
    struct Case
    {
        const char* key;
        int id;
        const char* extension;
        const char* versionKey;
    };

    // "Midge " keeps its trailing space as a key. Extensions keep each model's own case, for
    // example .wrenb and .HeronA. "Not Connected" maps to id 0 with no extension, yet it still
    // gets the Wren B version key.
    const Case cases[] = {
        {"Wren B", 1, ".wrenb", "WrenB_PRC"},   {"HeronA", 3, ".HeronA", "Heron"},
        {"HeronD", 6, ".HeronD", "HeronD"},     {"Ibis Series", 7, ".IbisSeries", "IbisSeries"},
        {"Midge ", 8, ".Midge", "Midge"},       {"Midge+", 9, ".Midge+", "Midge+"},
        {"Kestrel", 10, ".Kestrel", "Kestrel"}, {"Pipit", 12, ".Pipit", "Pipit"},
        {"Not Connected", 0, "", "WrenB_PRC"},
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (DeviceModel::idOfKey (c.key), c.id) << c.key;
        EXPECT_EQ (DeviceModel::presetExtension (c.id), c.extension) << c.key;
        EXPECT_EQ (DeviceModel::applicationVersionKey (c.key), c.versionKey) << c.key;
    }

    // Kestrel is not selected when it connects, whereas Osprey is.
    EXPECT_EQ (DeviceModel::keyOf (DeviceModel::transientId), "");
    EXPECT_EQ (DeviceModel::presetModelName (DeviceModel::ibisSeries), "IbisSeries");
    EXPECT_FALSE (DeviceModel::isSelectedOnConnection (DeviceModel::kestrel));
    EXPECT_TRUE (DeviceModel::isSelectedOnConnection (DeviceModel::osprey));
}

TEST (DeviceModel, PicturesFollowTheProductId)
{
    struct Case
    {
        int id;
        const char* pid;
        const char* picture;
    };

    // The picture follows the pid only for Kestrel, Osprey and Pipit, and an empty Kestrel pid
    // gives the A picture. Wren B ignores the Kestrel pid it is given. Ibis and notConnected have
    // no picture.
    const Case cases[] = {
        {DeviceModel::wrenB, "6daa", "device_WrenB"},
        {DeviceModel::heronD, "", "device_HeronD"},
        {DeviceModel::midgeTwo, "", "device_MidgeTwo"},
        {DeviceModel::kestrel, "6dbd", "device_KestrelD"},
        {DeviceModel::kestrel, "6da9", "device_KestrelA"},
        {DeviceModel::kestrel, "", "device_KestrelA"},
        {DeviceModel::osprey, "6dcb", "device_OspreyB"},
        {DeviceModel::osprey, "6dca", "device_OspreyA"},
        {DeviceModel::pipit, "6de2", "device_PipitC"},
        {DeviceModel::pipit, "6de0", "device_PipitA"},
        {DeviceModel::ibisSeries, "", ""},
        {DeviceModel::notConnected, "", ""},
    };

    for (auto& c : cases)
        EXPECT_EQ (DeviceModel::pictureNameOf (c.id, c.pid), c.picture) << c.id << " " << c.pid;
}

TEST (DeviceModel, FirmwareGatesOfSendAndRead)
{
    struct Case
    {
        int id;
        const char* version;
        bool sendBlocked, readBlocked;
    };

    // Midge and Midge+ read the seventh character (Send only), the Kestrel the fifth (Send and Read):
    // a missing or non-digit character reads 0.
    const Case cases[] = {
        {DeviceModel::kestrel, "0.0.3.9", true, true},
        {DeviceModel::kestrel, "0.0.4.0", false, false},
        {DeviceModel::kestrel, "0.0.4", false, false},
        {DeviceModel::kestrel, "0.0.10.1", true, true},
        {DeviceModel::kestrel, "", true, true},
        {DeviceModel::kestrel, "0.0.x.9", true, true},
        {DeviceModel::midge, "0.0.0.4", true, false},
        {DeviceModel::midge, "0.0.4.1", true, false},
        {DeviceModel::midge, "0.0.4.5", false, false},
        {DeviceModel::midge, "", true, false},
        {DeviceModel::midgeTwo, "0.0.0.5", false, false},
        {DeviceModel::midgeTwo, "", true, false},
        {DeviceModel::midgeTwo, "0.0.0", true, false},
        {DeviceModel::ibisSeries, "0.1.0.6", true, true},
        {DeviceModel::ibisSeries, "", true, true},
        {DeviceModel::ibisSeries, "0.1.0.7", false, false},
        {DeviceModel::ibisSeries, "0.1.0.10", false, false},
        {DeviceModel::wrenB, "0.0.0.1", false, false},
        {DeviceModel::osprey, "", false, false},
        {DeviceModel::notConnected, "0.0.0.1", false, false},
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (DeviceModel::isFirmwareTooOld (c.id, c.version, true), c.sendBlocked) << c.id << " " << c.version;
        EXPECT_EQ (DeviceModel::isFirmwareTooOld (c.id, c.version, false), c.readBlocked) << c.id << " " << c.version;
    }

    // Of the two models checked, Ibis offers a choice when its firmware is too old, and Kestrel
    // does not.
    EXPECT_TRUE (DeviceModel::offersChoiceForOldFirmware (DeviceModel::ibisSeries));
    EXPECT_FALSE (DeviceModel::offersChoiceForOldFirmware (DeviceModel::kestrel));
}

TEST (DeviceModel, WhatChoosingAModelDoes)
{
    // Every id from notConnected to modelCount is visited, so each of these behaviours must hold
    // for exactly the models named in its expression. A model that gains one of them needs its
    // expression updated here.
    for (int id = DeviceModel::notConnected; id <= DeviceModel::modelCount; ++id)
    {
        EXPECT_EQ (DeviceModel::asksIdentityOnSelection (id), id == DeviceModel::kestrel) << id;
        EXPECT_EQ (DeviceModel::readsOnSelection (id), id == DeviceModel::ibisSeries) << id;
        EXPECT_EQ (DeviceModel::keepsTransferStateOnSelection (id),
                   id == DeviceModel::kestrel || id == DeviceModel::pipit)
            << id;
    }
}

TEST (DeviceModel, KestrelVariants)
{
    struct Case
    {
        const char* pid;
        bool faders;
        int lowest, highest;
        bool largeCurves;
    };

    // An empty pid is treated like 6da9: no faders and a split range of 15..63. 6daa adds faders
    // and a range of 15..75, and 6dab widens the range to 0..87. Of these cases, only 6dbd has
    // large curve pictures.
    const Case cases[] = {
        {"6da9", false, 15, 63, false}, {"6daa", true, 15, 75, false}, {"6dab", true, 0, 87, false},
        {"6dbd", true, 0, 87, true},    {"", false, 15, 63, false},
    };

    for (auto& c : cases)
    {
        const auto v = DeviceModel::kestrelVariantOf (c.pid);
        EXPECT_EQ (v.hasFaders, c.faders) << c.pid;
        EXPECT_EQ (v.splitPointLowest, c.lowest) << c.pid;
        EXPECT_EQ (v.splitPointHighest, c.highest) << c.pid;
        EXPECT_EQ (v.largeCurvePictures, c.largeCurves) << c.pid;
    }

    // "Kestrel A" is accepted with or without " MIDI In". "KestrelI" is rejected here even though
    // pidTextOfPortName gives it the Kestrel A id text.
    EXPECT_TRUE (DeviceModel::isKestrelAPort ("Kestrel A"));
    EXPECT_TRUE (DeviceModel::isKestrelAPort ("Kestrel A MIDI In"));
    EXPECT_FALSE (DeviceModel::isKestrelAPort ("Kestrel B MIDI In"));
    EXPECT_FALSE (DeviceModel::isKestrelAPort ("KestrelI"));
}
