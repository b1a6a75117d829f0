#include "Midge_MainControl.h"

Midge_MainControl::Midge_MainControl (MainComponent* owner) : mainComponent (owner) {}

Midge_MainControl::~Midge_MainControl() = default;

void Midge_MainControl::paint (juce::Graphics&) {}

void Midge_MainControl::resized() {}
