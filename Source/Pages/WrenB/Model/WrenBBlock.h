#pragma once

#include "public/utils/DeviceParameterBlock.h"

// The Wren B settings: bytes 0-57 are used by the page; 15, 20 and 25 are the transport type bytes (1 CC, 2 MMC).
struct WrenBBlock : DeviceParameterBlock<60>
{
    static constexpr std::array<int, 3> transportTypeBytes{15, 20, 25};
    static constexpr int velocityCurveByte = 45;
};
