/*
 * Registers the control surface page's pictures in the picture catalogue: one drawn surface for
 * each model, a faint and a strong glow for each control look, and two small arrows. The surface
 * drawing walks IbisLayout::groups in order, maps each fractional box into the target area with
 * boxIn, and draws a shape chosen by the group's look. The glow pictures take their pixel sizes
 * from IbisLayout's hover and selection sizes. The name functions build the same keys the pictures
 * are added under, so registration and lookup agree.
 */
#include "IbisPictures.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"

namespace IbisPictures
{
namespace
{
using IbisLayout::Look;
using Pictures::Language;

const juce::Colour surfaceOrange{0xffde7200}, keyGrey{0xff3a3e44}, slotBlack{0xff0b0c0d};

// Gives the per-look name fragment used by glowName. A value outside the enum gives an empty
// fragment.
const char* lookKey (Look look)
{
    switch (look)
    {
    case Look::fKey:
        return "btnF";
    case Look::soloMute:
        return "btn_SM";
    case Look::select:
        return "btn_SEL";
    case Look::fader:
        return "Fader";
    case Look::knob:
        return "btn_knobbutton";
    case Look::jogWheel:
        return "btn_bigknob";
    }
    return "";
}

// Maps a fractional box into area by scaling by the area's size and offsetting by its origin. With
// an area 1210 wide starting at x 0, a box with x 0.5 and w 0.1 becomes x 605 and width 121.
juce::Rectangle<float> boxIn (juce::Rectangle<float> area, const IbisLayout::Box& b)
{
    return {area.getX() + (float)b.x * area.getWidth(), area.getY() + (float)b.y * area.getHeight(),
            (float)b.w * area.getWidth(), (float)b.h * area.getHeight()};
}

// The surface as a person sees it: keys, fader slots, encoders and the wheel where the captions sit.
void drawSurface (juce::Graphics& g, juce::Rectangle<float> area, bool compact)
{
    using namespace PictureDrawing;
    g.setColour (body);
    g.fillRoundedRectangle (area.reduced (2.0f), area.getWidth() * 0.015f);
    g.setColour (edge);
    g.drawRoundedRectangle (area.reduced (3.0f), area.getWidth() * 0.015f, 2.0f);

    for (auto& group : IbisLayout::groups (compact))
    {
        const auto r = boxIn (area, group.picture);
        switch (group.look)
        {
        case Look::fKey:
        case Look::soloMute:
        case Look::select:
            g.setColour (keyGrey);
            // Keys are inset by 12% of their height on every side, with corners of 15% of the
            // height, so neighbouring boxes in a row do not touch.
            g.fillRoundedRectangle (r.reduced (r.getHeight() * 0.12f), r.getHeight() * 0.15f);
            g.setColour (edge);
            g.drawRoundedRectangle (r.reduced (r.getHeight() * 0.12f), r.getHeight() * 0.15f, 1.0f);
            break;
        case Look::fader:
        {
            // The slot is 8% of the box wide and 92% high. It is then moved so its left edge sits
            // 22% in from the box's left, so it is not centred.
            const auto slot = r.withSizeKeepingCentre (r.getWidth() * 0.08f, r.getHeight() * 0.92f)
                                  .withX (r.getX() + r.getWidth() * 0.22f);
            g.setColour (slotBlack);
            g.fillRoundedRectangle (slot, slot.getWidth() * 0.5f);
            // The cap, 30% by 12% of the box, is centred on the slot at 62% of the box's height.
            const auto cap = juce::Rectangle<float> (r.getWidth() * 0.3f, r.getHeight() * 0.12f)
                                 .withCentre ({slot.getCentreX(), r.getY() + r.getHeight() * 0.62f});
            g.setColour (ink.withAlpha (0.85f));
            g.fillRoundedRectangle (cap, 2.0f);
            break;
        }
        case Look::knob:
        case Look::jogWheel:
        {
            // The dial's diameter is 80% of the box's shorter side. The orange tick runs from 8%
            // to 25% of that diameter below the dial's top.
            const float d = juce::jmin (r.getWidth(), r.getHeight()) * 0.8f;
            const auto dial = r.withSizeKeepingCentre (d, d);
            g.setColour (keyGrey);
            g.fillEllipse (dial);
            g.setColour (edge);
            g.drawEllipse (dial, 1.5f);
            g.setColour (surfaceOrange.withAlpha (0.6f));
            g.drawLine (dial.getCentreX(), dial.getY() + d * 0.08f, dial.getCentreX(), dial.getY() + d * 0.25f, 2.0f);
            break;
        }
        }
    }
}
} // namespace

juce::String modelName (bool compact)
{
    return compact ? "IbisSeries_WBJ09" : "IbisSeries_WBJ08";
}

juce::String glowName (Look look, bool selected)
{
    // Look::fader gives "IbisSeries_Fader_bg100" when selected and "IbisSeries_Fader_bg50"
    // otherwise.
    return juce::String ("IbisSeries_") + lookKey (look) + (selected ? "_bg100" : "_bg50");
}

juce::String arrowName (bool up)
{
    return up ? "IbisSeries_arrowUp" : "IbisSeries_arrowDown";
}
} // namespace IbisPictures

void Pictures::addIbisPictures (Catalogue& c)
{
    using namespace IbisPictures;
    // Every painter here ignores the catalogue's Language argument, so each picture is the same in
    // both languages.
    for (bool compact : {true, false})
    {
        const auto size = IbisLayout::modelPictureSize (compact);
        c.add (modelName (compact), size.w, size.h,
               [compact] (juce::Graphics& g, juce::Rectangle<float> area, Language)
               { drawSurface (g, area, compact); });
    }
    // Six looks times two states make twelve glow pictures. The selected one is drawn at full
    // strength and sized by selectionSize; the hover one is drawn at half strength and sized by
    // hoverSize.
    for (auto look : {Look::fKey, Look::soloMute, Look::select, Look::fader, Look::knob, Look::jogWheel})
        for (bool selected : {false, true})
        {
            const auto size = selected ? IbisLayout::selectionSize (look) : IbisLayout::hoverSize (look);
            c.add (glowName (look, selected), size.w, size.h,
                   [selected] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                   { PictureDrawing::glow (g, area, surfaceOrange, selected ? 1.0f : 0.5f); });
        }
    for (bool up : {true, false})
        c.add (arrowName (up), 10, 7,
               [up] (juce::Graphics& g, juce::Rectangle<float> area, Language)
               {
                   juce::Path p;
                   // The up arrow has its base along the bottom and its tip at the top centre; the
                   // down arrow is the reverse.
                   if (up)
                       p.addTriangle (area.getX(), area.getBottom(), area.getCentreX(), area.getY(), area.getRight(),
                                      area.getBottom());
                   else
                       p.addTriangle (area.getX(), area.getY(), area.getRight(), area.getY(), area.getCentreX(),
                                      area.getBottom());
                   g.setColour (juce::Colours::white);
                   g.fillPath (p);
               });
}
