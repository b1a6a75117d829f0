#pragma once

#include "public/utils/DeviceParameterBlock.h"

// The Osprey settings: bytes 0-120 travel to the controller and back, 121-124 are never used. Byte 5 holds 5 where
// the controller uses 1, byte 74 is the velocity curve, byte 120 the fixed velocity level (signed).
struct OspreyBlock : DeviceParameterBlock<125>
{
    static constexpr int sentBytes = 121;
    static constexpr int velocityCurveByte = 74;
    static constexpr int velocityLevelByte = 120;
};
