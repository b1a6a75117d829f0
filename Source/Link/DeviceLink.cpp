/*
 * Sends the chosen model's settings to the controller, or asks the controller for them, through
 * the LinkHost. Either operation stops with a warning alert when no output is open, and replies
 * come back through the parser.
 */
#include "DeviceLink.h"
#include "DeviceModel.h"
#include "FamilyDescriptor.h"
#include "LinkMessages.h"

void DeviceLink::sendToDevice (LinkHost& host)
{
    auto& state = host.linkState();
    // Both suppression flags are cleared before any check, so a Send that stops early still leaves
    // them clear.
    state.suppressWrenBAckAlert = 0;
    state.suppressWrenAAckAlert = 0;
    // A lost acknowledgement of an earlier Send must not make this one report success early.
    state.wrenAAckCount = 0;

    const auto id = DeviceModel::idOfKey (host.modelKey());
    auto* family = host.settingsStores().familyOf (id);
    auto* store = host.settingsStores().of (id);

    // With no family or store for the key's id, the Send ends without any alert.
    if (family == nullptr || store == nullptr)
        return;

    if (!host.isOutputOpen())
    {
        host.showAlert (UserPrompts::Icon::warning, {}, sendFailedText);
        return;
    }

    // The writes go out in the order the family returns them.
    for (auto& message : family->settingsWrites (*store, state.devicePidText))
        host.sendMessage (message);
}

void DeviceLink::requestFromDevice (LinkHost& host)
{
    if (!host.isOutputOpen())
    {
        host.showAlert (UserPrompts::Icon::warning, {}, readFailedText);
        return;
    }

    for (auto& message :
         LinkMessages::readRequests (host.modelKey(), host.linkState().devicePidText, host.inputPortName()))
        host.sendMessage (message);
}
