#include "IbisSeries_MainControl.h"

IbisSeries_MainControl::IbisSeries_MainControl (MainComponent* owner) : mainComponent (owner) {}

IbisSeries_MainControl::~IbisSeries_MainControl() = default;

void IbisSeries_MainControl::paint (juce::Graphics&) {}

void IbisSeries_MainControl::resized() {}
