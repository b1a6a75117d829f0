#include "ShotChecks.h"
#include "LiveFixture.h"
#include "TextFit.h"
#include "WidgetSettling.h"

#include "Link/DeviceModel.h"
#include "Pages/WrenA/WrenA_MainControl.h"

namespace
{
using Bytes = EmulatedController::Bytes;
using Section = WrenA_MainControl::Section;
using Switch = WrenA_MainControl::Switch;

// The 110 data bytes of the settings message for a block, as the controller keeps them.
Bytes dataOf (const WrenABlock& b)
{
    Bytes m (121, 0);
    auto put = [&m] (int at, int v) { m[(size_t)at] = (juce::uint8)v; };
    for (int i = 0; i < 5; ++i)
        put (11 + i, b.get (89 + i));
    for (int t = 0; t < 3; ++t)
    {
        const int mode = b.get (77 + 4 * t);
        put (16 + 4 * t, mode);
        put (17 + 4 * t, mode == 1 ? b.get (140 + t) - 1 : b.get (78 + 4 * t));
        put (18 + 4 * t, b.get (79 + 4 * t));
        put (19 + 4 * t, b.get (80 + 4 * t));
    }
    for (int i = 0; i < 8; ++i)
        put (28 + i, b.get (3 + i));
    put (36, b.get (0));
    put (37, b.get (1));
    put (38, b.get (2) - 1);
    put (39, b.get (100));
    put (40, b.get (101) - 1);
    put (41, b.get (102));
    put (42, b.get (103));
    put (43, b.get (104));
    put (44, b.get (105) - 1);
    put (45, b.get (106) - 1);
    put (46, b.get (94));
    for (int i = 0; i < 3; ++i)
        put (47 + i, b.get (95 + i) - 1);
    put (50, b.get (98));
    put (51, b.get (99));
    for (int i = 11; i <= 76; ++i)
        put (i + 41, b.get (i));
    put (118, b.get (107));
    put (119, b.get (108));
    put (120, b.get (109));
    return Bytes (m.begin() + 11, m.end());
}

// A controller of its own: keyboard channel 5, scale "Japan1", PLAY in CC on 64, STOP on "Stop", the
// pads' note channel and pad 1's controller channel at the top of their range, 16.
WrenABlock controllersOwn()
{
    WrenABlock b;
    WrenALogic::writeStart (b);
    b.set (1, 5);
    b.set (11, 16);
    b.set (30, 16);
    b.set (2, 4);
    b.set (77, 0);
    b.set (78, 64);
    b.set (141, 3);
    b.set (108, 0);
    b.set (120, 2);
    return b;
}

class WrenAEndToEnd : public LiveFixture
{
protected:
    std::unique_ptr<LiveController> wren;

    void connect()
    {
        makeLiveMain();
        wren = std::make_unique<LiveController> (ports, EmulatedController::Family::wrenA, "Wren A", "Wren A");
        wren->controller().settingsData() = dataOf (controllersOwn());
        ASSERT_TRUE (tickToConnect());
        ASSERT_TRUE (
            pumpUntil ([&] { return insideOf (*main).deviceSelector().getSelectedId() == DeviceModel::wrenA; }));
        settle();
    }

    WrenA_MainControl& page() { return dynamic_cast<WrenA_MainControl&> (*main->pageOf (DeviceModel::wrenA)); }

    juce::String text (Section s, int row) { return page().rows (s).values[row]->getText(); }
    void move (Section s, int row, int v)
    {
        page().rows (s).sliders[row]->setValue (v, juce::sendNotificationSync);
        settle();
    }
    void click (Switch s)
    {
        page().switchButton (s).triggerClick();
        settle();
    }

    int sentWithLength (size_t length)
    {
        int n = 0;
        for (auto& m : ports.sentTrace())
            n += m.bytes.size() == length ? 1 : 0;
        return n;
    }

    // Every knob and switch of the page against what a page shows for this block.
    void expectPageShows (const WrenABlock& expected)
    {
        auto copy = expected;
        WrenALogic::Modes modes;
        const auto view = WrenALogic::showBlock (copy, modes);
        for (int s = 0; s < WrenARows::sectionCount; ++s)
            for (int r = 0; r < page().rows ((Section)s).size(); ++r)
                EXPECT_EQ ((int)page().rows ((Section)s).sliders[r]->getValue(), view.value ((Section)s, r))
                    << "section " << s << " row " << r;
        for (int i = 0; i < WrenALogic::switchCount; ++i)
            EXPECT_EQ (page().switchButton ((Switch)i).getToggleState(), view.isOn ((Switch)i)) << "switch " << i;
    }
};
} // namespace

TEST_F (WrenAEndToEnd, EditSendReadRoundTrip)
{
    using namespace WrenARows;
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect());

    // Recognised by its port and read without a message: the page shows the controller's settings.
    EXPECT_EQ (sentWithLength (13), 1); // the read request
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    EXPECT_EQ (text (Section::keyboard, keyboardChannelRow), "5");
    EXPECT_EQ (text (Section::keyboard, scaleRow), "Japan1");
    EXPECT_TRUE (page().switchButton (Switch::playMode).getToggleState());
    EXPECT_EQ (text (Section::transport, transportRow (0, transportNumber)), "64");
    EXPECT_TRUE (page().rows (Section::transport).sliders[transportRow (0, transportNumber)]->isVisible());
    EXPECT_EQ (text (Section::transport, transportRow (1, transportCommand)), "Stop");
    EXPECT_TRUE (page().switchButton (Switch::midiThru).getToggleState());
    EXPECT_EQ (text (Section::controller, shutdownRow), "OFF"); // the single-byte reply: the controller's 0
    EXPECT_EQ (text (Section::pad, padChannelRow), "16");
    EXPECT_EQ (page().block.get (11), 16);
    EXPECT_EQ (page().block.get (30), 16);

    // A scripted edit across the sections.
    move (Section::knob, 0, 20);
    click (Switch::stopMode);
    move (Section::transport, transportRow (1, transportNumber), 33);
    click (Switch::midiThru);
    move (Section::arp, tempoRow, 129);
    move (Section::controller, shutdownRow, 3);
    click (Switch::padBank);
    move (Section::pad, padSelectorRow, 2);
    move (Section::pad, padNumberRow, 70);
    move (Section::cv, noteRow, 9);
    const auto edited = page().block;
    EXPECT_EQ (edited.get (3), 20);
    EXPECT_EQ (edited.get (81), 0);
    EXPECT_EQ (edited.get (82), 33);
    EXPECT_EQ (edited.get (108), 1);
    EXPECT_EQ (edited.get (22), 70); // pad 10's note
    EXPECT_EQ (edited.get (120), 3);

    // Send: the settings message and its follow-up, both acknowledged, one success text.
    ports.clearTrace();
    const int writesBefore = wren->controller().writesReceived();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (prompts.countText ("Data has been sent to device successfully"), 1);
    EXPECT_EQ (wren->controller().writesReceived(), writesBefore + 2);
    const auto sent = ports.sentTrace();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0].bytes.size(), 123u);
    EXPECT_EQ (sent[1].bytes, (Bytes{0xF0, 0, 0, 0x5D, 4, 0x4E, 0x43, 1, 0, 1, 1, 0, 2, 0xF7}));
    EXPECT_EQ (wren->controller().settingsData(), dataOf (edited));
    // The pads' channels went as they came: message bytes 52 and 71.
    EXPECT_EQ (wren->controller().settingsData()[52 - 11], 16);
    EXPECT_EQ (wren->controller().settingsData()[71 - 11], 16);

    // The page changes on this side (a fresh page's settings); Read brings the controller's back. Of
    // each transport row the value its mode does not send stays as the page had it.
    WrenALogic::writeStart (page().block);
    const auto fresh = page().block;
    page().refreshPageFromData();
    settle();
    EXPECT_EQ (text (Section::controller, shutdownRow), "OFF");
    insideOf (*main).readButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") == 1; }));
    settle();
    auto expected = edited;
    for (int t = 0; t < 3; ++t)
    {
        const int unsent = edited.get (77 + 4 * t) == 1 ? 78 + 4 * t : 140 + t;
        expected.set (unsent, fresh.get (unsent));
    }
    for (int i = 0; i < WrenABlock::size; ++i)
        EXPECT_EQ (page().block.get (i), expected.get (i)) << "byte " << i;
    expectPageShows (expected);
    EXPECT_EQ (text (Section::knob, 0), "20");
    EXPECT_EQ (text (Section::arp, tempoRow), "129");
    EXPECT_EQ (text (Section::controller, shutdownRow), "30min");
    EXPECT_EQ (text (Section::cv, noteRow), "A");
    EXPECT_EQ (text (Section::cv, octaveRow), "-1");
    EXPECT_TRUE (page().rows (Section::transport).sliders[transportRow (1, transportNumber)]->isVisible());
    EXPECT_FALSE (page().rows (Section::transport).sliders[transportRow (1, transportCommand)]->isVisible());
    wren = nullptr;
    settle();
}

// Acknowledgements pair up per Send: a stray one before a Send, and a Send of which only one arrives,
// never add up to a success.
TEST_F (WrenAEndToEnd, ALostAcknowledgementNeverShiftsALaterSuccess)
{
    auto& prompts = RecordingPrompts::instance();
    const juce::String sentText = "Data has been sent to device successfully";
    ASSERT_NO_FATAL_FAILURE (connect());
    const Bytes ack{0xF0, 0x00, 0x00, 0x5D, 0x04, 0x4E, 0x43, 0x01, 0x00, 0x41, 0x00, 0x00, 0xF7};

    wren->sendToHost (ack);
    settle();
    wren->setMuted (true);
    insideOf (*main).sendButton().triggerClick();
    settle();
    wren->setMuted (false);
    wren->sendToHost (ack);
    settle();
    EXPECT_EQ (prompts.countText (sentText), 0);

    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText (sentText) == 1; }));
    settle();
    EXPECT_EQ (prompts.countText (sentText), 1);
    wren = nullptr;
    settle();
}

TEST_F (WrenAEndToEnd, ScreenshotsInBothLanguagesAtDesignSizeAndTwice)
{
    ASSERT_NO_FATAL_FAILURE (connect());
    click (Switch::touchMode);
    click (Switch::padType);
    page().showSection (WrenA_MainControl::Panel::arp);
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
            page().createComponentSnapshot (page().getLocalBounds());
            ASSERT_TRUE (pumpUntil ([&] { return switchesAtRest (page(), page().getLocalBounds()); }));
            const juce::String suffix = tag + (scale == 2 ? "-2x" : "") + ".png";
            const auto shot = main->createComponentSnapshot (main->getLocalBounds());
            EXPECT_TRUE (saveTestPng (shot, "frame-wrena-" + suffix));
            EXPECT_EQ (unpaintedOnPage (*main, page(), shot), "") << suffix;
            EXPECT_TRUE (
                saveTestPng (page().createComponentSnapshot (page().getLocalBounds()), "page-wrena-" + suffix));
            // The states the plain page does not show: a transport row, the pads and the PITCH strip on
            // controllers.
            const auto problems = findTextFitProblems (*main);
            EXPECT_TRUE (problems.empty()) << describe (problems);
        }
    }
    wren = nullptr;
    settle();
}
