#pragma once

#include "EmulatedController.h"
#include "Pages/WrenB/Model/WrenBFamily.h"
#include "Pages/WrenA/Model/WrenAFamily.h"
#include "Pages/Heron/Model/HeronFamily.h"
#include "Pages/Ibis/Model/IbisFamily.h"
#include "Pages/Midge/Model/MidgeFamily.h"
#include "Pages/MidgeTwo/Model/MidgeTwoFamily.h"
#include "Pages/Osprey/Model/OspreyFamily.h"
#include "Pages/Pipit/Model/PipitFamily.h"
#include "Pages/Kestrel/Model/KestrelFamily.h"
#include "Link/DeviceLink.h"
#include "Link/DeviceModel.h"
#include "Link/FamilyDescriptor.h"
#include "Link/IncomingMessageParser.h"
#include "Link/LinkMessages.h"

#include <functional>
#include <vector>

// A LinkHost that keeps every family's store and records what the link asks of the program.
class FakeLinkHost : public LinkHost
{
public:
    struct Alert
    {
        UserPrompts::Icon icon;
        juce::String title, message;
    };

    LinkState state;
    juce::String key;
    juce::String portName;
    bool outputOpen = true;
    bool onDemandPagesExist = true;
    bool permanentPagesExist = true;

    SettingsStores stores;
    WrenBBlock& wrenB = stores.get<WrenBBlock>();
    WrenABlock& wrenA = stores.get<WrenABlock>();
    HeronBlock& heron = stores.get<HeronBlock>(); // the Heron A's; each Heron keeps its own store
    HeronBlock& heronOf (int id) { return stores.get<HeronBlock> (id); }
    IbisBlock& ibis = stores.get<IbisBlock>();
    MidgeBlock& midge = stores.get<MidgeBlock>();
    MidgeTwoBlock& midgeTwo = stores.get<MidgeTwoBlock>();
    KestrelSettings& kestrel = stores.get<KestrelSettings>();
    OspreyBlock& osprey = stores.get<OspreyBlock>();
    PipitBlock& pipit = stores.get<PipitBlock>();
    CurvePoints velocityCurve, wrenACurve;

    std::vector<SysExBytes> sent;
    std::vector<Alert> alerts;
    std::vector<int> selections, sceneSelections;
    std::vector<juce::String> modelImages;
    int refreshes = 0, firmwareTooOldPosts = 0;

    explicit FakeLinkHost (const juce::String& modelKey = {}) : key (modelKey)
    {
        // What a connection or a reply chooses is recorded; the user's choices are the test's `key`.
        choice.onChosen = [this] (int id, ModelChoice::Reason reason)
        {
            if (reason != ModelChoice::Reason::user)
                selections.push_back (id);
            key = syncedKey = DeviceModel::keyOf (id);
        };
    }
    FakeLinkHost (const FakeLinkHost&) = delete; // its pages point back at it
    FakeLinkHost& operator= (const FakeLinkHost&) = delete;

    // A controller connects on this port: its model is chosen now, or by its first reply.
    void connect (const juce::String& port)
    {
        portName = port;
        modelChoice().controllerConnected (DeviceModel::idOfInputPort (port));
        selections.clear();
    }

    // The model the test set in `key` is the user's choice.
    ModelChoice& modelChoice() override
    {
        if (key != syncedKey)
        {
            syncedKey = key;
            choice.chooseByUser (DeviceModel::idOfKey (key));
        }
        return choice;
    }
    const ModelChoice& modelChoice() const override { return const_cast<FakeLinkHost*> (this)->modelChoice(); }

    LinkState& linkState() override { return state; }
    // Unless the test names a port, the chosen model's controller answers on that model's own port.
    juce::String inputPortName() const override
    {
        return portName.isNotEmpty() ? portName : DeviceModel::firstPortOf (modelChoice().id(), true);
    }
    bool isOutputOpen() const override { return outputOpen; }
    void sendMessage (const SysExBytes& message) override { sent.push_back (message); }
    void showAlert (UserPrompts::Icon icon, const juce::String& title, const juce::String& message) override
    {
        alerts.push_back ({icon, title, message});
    }
    void postFirmwareTooOldAlert() override { ++firmwareTooOldPosts; }
    void refreshPageFromData() override { ++refreshes; }
    CurvePoints& velocityCurvePoints() override { return velocityCurve; }
    CurvePoints& wrenACurvePoints() override { return wrenACurve; }
    SettingsStores& settingsStores() override { return stores; }

    // The Ibis, Kestrel and Pipit pages exist while permanentPagesExist, the others while onDemandPagesExist.
    LinkedPage* pageOf (int modelId) override
    {
        for (auto& page : pages)
            if (page.serves (modelId))
                return (page.permanent ? permanentPagesExist : onDemandPagesExist) ? &page : nullptr;

        return nullptr;
    }

    int countAlerts (const juce::String& text) const
    {
        int n = 0;

        for (auto& a : alerts)
            n += (a.title == text || a.message == text) ? 1 : 0;

        return n;
    }

    int sentAlerts() const { return countAlerts (IncomingMessageParser::sentText); }
    int readAlerts() const { return countAlerts (IncomingMessageParser::readText); }

private:
    ModelChoice choice;
    juce::String syncedKey;

    // A page that records what the link asks of it.
    struct RecordingPage : LinkedPage
    {
        RecordingPage (FakeLinkHost& h, int first, int last, bool always)
            : host (h), firstId (first), lastId (last), permanent (always)
        {
        }

        bool serves (int id) const { return id >= firstId && id <= lastId; }
        void refreshPageFromData() override {}
        void selectScene (int sceneId) override { host.sceneSelections.push_back (sceneId); }
        void setModelCode (const juce::String& code) override { host.modelImages.push_back (code); }

        FakeLinkHost& host;
        int firstId, lastId;
        bool permanent;
    };

    using M = DeviceModel;
    std::vector<RecordingPage> pages{
        {*this, M::wrenB, M::wrenB, false},    {*this, M::wrenA, M::wrenA, false},
        {*this, M::heronA, M::heronD, false},  {*this, M::ibisSeries, M::ibisSeries, true},
        {*this, M::midge, M::midge, false},    {*this, M::midgeTwo, M::midgeTwo, false},
        {*this, M::kestrel, M::kestrel, true}, {*this, M::osprey, M::osprey, false},
        {*this, M::pipit, M::pipit, true},
    };
};

// The program's link and one emulated controller, wired back to back: what the host sends goes to the
// controller and every reply is parsed, until neither side has anything more to say.
struct LinkRig
{
    FakeLinkHost host;
    EmulatedController controller;
    IncomingMessageParser parser{host};
    size_t delivered = 0;

    LinkRig (const juce::String& modelKey, EmulatedController::Family family, const juce::String& pidText = {},
             int modelByte = -1)
        : host (modelKey), controller (family, modelByte)
    {
        host.state.devicePidText = pidText;
    }

    void exchange()
    {
        for (int round = 0; round < 16; ++round)
        {
            bool busy = false;

            while (delivered < host.sent.size())
            {
                controller.receive (host.sent[delivered++]);
                busy = true;
            }

            while (controller.hasReplies())
            {
                auto reply = controller.nextReply();
                parser.handleMessage (reply.data(), reply.size());
                busy = true;
            }

            if (!busy)
                return;
        }
    }

    void send()
    {
        DeviceLink::sendToDevice (host);
        exchange();
    }

    void read()
    {
        DeviceLink::requestFromDevice (host);
        exchange();
    }
};
