#pragma once

#include "Pages/Heron/Model/HeronBlock.h"
#include "Pages/Ibis/Model/IbisBlock.h"
#include "Pages/Kestrel/Model/KestrelSettings.h"
#include "Pages/Midge/Model/MidgeBlock.h"
#include "Pages/MidgeTwo/Model/MidgeTwoBlock.h"
#include "Pages/Osprey/Model/OspreyBlock.h"
#include "Pages/Pipit/Model/PipitBlock.h"
#include "Pages/WrenA/Model/WrenABlock.h"
#include "Pages/WrenB/Model/WrenBBlock.h"

// The pages' settings stores that the link fills and sends; null while that page does not exist.
struct PageBlocks
{
    WrenBBlock* wrenB = nullptr;
    WrenABlock* wrenA = nullptr;
    HeronBlock* heron = nullptr;
    IbisBlock* ibis = nullptr;
    MidgeBlock* midge = nullptr;
    MidgeTwoBlock* midgeTwo = nullptr;
    KestrelSettings* kestrel = nullptr;
    OspreyBlock* osprey = nullptr;
    PipitBlock* pipit = nullptr;
};
