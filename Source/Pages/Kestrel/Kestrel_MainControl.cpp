#include "Kestrel_MainControl.h"

Kestrel_MainControl::Kestrel_MainControl (MainComponent* owner) : mainComponent (owner) {}

Kestrel_MainControl::~Kestrel_MainControl() = default;

void Kestrel_MainControl::paint (juce::Graphics&) {}

void Kestrel_MainControl::resized() {}
