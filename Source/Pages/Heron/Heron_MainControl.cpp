#include "Heron_MainControl.h"

#include "Pages/Common/Model/PageBlocks.h"

Heron_MainControl::Heron_MainControl (PageContext& contextToUse) : EditorPage (contextToUse) {}

Heron_MainControl::~Heron_MainControl() = default;

void Heron_MainControl::paint (juce::Graphics&) {}

void Heron_MainControl::resized() {}

void Heron_MainControl::exposeBlock (PageBlocks& blocks)
{
    blocks.heron = &block;
}
