#pragma once

#include "public/utils/DeviceParameterBlock.h"

// The Midge settings: 1 velocity curve; 9, 14 and 19 are kept one higher than the controller receives them.
struct MidgeBlock : DeviceParameterBlock<27>
{
    static constexpr int velocityCurveByte = 1;
};
