#include "Osprey_MainControl.h"

#include "Pages/Common/Model/PageBlocks.h"

Osprey_MainControl::Osprey_MainControl (PageContext& contextToUse) : EditorPage (contextToUse) {}

Osprey_MainControl::~Osprey_MainControl() = default;

void Osprey_MainControl::paint (juce::Graphics&) {}

void Osprey_MainControl::resized() {}

void Osprey_MainControl::exposeBlock (PageBlocks& blocks)
{
    blocks.osprey = &block;
}
