#include "MainComponent.h"

MainComponent::MainComponent()
{
    setOpaque (true);
    setSize (1050, 580);
}

MainComponent::~MainComponent() = default;

void MainComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colours::black); }

void MainComponent::resized() {}
