#pragma once

#include "public/utils/DeviceParameterBlock.h"

// The Wren A settings: 0 velocity curve, 11-76 pads, 77/81/85 transport mode bytes choosing 78/140, 82/141, 86/142, 120
// auto shutdown.
struct WrenABlock : DeviceParameterBlock<145>
{
    static constexpr int velocityCurveByte = 0;
    static constexpr int autoShutdownByte = 120;
    static constexpr std::array<int, 3> transportModeBytes{77, 81, 85};
};
