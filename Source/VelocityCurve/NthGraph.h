#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "Curves/CurveGeometry.h"

// The velocity-curve graph: six points joined by a smooth curve, dragged within their bands, or in
// the fixed-level mode one flat line dragged up and down with its level shown in a bubble. The
// points it edits are the program's lasting curve, kept outside the graph.
class NthGraph : public juce::Component
{
public:
    explicit NthGraph (CurvePoints& storedPoints);
    ~NthGraph() override;

    // Applies `fixedLevelMode` and the stored points to what the graph shows.
    void rebuildPoints();

    CurveGeometry::Points shownPoints() const;
    juce::Colour curveColour() const { return colourOf (colourType); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}

    CurvePoints& curvePoints;
    juce::String colourType{"1"};
    int fixedLevelMode = 0; // 0 the drawn curve, 1 a flat line at one level
    int selectedIndex = 0;
    // The marker of the flat line and the anchor of its bubble.
    juce::Label valueLabel;
    std::unique_ptr<juce::BubbleMessageComponent> valueBubble;

protected:
    virtual juce::Colour colourOf (const juce::String& type) const;

private:
    void placeMarker (int y);
    void showValueBubble (int level);

    juce::PathStrokeType strokeType{3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NthGraph)
};

// The graph of Wren A, Midge and Midge+, which maps its colour keys differently.
class WrenANthGraph final : public NthGraph
{
public:
    using NthGraph::NthGraph;

protected:
    juce::Colour colourOf (const juce::String& type) const override;
};
