#include "MidgeFamily.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"

SysExBytes MidgeFamily::write (const MidgeBlock& b)
{
    auto w = LinkMessages::midgeKestrelHeader (0x15, 0x02, 101, 108);
    w[7] = b[0];
    w[8] = b[1];

    for (int i = 2; i <= 26; ++i)
        w[(size_t)(81 + i)] = (i == 9 || i == 14 || i == 19) ? LinkMessages::minusOne (b[i]) : b[i];

    return SysExFraming::frame (w);
}

SysExBytes MidgeFamily::curveSettings (const MidgeBlock& b)
{
    auto w = LinkMessages::midgeKestrelHeader (0x15, 0x02, 96, 103);
    w[7] = LinkMessages::sevenBit (b[0]);

    for (int i = 2; i <= 21; ++i)
        w[(size_t)(81 + i)] =
            LinkMessages::sevenBit ((i == 9 || i == 14 || i == 19) ? LinkMessages::minusOne (b[i]) : b[i]);

    return SysExFraming::frame (w);
}

bool MidgeFamily::decode (const ReceivedMessage& m, MidgeBlock& b)
{
    if (!SettingsDumpDecoder::isComplete (m, dumpSize))
        return false;

    const SettingsDumpDecoder::Checked p{m};
    b[0] = p (8);
    b[1] = p (9);

    for (int i = 2; i <= 26; ++i)
        b[i] = (i == 9 || i == 14 || i == 19) ? SettingsDumpDecoder::plusOne (p (82 + i)) : p (82 + i);

    return true;
}

namespace
{
std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    return {ModelRow::of (DeviceModel::midge, "Midge", DeviceModel::Family::midge,
                          {{"Midge", true, true, nullptr}, {"Midge ", true, true, nullptr}})
                .alsoNamed ("Midge ")
                .modelBytes (0x15, 0x00)
                .files ("Midge", ".Midge", "Midge")
                .storesName ("Midge")
                .gated (ModelRow::Gate::seventhDigit, ModelRow::Gate::none)
                .coloured ({ember, ember, ember, amber, ember})
                .firmware ({"Midge", "0x6D95", "0x6DCC"})
                .picture ("device_Midge")};
}

using namespace ReplyChecks;
constexpr FamilyReply settingsReplies[] = {{LinkReply::midgeCurveAck,
                                            FamilyReply::Handling::dump,
                                            {at (1, "15"), at (2, "35 10 01 00 65 00"), at (109, "F7")}}};

using Base = CurveMessageFamily<MidgeBlock, MidgeFamily::write, MidgeFamily::curveSettings, DeviceModel::midge>;

class Family final : public Base
{
public:
    using Base::Base;

    const std::vector<CurveRules>& curveRules() const override
    {
        static const std::vector<CurveRules> rules{
            CurveRules::of (DeviceModel::midge, DeviceModel::midge, {0, -1, -1, -1, 1}, "2", ModelColours::ember)
                .onSecondGraph()
                .withCustomSecond()};
        return rules;
    }
};
} // namespace

const FamilyDescriptor& MidgeFamily::descriptor()
{
    static const Family family (modelRows(), repliesOf (settingsReplies), MidgeFamily::decode);
    return family;
}
