#pragma once

#include "Link/FamilyDescriptor.h"
#include "MidgeBlock.h"

// The Midge family: its descriptor, and the settings messages built from its store and decoded into it.
namespace MidgeFamily
{
const FamilyDescriptor& descriptor();
// Whole dump size, F0 and F7 included.
constexpr size_t dumpSize = 110;
SysExBytes write (const MidgeBlock&);
// The shorter settings message of the velocity-curve window: the first curve, without the last parameters.
SysExBytes curveSettings (const MidgeBlock&);
bool decode (const ReceivedMessage&, MidgeBlock&);
} // namespace MidgeFamily
