// Scene switching and the refresh after the settings were replaced from outside.
#include "Kestrel_MainControl.h"

#include "Pictures/PictureLibrary.h"

namespace
{
// The prohibition sign of the read-only palette: a ring with a bar across its inner disc, in a
// square of 544 units, outlines made of straight segments.
juce::Path prohibitionSign()
{
    constexpr float centre = 272.0f, outer = 272.0f, inner = 193.4f, barWidth = 78.6f;
    constexpr int segments = 72;

    juce::Path p;
    auto addCircle = [&p] (float radius, bool clockwise)
    {
        for (int i = 0; i <= segments; ++i)
        {
            const auto angle =
                juce::MathConstants<float>::twoPi * (float)i / (float)segments * (clockwise ? 1.0f : -1.0f);
            const juce::Point<float> point (centre + radius * std::sin (angle), centre - radius * std::cos (angle));
            if (i == 0)
                p.startNewSubPath (point);
            else
                p.lineTo (point);
        }
        p.closeSubPath();
    };
    addCircle (outer, true);
    addCircle (inner, false);

    // The bar, top left to bottom right across the inner disc, wound like the outer ring.
    juce::Path bar;
    bar.addRectangle (centre - inner, centre - barWidth / 2.0f, inner * 2.0f, barWidth);
    bar.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi / 4.0f, centre, centre));
    p.addPath (bar);
    p.setUsingNonZeroWinding (true);
    return p;
}
} // namespace

juce::MouseCursor Kestrel_MainControl::prohibitedCursor() const
{
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (image);
        auto sign = prohibitionSign();
        sign.applyTransform (
            sign.getTransformToScaleToFit (image.getBounds().toFloat(), true, juce::Justification::centred));
        g.setColour (juce::Colour (0xffff0000));
        g.fillPath (sign);
    }
    return juce::MouseCursor (juce::ScaledImage (image, 1.0), {0, 0});
}

void Kestrel_MainControl::selectScene (int sceneId)
{
    sceneSelector.setSelectedId (sceneId, juce::dontSendNotification);
    sceneChanged();
}

void Kestrel_MainControl::sceneChanged()
{
    // An id the selector does not list reads as 0: no record is ever addressed through it.
    show (KestrelLogic::sceneChosen (settings, pageModes, sceneSelector.getSelectedId()));
    showSceneControls();
}

// The palette and the overlays of the scene shown: factory scenes are read-only.
void Kestrel_MainControl::showSceneControls()
{
    const int id = settings.currentScene();
    const bool userScene = KestrelSettings::isUserScene (id);
    const auto paletteCursor =
        userScene ? juce::MouseCursor (juce::MouseCursor::PointingHandCursor) : prohibitedCursor();
    for (auto* b : palette)
    {
        b->setEnabled (userScene);
        b->setMouseCursor (paletteCursor);
    }
    showPaletteColours (KestrelLogic::brightPaletteButton (settings));

    const bool factory = KestrelSettings::isFactoryScene (id);
    pickModeOverlay.setVisible (factory);
    // The arpeggiator's panel is covered while no controller is connected, and on a model without faders.
    faderOverlay.setVisible (!factory && (!context.isOutputOpen() || !context.modelVariant().hasFaders));
}

//==============================================================================
void Kestrel_MainControl::setVelocityCurvePicture()
{
    const auto name = KestrelPictures::velocityCurveName (settings.get (KestrelSettings::velocityCurveByte),
                                                          context.modelVariant().largeCurvePictures, isChinese());
    if (name.isNotEmpty())
        velocityCurveButton.setImages (true, true, true, Pictures::get (name), 0.965f, juce::Colour(), {}, 1.0f,
                                       juce::Colour(), {}, 1.0f, juce::Colour (0x42424242), 0.0f);
    appliedCurvePreset = 0;
    placeVelocityCurveButton();
}

void Kestrel_MainControl::curveApplied (int preset, const juce::String& picture)
{
    if (picture.isNotEmpty())
        PageControls::showAppliedCurve (velocityCurveButton, picture);
    appliedCurvePreset = preset;
    placeVelocityCurveButton();
}

void Kestrel_MainControl::placeVelocityCurveButton()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    if (appliedCurvePreset == 0)
    {
        placeDesign (velocityCurveButton, 548, 640, 70, 85);
        return;
    }
    // An applied preset's picture is larger on the model with the large pictures for the first three
    // curves, and on the others for the third alone.
    const bool large = context.modelVariant().largeCurvePictures ? appliedCurvePreset <= 3 : appliedCurvePreset == 3;
    placeDesign (velocityCurveButton, large ? 555 : 560, 640, large ? 80 : 70, large ? 88 : 85);
}

void Kestrel_MainControl::refreshPageFromData()
{
    // The split point lies on the keys the connected variant has.
    const auto variant = context.modelVariant();
    pageModes.splitPoint = {variant.splitPointLowest, variant.splitPointHighest};
    rows (Section::splitRightPart).sliders[0]->setRange (variant.splitPointLowest, variant.splitPointHighest, 1);

    const int scene = settings.currentScene();
    sceneSelector.setSelectedId (KestrelSettings::isKnownScene (scene) ? scene : 0, juce::dontSendNotification);
    show (KestrelLogic::refreshed (settings, pageModes, firmwareBeforeOptionMask()));
    showSceneControls();
    setVelocityCurvePicture();
}

// Only the pitch-bend ranges come alone; the modes, slots and pictures the page shows stay.
void Kestrel_MainControl::showArrivedValues()
{
    show (KestrelLogic::pitchBendArrived (settings));
}
