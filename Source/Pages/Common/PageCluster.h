#pragma once

#include "DesignGrid.h"
#include "ValueRows.h"
#include "Widgets/KnobRing.h"

#include <cmath>

// Places as fractions of a page's width and height, for pages that lay out by their own size.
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

// A transport column's controller-number and channel clusters, their knobs at x 0; a command stands
// exactly where its controller number does. A channel's high end, "16", has a wider box than "127".
constexpr Cluster transportNumber{{0.0, 0.2898, 0.0857, 0.24},       {0.0245, 0.3467, 0.037, 0.1256},
                                  {-0.0285, 0.5304, 0.1428, 0.0408}, {0.005, 0.5304, 0.0142, 0.0408},
                                  {0.0665, 0.5304, 0.0142, 0.0408},  {0.021, 0.4755, 0.019, 0.0672},
                                  {0.0335, 0.4735, 0.035, 0.0772}};
constexpr Cluster transportChannel{{0.0, 0.564, 0.0857, 0.24},     {0.0245, 0.6222, 0.037, 0.1256},
                                   {-0.0285, 0.8, 0.1428, 0.0408}, {0.005, 0.8, 0.0142, 0.0408},
                                   {0.0665, 0.8, 0.0142, 0.0408},  {0.021, 0.7438, 0.019, 0.0672},
                                   {0.0335, 0.7375, 0.038, 0.0772}};
// Puts row `row` of `rows` at `cluster`'s places, with its two named ends where it has them.
inline void place (const DesignGrid& grid, const Cluster& cluster, ValueRows& rows, int row, juce::Component* low,
                   juce::Component* high)
{
    const auto put = [&grid] (juce::Component& c, const Rect& r) { grid.place (c, r.x, r.y, r.w, r.h); };
    put (*rows.sliders[row], cluster.knob);
    put (*rows.values[row], cluster.value);
    put (*rows.captions[row], cluster.caption);
    put (*rows.delButtons[row], cluster.del);
    put (*rows.addButtons[row], cluster.add);
    if (low != nullptr)
        put (*low, cluster.low);
    if (high != nullptr)
        put (*high, cluster.high);
}

// Moves each end's text down inside its label, at its font, as far as it takes to clear the end marks
// of its knob's ring by a fifth of its font: a label placed over the ring's open bottom would stand on
// the marks. Called once the page has placed the rows and given the ends their fonts.
inline void clearRingEnds (RowSet& rows, const RangeLabels& ends)
{
    for (int s = 0; s < rows.sectionCount(); ++s)
        for (int row = 0; row < rows.section (s).size(); ++row)
        {
            const auto& knob = *rows.section (s).sliders[row];
            const auto ring = KnobRing::of (knob.getBounds());
            const auto angles = knob.getRotaryParameters();
            // The lower end mark, and the half width of the widest stroke a look draws the ring with.
            const auto markBottom =
                juce::jmax (ring.at (angles.startAngleRadians).y, ring.at (angles.endAngleRadians).y) +
                0.05f * ring.radius;
            for (auto* end : {ends.label (s, row, false), ends.label (s, row, true)})
            {
                if (end == nullptr)
                    continue;
                const auto font = end->getFont().getHeight();
                const auto height = (float)end->getHeight();
                // A centred line starts halfway down the room its top border leaves, the ink of its digits a
                // tenth of the font lower: the line starts a tenth of the font below the mark.
                const auto lineTop = markBottom + 0.1f * font - (float)end->getY();
                const auto border =
                    juce::jlimit (0.0f, juce::jmax (0.0f, height - font), 2.0f * lineTop - height + font);
                end->setBorderSize ({(int)std::ceil (border), 0, 0, 0});
            }
        }
}
} // namespace PageLayout
