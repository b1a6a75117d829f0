#pragma once

#include "Link/FamilyDescriptor.h"
#include "HeronBlock.h"

// The Heron family: its descriptor, and the settings messages built from its store and decoded into it.
namespace HeronFamily
{
const FamilyDescriptor& descriptor();
SysExBytes write (const HeronBlock&);
bool decode (const ReceivedMessage&, HeronBlock&);
} // namespace HeronFamily
