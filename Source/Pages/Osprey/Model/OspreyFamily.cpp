#include "OspreyFamily.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"

SysExBytes OspreyFamily::write (const OspreyBlock& b, int modelByte)
{
    auto w = LinkMessages::pipitOspreyHeader (modelByte, 0x01, 0x79, 128);

    for (int k = 0; k < OspreyBlock::sentBytes; ++k)
        w[(size_t)(7 + k)] = b[k];

    if (b[5] == 5)
        w[12] = 0x01;

    return SysExFraming::frame (w);
}

bool OspreyFamily::decode (const ReceivedMessage& m, OspreyBlock& b)
{
    if (!SettingsDumpDecoder::isComplete (m, dumpSize))
        return false;

    if (!m.copyTo (8, OspreyBlock::sentBytes, b.bytes.data()))
        return false;

    if (b[5] == 1)
        b[5] = 5;

    return true;
}

namespace
{
class Family final : public BlockFamily<OspreyBlock>
{
public:
    Family() : BlockFamily (DeviceModel::osprey, DeviceModel::osprey) {}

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
            {DeviceModel::osprey, "Osprey", nullptr, F::pipitOsprey, -1, 0x00, "Osprey", ".Osprey", "Osprey", "Osprey",
             true, G::none, G::none, false, false, false, false,
             {ember, ember, ember, amber, ember}, {"", "", "0x6DCC"},
             {{"6dca", 0x01, "OspreyA", "0x6DCA"},
              {"6dcb", 0x02, "OspreyB", "0x6DCB"},
              {nullptr, 0x01, "OspreyA", "0x6DCA"}},
             {{"6dcb", "device_OspreyB"}, {nullptr, "device_OspreyA"}},
             {{"Osprey A", true, true, nullptr}, {"Osprey B", true, true, nullptr},
              {"Osprey A IN1", true, true, "6dca"}, {"Osprey B IN1", true, true, "6dcb"},
              {"Osprey A OUT1", true, true, nullptr}, {"Osprey B OUT1", true, true, nullptr}}},
        };
        // clang-format on
        return rows;
    }

    std::vector<SysExBytes> settingsWrites (FamilyStore& store, const juce::String& pidText) const override
    {
        return {OspreyFamily::write (blockOf (store), DeviceModel::ospreyModelByte (pidText))};
    }
    std::vector<FamilyReply> replies() const override
    {
        using namespace ReplyChecks;
        static constexpr FamilyReply table[] = {
            {LinkReply::kestrelCurveAck, FamilyReply::Handling::dump, {at (1, "41 00"), at (129, "F7")}}};
        return {std::begin (table), std::end (table)};
    }
    std::vector<SysExBytes> readRequests (int, const juce::String& pidText) const override
    {
        return {LinkMessages::pipitOspreyReadRequest (DeviceModel::ospreyModelByte (pidText))};
    }
    bool decode (int, const ReceivedMessage& m, FamilyStore& store) const override
    {
        return OspreyFamily::decode (m, blockOf (store));
    }
    bool decodeCurve (const ReceivedMessage& m, FamilyStore& store, CurvePoints& curve) const override
    {
        return SettingsDumpDecoder::decodeOspreyCurve (m, blockOf (store).getSigned (OspreyBlock::velocityLevelByte),
                                                       curve);
    }
    // The block's bytes past the sent ones stay out of presets.
    int presetCount() const override { return OspreyBlock::sentBytes; }
    int storedCurveCode (const FamilyStore& store) const override
    {
        return blockOf (store).get (OspreyBlock::velocityCurveByte);
    }
    void writeCurve (FamilyStore& store, int code, bool fixed, int level) const override
    {
        blockOf (store).set (OspreyBlock::velocityCurveByte, code);
        if (fixed)
            blockOf (store).set (OspreyBlock::velocityLevelByte, level);
    }
    // The fixed level travels with the settings, sent as the Send button sends them.
    std::vector<SysExBytes> curveSettings (const FamilyStore& store, const juce::String& pidText) const override
    {
        return {OspreyFamily::write (blockOf (store), DeviceModel::ospreyModelByte (pidText))};
    }
};
} // namespace

const FamilyDescriptor& OspreyFamily::descriptor()
{
    static const Family family;
    return family;
}
