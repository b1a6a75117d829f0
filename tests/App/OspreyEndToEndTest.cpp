#include "WidgetSettling.h"
#include "ShotChecks.h"
#include "LiveFixture.h"

#include "Link/DeviceModel.h"
#include "Pages/Osprey/Osprey_MainControl.h"

namespace
{
using Section = Osprey_MainControl::Section;
using Switch = Osprey_MainControl::Switch;

// Settings an Osprey could hold: every value inside its field, the scale mode on "Learn".
std::vector<juce::uint8> heldSettings()
{
    std::vector<juce::uint8> data (OspreyBlock::sentBytes);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (juce::uint8) (i % 16 + 1);
    for (int b = 0; b < 8; ++b)
    {
        data[(size_t)(43 + 4 * b)] = (juce::uint8) (b % 2);
        data[(size_t)(89 + 3 * b)] = (juce::uint8) ((b + 1) % 2);
        if (b < 6)
            data[(size_t)(8 + 3 * b)] = (juce::uint8) (b % 2);
    }
    data[0] = 1;   // X knob sends controllers
    data[5] = 1;   // transport sends controllers (1 on the wire)
    data[40] = 1;  // control buttons send controllers
    data[74] = 2;  // soft curve
    data[76] = 1;  // scale mode "Learn"
    data[77] = 1;  // pads send controllers
    data[115] = 0; // the pitch strip sends a controller
    return data;
}

// An Osprey on virtual ports behind the real main component.
class OspreyEndToEnd : public LiveFixture
{
protected:
    std::unique_ptr<LiveController> osprey;

    // Plugs the controller in: it is selected at once and read without a message.
    void connect()
    {
        makeLiveMain();
        osprey = std::make_unique<LiveController> (ports, EmulatedController::Family::osprey, "Osprey B IN1",
                                                   "Osprey B OUT1", juce::String(), 2);
        osprey->controller().settingsData() = heldSettings();
        ASSERT_TRUE (tickToConnect());
        ASSERT_TRUE (
            pumpUntil ([&] { return insideOf (*main).deviceSelector().getSelectedId() == DeviceModel::osprey; }));
        settle();
    }

    Osprey_MainControl& page() { return dynamic_cast<Osprey_MainControl&> (*main->pageOf (DeviceModel::osprey)); }
    void move (Section s, int row, int v) { page().rows (s).sliders[row]->setValue (v, juce::sendNotificationSync); }
    juce::String text (Section s, int row) { return page().rows (s).values[row]->getText(); }

    // The block as the page keeps it: the wire's 1 for the transport's controller mode is kept as 5.
    static std::vector<juce::uint8> asKept (std::vector<juce::uint8> data)
    {
        if (data[5] == 1)
            data[5] = 5;
        return data;
    }
    std::vector<juce::uint8> pageBytes()
    {
        return {page().block.bytes.begin(), page().block.bytes.begin() + OspreyBlock::sentBytes};
    }

    void tearDownController()
    {
        osprey = nullptr;
        settle();
    }
};
} // namespace

TEST_F (OspreyEndToEnd, EditSendReadRoundTrip)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect());
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    EXPECT_EQ (pageBytes(), asKept (heldSettings())); // nothing moved while the page showed it
    EXPECT_FALSE (page().optionSwitch (Switch::scaleMode).button.getToggleState());

    // A scripted edit: knob 3 sends CC 77, transport button 2 the global channel, pad 5 toggles.
    move (Section::knob, 0, 3);
    move (Section::knob, 2, 77);
    move (Section::transport, 1, 2);
    move (Section::transport, 3, 0);
    move (Section::pad, 0, 5);
    page().optionSwitch (Switch::padType).button.setToggleState (false, juce::sendNotificationSync);
    settle();
    auto expected = heldSettings();
    expected[28] = 77;
    expected[10] = 0;
    expected[101] = 1;
    ASSERT_EQ (pageBytes(), asKept (expected));

    const int writesBefore = osprey->controller().writesReceived();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (prompts.countText ("Data has been sent to device successfully"), 1);
    EXPECT_EQ (osprey->controller().writesReceived(), writesBefore + 1);
    EXPECT_EQ (osprey->controller().settingsData(), expected); // exactly the edited bytes, as the wire carries them

    // The controller's settings change on its side; Read shows them and keeps its scale mode.
    auto& data = osprey->controller().settingsData();
    data[24] = 33;
    data[73] = 12;
    data[75] = 16;
    data[76] = 0;
    data[0] = 5;
    data[3] = 99;
    insideOf (*main).readButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") == 1; }));
    settle();
    EXPECT_EQ (pageBytes(), asKept (data));
    EXPECT_EQ (text (Section::knob, 0), "K1");
    EXPECT_EQ (text (Section::knob, 2), "33");
    EXPECT_EQ (text (Section::keyboard, 1), "12");
    EXPECT_EQ (text (Section::keyboard, 0), TRANS ("Egypt"));
    EXPECT_EQ (text (Section::xKnob, 0), "DAW");
    EXPECT_EQ (text (Section::xKnob, 2), "99");
    EXPECT_TRUE (page().optionSwitch (Switch::scaleMode).button.getToggleState());
    EXPECT_EQ (page().block.get (76), 0);
    tearDownController();
}

TEST_F (OspreyEndToEnd, ScreenshotsInBothLanguagesAtDesignSizeAndTwice)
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
            EXPECT_TRUE (saveTestPng (shot, "frame-osprey-" + tag + (scale == 2 ? "-2x" : "") + ".png"));
            EXPECT_EQ (unpaintedOnPage (*main, page(), shot), "") << tag << " " << scale;
        }
    }
    tearDownController();
}
