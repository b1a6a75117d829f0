#include "WrenB_MainControl.h"

WrenB_MainControl::WrenB_MainControl (MainComponent* owner) : mainComponent (owner) {}

WrenB_MainControl::~WrenB_MainControl() = default;

void WrenB_MainControl::paint (juce::Graphics&) {}

void WrenB_MainControl::resized() {}
