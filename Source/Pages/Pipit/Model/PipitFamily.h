#pragma once

#include "Link/FamilyDescriptor.h"
#include "PipitBlock.h"

// The Pipit family: its descriptor, and the settings messages built from its store and decoded into it.
namespace PipitFamily
{
const FamilyDescriptor& descriptor();
SysExBytes write (const PipitBlock&, int modelByte);
bool decode (const ReceivedMessage&, PipitBlock&);
} // namespace PipitFamily
