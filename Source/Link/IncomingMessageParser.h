#pragma once

#include "LinkHost.h"
#include "LinkReply.h"

class FamilyDescriptor;
#include "ReceivedMessage.h"

// Recognises every message a controller sends (acknowledgements, settings dumps, identity, model-code,
// serial and curve replies, handshakes) and acts on it through the LinkHost. Every pattern is tried
// on every message, in a fixed order; a message may match several. A short or malformed message is
// dropped alone and the rest of its batch is still handled.
class IncomingMessageParser
{
public:
    using Reply = LinkReply;

    static constexpr const char* sentText = "Data has been sent to device successfully";
    static constexpr const char* readText = "Read from device successfully";
    static constexpr const char* invalidSizeText = "Invalid MIDI message size.";

    explicit IncomingMessageParser (LinkHost& linkHost) : host (linkHost) {}

    void handleBatch (const std::vector<SysExBytes>& batch);
    void handleMessage (const juce::uint8* data, size_t size);

private:
    // `owner` is the family whose settings reply this is, null for the others.
    void act (Reply reply, const FamilyDescriptor* owner, const ReceivedMessage& message, bool& midgeCurveAckSeen);
    // Decodes a reply into the store of the model's family; false when it was refused.
    bool decodeInto (int modelId, Reply reply, const ReceivedMessage& message);
    // Asks the shown page to show the store, and announces a Read.
    void dumpCompleted();
    void identityReply (const ReceivedMessage&);
    void modelCodeReply (const ReceivedMessage&);
    void kestrelSettingsDump (const ReceivedMessage&);
    void kestrelColourDump (const ReceivedMessage&);
    void sendIfOpen (const SysExBytes& message);
    // Keeps the first point of a curve reply, which the window gives a Heron's custom curve.
    void rememberCurveStart();
    void showSentAlert();
    bool dumpIsWelcome (Reply reply, const FamilyDescriptor& owner) const;
    bool modelIs (int id) const;
    bool heronIsChosen() const;

    LinkHost& host;

    JUCE_DECLARE_NON_COPYABLE (IncomingMessageParser)
};
