/*
 * Builds the Osprey settings message from the block and decodes a 130-byte settings dump back into
 * it. Byte 5 is stored as 5 where the controller uses 1, so write and decode translate it in
 * opposite directions. Family registers this pair with the model rows, the accepted replies, the
 * curve rules and range checking, and descriptor hands out one shared instance.
 */
#include "OspreyFamily.h"

#include "OspreyLogic.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"

#include <algorithm>

SysExBytes OspreyFamily::write (const OspreyBlock& b, int modelByte)
{
    // The 121 sent block bytes follow a 7-byte header, so block byte i lands at w[7+i].
    auto w = LinkMessages::pipitOspreyHeader (modelByte, 0x01, 0x79, 128);
    std::copy_n (b.bytes.begin(), OspreyBlock::sentBytes, w.begin() + 7);

    // w[12] is block byte 5. Its page value of 5 goes out as the controller's 1, and every other
    // value is sent as stored.
    if (b[5] == 5)
        w[12] = 0x01;

    return SysExFraming::frame (w);
}

bool OspreyFamily::decode (const ReceivedMessage& m, OspreyBlock& b)
{
    // Only a dump of exactly this length is accepted; its first 121 data bytes fill the block.
    constexpr size_t dumpSize = 130; // F0 and F7 included
    if (!SettingsDumpDecoder::copyWholeDump (m, dumpSize, OspreyBlock::sentBytes, b.bytes.data()))
        return false;

    // The reverse of write's translation, so a dump read in and sent back keeps byte 5 as the
    // controller stored it.
    if (b[5] == 1)
        b[5] = 5;

    return true;
}

namespace
{
std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    return {ModelRow::of (DeviceModel::osprey, "Osprey", DeviceModel::Family::pipitOsprey)
                .twoWay ({"Osprey A", "Osprey B"})
                .twoWay ({"Osprey A IN1"}, "6dca")
                .twoWay ({"Osprey B IN1"}, "6dcb")
                .twoWay ({"Osprey A OUT1", "Osprey B OUT1"})
                .files ("Osprey", ".Osprey", "Osprey")
                .storesName ("Osprey")
                .coloured ({ember, ember, ember, amber, ember})
                .firmware ({"", "", "0x6DCC"})
                .withVariants ({{"6dca", 0x01, "OspreyA", "0x6DCA"},
                                {"6dcb", 0x02, "OspreyB", "0x6DCB"},
                                {nullptr, 0x01, "OspreyA", "0x6DCA"}})
                .withPictures ({{"6dcb", "device_OspreyB"}, {nullptr, "device_OspreyA"}})};
}

using namespace ReplyChecks;
// A reply is taken as a dump when it carries "41 00" from offset 1 and F7 at offset 129, the last
// byte of a 130-byte dump.
constexpr FamilyReply settingsReplies[] = {
    {LinkReply::kestrelCurveAck, FamilyReply::Handling::dump, {at (1, "41 00"), at (129, "F7")}}};

using Base = LevelCurveFamily<OspreyBlock, OspreyFamily::write, DeviceModel::ospreyModelByte,
                              SettingsDumpDecoder::decodeOspreyCurve>;

class Family final : public Base
{
public:
    Family() : Base (modelRows(), repliesOf (settingsReplies), OspreyFamily::decode) {}

    // The block's bytes past the sent ones stay out of presets.
    int presetCount() const override { return OspreyBlock::sentBytes; }
    // Loaded blocks are clamped by the same rules the page uses, so what is shown is what gets
    // sent.
    void bringIntoRange (FamilyStore& store, const ConnectedController&) const override
    {
        OspreyLogic::bringIntoRange (blockOf (store));
    }

    const std::vector<CurveRules>& curveRules() const override
    {
        using A = CurveRules::Art;
        // Built once on first use. Curve codes 1..5 line up with the five pictures: normal, soft,
        // hard, fixed, custom.
        static const std::vector<CurveRules> rules{
            CurveRules::of (DeviceModel::osprey, DeviceModel::osprey, {1, 2, 3, 4, 5}, "1", ModelColours::orange)
                .named ({"Normal"})
                .pictured ({A::normal, A::softN, A::hardN, A::fixedN, A::customN}, CurveRules::setN)
                .narrowFirstInEnglish (true, true, true)};
        return rules;
    }
};
} // namespace

const FamilyDescriptor& OspreyFamily::descriptor()
{
    // Made on first call and shared by every caller afterwards.
    static const Family family;
    return family;
}
