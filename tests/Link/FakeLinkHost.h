#pragma once

#include "EmulatedController.h"
#include "Main/Link/DeviceLink.h"
#include "Main/Link/DeviceModel.h"
#include "Main/Link/IncomingMessageParser.h"
#include "Main/Link/LinkMessages.h"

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
    void selectDevice (int id) override { selections.push_back (id); }
    void selectKestrelScene (int sceneId) override { sceneSelections.push_back (sceneId); }
    void refreshPageFromData() override { ++refreshes; }
    void setIbisModelImage (const juce::String& code) override { modelImages.push_back (code); }
    CurvePoints& velocityCurvePoints() override { return velocityCurve; }
    CurvePoints& wrenACurvePoints() override { return wrenACurve; }

    PageBlocks pageBlocks() override
    {
        PageBlocks b;
        b.ibis = &ibis;
        b.kestrel = &kestrel;
        b.pipit = &pipit;

        if (onDemandPagesExist)
        {
            b.wrenB = &wrenB;
            b.wrenA = &wrenA;
            b.heron = &heron;
            b.midge = &midge;
            b.midgeTwo = &midgeTwo;
            b.osprey = &osprey;
        }

        return b;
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
