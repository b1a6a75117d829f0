#include "WrenA_MainControl.h"

WrenA_MainControl::WrenA_MainControl (MainComponent* owner) : mainComponent (owner) {}

WrenA_MainControl::~WrenA_MainControl() = default;

void WrenA_MainControl::paint (juce::Graphics&) {}

void WrenA_MainControl::resized() {}
