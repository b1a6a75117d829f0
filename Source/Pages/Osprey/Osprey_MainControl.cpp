#include "Osprey_MainControl.h"

Osprey_MainControl::Osprey_MainControl (MainComponent* owner) : mainComponent (owner) {}

Osprey_MainControl::~Osprey_MainControl() = default;

void Osprey_MainControl::paint (juce::Graphics&) {}

void Osprey_MainControl::resized() {}
