#include "Midge_MainControl.h"

#include "Pages/Common/Model/PageBlocks.h"

Midge_MainControl::Midge_MainControl (PageContext& contextToUse) : EditorPage (contextToUse) {}

Midge_MainControl::~Midge_MainControl() = default;

void Midge_MainControl::paint (juce::Graphics&) {}

void Midge_MainControl::resized() {}

void Midge_MainControl::exposeBlock (PageBlocks& blocks)
{
    blocks.midge = &block;
}
