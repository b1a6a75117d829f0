/*
 * Turns the Ibis settings block into one settings message and back, and registers the family with
 * the shared link code. write copies the block behind a seven-byte header, and decode copies a
 * whole dump of fixed size into the block. The Family class hands these to BlockFamily, together
 * with the model row, the accepted reply, the read request and the range correction. descriptor
 * keeps one Family for the rest of the program's run.
 */
#include "IbisFamily.h"

#include "IbisControls.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"

SysExBytes IbisFamily::write (const IbisBlock& b)
{
    // The last two header bytes carry the payload length in seven-bit halves: 579 % 128 = 67 goes
    // first, then 579 / 128 = 4.
    auto w = LinkMessages::payloadOf ({0x00, 0x00, 0x5D, 0x02, 0x00, 579 % 128, 579 / 128}, 7 + 579);

    // SysEx data bytes must stay below 0x80, so any larger byte goes out as 0. The fader touch
    // loop runs after this one, so it overrides the copied bytes at its records.
    for (int k = 0; k < IbisBlock::size; ++k)
        w[(size_t)(7 + k)] = b[k] < 0x80 ? b[k] : 0;

    // Fader touches go out as on/off only.
    for (int k = IbisBlock::faderTouchFirst; k <= IbisBlock::faderTouchLast; k += 6)
        w[(size_t)(7 + k)] = b[k] != 0 ? 0x7F : 0;

    return SysExFraming::frame (w);
}

bool IbisFamily::decode (const ReceivedMessage& m, IbisBlock& b)
{
    // 588 = 7 header bytes + 579 data bytes + F0 and F7; a message of any other length is not
    // taken as a dump.
    constexpr size_t dumpSize = 588; // F0 and F7 included
    return SettingsDumpDecoder::copyWholeDump (m, dumpSize, IbisBlock::size, b.bytes.data());
}

namespace
{
std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    return {ModelRow::of (DeviceModel::ibisSeries, "Ibis Series", DeviceModel::Family::ibis)
                .twoWay ({"Ibis", "Ibis ", "Ibis+",
                          "Ibis  \xe7\xab\xaf\xe5\x8f\xa3"
                          "1"})
                .files ("IbisSeries", ".IbisSeries", "IbisSeries")
                .chosenByItsReply()
                .gated (ModelRow::Gate::ibis, ModelRow::Gate::ibis)
                .offersChoiceForOldFirmware()
                .readsOnSelection()
                .coloured ({orange, 0xfffe6601, 0xfffe6601, amber, ember})
                .firmware ({"Ibis", "0x0000", "0x0001"})};
}

using namespace ReplyChecks;
constexpr FamilyReply settingsReplies[] = {
    {LinkReply::heronIdentity, FamilyReply::Handling::dump, {at (1, "00 00 5D 01 00 43 04")}}};

class Family final : public BlockFamily<IbisBlock>
{
public:
    Family() : BlockFamily (modelRows(), repliesOf (settingsReplies), IbisFamily::decode) {}

    // One message carries the whole block; the text argument plays no part.
    std::vector<SysExBytes> settingsWrites (FamilyStore& store, const juce::String&) const override
    {
        return {IbisFamily::write (blockOf (store))};
    }
    std::vector<SysExBytes> readRequests (int, const juce::String&) const override
    {
        return {LinkMessages::ibisReadRequest()};
    }
    void bringIntoRange (FamilyStore& store, const ConnectedController&) const override
    {
        IbisControls::bringIntoRange (blockOf (store));
    }
};
} // namespace

const FamilyDescriptor& IbisFamily::descriptor()
{
    // A function-local static: it is built on the first call and then shared by every caller.
    static const Family family;
    return family;
}
