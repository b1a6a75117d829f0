#include "WrenB_MainControl.h"

#include "Pages/Common/Model/PageBlocks.h"

WrenB_MainControl::WrenB_MainControl (PageContext& contextToUse) : EditorPage (contextToUse) {}

WrenB_MainControl::~WrenB_MainControl() = default;

void WrenB_MainControl::paint (juce::Graphics&) {}

void WrenB_MainControl::resized() {}

void WrenB_MainControl::exposeBlock (PageBlocks& blocks)
{
    blocks.wrenB = &block;
}
