/*
 * Gives each picture shape its six graph points: fixed coordinates for the drawn shapes, and for
 * the flat and custom shapes points built through CurvePoints and CurveGeometry::shownPoints, so
 * they match what the editable graph shows.
 */
#include "CurveShapes.h"

namespace CurveShapes
{
CurveGeometry::Points pointsOf (Shape shape)
{
    using P = CurveGeometry::Points;
    switch (shape)
    {
    case Shape::first:
        return P{{{0, 232}, {110, 200}, {220, 236}, {320, 196}, {440, 232}, {512, 20}}};
    case Shape::soft:
        return P{{{0, 240}, {110, 238}, {220, 236}, {320, 232}, {490, 226}, {512, 10}}};
    case Shape::earlySoft:
        return P{{{0, 244}, {20, 150}, {150, 140}, {330, 134}, {490, 128}, {512, 10}}};
    case Shape::hard:
        return P{{{0, 250}, {30, 130}, {150, 70}, {300, 40}, {430, 22}, {512, 14}}};
    case Shape::straightHard:
        return P{{{0, 250}, {110, 197}, {220, 144}, {320, 96}, {425, 46}, {512, 4}}};
    case Shape::fixed:
    {
        // Level 64 gives y = (127 - 64) * 2 = 126, a line at mid height.
        CurvePoints flat;
        flat.setFlat (64);
        return CurveGeometry::shownPoints (flat, false);
    }
    case Shape::custom:
        break;
    }
    // Custom and any other value end here, with the default stored points.
    return CurveGeometry::shownPoints (CurvePoints{}, false);
}
} // namespace CurveShapes
