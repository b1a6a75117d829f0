/*
 * End-to-end tests of the Ibis page, run against an emulated controller on virtual ports behind
 * the real main component. Each test starts with connect(), which builds the live main, plugs in a
 * controller with a given firmware and model code, and waits until the device selector has picked
 * the Ibis series. The test then acts on the page the way a user would, through click() on control
 * captions and through the page's boxes and buttons, settling after each step. It checks both the
 * page's block and the bytes the emulated controller holds, and readsSent() tells whether a read
 * request went out. Every test ends with tearDownController(), so the controller's removal is
 * handled before the fixture goes.
 */
#include "LiveFixture.h"
#include "ShotChecks.h"

#include "Link/DeviceModel.h"
#include "Pages/Ibis/IbisSeries_MainControl.h"

namespace
{
const std::vector<juce::uint8> ibisRead{0xF0, 0x00, 0x00, 0x5D, 0x01, 0x00, 0x00, 0x00, 0xF7};

// Fills the controller with the page's default image: a fresh IbisBlock gets
// IbisControls::writeDefaults and its bytes are copied into the controller's settings, so a test
// can then overwrite single indexes. Tests that pass no prepare keep the controller's own record
// instead.
void holdDefaults (EmulatedController& c)
{
    IbisBlock b;
    IbisControls::writeDefaults (b);
    c.settingsData().assign (b.bytes.begin(), b.bytes.end());
}

// A control surface on virtual ports behind the real main component.
class IbisEndToEnd : public LiveFixture
{
protected:
    // Null before connect() and after tearDownController(); the helpers below dereference it, so
    // they are only called in between.
    std::unique_ptr<LiveController> ibis;

    // Plugs the controller in; it is selected once it answers the query.
    void connect (std::array<int, 4> firmware, const juce::String& modelCode,
                  std::function<void (EmulatedController&)> prepare = {})
    {
        makeLiveMain();
        ibis = std::make_unique<LiveController> (ports, EmulatedController::Family::ibis, "Ibis", "Ibis");
        ibis->controller().setFirmwareVersion (firmware);
        ibis->controller().setModelCode (modelCode);
        // The prepare callback runs after the firmware and model code are set and before any tick,
        // so the controller answers its first query already holding the prepared settings.
        if (prepare)
            prepare (ibis->controller());
        ASSERT_TRUE (tickToConnect());
        // Being connected is not enough: the helper also waits until the selector shows the Ibis
        // series, because only then is the page the one the tests drive.
        ASSERT_TRUE (
            pumpUntil ([&] { return insideOf (*main).deviceSelector().getSelectedId() == DeviceModel::ibisSeries; }));
        settle();
    }

    // The dynamic_cast to a reference throws if the Ibis page is of another type, and pageOf's
    // result is dereferenced, so it must not be null here.
    IbisSeries_MainControl& page()
    {
        return dynamic_cast<IbisSeries_MainControl&> (*main->pageOf (DeviceModel::ibisSeries));
    }

    // Finds the caption of the control in whichever picture is visible (compact or full) and sends
    // the page a synthetic single mouse-down at (2, 2) with that label as source. The page then
    // selects the control as a real click would. A failed lookup ends only this helper, not the
    // calling test.
    void click (const char* id)
    {
        auto* label = page().captionOf (id, page().compactModelPicture.isVisible());
        ASSERT_NE (label, nullptr);
        const auto now = juce::Time::getCurrentTime();
        page().mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 0.0f,
                                            0.0f, 0.0f, 0.0f, 0.0f, label, label, now, {2.0f, 2.0f}, now, 1, false));
        settle();
    }

    // Counts the messages in the port trace that equal ibisRead byte for byte, so the count starts
    // over after ports.clearTrace().
    int readsSent()
    {
        int n = 0;
        for (auto& m : ports.sentTrace())
            n += m.bytes == ibisRead ? 1 : 0;
        return n;
    }

    // Settling after the controller is destroyed lets the main component handle the disconnect
    // within the test.
    void tearDownController()
    {
        ibis = nullptr;
        settle();
    }
};
} // namespace

TEST_F (IbisEndToEnd, EditSendReadRoundTrip)
{
    auto& prompts = RecordingPrompts::instance();
    // The controller holds its own settings: the default image with "F 2" on CC 44 and channel 2.
    ASSERT_NO_FATAL_FAILURE (connect ({0, 1, 0, 7}, "WBJ08A00001",
                                      [] (EmulatedController& c)
                                      {
                                          holdDefaults (c);
                                          // Overwrites byte 79 of the default image with 2, which
                                          // the silent read must then bring into the page's block.
                                          c.settingsData()[79] = 2;
                                      }));
    EXPECT_TRUE (page().fullModelPicture.isVisible());
    EXPECT_FALSE (page().compactModelPicture.isVisible());

    // The silent read after selection brought the controller's settings without a message.
    EXPECT_EQ (readsSent(), 1);
    // The read after selection is silent: one read request went out, but no success prompt was
    // shown.
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    EXPECT_EQ (page().block.get (79), 2);
    EXPECT_EQ (page().captionOf ("F 2", false)->getText(), "CC#44");

    // A scripted edit: "F 2" sends CC 7, "Fader 3 Touch" is disabled.
    click ("F 2");
    page().controlChange.box()->setText ("7", true);
    settle();
    click ("Fader 3 Touch");
    page().mode.box.setSelectedId (2, juce::sendNotificationSync);
    settle();
    // A copy of the block after the edits, kept to compare against what Send delivers.
    const auto edited = page().block;
    EXPECT_EQ (edited.get (75), 7);
    EXPECT_EQ (edited.get (542), 1);

    // The page's Send presses the frame's; the controller acknowledges once.
    const int writesBefore = ibis->controller().writesReceived();
    page().sendButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (prompts.countText ("Data has been sent to device successfully"), 1);
    EXPECT_EQ (ibis->controller().writesReceived(), writesBefore + 1);
    const auto& held = ibis->controller().settingsData();
    ASSERT_EQ ((int)held.size(), IbisBlock::size);
    for (int i = 0; i < IbisBlock::size; ++i)
    {
        // Touch-mode bytes are those from 530 to 577 at steps of 6, which gives eight of them.
        // Send carries any nonzero value there as 0x7F and zero as 0, and every other byte as the
        // block holds it. For example, byte 542 = 530 + 12 is a touch-mode byte, so its edited
        // value 1 arrives as 0x7F.
        const bool touchMode = i >= 530 && i < 578 && (i - 530) % 6 == 0;
        const int expected = touchMode ? (edited.get (i) != 0 ? 0x7F : 0) : edited.get (i);
        EXPECT_EQ ((int)held[(size_t)i], expected) << "byte " << i;
    }

    // The controller's settings change on its side; Read shows them on the page.
    auto& data = ibis->controller().settingsData();
    // Changes made on the controller's side only; the page learns of them only through Read.
    data[75] = 33;
    data[578] = 5;
    data[542] = 0;
    page().readButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") == 1; }));
    settle();
    EXPECT_EQ (page().block.get (75), 33);
    EXPECT_EQ (page().captionOf ("F 2", false)->getText(), "CC#33");
    EXPECT_EQ (page().captionOf ("Fader 3 Touch", false)->getText(), "F#5");
    EXPECT_EQ (page().combGlobalChannel.getSelectedId(), 5);
    EXPECT_EQ (page().mode.box.getText(), "Note"); // the selected control is shown again from its record
    // The whole block is compared, not only the three changed bytes, so Read must replace every
    // byte with what the controller holds.
    for (int i = 0; i < IbisBlock::size; ++i)
        EXPECT_EQ (page().block.get (i), (int)data[(size_t)i]) << "byte " << i;
    tearDownController();
}

// Out-of-range bytes from the controller: what the page shows, after the dump, is what Send carries.
TEST_F (IbisEndToEnd, AnOutOfRangeDumpShowsWhatSendCarries)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect ({0, 1, 0, 7}, "WBJ08A00001",
                                      [] (EmulatedController& c)
                                      {
                                          holdDefaults (c);
                                          auto& d = c.settingsData();
                                          d[3] = 40;     // fader 1 channel
                                          d[169] = 50;   // Solo 1 channel
                                          d[167] = 9;    // Solo 1 type
                                          d[578] = 0x7F; // global channel
                                          d[531] = 12;   // touch 1 note index
                                      }));
    // Each value below is the page's clamped form of an out-of-range byte. Channels 40 and 50 show
    // as 16, type 9 shows as Toggle, global channel 0x7F shows as 16, and touch note index 12
    // shows as B5.
    click ("Fader 1");
    EXPECT_EQ (page().faderChannel.box.getText(), "16");
    click ("Solo 1");
    EXPECT_EQ (page().channel.box.getText(), "16");
    EXPECT_EQ (page().type.box.getText(), TRANS ("Toggle"));
    EXPECT_EQ (page().combGlobalChannel.getSelectedId(), 16);
    EXPECT_EQ (page().combGlobalChannel.getText(), "16");
    click ("Fader 1 Touch");
    EXPECT_EQ (page().captionOf ("Fader 1 Touch", false)->getText(), "B5");
    EXPECT_EQ (page().note.box.getText(), "B");
    EXPECT_EQ (page().octave.box.getText(), "5");

    page().sendButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    const auto& held = ibis->controller().settingsData();
    // Send carries the clamped values, not the raw ones. For example, note index 12 goes out as
    // 11, the B5 the page showed, and type 9 goes out as 1.
    const std::pair<int, int> sent[] = {{3, 16}, {169, 16}, {167, 1}, {578, 16}, {531, 11}};
    for (auto [index, value] : sent)
        EXPECT_EQ ((int)held[(size_t)index], value) << "byte " << index;
    tearDownController();
}

TEST_F (IbisEndToEnd, AReconnectKeepsTheUsersUnsentEdits)
{
    ASSERT_NO_FATAL_FAILURE (connect ({0, 1, 0, 7}, "WBJ08A00001", [] (EmulatedController& c) { holdDefaults (c); }));
    // A 60-second grace makes the unplug and replug below count as a short drop-out rather than a
    // new device.
    main->setDropoutGrace (60 * 1000);
    click ("F 2");
    page().controlChange.box()->setText ("9", true);
    settle();
    ASSERT_EQ (page().block.get (75), 9);
    // Taken after the edit, so any read caused by the reconnect would raise the count.
    const int readsBefore = readsSent();

    // A short drop-out: the controller answers the handshake again, but the page is not read over.
    ibis->unplug();
    // One tick while unplugged lets the main component see the drop before the controller returns.
    tick();
    ibis->plugAgain();
    ASSERT_TRUE (tickToConnect());
    settle();
    EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), DeviceModel::ibisSeries);
    EXPECT_EQ (readsSent(), readsBefore);
    EXPECT_EQ (page().block.get (75), 9);
    EXPECT_EQ (page().captionOf ("F 2", false)->getText(), "CC#9");
    tearDownController();
}

// The controller comes back within the drop-out grace as the other model: nothing is read, and the
// picture that comes into view shows the block's captions and the selected control as the block holds
// it. A control that picture lacks cannot be edited there; Send carries every edit made before.
TEST_F (IbisEndToEnd, APictureSwitchWithinTheGraceShowsTheBlock)
{
    auto& prompts = RecordingPrompts::instance();
    // No prepare here, so the controller answers with its own record rather than the default
    // image.
    ASSERT_NO_FATAL_FAILURE (connect ({0, 1, 0, 7}, "WBJ08A00001"));
    main->setDropoutGrace (60 * 1000);
    EXPECT_EQ (page().captionOf ("F 3", true)->getText(), "C-1"); // the controller's own record
    click ("F 3");
    page().mode.box.setSelectedId (2, juce::sendNotificationSync);
    settle();
    page().controlChange.box()->setText ("55", true);
    settle();
    click ("Jog Wheel Rotate");
    page().knobCC.box()->setText ("20", true);
    settle();
    const auto edited = page().block;
    const int readsBefore = readsSent();

    ibis->unplug();
    tick();
    // The controller returns under another model code, and the page switches to the compact
    // picture without a new read.
    ibis->controller().setModelCode ("WBJ09B0002");
    ibis->plugAgain();
    ASSERT_TRUE (tickToConnect());
    settle();
    EXPECT_EQ (readsSent(), readsBefore);
    ASSERT_TRUE (page().compactModelPicture.isVisible());
    for (int i = 0; i < IbisBlock::size; ++i)
        ASSERT_EQ (page().block.get (i), edited.get (i)) << "byte " << i;
    // Every caption the compact picture has must match IbisControls::caption for the current
    // block. Controls that picture lacks get a null caption and are skipped.
    for (auto& control : IbisControls::all())
    {
        if (auto* label = page().captionOf (control.id, true))
        {
            EXPECT_EQ (label->getText(), IbisControls::caption (page().block, control)) << control.id;
        }
    }
    EXPECT_EQ (page().captionOf ("F 3", true)->getText(), "CC#55");

    // The jog wheel stays named, shows its record and takes no edit.
    EXPECT_EQ (page().controlNameLabel.getText(), "Jog Wheel Rotate");
    EXPECT_EQ (page().knobCC.getText(), "20");
    EXPECT_FALSE (page().knobEditorPanel.isEnabled());
    // The panel is disabled, so this change must leave the block as it was; the byte-by-byte check
    // below confirms it.
    page().knobChannel.box.setSelectedId (9, juce::sendNotificationSync);
    settle();
    click ("F 3");
    EXPECT_TRUE (page().buttonEditorPanel.isEnabled());
    EXPECT_EQ (page().controlChange.getText(), "55");
    for (int i = 0; i < IbisBlock::size; ++i)
        EXPECT_EQ (page().block.get (i), edited.get (i)) << "byte " << i;

    page().sendButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    const auto& held = ibis->controller().settingsData();
    // These bytes hold the F 3 and jog wheel edits made before the switch, which Send must still
    // carry even though the compact picture lacks the jog wheel.
    const std::pair<int, int> sent[] = {{80, 1}, {81, 55}, {64, 20}, {67, 0}};
    for (auto [index, value] : sent)
        EXPECT_EQ ((int)held[(size_t)index], value) << "byte " << index;
    tearDownController();
}

TEST_F (IbisEndToEnd, OldFirmwareIsNotReadAndSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE (connect ({0, 1, 0, 6}, "WBJ09B0002"));
    auto& prompts = RecordingPrompts::instance();
    const juce::String tooOld = "The firmware version is too old.Please upgrade to the latest firmware";
    EXPECT_TRUE (page().compactModelPicture.isVisible());
    EXPECT_FALSE (page().fullModelPicture.isVisible());
    EXPECT_EQ (readsSent(), 0);

    // Prompts and trace are cleared so that only what Send causes is counted: one prompt and no
    // sent message.
    prompts.clear();
    ports.clearTrace();
    const int writesBefore = ibis->controller().writesReceived();
    page().sendButton.triggerClick();
    settle();
    EXPECT_EQ (prompts.countText (tooOld), 1);
    EXPECT_TRUE (ports.sentTrace().empty());
    EXPECT_EQ (ibis->controller().writesReceived(), writesBefore);
    tearDownController();
}

TEST_F (IbisEndToEnd, ScreenshotsInBothLanguagesAtDesignSizeAndTwice)
{
    ASSERT_NO_FATAL_FAILURE (connect ({0, 1, 0, 9}, "WBJ08A00001", [] (EmulatedController& c) { holdDefaults (c); }));
    click ("Solo 2");
    for (auto language : {"translate_ES.zelt", "translate.zelt"})
    {
        main->setLanguageFile (program.folder.getChildFile (language));
        settle();
        const juce::String tag = juce::String (language) == "translate.zelt" ? "cn" : "en";
        // The boxes show their choices in the new language.
        EXPECT_EQ (page().type.box.getText(), TRANS ("Gate"));
        EXPECT_EQ (page().channel.box.getText(), TRANS ("Global"));
        for (int scale : {1, 2})
        {
            // Shots are taken at the 1050 by 580 design size and at twice that size, in each
            // language.
            main->setSize (1050 * scale, 580 * scale);
            settle();
            const auto shot = main->createComponentSnapshot (main->getLocalBounds());
            EXPECT_TRUE (saveTestPng (shot, "frame-ibis-" + tag + (scale == 2 ? "-2x" : "") + ".png"));
            // Every text and control the page shows is painted where it stands.
            EXPECT_EQ (unpaintedOnPage (*main, page(), shot), "") << tag << " " << scale;
        }
    }
    // The longest control name, then the compact picture, which lacks that control.
    main->setSize (1050, 580);
    click ("Jog Wheel Rotate");
    for (const bool compact : {false, true})
    {
        // Setting the model code by its prefix switches the picture directly, without
        // reconnecting, so the same selected control is shot in both pictures.
        page().setModelCode (compact ? "WBJ09" : "WBJ08");
        for (auto language : {"translate_ES.zelt", "translate.zelt"})
        {
            main->setLanguageFile (program.folder.getChildFile (language));
            settle();
            const juce::String tag = juce::String (language) == "translate.zelt" ? "cn" : "en";
            const auto shot = main->createComponentSnapshot (main->getLocalBounds());
            EXPECT_TRUE (
                saveTestPng (shot, juce::String ("frame-ibis-") + (compact ? "compact-" : "jog-") + tag + ".png"));
            EXPECT_EQ (unpaintedOnPage (*main, page(), shot), "") << tag << (compact ? " compact" : " full");
        }
    }
    tearDownController();
}
