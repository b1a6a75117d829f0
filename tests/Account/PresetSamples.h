#pragma once

#include "Account/Model/PresetValues.h"
#include "Link/DeviceModel.h"
#include "Link/FamilyStore.h"
#include "Pages/Pipit/Model/PipitBlock.h"

#include <vector>

// A preset of the model whose values differ from position to position and lie in their fields.
inline std::vector<int> samplePreset (int modelId, int seed = 0)
{
    std::vector<int> values;
    for (int i = 0; i < PresetValues::count (modelId); ++i)
    {
        const bool small = (modelId == DeviceModel::pipit && i == 30) || (modelId == DeviceModel::kestrel && i < 5);
        values.push_back ((i * 37 + modelId + seed) % (small ? 16 : 128));
    }
    return values;
}
