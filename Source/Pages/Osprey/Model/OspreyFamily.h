#pragma once

#include "Link/FamilyDescriptor.h"
#include "OspreyBlock.h"

// The Osprey family: its descriptor, and the settings messages built from its store and decoded into it.
namespace OspreyFamily
{
const FamilyDescriptor& descriptor();
SysExBytes write (const OspreyBlock&, int modelByte);
bool decode (const ReceivedMessage&, OspreyBlock&);
} // namespace OspreyFamily
