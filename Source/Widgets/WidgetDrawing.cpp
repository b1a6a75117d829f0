/*
 * Holds the stateless painting routines that the look-and-feel classes forward their overrides to:
 * dashed-arc knobs, rounded bar sliders, labels inside rounded or round shapes, outlined, solid,
 * plain and soft buttons, tick boxes, combo boxes, popup menu items, text editor frames and a grey
 * title bar. Label text flows from drawShapedLabel or drawDiscLabel through drawLabelInShape to
 * drawLabelText. That function asks fitLabelText to split the text into lines, or drawTextInRound
 * for round shapes, and then draws each line fitted. Some painters also write to the widget they
 * paint: drawKnob makes the text box uneditable, drawRoundedBar sets the text box outline colour,
 * and the outline and solid button painters set the caption colour.
 */
#include "WidgetDrawing.h"

#include "KnobRing.h"
#include "Link/DeviceModel.h"

#include <cmath>
#include <cstring>

namespace WidgetDrawing
{
namespace
{
// These ARGB colours are used only in this file, alongside the shared Colours names.
constexpr juce::uint32 remainderArc = 0xff555555;
constexpr juce::uint32 knobLight = 0xff808080;
constexpr juce::uint32 disabledTick = 0xff303030;
constexpr juce::uint32 greyRing = 0xff747474;
constexpr juce::uint32 titleBarGrey = 0xff6d6d6d;

// Replaces `arc` in place with its dash outlines, so the caller's path no longer holds the plain
// arc afterwards. `dashes` must hold exactly two lengths, used as on then off.
void strokeDashedArc (juce::Graphics& g, juce::Path& arc, const juce::PathStrokeType& stroke, const float* dashes)
{
    // The dash outlines are stroked again, so each dash shows as a band about twice the stroke.
    juce::Path dashed;
    stroke.createDashedStroke (dashed, arc, dashes, 2, {}, 1.0f);
    arc.swapWithPath (dashed);
    // Stroking the dash outlines, not the arc itself, is what makes each dash look widened.
    g.strokePath (arc, stroke, {});
}

// Decides whether a button is drawn as a joined shape with square corners or as a standalone
// rounded rectangle.
bool anyEdgeConnected (const juce::Button& button)
{
    return button.isConnectedOnLeft() || button.isConnectedOnRight() || button.isConnectedOnTop() ||
           button.isConnectedOnBottom();
}

// A rounded rectangle whose corners stay square where the button joins a neighbour.
juce::Path connectedShape (const juce::Button& button, juce::Rectangle<float> bounds, float corner)
{
    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();
    juce::Path path;
    // A corner is rounded only when neither of the two edges that meet there is connected. A
    // button joined on its right keeps rounded left corners and gets square right ones.
    path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), corner, corner,
                              !(left || top), !(right || top), !(left || bottom), !(right || bottom));
    return path;
}

juce::Rectangle<float> buttonBounds (const juce::Button& button)
{
    // The half-pixel offset with width and height less one puts a 1-pixel stroke on pixel centres
    // inside the component. A 40-pixel-wide button spans 0.5 to 39.5. jmax keeps a zero-sized
    // button from getting a negative size.
    return {0.5f, 0.5f, (float)juce::jmax (0, button.getWidth() - 1), (float)juce::jmax (0, button.getHeight() - 1)};
}

// Chinese text has no blanks to break at: one too wide for its line is broken between characters
// into as few even lines as fit, where the label has room for them; the framework would cut it.
juce::String brokenIntoLines (const juce::String& text, const juce::Font& font, float width, int maxLines)
{
    // The text comes back unchanged when only one line is allowed, when it already has any
    // whitespace, or when it already fits the width.
    if (maxLines < 2 || text.containsAnyOf (" \t\r\n") || font.getStringWidthFloat (text) <= width)
        return text;
    // The text counts as wide only if at least one character is at or above 0x2e80. Any other text
    // is left for the framework to handle.
    bool wide = false;
    for (auto p = text.getCharPointer(); !p.isEmpty() && !wide;)
        wide = p.getAndAdvance() >= 0x2e80;
    if (!wide)
        return text;
    const int length = text.length();
    // Tries 2, 3 and more lines, up to maxLines or the character count, and returns the first
    // split in which every part fits. Each part holds the rounded-up share length / lines. Seven
    // characters on two lines split as 4 and 3. Four characters on three lines give parts of 2, so
    // only two lines result.
    for (int lines = 2; lines <= juce::jmin (maxLines, length); ++lines)
    {
        const int perLine = (length + lines - 1) / lines;
        juce::StringArray parts;
        bool fits = true;
        for (int start = 0; start < length; start += perLine)
        {
            parts.add (text.substring (start, start + perLine));
            fits = fits && font.getStringWidthFloat (parts[parts.size() - 1]) <= width;
        }
        if (fits)
            return parts.joinIntoString ("\n");
    }
    // When no split fits, the text is returned whole.
    return text;
}

// Words packed onto lines no wider than `capacity`; empty when they take more than `maxLines` lines.
juce::StringArray wordLines (const juce::String& text, const juce::Font& font, float capacity, int maxLines)
{
    // Greedy packing: each word joins the last line if the result still fits `capacity`, and
    // otherwise starts a new line. A word wider than `capacity` still gets a line of its own and
    // is never split. Empty tokens from repeated spaces are skipped.
    juce::StringArray lines;
    for (const auto& word : juce::StringArray::fromTokens (text, " ", ""))
    {
        if (word.isEmpty())
            continue;
        if (!lines.isEmpty() && font.getStringWidthFloat (lines[lines.size() - 1] + " " + word) <= capacity)
            lines.set (lines.size() - 1, lines[lines.size() - 1] + " " + word);
        else
            lines.add (word);
    }
    return lines.size() <= maxLines ? lines : juce::StringArray();
}

// Lines of `size` stacked around the centre of a round area, each as wide as the area is at its far edge.
std::vector<juce::Rectangle<float>> linesInRound (juce::Rectangle<float> round, int count, float size)
{
    // The block of count × size is centred vertically. Each line's half-width comes from the
    // ellipse equation, rx·√(1 − (d/ry)²), where d is the distance of the line's edge farther from
    // the centre. For a 100 by 100 round with two 20-pixel lines, d is 20 for both lines, so each
    // is about 91.7 wide. A line reaching past ry gets width 0.
    std::vector<juce::Rectangle<float>> lines;
    const auto rx = round.getWidth() / 2.0f, ry = round.getHeight() / 2.0f;
    auto top = round.getCentreY() - size * (float)count / 2.0f;
    for (int i = 0; i < count; ++i, top += size)
    {
        const auto far = juce::jmax (std::abs (top - round.getCentreY()), std::abs (top + size - round.getCentreY()));
        const auto half = far < ry ? rx * std::sqrt (1.0f - (far / ry) * (far / ry)) : 0.0f;
        lines.push_back ({round.getCentreX() - half, top, 2.0f * half, size});
    }
    return lines;
}

// A text too long for a round label: its font made smaller until its lines fit where the shape is wide
// enough for them, squeezed no more than reads well, so a long name stays off what is drawn around it.
// False when the text fits as it is.
bool drawTextInRound (juce::Graphics& g, juce::Label& label, const juce::Font& font, juce::Rectangle<float> shape)
{
    // The shape's one-pixel outline and a pixel of its ground stay between the glyphs and what is around.
    const auto round = shape.reduced (1.5f);
    // This minimum horizontal scale is both the squeeze allowed when testing a fit and the squeeze
    // passed to drawFittedText.
    constexpr float squeeze = 0.85f;
    // A layout fails if any line has no room, meaning a zero-width place, or if its width times
    // the squeeze is larger than its place.
    auto fits = [&] (const juce::Font& f, const juce::StringArray& lines, float squeezedTo)
    {
        const auto places = linesInRound (round, lines.size(), f.getHeight());
        for (int i = 0; i < lines.size(); ++i)
            if (places[(size_t)i].getWidth() <= 0.0f ||
                f.getStringWidthFloat (lines[i]) * squeezedTo > places[(size_t)i].getWidth())
                return false;
        return true;
    };
    auto layout = [&] (const juce::Font& f)
    {
        // Allows as many lines as whole font heights fit the round's height, and always at least
        // one.
        const int maxLines = juce::jmax (1, (int)(round.getHeight() / juce::jmax (1.0f, f.getHeight())));
        return fitLabelText (label.getText(), f, round.getWidth(), maxLines, squeeze).lines;
    };

    // On one line unsqueezed, the framework's drawing keeps it inside.
    if (!label.getText().containsChar ('\n') && fits (font, juce::StringArray (label.getText()), 1.0f))
        return false;
    // The font shrinks by 5% per step until the lines fit or the height falls to half the label
    // font. After that the last layout is drawn even if it does not fit. A 20-pixel font stops
    // after 14 steps, at about 9.75.
    auto f = font;
    auto lines = layout (f);
    while (f.getHeight() > font.getHeight() * 0.5f && !fits (f, lines, squeeze))
    {
        f = f.withHeight (f.getHeight() * 0.95f);
        lines = layout (f);
    }
    g.setFont (f);
    const auto places = linesInRound (round, lines.size(), f.getHeight());
    for (int i = 0; i < lines.size(); ++i)
        g.drawFittedText (lines[i], places[(size_t)i].getSmallestIntegerContainer(), juce::Justification::centred, 1,
                          squeeze);
    return true;
}

void drawLabelText (juce::Graphics& g, juce::Label& label, juce::LookAndFeel_V2& lookAndFeel, float alpha,
                    std::optional<juce::Rectangle<float>> round = {})
{
    // The text colour is dimmed by `alpha`, so disabled labels draw at half opacity.
    const juce::Font font (lookAndFeel.getLabelFont (label));
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    // A round shape takes the text over entirely only when the text needed shrinking. Otherwise
    // the rectangular path below draws it.
    if (round.has_value() && drawTextInRound (g, label, font, *round))
        return;
    const auto textArea = lookAndFeel.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // This is the number of whole font-height lines the text area holds, at least one. A 40-pixel
    // area with a 15-pixel font allows 2.
    const int maxLines = juce::jmax (1, (int)((float)textArea.getHeight() / juce::jmax (1.0f, font.getHeight())));
    const auto fitted =
        fitLabelText (label.getText(), font, (float)textArea.getWidth(), maxLines, label.getMinimumHorizontalScale());
    const auto justification = label.getJustificationType();
    if (fitted.lines.size() <= 1)
    {
        // With at most one line, the whole text goes to drawFittedText, which may still wrap it
        // itself within maxLines.
        g.drawFittedText (label.getText(), textArea, justification, maxLines, fitted.minimumHorizontalScale);
        return;
    }
    // Line by line, so that no line is ever split inside a word; each squeezed on its own if need be.
    const int lineHeight = juce::roundToInt (font.getHeight());
    // The block of lines is centred by default. Top or bottom justification then pins it to that
    // edge of the text area.
    auto block = textArea.withSizeKeepingCentre (textArea.getWidth(), lineHeight * fitted.lines.size());
    if (justification.testFlags (juce::Justification::top))
        block.setY (textArea.getY());
    else if (justification.testFlags (juce::Justification::bottom))
        block.setY (textArea.getBottom() - block.getHeight());
    // The label's horizontal alignment is kept, and each line is centred vertically in its own
    // slot.
    const auto lineJustification =
        juce::Justification (justification.getOnlyHorizontalFlags() | juce::Justification::verticallyCentred);
    for (const auto& line : fitted.lines)
        g.drawFittedText (line, block.removeFromTop (lineHeight), lineJustification, 1, fitted.minimumHorizontalScale);
}

// The framework's label drawing with the fill and the one-pixel frame replaced by a shape.
void drawLabelInShape (juce::Graphics& g, juce::Label& label, juce::LookAndFeel_V2& lookAndFeel,
                       const juce::Path& shape, juce::Colour fill, juce::Colour outline, bool dimOutline,
                       std::optional<juce::Rectangle<float>> round = {})
{
    // Disabled labels draw their text, and possibly their outline, at half alpha.
    const float alpha = label.isEnabled() ? 1.0f : 0.5f;
    g.setColour (fill);
    g.fillPath (shape);
    // While the label is being edited, no text is drawn. When it is being edited and disabled, the
    // outline is stroked in the fill colour, so no separate outline shows.
    if (!label.isBeingEdited())
    {
        drawLabelText (g, label, lookAndFeel, alpha, round);
        // When dimOutline is false, the outline keeps full alpha even on a disabled label.
        g.setColour (dimOutline ? outline.withMultipliedAlpha (alpha) : outline);
    }
    else if (label.isEnabled())
    {
        g.setColour (outline);
    }
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

float greyRingDivisor()
{
    // The tick box's y for a 21-pixel toggle button, bit for bit, so that such a box gets no shift.
    const juce::uint32 bits = 0x405f70a1;
    float value;
    // memcpy reinterprets the 32-bit pattern as a float without using a pointer cast to another
    // type.
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

} // namespace

//==============================================================================
void drawKnob (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
               float rotaryEndAngle, juce::Slider& slider, const KnobStyle& style, juce::Colour valueArcColour)
{
    // This is set on every paint, so the slider's text box can never be edited while this painter
    // draws it.
    slider.setTextBoxIsEditable (false);

    const auto ring = KnobRing::of ({x, y, width, height});
    const float centreX = ring.centre.x, centreY = ring.centre.y, radius = ring.radius;
    // sliderPos runs from 0 to 1 between the two angles. With start −2.5 and end 2.5, a position
    // of 0.5 gives 0, which is straight up.
    const float angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    // Both ends use the unreduced corner, and the dark end takes the width on both axes.
    const juce::ColourGradient shading (juce::Colour (knobLight), (float)x, (float)y,
                                        juce::Colour (remainderArc).darker().darker(), (float)(x + width) * 0.5f,
                                        (float)(y + width) * 0.5f, false);
    // The disc is 90% of the ring radius less one pixel, never negative. A radius of 20 gives 17.
    const float discRadius = juce::jmax (0.0f, 0.9f * radius - 1.0f);

    // Disabled knobs, and knobs with no room for a ring, draw only the disc and the pointer.
    if (slider.isEnabled() && radius > 0.0f)
    {
        const juce::PathStrokeType stroke (style.strokeFactor * radius, style.joint, style.cap);
        const float dashes[] = {style.dashOn.of (radius), style.dashOff.of (radius)};

        juce::Path valueArc, remainder;
        valueArc.addCentredArc (centreX, centreY, radius, radius, 0.0f, rotaryStartAngle, angle, true);
        // The remainder runs from the end angle back to the value angle, so both arcs meet at the
        // pointer. Both arcs use the same stroke and dashes.
        remainder.addCentredArc (centreX, centreY, radius, radius, 0.0f, rotaryEndAngle, angle, true);

        auto drawValue = [&]
        {
            g.setColour (valueArcColour);
            strokeDashedArc (g, valueArc, stroke, dashes);
        };
        auto drawRemainder = [&]
        {
            g.setColour (juce::Colour (remainderArc));
            strokeDashedArc (g, remainder, stroke, dashes);
        };
        // The arc drawn second lies on top where the two meet, so the style decides which colour
        // shows at the pointer.
        if (style.remainderFirst)
        {
            drawRemainder();
            drawValue();
        }
        else
        {
            drawValue();
            drawRemainder();
        }
    }

    juce::Path pointer;
    // The line is built pointing straight up from the centre, with length discRadius − 1. It is
    // then rotated by the value angle and moved to the knob centre.
    pointer.startNewSubPath (0.0f, 1.0f - discRadius);
    pointer.lineTo (0.0f, 0.0f);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (centreX, centreY));
    g.setGradientFill (shading);
    g.strokePath (pointer, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // The disc is filled after the pointer with the same gradient, so it covers the pointer's
    // length inside it.
    g.fillEllipse (centreX - discRadius, centreY - discRadius, 2.0f * discRadius, 2.0f * discRadius);
}

bool drawRoundedBar (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                     juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Returning false for any other style lets the caller fall back to its own slider drawing.
    if (style != juce::Slider::LinearBar && style != juce::Slider::LinearBarVertical)
        return false;

    // This permanently sets the slider's text box outline to black as a side effect of painting.
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (Colours::black));
    g.setColour (slider.findColour (juce::Slider::trackColourId).darker().darker());
    // A horizontal bar runs from x to the thumb position, so x = 0 and sliderPos = 60 give a
    // 60-pixel bar. A vertical bar starts at the thumb position.
    const auto bar = slider.isHorizontal() ? juce::Rectangle<float> ((float)x, (float)y + 0.5f, sliderPos - (float)x,
                                                                     (float)height - 1.0f)
                                           : juce::Rectangle<float> ((float)x + 0.5f, sliderPos, (float)width - 1.0f,
                                                                     (float)y + ((float)height - sliderPos));
    // At the minimum value the bar has no width and nothing is drawn.
    if (bar.getWidth() > 0.0f && bar.getHeight() > 0.0f)
        g.fillRoundedRectangle (bar, 5.0f);
    return true;
}

//==============================================================================
FittedLabelText fitLabelText (const juce::String& text, const juce::Font& font, float width, int maxLines,
                              float labelMinimumScale)
{
    // A label minimum scale of zero or less means 0.7 is used for fitting. The label's own value
    // is still returned unchanged.
    const auto scale = labelMinimumScale > 0.0f ? labelMinimumScale : 0.7f;
    // The text stays on one line when fewer than two lines fit or there is no width.
    if (maxLines < 2 || width <= 0.0f)
        return {{text}, labelMinimumScale};
    if (!text.containsChar (' '))
        return {juce::StringArray::fromLines (brokenIntoLines (text, font, width, maxLines)), labelMinimumScale};
    // The text stays on one line if squeezing it to the minimum scale is enough. With width 100
    // and scale 0.7, a 140-pixel text stays whole and a 160-pixel one goes to word wrapping.
    if (font.getStringWidthFloat (text) * scale <= width)
        return {{text}, labelMinimumScale};
    // Whole words on as few lines as fit unsqueezed, else squeezed as far as the label allows.
    auto lines = wordLines (text, font, width, maxLines);
    if (lines.isEmpty())
        lines = wordLines (text, font, width / scale, maxLines);
    if (lines.isEmpty())
        lines.add (text);
    return {lines, labelMinimumScale};
}

void drawShapedLabel (juce::Graphics& g, juce::Label& label, juce::LookAndFeel_V2& lookAndFeel, LabelShape shape)
{
    const int w = label.getWidth(), h = label.getHeight();
    juce::Path path;
    switch (shape)
    {
    case LabelShape::wideCorners:
        // The corner radius is a fraction of the label width, so a 135-pixel label gets about 50
        // here and about 38.6 for narrow corners. Corners for smallCorners use integer division:
        // 135 / 14 gives 9.
        path.addRoundedRectangle (0.0f, 0.0f, (float)w, (float)h, (float)(w / 2.7));
        break;
    case LabelShape::narrowCorners:
        path.addRoundedRectangle (0.0f, 0.0f, (float)w, (float)h, (float)(w / 3.5));
        break;
    case LabelShape::smallCorners:
        path.addRoundedRectangle (0.0f, 0.0f, (float)w, (float)h, (float)(w / 14));
        break;
    case LabelShape::ellipse:
        // The ellipse is inset one pixel so that its 1-pixel outline stays inside the label.
        path.addEllipse (1.0f, 1.0f, (float)(w - 2), (float)(h - 2));
        break;
    }
    drawLabelInShape (g, label, lookAndFeel, path, label.findColour (juce::Label::backgroundColourId),
                      label.findColour (juce::Label::outlineColourId), true,
                      shape == LabelShape::ellipse ? std::optional (path.getBounds()) : std::nullopt);
}

void drawDiscLabel (juce::Graphics& g, juce::Label& label, juce::LookAndFeel_V2& lookAndFeel)
{
    const float w = (float)label.getWidth(), h = (float)label.getHeight();
    juce::Path disc;
    disc.addEllipse (1.0f, 1.0f, w - 2.0f, h - 2.0f);
    // The first pass draws the text on a black disc with a black outline that is not dimmed.
    drawLabelInShape (g, label, lookAndFeel, disc, juce::Colour (Colours::black), juce::Colour (Colours::black), false,
                      disc.getBounds());

    juce::Path inner;
    // The inner ellipse is centred because w/4.5 plus half of w/1.8 equals w/2. A 90-pixel label
    // gets an inner ellipse at 20 that is 50 wide. Its text is laid out against the outer disc's
    // bounds, the same as the first pass.
    inner.addEllipse (w / 4.5f, h / 4.5f, w / 1.8f, h / 1.8f);
    drawLabelInShape (g, label, lookAndFeel, inner, label.findColour (juce::Label::backgroundColourId),
                      label.findColour (juce::Label::outlineColourId), true, disc.getBounds());
}

//==============================================================================
void drawOutlineButton (juce::Graphics& g, juce::Button& button, bool isDown)
{
    // Only standalone buttons get the green frame. Buttons joined to a neighbour draw no
    // background at all.
    if (!anyEdgeConnected (button))
    {
        g.setColour (juce::Colour (Colours::green));
        g.drawRoundedRectangle (buttonBounds (button), 6.0f, 1.0f);
    }
    // The caption colour is written into the button here. JUCE paints a TextButton's background
    // before its text, so the text drawn next uses the colour for the current press state.
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (isDown ? Colours::cyan : Colours::white));
}

void drawSolidButton (juce::Graphics& g, juce::Button& button, juce::Colour fill, juce::Colour captionUp,
                      juce::Colour captionDown, bool isDown)
{
    const auto bounds = buttonBounds (button);
    g.setColour (fill);
    if (anyEdgeConnected (button))
    {
        // Joined buttons are filled with square corners on their connected sides and get no frame.
        // Standalone ones get rounded corners and a green frame.
        g.fillPath (connectedShape (button, bounds, 6.0f));
    }
    else
    {
        g.fillRoundedRectangle (bounds, 6.0f);
        g.setColour (juce::Colour (Colours::green));
        g.drawRoundedRectangle (bounds, 6.0f, 1.0f);
    }
    button.setColour (juce::TextButton::textColourOffId, isDown ? captionDown : captionUp);
}

void drawPlainButton (juce::Graphics& g, juce::Button& button, juce::Colour background, bool isHighlighted, bool isDown)
{
    auto base = background.withMultipliedSaturation (1.0f);
    if (isDown || isHighlighted)
        base = base.contrasting (isDown ? 0.2f : 0.05f);

    const auto bounds = buttonBounds (button);
    // The outline colour is looked up under the ComboBox outline ID, but on the button itself.
    const auto outline = button.findColour (juce::ComboBox::outlineColourId);
    if (anyEdgeConnected (button))
    {
        const auto path = connectedShape (button, bounds, 6.0f);
        g.setColour (base);
        g.fillPath (path);
        g.setColour (outline);
        g.strokePath (path, juce::PathStrokeType (1.0f));
    }
    else
    {
        g.setColour (base);
        g.fillRoundedRectangle (bounds, 6.0f);
        g.setColour (outline);
        g.drawRoundedRectangle (bounds, 6.0f, 1.0f);
    }
}

void drawSoftButton (juce::Graphics& g, juce::Button& button, juce::Colour background, bool isHighlighted, bool isDown)
{
    // Keyboard focus raises the saturation and disabled buttons drop to half alpha. Hover and
    // press then shift the colour towards contrast.
    auto base = background.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                    .withMultipliedAlpha (button.isEnabled() ? 0.9f : 0.5f);
    if (isDown || isHighlighted)
        base = base.contrasting (isDown ? 0.2f : 0.1f);

    const float w = (float)button.getWidth() - 1.0f;
    const float h = (float)button.getHeight() - 1.0f;
    // A button one pixel or smaller in either direction draws nothing.
    if (w <= 0.0f || h <= 0.0f)
        return;

    // The corner is at most 15 and at most 45% of the smaller side. For a 100 by 30 button, w = 99
    // and h = 29, which gives a corner of 13.05 and an inset of about 1.3 split between both
    // sides.
    const float corner = juce::jmin (15.0f, juce::jmin (w, h) * 0.45f);
    const float inset = corner * 0.1f;
    g.setColour (base);
    // connectedShape is used even when nothing is joined, and then every corner is rounded.
    g.fillPath (connectedShape (button, {0.5f + inset / 2.0f, 0.5f + inset / 2.0f, w - inset, h - inset}, corner));
}

void drawToggleButton (juce::LookAndFeel& lookAndFeel, juce::Graphics& g, juce::ToggleButton& button,
                       bool isHighlighted, bool isDown)
{
    // The font is 75% of the height, at most 16, and the tick box is 1.1 times that. A 21-pixel
    // button gets a 15.75 font, a 17.3 box, and a box y of (21 − 17.3) × 0.95 ≈ 3.5.
    const float fontSize = juce::jmin (16.0f, (float)button.getHeight() * 0.75f);
    const float tickWidth = fontSize * 1.1f;
    // The box is drawn through the look-and-feel, so that class's drawTickBox override decides how
    // it looks.
    lookAndFeel.drawTickBox (g, button, 4.0f, ((float)button.getHeight() - tickWidth) * 0.95f, tickWidth, tickWidth,
                             button.getToggleState(), button.isEnabled(), isHighlighted, isDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (fontSize);
    if (!button.isEnabled())
        g.setOpacity (0.5f);
    // The text starts 10 pixels right of the rounded box width and may wrap to as many as 10
    // lines.
    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft (juce::roundToInt (tickWidth) + 10).withTrimmedRight (2),
                      juce::Justification::centredLeft, 10);
}

void drawWhiteRingTickBox (juce::LookAndFeel& lookAndFeel, juce::Graphics& g, juce::Component& component, float x,
                           float y, bool ticked, bool isEnabled, bool dimWhenDisabled)
{
    // Dimming happens only when the caller asks for it and the box is disabled. Otherwise the ring
    // stays white.
    const bool dim = dimWhenDisabled && !isEnabled;
    g.setColour (juce::Colour (dim ? disabledTick : Colours::white));
    // The ring is always 13 pixels, offset by one, whatever size the caller reserved.
    g.drawEllipse (x + 1.0f, y + 1.0f, 13.0f, 13.0f, 1.8f);
    if (!ticked)
        return;

    g.setColour (dim ? juce::Colour (disabledTick) : component.findColour (juce::ToggleButton::tickColourId));
    const auto tick = lookAndFeel.getTickShape (0.75f);
    // The tick is scaled into a 7 by 5 area inside the ring, without keeping the tick's
    // proportions.
    g.fillPath (tick, tick.getTransformToScaleToFit ({x + 4.0f, y + 5.0f, 7.0f, 5.0f}, false));
}

void drawGreyRingTickBox (juce::Graphics& g, float x, float y, float w, float h, bool ticked)
{
    // The ring and dot move up by y divided by the divisor. When y equals the divisor exactly, the
    // quotient is 1 and is cleared to no shift.
    float shift = y / greyRingDivisor();
    if (shift == 1.0f)
        shift = 0.0f;
    g.setColour (juce::Colour (greyRing));
    // The ring sits left of x and is 8 pixels smaller than the box, never negative. When ticked,
    // the filled dot is 6 pixels smaller.
    g.drawEllipse (x - 3.2f, y + 2.3f - shift, juce::jmax (0.0f, w - 8.0f), juce::jmax (0.0f, h - 8.0f), 1.8f);
    if (ticked)
    {
        g.setColour (juce::Colour (Colours::redOrange));
        g.fillEllipse (x - 4.0f, y + 1.5f - shift, w - 6.0f, h - 6.0f);
    }
}

//==============================================================================
void drawComboBox (juce::Graphics& g, int width, int height, juce::ComboBox& box, ComboStyle style)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float)width, (float)height, 1.0f);

    // Only the white-arrow and wide-box styles get the white frame with 2.3-pixel lines.
    if (style == ComboStyle::whiteArrow || style == ComboStyle::wideBox)
    {
        g.setColour (juce::Colour (Colours::white));
        g.drawRoundedRectangle (0.5f, 0.5f, (float)juce::jmax (0, width - 1), (float)juce::jmax (0, height - 1), 3.4f,
                                2.3f);
    }

    const int w = width, h = height;
    juce::Point<int> a, b, c;
    juce::uint32 arrowColour = Colours::white;
    switch (style)
    {
    case ComboStyle::cyanArrow:
        arrowColour = Colours::cyan;
        // The cyan arrow hangs from the bottom edge. A 29-pixel box has its base at y 12 and its
        // point at 18.
        a = {w - 13, h - 17};
        b = {w - 9, h - 11};
        c = {w - 5, h - 17};
        break;
    case ComboStyle::orangeArrow:
    case ComboStyle::whiteArrow:
    {
        arrowColour = style == ComboStyle::orangeArrow ? Colours::orange : Colours::white;
        // The orange and white arrows are 6 pixels tall and centred vertically. A 29-pixel box
        // gives a base at 11 and a point at 17.
        const int top = (h - 6) / 2;
        a = {w - 18, top};
        b = {w - 14, top + 6};
        c = {w - 10, top};
        break;
    }
    case ComboStyle::wideBox:
    {
        // The arrow for wide boxes rises with the box width: h − 15 below 300, h − 18 from 300 to
        // 330, and h − 21 above 330.
        const int top = w < 300 ? h - 15 : (w <= 330 ? h - 18 : h - 21);
        a = {w - 18, top};
        b = {w - 14, top + 6};
        c = {w - 10, top};
        break;
    }
    }

    juce::Path arrow;
    arrow.startNewSubPath (a.toFloat());
    arrow.lineTo (b.toFloat());
    arrow.lineTo (c.toFloat());
    arrow.closeSubPath();
    g.setColour (juce::Colour (arrowColour));
    // A 1-pixel mitered stroke before the fill grows the triangle by half a pixel all round.
    g.strokePath (arrow, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.fillPath (arrow);
}

juce::Font comboBoxFont (const juce::ComboBox& box)
{
    // The height is 19/29 of the box, so a 29-pixel box gets a 19-pixel font.
    return juce::Font ("Bitstream Vera Sans", "Arial", (float)box.getHeight() * (19.0f / 29.0f));
}

void drawPopupMenuItem (juce::LookAndFeel_V4& lookAndFeel, juce::Graphics& g, const juce::Rectangle<int>& area,
                        bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                        const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon,
                        const juce::Colour* textColour, const MenuItemColours& colours, bool insetItems,
                        bool fixedFontHeights)
{
    if (isSeparator)
    {
        // A separator is a 1-pixel line across the middle of the row, 5 pixels in from each side,
        // in the menu text colour at 30% alpha.
        auto r = area.reduced (5, 0);
        r.removeFromTop (juce::roundToInt ((float)r.getHeight() * 0.5f - 0.5f));
        g.setColour (lookAndFeel.findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    // An item's own text colour, when given, replaces the menu's text colour.
    const auto baseText = textColour != nullptr ? *textColour : lookAndFeel.findColour (juce::PopupMenu::textColourId);
    auto r = insetItems ? area.reduced (1) : area;

    // Inactive items are never highlighted, even under the mouse.
    if (isHighlighted && isActive)
    {
        g.setColour (colours.highlightFill);
        g.fillRect (r);
        g.setColour (colours.highlightText);
    }
    else
    {
        g.setColour (colours.normalFill);
        g.fillRect (r);
        // When the style sets no normal text colour, the base text is used, at half alpha for
        // inactive items.
        g.setColour (colours.normalText.value_or (baseText.withMultipliedAlpha (isActive ? 1.0f : 0.5f)));
    }

    drawPopupMenuItemContent (lookAndFeel, g, r, isTicked, hasSubMenu, text, shortcutKeyText, icon, fixedFontHeights);
}

void drawPopupMenuItemContent (juce::LookAndFeel_V4& lookAndFeel, juce::Graphics& g, juce::Rectangle<int> r,
                               bool isTicked, bool hasSubMenu, const juce::String& text,
                               const juce::String& shortcutKeyText, const juce::Drawable* icon, bool fixedFontHeights)
{
    auto font = lookAndFeel.getPopupMenuFont();
    const float maxFontHeight = (float)r.getHeight() / 1.3f;
    // Items grow with the window as their boxes do; their text grows with them, as a box's text does.
    const float grownHeight = (float)r.getHeight() * (19.0f / 29.0f);
    // The text grows with the row to 19/29 of its height but never shrinks below the menu font or
    // grows beyond height / 1.3. A 29-pixel row with a 15-pixel menu font gets 19.
    font.setHeight (juce::jmin (maxFontHeight, juce::jmax (font.getHeight(), grownHeight)));
    if (fixedFontHeights)
        g.setFont (juce::jmax (15.0f, grownHeight));
    else
        g.setFont (font);

    // A column one font height wide is kept on the left for an icon or tick, even when the item
    // has neither.
    const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight)).toFloat();
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
        // An icon also gets a gap of half a font height after it. A tick does not.
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
    }
    else if (isTicked)
    {
        const auto tick = lookAndFeel.getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5, 0), true));
    }

    if (hasSubMenu)
    {
        // The submenu arrow is sized from the look-and-feel's menu font, not from the grown font,
        // and is cut from the right of the row.
        const float arrowH = 0.6f * lookAndFeel.getPopupMenuFont().getAscent();
        const float x = (float)r.removeFromRight ((int)arrowH).getX();
        const float halfH = (float)r.getCentreY();
        juce::Path path;
        path.startNewSubPath (x, halfH - arrowH * 0.5f);
        path.lineTo (x + arrowH * 0.6f, halfH);
        path.lineTo (x, halfH + arrowH * 0.5f);
        g.strokePath (path, juce::PathStrokeType (2.0f));
    }

    // A 3-pixel right margin is kept. The text is cut to a single line.
    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut is drawn right-aligned in the same area as the item text. Its font is 13.5
        // with fixed heights, and otherwise 75% of the item font at 95% width.
        if (fixedFontHeights)
        {
            g.setFont (13.5f);
        }
        else
        {
            auto smaller = font;
            smaller.setHeight (smaller.getHeight() * 0.75f);
            smaller.setHorizontalScale (0.95f);
            g.setFont (smaller);
        }
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

std::optional<juce::Colour> modelFamilyColour (const juce::String& itemText)
{
    // A colour is returned only when the text maps to a nonzero id and that id maps back to
    // exactly the same text. A zero selector colour also counts as none.
    if (const auto id = DeviceModel::idOfKey (itemText); id != 0 && DeviceModel::keyOf (id) == itemText)
        if (const auto argb = DeviceModel::coloursOf (id).selectorItem; argb != 0)
            return juce::Colour (argb);
    return std::nullopt;
}

//==============================================================================
float textEditorCorner (int width)
{
    // Floating division is used, so a 95-pixel editor gets a 10-pixel corner.
    return (float)(width / 9.5);
}

void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor, float corner)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float)width, (float)height, corner);
}

void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Editors inside an AlertWindow, and disabled editors, draw no outline.
    if (dynamic_cast<juce::AlertWindow*> (editor.getParentComponent()) != nullptr || !editor.isEnabled())
        return;

    const float corner = textEditorCorner (width);
    // A focused, writable editor gets the focused outline colour and a 4-pixel bevel at 75%
    // shadow. Otherwise it gets the plain outline and a 3-pixel bevel. Each bevel is 2 pixels
    // taller than the editor, so its lower edge lies outside the area.
    if (editor.hasKeyboardFocus (true) && !editor.isReadOnly())
    {
        g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRoundedRectangle (0.0f, 0.0f, (float)width, (float)height, corner, 1.0f);
        g.setOpacity (1.0f);
        const auto shadow = editor.findColour (juce::TextEditor::shadowColourId).withMultipliedAlpha (0.75f);
        juce::LookAndFeel_V2::drawBevel (g, 0, 0, width, height + 2, 4, shadow, shadow);
    }
    else
    {
        g.setColour (editor.findColour (juce::TextEditor::outlineColourId));
        g.drawRoundedRectangle (0.0f, 0.0f, (float)width, (float)height, corner, 1.0f);
        const auto shadow = editor.findColour (juce::TextEditor::shadowColourId);
        juce::LookAndFeel_V2::drawBevel (g, 0, 0, width, height + 2, 3, shadow, shadow);
    }
}

void drawThickTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (dynamic_cast<juce::AlertWindow*> (editor.getParentComponent()) != nullptr || !editor.isEnabled())
        return;
    // The 7-pixel corner matches the corner that fillTextEditorBackground is given for this thick
    // style.
    g.setColour (juce::Colour (Colours::white));
    g.drawRoundedRectangle (0.0f, 0.0f, (float)width, (float)height, 7.0f, 3.5f);
}

void drawGreyTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int titleSpaceX, int titleSpaceW,
                       const juce::Image* icon, bool drawTitleTextOnLeft)
{
    // A bar with no area draws nothing.
    if (w * h == 0)
        return;

    g.setColour (juce::Colour (titleBarGrey));
    g.fillAll();

    const juce::Font font ((float)h * 0.75f, juce::Font::plain);
    g.setFont (font);

    int textW = font.getStringWidth (window.getName());
    int iconW = 0, iconH = 0;
    if (icon != nullptr && icon->getHeight() > 0)
    {
        iconH = (int)font.getHeight();
        // The icon is scaled to the font height with its aspect kept, plus a 4-pixel gap. A 32 by
        // 16 icon with a 15-pixel font takes 34 pixels.
        iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    }

    // Icon and text together are limited to the title space. The pair is centred unless asked to
    // sit left, and is pushed back left if it runs past the space's right edge.
    textW = juce::jmin (titleSpaceW, textW + iconW);
    int textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textW) / 2);
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (icon != nullptr && icon->getHeight() > 0)
    {
        // The icon fades to 60% while its window is inactive. The text that follows starts after
        // the icon and loses the icon's width.
        g.setOpacity (window.isActiveWindow() ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
        textX += iconW;
        textW -= iconW;
    }

    g.setColour (juce::Colour (Colours::white));
    g.drawText (window.getName(), textX, 0, textW, h, juce::Justification::centredLeft, true);
}
} // namespace WidgetDrawing
