/*
 * Turns a choice in the velocity-curve window into what reaches the controller, finding the
 * model's family through Families::ofModel and its store through SettingsStores. writeToPage
 * stores the preset's code, and messages then reads that store for the family's settings message,
 * so the write must come first. Both return nothing for a preset the model lacks or for a missing
 * family or store.
 */
#include "CurveApply.h"

#include "Link/FamilyDescriptor.h"

namespace
{
using Model = CurveChoice::Model;

std::vector<int> toVector (const int* values, size_t count)
{
    return std::vector<int> (values, values + count);
}
} // namespace

std::optional<SysExBytes> CurveApply::readRequest (Model model, const juce::String& pidText)
{
    const int id = CurveChoice::modelIdOf (model);
    // Only models with rules get a request, and the family then decides whether it has one.
    auto* family = CurveChoice::rulesOf (model) != nullptr ? Families::ofModel (id) : nullptr;
    return family != nullptr ? family->curveReadRequest (id, pidText) : std::nullopt;
}

std::vector<int> CurveApply::velocityTable (Model model, int preset, const CurvePoints& curve,
                                            const CurvePoints& wrenACurve)
{
    if ((preset != CurveChoice::fixedPreset && preset != CurveChoice::customPreset) ||
        !CurveChoice::hasPreset (model, preset))
        return {};

    // Models on the second graph sample the Wren A curve into 256 entries; the others sample the
    // first curve into 128 entries.
    const bool second = CurveChoice::usesWrenAGraph (model);
    const auto table = CurveGeometry::sampleTable (
        CurveGeometry::shownPoints (second ? wrenACurve : curve, preset == CurveChoice::fixedPreset));

    if (second)
    {
        const auto velocities = CurveGeometry::velocityTable256 (table);
        return toVector (velocities.data(), velocities.size());
    }

    // rulesOf is not null here, since hasPreset is true only where the model has rules.
    const auto velocities = CurveGeometry::velocityTable128 (table, CurveChoice::rulesOf (model)->lastFromFinalColumn);
    return toVector (velocities.data(), velocities.size());
}

bool CurveApply::writeToPage (Model model, int preset, SettingsStores& stores, const CurvePoints& curve)
{
    const int code = CurveChoice::curveCode (model, preset);
    const int id = CurveChoice::modelIdOf (model);
    auto* family = Families::ofModel (id);
    auto* store = stores.of (CurveChoice::storeModelOf (model));

    // A code of -1 marks a preset the model does not have, so nothing is stored.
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
    auto* store = stores.of (CurveChoice::storeModelOf (model));

    if (code < 0 || family == nullptr || store == nullptr)
        return {};

    CurveWrite write;
    write.modelId = id;
    write.code = code;
    write.fixed = preset == CurveChoice::fixedPreset;
    write.custom = preset == CurveChoice::customPreset;
    write.pidText = pidText;
    // The family's settings message where it carries the curve choice.
    write.settings = family->curveSettings (*store, pidText);
    // The table is empty unless the preset is fixed or custom.
    write.table = velocityTable (model, preset, curve, wrenACurve);
    // The stored points go out as they are; the first three presets send zeros in their place.
    if (write.fixed || write.custom)
        write.points = (CurveChoice::usesWrenAGraph (model) ? wrenACurve : curve).values;

    // The family turns the write into its messages and decides their order.
    return family->curveWrites (write);
}
