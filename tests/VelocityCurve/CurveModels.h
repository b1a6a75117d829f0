#pragma once

#include "Curves/CurveChoice.h"
#include "Link/DeviceModel.h"

// The window's models of the shipped controllers: the first device selector id of each model's rules,
// and the product id the larger Kestrel's serve alone.
namespace M
{
using Model = CurveChoice::Model;
constexpr Model none{}, wrenB{DeviceModel::wrenB}, wrenA{DeviceModel::wrenA}, heronAC{DeviceModel::heronA},
    heronD{DeviceModel::heronD}, midge{DeviceModel::midge}, midgeTwo{DeviceModel::midgeTwo},
    kestrelAC{DeviceModel::kestrel}, kestrelD{DeviceModel::kestrel, "6dbd"}, osprey{DeviceModel::osprey},
    pipit{DeviceModel::pipit};
} // namespace M
