#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Link/SysExFraming.h"

class FirmwareTables;

// What the settings panel needs of the frame: the language, the controller and its versions, and the
// frame's state while an upgrade or a download runs.
class SettingsPanelHost
{
public:
    virtual ~SettingsPanelHost() = default;

    virtual juce::Component& frameComponent() = 0;
    virtual juce::SidePanel& getSidePanel() = 0;
    virtual bool isChinese() const = 0;
    virtual void setLanguageFile (const juce::File& file) = 0;

    virtual int selectedModelId() const = 0;
    virtual bool isOutputOpen() const = 0;
    virtual void sendMessage (const SysExBytes& message) = 0;
    // The index among the system's MIDI inputs of the one last connected.
    virtual int connectedInput() const = 0;
    // A controller is connected, or seen as a HID device in boot mode.
    virtual bool isControllerPresent() const = 0;

    virtual juce::String firmwareVersion() const = 0;
    virtual juce::String latestFirmware() const = 0;
    virtual void setLatestFirmware (const juce::String& version) = 0;
    virtual juce::String latestSoftware() const = 0;
    virtual const FirmwareTables& firmwareList() const = 0;
    virtual bool isFirmwareListReady() const = 0;

    // While an upgrade runs the frame leaves the controller alone; its ports are not rescanned while
    // the controller is in boot mode.
    virtual void setFirmwareUpgradeRunning (bool running) = 0;
    virtual void suspendMidiRescan (bool suspended) = 0;
    // Covers (or uncovers) the frame's controls while the panel's work runs; the panel stays usable.
    virtual void lockFrame (bool locked) = 0;
    // The Ibis controller answers its first request after an upgrade in its own way.
    virtual void expectIbisReply() = 0;
    // The controller restarted after its upgrade.
    virtual void resetAfterFirmwareUpgrade() = 0;
};
