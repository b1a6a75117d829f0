/*
 * Gives tests direct access to MainComponent's inner members and some of its private methods. Most
 * accessors return references to the frame's members, so a test can both read and change them. A
 * few build a view instead, such as the outlines visible now, or read the incoming-message queue
 * under its lock. The object holds only a reference to the frame and must not outlive it.
 */
#pragma once

#include "Main/MainComponent.h"

// The frame's inner parts, for the tests that drive or check them directly.
class FrameTestAccess
{
public:
    // Stores a reference, not a copy; insideOf (frame) builds one for use within a single
    // expression.
    explicit FrameTestAccess (MainComponent& f) : frame (f) {}

    // auto& keeps each member's own type and yields a reference, so assigning through an accessor
    // changes the frame itself.
    auto& accessToken() { return frame.accessToken; }
    auto& accountClient() { return frame.accountClient; }
    auto& accountDialog() { return frame.accountDialog; }
    auto& cloudPresetCount() { return frame.cloudPresetCount; }
    auto& cloudPresetTokens() { return frame.cloudPresetTokens; }
    auto& connectedInputIndex() { return frame.connectedInputIndex; }
    auto& deviceInput() { return frame.deviceInput; }
    auto& deviceName() { return frame.deviceName; }
    auto& deviceOutput() { return frame.deviceOutput; }
    auto& devicePicture() { return frame.devicePicture; }
    auto& devicePidText() { return frame.devicePidText; }
    auto& deviceSelector() { return frame.deviceSelector; }
    auto& deviceSerial() { return frame.deviceSerial; }
    // Always passes true to the frame's reloadCloudPresets.
    void reloadCloudPresets() { frame.reloadCloudPresets (true); }
    auto& exportButton() { return frame.exportButton; }
    auto& firmwareListReady() { return frame.firmwareListReady; }
    auto& firmwareTables() { return frame.firmwareTables; }
    auto& firmwareTooOldWarned() { return frame.firmwareTooOldWarned; }
    auto& firmwareUpgradeRunning() { return frame.firmwareUpgradeRunning; }
    auto& firmwareVersionText() { return frame.firmwareVersionText; }
    auto& heronSectionPictures() { return frame.heronSectionPictures; }
    auto& ibisReplyPending() { return frame.ibisReplyPending; }
    auto& importButton() { return frame.importButton; }
    auto& languageFile() { return frame.languageFile; }
    auto& latestFirmwareKnown() { return frame.latestFirmwareKnown; }
    auto& latestFirmwareVersion() { return frame.latestFirmwareVersion; }
    auto& latestSoftwareVersion() { return frame.latestSoftwareVersion; }
    auto& logoButton() { return frame.logoButton; }
    auto& menuButton() { return frame.menuButton; }
    auto& midiKeyboardState() { return frame.midiKeyboardState; }
    auto& midiRescanSuspended() { return frame.midiRescanSuspended; }
    auto& monitorLog() { return frame.monitorLog; }
    auto& newCloudPresetButton() { return frame.newCloudPresetButton; }
    auto& noDeviceAnimation() { return frame.noDeviceAnimation; }
    auto& noDeviceAnimationShown() { return frame.noDeviceAnimationShown; }
    auto& noDeviceBanner() { return frame.noDeviceBanner; }
    auto& noDeviceLabel() { return frame.noDeviceLabel; }
    auto& noDevicePicture() { return frame.noDevicePicture; }
    auto& overviewStrip() { return frame.overviewStrip; }
    auto& pageViewport() { return frame.pageViewport; }
    auto& pages() { return frame.pages; }
    auto& presetFileChooser() { return frame.presetFileChooser; }
    auto& presetList() { return frame.presetList; }
    auto& readButton() { return frame.readButton; }
    auto& saveCloudPresetButton() { return frame.saveCloudPresetButton; }
    auto& sectionOutlines() { return frame.sectionOutlines; }
    // The outlines the device picture shows now.
    juce::Array<juce::Component*> shownSectionOutlines()
    {
        juce::Array<juce::Component*> shown;
        // isVisible looks only at the outline's own flag, so an outline counts here even when a
        // parent is hidden; the order follows sectionOutlines.
        for (auto* o : frame.sectionOutlines)
            if (o->isVisible())
                shown.add (o);
        return shown;
    }
    auto& sectionPictures() { return frame.sectionPictures; }
    auto& selectedPresetRow() { return frame.selectedPresetRow; }
    auto& sendButton() { return frame.sendButton; }
    auto& separatorLine() { return frame.separatorLine; }
    auto& settingsFile() { return frame.settingsFile; }
    auto& signedIn() { return frame.signedIn; }
    auto& upgradeOverlay() { return frame.upgradeOverlay; }
    auto& userCenterButton() { return frame.userCenterButton; }
    auto& userIcon() { return frame.userIcon; }
    auto& userMenu() { return frame.userMenu; }
    auto& userName() { return frame.userName; }
    auto& velocityCurve() { return frame.velocityCurve; }
    auto& velocityCurveButton() { return frame.velocityCurveButton; }
    auto& velocityCurveDialog() { return frame.velocityCurveDialog; }
    auto& wrenACurve() { return frame.wrenACurve; }
    // Returns the frame's linkShared member typed as LinkState.
    LinkState& link() { return frame.linkShared; }

    // The frame seen as what it serves: the link, the preset list, its buttons, its housekeeping timer and
    // its wake-up for incoming messages.
    LinkHost& linkHost() { return frame; }
    auto& stores() { return frame.stores; }
    // These return the frame as one of its bases, so a call made through them runs the frame's own
    // override, just as the list box, the buttons, the timer or the async update would.
    juce::ListBoxModel& presetListModel() { return frame; }
    juce::Button::Listener& buttonListener() { return frame; }
    juce::Timer& timer() { return frame; }
    juce::AsyncUpdater& asyncUpdater() { return frame; }
    // One step of taking what came in: logs and parses everything queued.
    void takeIncomingBatch() { frame.takeIncomingBatch(); }
    // Messages taken in that wait for the open batch's timer.
    bool incomingWaiting()
    {
        // Reads the queue under pendingMidiLock, so the check cannot interleave with a change to
        // the queue made under that same lock.
        const juce::ScopedLock sl (frame.pendingMidiLock);
        return !frame.pendingMidiMessages.empty();
    }
    bool incomingBatchOpen()
    {
        // Read under the same lock as the queue; each call takes the lock anew, so two calls can
        // see different states.
        const juce::ScopedLock sl (frame.pendingMidiLock);
        return frame.incomingBatchOpen;
    }

private:
    // Referenced, not owned: the frame must live longer than this object.
    MainComponent& frame;
};

// Returns by value; the copy still refers to the same frame.
inline FrameTestAccess insideOf (MainComponent& frame)
{
    return FrameTestAccess (frame);
}
