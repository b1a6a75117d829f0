#include "IncomingMessageParser.h"

#include <algorithm>
#include "DeviceModel.h"
#include "LinkMessages.h"
#include "FamilyDescriptor.h"
#include "ReplyPattern.h"
#include "SettingsDumpDecoder.h"
#include "public/utils/DebugOutput.h"

namespace
{
using Reply = IncomingMessageParser::Reply;
using namespace ReplyChecks;

constexpr auto midgeModel = either (1, 0x15, 0x17);

constexpr std::initializer_list<int> herons{DeviceModel::heronA, DeviceModel::heronB, DeviceModel::heronC,
                                            DeviceModel::heronD};
constexpr std::initializer_list<int> midges{DeviceModel::midge, DeviceModel::midgeTwo};

// The replies the link handles itself: identity, handshakes, curve replies and acknowledgements, in the
// order of LinkReply. The families add their settings replies among them.
constexpr ReplyPattern sharedPatterns[] = {
    {Reply::heronCurveAck, {at (3, "5D 01 06 40 01")}},
    {Reply::heronCurve, {at (3, "5D 01 05 40")}},
    {Reply::wrenCurve, {at (9, "25 40")}},
    {Reply::midgeCurve, {midgeModel, at (2, "35 10 03 00 18 02")}},
    {Reply::midgeCurveAck, {midgeModel, at (2, "35 10 04 00 00 00 F7")}},
    {Reply::midgeOldDump, {midgeModel, at (2, "35 10 01 00 60 00"), at (104, "F7")}},
    {Reply::midgeWriteAck, {midgeModel, at (2, "35 10 02 00 00 00 F7")}},
    {Reply::shortAck, {at (9, "05 10 40 F7")}},
    {Reply::identity, {at (1, "7E"), at (3, "06 02")}},
    {Reply::heronIdentity, {at (1, "7E 00 06 02")}},
    {Reply::ibisAck, {at (1, "00 00 5D 02 00 00 00 F7")}},
    {Reply::modelCode, {at (2, "01 71 7F")}},
    {Reply::familySerial, {at (9, "05 01 00 09")}},
    {Reply::wrenBHandshake, {at (2, "00 5D 03"), at (9, "41")}},
    {Reply::heronHandshake, {at (3, "5D 02 4E 43"), at (9, "41")}},
    {Reply::heronAck, {at (3, "5D 02 4E 43 01"), at (9, "45")}},
    {Reply::wrenBAck, {at (3, "5D 03 4E 43 01"), at (9, "45")}},
    {Reply::wrenAAck, {at (2, "00 5D 04"), at (9, "41")}},
    {Reply::kestrelSerial, {at (2, "35 10 02 00 20 00")}},
    {Reply::kestrelWriteAck, {at (2, "35 10 01 00 00 00 F7")}},
    {Reply::kestrelOldDump, {at (2, "35 10"), at (6, "02 08")}},
    {Reply::kestrelCurve, {at (2, "35 10 03"), at (6, "19")}},
    {Reply::kestrelCurveAck, {at (2, "35 10 04 00 00 00")}},
    {Reply::ospreyReceipt, {at (1, "41 00"), at (4, "00 01 00 00 F7")}},
    {Reply::ospreyConfirm, {at (1, "41 00"), at (4, "00 03 00 00 F7")}},
    {Reply::ospreyCurve, {at (1, "41 00"), at (4, "00 04 01 25")}},
    {Reply::ospreyCurveAck, {at (1, "41 00"), at (4, "00 05 00 00 F7")}},
    {Reply::pipitCurveAck, {at (1, "41 00"), at (4, "00 05 00 00 F7")}},
    {Reply::pipitCurve, {at (1, "41 00"), at (4, "00 04 01 25")}},
    {Reply::pipitReceipt, {at (1, "41 00"), at (4, "00 01 00 00 F7")}},
    {Reply::pipitConfirm, {at (1, "41 00"), at (4, "00 03 00 00 F7")}},
};

struct Entry
{
    CheckSet checks;
    Reply reply;                    // the link's own reply, when family is null
    const FamilyDescriptor* family; // the family whose settings reply this is, or null
    int familyReply;                // its place in the family's replies
    FamilyReply::Handling handling;

    bool matches (const ReceivedMessage& m) const noexcept { return allHold (checks, m); }
};

// Every pattern in the order they are tested: each of the link's own, then the families' replies that
// follow it, family by family.
std::vector<Entry> collectPatterns()
{
    std::vector<Entry> out;
    for (auto& p : sharedPatterns)
    {
        out.push_back ({p.checks, p.reply, nullptr, -1, {}});
        for (auto* family : Families::all())
        {
            const auto replies = family->replies();
            for (size_t i = 0; i < replies.size(); ++i)
                if (replies[i].testedAfter == p.reply)
                    out.push_back ({replies[i].checks, p.reply, family, (int)i, replies[i].handling});
        }
    }
    return out;
}

const std::vector<Entry>& allPatterns()
{
    // Made again when a family joins the list.
    static std::vector<Entry> table;
    static int madeFor = -1;
    if (madeFor != Families::revision())
    {
        table = collectPatterns();
        madeFor = Families::revision();
    }
    return table;
}

// Keeps "+", digits and letters of positions first..last that the message holds.
juce::String serialText (const ReceivedMessage& m, size_t first, size_t last)
{
    juce::String text;

    for (auto i = first; i <= last; ++i)
    {
        auto b = m.at (i);

        if (!b.has_value())
            break;

        const auto c = (char)*b;

        if (c == '+' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            text += juce::String::charToString ((juce::juce_wchar)c);
    }

    return text;
}

// "a.b.c.d" from four positions, or nothing when the message does not hold them all.
std::optional<juce::String> versionText (const ReceivedMessage& m, size_t first)
{
    if (!m.spans (first, first + 3))
        return std::nullopt;

    juce::StringArray parts;

    for (size_t i = first; i < first + 4; ++i)
        parts.add (juce::String ((int)m.at (i).value_or (0)));

    return parts.joinIntoString (".");
}
} // namespace

void IncomingMessageParser::handleBatch (const std::vector<SysExBytes>& batch)
{
    for (auto& message : batch)
        handleMessage (message.data(), message.size());
}

void IncomingMessageParser::handleMessage (const juce::uint8* data, size_t size)
{
    const ReceivedMessage message (data, size);

    if (data == nullptr || size < 2 || size > longestReply || data[0] != 0xF0 || data[size - 1] != 0xF7)
        return;

    bool midgeCurveAckSeen = false;

    for (auto& entry : allPatterns())
    {
        if (!entry.matches (message))
            continue;
        if (entry.family != nullptr)
            actOnFamilyReply (*entry.family, entry.familyReply, entry.handling, message);
        else
            act (entry.reply, message, midgeCurveAckSeen);
    }
}

// A reply is taken only from its own model's port, into that model's store: the chosen model and what the
// user edited stay. One for a model not shown is kept in its store for when its page shows. 0: refused.
int IncomingMessageParser::replyModel (const FamilyDescriptor& owner) const
{
    return host.modelChoice().modelTakingReply (owner, host.inputPortModel());
}

// A curve reply goes on the graph, which only the chosen model shows: taken only while its model is chosen.
bool IncomingMessageParser::curveIsWelcome (int modelId) const
{
    if (!modelIs (modelId))
        return false;
    const auto* family = host.settingsStores().familyOf (modelId);
    return family != nullptr && replyModel (*family) == modelId;
}

bool IncomingMessageParser::modelIs (int id) const
{
    return host.modelChoice().id() == id;
}

bool IncomingMessageParser::portIsOneOf (std::initializer_list<int> models) const
{
    const int port = host.inputPortModel();
    return port != DeviceModel::notConnected && std::find (models.begin(), models.end(), port) != models.end();
}

// An acknowledgement tells of a write to the model on its port: announced only while that model is chosen,
// so that a write the user left behind never speaks for the model now shown.
bool IncomingMessageParser::ackIsForChosen (std::initializer_list<int> models) const
{
    return portIsOneOf (models) && modelIs (host.inputPortModel());
}

bool IncomingMessageParser::heronIsChosen() const
{
    return DeviceModel::isHeron (host.modelChoice().id());
}

void IncomingMessageParser::showSentAlert()
{
    host.showAlert (UserPrompts::Icon::info, sentText, {});
}

void IncomingMessageParser::rememberCurveStart()
{
    const auto& points = host.velocityCurvePoints().values;
    host.linkState().replyCurveStart = {points[0], points[1]};
}

void IncomingMessageParser::sendIfOpen (const SysExBytes& message)
{
    if (host.isOutputOpen())
        host.sendMessage (message);
}

bool IncomingMessageParser::decodeCurveInto (int modelId, const ReceivedMessage& m)
{
    auto& stores = host.settingsStores();
    auto* family = stores.familyOf (modelId);
    auto* store = stores.of (modelId);
    if (family == nullptr || store == nullptr || !curveIsWelcome (modelId))
        return false;
    host.settingsArriving (modelId);
    return family->decodeCurve (m, *store, host.velocityCurvePoints());
}

bool IncomingMessageParser::shownOrKept (int modelId, FamilyStore& store)
{
    store.holdsSettings = true;
    if (host.modelChoice().shows (modelId))
        return true;
    // Its page shows it when next shown; the page shown now and its view stay as they are.
    ++store.revision;
    return false;
}

void IncomingMessageParser::announceKeptDump()
{
    // A Read the user asked for is announced wherever its answer is kept; a silent read stays silent.
    if (host.linkState().transferState == 2)
        host.showAlert (UserPrompts::Icon::info, {}, readText);
}

void IncomingMessageParser::dumpCompleted()
{
    host.refreshPageFromData();
    auto& state = host.linkState();

    if (state.transferState == 2)
        host.showAlert (UserPrompts::Icon::info, {}, readText);
    else if (state.transferState == 1)
        state.transferState = 2;
}

void IncomingMessageParser::actOnFamilyReply (const FamilyDescriptor& owner, int reply, FamilyReply::Handling handling,
                                              const ReceivedMessage& m)
{
    const int model = replyModel (owner);
    auto* store = host.settingsStores().of (model);
    if (store == nullptr)
        return;

    host.settingsArriving (model);
    if (!owner.decode (reply, m, *store))
        return;

    auto& state = host.linkState();
    // Clamped as stored, so the store holds only what its page can show, whether or not it is shown.
    owner.bringIntoRange (*store, {state.devicePidText, state.firmwareVersionText});
    using H = FamilyReply::Handling;

    switch (handling)
    {
    case H::dump:
        for (auto& request : owner.requestsAfterDump (state.devicePidText))
            sendIfOpen (request);
        if (shownOrKept (model, *store))
            dumpCompleted();
        else
            announceKeptDump();
        break;

    case H::choosingDump:
        // Only the first dump after its controller connected chooses its model.
        if (state.transferState == 1)
            host.modelChoice().chooseByReply (model);
        if (!host.modelChoice().shows (model))
            announceKeptDump();
        else if (state.transferState == 2)
            host.showAlert (UserPrompts::Icon::info, {}, readText);
        else if (state.transferState == 1)
            state.transferState = 2;
        for (auto& request : owner.requestsAfterDump (state.devicePidText))
            sendIfOpen (request);
        if (shownOrKept (model, *store))
            host.refreshPageFromData();
        break;

    case H::silent:
        shownOrKept (model, *store);
        break;

    case H::pageValues:
        // The page shows the value at once, so that a later Send sends what the page shows.
        store->holdsSettings = true;
        if (auto* page = host.pageOf (model))
            page->showArrivedValues();
        else
            ++store->revision;
        break;

    case H::scene:
        store->holdsSettings = true;
        if (auto* page = host.pageOf (model))
            page->selectScene (owner.currentScene (*store));
        else
            ++store->revision;
        break;
    }
}

void IncomingMessageParser::act (Reply reply, const ReceivedMessage& m, bool& midgeCurveAckSeen)
{
    auto& state = host.linkState();

    switch (reply)
    {
    case Reply::heronCurveAck:
        // No read follows: its dump would put the controller's settings over the edits not yet sent, and the
        // store already holds the curve that was applied.
        if (ackIsForChosen (herons))
            showSentAlert();
        break;

    case Reply::heronCurve:
        if (heronIsChosen() && decodeCurveInto (host.modelChoice().id(), m))
            rememberCurveStart();
        break;

    case Reply::wrenCurve:
        if (curveIsWelcome (DeviceModel::wrenB))
            SettingsDumpDecoder::decodeWrenCurve (m, host.velocityCurvePoints());
        else if (curveIsWelcome (DeviceModel::wrenA))
            SettingsDumpDecoder::decodeWrenCurve (m, host.wrenACurvePoints());
        break;

    case Reply::midgeCurve:
        if (curveIsWelcome (m.has (1, 0x15) ? DeviceModel::midge : DeviceModel::midgeTwo))
            SettingsDumpDecoder::decodeMidgeCurve (m, host.wrenACurvePoints());
        break;

    case Reply::midgeCurveAck:
        // The Kestrel curve acknowledgement pattern matches this message too; one alert is enough.
        midgeCurveAckSeen = true;
        if (ackIsForChosen (midges))
            showSentAlert();
        break;

    case Reply::midgeOldDump:
    case Reply::kestrelOldDump:
        if (reply == Reply::kestrelOldDump)
            host.modelChoice().chooseByReply (DeviceModel::kestrel);

        host.postFirmwareTooOldAlert();
        break;

    case Reply::midgeWriteAck:
        if (ackIsForChosen (midges))
            showSentAlert();
        break;

    case Reply::shortAck:
        if (ackIsForChosen ({DeviceModel::wrenB, DeviceModel::wrenA}))
            showSentAlert();
        break;

    case Reply::ibisAck:
        if (ackIsForChosen ({DeviceModel::ibisSeries}))
            showSentAlert();
        break;

    case Reply::heronAck:
        if (ackIsForChosen (herons))
            showSentAlert();
        break;

    case Reply::kestrelWriteAck:
        if (ackIsForChosen ({DeviceModel::kestrel}))
            showSentAlert();
        break;

    case Reply::identity:
        identityReply (m);
        break;

    case Reply::heronIdentity:
        if (portIsOneOf (herons))
            if (auto text = versionText (m, 10))
                state.firmwareVersionText = *text;
        break;

    case Reply::modelCode:
        modelCodeReply (m);
        break;

    case Reply::familySerial:
        state.deviceSerial = serialText (m, 13, 44);
        break;

    case Reply::wrenBHandshake:
        sendIfOpen (LinkMessages::handshakeAnswer (0x03));
        break;

    case Reply::heronHandshake:
        sendIfOpen (LinkMessages::handshakeAnswer (0x01));
        break;

    case Reply::wrenBAck:
        if (state.suppressWrenBAckAlert == 0 && ackIsForChosen ({DeviceModel::wrenB}))
            showSentAlert();
        break;

    case Reply::wrenAAck:
        if (state.suppressWrenAAckAlert == 0 && ackIsForChosen ({DeviceModel::wrenA}) && ++state.wrenAAckCount >= 2)
        {
            state.wrenAAckCount = 0;
            showSentAlert();
        }
        break;

    case Reply::kestrelSerial:
        state.deviceSerial = serialText (m, 8, 39);
        break;

    case Reply::kestrelCurve:
        if (curveIsWelcome (DeviceModel::kestrel) &&
            SettingsDumpDecoder::decodeKestrelCurve (m, host.velocityCurvePoints()))
            rememberCurveStart();
        break;

    case Reply::kestrelCurveAck:
        if (!midgeCurveAckSeen && ackIsForChosen ({DeviceModel::kestrel}))
            showSentAlert();
        break;

    // The write is confirmed to the controller that received it, whatever model is chosen now.
    case Reply::ospreyReceipt:
        if (portIsOneOf ({DeviceModel::osprey}))
            sendIfOpen (LinkMessages::writeConfirmRequest (DeviceModel::ospreyModelByte (state.devicePidText)));
        break;

    case Reply::pipitReceipt:
        if (portIsOneOf ({DeviceModel::pipit}))
            sendIfOpen (LinkMessages::writeConfirmRequest (DeviceModel::pipitModelByte (state.devicePidText)));
        break;

    case Reply::ospreyConfirm:
    case Reply::ospreyCurveAck:
        if (ackIsForChosen ({DeviceModel::osprey}))
            showSentAlert();
        break;

    case Reply::pipitConfirm:
    case Reply::pipitCurveAck:
        if (ackIsForChosen ({DeviceModel::pipit}))
            showSentAlert();
        break;

    case Reply::ospreyCurve:
        if (decodeCurveInto (DeviceModel::osprey, m))
            rememberCurveStart();
        break;

    case Reply::pipitCurve:
        if (decodeCurveInto (DeviceModel::pipit, m))
            rememberCurveStart();
        break;
    }
}

// Read in the form of the controller that answered, known by its port: the model chosen meanwhile may be
// another family's.
void IncomingMessageParser::identityReply (const ReceivedMessage& m)
{
    const bool shortForm =
        portIsOneOf ({DeviceModel::pipit}) || (portIsOneOf ({DeviceModel::osprey}) && m.matches (5, {0x00, 0x02}));

    if (auto text = versionText (m, shortForm ? 7 : 10))
        host.linkState().firmwareVersionText = *text;
}

void IncomingMessageParser::modelCodeReply (const ReceivedMessage& m)
{
    auto& state = host.linkState();
    state.deviceSerial.clear();

    if (host.inputPortModel() == DeviceModel::ibisSeries)
    {
        state.ibisReplyPending = false;
        // Only the first answer after the Ibis connected chooses it (and so reads it); a repeated one
        // leaves the page and its unsent edits.
        if (host.modelChoice().chooseByReply (DeviceModel::ibisSeries))
            state.transferState = 1;
        state.deviceName = DeviceModel::keyOf (DeviceModel::ibisSeries);
    }

    state.deviceSerial += serialText (m, 5, 30);

    if (state.deviceSerial.contains ("WBJ0"))
    {
        state.deviceSerial = state.deviceSerial.fromFirstOccurrenceOf ("WBJ", true, false);
        if (auto* ibis = host.pageOf (DeviceModel::ibisSeries))
            ibis->setModelCode (state.deviceSerial);
    }
}
