#include "Heron_MainControl.h"

Heron_MainControl::Heron_MainControl (MainComponent* owner) : mainComponent (owner) {}

Heron_MainControl::~Heron_MainControl() = default;

void Heron_MainControl::paint (juce::Graphics&) {}

void Heron_MainControl::resized() {}
