/*
 * Steps a value towards one end of a range and stops there: range 0..10, v 9, size 5 up gives 10.
 */
#include "RowBinding.h"

namespace PageKit
{
int stepped (StepRange range, int v, int direction, int size) noexcept
{
    if (direction > 0 && v < range.maximum)
        return v + size < range.maximum ? v + size : range.maximum;
    if (direction < 0 && v > range.minimum)
        return v - size > range.minimum ? v - size : range.minimum;
    return v;
}
} // namespace PageKit
