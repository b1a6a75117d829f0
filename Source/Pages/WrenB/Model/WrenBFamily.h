#pragma once

#include "Link/FamilyDescriptor.h"
#include "WrenBBlock.h"

// The WrenB family: its descriptor, and the settings messages built from its store and decoded into it.
namespace WrenBFamily
{
const FamilyDescriptor& descriptor();
SysExBytes write (const WrenBBlock&);
bool decode (const ReceivedMessage&, WrenBBlock&);
// The transport command as the block keeps it: an MMC command number 1, 2, 4, 5 or 6, the same form a
// Send and a preset file carry; anything else on the wire reads as 1.
int commandFromWire (int value) noexcept;
} // namespace WrenBFamily
