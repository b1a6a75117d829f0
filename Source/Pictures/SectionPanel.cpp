#include "SectionPanel.h"
#include "PictureDrawing.h"

#include "Widgets/EmbeddedTypeface.h"

namespace SectionPanel
{
void paint (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, const Frame& frame,
            bool highlighted, juce::Point<float> pageSize)
{
    // Picture pixels per page pixel along each axis; lines take the mean of the two.
    const float sx = area.getWidth() / pageSize.x, sy = area.getHeight() / pageSize.y, s = (sx + sy) * 0.5f;
    const auto line = frame.line * s, corner = frame.corner * s;

    juce::Font font (EmbeddedTypeface::get());
    font.setHeight (titleFontHeight * sy);
    font.setHorizontalScale (sx / sy);
    // The frame's top line runs through the middle of the band the title stands in.
    const auto band = titleFontHeight * 1.25f * sy;
    const auto box = area.reduced (line).withTrimmedTop (band * 0.5f);
    const auto titleWidth =
        juce::jmin (box.getWidth() - 2.0f * corner, font.getStringWidthFloat (title) + titleFontHeight * sx);
    const auto titleArea = juce::Rectangle<float> (titleWidth, band).withCentre ({box.getCentreX(), box.getY()});

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (box, corner);

    juce::Path outline;
    outline.addRoundedRectangle (box, corner);
    // The marks' bases stand on whole pixels, so they show their full height.
    const auto arrow = frame.arrowMarks ? 4.0f * s : 0.0f;
    const auto left = std::round (titleArea.getX()), right = std::round (titleArea.getRight());
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (titleArea.withLeft (left - arrow).withRight (right + arrow).toNearestInt());
        g.setColour (frame.colour);
        g.strokePath (outline, juce::PathStrokeType (line));
    }
    if (frame.arrowMarks)
        PictureDrawing::gapArrows (g, left, right, box.getY(), arrow, frame.colour);

    // On a dark ground whatever lies behind the picture.
    g.setColour (juce::Colours::black);
    g.fillRect (titleArea);
    g.setColour (highlighted ? frame.colour : juce::Colours::white);
    g.setFont (font);
    g.drawText (title, titleArea, juce::Justification::centred, false);
}
} // namespace SectionPanel
