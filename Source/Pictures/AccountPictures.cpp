/*
 * Registers the account window's pictures with a catalogue, each as a name, a design size in
 * pixels and a lambda that paints into whatever rectangle it is given. Each painter measures
 * everything as a fraction of that rectangle, so the pictures scale with it. The language argument
 * is ignored everywhere except in the logo. The two logos pass an extra true to add, which the
 * other pictures leave at its default.
 */
#include "PictureCatalogue.h"
#include "PictureDrawing.h"

// The account window's pictures: the left-hand backdrop, the two eyes of the password field, the
// confirm arrow and the logo of each model group in both languages.
namespace Pictures
{
namespace
{
const juce::Colour cyan{0xff00eaff}, orange{0xffde7200};

void backdrop (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2b2e33), area.getTopLeft(), juce::Colour (0xff121315),
                                             area.getBottomRight(), false));
    g.fillRect (area);

    // A keyboard controller seen from above, tilted across the picture, with a glow behind it.
    const auto w = area.getWidth(), h = area.getHeight();
    const auto centre = area.getCentre();
    // A radial glow centred on the area that fades out 0.55 of the width from the centre, painted
    // across a circle 1.1 widths across.
    g.setGradientFill (juce::ColourGradient (cyan.withAlpha (0.35f), centre, cyan.withAlpha (0.0f),
                                             centre.translated (w * 0.55f, 0), true));
    g.fillEllipse (area.withSizeKeepingCentre (w * 1.1f, w * 1.1f));
    // The saved state restores the transform when the function returns, so the rotation of -0.35
    // radians about the centre applies only to the device drawn after it.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::rotation (-0.35f, area.getCentreX(), area.getCentreY()));
    // The body is 1.05 of the area's width, so it is wider than the area itself, and 0.3 of its
    // height.
    const auto device = area.withSizeKeepingCentre (w * 1.05f, h * 0.3f);
    PictureDrawing::deviceBody (g, device, orange);
    auto inner = device.reduced (w * 0.04f, h * 0.02f);
    // The top 40% of the inner body holds the controls: four knobs on the left half and four pads
    // on the right. The keyboard, with a count of 15, fills the rest below a further 10% gap.
    auto controls = inner.removeFromTop (inner.getHeight() * 0.4f);
    PictureDrawing::knobs (g, controls.removeFromLeft (controls.getWidth() * 0.5f), 4, orange);
    PictureDrawing::pads (g, controls, 4, cyan);
    PictureDrawing::keyboard (g, inner.withTrimmedTop (inner.getHeight() * 0.1f), 15);
}

void eye (juce::Graphics& g, juce::Rectangle<float> area, bool open)
{
    const auto r = area.reduced (1.5f);
    juce::Path outline;
    outline.startNewSubPath (r.getX(), r.getCentreY());
    // Two quadratic curves meet at the left and right mid-points, with control points half a
    // height above and below the box, giving an almond outline.
    outline.quadraticTo (r.getCentreX(), r.getY() - r.getHeight() * 0.5f, r.getRight(), r.getCentreY());
    outline.quadraticTo (r.getCentreX(), r.getBottom() + r.getHeight() * 0.5f, r.getX(), r.getCentreY());
    g.setColour (juce::Colour (0xff858585));
    g.strokePath (outline, juce::PathStrokeType (1.5f));
    const auto pupil = r.withSizeKeepingCentre (r.getHeight() * 0.6f, r.getHeight() * 0.6f);
    // Open fills a pupil 0.6 of the height across. Closed strikes a diagonal from bottom left to
    // top right instead.
    if (open)
        g.fillEllipse (pupil);
    else
        g.drawLine (r.getX() + 2.0f, r.getBottom(), r.getRight() - 2.0f, r.getY(), 1.5f);
}

void arrow (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto r = area.reduced (area.getHeight() * 0.12f);
    g.setColour (juce::Colour (0xff00eaff));
    g.fillRoundedRectangle (r, r.getHeight() * 0.2f);
    juce::Path a;
    const auto c = r.getCentre();
    const auto s = r.getHeight() * 0.28f;
    // The shaft runs from 1.3s left of the centre to 1.2s right, and the chevron's tip at 1.3s
    // overlaps its end. For a button 50 high, s is 14, so the arrow spans about 36 units.
    a.startNewSubPath (c.x - s * 1.3f, c.y);
    a.lineTo (c.x + s * 1.2f, c.y);
    a.startNewSubPath (c.x + s * 0.3f, c.y - s);
    a.lineTo (c.x + s * 1.3f, c.y);
    a.lineTo (c.x + s * 0.3f, c.y + s);
    g.setColour (juce::Colour (0xff212121));
    g.strokePath (
        a, juce::PathStrokeType (r.getHeight() * 0.1f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void logo (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, Language language)
{
    auto r = area.reduced (area.getHeight() * 0.06f);
    // The mark is a square of 0.8 of the height taken off the left. Painting a dark disc inset 28%
    // on each side over the accent disc leaves a ring whose hole is 44% of the mark's width.
    auto mark = r.removeFromLeft (r.getHeight() * 0.8f).reduced (r.getHeight() * 0.08f);
    g.setColour (accent);
    g.fillEllipse (mark);
    g.setColour (juce::Colour (0xff212121));
    g.fillEllipse (mark.reduced (mark.getWidth() * 0.28f));
    // The top 62% of what remains holds the fixed name. The rest holds the subtitle chosen by
    // language, drawn in the accent colour.
    PictureDrawing::caption (g, r.removeFromTop (r.getHeight() * 0.62f), "KORVALIS", juce::Colours::white,
                             juce::Justification::centredLeft);
    PictureDrawing::caption (g, r, language == Language::chinese ? juce::String::fromUTF8 ("用户中心") : "USER CENTER",
                             accent, juce::Justification::centredLeft);
}
} // namespace

void addAccountPictures (Catalogue& c)
{
    c.add ("login_background", 1300, 1740,
           [] (juce::Graphics& g, juce::Rectangle<float> a, Language) { backdrop (g, a); });
    c.add ("login_eye_closed", 29, 17,
           [] (juce::Graphics& g, juce::Rectangle<float> a, Language) { eye (g, a, false); });
    c.add ("login_eye_open", 27, 16, [] (juce::Graphics& g, juce::Rectangle<float> a, Language) { eye (g, a, true); });
    c.add ("login_confirm", 100, 70, [] (juce::Graphics& g, juce::Rectangle<float> a, Language) { arrow (g, a); });
    c.add (
        "login_logo_cyan", 161, 78,
        [] (juce::Graphics& g, juce::Rectangle<float> a, Language l) { logo (g, a, cyan, l); }, true);
    c.add (
        "login_logo_orange", 243, 117,
        [] (juce::Graphics& g, juce::Rectangle<float> a, Language l) { logo (g, a, orange, l); }, true);
}
} // namespace Pictures
