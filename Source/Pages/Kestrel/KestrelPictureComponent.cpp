/*
 * Loads a named picture lazily: setPicture clears the image and marks it unloaded, and the next
 * paint fetches it once.
 */
#include "KestrelPictureComponent.h"

#include "Pictures/PictureLibrary.h"

void KestrelPictureComponent::setPicture (const juce::String& newName)
{
    // The same name keeps whatever is already loaded.
    if (newName == pictureName)
        return;

    pictureName = newName;
    loaded = false;
    setImage ({}, juce::RectanglePlacement::stretchToFit);
}

void KestrelPictureComponent::paint (juce::Graphics& g)
{
    if (!loaded)
    {
        loaded = true;
        Pictures::show (*this, pictureName);
    }
    Pictures::PictureComponent::paint (g);
}
