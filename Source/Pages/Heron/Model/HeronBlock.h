#pragma once

#include "public/utils/DeviceParameterBlock.h"

// The Heron settings as 48 four-byte records: 0-3 keyboard (stored from 1), 32-34 X knob,
// 64 transport mode (1 MCU, 2 HUI, 3 CC) and six transport records, knobs from 96, wheels from 128,
// pedals at 160 and 164. The fixed velocity level lives beside the block and comes only with a dump.
struct HeronBlock : DeviceParameterBlock<192>
{
    static constexpr int transportModeByte = 64;
    static constexpr int velocityCurveByte = 3;

    int fixedVelocityLevel = 0; // defined before the first dump, so a flat curve never reads garbage
};
