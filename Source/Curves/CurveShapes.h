#pragma once

#include "CurveGeometry.h"

// The curves the velocity-curve pictures draw, as points of the window's graph: a preset's large chart
// and every small picture that stands for the preset draw the same curve, through the graph's own
// pieces (CurveGeometry::segmentsOf), so no picture of a curve shows another curve than its chart.
namespace CurveShapes
{
enum class Shape
{
    first, // low with small waves, steep at the right end
    soft,  // nearly flat, turning up sharply at the right edge
    hard,  // rising quickly from the left, then more gently
    fixed, // level at mid height
    custom // the editable curve as the graph starts it
};

CurveGeometry::Points pointsOf (Shape);
} // namespace CurveShapes
