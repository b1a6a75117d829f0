#include "MidgeTwo_MainControl.h"

#include "Pages/Common/Model/PageBlocks.h"

MidgeTwo_MainControl::MidgeTwo_MainControl (PageContext& contextToUse) : EditorPage (contextToUse) {}

MidgeTwo_MainControl::~MidgeTwo_MainControl() = default;

void MidgeTwo_MainControl::paint (juce::Graphics&) {}

void MidgeTwo_MainControl::resized() {}

void MidgeTwo_MainControl::exposeBlock (PageBlocks& blocks)
{
    blocks.midgeTwo = &block;
}
