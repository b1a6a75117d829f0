#pragma once

#include "Link/FamilyDescriptor.h"
#include "Link/SettingsDumpDecoder.h"
#include "Link/SysExFraming.h"
#include "Pages/Common/Model/RowBinding.h"

#include <array>

// A controller family the program does not ship, registered by the tests that use it: two models over
// one small block (and one model byte), written as one message and read back as one dump. Its messages carry the
// manufacturer id kept for non-commercial use, 7D; its model ids lie past the shipped ones.
//   write:   F0 7D 01 <model> 01 <12 bytes> F7
//   read:    F0 7D 01 <model> 02 F7
//   dump:    F0 7D 01 <model> 03 <12 bytes> F7
//   curve:   F0 7D 01 <model> 04 <code> F7, read with F0 7D 01 <model> 05 F7
namespace KitFamily
{
constexpr int kitA = 40, kitB = 41;
constexpr int blockSize = 12;
constexpr size_t dumpSize = 6 + blockSize;

struct Block final : PageKit::RowBlock
{
    std::array<int, blockSize> bytes{};
    bool recordEditable = true;

    int byteAt (int index) const override
    {
        return juce::isPositiveAndBelow (index, blockSize) ? bytes[(size_t)index] : 0;
    }
    void setByte (int index, int value) override
    {
        if (juce::isPositiveAndBelow (index, blockSize))
            bytes[(size_t)index] = value;
    }
    // The record lies at bytes 8 to 11.
    int recordIndex (int recordByte) const override { return recordEditable ? 8 + recordByte : -1; }
};

inline SysExBytes message (int modelByte, juce::uint8 kind, const Block* block = nullptr)
{
    std::vector<juce::uint8> payload{0x7D, 0x01, (juce::uint8)modelByte, kind};
    if (block != nullptr)
        for (auto b : block->bytes)
            payload.push_back ((juce::uint8)b);
    return SysExFraming::frame (payload);
}

// clang-format off
inline std::vector<ModelRow> modelRows()
{
    using F = DeviceModel::Family;
    using G = ModelRow::Gate;
    return {
        {kitA, "Kit A", nullptr, F::none, 0x01, 0x00, "KitA", ".KitA", "KitA", "Kit A",
         true, G::none, G::none, false, false, false, false,
         {0xff102030, 0xff102031, 0xff102032, 0xff102033, 0xff102034}, {"KitA", "0x7D01", "0x7D00"},
         {}, {{nullptr, "device_KitA"}}, {{"Kit A MIDI", true, true, nullptr}}},
        {kitB, "Kit B", nullptr, F::none, 0x01, 0x00, "KitB", ".KitB", "KitB", "Kit B",
         true, G::none, G::none, false, false, false, false,
         {0xff203040, 0xff203041, 0xff203042, 0xff203043, 0xff203044}, {"KitB", "0x7D02", "0x7D00"},
         {}, {{nullptr, "device_KitB"}}, {{"Kit B MIDI", true, true, nullptr}}},
    };
}
// clang-format on

constexpr FamilyReply settingsReplies[] = {
    {LinkReply::pipitConfirm, FamilyReply::Handling::dump, {ReplyChecks::at (1, "7D 01"), ReplyChecks::at (4, "03")}}};

class Descriptor final : public FamilyDescriptor
{
public:
    Descriptor() : FamilyDescriptor (modelRows(), repliesOf (settingsReplies)) {}

    static Block& blockOf (FamilyStore& store) { return dynamic_cast<StoreOf<Block>&> (store).block; }
    static const Block& blockOf (const FamilyStore& store) { return dynamic_cast<const StoreOf<Block>&> (store).block; }

    std::unique_ptr<FamilyStore> makeStore() const override { return std::make_unique<StoreOf<Block>>(); }

    std::vector<SysExBytes> settingsWrites (FamilyStore& store, const juce::String& pidText) const override
    {
        return {message (DeviceModel::writeModelByte (kitA, pidText), 0x01, &blockOf (store))};
    }
    std::vector<SysExBytes> readRequests (int modelId, const juce::String&) const override
    {
        return {message (DeviceModel::writeModelByte (modelId, {}), 0x02)};
    }

    bool decode (int, const ReceivedMessage& m, FamilyStore& store) const override
    {
        if (m.length() != dumpSize)
            return false;
        const SettingsDumpDecoder::Checked p{m};
        auto& block = blockOf (store);
        for (int i = 0; i < blockSize; ++i)
            block.bytes[(size_t)i] = p (5 + i);
        return true;
    }

    int presetCount() const override { return blockSize; }
    std::vector<int> takePreset (const FamilyStore& store) const override
    {
        const auto& bytes = blockOf (store).bytes;
        return {bytes.begin(), bytes.end()};
    }
    void putPreset (FamilyStore& store, const std::vector<int>& values) const override
    {
        for (size_t i = 0; i < values.size() && i < (size_t)blockSize; ++i)
            blockOf (store).bytes[i] = values[i];
    }

    // Its velocity curve: the code at byte 7, read with kind 05 and written with kind 04 and the code.
    int storedCurveCode (const FamilyStore& store) const override { return blockOf (store).bytes[curveByte]; }
    void writeCurve (FamilyStore& store, int code, bool, int) const override
    {
        blockOf (store).bytes[curveByte] = code;
    }
    const std::vector<CurveRules>& curveRules() const override
    {
        static const std::vector<CurveRules> rules{CurveRules::of (kitA, kitB, {9, 8, 7, -1, -1}, "2", 0xff102030)
                                                       .named ({"Even", nullptr, "Steep"})
                                                       .onSecondGraph()};
        return rules;
    }
    std::optional<SysExBytes> curveReadRequest (int modelId, const juce::String&) const override
    {
        return message (DeviceModel::writeModelByte (modelId, {}), 0x05);
    }
    std::vector<SysExBytes> curveWrites (const CurveWrite& w) const override
    {
        auto m = message (DeviceModel::writeModelByte (w.modelId, {}), 0x04);
        m.insert (m.end() - 1, (juce::uint8)w.code);
        return {m};
    }
    static constexpr size_t curveByte = 7;
};

inline const Descriptor& descriptor()
{
    static const Descriptor family;
    return family;
}
} // namespace KitFamily
