#include "KestrelPictures.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"

#include <array>
#include <cmath>

namespace KestrelPictures
{
namespace
{
using Pictures::Language;

const juce::Colour kestrelOrange{0xffff7300}, frameWhite{0xffffffff}, dashGrey{0xff5a5a5a};

// What the panel shows of the controller behind the page's widgets.
enum class Hardware
{
    bigKnob,
    transport,
    aftertouch,
    knobs,
    buttons,
    faders,
    global,
    keys,
    wheels,
    strip,
    pads,
    pedals,
    split,
    arpeggiator,
    bendWheel
};

struct Size
{
    int w, h;
};

struct PanelSpec
{
    const char* key;
    const char* englishTitle;
    const char* chineseTitle; // UTF-8
    Size highlightCN, highlightEN, normalCN, normalEN;
    float designWidth; // width on the page's design canvas, which sets the scale of lines and title
    Hardware hardware;
    bool oneLanguage;
};

// clang-format off
const std::array<PanelSpec, panelCount> panels { {
    { "Xknob", "X KNOB", "X\xe6\x97\x8b\xe9\x92\xae", { 892, 568 }, { 892, 562 }, { 892, 568 }, { 892, 562 }, 220,
      Hardware::bigKnob, false },
    { "Transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", { 1840, 580 }, { 1840, 580 },
      { 1840, 580 }, { 1840, 574 }, 495, Hardware::transport, false },
    { "AfterTouch", "AFTERTOUCH", "\xe8\xa7\xa6\xe5\x90\x8e", { 892, 568 }, { 892, 562 }, { 892, 568 },
      { 892, 562 }, 220, Hardware::aftertouch, false },
    { "Knob", "KNOB", "\xe6\x97\x8b\xe9\x92\xae", { 1840, 580 }, { 1840, 580 }, { 1840, 580 }, { 1840, 574 }, 505,
      Hardware::knobs, false },
    { "Button", "BUTTON", "\xe6\x8c\x89\xe9\x94\xae", { 1032, 290 }, { 1032, 287 }, { 1032, 290 }, { 1032, 287 },
      585, Hardware::buttons, false },
    { "Fader", "FADER", "\xe6\x8e\xa8\xe5\xad\x90", { 782, 290 }, { 782, 287 }, { 782, 290 }, { 782, 287 }, 415,
      Hardware::faders, false },
    { "Global", "GLOBAL", "\xe5\x85\xa8\xe5\xb1\x80", { 892, 568 }, { 892, 562 }, { 892, 568 }, { 892, 562 }, 210,
      Hardware::global, false },
    { "Keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", { 989, 232 }, { 989, 229 }, { 989, 232 }, { 989, 229 },
      503, Hardware::keys, false },
    { "Modulation", "MODULATION", "\xe8\xb0\x83\xe5\x88\xb6\xe8\xbd\xae", { 446, 284 }, { 446, 281 }, { 446, 284 },
      { 446, 281 }, 240, Hardware::wheels, false },
    { "Xband", "X BAND", "X BAND", { 446, 281 }, { 446, 281 }, { 446, 281 }, { 446, 281 }, 270, Hardware::strip,
      true },
    { "Pad", "PAD", "\xe6\x89\x93\xe5\x87\xbb\xe5\x9e\xab", { 1858, 568 }, { 1858, 562 }, { 1858, 568 },
      { 1858, 562 }, 550, Hardware::pads, false },
    { "Pedals", "PEDALS", "\xe8\xb8\x8f\xe6\x9d\xbf", { 1859, 293 }, { 1859, 290 }, { 1859, 293 }, { 1859, 290 },
      1025, Hardware::pedals, false },
    { "Split", "SPLIT", "\xe9\x94\xae\xe7\x9b\x98\xe5\x88\x86\xe5\x8c\xba", { 2678, 572 }, { 2674, 562 },
      { 2678, 572 }, { 2674, 562 }, 810, Hardware::split, false },
    { "Arpeggiator", "ARPEGGIATOR", "\xe7\x90\xb6\xe9\x9f\xb3\xe5\x99\xa8", { 1859, 290 }, { 1859, 287 },
      { 1859, 290 }, { 1859, 287 }, 1025, Hardware::arpeggiator, false },
    { "PitchBend", "PITCH BEND RANGE", "\xe5\xbc\xaf\xe9\x9f\xb3\xe8\x8c\x83\xe5\x9b\xb4", { 892, 568 },
      { 892, 562 }, { 892, 568 }, { 892, 562 }, 220, Hardware::bendWheel, false },
} };
// clang-format on

struct CurveSpec
{
    const char* englishName;
    const char* chineseName; // UTF-8
    Size english, chinese;
    float (*shape) (float);
};

float linear (float x)
{
    return x;
}
float fixed (float)
{
    return 0.8f;
}
float soft (float x)
{
    return 1.0f - (1.0f - x) * (1.0f - x);
}
float hard (float x)
{
    return x * x;
}
float custom (float x)
{
    return x * x * (3.0f - 2.0f * x);
}
float grandPiano (float x)
{
    return std::pow (x, 0.8f);
}
float orchestra (float x)
{
    return 1.0f - std::pow (1.0f - x, 1.5f);
}
float synth (float x)
{
    return std::pow (x, 1.6f);
}

// clang-format off
const std::array<CurveSpec, 5> curves { {
    { "Normal", "\xe6\xa0\x87\xe5\x87\x86", { 103, 125 }, { 103, 136 }, linear },
    { "Fixed", "\xe5\x9b\xba\xe5\xae\x9a", { 103, 134 }, { 103, 128 }, fixed },
    { "Soft", "\xe6\x9f\x94\xe5\x92\x8c", { 103, 134 }, { 103, 127 }, soft },
    { "Hard", "\xe5\xbc\xba\xe5\x8a\xb2", { 103, 134 }, { 103, 128 }, hard },
    { "Custom", "\xe8\x87\xaa\xe5\xae\x9a\xe4\xb9\x89", { 103, 133 }, { 103, 128 }, custom },
} };
// clang-format on

// The larger model's own curves replace curves 0, 2 and 3.
// clang-format off
const std::array<CurveSpec, 5> largeModelCurves { {
    { "Grand Piano", "\xe5\xa4\xa7\xe9\x92\xa2\xe7\x90\xb4", { 206, 272 }, { 206, 284 }, grandPiano },
    {},
    { "Orchestra", "\xe7\xae\xa1\xe5\xbc\xa6\xe4\xb9\x90", { 206, 273 }, { 206, 285 }, orchestra },
    { "Synth", "\xe5\x90\x88\xe6\x88\x90\xe5\x99\xa8", { 205, 275 }, { 205, 285 }, synth },
    {},
} };
// clang-format on

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

//==============================================================================
void drawPedals (juce::Graphics& g, juce::Rectangle<float> area, int count)
{
    const auto w = area.getWidth() / (float)count;
    for (int i = 0; i < count; ++i)
    {
        auto c = juce::Rectangle<float> (area.getX() + w * (float)i, area.getY(), w, area.getHeight());
        auto pedal =
            c.withSizeKeepingCentre (juce::jmin (c.getWidth() * 0.3f, c.getHeight() * 0.5f), c.getHeight() * 0.9f);
        juce::Path p;
        p.addRoundedRectangle (pedal.getX(), pedal.getY(), pedal.getWidth(), pedal.getHeight(),
                               pedal.getWidth() * 0.25f);
        g.setColour (juce::Colour (0xff2e3034));
        g.fillPath (p);
        g.setColour (juce::Colour (0xff55595f));
        for (int r = 1; r < 6; ++r)
            g.drawHorizontalLine ((int)(pedal.getY() + pedal.getHeight() * (float)r / 6.0f),
                                  pedal.getX() + pedal.getWidth() * 0.15f, pedal.getRight() - pedal.getWidth() * 0.15f);
        g.fillRect (pedal.withTop (pedal.getBottom() - pedal.getHeight() * 0.1f));
    }
}

void drawArpeggio (juce::Graphics& g, juce::Rectangle<float> area)
{
    constexpr int steps = 16;
    constexpr int pattern[steps] = {0, 2, 4, 7, 4, 2, 0, 2, 4, 7, 9, 7, 4, 2, 0, 4};
    const auto w = area.getWidth() / (float)steps;
    for (int i = 0; i < steps; ++i)
    {
        const auto h = area.getHeight() * 0.08f;
        const auto y = area.getBottom() - h - (area.getHeight() - h) * (float)pattern[i] / 9.0f;
        g.setColour (i % 4 == 0 ? kestrelOrange : juce::Colour (0xff6a6e74));
        g.fillRoundedRectangle (area.getX() + w * (float)i + w * 0.1f, y, w * 0.8f, h, h * 0.3f);
    }
}

void drawHardware (juce::Graphics& g, Hardware hardware, juce::Rectangle<float> area)
{
    using namespace PictureDrawing;
    switch (hardware)
    {
    case Hardware::bigKnob:
        knobs (g, area.withSizeKeepingCentre (area.getHeight(), area.getHeight()), 1, kestrelOrange);
        break;
    case Hardware::transport:
        transport (g, area, 6, kestrelOrange);
        break;
    case Hardware::aftertouch:
        keyboard (g, area.withTrimmedTop (area.getHeight() * 0.3f), 7);
        g.setColour (kestrelOrange);
        g.fillRect (area.withHeight (area.getHeight() * 0.06f).withY (area.getY() + area.getHeight() * 0.12f));
        break;
    case Hardware::knobs:
        knobs (g, area, 8, kestrelOrange);
        break;
    case Hardware::buttons:
        buttons (g, area, 8, kestrelOrange);
        break;
    case Hardware::faders:
        faders (g, area, 8, kestrelOrange);
        break;
    case Hardware::global:
        deviceBody (g, area, kestrelOrange);
        keyboard (g,
                  area.reduced (area.getWidth() * 0.08f, 0)
                      .withTrimmedTop (area.getHeight() * 0.55f)
                      .withTrimmedBottom (area.getHeight() * 0.08f),
                  14);
        knobs (g,
               area.reduced (area.getWidth() * 0.08f, 0)
                   .withTrimmedTop (area.getHeight() * 0.12f)
                   .withHeight (area.getHeight() * 0.3f),
               4, kestrelOrange);
        break;
    case Hardware::keys:
        keyboard (g, area, 29);
        break;
    case Hardware::wheels:
        wheels (g, area, 2);
        break;
    case Hardware::strip:
        touchStrip (g, area.withSizeKeepingCentre (area.getWidth(), area.getHeight() * 0.4f), 1, kestrelOrange);
        break;
    case Hardware::pads:
        pads (g, area, 8, kestrelOrange);
        break;
    case Hardware::pedals:
        drawPedals (g, area, 3);
        break;
    case Hardware::split:
    {
        keyboard (g, area, 36);
        auto left = area.withWidth (area.getWidth() * 0.45f);
        g.setColour (juce::Colour (0xff1e90ff).withAlpha (0.35f));
        g.fillRect (left);
        g.setColour (kestrelOrange.withAlpha (0.35f));
        g.fillRect (area.withTrimmedLeft (left.getWidth()));
        break;
    }
    case Hardware::arpeggiator:
        drawArpeggio (g, area);
        break;
    case Hardware::bendWheel:
        wheels (g, area.withSizeKeepingCentre (area.getWidth() * 0.5f, area.getHeight()), 1);
        break;
    }
}

// A black panel with its frame broken at the top by the title between two outward arrow marks; the
// controller part shows faintly behind the page's widgets.
void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelSpec& spec, bool highlighted,
                 Language language)
{
    const auto unit = area.getWidth() / spec.designWidth; // picture pixels per design pixel
    const auto line = 1.6f * unit;
    const auto titleHeight = 15.0f * unit;
    const auto frame = area.reduced (line).withTrimmedTop (titleHeight * 0.5f - line);
    const auto corner = 8.0f * unit;
    const auto colour = highlighted ? kestrelOrange : frameWhite;

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (frame, corner);

    {
        g.beginTransparencyLayer (0.2f);
        drawHardware (g, spec.hardware, frame.reduced (14.0f * unit).withTrimmedTop (titleHeight * 0.6f));
        g.endTransparencyLayer();
    }

    const auto title = language == Language::chinese ? utf8 (spec.chineseTitle) : juce::String (spec.englishTitle);
    const auto titleWidth =
        juce::jmin (frame.getWidth() * 0.8f, titleHeight * 0.75f * (float)title.length() + 24.0f * unit);
    auto titleArea = juce::Rectangle<float> (titleWidth, titleHeight).withCentre ({frame.getCentreX(), frame.getY()});

    juce::Path outline;
    outline.addRoundedRectangle (frame, corner);
    g.saveState();
    g.excludeClipRegion (titleArea.expanded (4.0f * unit, 0).toNearestInt());
    g.setColour (colour);
    g.strokePath (outline, juce::PathStrokeType (line));
    g.restoreState();

    // Outward arrow marks at both ends of the gap.
    const auto a = 4.0f * unit;
    for (int side = 0; side < 2; ++side)
    {
        const auto x = side == 0 ? titleArea.getX() : titleArea.getRight();
        const auto dir = side == 0 ? -1.0f : 1.0f;
        juce::Path arrow;
        arrow.addTriangle (x + dir * a, frame.getY(), x, frame.getY() - a * 0.8f, x, frame.getY() + a * 0.8f);
        g.setColour (colour);
        g.fillPath (arrow);
    }

    PictureDrawing::caption (g, titleArea.reduced (6.0f * unit, 0), title, colour);
}

void paintDashedBox (juce::Graphics& g, juce::Rectangle<float> area, float unit)
{
    g.setColour (juce::Colours::black);
    g.fillRect (area);
    juce::Path outline;
    const auto frame = area.reduced (2.0f * unit);
    outline.addRoundedRectangle (frame, 6.0f * unit);
    juce::Path dashed;
    const float dashes[] = {5.0f * unit, 4.0f * unit};
    juce::PathStrokeType (unit).createDashedStroke (dashed, outline, dashes, 2);
    g.setColour (dashGrey);
    g.fillPath (dashed);
}

void paintStepButton (juce::Graphics& g, juce::Rectangle<float> area, bool plus)
{
    g.setColour (juce::Colour (0xff3c3c3c));
    g.fillEllipse (area.reduced (area.getWidth() * 0.04f));
    const auto bar = area.withSizeKeepingCentre (area.getWidth() * 0.5f, area.getHeight() * 0.11f);
    g.setColour (kestrelOrange);
    g.fillRoundedRectangle (bar, bar.getHeight() * 0.3f);
    if (plus)
        g.fillRoundedRectangle (bar.transformedBy (juce::AffineTransform::rotation (
                                    juce::MathConstants<float>::halfPi, bar.getCentreX(), bar.getCentreY())),
                                bar.getHeight() * 0.3f);
}

// A small graph of the curve on a dark square with its name underneath.
void paintCurve (juce::Graphics& g, juce::Rectangle<float> area, const CurveSpec& spec, bool chinese)
{
    auto graph = area.removeFromTop (area.getWidth());
    const auto unit = area.getWidth() / 103.0f;
    g.setColour (juce::Colour (23, 23, 25));
    g.fillRoundedRectangle (graph, 6.0f * unit);

    auto plot = graph.reduced (10.0f * unit);
    g.setColour (juce::Colour (0xff34353a));
    for (int i = 0; i <= 4; ++i)
    {
        const auto x = plot.getX() + plot.getWidth() * (float)i / 4.0f;
        const auto y = plot.getY() + plot.getHeight() * (float)i / 4.0f;
        g.drawLine (x, plot.getY(), x, plot.getBottom(), 0.8f * unit);
        g.drawLine (plot.getX(), y, plot.getRight(), y, 0.8f * unit);
    }

    juce::Path curve;
    constexpr int points = 40;
    for (int i = 0; i <= points; ++i)
    {
        const auto x = (float)i / (float)points;
        const juce::Point<float> p{plot.getX() + plot.getWidth() * x,
                                   plot.getBottom() - plot.getHeight() * juce::jlimit (0.0f, 1.0f, spec.shape (x))};
        if (i == 0)
            curve.startNewSubPath (p);
        else
            curve.lineTo (p);
    }
    g.setColour (juce::Colour (162, 162, 162));
    g.strokePath (curve,
                  juce::PathStrokeType (2.2f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto name = chinese ? utf8 (spec.chineseName) : juce::String (spec.englishName);
    PictureDrawing::caption (g,
                             area.withSizeKeepingCentre (area.getWidth(), juce::jmin (area.getHeight(), 20.0f * unit)),
                             name, juce::Colour (162, 162, 162));
}

juce::String curveKey (int choice, bool kestrelD, bool chinese)
{
    return "Kestrel_Curve" + juce::String (choice) + (kestrelD ? "_D" : "") + (chinese ? "_CN" : "");
}

bool hasLargeModelCurve (int choice)
{
    return choice == 0 || choice == 2 || choice == 3;
}
} // namespace

juce::String panelName (Panel panel, bool highlighted, bool chinese)
{
    const auto& spec = panels[(size_t)panel];
    return juce::String ("Kestrel_") + spec.key + (highlighted ? "_Highlight" : "_Normal") +
           (chinese && !spec.oneLanguage ? "_CN" : "");
}

juce::String backgroundName()
{
    return "Kestrel_Background";
}
juce::String boxName()
{
    return "Kestrel_Box";
}
juce::String addButtonName()
{
    return "Kestrel_Add";
}
juce::String delButtonName()
{
    return "Kestrel_Del";
}

juce::String velocityCurveName (int choice, bool kestrelD, bool chinese)
{
    if (choice < 0 || choice >= (int)curves.size())
        return {};
    return curveKey (choice, kestrelD && hasLargeModelCurve (choice), chinese);
}
} // namespace KestrelPictures

namespace Pictures
{
void addKestrelPictures (Catalogue& c)
{
    using namespace KestrelPictures;

    for (int i = 0; i < panelCount; ++i)
    {
        const auto& spec = panels[(size_t)i];
        for (const bool highlighted : {false, true})
        {
            for (const bool chinese : {false, true})
            {
                if (spec.oneLanguage && chinese)
                    continue;
                const auto size = highlighted ? (chinese ? spec.highlightCN : spec.highlightEN)
                                              : (chinese ? spec.normalCN : spec.normalEN);
                const auto language = chinese ? Language::chinese : Language::english;
                c.add (panelName ((Panel)i, highlighted, chinese), size.w, size.h,
                       [&spec, highlighted, language] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                       { paintPanel (g, area, spec, highlighted, language); });
            }
        }
    }

    c.add (backgroundName(), 1859, 661,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { paintDashedBox (g, area, 1859.0f / 1025.0f); });
    c.add (boxName(), 265, 128,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { paintDashedBox (g, area, 265.0f / 160.0f); });
    c.add (addButtonName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language) { paintStepButton (g, area, true); });
    c.add (delButtonName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language) { paintStepButton (g, area, false); });

    for (int choice = 0; choice < (int)curves.size(); ++choice)
    {
        for (const bool large : {false, true})
        {
            if (large && !hasLargeModelCurve (choice))
                continue;
            const auto& spec = large ? largeModelCurves[(size_t)choice] : curves[(size_t)choice];
            for (const bool chinese : {false, true})
            {
                const auto size = chinese ? spec.chinese : spec.english;
                c.add (curveKey (choice, large, chinese), size.w, size.h,
                       [&spec, chinese] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                       { paintCurve (g, area, spec, chinese); });
            }
        }
    }
}
} // namespace Pictures
