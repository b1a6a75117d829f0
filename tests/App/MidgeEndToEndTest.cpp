#include "LiveFixture.h"
#include "Pages/Midge/Model/MidgeFamily.h"

#include "Link/DeviceModel.h"
#include "Link/LinkMessages.h"
#include "Pages/Midge/Midge_MainControl.h"
#include "ShotChecks.h"
#include "WidgetSettling.h"

namespace
{
using Section = Midge_MainControl::Section;
using Switch = Midge_MainControl::Switch;
using MidgeRows::transportRow;

// Data positions of the controller's settings.
constexpr int keyboardChannel = 0, left = 76, leftHigh = 77, leftChannel = 78, up = 79, playMode = 81, playCommand = 83,
              stopMode = 86, stopNumber = 87, stopChannel = 89;
const juce::String tooOld = "The firmware version is too old.Please upgrade to the latest firmware";

class MidgeEndToEnd : public LiveFixture
{
protected:
    std::unique_ptr<LiveController> midge;

    void connect (std::array<int, 4> firmware, std::function<void (EmulatedController&)> prepare)
    {
        makeLiveMain();
        midge = std::make_unique<LiveController> (ports, EmulatedController::Family::midge, "Midge", "Midge");
        midge->controller().setFirmwareVersion (firmware);
        prepare (midge->controller());
        ASSERT_TRUE (tickToConnect());
        ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), DeviceModel::midge);
        settle();
    }

    Midge_MainControl& page() { return dynamic_cast<Midge_MainControl&> (*main->pageOf (DeviceModel::midge)); }
    juce::Slider& slider (Section s, int row) { return *page().rows (s).sliders[row]; }
    juce::String shown (Section s, int row) { return page().rows (s).values[row]->getText(); }

    void tearDownController()
    {
        midge = nullptr;
        settle();
    }
};

// The controller's own settings: Play in MMC on "Rewind", Stop in CC, the left direction on pitch bend.
void holdSettings (EmulatedController& c)
{
    auto& d = c.settingsData();
    std::fill (d.begin(), d.end(), 0);
    d[keyboardChannel] = 3;
    d[left] = 0;
    d[leftHigh] = 1;
    d[up] = 40;
    d[playMode] = 1;
    d[playCommand] = 3; // "Rewind", one less on the wire
    d[stopMode] = 0;
    d[stopNumber] = 30;
    d[stopChannel] = 9;
}
} // namespace

TEST_F (MidgeEndToEnd, EditSendReadRoundTrip)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect ({0, 0, 0, 5}, holdSettings));

    // The silent read after selection brought the controller's settings without a message.
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    EXPECT_EQ (prompts.countText (tooOld), 0);
    EXPECT_EQ (shown (Section::transport, transportRow (0, 2)), TRANS ("Rewind"));
    EXPECT_FALSE (page().switchOf (Switch::stopMode).button.getToggleState());
    EXPECT_EQ (slider (Section::transport, transportRow (1, 1)).getValue(), 9);
    EXPECT_EQ (shown (Section::joystick, 0), "40"); // up, as the page starts on up and down
    EXPECT_EQ (slider (Section::keyboard, 0).getValue(), 3);

    // A scripted edit: Play one command down, keyboard channel 9, Stop channel 12, then the left and right axis.
    page().rows (Section::transport).delButtons[transportRow (0, 2)]->triggerClick();
    slider (Section::keyboard, 0).setValue (9, juce::sendNotificationAsync);
    slider (Section::transport, transportRow (1, 1)).setValue (12, juce::sendNotificationAsync);
    page().switchOf (Switch::upDown).button.triggerClick();
    settle();
    EXPECT_EQ (shown (Section::transport, transportRow (0, 2)), TRANS ("Fast Forward"));
    EXPECT_EQ (shown (Section::joystick, 0), TRANS ("Pitch"));
    EXPECT_EQ (page().rows (Section::joystick).captions[0]->getText(), TRANS ("Pitch"));
    EXPECT_EQ (page().directionCaption (0).getText(), TRANS ("X-axis-Left"));

    const auto before = midge->controller().settingsData();
    const int writesBefore = midge->controller().writesReceived();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (prompts.countText ("Data has been sent to device successfully"), 1);
    EXPECT_EQ (midge->controller().writesReceived(), writesBefore + 1);

    auto expected = before;
    expected[keyboardChannel] = 9;
    expected[playCommand] = 2;
    expected[stopChannel] = 12;
    const auto& held = midge->controller().settingsData();
    ASSERT_EQ (held.size(), expected.size());
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ ((int)held[i], (int)expected[i]) << "data byte " << i;

    // The controller's settings change on its side; Read shows them in every control.
    auto& data = midge->controller().settingsData();
    data[leftChannel] = 11;
    data[leftHigh] = 0;
    data[left] = 64;
    data[playMode] = 0;
    data[stopNumber] = 31;
    insideOf (*main).readButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") == 1; }));
    settle();
    EXPECT_EQ (shown (Section::joystick, 0), "64");
    EXPECT_EQ (page().rows (Section::joystick).captions[0]->getText(), TRANS ("CC Number"));
    EXPECT_EQ (slider (Section::joystick, 1).getValue(), 11);
    EXPECT_FALSE (page().switchOf (Switch::playMode).button.getToggleState());
    EXPECT_TRUE (page().rows (Section::transport).sliders[transportRow (0, 0)]->isVisible());
    EXPECT_EQ (slider (Section::transport, transportRow (1, 0)).getValue(), 31);

    // The page now holds what the controller holds: sent again, it would carry the same bytes.
    const auto sent = MidgeFamily::write (page().block);
    ASSERT_EQ (sent.size(), 8 + data.size() + 1); // F0, the header, the data, F7
    for (size_t i = 0; i < data.size(); ++i)
        EXPECT_EQ ((int)sent[8 + i], (int)data[i]) << "data byte " << i;
    tearDownController();
}

// Firmware before 0.0.0.5 answers with the shorter dump: the alert shows and nothing is decoded or sent.
TEST_F (MidgeEndToEnd, OldFirmwareShowsTheAlertAndDecodesNothing)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect ({0, 0, 0, 4},
                                      [] (EmulatedController& c)
                                      {
                                          holdSettings (c);
                                          c.setFault (EmulatedController::Fault::oldFirmware);
                                      }));
    EXPECT_EQ (prompts.countText (tooOld), 1);
    MidgeBlock fresh;
    MidgeLogic::Modes modes;
    MidgeLogic::writeStart (fresh, modes);
    EXPECT_EQ (page().block, fresh);
    EXPECT_EQ (slider (Section::keyboard, 0).getValue(), 1);

    const int writesBefore = midge->controller().writesReceived();
    ports.clearTrace();
    insideOf (*main).sendButton().triggerClick();
    settle();
    EXPECT_EQ (prompts.countText (tooOld), 2);
    EXPECT_TRUE (ports.sentTrace().empty());
    EXPECT_EQ (midge->controller().writesReceived(), writesBefore);
    tearDownController();
}

// Bytes out of range in a dump: the page shows what Send then carries. A curve of 5 is "Custom" and
// goes back as 1; a command of 0x7F, one less on the wire, reads as 128, a signed -128: the first, "Stop".
TEST_F (MidgeEndToEnd, OutOfRangeBytesInADumpShowWhatIsSent)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect ({0, 0, 0, 5},
                                      [] (EmulatedController& c)
                                      {
                                          holdSettings (c);
                                          c.settingsData()[1] = 5;
                                          c.settingsData()[playCommand] = 0x7F;
                                      }));
    EXPECT_EQ (page().curveButton().getButtonText(), TRANS ("Custom"));
    EXPECT_EQ (shown (Section::transport, transportRow (0, 2)), TRANS ("Stop"));

    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    const auto& held = midge->controller().settingsData();
    EXPECT_EQ (held[1], 1);
    EXPECT_EQ (held[playCommand], 0);
    tearDownController();
}

// The page with the controller's settings read, in both languages at the start size, maximised on a
// 1920 x 1080 screen and at twice the start size, for a person to look at.
TEST_F (MidgeEndToEnd, ScreenshotsInBothLanguagesAtStartSizeMaximisedAndTwice)
{
    struct Size
    {
        const char* suffix;
        int width, height;
    };
    constexpr Size sizes[] = {{"", 1050, 580}, {"-maximised", 1900, 1050}, {"-2x", 2100, 1160}};
    ASSERT_NO_FATAL_FAILURE (connect ({0, 0, 0, 5}, holdSettings));
    for (auto language : {"translate_ES.zelt", "translate.zelt"})
    {
        main->setLanguageFile (program.folder.getChildFile (language));
        settle();
        const juce::String tag = juce::String (language) == "translate.zelt" ? "cn" : "en";
        for (const auto& size : sizes)
        {
            main->setSize (size.width, size.height);
            settle();
            // The switches animate their thumbs from the first paint on, so the second paint is the settled one.
            main->createComponentSnapshot (main->getLocalBounds());
            EXPECT_TRUE (pumpUntil ([&] { return switchesAtRest (page(), page().getLocalBounds()); }));
            const auto shot = main->createComponentSnapshot (main->getLocalBounds());
            EXPECT_TRUE (saveTestPng (shot, "frame-midge-" + tag + size.suffix + ".png"));
            // Every text and control the page shows is painted where it stands.
            EXPECT_EQ (unpaintedOnPage (*main, page(), shot), "") << tag << size.suffix;
        }
    }
    main->setSize (1050, 580);
    settle();
    tearDownController();
}
