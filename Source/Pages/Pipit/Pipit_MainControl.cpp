#include "Pipit_MainControl.h"

Pipit_MainControl::Pipit_MainControl (MainComponent* owner) : mainComponent (owner) {}

Pipit_MainControl::~Pipit_MainControl() = default;

void Pipit_MainControl::paint (juce::Graphics&) {}

void Pipit_MainControl::resized() {}
