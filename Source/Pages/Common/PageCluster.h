#pragma once

// Places as fractions of a page's width and height.
namespace PageLayout
{
struct Rect
{
    double x, y, w, h;
};

// A value row's knob, value label, caption, step buttons and the two ends named under its value. The
// caption is wider than the room between its buttons, which lie over its ends.
struct Cluster
{
    Rect knob, value, caption, del, add, low, high;

    constexpr Cluster movedBy (double dx, double dy) const
    {
        auto move = [dx, dy] (Rect r) { return Rect{r.x + dx, r.y + dy, r.w, r.h}; };
        return {move (knob), move (value), move (caption), move (del), move (add), move (low), move (high)};
    }
};

// A transport column's controller-number and channel clusters, at the Wren B's Play column; a command
// stands exactly where its controller number does.
constexpr Cluster transportNumber{{0.3985, 0.2898, 0.0857, 0.24},  {0.423, 0.3467, 0.037, 0.1256},
                                  {0.37, 0.5304, 0.1428, 0.0408},  {0.4035, 0.5304, 0.0142, 0.0408},
                                  {0.465, 0.5304, 0.0142, 0.0408}, {0.4195, 0.4755, 0.019, 0.0672},
                                  {0.432, 0.4735, 0.035, 0.0772}};
constexpr Cluster transportChannel{{0.3985, 0.564, 0.0857, 0.24}, {0.423, 0.6222, 0.037, 0.1256},
                                   {0.37, 0.8, 0.1428, 0.0408},   {0.4035, 0.8, 0.0142, 0.0408},
                                   {0.465, 0.8, 0.0142, 0.0408},  {0.4195, 0.7438, 0.019, 0.0672},
                                   {0.432, 0.7375, 0.038, 0.0772}};
} // namespace PageLayout
