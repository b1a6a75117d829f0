/*
 * The first paint fetches the named library picture, and every paint stretches it over the whole
 * component.
 */
#include "PictureOnDemand.h"

PictureOnDemand::PictureOnDemand (const juce::String& name) : pictureName (name) {}

void PictureOnDemand::paint (juce::Graphics& g)
{
    if (!picture.isValid())
        picture = Pictures::get (pictureName);
    g.drawImage (picture, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
