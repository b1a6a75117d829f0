#pragma once

#include "EmulatedController.h"
#include "Link/DeviceLink.h"
#include "Link/DeviceModel.h"
#include "Link/IncomingMessageParser.h"
#include "Link/LinkMessages.h"

#include <functional>
#include <vector>

// A LinkHost that keeps every page's store and records what the link asks of the program.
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

    WrenBBlock wrenB;
    WrenABlock wrenA;
    HeronBlock heron;
    IbisBlock ibis;
    MidgeBlock midge;
    MidgeTwoBlock midgeTwo;
    KestrelSettings kestrel;
    OspreyBlock osprey;
    PipitBlock pipit;
    CurvePoints velocityCurve, wrenACurve;

    std::vector<SysExBytes> sent;
    std::vector<Alert> alerts;
    std::vector<int> selections, sceneSelections;
    std::vector<juce::String> modelImages;
    int refreshes = 0, firmwareTooOldPosts = 0;

    explicit FakeLinkHost (const juce::String& modelKey = {}) : key (modelKey) {}
    FakeLinkHost (const FakeLinkHost&) = delete; // its pages point back at it
    FakeLinkHost& operator= (const FakeLinkHost&) = delete;

    LinkState& linkState() override { return state; }
    juce::String modelKey() const override { return key; }
    juce::String inputPortName() const override { return portName; }
    bool isOutputOpen() const override { return outputOpen; }
    void sendMessage (const SysExBytes& message) override { sent.push_back (message); }
    void showAlert (UserPrompts::Icon icon, const juce::String& title, const juce::String& message) override
    {
        alerts.push_back ({icon, title, message});
    }
    void postFirmwareTooOldAlert() override { ++firmwareTooOldPosts; }
    // The selector shows the new model at once; only its listener runs later.
    void selectDevice (int id) override
    {
        selections.push_back (id);
        key = DeviceModel::keyOf (id);
    }
    void refreshPageFromData() override { ++refreshes; }
    CurvePoints& velocityCurvePoints() override { return velocityCurve; }
    CurvePoints& wrenACurvePoints() override { return wrenACurve; }

    // The Ibis, Kestrel and Pipit pages always exist, the others while onDemandPagesExist.
    LinkedPage* pageOf (int modelId) override
    {
        for (auto& page : pages)
            if (page.serves (modelId))
                return page.permanent || onDemandPagesExist ? &page : nullptr;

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
    // A page that exposes one of the host's blocks and records what the link asks of it.
    struct RecordingPage : LinkedPage
    {
        RecordingPage (FakeLinkHost& h, int first, int last, bool always, std::function<void (PageBlocks&)> expose)
            : host (h), firstId (first), lastId (last), permanent (always), exposeTo (std::move (expose))
        {
        }

        bool serves (int id) const { return id >= firstId && id <= lastId; }
        void exposeBlock (PageBlocks& b) override { exposeTo (b); }
        void refreshPageFromData() override {}
        void selectScene (int sceneId) override { host.sceneSelections.push_back (sceneId); }
        void setModelCode (const juce::String& code) override { host.modelImages.push_back (code); }

        FakeLinkHost& host;
        int firstId, lastId;
        bool permanent;
        std::function<void (PageBlocks&)> exposeTo;
    };

    using M = DeviceModel;
    std::vector<RecordingPage> pages{
        {*this, M::wrenB, M::wrenB, false, [this] (PageBlocks& b) { b.wrenB = &wrenB; }},
        {*this, M::wrenA, M::wrenA, false, [this] (PageBlocks& b) { b.wrenA = &wrenA; }},
        {*this, M::heronA, M::heronD, false, [this] (PageBlocks& b) { b.heron = &heron; }},
        {*this, M::ibisSeries, M::ibisSeries, true, [this] (PageBlocks& b) { b.ibis = &ibis; }},
        {*this, M::midge, M::midge, false, [this] (PageBlocks& b) { b.midge = &midge; }},
        {*this, M::midgeTwo, M::midgeTwo, false, [this] (PageBlocks& b) { b.midgeTwo = &midgeTwo; }},
        {*this, M::kestrel, M::kestrel, true, [this] (PageBlocks& b) { b.kestrel = &kestrel; }},
        {*this, M::osprey, M::osprey, false, [this] (PageBlocks& b) { b.osprey = &osprey; }},
        {*this, M::pipit, M::pipit, true, [this] (PageBlocks& b) { b.pipit = &pipit; }},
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
