#include "HeronLogic.h"

#include "Pages/Common/Model/RowBinding.h"

namespace HeronLogic
{
namespace
{
constexpr int secondWheelModeByte = 132;

// A switch byte holds 1 (off) or 2 (on); the page leaves its switch as it was for any other byte, so one
// from outside is kept on the nearer of the two.
bool positionOf (int stored)
{
    return PageKit::loadedValue ({1, 2}, PageKit::signedByte (stored)) == 2;
}
} // namespace

int switchByte (Switch s)
{
    if (s == Switch::scaleMode)
        return 0;
    if (s == Switch::xKnobMode)
        return 34;
    if (s == Switch::wheelsMode)
        return 128;
    return 66 + 4 * ((int)s - (int)Switch::transport1);
}

int rowEdited (HeronBlock& b, Section s, int r, int value)
{
    const int v = HeronRows::row (s, r).clamped (value);
    b.set (HeronRows::row (s, r).blockByte(), v); // a row without a byte (-1) stores nothing
    return v;
}

void switchEdited (HeronBlock& b, Switch s, bool on)
{
    b.set (switchByte (s), on ? 2 : 1);
}

void transportModeChosen (HeronBlock& b, int mode)
{
    b.set (HeronBlock::transportModeByte, juce::jlimit ((int)mackie, (int)cc, mode));
}

Layout layoutOf (int transportMode)
{
    if (transportMode == mackie || transportMode == hui)
        return {true, 0.334, 0.006, 0.32};
    return {false, 0.0, 0.0, 0.0};
}

std::optional<int> limitedScroll (int windowWidth, int viewY)
{
    struct Band
    {
        int below; // the band holds widths under this
        int threshold, position;
    };
    static constexpr Band bands[] = {
        {1051, 125, 160}, {1150, 135, 170}, {1250, 155, 190}, {1350, 165, 200}, {1450, 185, 220},
        {1550, 205, 240}, {1650, 225, 260}, {1750, 245, 260}, {1820, 260, 280},
    };
    Band band{0, 250, 280};
    for (const auto& b : bands)
        if (windowWidth < b.below)
        {
            band = b;
            break;
        }
    if (viewY > band.threshold)
        return band.position;
    return {};
}

View firstView()
{
    View view;
    view.switches.fill (true);
    for (int s = 0; s < HeronRows::sectionCount; ++s)
        for (int r = 0; r < HeronRows::rowsOf ((Section)s).count; ++r)
            view.values[(size_t)s][(size_t)r] = 1;
    return view;
}

void bringIntoRange (HeronBlock& b)
{
    for (int n = 0; n < switchCount; ++n)
        switchEdited (b, (Switch)n, positionOf (b.get (switchByte ((Switch)n))));

    // 0 is the first firmware's Mackie.
    transportModeChosen (
        b, PageKit::loadedValue ({mackie, cc}, PageKit::signedByte (b.get (HeronBlock::transportModeByte))));

    static const PageKit::LoadedRows loadedRows (
        HeronRows::sectionTable(),
        [] (int, int, const PageKit::RowSpec& spec) {
            return std::optional<PageKit::StepRange> ({spec.minimum, spec.maximum});
        });
    loadedRows.bringIntoRange (b);

    // The second wheel's mode byte is the controller's own, one higher, and shown by no control: it goes
    // out one lower, so it is kept where it reads back the same (a dump's 127 came in as -128).
    b.set (secondWheelModeByte, PageKit::loadedValue ({1, 127}, PageKit::signedByte (b.get (secondWheelModeByte))));

    // A curve byte of 0 reads like 1 and goes out as 00, so it is kept.
    const int curve = PageKit::signedByte (b.get (HeronBlock::velocityCurveByte));
    if (curve != 0)
        b.set (HeronBlock::velocityCurveByte, PageKit::loadedValue ({1, 5}, curve));
}

View showBlock (const HeronBlock& stored, const View& shown)
{
    // Shown as a load keeps it; the store itself was brought into range where it was loaded.
    auto b = stored;
    bringIntoRange (b);

    View view = shown;
    for (int n = 0; n < switchCount; ++n)
        view.switches[(size_t)n] = b.get (switchByte ((Switch)n)) == 2;
    view.transportMode = b.get (HeronBlock::transportModeByte);

    const PageKit::StoreRows<HeronBlock> rows (b);
    for (int s = 0; s < HeronRows::sectionCount; ++s)
        for (int r = 0; r < HeronRows::rowsOf ((Section)s).count; ++r)
        {
            const auto& spec = HeronRows::row ((Section)s, r);
            view.values[(size_t)s][(size_t)r] = PageKit::readValue (spec.bytes, rows).value_or (spec.minimum);
        }

    view.curve = juce::jmax (1, (int)b.get (HeronBlock::velocityCurveByte));
    return view;
}
} // namespace HeronLogic
