/*
 * Describes the Pipit family to the link layer. It writes a block as an outgoing message, decodes
 * a settings dump into a block, and lists the models, replies, curve rules and preset ranges. The
 * block keeps the keyboard channel one higher than the controller and presets do. So write,
 * decode, takePreset and putPreset each shift that one byte: by -1 going out and by +1 coming in.
 */
#include "PipitFamily.h"

#include "PipitLogic.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"

#include <algorithm>

SysExBytes PipitFamily::write (const PipitBlock& b, int modelByte)
{
    // The header leaves the first 7 bytes of the message to itself, so block byte i goes to
    // message byte 7 + i.
    auto w = LinkMessages::pipitOspreyHeader (modelByte, 0x01, 0x64, 52);
    std::copy_n (b.bytes.begin(), PipitBlock::sentBytes, w.begin() + 7);

    const int channel = b[PipitBlock::keyboardChannelByte];
    // Turns the block's 1-based channel back to the controller's count. For example, 5 is sent as
    // 4; 0, and anything above 127, is sent as 0.
    w[7 + PipitBlock::keyboardChannelByte] = (juce::uint8) (channel >= 1 && channel <= 127 ? channel - 1 : 0);
    return SysExFraming::frame (w);
}

bool PipitFamily::decode (const ReceivedMessage& m, PipitBlock& b)
{
    constexpr size_t dumpSize = 54; // F0 and F7 included
    // Needs a whole 54-byte dump, of which the first 45 settings bytes are copied; any other
    // message returns false.
    if (!SettingsDumpDecoder::copyWholeDump (m, dumpSize, PipitBlock::sentBytes, b.bytes.data()))
        return false;
    // The page keeps the keyboard channel one higher than the controller does, counted as a number:
    // 127 reads as 128, the top channel once kept in range.
    b[PipitBlock::keyboardChannelByte] = (juce::uint8)juce::jmin (127, b[PipitBlock::keyboardChannelByte] + 1);
    return true;
}

namespace
{
std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    // One row covers all three Pipit ports; the variants and pictures are chosen by each port's
    // id.
    return {ModelRow::of (DeviceModel::pipit, "Pipit", DeviceModel::Family::pipitOsprey)
                .twoWay ({"Pipit A", "Pipit B", "Pipit C"})
                .inputs ({{"Pipit A MIDI In1", "6de0"}, {"Pipit B MIDI In1", "6de1"}, {"Pipit C MIDI In1", "6de2"}})
                .outputs ({"Pipit A MIDI Out1", "Pipit B MIDI Out1", "Pipit C MIDI Out1"})
                .files ("Pipit", ".Pipit", "Pipit")
                .storesName ("Pipit")
                .chosenByItsReply()
                .keepsTransferStateOnSelection()
                .coloured ({0, cyan, cyan, cyan, ember})
                .firmware ({"", "", "0x6DCC"})
                .withVariants ({{"6de0", 0x03, "PipitA", "0x6DE0"},
                                {"6de1", 0x04, "PipitB", "0x6DE1"},
                                {nullptr, 0x06, "PipitC", "0x6DE2"}})
                .withPictures ({{"6de1", "device_PipitB"}, {"6de2", "device_PipitC"}, {nullptr, "device_PipitA"}})};
}

using namespace ReplyChecks;
// One expected reply, accepted only when all three byte checks match. It is handled as a dump that
// chooses the model.
constexpr FamilyReply settingsReplies[] = {
    {LinkReply::ospreyCurveAck, FamilyReply::Handling::choosingDump, {at (1, "41 00"), at (7, "35"), at (53, "F7")}}};

using Base = LevelCurveFamily<PipitBlock, PipitFamily::write, DeviceModel::pipitModelByte,
                              SettingsDumpDecoder::decodePipitCurve>;

class Family final : public Base
{
public:
    // Combines the model rows, the reply checks and the dump decoder with the shared level-curve
    // behaviour of the base.
    Family() : Base (modelRows(), repliesOf (settingsReplies), PipitFamily::decode) {}

    bool readsByPort() const override { return true; }
    void bringIntoRange (FamilyStore& store, const ConnectedController&) const override
    {
        // Delegates to PipitLogic, so the block's range rules are kept in one place.
        PipitLogic::bringIntoRange (blockOf (store));
    }

    const std::vector<CurveRules>& curveRules() const override
    {
        using A = CurveRules::Art;
        // Built on first use and then shared by every call.
        static const std::vector<CurveRules> rules{
            CurveRules::of (DeviceModel::pipit, DeviceModel::pipit, {0, 1, 2, 3, 4}, "2", ModelColours::cyan)
                .named ({"Normal"})
                .pictured ({A::normalLarge, A::softL, A::hardL, A::fixedL, A::customL}, CurveRules::setL)
                .narrowFirstInEnglish (false, true, true)};
        return rules;
    }

    // Byte 50 of the block stays out of presets; the block keeps the keyboard channel from 1, presets from 0.
    int presetCount() const override { return 50; }
    juce::Range<int> presetRange (int valueIndex) const override
    {
        // The channel byte is limited to 0..16, in the presets' 0-based count; every other byte
        // gets the wide -128..256 range.
        return valueIndex == PipitBlock::keyboardChannelByte ? juce::Range<int> (0, 16) : juce::Range<int> (-128, 256);
    }
    std::vector<int> takePreset (const FamilyStore& store) const override
    {
        auto values = Base::takePreset (store);
        // Takes the block's 1-based channel back to 0-based and stops at 0. For example, 1 becomes
        // 0, and 0 also stays 0.
        values[PipitBlock::keyboardChannelByte] = juce::jmax (0, values[PipitBlock::keyboardChannelByte] - 1);
        return values;
    }
    void putPreset (FamilyStore& store, const std::vector<int>& values) const override
    {
        Base::putPreset (store, values);
        // A preset too short to hold the channel keeps whatever the base wrote. Otherwise a preset
        // channel of 3 becomes 4 in the block.
        if ((int)values.size() > PipitBlock::keyboardChannelByte)
            blockOf (store).set (PipitBlock::keyboardChannelByte, values[PipitBlock::keyboardChannelByte] + 1);
    }
};
} // namespace

const FamilyDescriptor& PipitFamily::descriptor()
{
    // One family object, made on first use and shared by every caller.
    static const Family family;
    return family;
}
