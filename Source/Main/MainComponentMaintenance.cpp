// Maintenance: what the firmware upgrade and the version queries need of the frame.

#include "MainComponent.h"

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
