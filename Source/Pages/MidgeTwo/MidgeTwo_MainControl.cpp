#include "MidgeTwo_MainControl.h"

MidgeTwo_MainControl::MidgeTwo_MainControl (MainComponent* owner) : mainComponent (owner) {}

MidgeTwo_MainControl::~MidgeTwo_MainControl() = default;

void MidgeTwo_MainControl::paint (juce::Graphics&) {}

void MidgeTwo_MainControl::resized() {}
