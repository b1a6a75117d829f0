// Maintenance: what the firmware upgrade and the version queries need of the frame.

#include "MainComponent.h"

#include "Link/DeviceModel.h"
#include "Maintenance/Model/FirmwareListQuery.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "public/utils/TaskRunner.h"
#include "public/utils/VersionCompare.h"

void MainComponent::resetAfterFirmwareUpgrade()
{
    if (deviceInput != nullptr)
    {
        deviceInput->stop();
        deviceInput = nullptr;
        // The next rescan sees a change and connects the controller when it is back.
        midiInputNames.clear();
        previousMidiInputNames.clear();
    }
    deviceOutput = nullptr;
    lastConnectedPortName = {};
    dropoutPending = false;
    newCloudPresetButton.setEnabled (false);
    saveCloudPresetButton.setEnabled (false);
    showNoDeviceDisplay();
    resetMidiPortSelection();
    midiRescanSuspended = 0;
    cloudPresetCount = 0;
    presetList.updateContent();
    selectDevice (0);
}

void MainComponent::startVersionQueries (int modelId)
{
    firmwareListReady = 0;
    latestFirmwareVersion = {};
    latestSoftwareVersion = {};
    const int generation = ++versionQueryGeneration;
    if (MaintenanceServices::releaseServiceRoot().isEmpty() && MaintenanceServices::versionServiceRoot().isEmpty())
        return;
    const auto modelKey = getModelKey();
    const auto pidText = devicePidText;
    // With no controller chosen there is no firmware to list; the program's own version is still asked.
    const bool withFirmwareList = modelId != DeviceModel::notConnected;
    juce::Component::SafePointer<MainComponent> safeThis (this);
    auto current = [safeThis, generation]
    { return safeThis != nullptr && safeThis->versionQueryGeneration == generation; };

    // Both queries share one worker thread: a second one costs a transfer set-up and memory of its own
    // for a reply that is only read once.
    TaskRunner::runInBackground (
        [=]
        {
            const auto key = DeviceModel::applicationVersionKey (modelKey);
            // Sent exactly as written: the "+" of "Midge+" is not encoded.
            const auto reply = MaintenanceServices::fetchText (juce::URL::createWithoutParsing (
                MaintenanceServices::versionServiceRoot() + "/api/v2/app-version?name=" + key));
            const auto firmware =
                DeviceModel::idOfKey (modelKey) != 0 ? MaintenanceServices::replyToken (reply, 3) : juce::String();
            const auto software = MaintenanceServices::replyToken (reply, 7);
            TaskRunner::postToMessageThread (
                [=]
                {
                    if (!current())
                        return;
                    auto& m = *safeThis;
                    m.latestFirmwareVersion = firmware;
                    m.latestSoftwareVersion = software;
                    if (modelId == DeviceModel::ibisSeries && m.deviceOutput != nullptr &&
                        m.firmwareTooOldWarned == 0 && (m.devicePidText == "6d3c" || m.devicePidText == "6d3f") &&
                        isVersionOlder (m.firmwareVersionText, "0.1.0.7"))
                        m.showFirmwareTooOldAlertOnce();
                });
            if (!withFirmwareList)
                return;
            auto tables = std::make_shared<FirmwareTables> (FirmwareListQuery::fetch (modelId, pidText));
            TaskRunner::postToMessageThread (
                [=]
                {
                    if (!current())
                        return;
                    auto& m = *safeThis;
                    m.firmwareTables = *tables;
                    m.firmwareListReady = tables->getStoredImageCount() > 0 ? 1 : 0;
                    m.latestFirmwareKnown = 1;
                });
        });
}

bool MainComponent::isControllerPresent() const
{
    // A controller seen only as a HID device (in boot mode) counts as connected.
    return deviceOutput != nullptr || bootScan.isKnownDevicePresent (hidDevices.size());
}

void MainComponent::lockFrame (bool locked)
{
    deviceSelector.setEnabled (!locked);
    sidePanel.setEnabled (!locked);
    upgradeOverlay.setVisible (locked);
    if (locked)
    {
        // The overlay covers the frame's controls; the panel stays above it to show the progress.
        upgradeOverlay.toFront (false);
        sidePanel.toFront (false);
    }
}
