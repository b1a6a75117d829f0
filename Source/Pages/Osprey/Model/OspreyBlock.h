#pragma once

#include "public/utils/DeviceParameterBlock.h"

// The Osprey settings; byte 5 holds 5 where the controller uses 1, byte 120 is the fixed velocity level (signed).
struct OspreyBlock : DeviceParameterBlock<121>
{
    static constexpr int velocityLevelByte = 120;
};
