// Maintenance: what the firmware upgrade and the version queries need of the frame.

#include "MainComponent.h"

#include "Link/DeviceModel.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "public/utils/VersionCompare.h"

void MainComponent::resetAfterFirmwareUpgrade()
{
    if (deviceInput != nullptr)
    {
        deviceInput->stop();
        setDeviceInput (nullptr);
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
    chosenModel.controllerRemoved();
}

void MainComponent::startVersionQueries (int modelId)
{
    // One query at a time: the previous choice's is cancelled before this one starts.
    versionQuery = nullptr;
    firmwareListReady = 0;
    latestFirmwareVersion = {};
    latestSoftwareVersion = {};
    if (MaintenanceServices::releaseServiceRoot().isEmpty() && MaintenanceServices::versionServiceRoot().isEmpty())
        return;
    juce::Component::SafePointer<MainComponent> safeThis (this);
    versionQuery = std::make_unique<VersionQueryWorker> (
        VersionQueryWorker::Query{modelId, getModelKey(), devicePidText},
        [safeThis, modelId] (const juce::String& firmware, const juce::String& software)
        {
            if (safeThis == nullptr)
                return;
            auto& m = *safeThis;
            m.latestFirmwareVersion = firmware;
            m.latestSoftwareVersion = software;
            if (modelId == DeviceModel::ibisSeries && m.deviceOutput != nullptr && m.firmwareTooOldWarned == 0 &&
                (m.devicePidText == "6d3c" || m.devicePidText == "6d3f") &&
                isVersionOlder (m.firmwareVersionText, "0.1.0.7"))
                m.showFirmwareTooOldAlertOnce();
        },
        [safeThis] (const FirmwareTables& tables)
        {
            if (safeThis == nullptr)
                return;
            auto& m = *safeThis;
            m.firmwareTables = tables;
            m.firmwareListReady = tables.getStoredImageCount() > 0 ? 1 : 0;
            m.latestFirmwareKnown = 1;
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
