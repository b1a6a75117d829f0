#include "LiveFixture.h"
#include "Pages/WrenB/Model/WrenBFamily.h"

#include "Link/DeviceModel.h"
#include "Link/LinkMessages.h"
#include "Main/PageRegistry.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "ShotChecks.h"
#include "WidgetSettling.h"

#include <tuple>

namespace
{
using Bytes = std::vector<juce::uint8>;
using Section = WrenB_MainControl::Section;
using Switch = WrenB_MainControl::Switch;
using WrenBRows::transportRow;

// Data positions of the controller's settings (the write's positions less its 11 header bytes).
constexpr int playMode = 6, playNumber = 8, playChoice = 9, stopMode = 12, stopChoice = 15, k1Number = 24,
              touchMode = 0, velocity = 32, keyboardChannel = 33, scale = 34;

class WrenBEndToEnd : public LiveFixture
{
protected:
    std::unique_ptr<LiveController> wrenB;

    void connect (std::function<void (EmulatedController&)> prepare)
    {
        makeLiveMain();
        wrenB = std::make_unique<LiveController> (ports, EmulatedController::Family::wrenB, "Wren B", "Wren B");
        prepare (wrenB->controller());
        ASSERT_TRUE (tickToConnect());
        ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), DeviceModel::wrenB);
        settle();
    }

    WrenB_MainControl& page() { return dynamic_cast<WrenB_MainControl&> (*main->pageOf (DeviceModel::wrenB)); }
    juce::Slider& slider (Section s, int row) { return *page().rows (s).sliders[row]; }
    juce::String shown (Section s, int row) { return page().rows (s).values[row]->getText(); }

    void tearDownController()
    {
        wrenB = nullptr;
        settle();
    }
};

// The controller's own settings: Play in MMC on "Rewind", Stop in CC on channel 7, fixed velocity 100.
void holdSettings (EmulatedController& c)
{
    auto& d = c.settingsData();
    std::fill (d.begin(), d.end(), 0);
    d[touchMode] = 1;
    d[playMode] = 1;
    d[playNumber] = 20;
    d[playChoice] = 5; // MMC Rewind
    d[stopMode] = 0;
    d[stopChoice] = 7; // channel 7
    d[12 + 6] = 0;     // record: CC, channel 0
    d[k1Number] = 74;
    d[velocity] = 100;
    d[keyboardChannel] = 3;
    d[scale] = 4; // "Japan2"
}
} // namespace

TEST_F (WrenBEndToEnd, EditSendReadRoundTrip)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect (holdSettings));

    // The controller's handshake is answered.
    wrenB->sendToHost ({0xF0, 0x00, 0x00, 0x5D, 0x03, 0x4E, 0x43, 0x01, 0x00, 0x41, 0x00, 0xF7});
    settle();
    const Bytes answer{0xF0, 0x00, 0x00, 0x5D, 0x03, 0x4E, 0x43, 0x01, 0x00, 0x05, 0x01, 0x00, 0x01, 0xF7};
    const auto received = wrenB->received();
    EXPECT_NE (std::find (received.begin(), received.end(), answer), received.end());

    // The silent read after selection brought the controller's settings without a message.
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    EXPECT_EQ (shown (Section::transport, transportRow (0, 2)), TRANS ("Rewind"));
    EXPECT_EQ (page().block.get (19), 5);
    EXPECT_EQ (slider (Section::transport, transportRow (1, 1)).getValue(), 7);
    EXPECT_FALSE (page().switchOf (Switch::stopMode).button.getToggleState());
    EXPECT_TRUE (page().switchOf (Switch::fixedVelocity).button.getToggleState());
    EXPECT_EQ (slider (Section::keyboard, WrenBRows::fixedVelocityRow).getValue(), 100);
    EXPECT_EQ (shown (Section::keyboard, WrenBRows::scaleRow), TRANS ("Japan2"));

    // A scripted edit: Play one command down to "Fast Forward", keyboard channel 9, Stop to MMC.
    page().rows (Section::transport).delButtons[transportRow (0, 2)]->triggerClick();
    slider (Section::keyboard, WrenBRows::channelRow).setValue (9, juce::sendNotificationAsync);
    page().switchOf (Switch::stopMode).button.triggerClick();
    settle();
    EXPECT_EQ (shown (Section::transport, transportRow (0, 2)), TRANS ("Fast Forward"));
    EXPECT_TRUE (page().switchOf (Switch::stopMode).button.getToggleState());

    const auto before = wrenB->controller().settingsData();
    const int writesBefore = wrenB->controller().writesReceived();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (prompts.countText ("Data has been sent to device successfully"), 1);
    EXPECT_EQ (wrenB->controller().writesReceived(), writesBefore + 1);

    // Exactly the edited bytes changed: the command, the channel, the Stop mode and the byte it chooses.
    auto expected = before;
    expected[playChoice] = 4;
    expected[keyboardChannel] = 9;
    expected[stopMode] = 1;
    expected[stopChoice] = 1; // MMC "Stop", the command the hidden command row held
    const auto& held = wrenB->controller().settingsData();
    ASSERT_EQ (held.size(), expected.size());
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ ((int)held[i], (int)expected[i]) << "position " << i;

    // The controller's settings change on its side; Read shows them in every control.
    auto& data = wrenB->controller().settingsData();
    data[k1Number] = 33;
    data[velocity] = 2; // the curve "Hard"
    data[touchMode] = 0;
    data[stopMode] = 0;
    data[stopChoice] = 12;
    insideOf (*main).readButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") == 1; }));
    settle();
    EXPECT_EQ (slider (Section::knobs, 0).getValue(), 33);
    EXPECT_EQ (shown (Section::knobs, 0), "33");
    EXPECT_FALSE (page().switchOf (Switch::fixedVelocity).button.getToggleState());
    EXPECT_EQ (page().curveButton().getButtonText(), TRANS ("Hard"));
    EXPECT_FALSE (page().switchOf (Switch::touchPadXY).button.getToggleState());
    EXPECT_FALSE (page().rows (Section::touch).sliders[0]->isVisible());
    EXPECT_EQ (slider (Section::transport, transportRow (1, 1)).getValue(), 12);
    // The Stop command kept its own byte while the wire carried the channel.
    EXPECT_EQ (page().block.get (24), 1);
    EXPECT_EQ (shown (Section::transport, transportRow (0, 2)), TRANS ("Fast Forward"));

    // The page now holds what the controller holds: sent again, it would carry the same bytes.
    const auto sent = WrenBFamily::write (page().block);
    ASSERT_EQ (sent.size(), 12 + data.size() + 1); // F0, the header, the data, F7
    for (size_t i = 0; i < data.size(); ++i)
        EXPECT_EQ ((int)sent[12 + i], (int)data[i]) << "position " << i;

    // The pages kept once made wait for their own controllers.
    for (int id : {DeviceModel::kestrel, DeviceModel::pipit, DeviceModel::ibisSeries})
        EXPECT_EQ (insideOf (*main).pages()[(size_t)PageRegistry::indexOf (id)], nullptr) << id;
    tearDownController();
}

// A preset round trip keeps "Fast Forward" and "Rewind" where they are.
TEST_F (WrenBEndToEnd, CommandsSurviveAPresetRoundTrip)
{
    ASSERT_NO_FATAL_FAILURE (connect (holdSettings));
    page().rows (Section::transport).delButtons[transportRow (0, 2)]->triggerClick();
    settle();
    const auto saved = page().block;
    EXPECT_EQ (saved.get (19), 4);

    page().block = saved;
    page().refreshPageFromData();
    settle();
    EXPECT_EQ (shown (Section::transport, transportRow (0, 2)), TRANS ("Fast Forward"));
    EXPECT_EQ (page().block.get (19), 4);
    EXPECT_EQ (page().block, saved);
    tearDownController();
}

// Bytes out of range in a dump: the page shows what Send then carries. A command outside 1-6 is
// "Stop"; a scale of 0x7F, one less on the wire, reads as 128, a signed -128: the first, "OFF".
TEST_F (WrenBEndToEnd, OutOfRangeBytesInADumpShowWhatIsSent)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect (
        [] (EmulatedController& c)
        {
            holdSettings (c);
            c.settingsData()[playChoice] = 9;
            c.settingsData()[scale] = 0x7F;
        }));
    EXPECT_EQ (shown (Section::transport, transportRow (0, 2)), TRANS ("Stop"));
    EXPECT_EQ (shown (Section::keyboard, WrenBRows::scaleRow), TRANS ("OFF"));

    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    const auto& held = wrenB->controller().settingsData();
    EXPECT_EQ (held[playChoice], 1);
    EXPECT_EQ (held[scale], 0);
    tearDownController();
}

// The page is wider than its view: the touch pad and the knobs are the last sections seen, the
// arpeggiator lies right of the view at every window size.
TEST_F (WrenBEndToEnd, ArpeggiatorLiesRightOfTheView)
{
    ASSERT_NO_FATAL_FAILURE (connect (holdSettings));
    using Panel = WrenB_MainControl::Panel;
    auto* viewport = page().findParentComponentOfClass<juce::Viewport>();
    ASSERT_NE (viewport, nullptr);
    for (const int times : {1, 2})
    {
        main->setSize (1050 * times, 580 * times);
        settle();
        SCOPED_TRACE (juce::String (times) + "x");
        const auto view = viewport->getScreenBounds();
        for (auto panel : {Panel::touch, Panel::knobs})
            EXPECT_TRUE (view.contains (page().sectionPicture (panel).getScreenBounds()));
        for (juce::Component* c : {&page().sectionPicture (Panel::arpeggio),
                                   (juce::Component*)&page().comboOf (WrenB_MainControl::Combo::order),
                                   (juce::Component*)&page().tempoField()})
            EXPECT_FALSE (view.intersects (c->getScreenBounds())) << c->getName();
    }
    main->setSize (1050, 580);
    settle();
    tearDownController();
}

TEST_F (WrenBEndToEnd, ScreenshotsInBothLanguagesAtDesignSizeTwiceAndMaximised)
{
    ASSERT_NO_FATAL_FAILURE (connect (holdSettings));
    page().switchOf (Switch::stopMode).button.triggerClick();
    settle();
    for (auto language : {"translate_ES.zelt", "translate.zelt"})
    {
        main->setLanguageFile (program.folder.getChildFile (language));
        settle();
        const juce::String tag = juce::String (language) == "translate.zelt" ? "cn" : "en";
        // The start size, twice that, and a window maximised on a 1920 x 1080 screen.
        for (const auto& [width, height, suffix] :
             {std::tuple{1050, 580, ""}, std::tuple{2100, 1160, "-2x"}, std::tuple{1900, 1050, "-maximised"}})
        {
            main->setSize (width, height);
            settle();
            // The switches animate their thumbs from the first paint on, so the second paint is the settled one.
            // The page runs on right of its view: only what the view shows is painted.
            auto& view = *page().findParentComponentOfClass<juce::Viewport>();
            const auto seen = main->getLocalArea (&view, view.getLocalBounds());
            main->createComponentSnapshot (main->getLocalBounds());
            EXPECT_TRUE (pumpUntil ([&] { return switchesAtRest (page(), page().getLocalArea (main.get(), seen)); }));
            const auto shot = main->createComponentSnapshot (main->getLocalBounds());
            EXPECT_TRUE (saveTestPng (shot, "frame-wrenb-" + tag + suffix + ".png"));
            // Every text and control the page shows is painted where it stands.
            EXPECT_EQ (unpaintedOnPage (*main, page(), shot), "") << tag << " " << width;
        }
    }
    main->setSize (1050, 580);
    settle();
    tearDownController();
}
