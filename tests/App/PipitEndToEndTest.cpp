#include "WidgetSettling.h"
#include "ShotChecks.h"
#include "LiveFixture.h"

#include "Link/DeviceModel.h"
#include "Pages/Pipit/Pipit_MainControl.h"

namespace
{
using Section = Pipit_MainControl::Section;

// Settings a Pipit could hold, as its firmware keeps them: the keyboard channel counted from 0, the
// sustain pedal on a controller number of its own.
std::vector<juce::uint8> heldSettings()
{
    std::vector<juce::uint8> data (PipitBlock::sentBytes);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (juce::uint8) (i % 16 + 1);
    for (int b = 0; b < 6; ++b)
        data[(size_t)(14 + 3 * b)] = (juce::uint8) (b % 2);
    data[0] = 1;  // the X knob sends controllers
    data[11] = 2; // transport in CC mode
    data[30] = 4; // keyboard channel 5
    data[31] = 2; // curve
    data[35] = 0; // sustain pedal
    data[36] = 20;
    data[37] = 3;
    data[40] = 1; // the pitch strip sends a controller
    return data;
}

// A Pipit on virtual ports behind the real main component.
class PipitEndToEnd : public LiveFixture
{
protected:
    std::unique_ptr<LiveController> pipit;

    // Plugs the controller in; it is selected when its first dump arrives.
    void connect()
    {
        makeLiveMain();
        pipit = std::make_unique<LiveController> (ports, EmulatedController::Family::pipit, "Pipit B MIDI In1",
                                                  "Pipit B MIDI Out1", juce::String(), 4);
        pipit->controller().settingsData() = heldSettings();
        ASSERT_TRUE (tickToConnect());
        ASSERT_TRUE (
            pumpUntil ([&] { return insideOf (*main).deviceSelector().getSelectedId() == DeviceModel::pipit; }));
        settle();
    }

    Pipit_MainControl& page() { return dynamic_cast<Pipit_MainControl&> (*main->pageOf (DeviceModel::pipit)); }
    juce::Slider& slider (Section s, int row) { return *page().rows (s).sliders[row]; }

    // The block as the page keeps it: the keyboard channel counted from 1.
    static std::vector<juce::uint8> asKept (std::vector<juce::uint8> data)
    {
        data[PipitBlock::keyboardChannelByte] = (juce::uint8) (data[PipitBlock::keyboardChannelByte] + 1);
        return data;
    }
    std::vector<juce::uint8> pageBytes()
    {
        return {page().block.bytes.begin(), page().block.bytes.begin() + PipitBlock::sentBytes};
    }

    void sendAndWait (int successes)
    {
        auto& prompts = RecordingPrompts::instance();
        insideOf (*main).sendButton().triggerClick();
        ASSERT_TRUE (
            pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == successes; }));
        settle();
        EXPECT_EQ (prompts.countText ("Data has been sent to device successfully"), successes);
    }

    void tearDownController()
    {
        pipit = nullptr;
        settle();
    }
};
} // namespace

// The keyboard channel and the pedal's controller number go page -> Send -> controller -> Read -> page
// and come back as the user set them.
TEST_F (PipitEndToEnd, EditSendReadRoundTrip)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect());
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    EXPECT_EQ (pageBytes(), asKept (heldSettings()));
    EXPECT_EQ (slider (Section::keyboard, 0).getValue(), 5.0);
    EXPECT_EQ (slider (Section::pedal, 0).getValue(), 20.0);

    // A scripted edit: keyboard channel 9, the first knob on CC 50.
    slider (Section::keyboard, 0).setValue (9, juce::sendNotificationSync);
    slider (Section::knob, 0).setValue (50, juce::sendNotificationSync);
    settle();
    auto expected = heldSettings();
    expected[30] = 8;
    expected[3] = 50;
    ASSERT_EQ (pageBytes(), asKept (expected));

    const int writesBefore = pipit->controller().writesReceived();
    ASSERT_NO_FATAL_FAILURE (sendAndWait (1));
    EXPECT_EQ (pipit->controller().writesReceived(), writesBefore + 1);
    EXPECT_EQ (pipit->controller().settingsData(), expected); // exactly the edited bytes

    // Read brings the same settings back: nothing moves, the channel is the one the user set.
    insideOf (*main).readButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") == 1; }));
    settle();
    EXPECT_EQ (pageBytes(), asKept (expected));
    EXPECT_EQ (slider (Section::keyboard, 0).getValue(), 9.0);
    EXPECT_EQ (page().rows (Section::keyboard).values[0]->getText(), "9");
    EXPECT_EQ (slider (Section::knob, 0).getValue(), 50.0);
    EXPECT_EQ (slider (Section::pedal, 0).getValue(), 20.0);
    EXPECT_EQ (page().block.get (36), 20);

    // And a second Send carries it unchanged.
    ASSERT_NO_FATAL_FAILURE (sendAndWait (2));
    EXPECT_EQ (pipit->controller().settingsData(), expected);
    tearDownController();
}

TEST_F (PipitEndToEnd, ScreenshotsInBothLanguagesAtDesignSizeAndTwice)
{
    ASSERT_NO_FATAL_FAILURE (connect());
    for (auto language : {"translate_ES.zelt", "translate.zelt"})
    {
        main->setLanguageFile (program.folder.getChildFile (language));
        settle();
        const juce::String tag = juce::String (language) == "translate.zelt" ? "cn" : "en";
        for (int scale : {1, 2})
        {
            main->setSize (1050 * scale, 580 * scale);
            settle();
            main->createComponentSnapshot (main->getLocalBounds());
            ASSERT_TRUE (pumpUntil ([&] { return switchesAtRest (*main, main->getLocalBounds()); }));
            const auto shot = main->createComponentSnapshot (main->getLocalBounds());
            EXPECT_TRUE (saveTestPng (shot, "frame-pipit-" + tag + (scale == 2 ? "-2x" : "") + ".png"));
            EXPECT_EQ (unpaintedOnPage (*main, page(), shot), "") << tag << " " << scale;
        }
    }
    tearDownController();
}
