#pragma once

#include "LinkHost.h"
#include "ReceivedMessage.h"
#include "ReplyPattern.h"

class FamilyDescriptor;

// Recognises every message a controller sends (acknowledgements, settings dumps, identity, model-code,
// serial and curve replies, handshakes) and acts on it through the LinkHost. Every pattern is tried
// on every message, in a fixed order; a message may match several. A short or malformed message is
// dropped alone and the rest of its batch is still handled. Only a whole System Exclusive message (F0
// first, F7 last) no longer than the longest reply is looked at: the MIDI input may hand on one cut
// short, or one of any length.
class IncomingMessageParser
{
public:
    using Reply = LinkReply;

    static constexpr const char* sentText = "Data has been sent to device successfully";
    static constexpr const char* readText = "Read from device successfully";
    static constexpr const char* invalidSizeText = "Invalid MIDI message size.";
    // The longest reply of any controller (the Kestrel settings dump, F0 and F7 included).
    static constexpr size_t longestReply = 1036;

    explicit IncomingMessageParser (LinkHost& linkHost) : host (linkHost) {}

    void handleBatch (const std::vector<SysExBytes>& batch);
    void handleMessage (const juce::uint8* data, size_t size);

private:
    void act (Reply reply, const ReceivedMessage& message, bool& midgeCurveAckSeen);
    // A family's settings reply, at its place in the family's replies.
    void actOnFamilyReply (const FamilyDescriptor& owner, int reply, FamilyReply::Handling handling,
                           const ReceivedMessage& message);
    // Decodes a curve reply of the model into the graph, with the model's store; false when it was refused.
    bool decodeCurveInto (int modelId, const ReceivedMessage& message);
    // Asks the shown page to show the store, and announces a Read.
    void dumpCompleted();
    // A dump kept for a page not shown: only a Read the user asked for is announced.
    void announceKeptDump();
    // A reply filled the store: true when its page shows it now; else the store remembers it changed.
    bool shownOrKept (int modelId, FamilyStore& store);
    void identityReply (const ReceivedMessage&);
    void modelCodeReply (const ReceivedMessage&);
    void sendIfOpen (const SysExBytes& message);
    // Keeps the first point of a curve reply, which the window gives a Heron's custom curve.
    void rememberCurveStart();
    void showSentAlert();
    int replyModel (const FamilyDescriptor& owner) const;
    bool curveIsWelcome (int modelId) const;
    bool modelIs (int id) const;
    // True when the message came in on the port of one of these models.
    bool portIsOneOf (std::initializer_list<int> models) const;
    bool ackIsForChosen (std::initializer_list<int> models) const;
    bool heronIsChosen() const;

    LinkHost& host;

    JUCE_DECLARE_NON_COPYABLE (IncomingMessageParser)
};
