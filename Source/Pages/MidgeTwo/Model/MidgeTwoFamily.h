#pragma once

#include "Link/FamilyDescriptor.h"
#include "Link/MidgeSettings.h"
#include "MidgeTwoBlock.h"

// The MidgeTwo family: its descriptor, and the settings messages built from its store and decoded into it.
// The block is the payload as it stands; 83, 88 and 93 are kept one higher.
struct MidgeTwoFamily : MidgeSettings<MidgeTwoBlock, 0x17, MidgeTwoBlock::size, 0, 83, 88, 93>
{
    static const FamilyDescriptor& descriptor();
};
