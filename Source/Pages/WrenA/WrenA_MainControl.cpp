#include "WrenA_MainControl.h"

#include "Pages/Common/Model/PageBlocks.h"

WrenA_MainControl::WrenA_MainControl (PageContext& contextToUse) : EditorPage (contextToUse) {}

WrenA_MainControl::~WrenA_MainControl() = default;

void WrenA_MainControl::paint (juce::Graphics&) {}

void WrenA_MainControl::resized() {}

void WrenA_MainControl::exposeBlock (PageBlocks& blocks)
{
    blocks.wrenA = &block;
}
