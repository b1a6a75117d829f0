#pragma once

#include "public/utils/DeviceParameterBlock.h"

// The Midge+ settings: 1 velocity curve, 11-26 pad notes; 83, 88 and 93 are kept one higher than the controller
// receives them.
struct MidgeTwoBlock : DeviceParameterBlock<101>
{
    static constexpr int velocityCurveByte = 1;
};
