#include "AppFixture.h"

#include "../Maintenance/FirmwareSamples.h"
#include "EmulatedUpgradeTarget.h"
#include "Main/SidePanelMain.h"
#include "Maintenance/FirmwareUpgradeWorker.h"
#include "TextFit.h"

using namespace FirmwareSamples;

// The settings panel over a Kestrel page, with its versions, and during an upgrade, in both languages.
// The PNGs are for a person to look at; their texts are checked as the frame's are.
TEST_F (AppFixture, SettingsPanelAndAnUpgradeInProgressInBothLanguages)
{
    EmulatedHidBus bus;
    const auto kestrel = controllerOf (DeviceModel::kestrel);
    FirmwareUpgradeWorker::setTimingForTesting (FirmwareUpgrade::Timing{0.0, 2000, 5000, 10});

    for (auto* language : {"translate_ES.zelt", "translate.zelt"})
    {
        SCOPED_TRACE (language);
        bus.unplugAll();
        EmulatedUpgradeTarget target (bus, kestrel.normal, kestrel.boot);
        // The boot loader keeps the third block waiting, so the upgrade stays in progress.
        target.failAt (EmulatedUpgradeTarget::Step::blockDone, EmulatedUpgradeTarget::Fault::silent, 2);

        auto& m = makeMain();
        m.setSize (1050, 580);
        m.setLanguageFile (program.folder.getChildFile (language));
        choose (DeviceModel::kestrel);
        insideOf (m).firmwareTables() = tablesFor (kestrel, 4);
        insideOf (m).firmwareListReady() = 1;
        insideOf (m).latestFirmwareVersion() = "0.0.5.2";
        insideOf (m).latestSoftwareVersion() = "1.0.3.1";
        insideOf (m).menuButton().triggerClick();
        auto& sidePanel = m.getSidePanel();
        ASSERT_TRUE (pumpUntil (
            [&] {
                return sidePanel.isPanelShowing() &&
                       !juce::Desktop::getInstance().getAnimator().isAnimating (&sidePanel);
            }));
        auto& panel = *dynamic_cast<SidePanelMain*> (sidePanel.getContent());
        ASSERT_TRUE (pumpUntil ([&] { return panel.firmwareUpdateButton.isVisible(); }));
        const juce::String suffix = juce::String (language) == "translate.zelt" ? "zh" : "en";
        EXPECT_TRUE (findTextFitProblems (m).empty()) << describe (findTextFitProblems (m));
        EXPECT_TRUE (saveTestPng (m.createComponentSnapshot (m.getLocalBounds()), "settings-panel-" + suffix + ".png"));

        RecordingPrompts::instance().answerNext (0);
        panel.firmwareUpdateButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return panel.progressBar.getValue() > 30.0; }));
        ASSERT_TRUE (pumpUntilIdle());
        EXPECT_TRUE (
            saveTestPng (m.createComponentSnapshot (m.getLocalBounds()), "firmware-upgrade-" + suffix + ".png"));
        EXPECT_EQ (panel.partCounterLabel.getText(), "1/2");

        // The held block would end only at the reply limit.
        target.leaveBus();
        ASSERT_TRUE (pumpUntil ([&] { return !panel.isUpgradeRunning(); }));
        RecordingPrompts::instance().clear();
    }
    FirmwareUpgradeWorker::setTimingForTesting ({});
}
