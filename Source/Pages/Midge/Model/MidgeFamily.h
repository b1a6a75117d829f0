#pragma once

#include "Link/FamilyDescriptor.h"
#include "Link/MidgeSettings.h"
#include "MidgeBlock.h"

// The Midge family: its descriptor, and the settings messages built from its store and decoded into it.
// Block bytes 0 and 1 lead the payload, 2-26 stand from its byte 76; 9, 14 and 19 are kept one higher.
struct MidgeFamily : MidgeSettings<MidgeBlock, 0x15, 2, 76, 9, 14, 19>
{
    static const FamilyDescriptor& descriptor();
};
