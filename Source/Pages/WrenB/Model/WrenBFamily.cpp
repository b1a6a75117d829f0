/*
 * Turns a Wren B block into its settings message and a received settings dump back into a block.
 * The two byte maps mirror each other, and each dump offset is one above the matching write offset
 * (row 0's transport starts at 17 when written and 18 when decoded). The anonymous Family ties
 * these together with the model rows, the accepted reply, the read request, range correction and
 * curve rules, and is reached only through the single static descriptor.
 */
#include "WrenBFamily.h"

#include "WrenBLogic.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"

SysExBytes WrenBFamily::write (const WrenBBlock& b)
{
    auto w = LinkMessages::heronWrenHeader (0x03, 0x01, 49);
    w[9] = 0x2C;
    w[11] = b[0];

    // Block bytes 1-4 go to message bytes 13-16; message byte 12 is not set here.
    for (int i = 1; i <= 4; ++i)
        w[(size_t)(12 + i)] = b[i];

    // Three transport rows of five block bytes: type, number, channel, CC value, MMC command.
    for (int row = 0; row < 3; ++row)
    {
        // For example, row 1 reads block bytes 20-24 and fills message bytes 23-26.
        const int base = 15 + 5 * row;
        const auto at = (size_t)(17 + 6 * row);
        const int type = b[base];
        // The block keeps the type as 1 (CC) or 2 (MMC); the message carries it one lower.
        w[at] = LinkMessages::minusOne (type);
        w[at + 1] = b[base + 1];
        w[at + 2] = b[base + 2];

        // Only one of the last two block bytes is sent; for any other type the fourth slot keeps
        // whatever the header left there.
        if (type == 2)
            w[at + 3] = b[base + 4];
        else if (type == 1)
            w[at + 3] = b[base + 3];
    }

    w[35] = b[30];
    w[36] = b[31];
    w[39] = b[35];
    w[40] = b[36];
    w[43] = b[45];
    w[44] = b[46];
    w[45] = LinkMessages::minusOne (b[47]);
    return SysExFraming::frame (w);
}

int WrenBFamily::commandFromWire (int v) noexcept
{
    // The page shows positions 1-5 and converts; a block holding positions could not be told from one
    // holding command numbers after a preset is loaded.
    if (v > 6 || v < 1)
        return 1;

    // For example, 3 reads as 2, 4 stays 4, and 0 or 7 read as 1.
    return v == 3 ? 2 : v;
}

bool WrenBFamily::decode (const ReceivedMessage& m, WrenBBlock& b)
{
    constexpr size_t dumpSize = 51; // F0 and F7 included
    // A message that is incomplete or of another size leaves the block untouched.
    if (!SettingsDumpDecoder::isComplete (m, dumpSize))
        return false;

    const SettingsDumpDecoder::Checked p{m};
    b[0] = p (12);

    for (int i = 1; i <= 4; ++i)
        b[i] = p (13 + i);

    for (int row = 0; row < 3; ++row)
    {
        const int base = 15 + 5 * row;
        const int at = 18 + 6 * row;
        // plusOne undoes the minusOne applied when writing.
        b[base] = SettingsDumpDecoder::plusOne (p (at));
        b[base + 1] = p (at + 1);
        b[base + 2] = p (at + 2);

        // The wire carries either the CC value (mode 1) or the MMC command (mode 2); only the one it
        // carries is replaced, and a mode byte that is neither replaces neither.
        if (b[base] == 1)
            b[base + 3] = p (at + 3);
        else if (b[base] == 2)
            b[base + 4] = (juce::uint8)commandFromWire (p (at + 3));
    }

    b[30] = p (36);
    b[31] = p (37);
    b[35] = p (40);
    b[36] = p (41);
    b[45] = p (44);
    b[46] = p (45);
    b[47] = SettingsDumpDecoder::plusOne (p (46));
    return true;
}

namespace
{
std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    return {ModelRow::of (DeviceModel::wrenB, "Wren B", DeviceModel::Family::heronWren)
                .twoWay ({"Wren B", "ROAMER KEYSLAB 49", "Satchel JZ49"})
                .modelBytes (0x03, 0x03)
                .files ("WrenB_PRC", ".wrenb", "Wren B")
                .storesName ("Wren B")
                .coloured ({orange, orange, white, amber, ember})
                .firmware ({"Wren B", "0x6D58", "0x6DCC"})
                .picture ("device_WrenB")};
}

using namespace ReplyChecks;
// A wrenAAck is handled as a dump only when its bytes at offsets 3 and 9 match.
constexpr FamilyReply settingsReplies[] = {
    {LinkReply::wrenAAck, FamilyReply::Handling::dump, {at (3, "5D 03"), at (9, "42 2C")}}};

using Base = SettingsCurveFamily<WrenBBlock, WrenBFamily::write, 0x03>;

class Family final : public Base
{
public:
    Family() : Base (modelRows(), repliesOf (settingsReplies), WrenBFamily::decode) {}

    // Both arguments are ignored; the request depends only on the model's query byte.
    std::vector<SysExBytes> readRequests (int, const juce::String&) const override
    {
        return {LinkMessages::heronWrenReadRequest (DeviceModel::queryModelByte (DeviceModel::wrenB))};
    }
    void bringIntoRange (FamilyStore& store, const ConnectedController&) const override
    {
        WrenBLogic::bringIntoRange (blockOf (store));
    }
    const std::vector<CurveRules>& curveRules() const override
    {
        static const std::vector<CurveRules> rules{
            CurveRules::of (DeviceModel::wrenB, DeviceModel::wrenB, {0, 1, 2, 3, 4}, "1", ModelColours::orange)
                .endingOnFinalColumn()};
        return rules;
    }
};
} // namespace

const FamilyDescriptor& WrenBFamily::descriptor()
{
    // Built once, on first call, and shared by every caller.
    static const Family family;
    return family;
}
