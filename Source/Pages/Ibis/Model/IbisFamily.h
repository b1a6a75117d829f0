#pragma once

#include "Link/FamilyDescriptor.h"
#include "IbisBlock.h"

// The Ibis family: its descriptor, and the settings messages built from its store and decoded into it.
namespace IbisFamily
{
const FamilyDescriptor& descriptor();
SysExBytes write (const IbisBlock&);
bool decode (const ReceivedMessage&, IbisBlock&);
} // namespace IbisFamily
