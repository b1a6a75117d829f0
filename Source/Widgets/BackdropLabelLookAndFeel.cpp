/*
 * Draws every label with the shared shaped-label painter, using small corners.
 */
#include "BackdropLabelLookAndFeel.h"

#include "WidgetDrawing.h"

void BackdropLabelLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    WidgetDrawing::drawShapedLabel (g, label, *this, WidgetDrawing::LabelShape::smallCorners);
}
