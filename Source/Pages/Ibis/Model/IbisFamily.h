#pragma once

#include "Link/FamilyDescriptor.h"
#include "IbisBlock.h"

// The Ibis family: its descriptor, and the settings messages built from its store and decoded into it.
namespace IbisFamily
{
const FamilyDescriptor& descriptor();
// Whole dump size, F0 and F7 included.
constexpr size_t dumpSize = 588;
SysExBytes write (const IbisBlock&);
bool decode (const ReceivedMessage&, IbisBlock&);
} // namespace IbisFamily
