/*
 * Builds, on first use, a table of device layouts: for each model and picture, the picture's pixel
 * size, its box on the page and the sections that can be outlined and lit. Each section has an
 * outline rectangle and a glow-picture rectangle. All places are Rel fractions of a page whose
 * design size is 1050 by 580. toBounds turns them into pixels, and compose and decompose move them
 * between the page's frame and a picture's frame. all trims each glow rectangle to the area that
 * pictureArea gives the device picture, and find looks a layout up by model and by the picture
 * name derived from a pid text.
 */
#include "DeviceLayouts.h"

#include "Link/DeviceModel.h"
#include "OutlineNames.h"

#include <cmath>

namespace DeviceLayouts
{
// Each value is scaled, then rounded to the nearest integer in the current rounding mode. For
// example, {0.5, 0.25, 0.1, 0.1} on 1050 by 580 gives x 525, y 145, w 105 and h 58. Size and
// position are rounded separately, so the right edge can be a pixel off the rounded x + w.
juce::Rectangle<int> toBounds (Rel r, int width, int height)
{
    auto round = [] (double v) { return (int)std::nearbyint (v); };
    return {round (width * r.x), round (height * r.y), round (width * r.w), round (height * r.h)};
}

// Maps a rectangle given as fractions of outer into outer's frame. For example, inner {0.5, 0,
// 0.5, 1} within outer {0.2, 0.7, 0.4, 0.2} gives {0.4, 0.7, 0.2, 0.2}.
Rel compose (Rel outer, Rel inner)
{
    return {outer.x + inner.x * outer.w, outer.y + inner.y * outer.h, inner.w * outer.w, inner.h * outer.h};
}

// The inverse of compose, so composing the result back into outer returns r. An outer with no
// width or height gives a default Rel instead of dividing by zero.
Rel decompose (Rel outer, Rel r)
{
    if (outer.w <= 0 || outer.h <= 0)
        return {};
    return {(r.x - outer.x) / outer.w, (r.y - outer.y) / outer.h, r.w / outer.w, r.h / outer.h};
}

namespace
{
using OutlineNames::Outline;

// The named glows of an outline: its hover glow, where it has one, then its selection glow.
juce::StringArray picturesOf (const Outline& o)
{
    juce::StringArray pictures;
    // A null hover or glow is skipped, so the list holds zero, one or two names, hover first.
    for (auto* name : {o.hover, o.glow})
        if (name != nullptr)
            pictures.add (name);
    return pictures;
}

// A section whose outline and glow pictures share one rectangle.
Section shared (const Outline& o, Rel r, Kind kind, int count, bool shown = true)
{
    return {o.line, picturesOf (o), r, r, kind, count, shown};
}

// Sections given relative to the device picture, for the models whose pictures we measure ourselves.
struct Template
{
    const Outline& names;
    Rel rel;
    Kind kind;
    int count;
};

// Sections come out in the order of the templates, each template's rectangle moved from the
// picture's frame onto the page.
std::vector<Section> place (Rel picture, std::initializer_list<Template> parts)
{
    std::vector<Section> out;
    for (auto& t : parts)
        out.push_back (shared (t.names, compose (picture, t.rel), t.kind, t.count));
    return out;
}

// Each of the four models is built from heronA's measurements. Every heronA rectangle is expressed
// relative to heronA's picture box with decompose, then composed onto this model's box, so the
// sections stretch with the box.
Device heron (int modelId, int w, int h, Rel picture)
{
    namespace H = OutlineNames::Heron;
    // HeronA's sections, measured on its picture, carried over to the other three.
    static const Rel heronAPicture{0.2374, 0.745, 0.52, 0.21};
    struct Part
    {
        const Outline& names;
        Rel r;
        Kind kind;
        int count;
        const char* glow; // nullptr: the model's keyboard glow
    };
    static const Part heronA[] = {
        {H::xKnob, {0.258, 0.7627, 0.0235, 0.037}, Kind::xknob, 1, H::xKnobGlow},
        {H::keyboard, {0.292, 0.804, 0.4525, 0.148}, Kind::keyboard, 49, nullptr},
        {H::knobs, {0.3575, 0.766, 0.0665, 0.03}, Kind::knobs, 4, H::knobsGlow},
        {H::transport, {0.437, 0.764, 0.1, 0.033}, Kind::transport, 6, H::transportGlow},
        {H::wheels, {0.2505, 0.846, 0.04, 0.094}, Kind::wheels, 2, H::wheelsGlow},
        {H::pedals, {0.265, 0.74, 0.025, 0.0235}, Kind::pedal, 2, H::pedalsGlow},
    };

    Device d{modelId, DeviceModel::pictureNameOf (modelId, {}), w, h, picture, {}};
    for (auto& p : heronA)
    {
        auto r = modelId == DeviceModel::heronA ? p.r : compose (picture, decompose (heronAPicture, p.r));
        // HeronD's keyboard rectangle is replaced outright. Its wheels are then set 0.034 wide,
        // ending 0.006 before that keyboard's start at 0.2105, which puts x at 0.1705.
        if (modelId == DeviceModel::heronD && p.kind == Kind::keyboard)
            r = {0.2105, 0.841, 0.6, 0.107};
        // HeronD's keyboard starts further left than the others': its wheels stand clear of the first keys.
        if (modelId == DeviceModel::heronD && p.kind == Kind::wheels)
            r = {0.2105 - 0.006 - 0.034, r.y, 0.034, r.h};
        auto section = shared (p.names, r, p.kind, p.count);
        // Parts without their own glow take the model's keyboard glow, indexed by the model id's
        // offset from heronA. This needs the four ids to be consecutive, starting at heronA.
        section.unnamedGlow = p.glow != nullptr ? p.glow : H::keyboardGlows[modelId - DeviceModel::heronA];
        d.sections.push_back (section);
    }
    return d;
}

// The keyboard rectangle is passed on the page for each variant, while the other parts come from
// one template relative to the picture.
Device kestrel (const char* pid, int w, int h, Rel picture, Rel keyboard)
{
    namespace K = OutlineNames::Kestrel;
    Device d{DeviceModel::kestrel,
             DeviceModel::pictureNameOf (DeviceModel::kestrel, pid),
             w,
             h,
             picture,
             place (picture, {
                                 {K::xKnob, {0.015, 0.05, 0.055, 0.22}, Kind::xknob, 1},
                                 {K::transport, {0.085, 0.08, 0.15, 0.16}, Kind::transport, 6},
                                 {K::sustain, {0.245, 0.08, 0.075, 0.16}, Kind::buttons, 3},
                                 {K::knobs, {0.33, 0.04, 0.2, 0.12}, Kind::knobs, 8},
                                 {K::buttons, {0.33, 0.18, 0.2, 0.08}, Kind::buttons, 8},
                                 {K::faders, {0.545, 0.03, 0.2, 0.25}, Kind::faders, 8},
                                 {K::pads, {0.76, 0.03, 0.225, 0.25}, Kind::pads, 8},
                                 {K::xBand, {0.015, 0.33, 0.085, 0.07}, Kind::touch, 1},
                                 {K::wheels, {0.015, 0.45, 0.085, 0.48}, Kind::wheels, 2},
                             })};
    d.sections.push_back (shared (K::keyboard, keyboard, Kind::keyboard, 49));
    for (auto& s : d.sections)
    {
        // Fader sections stay in the list on every variant, but they are outlined only where the
        // variant has faders. pictureArea ignores sections that are not shown.
        if (s.kind == Kind::faders)
            s.outlineShown = DeviceModel::kestrelVariantOf (pid).hasFaders;
        // The X band and the wheels stand left of the keyboard, wherever the model's keyboard starts.
        if (s.kind == Kind::touch || s.kind == Kind::wheels)
        {
            // The band and the wheels are trimmed to end 0.004 before the keyboard, and their glow
            // rectangle is set to match. For 6daa, the wheels start at about 0.2773 and are 0.0389
            // wide, ending past the keyboard's 0.312. They are trimmed to 0.308 - 0.2773, about
            // 0.0307.
            s.outlineRect.w = juce::jmin (s.outlineRect.w, keyboard.x - 0.004 - s.outlineRect.x);
            s.pictureRect = s.outlineRect;
        }
    }
    d.glowPerControl = true;
    return d;
}

Device pipit (const char* pid, int w, int h, Rel picture)
{
    namespace P = OutlineNames::Pipit;
    return {DeviceModel::pipit,
            DeviceModel::pictureNameOf (DeviceModel::pipit, pid),
            w,
            h,
            picture,
            place (picture,
                   {
                       {P::xKnob, {0.02, 0.05, 0.06, 0.24}, Kind::xknob, 1},
                       {P::transport, {0.12, 0.07, 0.26, 0.2}, Kind::transport, 6},
                       {P::knobs, {0.45, 0.05, 0.3, 0.24}, Kind::knobs, 4},
                       {P::touchSliders, {0.02, 0.36, 0.08, 0.58}, Kind::touch, 2},
                       {P::keyboard, {0.12, 0.34, 0.86, 0.6}, Kind::keyboard, 37},
                   }),
            true};
}

Device osprey (const char* pid, int w, int h, Rel picture)
{
    namespace O = OutlineNames::Osprey;
    return {DeviceModel::osprey,
            DeviceModel::pictureNameOf (DeviceModel::osprey, pid),
            w,
            h,
            picture,
            place (picture,
                   {
                       {O::xKnob, {0.01, 0.04, 0.045, 0.2}, Kind::xknob, 1},
                       {O::transport, {0.065, 0.06, 0.13, 0.16}, Kind::transport, 6},
                       {O::sustain, {0.205, 0.06, 0.07, 0.16}, Kind::buttons, 3},
                       {O::knobs, {0.29, 0.03, 0.2, 0.11}, Kind::knobs, 8},
                       {O::controlKnobs, {0.29, 0.15, 0.2, 0.1}, Kind::knobs, 8},
                       {O::pads, {0.52, 0.03, 0.26, 0.22}, Kind::pads, 8},
                       {O::touchSliders, {0.8, 0.03, 0.18, 0.22}, Kind::touch, 2},
                       {O::keyboard, {0.064, 0.268, 0.921, 0.712}, Kind::keyboard, 49},
                   }),
            true};
}

// Each entry gives the picture's pixel size and its box on the page. The wren entries list two
// slightly different rectangles per section, where shared uses one rectangle for both.
std::vector<Device> makeAll()
{
    namespace WB = OutlineNames::WrenB;
    namespace WA = OutlineNames::WrenA;
    namespace M = OutlineNames::Midge;
    std::vector<Device> d;

    const Rel wrenBPicture{0.1904, 0.762, 0.6142, 0.1724};
    d.push_back ({DeviceModel::wrenB,
                  DeviceModel::pictureNameOf (DeviceModel::wrenB, {}),
                  1145,
                  191,
                  wrenBPicture,
                  {
                      {WB::keyboard.line,
                       picturesOf (WB::keyboard),
                       {0.2371, 0.7793, 0.54, 0.1379},
                       {0.234, 0.776, 0.545, 0.146},
                       Kind::keyboard,
                       49},
                      {WB::knobs.line,
                       picturesOf (WB::knobs),
                       {0.2142, 0.8017, 0.0209, 0.0655},
                       {0.2142, 0.798, 0.0219, 0.0715},
                       Kind::knobs,
                       1},
                      {WB::touch.line,
                       picturesOf (WB::touch),
                       {0.198, 0.8689, 0.0352, 0.0603},
                       {0.193, 0.864, 0.044, 0.068},
                       Kind::touch,
                       1},
                      {WB::transportLeft.line,
                       picturesOf (WB::transportLeft),
                       {0.1971, 0.8017, 0.0171, 0.0655},
                       {0.1971, 0.8017, 0.0171, 0.0655},
                       Kind::transport,
                       3},
                      {WB::transportRight.line,
                       picturesOf (WB::transportRight),
                       {0.7838, 0.7862, 0.0171, 0.0655},
                       {0.7825, 0.785, 0.0171, 0.0655},
                       Kind::transport,
                       3},
                  }});

    const Rel wrenAPicture{0.4125, 0.759, 0.1782, 0.2084};
    d.push_back ({DeviceModel::wrenA,
                  DeviceModel::pictureNameOf (DeviceModel::wrenA, {}),
                  494,
                  330,
                  wrenAPicture,
                  {
                      {WA::keyboard.line,
                       picturesOf (WA::keyboard),
                       {0.419, 0.8703, 0.167, 0.086},
                       {0.416, 0.8673, 0.172, 0.095},
                       Kind::keyboard,
                       25},
                      {WA::knobs.line,
                       picturesOf (WA::knobs),
                       {0.4712, 0.76, 0.062, 0.0325},
                       {0.4692, 0.759, 0.065, 0.0395},
                       Kind::knobs,
                       4},
                      {WA::touch.line,
                       picturesOf (WA::touch),
                       {0.427, 0.7679, 0.0222, 0.0633},
                       {0.424, 0.7639, 0.0272, 0.0703},
                       Kind::touch,
                       2},
                      {WA::transport.line,
                       picturesOf (WA::transport),
                       {0.552, 0.838, 0.0271, 0.0165},
                       {0.55, 0.835, 0.0321, 0.0225},
                       Kind::transport,
                       3},
                      {WA::pad.line,
                       picturesOf (WA::pad),
                       {0.471, 0.799, 0.062, 0.0515},
                       {0.467, 0.793, 0.069, 0.0615},
                       Kind::pads,
                       8},
                      {WA::arp.line,
                       picturesOf (WA::arp),
                       {0.552, 0.822, 0.0271, 0.0145},
                       {0.55, 0.819, 0.0321, 0.0225},
                       Kind::arp,
                       1},
                  }});

    d.push_back (heron (DeviceModel::heronA, 2985, 725, {0.2374, 0.745, 0.52, 0.21}));
    d.push_back (heron (DeviceModel::heronB, 3224, 648, {0.2054, 0.747, 0.58, 0.2}));
    d.push_back (heron (DeviceModel::heronC, 3236, 468, {0.1654, 0.757, 0.66, 0.18}));
    d.push_back (heron (DeviceModel::heronD, 3358, 623, {0.1654, 0.75, 0.66, 0.2}));

    // Both midge models share every rectangle. The model given false keeps its knob and pad
    // sections, but with their outlines hidden.
    auto midge = [] (int modelId, int w, int h, bool padsAndKnobs)
    {
        return Device{modelId,
                      DeviceModel::pictureNameOf (modelId, {}),
                      w,
                      h,
                      {0.3439, 0.762, 0.3071, 0.1724},
                      {
                          shared (M::keyboard, {0.3485, 0.815, 0.2965, 0.1194}, Kind::keyboard, 32),
                          shared (M::joystick, {0.3485, 0.769, 0.028, 0.042}, Kind::joystick, 1),
                          shared (M::knobs, {0.44, 0.767, 0.078, 0.045}, Kind::knobs, 4, padsAndKnobs),
                          shared (M::transport, {0.387, 0.758, 0.052, 0.045}, Kind::transport, 3),
                          shared (M::pads, {0.5185, 0.76, 0.097, 0.063}, Kind::pads, 8, padsAndKnobs),
                      }};
    };
    d.push_back (midge (DeviceModel::midge, 3232, 1029, false));
    d.push_back (midge (DeviceModel::midgeTwo, 3132, 998, true));

    // The variants are told apart only by the picture name that pictureNameOf derives from each
    // pid, which find compares later. The entry with an empty pid is matched when a pid text
    // yields that same name.
    d.push_back (kestrel ("6daa", 3438, 786, {0.2704, 0.746, 0.4571, 0.205}, {0.312, 0.81, 0.404, 0.127}));
    d.push_back (kestrel ("6dab", 3590, 588, {0.2304, 0.767, 0.53, 0.16}, {0.264, 0.816, 0.487, 0.101}));
    d.push_back (kestrel ("6dbd", 6320, 1346, {0.2154, 0.749, 0.56, 0.2}, {0.25, 0.833, 0.518, 0.105}));
    d.push_back (kestrel ("", 3612, 990, {0.2939, 0.755, 0.4071, 0.19}, {0.3388, 0.814, 0.351, 0.12}));

    d.push_back (osprey ("6dcb", 3343, 490, {0.194, 0.762, 0.608, 0.17}));
    d.push_back (osprey ("", 3292, 676, {0.2564, 0.758, 0.5071, 0.177}));

    d.push_back (pipit ("6de1", 6948, 1396, {0.2304, 0.746, 0.52, 0.205}));
    d.push_back (pipit ("6de2", 7240, 1204, {0.192, 0.749, 0.61, 0.2}));
    d.push_back (pipit ("", 5782, 1468, {0.2939, 0.755, 0.4071, 0.19}));
    return d;
}
} // namespace

namespace
{
constexpr double designWidth = 1050.0, designHeight = 580.0;

// Shrinks the table's box about its centre to the picture's own aspect ratio, measured in
// design-page units because Rel fractions of a 1050 by 580 page are not square. For wrenB, the
// picture ratio is 1145/191 ≈ 5.99 and the box ratio is 0.6142·1050/(0.1724·580) ≈ 6.45. The width
// therefore shrinks to about 0.571, centred. A missing size or an empty box returns the box
// unchanged.
Rel narrowedToProportions (const Device& device)
{
    const auto r = device.picture;
    if (device.pictureWidth <= 0 || device.pictureHeight <= 0 || r.w <= 0 || r.h <= 0)
        return r;
    const double pictureRatio = (double)device.pictureWidth / device.pictureHeight;
    const double boxRatio = r.w * designWidth / (r.h * designHeight);
    if (pictureRatio < boxRatio)
    {
        const double w = r.w * pictureRatio / boxRatio;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    const double h = r.h * boxRatio / pictureRatio;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}
} // namespace

Rel pictureArea (const Device& device)
{
    // Grown about its centre, never past the table's rectangle, until every section and glow lies on it
    // with a margin: the picture is drawn in these proportions, so nothing it shows is cut at its edges.
    constexpr double marginX = 3.0 / designWidth, marginY = 3.0 / designHeight;
    const auto box = device.picture;
    const auto narrowed = narrowedToProportions (device);
    const double cx = narrowed.x + narrowed.w / 2, cy = narrowed.y + narrowed.h / 2;
    double halfW = narrowed.w / 2, halfH = narrowed.h / 2;
    for (auto& s : device.sections)
        for (auto r : {s.outlineRect, s.pictureRect})
        {
            if (!s.outlineShown || r.w <= 0 || r.h <= 0)
                continue;
            // The half-extents grow from the fixed centre to cover each shown section's two
            // rectangles, plus a 3 design-pixel margin, so the growth stays symmetric.
            halfW = juce::jmax (halfW, cx - (r.x - marginX), r.x + r.w + marginX - cx);
            halfH = juce::jmax (halfH, cy - (r.y - marginY), r.y + r.h + marginY - cy);
        }
    // The half-extents are then clamped to the table's box on each side. A section lying past the
    // box still ends at the box's edge.
    halfW = juce::jmin (halfW, cx - box.x, box.x + box.w - cx);
    halfH = juce::jmin (halfH, cy - box.y, box.y + box.h - cy);
    return {cx - halfW, cy - halfH, 2 * halfW, 2 * halfH};
}

const std::vector<Device>& all()
{
    // A glow that the table puts past the picture's edge is kept on the picture.
    static const std::vector<Device> devices = []
    {
        auto d = makeAll();
        for (auto& device : d)
        {
            const auto area = pictureArea (device);
            for (auto& s : device.sections)
            {
                // Each glow rectangle is intersected with the picture area. One lying wholly
                // outside gets zero width or height rather than a negative one.
                const auto x = juce::jmax (s.pictureRect.x, area.x), y = juce::jmax (s.pictureRect.y, area.y);
                const auto right = juce::jmin (s.pictureRect.x + s.pictureRect.w, area.x + area.w);
                const auto bottom = juce::jmin (s.pictureRect.y + s.pictureRect.h, area.y + area.h);
                s.pictureRect = {x, y, juce::jmax (0.0, right - x), juce::jmax (0.0, bottom - y)};
            }
        }
        return d;
    }();
    return devices;
}

const Device* find (int modelId, const juce::String& pidText)
{
    // The name is derived from the pid text in the same way as when the table was built. A model
    // and name that match no entry give nullptr.
    const auto picture = DeviceModel::pictureNameOf (modelId, pidText);
    for (auto& d : all())
        if (d.modelId == modelId && d.pictureName == picture)
            return &d;
    return nullptr;
}
} // namespace DeviceLayouts
