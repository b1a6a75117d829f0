#pragma once

#include "Link/FamilyDescriptor.h"
#include "WrenABlock.h"

// The WrenA family: its descriptor, and the settings messages built from its store and decoded into it.
namespace WrenAFamily
{
const FamilyDescriptor& descriptor();
// Whole message sizes, F0 and F7 included.
constexpr size_t dumpSize = 123;
constexpr size_t shutdownSize = 14;
SysExBytes write (const WrenABlock&);
SysExBytes shutdownWrite (const WrenABlock&);
bool decode (const ReceivedMessage&, WrenABlock&);
bool decodeShutdown (const ReceivedMessage&, WrenABlock&);
} // namespace WrenAFamily
