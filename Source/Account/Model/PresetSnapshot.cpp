#include "PresetSnapshot.h"

#include "Account/Model/PresetValues.h"
#include "Link/DeviceModel.h"

namespace
{
// Fields whose 0 the page shows and sends as 1: a page holding 1 there still matches a preset's 0.
bool isZeroShownAsOne (int modelId, int index)
{
    return (modelId == DeviceModel::wrenA && (index == 1 || index == 120)) ||
           (modelId == DeviceModel::kestrel && index == 11);
}

constexpr int kestrelSceneStart = 10;
constexpr int kestrelFactorySceneBytes = 46;
} // namespace

int PresetSnapshot::regionOf (int modelId)
{
    return DeviceModel::isHeron (modelId) ? DeviceModel::heronA : modelId;
}

void PresetSnapshot::record (int modelId, const std::vector<int>& values)
{
    auto& region = regions[regionOf (modelId)];
    region.assign ((size_t)PresetValues::count (modelId), 0);
    for (size_t i = 0; i < values.size() && i < region.size(); ++i)
        region[i] = (juce::uint8) (values[i] & 0xff);
}

bool PresetSnapshot::differs (int modelId, const std::vector<int>& pageValues) const
{
    const int n = PresetValues::count (modelId);
    if (n == 0 || (int)pageValues.size() != n)
        return false;

    const auto found = regions.find (regionOf (modelId));
    auto snapshotAt = [&] (int i) -> int { return found == regions.end() ? 0 : found->second[(size_t)i]; };

    int compared = n;
    // While a factory scene is shown, only the globals and the scene buffer's first bytes belong to it.
    if (modelId == DeviceModel::kestrel)
    {
        const int scene = pageValues[(size_t)kestrelSceneStart];
        if (scene >= 1 && scene <= 10)
            compared = kestrelSceneStart + kestrelFactorySceneBytes;
    }

    for (int i = 0; i < compared; ++i)
    {
        const int page = pageValues[(size_t)i] & 0xff;
        const int kept = snapshotAt (i);
        if (page == kept || (kept == 0 && page == 1 && isZeroShownAsOne (modelId, i)))
            continue;
        return true;
    }
    return false;
}
