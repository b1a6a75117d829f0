#pragma once

#include "public/utils/DeviceParameterBlock.h"

// The Ibis settings: 8 fader records, 9 knob records, 85 six-byte control records from 68, the global channel at 578.
struct IbisBlock : DeviceParameterBlock<579>
{
    static constexpr int faderTouchFirst = 530;
    static constexpr int faderTouchLast = 572;
    static constexpr int globalChannelByte = 578;
};
