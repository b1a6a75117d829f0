#include "DeviceLink.h"
#include "DeviceModel.h"
#include "LinkMessages.h"
#include "public/utils/DebugOutput.h"

namespace
{
void showSendFailed (LinkHost& host)
{
    host.showAlert (UserPrompts::Icon::warning, {}, DeviceLink::sendFailedText);
}

void sendWithDebugDump (LinkHost& host, const SysExBytes& message)
{
    debugOutput (SysExFraming::describeForDebug (message));
    host.sendMessage (message);
}
} // namespace

void DeviceLink::sendToDevice (LinkHost& host)
{
    auto& state = host.linkState();
    state.suppressWrenBAckAlert = 0;
    state.suppressWrenAAckAlert = 0;
    // A lost acknowledgement of an earlier Send must not make this one report success early.
    state.wrenAAckCount = 0;

    const auto id = DeviceModel::idOfKey (host.modelKey());
    const auto blocks = host.pageBlocks();

    if (id == DeviceModel::notConnected)
        return;

    if (id == DeviceModel::kestrel)
    {
        if (blocks.kestrel != nullptr)
            sendKestrel (host, *blocks.kestrel);
        return;
    }

    if (!host.isOutputOpen())
    {
        showSendFailed (host);
        return;
    }

    const auto& pid = state.devicePidText;

    switch (id)
    {
    case DeviceModel::wrenB:
        if (blocks.wrenB != nullptr)
            host.sendMessage (LinkMessages::wrenBWrite (*blocks.wrenB));
        break;

    case DeviceModel::wrenA:
        if (blocks.wrenA != nullptr)
        {
            host.sendMessage (LinkMessages::wrenAWrite (*blocks.wrenA));
            host.sendMessage (LinkMessages::wrenAShutdownWrite (*blocks.wrenA));
        }
        break;

    case DeviceModel::heronA:
    case DeviceModel::heronB:
    case DeviceModel::heronC:
    case DeviceModel::heronD:
        if (blocks.heron != nullptr)
            host.sendMessage (LinkMessages::heronWrite (*blocks.heron));
        break;

    case DeviceModel::ibisSeries:
        if (blocks.ibis != nullptr)
            host.sendMessage (LinkMessages::ibisWrite (*blocks.ibis));
        break;

    case DeviceModel::midge:
        if (blocks.midge != nullptr)
            host.sendMessage (LinkMessages::midgeWrite (*blocks.midge));
        break;

    case DeviceModel::midgeTwo:
        if (blocks.midgeTwo != nullptr)
            host.sendMessage (LinkMessages::midgeTwoWrite (*blocks.midgeTwo));
        break;

    case DeviceModel::pipit:
        if (blocks.pipit != nullptr)
            host.sendMessage (LinkMessages::pipitWrite (*blocks.pipit, DeviceModel::pipitModelByte (pid)));
        break;

    case DeviceModel::osprey:
        if (blocks.osprey != nullptr)
            host.sendMessage (LinkMessages::ospreyWrite (*blocks.osprey, DeviceModel::ospreyModelByte (pid)));
        break;

    default:
        break;
    }
}

void DeviceLink::sendKestrel (LinkHost& host, KestrelSettings& settings)
{
    const auto m = DeviceModel::kestrelModelByte (host.linkState().devicePidText);
    const auto scene = settings.currentScene();

    if (!host.isOutputOpen())
    {
        showSendFailed (host);
        return;
    }

    host.sendMessage (LinkMessages::kestrelPitchBendWrite (settings, m));

    if (KestrelSettings::isUserScene (scene))
        sendWithDebugDump (host, LinkMessages::kestrelColourWrite (settings, m));

    // The device always receives the user's record 0, never a factory scene's template.
    if (KestrelSettings::isFactoryScene (scene))
        settings.restoreTemplateFields();

    settings.copyPadOneChannelToAllPads();
    sendWithDebugDump (host, LinkMessages::kestrelSettingsWrite (settings, m));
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
