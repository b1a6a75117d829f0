#include "IbisFamily.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"

SysExBytes IbisFamily::write (const IbisBlock& b)
{
    auto w = LinkMessages::payloadOf ({0x00, 0x00, 0x5D, 0x02, 0x00, 579 % 128, 579 / 128}, 7 + 579);

    for (int k = 0; k < IbisBlock::size; ++k)
        w[(size_t)(7 + k)] = b[k] < 0x80 ? b[k] : 0;

    // Fader touches go out as on/off only.
    for (int k = IbisBlock::faderTouchFirst; k <= IbisBlock::faderTouchLast; k += 6)
        w[(size_t)(7 + k)] = b[k] != 0 ? 0x7F : 0;

    return SysExFraming::frame (w);
}

bool IbisFamily::decode (const ReceivedMessage& m, IbisBlock& b)
{
    if (!SettingsDumpDecoder::isComplete (m, dumpSize))
        return false;

    return m.copyTo (8, IbisBlock::size, b.bytes.data());
}

namespace
{
class Family final : public BlockFamily<IbisBlock>
{
public:
    Family() : BlockFamily (DeviceModel::ibisSeries, DeviceModel::ibisSeries) {}

    // key, other key, header family, write and query model bytes, version key, preset extension and
    // model name, device name; selected on connection, Send and Read gates, firmware choice, identity and
    // Read on selection, keeps the transfer state; colours, firmware query; variants, pictures, ports.
    const std::vector<ModelRow>& models() const override
    {
        using F = DeviceModel::Family;
        using G = ModelRow::Gate;
        using namespace ModelColours;
        // clang-format off
        static const std::vector<ModelRow> rows{
            {DeviceModel::ibisSeries, "Ibis Series", nullptr, F::ibis, -1, 0x00, "IbisSeries", ".IbisSeries", "IbisSeries", "",
             false, G::ibis, G::ibis, true, false, true, false,
             {orange, 0xfffe6601, 0xfffe6601, amber, ember}, {"Ibis", "0x0000", "0x0001"},
             {},
             {},
             {{"Ibis", true, true, nullptr}, {"Ibis ", true, true, nullptr},
              {"Ibis+", true, true, nullptr}, {"Ibis  \xe7\xab\xaf\xe5\x8f\xa3" "1", true, true, nullptr}}},
        };
        // clang-format on
        return rows;
    }

    std::vector<SysExBytes> settingsWrites (FamilyStore& store, const juce::String&) const override
    {
        return {IbisFamily::write (blockOf (store))};
    }
    std::vector<FamilyReply> replies() const override
    {
        using namespace ReplyChecks;
        static constexpr FamilyReply table[] = {
            {LinkReply::heronIdentity, FamilyReply::Handling::dump, {at (1, "00 00 5D 01 00 43 04")}}};
        return {std::begin (table), std::end (table)};
    }
    std::vector<SysExBytes> readRequests (int, const juce::String&) const override
    {
        return {LinkMessages::ibisReadRequest()};
    }
    bool decode (int, const ReceivedMessage& m, FamilyStore& store) const override
    {
        return IbisFamily::decode (m, blockOf (store));
    }
};
} // namespace

const FamilyDescriptor& IbisFamily::descriptor()
{
    static const Family family;
    return family;
}
