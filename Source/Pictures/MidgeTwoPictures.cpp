/*
 * Registers the MidgeTwo page's pictures: each section panel in off and on state and in English
 * and Chinese, plus step buttons, dashed frames and transport icons. Panels are drawn through
 * SectionPanel::paint, using the title and page size from one row of the panels table, indexed by
 * the Panel value. partName gives the catalogue key for each other piece. The add helper in
 * addMidgeTwoPictures decides for each part whether it is registered with addPlain or with add.
 */
#include "MidgeTwoPictures.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"
#include "SectionPanel.h"

#include <array>

namespace MidgeTwoPictures
{
namespace
{
using Pictures::Language;

const juce::Colour ember{0xffee5712}, frameGrey{0xff5c5c5c}, iconGrey{0xff858585}, darkDash{0xff3a3a3a};

struct PanelSpec
{
    const char* key;
    const char* englishTitle;
    const char* chineseTitle; // UTF-8
    int width, englishHeight, chineseHeight;
    float pageWidth, pageHeight; // the size the page shows it at, at the window's design size
};

// clang-format off
const std::array<PanelSpec, panelCount> panels { {
    { "Keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", 499, 271, 275, 277, 158 },
    { "Joystick", "JOYSTICK", "\xe6\x91\x87\xe6\x9d\x86", 897, 272, 275, 483, 158 },
    { "Knobs", "KNOBS", "\xe6\x97\x8b\xe9\x92\xae", 1414, 321, 325, 769, 181 },
    { "Pads", "PADS", "\xe6\x89\x93\xe5\x87\xbb\xe5\x9e\xab", 405, 605, 609, 227, 348 },
    { "Transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", 1839, 388, 391, 1007, 217 },
} };
// clang-format on

// The page's controls lie over the whole inside, so nothing of the controller is drawn there.
void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelSpec& spec, bool highlighted,
                 Language language)
{
    // Every row has a Chinese title, so unlike Kestrel there is no English-only case.
    const auto title =
        language == Language::chinese ? juce::String::fromUTF8 (spec.chineseTitle) : juce::String (spec.englishTitle);
    // Highlighted panels get the ember colour and a 1.7 line width; the others get grey and 1.1.
    // The page size is passed along with them.
    SectionPanel::paint (g, area, title, {highlighted ? ember : frameGrey, highlighted ? 1.7f : 1.1f, 7.8f},
                         highlighted, {spec.pageWidth, spec.pageHeight});
}

void paintDashedFrame (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float width, float corner)
{
    juce::Path outline;
    // The outline is inset by one stroke width so the dashes stay inside the picture.
    outline.addRoundedRectangle (area.reduced (width), corner);
    juce::Path dashed;
    // Dashes are 4 widths on and 3 widths off: with width 2, that is 8 on and 6 off.
    const float dashes[] = {4.0f * width, 3.0f * width};
    // createDashedStroke produces the stroke's outline as a path, which is why it is filled rather
    // than stroked.
    juce::PathStrokeType (width).createDashedStroke (dashed, outline, dashes, 2);
    g.setColour (colour);
    g.fillPath (dashed);
}

void paintIcon (juce::Graphics& g, juce::Rectangle<float> area, Part part)
{
    g.setColour (iconGrey);
    // The play icon is a right-pointing triangle whose left edge spans the full height.
    if (part == Part::playIcon)
    {
        juce::Path triangle;
        triangle.addTriangle (area.getTopLeft(), area.getBottomLeft(), {area.getRight(), area.getCentreY()});
        g.fillPath (triangle);
    }
    else if (part == Part::stopIcon)
    {
        // The stop square is inset by one pixel on every side.
        g.fillRect (area.reduced (1.0f));
    }
    else
    {
        // Any part other than play and stop draws a filled circle; here that is the record icon.
        g.fillEllipse (area);
    }
}
} // namespace

juce::String panelName (Panel panel, bool highlighted, bool chinese)
{
    // Gives names such as "MidgeTwo_Keyboard_On_CN". Every panel gets a "_CN" variant.
    return juce::String ("MidgeTwo_") + panels[(size_t)panel].key + (highlighted ? "_On" : "_Off") +
           (chinese ? "_CN" : "");
}

juce::String partName (Part part)
{
    switch (part)
    {
    case Part::plus:
        return "MidgeTwo_Plus";
    case Part::minus:
        return "MidgeTwo_Minus";
    case Part::transportLine:
        return "MidgeTwo_TransportLine";
    case Part::frame:
        return "MidgeTwo_Frame";
    case Part::bankFrame:
        return "MidgeTwo_BankFrame";
    case Part::playIcon:
        return "MidgeTwo_PlayIcon";
    case Part::stopIcon:
        return "MidgeTwo_StopIcon";
    case Part::recordIcon:
        return "MidgeTwo_RecordIcon";
    }
    // A value outside the listed parts gives an empty name.
    return {};
}
} // namespace MidgeTwoPictures

namespace Pictures
{
void addMidgeTwoPictures (Catalogue& c)
{
    using namespace MidgeTwoPictures;

    // Each panel gets four pictures, with the height taken from the picture's language.
    for (int i = 0; i < panelCount; ++i)
    {
        const auto& spec = panels[(size_t)i];
        for (const bool highlighted : {false, true})
            for (const bool chinese : {false, true})
            {
                const auto language = chinese ? Language::chinese : Language::english;
                // The lambda keeps a reference into the static panels table. The language is fixed
                // per picture, and the catalogue's Language argument is ignored.
                c.addPlain (panelName ((Panel)i, highlighted, chinese), spec.width,
                            chinese ? spec.chineseHeight : spec.englishHeight,
                            [&spec, highlighted, language] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                            { paintPanel (g, area, spec, highlighted, language); });
            }
    }

    // Wraps a two-argument painter in a Pictures::Painter that ignores the language. It then
    // registers the painter under partName, using addPlain for the three dashed frames and add for
    // all other parts.
    auto add = [&c] (Part part, int w, int h, std::function<void (juce::Graphics&, juce::Rectangle<float>)> paint)
    {
        // The dashed frames are plain; the buttons and icons are small enough to keep as pixels.
        const bool plain = part == Part::transportLine || part == Part::frame || part == Part::bankFrame;
        Pictures::Painter painter = [paint] (juce::Graphics& g, juce::Rectangle<float> area, Language)
        { paint (g, area); };
        if (plain)
            c.addPlain (partName (part), w, h, std::move (painter));
        else
            c.add (partName (part), w, h, std::move (painter));
    };
    add (Part::plus, 40, 40,
         [] (juce::Graphics& g, juce::Rectangle<float> a) { PictureDrawing::stepButton (g, a, true, ember, 0.0f); });
    add (Part::minus, 40, 40,
         [] (juce::Graphics& g, juce::Rectangle<float> a) { PictureDrawing::stepButton (g, a, false, ember, 0.0f); });
    // Both large frames use the same faint white dashes, 2 units wide with 18-unit corners, and
    // differ only in pixel size.
    add (Part::transportLine, 569, 336,
         [] (juce::Graphics& g, juce::Rectangle<float> a)
         { paintDashedFrame (g, a, juce::Colours::white.withAlpha (0.12f), 2.0f, 18.0f); });
    add (Part::frame, 543, 317,
         [] (juce::Graphics& g, juce::Rectangle<float> a)
         { paintDashedFrame (g, a, juce::Colours::white.withAlpha (0.12f), 2.0f, 18.0f); });
    // The bank frame uses darker dashes, 1 unit wide, with 8-unit corners.
    add (Part::bankFrame, 125, 154,
         [] (juce::Graphics& g, juce::Rectangle<float> a) { paintDashedFrame (g, a, darkDash, 1.0f, 8.0f); });
    add (Part::playIcon, 12, 14,
         [] (juce::Graphics& g, juce::Rectangle<float> a) { paintIcon (g, a, Part::playIcon); });
    add (Part::stopIcon, 12, 12,
         [] (juce::Graphics& g, juce::Rectangle<float> a) { paintIcon (g, a, Part::stopIcon); });
    add (Part::recordIcon, 12, 12,
         [] (juce::Graphics& g, juce::Rectangle<float> a) { paintIcon (g, a, Part::recordIcon); });
}
} // namespace Pictures
