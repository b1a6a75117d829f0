#include "Pipit_MainControl.h"

#include "Pages/Common/Model/PageBlocks.h"

Pipit_MainControl::Pipit_MainControl (PageContext& contextToUse) : EditorPage (contextToUse) {}

Pipit_MainControl::~Pipit_MainControl() = default;

void Pipit_MainControl::paint (juce::Graphics&) {}

void Pipit_MainControl::resized() {}

void Pipit_MainControl::exposeBlock (PageBlocks& blocks)
{
    blocks.pipit = &block;
}
