#include "IbisSeries_MainControl.h"

#include "Pages/Common/Model/PageBlocks.h"

IbisSeries_MainControl::IbisSeries_MainControl (PageContext& contextToUse) : EditorPage (contextToUse) {}

IbisSeries_MainControl::~IbisSeries_MainControl() = default;

void IbisSeries_MainControl::paint (juce::Graphics&) {}

void IbisSeries_MainControl::resized() {}

void IbisSeries_MainControl::exposeBlock (PageBlocks& blocks)
{
    blocks.ibis = &block;
}
