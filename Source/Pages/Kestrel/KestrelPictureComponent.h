#pragma once

#include "Pictures/PictureLibrary.h"

// A picture component that asks the picture library for its picture only when it is first painted,
// so a page that is never shown, or a highlight that is never selected, draws and holds nothing.
class KestrelPictureComponent final : public Pictures::PictureComponent
{
public:
    KestrelPictureComponent() = default;

    // Names the picture to show, stretched to fit; a change of name drops the previous picture.
    void setPicture (const juce::String& pictureName);
    const juce::String& getPictureName() const noexcept { return pictureName; }

    void paint (juce::Graphics&) override;

private:
    juce::String pictureName;
    bool loaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrelPictureComponent)
};
