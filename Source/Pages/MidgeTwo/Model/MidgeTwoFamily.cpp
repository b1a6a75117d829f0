#include "MidgeTwoFamily.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"

SysExBytes MidgeTwoFamily::write (const MidgeTwoBlock& b)
{
    auto w = LinkMessages::midgeKestrelHeader (0x17, 0x02, 101, 108);

    for (int i = 0; i <= 100; ++i)
        w[(size_t)(7 + i)] = (i == 83 || i == 88 || i == 93) ? LinkMessages::minusOne (b[i]) : b[i];

    return SysExFraming::frame (w);
}

SysExBytes MidgeTwoFamily::curveSettings (const MidgeTwoBlock& b)
{
    auto w = LinkMessages::midgeKestrelHeader (0x17, 0x02, 96, 103);
    w[7] = LinkMessages::sevenBit (b[0]);

    for (int i = 2; i <= 95; ++i)
        w[(size_t)(7 + i)] =
            LinkMessages::sevenBit ((i == 83 || i == 88 || i == 93) ? LinkMessages::minusOne (b[i]) : b[i]);

    return SysExFraming::frame (w);
}

bool MidgeTwoFamily::decode (const ReceivedMessage& m, MidgeTwoBlock& b)
{
    if (!SettingsDumpDecoder::isComplete (m, dumpSize))
        return false;

    const SettingsDumpDecoder::Checked p{m};

    for (int i = 0; i <= 100; ++i)
        b[i] = (i == 83 || i == 88 || i == 93) ? SettingsDumpDecoder::plusOne (p (8 + i)) : p (8 + i);

    return true;
}

namespace
{
std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    return {
        ModelRow::of (DeviceModel::midgeTwo, "Midge+", DeviceModel::Family::midge, {{"Midge+", true, true, nullptr}})
            .modelBytes (0x17, 0x00)
            .files ("Midge+", ".Midge+", "Midge+")
            .storesName ("Midge+")
            .gated (ModelRow::Gate::seventhDigit, ModelRow::Gate::none)
            .coloured ({ember, ember, ember, amber, ember})
            .firmware ({"Midge+", "0x6D97", "0x6DCC"})
            .picture ("device_MidgeTwo")};
}

using namespace ReplyChecks;
constexpr FamilyReply settingsReplies[] = {{LinkReply::midgeCurveAck,
                                            FamilyReply::Handling::dump,
                                            {at (1, "17"), at (2, "35 10 01 00 65 00"), at (109, "F7")}}};

using Base =
    CurveMessageFamily<MidgeTwoBlock, MidgeTwoFamily::write, MidgeTwoFamily::curveSettings, DeviceModel::midgeTwo>;

class Family final : public Base
{
public:
    using Base::Base;

    const std::vector<CurveRules>& curveRules() const override
    {
        static const std::vector<CurveRules> rules{
            CurveRules::of (DeviceModel::midgeTwo, DeviceModel::midgeTwo, {0, -1, -1, -1, 1}, "2", ModelColours::ember)
                .onSecondGraph()
                .withCustomSecond()};
        return rules;
    }
};
} // namespace

const FamilyDescriptor& MidgeTwoFamily::descriptor()
{
    static const Family family (modelRows(), repliesOf (settingsReplies), MidgeTwoFamily::decode);
    return family;
}
