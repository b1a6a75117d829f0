#pragma once

#include "CurveGeometry.h"

// The curves the velocity-curve pictures draw, as points of the window's graph, through the graph's own
// pieces (CurveGeometry::segmentsOf). A preset's large chart and its small pictures draw the same curve,
// except Soft N and Hard N, which have shapes of their own.
namespace CurveShapes
{
enum class Shape
{
    first,        // low with small waves, steep at the right end
    soft,         // nearly flat, turning up sharply at the right edge
    earlySoft,    // rising early, levelling off, turning up at the right edge
    hard,         // rising quickly from the left, then more gently
    straightHard, // nearly a straight diagonal
    fixed,        // level at mid height
    custom        // the editable curve as the graph starts it
};

CurveGeometry::Points pointsOf (Shape);
} // namespace CurveShapes
