/*
 * Shows an editable velocity curve over a chart and writes every drag straight into the
 * CurvePoints it was given, which it only references. Painting draws dashed lines between the
 * points, then the smoothed curve, then a dot per point. mouseDown picks a point with
 * CurveGeometry::press, and mouseDrag moves it with CurveGeometry::drag and stores the result.
 * When fixedLevelMode is 1, all points share one height, and a thin marker at the right edge plus
 * a value bubble show that level. rebuildPoints refreshes the marker and repaints after the points
 * or the mode change from outside.
 */
#include "NthGraph.h"

namespace
{
const juce::Colour orange{0xffde7200}, cyan{0xff00eaff}, red{0xffee5712}, dashGrey{0xff808080};
}

// The referenced points must outlive the graph, because paint and the mouse handlers read and
// write them directly.
NthGraph::NthGraph (CurvePoints& storedPoints) : curvePoints (storedPoints)
{
    addAndMakeVisible (valueLabel);
    valueLabel.setText (TRANS (""), juce::dontSendNotification);
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setEditable (false, false, false);
    valueLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    // The marker keeps the colour of the first colour key whatever the key becomes.
    valueLabel.setColour (juce::Label::backgroundColourId, orange);
    valueLabel.setColour (juce::Label::textColourId, orange);
    valueLabel.setInterceptsMouseClicks (false, false);
    // The fixed 256 × 127 size is what drag receives as the graph's width and height.
    setSize (256, 127);
    rebuildPoints();
}

NthGraph::~NthGraph() = default;

// Type "2" gives cyan and "3" gives red; any other type, the empty one included, gives orange.
juce::Colour NthGraph::colourOf (const juce::String& type) const
{
    if (type == "2")
        return cyan;
    if (type == "3")
        return red;
    return orange;
}

// This variant has only two colours: "2" gives red and everything else gives orange.
juce::Colour WrenANthGraph::colourOf (const juce::String& type) const
{
    return type == "2" ? red : orange;
}

CurveGeometry::Points NthGraph::shownPoints() const
{
    return CurveGeometry::shownPoints (curvePoints, fixedLevelMode == 1);
}

void NthGraph::rebuildPoints()
{
    valueLabel.setVisible (fixedLevelMode == 1);

    if (fixedLevelMode == 1)
        placeMarker (shownPoints().front().y);

    repaint();
}

void NthGraph::resized()
{
    // Until rebuildPoints or a drag places it again, the marker sits at the top.
    placeMarker (0);
}

void NthGraph::placeMarker (int y)
{
    // A 2-pixel line starting at x 250 and 30 wide, so it crosses the right edge of the 256-wide
    // graph.
    valueLabel.setBounds (250, y, 30, 2);
}

void NthGraph::paint (juce::Graphics& g)
{
    // No background: the chart behind the graph shows through.
    const auto points = shownPoints();
    const float dashes[] = {4.0f, 4.0f};
    g.setColour (dashGrey);

    for (size_t i = 0; i + 1 < points.size(); ++i)
        g.drawDashedLine ({(float)points[i].x, (float)points[i].y, (float)points[i + 1].x, (float)points[i + 1].y},
                          dashes, 2, 1.0f);

    const auto colour = curveColour();
    g.setColour (colour);

    for (auto& s : CurveGeometry::segmentsOf (points))
    {
        juce::Path path;
        path.startNewSubPath (s.startX, s.startY);
        path.quadraticTo (s.controlX, s.controlY, s.endX, s.endY);
        g.strokePath (path, strokeType);
    }

    for (auto& p : points)
        g.fillEllipse ((float)(p.x - 7), (float)(p.y - 7), 12.0f, 12.0f);
}

void NthGraph::mouseDown (const juce::MouseEvent& e)
{
    const auto at = e.getPosition();
    // The press index is kept even on a miss, so a drag then moves the next point to the right of
    // the press.
    const auto press = CurveGeometry::press (shownPoints(), at.x, at.y);
    selectedIndex = press.selectedIndex;

    if (!press.hitPoint)
        repaint();
}

void NthGraph::mouseDrag (const juce::MouseEvent& e)
{
    const auto at = e.getPosition();
    const bool fixed = fixedLevelMode == 1;
    const auto moved = CurveGeometry::drag (shownPoints(), selectedIndex, at.x, at.y, getWidth(), getHeight(), fixed);

    // A press right of every point leaves no point selected; the drag then has nothing to move.
    if (!moved.has_value())
        return;

    valueLabel.setVisible (fixed);
    // Storing on every drag event means the stored points always match what is shown.
    CurveGeometry::store (*moved, curvePoints);

    if (fixed)
    {
        placeMarker (moved->front().y);
        showValueBubble (CurveGeometry::levelOfY (moved->front().y));
    }

    repaint();
}

void NthGraph::showValueBubble (int level)
{
    // The bubble lives inside the graph, so it stays with the window and its dialog.
    valueBubble = std::make_unique<juce::BubbleMessageComponent> (150);
    addChildComponent (*valueBubble);

    juce::AttributedString text;
    text.append (juce::String (level), juce::Font (14.0f), colourOf (colourType));
    text.setJustification (juce::Justification::centred);
    // The bubble is shown for 1000 ms, is removed on a mouse click, and is not deleted by itself,
    // since valueBubble owns it.
    valueBubble->showAt (&valueLabel, text, 1000, true, false);
}
