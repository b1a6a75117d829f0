#include "CurveApply.h"

#include "Link/DeviceModel.h"
#include "Link/FamilyDescriptor.h"
#include "Link/LinkMessages.h"

namespace
{
using Model = CurveChoice::Model;

std::vector<int> toVector (const int* values, size_t count)
{
    return std::vector<int> (values, values + count);
}
} // namespace

int CurveApply::kestrelModelByte (const juce::String& pidText)
{
    // Any product id but the three smaller models' is taken for the larger one.
    const int m = DeviceModel::kestrelModelByte (pidText);
    return m != 0 ? m : 0x3D;
}

std::optional<SysExBytes> CurveApply::readRequest (Model model, const juce::String& pidText)
{
    switch (model)
    {
    case Model::wrenB:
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

    const auto velocities = CurveGeometry::velocityTable128 (table, model == Model::wrenB);
    return toVector (velocities.data(), velocities.size());
}

bool CurveApply::writeToPage (Model model, int preset, SettingsStores& stores, const CurvePoints& curve)
{
    const int code = CurveChoice::curveCode (model, preset);
    const int id = CurveChoice::modelIdOf (model);
    auto* family = Families::ofModel (id);
    auto* store = stores.of (id);

    if (code < 0 || family == nullptr || store == nullptr)
        return false;

    // The fixed level is the height of the flat line.
    family->writeCurve (*store, code, preset == CurveChoice::fixedPreset, CurveGeometry::levelOfY (curve.values[1]));
    return true;
}

std::vector<SysExBytes> CurveApply::messages (Model model, int preset, const juce::String& pidText,
                                              SettingsStores& stores, const CurvePoints& curve,
                                              const CurvePoints& wrenACurve)
{
    const int code = CurveChoice::curveCode (model, preset);
    const int id = CurveChoice::modelIdOf (model);
    auto* family = Families::ofModel (id);
    auto* store = stores.of (id);

    if (code < 0 || family == nullptr || store == nullptr)
        return {};

    // The family's settings message where it carries the curve choice.
    const auto settings = family->curveSettings (*store, pidText);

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
        auto out = settings;

        if (drawn)
        {
            const int m = model == Model::wrenB ? 0x03 : 0x04;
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
        return {LinkMessages::kestrelCurveWrite (kestrelModelByte (pidText), code, points, table)};

    case Model::osprey:
    {
        const int m = DeviceModel::ospreyModelByte (pidText);

        // The fixed level travels with the settings, sent as the Send button sends them.
        if (preset == CurveChoice::fixedPreset)
            return settings;

        return {LinkMessages::pipitOspreyCurveWrite (m, code, points, table)};
    }

    case Model::pipit:
    {
        const int m = DeviceModel::pipitModelByte (pidText);

        if (preset == CurveChoice::fixedPreset)
            return settings;

        return {LinkMessages::pipitOspreyCurveWrite (m, code, points, table)};
    }

    case Model::midge:
    case Model::midgeTwo:
    {
        if (preset == CurveChoice::customPreset)
            return {LinkMessages::midgeCurveWrite (model == Model::midgeTwo ? 0x17 : 0x15, points, table)};

        return settings;
    }

    case Model::none:
        break;
    }

    return {};
}
