#pragma once

#include "public/utils/DeviceParameterBlock.h"

// The Pipit settings: 0-44 travel to the controller; 30 is kept one higher (1-based), 31 is the velocity curve, 32 the
// fixed velocity level (signed).
struct PipitBlock : DeviceParameterBlock<51>
{
    static constexpr int sentBytes = 45;
    static constexpr int keyboardChannelByte = 30;
    static constexpr int velocityCurveByte = 31;
    static constexpr int velocityLevelByte = 32;
};
