#pragma once

#include "DeviceModel.h"
#include "FamilyDescriptor.h"
#include "LinkMessages.h"

// A family whose store is one parameter block and whose presets are its first bytes, as they are.
// Its one settings reply, if it has one, is a dump read by one decoder.
template <typename Block> class BlockFamily : public FamilyDescriptor
{
public:
    using Decoder = bool (*) (const ReceivedMessage&, Block&);

    BlockFamily (std::vector<ModelRow> rows, std::vector<FamilyReply> replies = {}, Decoder dumpDecoder = nullptr)
        : FamilyDescriptor (std::move (rows), std::move (replies)), decoder (dumpDecoder)
    {
    }

    static Block& blockOf (FamilyStore& store) { return StoreOf<Block>::blockOf (store); }
    static const Block& blockOf (const FamilyStore& store) { return StoreOf<Block>::blockOf (store); }

    std::unique_ptr<FamilyStore> makeStore() const override { return std::make_unique<StoreOf<Block>>(); }

    bool decode (int, const ReceivedMessage& m, FamilyStore& store) const override
    {
        return decoder != nullptr && decoder (m, blockOf (store));
    }

    int presetCount() const override { return Block::size; }

    std::vector<int> takePreset (const FamilyStore& store) const override
    {
        const auto& block = blockOf (store);
        std::vector<int> values;
        for (int i = 0; i < presetCount(); ++i)
            values.push_back (block.get (i));
        return values;
    }

    // Values below 0 are stored as their byte, so a signed value written out reads back.
    void putPreset (FamilyStore& store, const std::vector<int>& values) const override
    {
        auto& block = blockOf (store);
        for (int i = 0; i < (int)values.size(); ++i)
            block.set (i, (juce::uint8) (values[(size_t)i] & 0xff));
    }

private:
    const Decoder decoder;
};

// A block family whose presets keep negative values: a byte from 0x80 on is written as its signed value.
template <typename Block> class SignedBlockFamily : public BlockFamily<Block>
{
public:
    using BlockFamily<Block>::BlockFamily;

    int writtenForm (int /*valueIndex*/, int value) const override
    {
        return value < 0x80 ? value : (int)(juce::int8) (juce::uint8)value;
    }
};

// A signed block family sent as one settings message, whose velocity curve is one byte of the block:
// the window's code goes there as it is.
template <typename Block, SysExBytes (*write) (const Block&)> class CurveByteFamily : public SignedBlockFamily<Block>
{
public:
    using SignedBlockFamily<Block>::SignedBlockFamily;
    using BlockFamily<Block>::blockOf;

    std::vector<SysExBytes> settingsWrites (FamilyStore& store, const juce::String&) const override
    {
        return {write (blockOf (store))};
    }
    int storedCurveCode (const FamilyStore& store) const override
    {
        return blockOf (store).get (Block::velocityCurveByte);
    }
    void writeCurve (FamilyStore& store, int code, bool, int) const override
    {
        blockOf (store).set (Block::velocityCurveByte, code);
    }
};

// A curve-byte family whose window sends its settings message, and for a drawn curve the velocity table
// and the points after it, to the curve's model byte.
template <typename Block, SysExBytes (*write) (const Block&), int curveModelByte>
class SettingsCurveFamily : public CurveByteFamily<Block, write>
{
public:
    using CurveByteFamily<Block, write>::CurveByteFamily;
    using BlockFamily<Block>::blockOf;

    std::vector<SysExBytes> curveSettings (const FamilyStore& store, const juce::String&) const override
    {
        return {write (blockOf (store))};
    }
    std::optional<SysExBytes> curveReadRequest (int, const juce::String&) const override
    {
        return LinkMessages::wrenCurveRead (curveModelByte);
    }
    std::vector<SysExBytes> curveWrites (const CurveWrite& w) const override
    {
        auto out = w.settings;
        if (w.fixed || w.custom)
        {
            out.push_back (LinkMessages::wrenVelocityTable (curveModelByte, w.table));
            out.push_back (LinkMessages::wrenCurvePoints (curveModelByte, w.points));
        }
        return out;
    }
};

// A curve-byte family read by one request to its model's byte, whose curve choice goes out in a
// settings message of its own (the curve message alone does not carry it). Its curve is linear or drawn.
// `intoRange` brings its block into range wherever values are loaded.
template <typename Block, SysExBytes (*write) (const Block&), SysExBytes (*curveMessage) (const Block&), int modelId,
          void (*intoRange) (Block&)>
class CurveMessageFamily : public CurveByteFamily<Block, write>
{
public:
    using CurveByteFamily<Block, write>::CurveByteFamily;
    using BlockFamily<Block>::blockOf;

    void bringIntoRange (FamilyStore& store, const ConnectedController&) const override { intoRange (blockOf (store)); }

    std::vector<SysExBytes> readRequests (int, const juce::String& pidText) const override
    {
        return {LinkMessages::midgeReadRequest (DeviceModel::writeModelByte (modelId, pidText))};
    }
    std::vector<SysExBytes> curveSettings (const FamilyStore& store, const juce::String&) const override
    {
        return {curveMessage (blockOf (store))};
    }
    std::optional<SysExBytes> curveReadRequest (int, const juce::String& pidText) const override
    {
        return LinkMessages::midgeKestrelCurveRead (DeviceModel::writeModelByte (modelId, pidText));
    }
    const std::vector<CurveRules>& curveRules() const override
    {
        static const std::vector<CurveRules> rules{
            CurveRules::of (modelId, modelId, {0, -1, -1, -1, 1}, "2", ModelColours::ember)
                .onSecondGraph()
                .withCustomSecond()};
        return rules;
    }
    // A drawn curve goes out alone; a chosen one in the settings message that carries it.
    std::vector<SysExBytes> curveWrites (const CurveWrite& w) const override
    {
        if (w.custom)
            return {
                LinkMessages::midgeCurveWrite (DeviceModel::writeModelByte (modelId, w.pidText), w.points, w.table)};
        return w.settings;
    }
};

// A block family sent as one settings message to the model byte of its product id, whose velocity curve
// and fixed level are bytes of the block; its curve replies bring the curve's points.
template <typename Block, SysExBytes (*write) (const Block&, int modelByte), int (*modelByteOf) (const juce::String&),
          bool (*decodeCurveReply) (const ReceivedMessage&, int fixedLevel, CurvePoints&)>
class LevelCurveFamily : public BlockFamily<Block>
{
public:
    using BlockFamily<Block>::BlockFamily;
    using BlockFamily<Block>::blockOf;

    std::vector<SysExBytes> settingsWrites (FamilyStore& store, const juce::String& pidText) const override
    {
        return {write (blockOf (store), modelByteOf (pidText))};
    }
    std::vector<SysExBytes> readRequests (int, const juce::String& pidText) const override
    {
        return {LinkMessages::pipitOspreyReadRequest (modelByteOf (pidText))};
    }
    bool decodeCurve (const ReceivedMessage& m, FamilyStore& store, CurvePoints& curve) const override
    {
        return decodeCurveReply (m, blockOf (store).getSigned (Block::velocityLevelByte), curve);
    }
    int storedCurveCode (const FamilyStore& store) const override
    {
        return blockOf (store).get (Block::velocityCurveByte);
    }
    void writeCurve (FamilyStore& store, int code, bool fixed, int level) const override
    {
        blockOf (store).set (Block::velocityCurveByte, code);
        if (fixed)
            blockOf (store).set (Block::velocityLevelByte, level);
    }
    // The fixed level travels with the settings, sent as the Send button sends them.
    std::vector<SysExBytes> curveSettings (const FamilyStore& store, const juce::String& pidText) const override
    {
        return {write (blockOf (store), modelByteOf (pidText))};
    }
    std::optional<SysExBytes> curveReadRequest (int, const juce::String& pidText) const override
    {
        return LinkMessages::pipitOspreyCurveRead (modelByteOf (pidText));
    }
    std::vector<SysExBytes> curveWrites (const CurveWrite& w) const override
    {
        if (w.fixed)
            return w.settings;
        return {LinkMessages::pipitOspreyCurveWrite (modelByteOf (w.pidText), w.code, w.points, w.table)};
    }
};
