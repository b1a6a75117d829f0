/*
 * Registers the WrenA page's pictures in the catalogue and builds their names. Section panels are
 * plain entries for each highlight state and language, painted by SectionPanel at the page size
 * their table row gives. The dashed frames and the note panel are plain entries too, while the
 * plus and minus buttons and the three transport icons are kept as pixels. frameName and
 * transportIconName look names up in small tables and return an empty name for an unknown value.
 */
#include "WrenAPictures.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"
#include "SectionPanel.h"

#include <array>

namespace WrenAPictures
{
namespace
{
using Pictures::Language;

const juce::Colour orange{0xffde7200}, frameGrey{0xff6a6a6a}, iconGrey{0xff858585}, panelGrey{0xff292929};

struct PanelSpec
{
    const char* key;
    const char* englishTitle;
    const char* chineseTitle; // UTF-8
    // Chinese pictures have their own size, e.g. the Touch row is 1538 wide in Chinese against
    // 1404 in English.
    int width, height, chineseWidth, chineseHeight;
    // Passed to SectionPanel as the page size, so the title's height on the page does not depend
    // on the size the picture is drawn at.
    float pageWidth, pageHeight; // the size the page shows it at, at the window's design size
};

// The pictures are drawn about 2.7 times the size the page shows them at a window of 1050 x 580.
constexpr float pixelsPerPoint = 2.7f;

// clang-format off
const std::array<PanelSpec, panelCount> panels { {
    { "key", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", 734, 447, 734, 453, 277, 164 },
    { "Knob", "KNOBS", "\xe6\x97\x8b\xe9\x92\xae", 2042, 447, 2042, 453, 730, 164 },
    { "Pad", "PADS", "\xe6\x89\x93\xe5\x87\xbb\xe5\x9e\xab", 1061, 596, 1061, 602, 410, 215 },
    { "Transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", 1713, 596, 1713, 602, 595, 215 },
    { "Touch", "TOUCH STRIPS", "\xe8\xa7\xa6\xe6\x91\xb8\xe6\x9d\xa1", 1404, 369, 1538, 375, 500, 140 },
    { "Arp", "ARPEGGIATOR", "\xe7\x90\xb6\xe9\x9f\xb3\xe5\x99\xa8", 1371, 371, 1238, 378, 502, 140 },
    { "CV", "CV OUTPUTS", "CV\xe8\xbe\x93\xe5\x87\xba", 2039, 447, 2039, 453, 720, 160 },
    { "Controller", "CONTROLLER", "\xe6\x8e\xa7\xe5\x88\xb6\xe5\x99\xa8", 735, 446, 735, 452, 282, 160 },
} };
// clang-format on

// Nothing of the controller is drawn: the page's controls lie over the whole inside.
void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelSpec& spec, bool highlighted,
                 Language language)
{
    const auto title =
        language == Language::chinese ? juce::String::fromUTF8 (spec.chineseTitle) : juce::String (spec.englishTitle);
    // The page size comes from the table, not from the drawn area as it does on the Pipit page.
    SectionPanel::paint (g, area, title, {highlighted ? orange : frameGrey, 1.4f, 8.0f}, highlighted,
                         {spec.pageWidth, spec.pageHeight});
}

void paintDashedFrame (juce::Graphics& g, juce::Rectangle<float> area, float unit)
{
    juce::Path outline;
    // At 2.7 pixels per unit, the corner radius is 37.8 pixels.
    outline.addRoundedRectangle (area.reduced (2.0f * unit), 14.0f * unit);
    juce::Path dashed;
    const float dashes[] = {6.0f * unit, 5.0f * unit};
    // The outline becomes a path of 6-unit dashes with 5-unit gaps, 1.6 units thick, and that path
    // is then filled at 10% white.
    juce::PathStrokeType (1.6f * unit).createDashedStroke (dashed, outline, dashes, 2);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.fillPath (dashed);
}

// Short dashes down both sides and at both ends of the lower side: a bracket under two knobs.
void paintNotePanel (juce::Graphics& g, juce::Rectangle<float> area)
{
    // For the 960 x 234 note panel the unit is 3, giving dashes of 24, gaps of 18 and bars 12
    // thick.
    const float unit = area.getHeight() / 78.0f, dash = 8.0f * unit, gap = 6.0f * unit, w = 4.0f * unit;
    g.setColour (panelGrey);
    // A dash is drawn only if it fits whole, so the run may end with a gap short of the bottom.
    for (float y = area.getY(); y + dash <= area.getBottom(); y += dash + gap)
    {
        g.fillRect (area.getX(), y, w, dash);
        g.fillRect (area.getRight() - w, y, w, dash);
    }
    // Four dashes run in from each lower corner; at unit 3 each run covers 150 pixels, which
    // leaves the middle of the 960-wide side empty.
    for (int i = 0; i < 4; ++i)
    {
        const float x = (float)i * (dash + gap);
        g.fillRect (area.getX() + x, area.getBottom() - w, dash, w);
        g.fillRect (area.getRight() - x - dash, area.getBottom() - w, dash, w);
    }
}

void paintStepButton (juce::Graphics& g, juce::Rectangle<float> area, bool plus)
{
    g.setColour (juce::Colour (0xff2e2e2e));
    // A dark disc inset by 4% of the width.
    g.fillEllipse (area.reduced (area.getWidth() * 0.04f));
    const auto bar = area.withSizeKeepingCentre (area.getWidth() * 0.5f, area.getHeight() * 0.11f);
    g.setColour (orange);
    g.fillRect (bar);
    // The plus adds the same bar turned upright about the centre, with its width and height
    // swapped.
    if (plus)
        g.fillRect (bar.getCentreX() - bar.getHeight() * 0.5f, bar.getCentreY() - bar.getWidth() * 0.5f,
                    bar.getHeight(), bar.getWidth());
}

void paintIcon (juce::Graphics& g, juce::Rectangle<float> area, int row)
{
    g.setColour (iconGrey);
    // Row 0 is a right-pointing triangle, row 1 a square, and any other row a disc.
    if (row == 0)
    {
        juce::Path triangle;
        triangle.addTriangle (area.getTopLeft(), area.getBottomLeft(), {area.getRight(), area.getCentreY()});
        g.fillPath (triangle);
    }
    else if (row == 1)
        g.fillRect (area.reduced (1.0f));
    else
        g.fillEllipse (area.reduced (0.5f));
}

struct FrameSpec
{
    Frame frame;
    const char* name;
    int width, height;
};
// frameName searches this table; a Frame not listed here gets an empty name.
constexpr FrameSpec frames[] = {
    {Frame::knob, "WrenA_KnobFrame", 492, 398},          {Frame::transportRow, "WrenA_TransportFrame", 551, 546},
    {Frame::touchMod, "WrenA_TouchModFrame", 537, 318},  {Frame::touchPitch, "WrenA_TouchPitchFrame", 947, 318},
    {Frame::cvOutputs, "WrenA_CVFrame", 1026, 398},      {Frame::cvModulation, "WrenA_CVModFrame", 405, 398},
    {Frame::cvNotePanel, "WrenA_CVNotePanel", 960, 234},
};
} // namespace

juce::String panelName (Panel panel, bool highlighted, bool chinese)
{
    // The enum value indexes the table, e.g. row 1, highlighted, English gives "WrenA_KnobOn".
    return juce::String ("WrenA_") + panels[(size_t)panel].key + (highlighted ? "On" : "Off") + (chinese ? "_CN" : "");
}

juce::String plusName()
{
    return "WrenA_Plus";
}

juce::String minusName()
{
    return "WrenA_Minus";
}

juce::String frameName (Frame f)
{
    for (const auto& spec : frames)
        if (spec.frame == f)
            return spec.name;
    return {};
}

juce::String transportIconName (int row)
{
    constexpr const char* names[] = {"WrenA_PlayIcon", "WrenA_StopIcon", "WrenA_RecordIcon"};
    // A row outside 0 to 2 gets an empty name.
    return juce::isPositiveAndBelow (row, 3) ? juce::String (names[row]) : juce::String();
}
} // namespace WrenAPictures

namespace Pictures
{
void addWrenAPictures (Catalogue& c)
{
    using namespace WrenAPictures;

    for (int i = 0; i < panelCount; ++i)
    {
        const auto& spec = panels[(size_t)i];
        for (const bool highlighted : {false, true})
            for (const bool chinese : {false, true})
            {
                const auto language = chinese ? Language::chinese : Language::english;
                // Chinese entries use the Chinese size; the painter ignores the Language it is
                // handed and uses the captured one.
                c.addPlain (panelName ((Panel)i, highlighted, chinese), chinese ? spec.chineseWidth : spec.width,
                            chinese ? spec.chineseHeight : spec.height,
                            [&spec, highlighted, language] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                            { paintPanel (g, area, spec, highlighted, language); });
            }
    }

    c.add (plusName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language) { paintStepButton (g, area, true); });
    c.add (minusName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language) { paintStepButton (g, area, false); });

    for (const auto& spec : frames)
    {
        // Only the note panel draws the bracket; every other frame is a dashed rounded outline
        // with pixelsPerPoint as its unit.
        if (spec.frame == Frame::cvNotePanel)
            c.addPlain (spec.name, spec.width, spec.height,
                        [] (juce::Graphics& g, juce::Rectangle<float> area, Language) { paintNotePanel (g, area); });
        else
            c.addPlain (spec.name, spec.width, spec.height,
                        [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                        { paintDashedFrame (g, area, pixelsPerPoint); });
    }

    // The play icon is 12 x 14, taller than the 12 x 12 stop and record icons.
    c.add (transportIconName (0), 12, 14,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language) { paintIcon (g, area, 0); });
    for (int row : {1, 2})
        c.add (transportIconName (row), 12, 12,
               [row] (juce::Graphics& g, juce::Rectangle<float> area, Language) { paintIcon (g, area, row); });
}
} // namespace Pictures
