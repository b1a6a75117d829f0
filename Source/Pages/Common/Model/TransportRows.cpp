#include "TransportRows.h"

namespace TransportRows
{
PageKit::RowNames names (int row)
{
    static constexpr const char* buttons[] = {"Play", "Stop", "Record"};
    static constexpr const char* kinds[] = {"Number", "Channel", "Scale"};
    if (!juce::isPositiveAndBelow (row, 3 * (int)std::size (buttons)))
        return {};
    const int b = row / 3, kind = row % 3;
    const juce::String button = buttons[b];
    // Play's widgets but its knobs carry no button name; the Stop and Record commands' a doubled '_'.
    const juce::String named = b == 0 ? juce::String() : (kind == commandRow ? "_" : "") + button;
    auto n = PageKit::RowNames::stemmed ("Slider_" + button + kinds[kind], "Transport_slider_" + named + kinds[kind],
                                         kind == channelRow);
    if (b == 1 && kind == numberRow)
        n[PageKit::Member::del] = "Transport_slider_StipNumberDel";
    return n.textsAsNames();
}
} // namespace TransportRows
