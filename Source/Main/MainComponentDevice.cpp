// The live device link: ports, connection, handshake, the input queue, the housekeeping timer and
// the boot-mode scan.

#include "MainComponent.h"

#include "Link/DeviceLink.h"
#include "Link/DeviceModel.h"
#include "Link/LinkMessages.h"
#include "Main/PageRegistry.h"
#include "Pictures/DeviceLayouts.h"
#include "Widgets/AnimatedGIFComponent.h"
#include "juce_hid/hid/juce_hid.h"
#include "public/utils/DebugOutput.h"
#include "public/utils/TaskRunner.h"

namespace
{
// Names keep the port order, so index i in the result is port i; the combo boxes and the change
// check in rescanPorts depend on that.
juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;
    for (auto& d : devices)
        names.add (d.name);
    return names;
}

} // namespace

//==============================================================================
// LinkHost

juce::String MainComponent::inputPortName() const
{
    // An empty name means no input is open.
    return deviceInput != nullptr ? deviceInput->getName() : juce::String();
}

bool MainComponent::isOutputOpen() const
{
    return deviceOutput != nullptr;
}

void MainComponent::sendMessage (const SysExBytes& message)
{
    // Nothing is sent while no output is open, and a message shorter than 2 bytes is dropped
    // without notice.
    if (deviceOutput == nullptr || message.size() < 2)
        return;
    deviceOutput->sendMessageNow (juce::MidiMessage (message.data(), (int)message.size()));
}

void MainComponent::showAlert (UserPrompts::Icon icon, const juce::String& title, const juce::String& message)
{
    // Title and message are translated here, so callers pass the untranslated text.
    UserPrompts::get().showMessage (icon, TRANS (title), TRANS (message), TRANS ("OK"));
}

void MainComponent::postFirmwareTooOldAlert()
{
    juce::Component::SafePointer<MainComponent> safeThis (this);
    // The alert is posted to the message thread rather than shown here, and the SafePointer skips
    // it if the component is gone by then.
    TaskRunner::postToMessageThread (
        [safeThis]
        {
            if (safeThis != nullptr)
                safeThis->showFirmwareTooOldAlert();
        });
}

void MainComponent::refreshPageFromData()
{
    // The index and the stored revision record which revision of the model's data the page was
    // last refreshed from; nothing is recorded when the page or its store is absent.
    const int i = PageRegistry::indexOf (selectedModelId());
    if (auto* page = pageOf (selectedModelId()))
    {
        page->refreshPageFromData();
        if (auto* store = stores.of (selectedModelId()))
            shownRevision[(size_t)i] = store->revision;
    }
}

//==============================================================================
// Connection

void MainComponent::selectByPortName (const juce::String& portName)
{
    const int id = DeviceModel::idOfInputPort (portName);
    // For the Ibis series and for id 0 the shown device name stays as it was, but the model
    // selector is still told the id.
    if (id != DeviceModel::ibisSeries && id != 0)
        deviceName = DeviceModel::deviceNameOf (id);
    chosenModel.controllerConnected (id);
}

void MainComponent::showNoDeviceDisplay()
{
    hidePagesMadeOnDemand();
    // The still picture gives way to the animation.
    noDevicePicture.setVisible (false);
    // Frames are held only while they show: ones let go or never decoded are loaded now.
    if (noDeviceAnimation == nullptr || noDeviceAnimation->getGIF().isEmpty())
        loadDeviceStatusAnimation();
    else
    {
        addAndMakeVisible (*noDeviceAnimation);
        // The box is derived from the current width and height, so it follows the component's
        // size.
        noDeviceAnimation->setBounds (
            DeviceLayouts::toBounds ({0.3571, 0.1724, 0.2857, 0.5172}, getWidth(), getHeight()));
        noDeviceAnimation->start();
    }
    deviceSelector.setVisible (true);
}

void MainComponent::hideSectionOverlays()
{
    // Every overlay in all three groups is hidden, whatever model they belong to.
    for (auto* c : sectionPictures)
        c->setVisible (false);
    for (auto* c : heronSectionPictures)
        c->setVisible (false);
    for (auto* c : sectionOutlines)
        c->setVisible (false);
}

// Runs once for each port closed, so one reconnection may run it twice.
void MainComponent::closedPortCleanup (bool keepSelection)
{
    // Transfer state, cloud buttons, the firmware warning flag and the cloud preset count are
    // reset even when the selection is kept.
    linkShared.transferState = 0;
    newCloudPresetButton.setEnabled (false);
    saveCloudPresetButton.setEnabled (false);
    firmwareTooOldWarned = 0;
    cloudPresetCount = 0;
    presetList.updateContent();
    // With keepSelection the chosen model and its page stay as they are for a drop-out or a
    // returning controller.
    if (keepSelection)
        return;
    // In connectDevice the output is already cleared before the first call, so the no-device
    // display shows then; the call after closing the input skips it when a new output was opened
    // meanwhile.
    if (deviceOutput == nullptr)
        showNoDeviceDisplay();
    hideSectionOverlays();
    chosenModel.controllerRemoved();
}

// An out-of-range inputIndex, such as -1 from refillPortLists, yields an empty port name, which
// counts as the controller having gone.
void MainComponent::connectDevice (int inputIndex, int outputIndex)
{
    const auto inputs = MidiPorts::getAvailableInputs();
    const auto outputs = MidiPorts::getAvailableOutputs();
    const auto portName =
        juce::isPositiveAndBelow (inputIndex, inputs.size()) ? inputs[inputIndex].name : juce::String();

    // The same controller coming back (a short drop-out or a rescan) keeps its page and unsent edits.
    const bool sameController =
        portName.isNotEmpty() && portName == lastConnectedPortName && (dropoutPending || deviceInput != nullptr);
    // A controller that vanished keeps its page for a moment, in case it comes straight back.
    const bool startDropout =
        portName.isEmpty() && deviceInput != nullptr && lastConnectedPortName.isNotEmpty() && chosenModel.id() != 0;

    // A port list that changes again while the controller is away keeps its page too.
    const bool stillAway = portName.isEmpty() && dropoutPending;
    // The kept page keeps its transfer state: a user's Read after the reconnect is announced, and a
    // first read still on its way stays silent.
    if (startDropout || (sameController && deviceInput != nullptr))
        keptTransferState = linkShared.transferState;

    // Only a real change of controller reselects the model; in the three keep cases the page stays
    // selected.
    if (!sameController && !startDropout && !stillAway)
        selectByPortName (portName);

    // A port that matches no known model is only shown in the boxes, and the ports already open
    // stay open.
    if (portName.isNotEmpty() && !DeviceModel::isKnownInputPort (portName))
    {
        finishConnection (inputIndex, outputIndex);
        return;
    }

    // The output is closed before the input, and each close runs the cleanup with the same keep
    // flag.
    if (deviceOutput != nullptr)
    {
        deviceOutput = nullptr;
        closedPortCleanup (sameController || startDropout || stillAway);
    }

    if (juce::isPositiveAndBelow (outputIndex, outputs.size()))
        deviceOutput = MidiPorts::openOutput (outputs[outputIndex].identifier);
    // State 1 marks a fresh output; firmwareBlocksTransfer and the reconnect logic below read it
    // as the silent first read still pending.
    if (deviceOutput != nullptr)
        linkShared.transferState = 1;

    if (deviceInput != nullptr)
    {
        deviceInput->stop();
        setDeviceInput (nullptr);
        setOpenInputName ({});
        closedPortCleanup (sameController || startDropout || stillAway);
    }

    // Example: a controller that vanishes at counter value T is kept until T + dropoutGraceMs,
    // when timerCallback drops it.
    if (startDropout)
    {
        dropoutPending = true;
        dropoutDeadline = juce::Time::getMillisecondCounter() + (juce::uint32)dropoutGraceMs;
    }
    else if (!sameController && !stillAway)
    {
        dropoutPending = false;
    }

    if (portName.isNotEmpty())
        setDeviceInput (MidiPorts::openInput (inputs[inputIndex].identifier, this));

    if (deviceInput != nullptr)
    {
        setOpenInputName (portName);
        deviceInput->start();
        // sameController is taken before lastConnectedPortName is overwritten, so it still tells a
        // return from a new controller.
        const bool reconnected = sameController;
        dropoutPending = false;
        lastConnectedPortName = portName;
        if (!reconnected)
            selectByPortName (portName);

        // A first read that the reconnection cut short is made again, silently.
        const bool readSilently = !reconnected || keptTransferState == 1;
        // For a returning controller whose kept state was 1 the state goes back to 1 and it is
        // read again; any other kept state becomes 2, and no automatic Read follows.
        if (reconnected && deviceOutput != nullptr)
            linkShared.transferState = readSilently ? 1 : 2;

        juce::Component::SafePointer<MainComponent> safeThis (this);
        // The handshake waits handshakeDelayMs after opening; the port name is copied into the
        // task, and the SafePointer drops it if the component has gone.
        TaskRunner::callAfterDelay (handshakeDelayMs,
                                    [safeThis, portName, readSilently]
                                    {
                                        if (safeThis != nullptr)
                                            safeThis->queryConnectedDevice (portName, readSilently);
                                    });
    }

    finishConnection (inputIndex, outputIndex);
}

void MainComponent::finishConnection (int inputIndex, int outputIndex)
{
    // Items are added with ids starting at 1, so index i becomes id i + 1; index -1 gives id 0,
    // which clears the box.
    monitorOutputBox.setSelectedId (outputIndex + 1, juce::dontSendNotification);
    monitorInputBox.setSelectedId (inputIndex + 1, juce::dontSendNotification);
    connectedInputIndex = inputIndex;
}

void MainComponent::resetMidiPortSelection()
{
    monitorOutputBox.setSelectedId (0, juce::dontSendNotification);
    monitorInputBox.setSelectedId (0, juce::dontSendNotification);
    connectedInputIndex = 0;
}

void MainComponent::queryConnectedDevice (const juce::String& portName, bool readSilently)
{
    // Decided before any message is sent, from the port name and whether an output is open.
    const bool ibisName = DeviceModel::isIbisHandshakePort (portName, deviceOutput != nullptr);
    if (deviceOutput != nullptr)
    {
        // Identity request and family query go out for every model; the query byte comes from the
        // model selected when the handshake runs.
        sendMessage (LinkMessages::identityRequest());
        const int id = selectedModelId();
        sendMessage (LinkMessages::familyQuery (DeviceModel::queryModelByte (id)));

        const auto identifier = deviceInput != nullptr ? deviceInput->getIdentifier() : juce::String();
        const auto inputName = deviceInput != nullptr ? deviceInput->getName() : portName;

        if (ibisName)
        {
            DeviceModel::readIdsFromIdentifier (identifier, deviceVidText, devicePidText);
            // While the flag stays set, timerCallback sends the Ibis and identity queries again on
            // every tick.
            ibisReplyPending = true;
            sendMessage (LinkMessages::ibisIdentityQuery());
        }

        const bool pipitName = DeviceModel::isPipitPort (portName);
        const bool osprey = id == DeviceModel::osprey;
        if (DeviceModel::familyOf (id) == DeviceModel::Family::midge || osprey || pipitName)
        {
            // The product id comes from the port identifier when it can be read there, or else
            // from the port name.
            if (osprey || pipitName)
                if (!DeviceModel::readIdsFromIdentifier (identifier, deviceVidText, devicePidText))
                    devicePidText = DeviceModel::pidTextOfPortName (inputName, devicePidText);
            sendMessage (LinkMessages::ibisIdentityQuery());
            resized();
        }

        if (DeviceModel::isKestrelPort (portName))
        {
            if (!DeviceModel::readIdsFromIdentifier (identifier, deviceVidText, devicePidText))
                devicePidText = DeviceModel::pidTextOfPortName (inputName, devicePidText);
            // The Kestrel query carries a model byte derived from the product id just read.
            sendMessage (LinkMessages::kestrelQuery (DeviceModel::kestrelModelByte (devicePidText)));
            resized();
        }
    }

    // A controller that came back after a drop-out is not read again: the page may hold unsent edits.
    if (!ibisName && readSilently)
    {
        // Ibis handshake ports never get this automatic Read.
        readButton.triggerClick();
        linkShared.transferState = 1;
    }
}

//==============================================================================
// Input queue and monitor log

void MainComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // The previous flag value is restored rather than set to false, so nested calls keep the outer
    // guard.
    const bool wasAdding = isAddingFromMidiInput.load();
    isAddingFromMidiInput = true;
    // Feeding the keyboard state calls handleNoteOn and handleNoteOff, which see the flag and skip
    // logging again what is queued raw on the next line.
    midiKeyboardState.processNextMidiEvent (message);
    queueIncoming (message, inputPortNameForLog(), true);
    isAddingFromMidiInput = wasAdding;
}

void MainComponent::setDeviceInput (std::unique_ptr<MidiPorts::Input> input)
{
    // Every input change goes through here, so the model id always matches the port that is open.
    deviceInput = std::move (input);
    // The name of an open port does not change; a port reopened comes through here again.
    deviceInputModel =
        deviceInput != nullptr ? DeviceModel::idOfInputPort (deviceInput->getName()) : DeviceModel::notConnected;
}

void MainComponent::setOpenInputName (const juce::String& name)
{
    // The name is read under the lock in handleIncomingMidiMessage, which the input port calls, so
    // writes take the same lock.
    const juce::ScopedLock sl (portNameLock);
    openInputName = name;
}

juce::String MainComponent::inputPortNameForLog() const
{
    const juce::ScopedLock sl (portNameLock);
    return openInputName;
}

void MainComponent::handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity)
{
    // Only notes played on the on-screen keyboard itself reach the log this way.
    if (isAddingFromMidiInput)
        return;
    auto m = juce::MidiMessage::noteOn (channel, note, velocity);
    // The hi-res millisecond counter times 0.001 gives seconds, so 1500 ms becomes 1.5.
    m.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
    queueIncoming (m, "On-Screen Keyboard", false);
}

void MainComponent::handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float)
{
    if (isAddingFromMidiInput)
        return;
    auto m = juce::MidiMessage::noteOff (channel, note, 0.0f);
    m.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
    queueIncoming (m, "On-Screen Keyboard", false);
}

// Messages from the input port and from the on-screen keyboard share this queue.
void MainComponent::queueIncoming (const juce::MidiMessage& message, const juce::String& source, bool fromController)
{
    const juce::ScopedLock sl (pendingMidiLock);
    pendingMidiMessages.push_back ({message, source, fromController});
    // While a batch is open the batch timer collects new messages, so no async update is requested
    // for each one.
    if (!incomingBatchOpen)
        triggerAsyncUpdate();
}

void MainComponent::handleAsyncUpdate()
{
    takeIncomingBatch();
}

void MainComponent::takeIncomingBatch()
{
    std::vector<PendingMidi> batch;
    {
        const juce::ScopedLock sl (pendingMidiLock);
        // Swapping keeps the lock held only for the exchange, not while logging and parsing.
        batch.swap (pendingMidiMessages);
        // A quiet spell ends the batch: the next message wakes the thread at once.
        incomingBatchOpen = !batch.empty();
    }
    // An empty take closes the batch and stops the timer, so the next message triggers an async
    // update again.
    if (batch.empty())
    {
        incomingBatchTimer.stopTimer();
        return;
    }
    if (!incomingBatchTimer.isTimerRunning())
        incomingBatchTimer.startTimer (incomingBatchMs);

    std::vector<SysExBytes> messages;
    messages.reserve (batch.size());
    // Every message is logged, but only those from the controller are handed to the parser.
    for (auto& [m, source, fromController] : batch)
    {
        monitorLog.appendLogLine (m.getRawData(), m.getRawDataSize(), m.getTimeStamp(), source);
        if (fromController)
            messages.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }

    // Parsing runs under the same guard as handleIncomingMidiMessage, restored afterwards.
    const bool wasAdding = isAddingFromMidiInput.load();
    // The serial from before parsing lets serialMayHaveChanged compare it with the one the batch
    // may have set.
    const auto serialBefore = deviceSerial;
    isAddingFromMidiInput = true;
    parser.handleBatch (messages);
    isAddingFromMidiInput = wasAdding;
    velocityCurveDialog.curvesMayHaveChanged();
    serialMayHaveChanged (serialBefore);
}

//==============================================================================
// Housekeeping

void MainComponent::timerCallback()
{
    // Once a model is chosen the animation and its frames are released; showNoDeviceDisplay loads
    // them again when needed.
    if (chosenModel.id() != 0 && noDeviceAnimation != nullptr)
        noDeviceAnimation = nullptr;

    // The grace time has run out, so this does the full cleanup that closedPortCleanup skipped
    // while the selection was kept.
    if (dropoutPending && juce::Time::getMillisecondCounter() >= dropoutDeadline)
    {
        // The controller did not come back: now it counts as gone.
        dropoutPending = false;
        lastConnectedPortName = {};
        showNoDeviceDisplay();
        hideSectionOverlays();
        chosenModel.controllerRemoved();
    }

    // A page that folds without shrinking keeps its view from scrolling past what it shows.
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] != nullptr)
            if (auto* viewport = pageViewport[(int)i])
                if (const auto y = pages[i]->limitedViewY (getWidth(), viewport->getViewPositionY()))
                    viewport->setViewPosition (0, *y);

    // HID devices are scanned only while no MIDI input is open and no firmware upgrade runs.
    if (!firmwareUpgradeRunning && deviceInput == nullptr)
    {
        juce::Component::SafePointer<MainComponent> safeThis (this);
        TaskRunner::postToMessageThread (
            [safeThis]
            {
                if (safeThis != nullptr)
                    safeThis->scanHidDevices();
            });
    }

    // Port rescans stay off while the suspension counter is above zero.
    if (midiRescanSuspended == 0)
        rescanPorts();

    // The Ibis queries repeat on every tick until the reply clears the pending flag.
    if (ibisReplyPending && deviceOutput != nullptr)
    {
        sendMessage (LinkMessages::ibisIdentityQuery());
        sendMessage (LinkMessages::identityRequest());
    }
}

// Returns the index of a known input port, or -1 when there is none.
int MainComponent::refillPortLists (bool lastKnownInputWins)
{
    monitorInputBox.clear (juce::dontSendNotification);
    monitorInputBox.addItemList (midiInputNames, 1);
    midiInputCount = midiInputNames.size();

    int knownInput = -1;
    // With lastKnownInputWins the loop runs to the end and keeps the last match; otherwise it
    // stops at the first. Known ports at 1 and 3 give 3 or 1.
    for (int i = 0; i < midiInputNames.size() && (lastKnownInputWins || knownInput < 0); ++i)
        if (DeviceModel::isKnownInputPort (midiInputNames[i]))
            knownInput = i;

    // The first known output wins; with outputs but none known, no output is meant.
    const auto outputNames = namesOf (MidiPorts::getAvailableOutputs());
    monitorOutputBox.clear (juce::dontSendNotification);
    monitorOutputBox.addItemList (outputNames, 1);
    // An unknown port before the first known one sets -1, which the match then overwrites; with no
    // outputs at all the loop never runs and the index keeps its previous value.
    for (int i = 0; i < outputNames.size(); ++i)
    {
        if (DeviceModel::isKnownOutputPort (outputNames[i]))
        {
            deviceOutputIndex = i;
            break;
        }
        deviceOutputIndex = -1;
    }
    return knownInput;
}

void MainComponent::rescanPorts()
{
    midiInputNames = namesOf (MidiPorts::getAvailableInputs());
    // An unchanged input list does nothing, so the timer reconnects only when ports come or go.
    if (midiInputNames == previousMidiInputNames)
        return;

    // The last known input wins; with none left, no index stands for the old controller, so a
    // foreign port that moved into its place is never taken for it.
    deviceInputIndex = refillPortLists (true);
    // A -1 index reaches connectDevice as an empty port name, which starts a drop-out or clears
    // the connection.
    connectDevice (deviceInputIndex, deviceOutputIndex);
    previousMidiInputNames = midiInputNames;
}

void MainComponent::startupPortScan()
{
    // A selection already made stands, and the startup scan leaves it alone.
    if (monitorInputBox.getSelectedId() != 0)
        return;

    // A port that came or went while the frame was built is left to the timer.
    midiInputNames = namesOf (MidiPorts::getAvailableInputs());
    if (midiInputNames == previousMidiInputNames)
    {
        // Here the first known input wins, and when none is known the previous deviceInputIndex is
        // kept.
        if (auto known = refillPortLists (false); known >= 0)
            deviceInputIndex = known;
        connectDevice (deviceInputIndex, deviceOutputIndex);
    }
    previousMidiInputNames = midiInputNames;
}

void MainComponent::scanHidDevices()
{
    // Posted before this tick's port rescan: a controller connected since then owns the selector.
    if (deviceInput != nullptr || firmwareUpgradeRunning || dropoutPending)
        return;

    // The device list is kept in hidDevices as well as passed to the boot scan.
    hidDevices = hid::getDeviceList();
    const auto outcome = bootScan.scan (hidDevices);
    if (outcome.productIdText.isNotEmpty())
        devicePidText = outcome.productIdText;
    // A boot-mode controller of the model already chosen leaves its page, and the edits not yet sent, as
    // they are.
    if (outcome.selectorId != 0)
        chosenModel.bootControllerFound (outcome.selectorId);
    else if (outcome.resetSelector)
        chosenModel.controllerRemoved();
    // The serial number goes to the Ibis page only when that page exists.
    if (outcome.hasIbisSerialNumber)
        if (auto* ibis = pageOf (DeviceModel::ibisSeries))
            ibis->setModelCode (outcome.ibisSerialNumber);
}

//==============================================================================
// Send and Read

bool MainComponent::firmwareBlocksTransfer (bool isSend)
{
    // Returns true when a prompt was shown and the transfer should not go ahead; with no output
    // open nothing is blocked.
    if (deviceOutput == nullptr)
        return false;

    const int id = selectedModelId();
    if (!DeviceModel::isFirmwareTooOld (id, firmwareVersionText, isSend))
        return false;
    // The choice on Read comes only while the silent read after connecting is still pending.
    if (!isSend && DeviceModel::offersChoiceForOldFirmware (id) && linkShared.transferState != 1)
        return false;
    if (DeviceModel::offersChoiceForOldFirmware (id))
        showFirmwareTooOldChoice();
    else
        showFirmwareTooOldAlert();
    return true;
}

void MainComponent::sendToDevice()
{
    DeviceLink::sendToDevice (*this);
}

void MainComponent::requestFromDevice()
{
    // Read clears the preset list selection and disables cloud saving before the request.
    if (presetList.getNumSelectedRows() > 0)
        presetList.deselectAllRows();
    saveCloudPresetButton.setEnabled (false);
    DeviceLink::requestFromDevice (*this);
}
