/*
 * Drives the side panel's firmware upgrade against controllers on an emulated HID bus, from the
 * confirmation prompt through progress to success or failure. SetUp sets the worker's timing for
 * the whole test and TearDown passes an empty Timing back before the base fixture tears down.
 * openPanel makes a fresh main, chooses a model, puts that model's firmware tables in place and
 * opens the side panel, and each case works through the panel it returns. upgrade confirms the
 * prompt and pumps the message loop until the run is seen starting and then ending.
 * expectEditorUsable checks that the overlay is gone, the selector and panel are enabled, MIDI
 * rescans are no longer suspended and no HID device stays connected.
 */
#include "AppFixture.h"

#include <algorithm>

#include "../Maintenance/FirmwareSamples.h"
#include "EmulatedUpgradeTarget.h"
#include "VirtualMidiPorts.h"
#include "Main/SidePanelMain.h"
#include "Maintenance/FirmwareUpgradeWorker.h"

using namespace FirmwareSamples;
using Step = EmulatedUpgradeTarget::Step;
using Fault = EmulatedUpgradeTarget::Fault;

namespace
{
// The side panel's firmware upgrade against a controller on the emulated HID bus, with the boot
// loaders' waits made at once.
class FirmwareUpgradePanel : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The timing is static on the worker, so it holds for every upgrade this fixture starts
        // until TearDown resets it.
        FirmwareUpgradeWorker::setTimingForTesting (FirmwareUpgrade::Timing{0.0, 2000, 1000, 10});
    }

    void TearDown() override
    {
        FirmwareUpgradeWorker::setTimingForTesting ({});
        AppFixture::TearDown();
    }

    // Chooses the model with its firmware loaded and opens the side panel.
    SidePanelMain& openPanel (const Controller& c, int blocks = 3)
    {
        auto& m = makeMain();
        choose (c.modelId);
        // blocks decides how many blocks the tables hold; the success case relies on the default
        // of 3 when it compares the received image with imageBytes (3, 1).
        insideOf (m).firmwareTables() = tablesFor (c, blocks);
        // Setting the ready flag directly lets the update button act without any firmware list
        // being fetched.
        insideOf (m).firmwareListReady() = 1;
        insideOf (m).menuButton().triggerClick();
        EXPECT_TRUE (pumpUntilIdle());
        auto* panel = dynamic_cast<SidePanelMain*> (m.getSidePanel().getContent());
        EXPECT_NE (panel, nullptr);
        return *panel;
    }

    // Confirms the upgrade and runs the message loop until it has ended. The controller holds the upgrade
    // at its first report until the frame has been seen while it runs: the emulated boot loader answers
    // at once, and the end could otherwise come in the same turn of the loop as the start.
    void upgrade (SidePanelMain& panel, EmulatedUpgradeTarget& target)
    {
        target.holdEnterBoot();
        RecordingPrompts::instance().answerNext (0);
        panel.firmwareUpdateButton.triggerClick();
        // The overlay, selector and progress bar can only be checked while the run is held at its
        // first report, which is why letGo comes after them.
        ASSERT_TRUE (pumpUntil ([&] { return panel.isUpgradeRunning(); }));
        EXPECT_TRUE (insideOf (*main).upgradeOverlay().isVisible());
        EXPECT_FALSE (insideOf (*main).deviceSelector().isEnabled());
        EXPECT_TRUE (panel.progressBar.isVisible());
        target.letGo();
        ASSERT_TRUE (pumpUntil ([&] { return !panel.isUpgradeRunning(); }));
        EXPECT_FALSE (target.heldTooLong());
    }

    void expectEditorUsable (SidePanelMain& panel)
    {
        EXPECT_FALSE (insideOf (*main).upgradeOverlay().isVisible());
        EXPECT_TRUE (insideOf (*main).deviceSelector().isEnabled());
        EXPECT_TRUE (main->getSidePanel().isEnabled());
        EXPECT_TRUE (panel.firmwareUpdateButton.isEnabled());
        EXPECT_FALSE (insideOf (*main).firmwareUpgradeRunning());
        // The suspension is a count, so it must come back to exactly zero for rescans to resume.
        EXPECT_EQ (insideOf (*main).midiRescanSuspended(), 0) << "MIDI rescans resume";
        EXPECT_FALSE (hid::isConnected());
    }

    EmulatedHidBus bus;
};
} // namespace

TEST_F (FirmwareUpgradePanel, SuccessShowsProgressThenTheFrameWaitsForTheControllerAgain)
{
    const auto kestrel = controllerOf (DeviceModel::kestrel);
    EmulatedUpgradeTarget target (bus, kestrel.normal, kestrel.boot);
    auto& panel = openPanel (kestrel);
    juce::StringArray counters;
    // The label already reads "1/2" before this handler is set, so only later changes are
    // recorded.
    panel.partCounterLabel.onTextChange = [&] { counters.add (panel.partCounterLabel.getText()); };

    upgrade (panel, target);

    EXPECT_TRUE (target.restarted());
    // Part 1 of a three-block image must reach the boot loader byte for byte.
    EXPECT_EQ (target.receivedImage (1), imageBytes (3, 1));
    EXPECT_EQ (RecordingPrompts::instance().countText ("Upgrade Success"), 1);
    // "1/2" from the start, then the second part.
    EXPECT_EQ (counters, juce::StringArray ("2/2"));
    EXPECT_FALSE (panel.progressBar.isVisible());
    EXPECT_FALSE (insideOf (*main).upgradeOverlay().isVisible());

    // A second later the ports are closed and "Not Connected" is shown until the controller is back.
    ASSERT_TRUE (pumpUntil ([&] { return main->selectedModelId() == 0; }));
    expectEditorUsable (panel);
}

TEST_F (FirmwareUpgradePanel, EachFailureEndsWithAMessageAndTheEditorUsable)
{
    struct Case
    {
        const char* what;
        Step step;
        Fault fault;
        int block;
    };
    // Each case makes the target fail with the given fault at one step, at the given block index.
    const Case cases[] = {
        {"device gone", Step::blockDone, Fault::gone, 1},
        {"bad checksum reply", Step::data, Fault::badChecksum, 1},
        {"time-out", Step::finish, Fault::silent, 0},
        {"boot loader never back", Step::comeBack, Fault::gone, 0},
    };
    const auto pipit = controllerOf (DeviceModel::pipit);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Devices from the previous case are unplugged so that each case starts from a bus holding
        // only its new target.
        bus.unplugAll();
        RecordingPrompts::instance().clear();
        EmulatedUpgradeTarget target (bus, pipit.normal, pipit.boot);
        target.failAt (c.step, c.fault, c.block);
        auto& panel = openPanel (pipit);

        upgrade (panel, target);

        EXPECT_EQ (RecordingPrompts::instance().countText ("Upgrade failed"), 1);
        EXPECT_FALSE (target.restarted());
        // After a failure the chosen model is kept, unlike success, where it drops to 0.
        EXPECT_EQ (main->selectedModelId(), DeviceModel::pipit) << "the page stays";
        expectEditorUsable (panel);
    }
}

TEST_F (FirmwareUpgradePanel, NothingStartsWithoutExactlyOneControllerOrWithAnotherModelsFirmware)
{
    // Each arrangement may plug another device, which must get nothing.
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<EmulatedHidDevice> (MainComponent&)> arrange;
    };
    const auto kestrel = controllerOf (DeviceModel::kestrel);
    // "no controller" unplugs the target itself through the comma expression and returns nullptr;
    // the last case leaves the bus alone but loads Pipit firmware while Kestrel is chosen.
    const Case cases[] = {
        {"no controller", [&] (MainComponent&) { return bus.unplugAll(), nullptr; }},
        {"two controllers",
         [&] (MainComponent&) { return bus.plug (hidDevice ("/n/k2", 0x6DAA, "Kestrel B", "QJV6M")); }},
        {"two controllers of one model with other serials",
         [&] (MainComponent&) { return bus.plug (hidDevice ("/n/k2", 0x6DAB, "Kestrel C", "QJV6M")); }},
        {"a controller beside its model's boot loader",
         [&] (MainComponent&) { return bus.plug (hidDevice ("/b/k2", 0x6DA8, "Kestrel Update", "QJV6M")); }},
        {"the Pipit's firmware loaded",
         [&] (MainComponent& m)
         {
             insideOf (m).firmwareTables() = tablesFor (controllerOf (DeviceModel::pipit));
             return nullptr;
         }},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        bus.unplugAll();
        RecordingPrompts::instance().clear();
        EmulatedUpgradeTarget target (bus, kestrel.normal, kestrel.boot);
        auto& panel = openPanel (kestrel);
        // The arrangement runs after the panel is open and before the click, so the panel was
        // opened with one Kestrel and the extra device, or other firmware, only counts at start.
        const auto other = c.arrange (*main);

        RecordingPrompts::instance().answerNext (0);
        panel.firmwareUpdateButton.triggerClick();
        // The failure prompt is waited for first, then the end of the run, since the prompt may
        // come before the running flag clears.
        ASSERT_TRUE (pumpUntil ([&] { return RecordingPrompts::instance().countText ("Upgrade failed") == 1; }));
        ASSERT_TRUE (pumpUntil ([&] { return !panel.isUpgradeRunning(); }));
        const auto shown = RecordingPrompts::instance().shown();
        const auto failed =
            std::find_if (shown.begin(), shown.end(), [] (const auto& p) { return p.message == "Upgrade failed"; });
        ASSERT_NE (failed, shown.end());
        EXPECT_EQ (failed->icon, UserPrompts::Icon::warning);
        // Nothing may be written to the target, nor to any extra device the arrangement plugged.
        EXPECT_TRUE (target.writtenReports().empty());
        if (other != nullptr)
        {
            EXPECT_TRUE (other->writtenReports().empty());
        }
        expectEditorUsable (panel);
    }
}

TEST_F (FirmwareUpgradePanel, CancellingTheConfirmationChangesNothing)
{
    const auto osprey = controllerOf (DeviceModel::osprey);
    EmulatedUpgradeTarget target (bus, osprey.normal, osprey.boot);
    auto& panel = openPanel (osprey);

    // Answer 1 declines the confirmation, so exactly one prompt is shown and no enter-boot report
    // is sent.
    RecordingPrompts::instance().answerNext (1);
    panel.firmwareUpdateButton.triggerClick();
    ASSERT_TRUE (pumpUntilIdle());

    const auto shown = RecordingPrompts::instance().shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Sure to upgrade to the latest firmware?");
    EXPECT_EQ (shown[0].message, "Warning:Do not disconnect the USB connection during the update!");
    EXPECT_FALSE (panel.isUpgradeRunning());
    EXPECT_EQ (target.enterBootReports(), 0);
    EXPECT_FALSE (insideOf (*main).upgradeOverlay().isVisible());
}

TEST_F (FirmwareUpgradePanel, TheMenuCannotEndAnUpgradeAndAPanelThatGoesFirstGivesTheEditorBack)
{
    const auto kestrel = controllerOf (DeviceModel::kestrel);
    EmulatedUpgradeTarget target (bus, kestrel.normal, kestrel.boot);
    // The boot loader never accepts the finish: the upgrade keeps running until its reply limit.
    target.failAt (Step::finish, Fault::silent);
    auto& panel = openPanel (kestrel);
    RecordingPrompts::instance().answerNext (0);
    panel.firmwareUpdateButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return panel.isUpgradeRunning(); }));

    // Calling the listener directly stands for a click on the menu button; the panel must stay
    // shown and the run keep going.
    insideOf (*main).buttonListener().buttonClicked (&insideOf (*main).menuButton());
    EXPECT_EQ (main->getSidePanel().getContent(), &panel);
    EXPECT_TRUE (panel.isUpgradeRunning());

    // Taking the panel away mid-upgrade must end the run and give the editor back without the
    // controller restarting.
    main->getSidePanel().setContent (nullptr);
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_FALSE (insideOf (*main).upgradeOverlay().isVisible());
    EXPECT_TRUE (insideOf (*main).deviceSelector().isEnabled());
    EXPECT_TRUE (main->getSidePanel().isEnabled());
    EXPECT_FALSE (insideOf (*main).firmwareUpgradeRunning());
    EXPECT_EQ (insideOf (*main).midiRescanSuspended(), 0);
    EXPECT_FALSE (hid::isConnected());
    EXPECT_FALSE (target.restarted());
}

TEST_F (FirmwareUpgradePanel, AControllerPortOfAnotherModelStopsTheUpgradeBeforeItsQuestion)
{
    struct Case
    {
        const char* port;
        int chosen;
        bool matches;
    };
    // matches says whether the port's name fits the chosen model; true expects the confirmation
    // question, false the refusal.
    const Case cases[] = {
        {"Ibis  MIDI 1", DeviceModel::ibisSeries, true}, // "Ibis", two blanks and any tail
        {"Ibis  MIDI 1", DeviceModel::kestrel, false},
        {"Kestrel C", DeviceModel::pipit, false},
        {"Kestrel C", DeviceModel::kestrel, true},
        {"Wren A", DeviceModel::kestrel, true}, // the Wren keyboards are not checked
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.port) + " with " + DeviceModel::keyOf (c.chosen));
        RecordingPrompts::instance().clear();
        VirtualMidiPorts ports;
        ports.plug (c.port, {});
        auto& panel = openPanel (controllerOf (c.chosen));
        // Index 0 selects the single virtual port plugged above.
        insideOf (*main).connectedInputIndex() = 0;

        // Declining keeps a matching case from starting a real upgrade, so each case stops at the
        // question or the refusal.
        RecordingPrompts::instance().answerNext (1);
        panel.firmwareUpdateButton.triggerClick();
        ASSERT_TRUE (pumpUntilIdle());

        // A Read the connection started may give up on its own in between, so the prompts are looked
        // for by their text rather than by their order.
        const juce::String question = "Warning:Do not disconnect the USB connection during the update!",
                           refusal = "Current device does not match the upgraded device";
        auto wasShown = [] (const juce::String& message)
        {
            const auto shown = RecordingPrompts::instance().shown();
            return std::any_of (shown.begin(), shown.end(), [&] (const auto& p) { return p.message == message; });
        };
        EXPECT_EQ (wasShown (question), c.matches);
        EXPECT_EQ (wasShown (refusal), !c.matches);
        EXPECT_FALSE (panel.isUpgradeRunning());
        // Main is released while the virtual port still exists; ports is destroyed only at the end
        // of the iteration.
        main = nullptr;
    }
}

// The "Update" buttons and their "Loading..." keep the place of their language whatever the version,
// and the version lines' texts stop short of them.
TEST_F (FirmwareUpgradePanel, UpdateButtonsStandWhereTheLanguagePutsThemWhateverTheVersion)
{
    struct Case
    {
        const char* file;
        int x;
    };
    // x is the left edge of both Update buttons for that language file, 230 for Spanish and 160
    // for the default file.
    const Case cases[] = {{"translate_ES.zelt", 230}, {"translate.zelt", 160}};
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        auto& panel = openPanel (controllerOf (DeviceModel::kestrel));
        main->setLanguageFile (program.folder.getChildFile (c.file));
        // Long version strings make the lines' text as wide as it can get, to show that it still
        // stops short of the buttons.
        insideOf (*main).latestFirmwareVersion() = "0.0.5.2.1234567890.1234567890";
        insideOf (*main).latestSoftwareVersion() = "1.0.3.1.1234567890.1234567890";
        // The new texts only appear after the message loop runs, so the test waits for the digits
        // before laying out.
        ASSERT_TRUE (pumpUntil ([&] { return panel.latestFirmwareLine.getText().contains ("1234567890"); }));
        // Calling resized here lays out again after the language and version change.
        panel.resized();

        EXPECT_EQ (panel.firmwareUpdateButton.getBounds(), juce::Rectangle<int> (c.x, 316, 50, 23));
        EXPECT_EQ (panel.softwareUpdateButton.getBounds(), juce::Rectangle<int> (c.x, 263, 50, 23));
        // The loading labels sit 60 left of the buttons, for example at x 100 when the buttons are
        // at 160 and at 170 when they are at 230.
        EXPECT_EQ (panel.firmwareLoadingLabel.getBounds(), juce::Rectangle<int> (c.x - 60, 320, 80, 17));
        EXPECT_EQ (panel.softwareLoadingLabel.getBounds(), juce::Rectangle<int> (c.x - 60, 265, 80, 17));
        // The version lines keep their bounds; their text ends before what is shown on their row.
        auto textEnd = [] (const juce::Label& l)
        { return l.getBorderSize().subtractedFrom (l.getBounds()).getRight(); };
        auto shownX = [] (const juce::Component& button, const juce::Component& loading)
        { return button.isVisible() ? button.getX() : loading.getX(); };
        EXPECT_EQ (panel.latestFirmwareLine.getBounds(), juce::Rectangle<int> (20, 320, 250, 17));
        EXPECT_EQ (panel.latestSoftwareLine.getBounds(), juce::Rectangle<int> (20, 265, 250, 17));
        EXPECT_LT (textEnd (panel.latestFirmwareLine), shownX (panel.firmwareUpdateButton, panel.firmwareLoadingLabel));
        EXPECT_LT (textEnd (panel.latestSoftwareLine), shownX (panel.softwareUpdateButton, panel.softwareLoadingLabel));
        main = nullptr;
    }
}
