#pragma once

#include "Link/FamilyDescriptor.h"
#include "MidgeTwoBlock.h"

// The MidgeTwo family: its descriptor, and the settings messages built from its store and decoded into it.
namespace MidgeTwoFamily
{
const FamilyDescriptor& descriptor();
// Whole dump size, F0 and F7 included.
constexpr size_t dumpSize = 110;
SysExBytes write (const MidgeTwoBlock&);
// The shorter settings message of the velocity-curve window: the first curve, without the last parameters.
SysExBytes curveSettings (const MidgeTwoBlock&);
bool decode (const ReceivedMessage&, MidgeTwoBlock&);
} // namespace MidgeTwoFamily
