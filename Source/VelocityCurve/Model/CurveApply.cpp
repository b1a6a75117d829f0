/*
 * Turns the velocity-curve editor's model and preset into device work: a request that reads a
 * curve back, a velocity table sampled from the drawn points, the curve code written into a
 * settings page block, and the SysEx messages that send it. Every function switches on
 * CurveChoice::Model. Model::none, or a preset that curveCode refuses, yields nullopt, an empty
 * result or false. messages calls velocityTable itself, but for the cases that send a settings
 * block it sends the block as it stands, so that block's curve byte is only current if writeToPage
 * has already run on it.
 */
#include "CurveApply.h"

#include "Link/DeviceModel.h"
#include "Link/LinkMessages.h"

namespace
{
using Model = CurveChoice::Model;

// Lets both table sizes, 128 and 256, leave velocityTable as one type.
std::vector<int> toVector (const int* values, size_t count)
{
    return std::vector<int> (values, values + count);
}
} // namespace

int CurveApply::kestrelModelByte (const juce::String& pidText)
{
    // Any product id but the three smaller models' is taken for the larger one.
    const int m = DeviceModel::kestrelModelByte (pidText);
    // DeviceModel yields 0 for any id it does not know, and that 0 is replaced here.
    return m != 0 ? m : 0x3D;
}

// Heron AC and D share one request that carries no model byte. Osprey, Pipit and Kestrel take
// their byte from the product id. Only Model::none gives nullopt.
std::optional<SysExBytes> CurveApply::readRequest (Model model, const juce::String& pidText)
{
    switch (model)
    {
    case Model::wrenB:
        // 0x03 and 0x04 are the same Wren model bytes that messages puts into its table and points
        // messages.
        return LinkMessages::wrenCurveRead (0x03);
    case Model::wrenA:
        return LinkMessages::wrenCurveRead (0x04);
    case Model::heronAC:
    case Model::heronD:
        return LinkMessages::heronCurveRead();
    case Model::midge:
        return LinkMessages::midgeKestrelCurveRead (0x15);
    case Model::midgeTwo:
        return LinkMessages::midgeKestrelCurveRead (0x17);
    case Model::kestrelAC:
    case Model::kestrelD:
        return LinkMessages::midgeKestrelCurveRead (kestrelModelByte (pidText));
    case Model::osprey:
        return LinkMessages::pipitOspreyCurveRead (DeviceModel::ospreyModelByte (pidText));
    case Model::pipit:
        return LinkMessages::pipitOspreyCurveRead (DeviceModel::pipitModelByte (pidText));
    case Model::none:
        break;
    }

    return std::nullopt;
}

// Returns an empty table for any preset other than fixed or custom, or for a model without that
// preset. A fixed preset flattens the points to the first point's stored height before sampling.
std::vector<int> CurveApply::velocityTable (Model model, int preset, const CurvePoints& curve,
                                            const CurvePoints& wrenACurve)
{
    if ((preset != CurveChoice::fixedPreset && preset != CurveChoice::customPreset) ||
        !CurveChoice::hasPreset (model, preset))
        return {};

    const bool second = CurveChoice::usesWrenAGraph (model);
    const auto table = CurveGeometry::sampleTable (
        CurveGeometry::shownPoints (second ? wrenACurve : curve, preset == CurveChoice::fixedPreset));

    if (second)
    {
        const auto velocities = CurveGeometry::velocityTable256 (table);
        return toVector (velocities.data(), velocities.size());
    }

    // Entries 0 to 126 are the same for both branches here. Only Wren B takes its last entry from
    // column 511, while the others use 510.
    const auto velocities = CurveGeometry::velocityTable128 (table, model == Model::wrenB);
    return toVector (velocities.data(), velocities.size());
}

// Returns false when curveCode refuses the pair, or when the model's block pointer is null.
bool CurveApply::writeToPage (Model model, int preset, const PageBlocks& blocks, const CurvePoints& curve)
{
    const int code = CurveChoice::curveCode (model, preset);

    if (code < 0)
        return false;

    // Generic so that one lambda serves every block type. Each type only needs a set(index,
    // value).
    auto write = [code] (auto* block, int index)
    {
        if (block == nullptr)
            return false;

        block->set (index, code);
        return true;
    };

    // The fixed level is the height of the flat line.
    const int level = CurveGeometry::levelOfY (curve.values[1]);

    switch (model)
    {
    case Model::wrenB:
        return write (blocks.wrenB, WrenBBlock::velocityCurveByte);
    case Model::wrenA:
        return write (blocks.wrenA, WrenABlock::velocityCurveByte);
    case Model::heronAC:
    case Model::heronD:
        return write (blocks.heron, HeronBlock::velocityCurveByte);
    case Model::midge:
        return write (blocks.midge, MidgeBlock::velocityCurveByte);
    case Model::midgeTwo:
        return write (blocks.midgeTwo, MidgeTwoBlock::velocityCurveByte);
    case Model::kestrelAC:
    case Model::kestrelD:
        return write (blocks.kestrel, KestrelSettings::velocityCurveByte);
    case Model::osprey:
        // Osprey and Pipit keep the fixed level in their own block byte, next to the curve code,
        // and only when the fixed preset is chosen.
        if (!write (blocks.osprey, OspreyBlock::velocityCurveByte))
            return false;
        if (preset == CurveChoice::fixedPreset)
            blocks.osprey->set (OspreyBlock::velocityLevelByte, level);
        return true;
    case Model::pipit:
        if (!write (blocks.pipit, PipitBlock::velocityCurveByte))
            return false;
        if (preset == CurveChoice::fixedPreset)
            blocks.pipit->set (PipitBlock::velocityLevelByte, level);
        return true;
    case Model::none:
        break;
    }

    return false;
}

// The number of messages varies by model. Wren sends one settings write, followed by a table
// message and a points message when the preset is drawn. Heron and Kestrel send one combined
// message. Osprey and Pipit on the fixed preset send only their settings. Midge sends a curve
// write for custom and the settings block otherwise.
std::vector<SysExBytes> CurveApply::messages (Model model, int preset, const juce::String& pidText,
                                              const PageBlocks& blocks, const CurvePoints& curve,
                                              const CurvePoints& wrenACurve)
{
    const int code = CurveChoice::curveCode (model, preset);

    if (code < 0)
        return {};

    const bool drawn = preset == CurveChoice::fixedPreset || preset == CurveChoice::customPreset;
    const auto table = velocityTable (model, preset, curve, wrenACurve);
    // The stored points go out as they are; the first three presets send zeros in their place.
    const auto points =
        drawn ? (CurveChoice::usesWrenAGraph (model) ? wrenACurve : curve).values : LinkMessages::CurvePointValues{};

    switch (model)
    {
    case Model::wrenB:
    case Model::wrenA:
    {
        const bool b = model == Model::wrenB;

        if (b ? blocks.wrenB == nullptr : blocks.wrenA == nullptr)
            return {};

        std::vector<SysExBytes> out{b ? LinkMessages::wrenBWrite (*blocks.wrenB)
                                      : LinkMessages::wrenAWrite (*blocks.wrenA)};

        if (drawn)
        {
            const int m = b ? 0x03 : 0x04;
            out.push_back (LinkMessages::wrenVelocityTable (m, table));
            out.push_back (LinkMessages::wrenCurvePoints (m, points));
        }

        return out;
    }

    case Model::heronAC:
    case Model::heronD:
        return {LinkMessages::heronCurveWrite (code, points, table)};

    case Model::kestrelAC:
    case Model::kestrelD:
        // Heron's combined message has no model byte; Kestrel's gets one from the product id, with
        // unknown ids mapped to the larger model.
        return {LinkMessages::kestrelCurveWrite (kestrelModelByte (pidText), code, points, table)};

    case Model::osprey:
    {
        const int m = DeviceModel::ospreyModelByte (pidText);

        // The fixed level travels with the settings, sent as the Send button sends them.
        if (preset == CurveChoice::fixedPreset)
            return blocks.osprey != nullptr ? std::vector<SysExBytes>{LinkMessages::ospreyWrite (*blocks.osprey, m)}
                                            : std::vector<SysExBytes>{};

        return {LinkMessages::pipitOspreyCurveWrite (m, code, points, table)};
    }

    case Model::pipit:
    {
        const int m = DeviceModel::pipitModelByte (pidText);

        if (preset == CurveChoice::fixedPreset)
            return blocks.pipit != nullptr ? std::vector<SysExBytes>{LinkMessages::pipitWrite (*blocks.pipit, m)}
                                           : std::vector<SysExBytes>{};

        return {LinkMessages::pipitOspreyCurveWrite (m, code, points, table)};
    }

    case Model::midge:
    case Model::midgeTwo:
    {
        const bool plus = model == Model::midgeTwo;

        // The curve write carries the points and table but not the code. Every other Midge preset
        // goes out through the settings block instead.
        if (preset == CurveChoice::customPreset)
            return {LinkMessages::midgeCurveWrite (plus ? 0x17 : 0x15, points, table)};

        if (plus)
            return blocks.midgeTwo != nullptr
                       ? std::vector<SysExBytes>{LinkMessages::midgeTwoCurveSettings (*blocks.midgeTwo)}
                       : std::vector<SysExBytes>{};

        return blocks.midge != nullptr ? std::vector<SysExBytes>{LinkMessages::midgeCurveSettings (*blocks.midge)}
                                       : std::vector<SysExBytes>{};
    }

    case Model::none:
        break;
    }

    return {};
}
