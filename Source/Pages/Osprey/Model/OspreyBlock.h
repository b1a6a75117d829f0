#pragma once

#include "public/utils/DeviceParameterBlock.h"

// The Osprey settings; byte 5 holds 5 where the controller uses 1, byte 74 is the velocity curve, byte 120 the
// fixed velocity level (signed).
struct OspreyBlock : DeviceParameterBlock<121>
{
    static constexpr int velocityCurveByte = 74;
    static constexpr int velocityLevelByte = 120;
};
