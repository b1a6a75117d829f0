#pragma once

#include "CurvePoints.h"
#include "SysExFraming.h"
#include "public/utils/UserPrompts.h"

#include "DeviceModel.h"
#include "FamilyStore.h"
#include "LinkedPage.h"
#include "ModelChoice.h"

// The device link's shared state, kept by the main component and read and written by the link.
struct LinkState
{
    // 0 no transfer expected, 1 the next settings dump is applied silently, 2 dumps are announced.
    int transferState = 0;
    juce::String firmwareVersionText;
    juce::String deviceSerial;
    juce::String deviceName;
    juce::String devicePidText; // four lower-case hex digits, compared as text
    juce::String deviceVidText;
    // Set by the velocity-curve window so its own writes bring no second alert; cleared by every Send.
    int suppressWrenBAckAlert = 0;
    int suppressWrenAAckAlert = 0;
    int wrenAAckCount = 0; // a Wren A write is two messages, each acknowledged
    // The first point of the last Heron, Kestrel, Osprey or Pipit curve reply, as x and y.
    std::array<int, 2> replyCurveStart{CurvePoints::defaults[0], CurvePoints::defaults[1]};
    bool ibisReplyPending = false;
};

// What the headless device link needs from the program around it: the main component implements
// it, tests fake it. Everything is called on the message thread; nothing here blocks.
class LinkHost
{
public:
    virtual ~LinkHost() = default;

    virtual LinkState& linkState() = 0;
    // The chosen model, which only the user, a connection or a removal changes.
    virtual ModelChoice& modelChoice() = 0;
    virtual const ModelChoice& modelChoice() const = 0;
    // The chosen model's key ("" when no model is chosen).
    juce::String modelKey() const { return modelChoice().key(); }
    // The name of the controller's input port in the system's current list, "" when there is none.
    virtual juce::String inputPortName() const = 0;
    // The model whose port that is, DeviceModel::notConnected for none. Every reply asks it: a host that
    // knows when its port opens learns it then, so that no reply pays a search of the port names.
    virtual int inputPortModel() const { return DeviceModel::idOfInputPort (inputPortName()); }

    virtual bool isOutputOpen() const = 0;
    // Sends a framed message at once on the controller's output (only called while it is open).
    virtual void sendMessage (const SysExBytes& message) = 0;

    // An asynchronous box with one "OK" button; title and message are untranslated keys.
    virtual void showAlert (UserPrompts::Icon icon, const juce::String& title, const juce::String& message) = 0;
    // Posts the firmware-too-old alert through the message loop.
    virtual void postFirmwareTooOldAlert() = 0;

    // Sets the shown page's controls from its family's store, if a page is shown.
    virtual void refreshPageFromData() = 0;

    // The page of a model id, or null while that page does not exist. The Ibis, Kestrel and Pipit
    // pages are made on this first call and then kept; the others exist only while their model is chosen.
    virtual LinkedPage* pageOf (int modelId) = 0;
    // A reply is about to write into the family's store. A kept page writes its start values into
    // the store when it is made, so it must be made before, not over, what the controller sent.
    virtual void settingsArriving (int modelId) { pageOf (modelId); }

    // Every family's settings, whether or not its page exists.
    virtual SettingsStores& settingsStores() = 0;
    virtual CurvePoints& velocityCurvePoints() = 0;
    virtual CurvePoints& wrenACurvePoints() = 0;
};
