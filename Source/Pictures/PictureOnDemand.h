#pragma once

#include "PictureLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A picture of the library stretched over the component, drawn on the component's first paint: a
// picture that is never shown costs neither the drawing nor its memory.
class PictureOnDemand final : public juce::Component
{
public:
    explicit PictureOnDemand (const juce::String& pictureName);

    const juce::String& getPictureName() const noexcept { return pictureName; }
    // True once the picture has been drawn for a paint.
    bool hasPicture() const noexcept { return picture.isValid(); }

    void paint (juce::Graphics& g) override;

private:
    const juce::String pictureName;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PictureOnDemand)
};
