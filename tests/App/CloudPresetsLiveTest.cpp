#include "LiveFixture.h"

#include "Account/Model/PresetValues.h"
#include "WithAccountService.h"
#include "Link/DeviceModel.h"

// Cloud presets with a controller on virtual ports and the account service on this machine: the list
// after a restart, SAVE after the loaded preset went, and presets shorter than the page.
namespace
{
const std::string controllerSerial = "WBJ08A77001";

class CloudPresetsLive : public WithAccountService<LiveFixture>
{
protected:
    void unplugControllers() override { controller = nullptr; }

    // Every request answered and every message it posted handled.
    void settleAll()
    {
        EXPECT_TRUE (pumpUntil (
            [this] { return main == nullptr || insideOf (*main).accountClient().pendingRequests() == 0; }, 10000));
        settle();
        EXPECT_TRUE (pumpUntil (
            [this] { return main == nullptr || insideOf (*main).accountClient().pendingRequests() == 0; }, 10000));
        settle();
    }

    // A program started with a stored, valid session, and then the controller plugged in.
    void startSignedInAndConnect (EmulatedController::Family family, const char* input, const char* output, int id,
                                  int modelByte, const std::string& serial = controllerSerial)
    {
        auto& first = makeLiveMain();
        first.storeLogin ("ann", service.issueToken ("ann"));
        makeLiveMain();
        ASSERT_EQ (insideOf (*main).signedIn(), 1);
        controller = std::make_unique<LiveController> (ports, family, input, output, juce::String(), modelByte);
        controller->controller().setModelCode (serial);
        ASSERT_TRUE (tickToConnect());
        ASSERT_TRUE (pumpUntil ([&] { return insideOf (*main).deviceSelector().getSelectedId() == id; }));
        settleAll();
    }

    juce::StringArray cloudRowNames() const
    {
        juce::StringArray names;
        for (int r = 0; r < insideOf (*main).presetListModel().getNumRows(); ++r)
            if (main->cloudPresetAt (r).has_value())
                names.add (main->presetRowName (r));
        return names;
    }

    int firstCloudRow() const { return insideOf (*main).presetListModel().getNumRows() - (int)cloudRowNames().size(); }

    RecordingPrompts& prompts = RecordingPrompts::instance();
    std::unique_ptr<LiveController> controller;
};

std::string pipitText (int index, int value)
{
    std::vector<int> v{0, 7, 0,  93, 0, 91, 0, 71, 0, 74, 0, 0,  25, 0,  0, 26, 0, 0, 27, 0, 0, 28, 0, 0, 29,
                       0, 0, 30, 0,  0, 0,  0, 0,  0, 0,  0, 64, 0,  11, 0, 0,  0, 0, 1,  0, 0, 0,  0, 0, 0};
    v[(size_t)index] = value;
    return PresetValues::toText (DeviceModel::pipit, v).toStdString();
}
} // namespace

TEST_F (CloudPresetsLive, AfterARestartTheListIsThatOfTheControllersSerial)
{
    service.addPreset ("ann", controllerSerial, "Pipit", "mine", pipitText (3, 1));
    // The controller has not told its serial when the list is first fetched.
    ASSERT_NO_FATAL_FAILURE (startSignedInAndConnect (EmulatedController::Family::pipit, "Pipit B MIDI In1",
                                                      "Pipit B MIDI Out1", DeviceModel::pipit, 4, ""));
    EXPECT_EQ (insideOf (*main).deviceSerial(), "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    EXPECT_TRUE (cloudRowNames().isEmpty());

    // Its model code reply carries the serial: the list is fetched again, by that serial.
    EmulatedController::Bytes reply{0xF0, 0x00, 0x01, 0x71, 0x7F};
    for (size_t i = 0; i < 26; ++i)
        reply.push_back (i < controllerSerial.size() ? (juce::uint8)controllerSerial[i] : 0);
    reply.push_back (0xF7);
    http.takeReceived();
    controller->sendToHost (reply);
    settleAll();
    EXPECT_EQ (insideOf (*main).deviceSerial(), controllerSerial.c_str());
    EXPECT_EQ (cloudRowNames(), juce::StringArray ("mine"));
    ASSERT_EQ (http.receivedCount ("/api/v2/device/config"), 1);
    EXPECT_EQ (http.received().back().field ("device_sn"), controllerSerial);

    // The same serial again asks nothing.
    controller->sendToHost (reply);
    settleAll();
    EXPECT_EQ (http.receivedCount ("/api/v2/device/config"), 1);
}

TEST_F (CloudPresetsLive, SaveGoesToTheLoadedPresetByItsIdAndEndsWhenItIsDeleted)
{
    const int p1 = service.addPreset ("ann", controllerSerial, "Pipit", "P1", pipitText (3, 1));
    service.addPreset ("ann", controllerSerial, "Pipit", "P2", pipitText (3, 2));
    const int p3 = service.addPreset ("ann", controllerSerial, "Pipit", "P3", pipitText (3, 3));
    ASSERT_NO_FATAL_FAILURE (startSignedInAndConnect (EmulatedController::Family::pipit, "Pipit B MIDI In1",
                                                      "Pipit B MIDI Out1", DeviceModel::pipit, 4));
    ASSERT_EQ (cloudRowNames(), juce::StringArray ("P1", "P2", "P3"));
    const int row = firstCloudRow();
    auto editPage = [this] (int value)
    {
        auto& blocks = insideOf (*main).stores();
        auto values = PresetValues::take (DeviceModel::pipit, blocks);
        values[3] = value;
        ASSERT_TRUE (PresetValues::put (DeviceModel::pipit, blocks, values));
    };

    // P2 loaded and edited, then deleted: SAVE goes off and writes nothing anywhere.
    main->loadPresetRow (row + 1);
    editPage (9);
    prompts.answerNext (0);
    main->cloudPresetMenuResult (3, row + 1);
    settleAll();
    ASSERT_EQ (cloudRowNames(), juce::StringArray ("P1", "P3"));
    EXPECT_FALSE (insideOf (*main).saveCloudPresetButton().isEnabled());
    prompts.clear();
    main->saveCloudPreset();
    settleAll();
    auto kept = service.presetsOf ("ann", controllerSerial, "Pipit");
    ASSERT_EQ (kept.size(), 2u);
    EXPECT_EQ (kept[0].data, pipitText (3, 1));
    EXPECT_EQ (kept[1].data, pipitText (3, 3));
    EXPECT_EQ (prompts.countText ("Saved successfully"), 0);

    // P3 loaded; P1 above it deleted, so P3 moves up a row: SAVE still writes into P3.
    main->loadPresetRow (row + 1);
    ASSERT_TRUE (insideOf (*main).saveCloudPresetButton().isEnabled());
    editPage (7);
    prompts.answerNext (0);
    main->cloudPresetMenuResult (3, row);
    settleAll();
    ASSERT_EQ (cloudRowNames(), juce::StringArray ("P3"));
    EXPECT_TRUE (insideOf (*main).saveCloudPresetButton().isEnabled());
    insideOf (*main).saveCloudPresetButton().triggerClick();
    settleAll();
    kept = service.presetsOf ("ann", controllerSerial, "Pipit");
    ASSERT_EQ (kept.size(), 1u);
    EXPECT_EQ (kept[0].id, p3);
    EXPECT_EQ (kept[0].key, "P3");
    EXPECT_EQ (kept[0].data, pipitText (3, 7));
    EXPECT_EQ (prompts.countText ("Saved successfully"), 1);
    EXPECT_NE (p1, p3);
}
