#include "Main/Link/DeviceModel.h"

#include <gtest/gtest.h>

TEST (DeviceModel, PortNameSets)
{
    EXPECT_EQ (DeviceModel::knownInputPortNames().size(), 42);
    EXPECT_EQ (DeviceModel::knownOutputPortNames().size(), 46);

    struct Case
    {
        const char* name;
        bool input, output;
        int model;
    };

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

    const Case cases[] = {
        {"Osprey A IN1", "6dca"},     {"Osprey B IN1", "6dcb"},      {"Pipit B MIDI In1", "6de1"},
        {"Pipit C MIDI In1", "6de2"}, {"Kestrel D MIDI In", "6dbd"}, {"Kestrel A MIDI In", "6da9"},
        {"KestrelI", "6da9"},         {"Pipit A", "keep"},           {"Osprey B", "keep"},
    };

    for (auto& c : cases)
        EXPECT_EQ (DeviceModel::pidTextOfPortName (c.port, "keep"), c.pid) << c.port;

    juce::String vid = "old", pid = "old";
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

    const Case cases[] = {
        {"Wren B", 1, ".wrenb", "WrenB_PRC"},   {"HeronA", 3, ".HeronA", "Heron"},
        {"HeronD", 6, ".HeronD", "HeronD"},     {"Ibis Series", 7, ".IbisSeries", "IbisSeries"},
        {"Midge ", 8, ".Midge", "Midge"},       {"Midge+", 9, ".Midge+", "Midge+"},
        {"Kestrel", 10, ".KESTREL", "Kestrel"}, {"Pipit", 12, ".Pipit", "Pipit"},
        {"Not Connected", 0, "", "WrenB_PRC"},
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (DeviceModel::idOfKey (c.key), c.id) << c.key;
        EXPECT_EQ (DeviceModel::presetExtension (c.id), c.extension) << c.key;
        EXPECT_EQ (DeviceModel::applicationVersionKey (c.key), c.versionKey) << c.key;
    }

    EXPECT_EQ (DeviceModel::keyOf (DeviceModel::transientId), "");
    EXPECT_EQ (DeviceModel::presetModelName (DeviceModel::ibisSeries), "IbisSeries");
    EXPECT_FALSE (DeviceModel::isSelectedOnConnection (DeviceModel::kestrel));
    EXPECT_TRUE (DeviceModel::isSelectedOnConnection (DeviceModel::osprey));
}
