#pragma once

#include "Link/FamilyDescriptor.h"
#include "WrenABlock.h"

// The WrenA family: its descriptor, and the settings messages built from its store and decoded into it.
namespace WrenAFamily
{
const FamilyDescriptor& descriptor();
SysExBytes write (const WrenABlock&);
SysExBytes shutdownWrite (const WrenABlock&);
bool decode (const ReceivedMessage&, WrenABlock&);
bool decodeShutdown (const ReceivedMessage&, WrenABlock&);
} // namespace WrenAFamily
