/*
 * Paints simplified controller parts (keys, knobs, faders, pads, buttons, transport, wheels, touch
 * strips, a joystick) plus glows, dashed boxes, step buttons, gap arrows, captions and velocity
 * curves into the rectangle it is given. Every size, gap and stroke is taken from that rectangle,
 * so a picture comes out the same at any scale. The local helper cell lays knobs, faders, buttons
 * and transport out in one row or two, and stroke gives line widths in proportion to the area's
 * smaller side. The functions keep no state; they only set colours and fill on the Graphics passed
 * in.
 */
#include "PictureDrawing.h"

#include "Widgets/EmbeddedTypeface.h"

namespace PictureDrawing
{
namespace
{
// Cells of a row (or a grid of two rows when there are more than four).
juce::Rectangle<float> cell (juce::Rectangle<float> area, int count, int index)
{
    // Two rows only when there are more than four items and the area is taller than 1.5 times one
    // item's width: for 8 items in 400 x 120, 400 / 8 * 1.5 = 75 and 120 > 75, so two rows of four
    // 100 x 60 cells; in 800 x 120 the limit is 150, so one row of 100 x 120 cells.
    const int rows = count > 4 && area.getHeight() > area.getWidth() / (float)count * 1.5f ? 2 : 1;
    // Rounds up, so 5 items in two rows give 3 per row and the second row holds only 2.
    const int perRow = (count + rows - 1) / rows;
    // The jmax keeps the division defined when count is 0; no cell is then asked for.
    const auto w = area.getWidth() / (float)juce::jmax (1, perRow);
    const auto h = area.getHeight() / (float)rows;
    return {area.getX() + w * (float)(index % perRow), area.getY() + h * (float)(index / perRow), w, h};
}

// Line width is 4% of the smaller side, never under one pixel: a 180 x 180 area strokes at 7.2.
float stroke (juce::Rectangle<float> area)
{
    return juce::jmax (1.0f, juce::jmin (area.getWidth(), area.getHeight()) * 0.04f);
}
} // namespace

void deviceBody (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent)
{
    // The corner radius is 6% of the smaller side; it also insets the accent strip so that strip
    // stays off the rounded corners.
    const auto corner = juce::jmin (area.getWidth(), area.getHeight()) * 0.06f;
    g.setGradientFill (
        juce::ColourGradient (panel, area.getX(), area.getY(), body, area.getX(), area.getBottom(), false));
    g.fillRoundedRectangle (area.reduced (1.0f), corner);
    g.setColour (edge);
    g.drawRoundedRectangle (area.reduced (1.0f), corner, stroke (area) * 0.25f);
    g.setColour (accent.withAlpha (0.8f));
    // The accent strip runs along the top edge, 1.2% of the height tall but at least one pixel.
    g.fillRect (area.reduced (corner, 0).removeFromTop (juce::jmax (1.0f, area.getHeight() * 0.012f)));
}

void keyboard (juce::Graphics& g, juce::Rectangle<float> area, int whiteKeys)
{
    // At least one white key, so the key width is always defined.
    whiteKeys = juce::jmax (1, whiteKeys);
    const auto w = area.getWidth() / (float)whiteKeys;
    // The gap between keys is 6% of a key's width, at least half a pixel; it also serves as the
    // keys' corner radius.
    const auto gap = juce::jmax (0.5f, w * 0.06f);
    for (int i = 0; i < whiteKeys; ++i)
    {
        juce::Rectangle<float> key (area.getX() + w * (float)i, area.getY(), w - gap, area.getHeight());
        g.setColour (juce::Colour (0xfff2f2f0));
        g.fillRoundedRectangle (key, gap);
    }
    // Black keys are drawn after all white keys so they lie on top; the loop stops one short so no
    // black key hangs past the last white key.
    for (int i = 0; i < whiteKeys - 1; ++i)
    {
        // The pattern counts from C: in each run of seven white keys, boundaries after positions 2
        // and 6 get no black key.
        const int n = i % 7;
        if (n == 2 || n == 6)
            continue; // no black key between E-F and B-C
        // A black key starts 0.65 of a white key in and is 0.62 wide, so it spans 0.65 to 1.27 and
        // straddles the boundary between key i and key i + 1.
        juce::Rectangle<float> key (area.getX() + w * ((float)i + 0.65f), area.getY(), w * 0.62f,
                                    area.getHeight() * 0.6f);
        g.setColour (juce::Colour (0xff111111));
        g.fillRoundedRectangle (key, gap);
    }
}

void knobs (juce::Graphics& g, juce::Rectangle<float> area, int count, juce::Colour accent)
{
    for (int i = 0; i < count; ++i)
    {
        auto c = cell (area, count, i);
        // Each knob is 78% of its cell's smaller side, centred in the cell.
        const auto d = juce::jmin (c.getWidth(), c.getHeight()) * 0.78f;
        auto k = c.withSizeKeepingCentre (d, d);
        g.setColour (juce::Colour (0xff3a3d42));
        g.fillEllipse (k);
        g.setColour (edge.brighter (0.3f));
        g.drawEllipse (k, stroke (k) * 0.6f);
        // The pointer angle cycles with i % 5 through 0.75, 0.9, 1.05, 1.2 and 1.35 times pi, so
        // neighbouring knobs show different settings; the pointer is 0.42 of the diameter long,
        // just inside the rim.
        const auto angle = juce::MathConstants<float>::pi * (0.75f + 0.15f * (float)(i % 5));
        const auto centre = k.getCentre();
        g.setColour (accent);
        g.drawLine ({centre, centre.getPointOnCircumference (d * 0.42f, angle)}, stroke (k) * 1.2f);
    }
}

void faders (juce::Graphics& g, juce::Rectangle<float> area, int count, juce::Colour accent)
{
    for (int i = 0; i < count; ++i)
    {
        // Each fader keeps a small margin inside its cell: 1% of the whole area's width at the
        // sides, 5% of its height above and below.
        auto c = cell (area, count, i).reduced (area.getWidth() * 0.01f, area.getHeight() * 0.05f);
        auto slot = c.withSizeKeepingCentre (juce::jmax (1.0f, c.getWidth() * 0.12f), c.getHeight());
        g.setColour (juce::Colour (0xff0c0c0c));
        g.fillRoundedRectangle (slot, slot.getWidth() * 0.5f);
        // The cap's top moves down with i % 6 from 20% to 60% of the cell's height; at 16% tall,
        // the lowest cap ends at 76%, still inside the slot.
        auto cap = c.withSizeKeepingCentre (c.getWidth() * 0.6f, c.getHeight() * 0.16f)
                       .withY (c.getY() + c.getHeight() * (0.2f + 0.08f * (float)(i % 6)));
        g.setColour (juce::Colour (0xff5a5e64));
        g.fillRoundedRectangle (cap, cap.getHeight() * 0.2f);
        g.setColour (accent);
        g.fillRect (cap.withSizeKeepingCentre (cap.getWidth(), juce::jmax (1.0f, cap.getHeight() * 0.12f)));
    }
}

void pads (juce::Graphics& g, juce::Rectangle<float> area, int count, juce::Colour accent)
{
    // Pads use their own grid, not cell: two rows from eight pads up, so 16 pads make two rows of
    // eight and 7 pads one row.
    const int rows = count >= 8 ? 2 : 1;
    const int perRow = (count + rows - 1) / rows;
    const auto w = area.getWidth() / (float)perRow, h = area.getHeight() / (float)rows;
    for (int i = 0; i < count; ++i)
    {
        juce::Rectangle<float> p (area.getX() + w * (float)(i % perRow), area.getY() + h * (float)(i / perRow), w, h);
        // The margin around each pad and its corner radius are both 10% of the cell's smaller
        // side.
        p = p.reduced (juce::jmin (w, h) * 0.1f);
        g.setColour (juce::Colour (0xff34373c));
        g.fillRoundedRectangle (p, juce::jmin (w, h) * 0.1f);
        g.setColour (accent.withAlpha (0.55f));
        g.drawRoundedRectangle (p, juce::jmin (w, h) * 0.1f, stroke (p) * 0.5f);
    }
}

void buttons (juce::Graphics& g, juce::Rectangle<float> area, int count, juce::Colour accent)
{
    for (int i = 0; i < count; ++i)
    {
        auto c = cell (area, count, i);
        // Buttons sit 14% in from the cell's sides and 22% from its top and bottom; removeFromTop
        // then takes the accent stripe from the button's top 15%.
        auto b = c.reduced (c.getWidth() * 0.14f, c.getHeight() * 0.22f);
        g.setColour (juce::Colour (0xff45494f));
        g.fillRoundedRectangle (b, b.getHeight() * 0.2f);
        g.setColour (accent.withAlpha (0.7f));
        g.fillRect (b.removeFromTop (juce::jmax (1.0f, b.getHeight() * 0.15f)));
    }
}

void transport (juce::Graphics& g, juce::Rectangle<float> area, int count, juce::Colour accent)
{
    // The plain buttons are drawn first; the symbols then use the same cell layout so each lands
    // centred on its button.
    buttons (g, area, count, accent);
    // Symbols on the first buttons: stop, play, record.
    for (int i = 0; i < juce::jmin (count, 3); ++i)
    {
        auto c = cell (area, count, i);
        // Each symbol is a square 25% of the cell's height: a filled square for stop, a
        // right-pointing triangle for play and a red circle for record.
        auto s = c.withSizeKeepingCentre (c.getHeight() * 0.25f, c.getHeight() * 0.25f);
        g.setColour (i == 2 ? juce::Colour (0xffe03030) : ink);
        if (i == 0)
            g.fillRect (s);
        else if (i == 1)
        {
            juce::Path p;
            p.addTriangle (s.getTopLeft(), s.getBottomLeft(), {s.getRight(), s.getCentreY()});
            g.fillPath (p);
        }
        else
            g.fillEllipse (s);
    }
}

void wheels (juce::Graphics& g, juce::Rectangle<float> area, int count)
{
    // Wheels always share one row, each in an equal-width column of the full height.
    const auto w = area.getWidth() / (float)juce::jmax (1, count);
    for (int i = 0; i < count; ++i)
    {
        juce::Rectangle<float> c (area.getX() + w * (float)i, area.getY(), w, area.getHeight());
        auto wheel = c.reduced (w * 0.18f, area.getHeight() * 0.04f);
        g.setColour (juce::Colour (0xff0e0e0e));
        g.fillRoundedRectangle (wheel, wheel.getWidth() * 0.3f);
        // Seven grooves divide each wheel into eight bands; drawHorizontalLine takes a whole-pixel
        // y, so each groove's position is truncated.
        for (int r = 1; r < 8; ++r)
        {
            const auto y = wheel.getY() + wheel.getHeight() * (float)r / 8.0f;
            g.setColour (juce::Colour (0xff2c2c2c));
            g.drawHorizontalLine ((int)y, wheel.getX() + 1.0f, wheel.getRight() - 1.0f);
        }
    }
}

void touchStrip (juce::Graphics& g, juce::Rectangle<float> area, int count, juce::Colour accent)
{
    // A tall area gets its strips side by side as columns, a wide one gets them stacked as rows:
    // 100 x 300 with two strips gives two 50 x 300 columns.
    const bool vertical = area.getHeight() > area.getWidth();
    for (int i = 0; i < count; ++i)
    {
        auto c = vertical ? area.withWidth (area.getWidth() / (float)count)
                                .withX (area.getX() + area.getWidth() / (float)count * (float)i)
                          : area.withHeight (area.getHeight() / (float)count)
                                .withY (area.getY() + area.getHeight() / (float)count * (float)i);
        auto strip = c.reduced (c.getWidth() * 0.2f, c.getHeight() * 0.08f);
        g.setColour (juce::Colour (0xff101214));
        g.fillRoundedRectangle (strip, juce::jmin (strip.getWidth(), strip.getHeight()) * 0.4f);
        g.setColour (accent.withAlpha (0.5f));
        g.drawRoundedRectangle (strip, juce::jmin (strip.getWidth(), strip.getHeight()) * 0.4f, stroke (strip) * 0.4f);
    }
}

void joystick (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent)
{
    // The base is 90% of the smaller side; the accent knob is inset 30% of that on each side, so
    // its diameter is 40% of the base.
    const auto d = juce::jmin (area.getWidth(), area.getHeight()) * 0.9f;
    auto base = area.withSizeKeepingCentre (d, d);
    g.setColour (juce::Colour (0xff101214));
    g.fillEllipse (base);
    g.setColour (accent);
    g.fillEllipse (base.reduced (d * 0.3f));
}

// Strength scales both alphas: at 1 the fill is 0.18 opaque and the outline 0.95, at 0.5 half
// that; the fill is inset half as far as the outline so it reaches just past the line.
void glow (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float strength)
{
    const auto inset = juce::jmax (1.0f, juce::jmin (area.getWidth(), area.getHeight()) * 0.06f);
    g.setColour (colour.withAlpha (0.18f * strength));
    g.fillRoundedRectangle (area.reduced (inset * 0.5f), inset * 2.0f);
    g.setColour (colour.withAlpha (0.95f * strength));
    g.drawRoundedRectangle (area.reduced (inset), inset * 2.0f, inset * 0.8f);
}

// Everything is in units: inset 2, corners 6, dashes 5 on and 4 off, line one unit wide;
// createDashedStroke turns the outline into a filled path.
void dashedBox (juce::Graphics& g, juce::Rectangle<float> area, float unit)
{
    juce::Path outline;
    outline.addRoundedRectangle (area.reduced (2.0f * unit), 6.0f * unit);
    juce::Path dashed;
    const float dashes[] = {5.0f * unit, 4.0f * unit};
    juce::PathStrokeType (unit).createDashedStroke (dashed, outline, dashes, 2);
    g.setColour (juce::Colour (0xff5a5a5a));
    g.fillPath (dashed);
}

void stepButton (juce::Graphics& g, juce::Rectangle<float> area, bool plus, juce::Colour accent, float barCorner)
{
    g.setColour (juce::Colour (0xff3c3c3c));
    // The round background fills the area less 4% of its width on each side.
    g.fillEllipse (area.reduced (area.getWidth() * 0.04f));
    // The minus bar is half the width and 11% of the height; for plus a second bar of the same
    // size, turned upright by swapping its width and height, is centred on it.
    const auto bar = area.withSizeKeepingCentre (area.getWidth() * 0.5f, area.getHeight() * 0.11f);
    g.setColour (accent);
    g.fillRoundedRectangle (bar, bar.getHeight() * barCorner);
    if (plus)
        g.fillRoundedRectangle (bar.getCentreX() - bar.getHeight() * 0.5f, bar.getCentreY() - bar.getWidth() * 0.5f,
                                bar.getHeight(), bar.getWidth(), bar.getHeight() * barCorner);
}

void gapArrows (juce::Graphics& g, float left, float right, float y, float size, juce::Colour colour)
{
    g.setColour (colour);
    for (const auto x : {left, right})
    {
        // The left end's mark points left and the right end's points right; each triangle's base
        // is 1.6 times size tall, lying on the gap's end.
        const auto dir = x == left ? -1.0f : 1.0f;
        juce::Path mark;
        mark.addTriangle (x + dir * size, y, x, y - size * 0.8f, x, y + size * 0.8f);
        g.fillPath (mark);
    }
}

void caption (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, juce::Colour colour,
              juce::Justification justification)
{
    juce::Font font (EmbeddedTypeface::get());
    // The font height is 80% of the area; drawFittedText keeps one line and may squeeze the text
    // to 70% of its width before it shortens it.
    font.setHeight (area.getHeight() * 0.8f);
    g.setFont (font);
    g.setColour (colour);
    g.drawFittedText (text, area.toNearestInt(), justification, 1, 0.7f);
}

juce::Path curvePath (CurveShapes::Shape shape, juce::Rectangle<float> plot)
{
    // Curve points are in the graph's own width by height space; sx and sy stretch them over the
    // plot.
    const auto sx = plot.getWidth() / (float)CurveGeometry::width, sy = plot.getHeight() / (float)CurveGeometry::height;
    auto at = [&] (float x, float y) { return juce::Point<float> (plot.getX() + x * sx, plot.getY() + y * sy); };
    juce::Path path;
    const auto segments = CurveGeometry::segmentsOf (CurveShapes::pointsOf (shape));
    // The path starts at the first segment's start, so segmentsOf must return at least one
    // segment; each segment then adds one quadratic curve.
    path.startNewSubPath (at (segments[0].startX, segments[0].startY));
    for (const auto& s : segments)
        path.quadraticTo (at (s.controlX, s.controlY), at (s.endX, s.endY));
    return path;
}
} // namespace PictureDrawing
