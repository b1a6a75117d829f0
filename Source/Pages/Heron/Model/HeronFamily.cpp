/*
 * Converts between HeronBlock and the device's settings SysEx and describes the Heron models to
 * the link layer. write packs the block into six-byte records of one outgoing message, and decode
 * unpacks a complete 109-byte dump back into the block. modelRows lists the four models, and
 * settingsReplies marks which reply carries the dump. The local Family joins these with read
 * requests, range checks from HeronLogic and the velocity-curve rules into a CurveByteFamily.
 * descriptor hands out one shared instance of it.
 */
#include "HeronFamily.h"

#include "HeronLogic.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"

SysExBytes HeronFamily::write (const HeronBlock& b)
{
    // The model bytes 0x02, 0x01 are the same ones modelRows gives every Heron; the records below
    // fill the message from position 12 up.
    auto w = LinkMessages::heronWrenHeader (0x02, 0x01, 107);
    w[9] = 0x6D;

    // Writes the values into consecutive bytes starting at at, narrowing each int to a byte; the
    // records below are placed so none runs into the next one's start.
    auto record = [&w] (size_t at, std::initializer_list<int> values)
    {
        for (auto v : values)
            w[at++] = (juce::uint8)v;
    };

    // Wheel records at 12 and 18. For i = 1, bytes 18 to 20 come from b[134], b[133] and
    // minusOne(b[132]), followed by 0, 0x7F, 0.
    for (int i = 0; i < 2; ++i)
        record ((size_t)(12 + 6 * i),
                {b[130 + 4 * i], b[129 + 4 * i], LinkMessages::minusOne (b[128 + 4 * i]), 0, 0x7F, 0});

    record (24, {b[161], b[160], 0, 0, 0x7F, 0});
    // The second pedal record has only five values, so it ends at 34 and the transport records can
    // start at 35.
    record (30, {b[165], b[164], 0, 0, 0x7F});

    // Each transport record carries the mode byte b[64] as its fourth value; at six bytes each
    // they fill 35 to 70.
    for (int i = 0; i < 6; ++i)
        record ((size_t)(35 + 6 * i),
                {LinkMessages::minusOne (b[66 + 4 * i]), b[67 + 4 * i], b[65 + 4 * i], b[64], 0, 0x7F});

    // Four knob records at 72, 78, 84 and 90, ending at 95, just before the X knob record at 96.
    for (int i = 0; i < 4; ++i)
        record ((size_t)(72 + 6 * i), {b[97 + 4 * i], b[96 + 4 * i], 0, 0, 0x7F, 0});

    record (96, {b[33], b[32], LinkMessages::minusOne (b[34]), 0, 0x7F});
    // The four keyboard bytes go out through minusOne, which undoes the plusOne that decode
    // applies when the block stores them from 1.
    record (101, {LinkMessages::minusOne (b[0]), LinkMessages::minusOne (b[1]), LinkMessages::minusOne (b[2]),
                  LinkMessages::minusOne (b[3]), 0, 0x7F});
    return SysExFraming::frame (w);
}

bool HeronFamily::decode (const ReceivedMessage& m, HeronBlock& b)
{
    constexpr size_t dumpSize = 109; // F0 and F7 included
    // Returns before anything is written, so a short or partial message leaves the block as it
    // was.
    if (!SettingsDumpDecoder::isComplete (m, dumpSize))
        return false;

    const SettingsDumpDecoder::Checked p{m};

    // Each field is read one position after the place where write puts it: b[130] goes out at
    // w[12] and comes back from p(13).
    for (int i = 0; i < 2; ++i)
    {
        b[130 + 4 * i] = p (13 + 6 * i);
        b[129 + 4 * i] = p (14 + 6 * i);
        b[128 + 4 * i] = SettingsDumpDecoder::plusOne (p (15 + 6 * i));
    }

    b[161] = p (25);
    b[160] = p (26);
    b[165] = p (31);
    b[164] = p (32);

    for (int i = 0; i < 6; ++i)
    {
        b[66 + 4 * i] = SettingsDumpDecoder::plusOne (p (36 + 6 * i));
        b[67 + 4 * i] = p (37 + 6 * i);
        b[65 + 4 * i] = p (38 + 6 * i);
        b[64 + 4 * i] = p (39 + 6 * i);
    }

    for (int i = 0; i < 4; ++i)
    {
        b[97 + 4 * i] = p (73 + 6 * i);
        b[96 + 4 * i] = p (74 + 6 * i);
    }

    b[33] = p (97);
    b[32] = p (98);
    b[34] = SettingsDumpDecoder::plusOne (p (99));

    for (int i = 0; i < 4; ++i)
        b[i] = SettingsDumpDecoder::plusOne (p (102 + i));

    // Byte 106 is kept outside the 192-byte records, where decodeCurve picks it up.
    b.fixedVelocityLevel = p (106);
    return true;
}

namespace
{
std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    // The four differ only in their names, and Heron D in its firmware and version request. Each has a port
    // named as its key, one for its MIDI out and an output port.
    auto heron = [] (int id, const char* key, const char* extension, const char* versionKey,
                     DeviceModel::FirmwareQuery firmware, const char* picture, const char* midiOutPort,
                     const char* outputPort)
    {
        // Every model gets the same model bytes, colours and builder chain; only the arguments
        // differ.
        return ModelRow::of (id, key, DeviceModel::Family::heronWren)
            .twoWay ({key, midiOutPort})
            .outputs ({outputPort})
            .modelBytes (0x02, 0x01)
            .files (versionKey, extension, key)
            .storesName (key)
            .coloured ({cyan, cyan, white, cyan, ember})
            .firmware (std::move (firmware))
            .picture (picture);
    };
    // One query object reused by the first three rows.
    const DeviceModel::FirmwareQuery heronC{"HeronC", "0x6D77", "0x6DCC"};
    return {
        heron (DeviceModel::heronA, "HeronA", ".HeronA", "Heron", heronC, "device_HeronA", "HeronA MidiOut",
               "HeronA \xe7\xab\xaf\xe5\x8f\xa3"
               "1"),
        heron (DeviceModel::heronB, "HeronB", ".HeronB", "Heron", heronC, "device_HeronB", "HeronB MidiOut",
               "HeronB \xe7\xab\xaf\xe5\x8f\xa3"
               "1"),
        heron (DeviceModel::heronC, "HeronC", ".HeronC", "Heron", heronC, "device_HeronC", "HeronC MidiOut",
               "HeronC \xe7\xab\xaf\xe5\x8f\xa3"
               "1"),
        heron (DeviceModel::heronD, "HeronD", ".HeronD", "HeronD", {"HeronD", "0x6D8A", "0x6DCC"}, "device_HeronD",
               "HeronD MidiOut",
               "HeronD \xe7\xab\xaf\xe5\x8f\xa3"
               "1"),
    };
}

using namespace ReplyChecks;
// One reply kind, matched by its bytes at positions 3 and 9, is handled as the settings dump.
constexpr FamilyReply settingsReplies[] = {
    {LinkReply::wrenAAck, FamilyReply::Handling::dump, {at (3, "5D 02"), at (9, "42")}}};

class Family final : public CurveByteFamily<HeronBlock, HeronFamily::write>
{
public:
    Family() : CurveByteFamily (modelRows(), repliesOf (settingsReplies), HeronFamily::decode) {}

    // Asks with the model's query byte; the string argument is not used.
    std::vector<SysExBytes> readRequests (int modelId, const juce::String&) const override
    {
        return {LinkMessages::heronWrenReadRequest (DeviceModel::queryModelByte (modelId))};
    }
    void bringIntoRange (FamilyStore& store, const ConnectedController&) const override
    {
        // The range rules live in HeronLogic; this only hands over the family's stored block.
        HeronLogic::bringIntoRange (blockOf (store));
    }
    bool decodeCurve (const ReceivedMessage& m, FamilyStore& store, CurvePoints& curve) const override
    {
        // Takes fixedVelocityLevel from the stored block, which decode updates only when a
        // settings dump arrives.
        return SettingsDumpDecoder::decodeHeronCurve (m, blockOf (store).fixedVelocityLevel, curve);
    }

    // The codes run differently down the buttons on the larger model, which names its own presets.
    const std::vector<CurveRules>& curveRules() const override
    {
        using A = CurveRules::Art;
        using M = DeviceModel;
        constexpr auto cyan = ModelColours::cyan;
        // Static, so the returned reference stays valid. Heron A to C share the code order 1, 3,
        // 4, 2, 5, while Heron D keeps 1 to 5 in order.
        static const std::vector<CurveRules> rules{
            CurveRules::of (M::heronA, M::heronC, {1, 3, 4, 2, 5}, "2", cyan)
                .zeroAlsoChoosesFirst()
                .customFromLastReply(),
            CurveRules::of (M::heronD, M::heronD, {1, 2, 3, 4, 5}, "2", cyan)
                .zeroAlsoChoosesFirst()
                .customFromLastReply()
                .named ({"Grand Piano", "Orcjestra", "Synthesizer", "Fixed Max", nullptr})
                // The fixed preset has no Chinese picture of its own.
                .pictured ({A::grandPianoH, A::orcjestraH, A::synthesizerH, A::fixesMaxH, A::customL},
                           {A::grandPianoH, A::orcjestraH, A::synthesizerH, A::fixedL, A::customL}),
        };
        return rules;
    }
    std::optional<SysExBytes> curveReadRequest (int, const juce::String&) const override
    {
        // The same request for every model; both arguments are ignored.
        return LinkMessages::heronCurveRead();
    }
    std::vector<SysExBytes> curveWrites (const CurveWrite& w) const override
    {
        // Each curve write becomes a single message built from the code, points and table.
        return {LinkMessages::heronCurveWrite (w.code, w.points, w.table)};
    }
};
} // namespace

const FamilyDescriptor& HeronFamily::descriptor()
{
    // A function-local static is built once, on the first call, and C++11 makes that
    // initialisation thread-safe, so modelRows and the reply table are assembled only once.
    static const Family family;
    return family;
}
