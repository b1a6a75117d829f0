#pragma once

#include "Link/FamilyDescriptor.h"
#include "PipitBlock.h"

// The Pipit family: its descriptor, and the settings messages built from its store and decoded into it.
namespace PipitFamily
{
const FamilyDescriptor& descriptor();
// Whole dump size, F0 and F7 included.
constexpr size_t dumpSize = 54;
SysExBytes write (const PipitBlock&, int modelByte);
bool decode (const ReceivedMessage&, PipitBlock&);
} // namespace PipitFamily
