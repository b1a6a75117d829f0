/*
 * Registers the Wren B and Midge pages' pictures in a picture catalogue. For each section panel it
 * adds four variants (normal or highlighted, English or Chinese title), each painted later by
 * SectionPanel::paint. It also adds step buttons, dashed frames and, for Wren B, the transport
 * glyphs. The name functions in each namespace build the keys, and addWrenBPictures and
 * addMidgePictures register every entry under the key those same functions return, so pages that
 * call them find the entries. Midge reuses Wren B's dashed-frame painter, and each panel lambda
 * keeps a reference to its row in a namespace-scope array that lives as long as the program.
 */
#include "MidgePictures.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"
#include "SectionPanel.h"
#include "WrenBPictures.h"

#include <array>

namespace WrenBPictures
{
namespace
{
using Pictures::Language;

const juce::Colour orange{0xffde7200}, white{0xffffffff};

// Rows are looked up by casting a Panel value to size_t, so the array below must list its rows in
// the Panel enum's order.
struct PanelSpec
{
    // Middle part of the catalogue name, placed between the prefix and the state suffix by
    // panelName.
    const char* key;
    const char* englishTitle;
    const char* chineseTitle; // UTF-8
    int width, height;        // three times the page's size at the window's design size
};

// clang-format off
const std::array<PanelSpec, panelCount> panels { {
    { "Keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", 432, 1010 },
    { "Transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", 1418, 1010 },
    { "TouchPad", "TOUCH PAD", "\xe8\xa7\xa6\xe6\x91\xb8\xe6\x9d\xbf", 1210, 562 },
    { "Knobs", "KNOBS", "\xe6\x97\x8b\xe9\x92\xae", 1210, 426 },
    { "Arpeggio", "ARPEGGIO", "\xe7\x90\xb6\xe9\x9f\xb3", 600, 1010 },
} };
// clang-format on
} // namespace

// Grey glyph that fills the given area: play is a right-pointing triangle, stop is the whole
// rectangle and record is the inscribed ellipse.
void paintTransportIcon (juce::Graphics& g, juce::Rectangle<float> area, Icon icon)
{
    g.setColour (juce::Colour (0xff8a8a8a));
    switch (icon)
    {
    case Icon::play:
    {
        juce::Path p;
        // The base runs down the left edge and the apex sits at the middle of the right edge, so
        // the triangle spans the area's full height.
        p.addTriangle (area.getTopLeft(), area.getBottomLeft(), {area.getRight(), area.getCentreY()});
        g.fillPath (p);
        break;
    }
    case Icon::stop:
        g.fillRect (area);
        break;
    case Icon::record:
        g.fillEllipse (area);
        break;
    }
}

// Everything scales with unit. For example, unit 1.5 gives a 3-pixel inset, a 15-pixel corner
// radius and dashes 7.5 on, 6 off, stroked 1.5 wide.
void paintDashedFrame (juce::Graphics& g, juce::Rectangle<float> area, float unit, juce::Colour colour, bool filled)
{
    juce::Path outline;
    outline.addRoundedRectangle (area.reduced (2.0f * unit), 10.0f * unit);
    // The black fill goes first so that the dashes are drawn over an opaque shape rather than over
    // whatever lies behind.
    if (filled)
    {
        g.setColour (juce::Colours::black);
        g.fillPath (outline);
    }
    juce::Path dashed;
    const float dashes[] = {5.0f * unit, 4.0f * unit};
    // createDashedStroke turns the outline into a filled shape made of dash pieces, which is why
    // it is drawn with fillPath and not strokePath.
    juce::PathStrokeType (unit).createDashedStroke (dashed, outline, dashes, 2);
    g.setColour (colour);
    g.fillPath (dashed);
}

// For example, the touch pad highlighted in Chinese gives "WrenB_TouchPad_Highlight_CN". English
// names end at the state suffix with no language part.
juce::String panelName (Panel panel, bool highlighted, bool chinese)
{
    return juce::String ("WrenB_") + panels[(size_t)panel].key + (highlighted ? "_Highlight" : "_Normal") +
           (chinese ? "_CN" : "");
}

juce::String plusName()
{
    return "WrenB_Plus";
}
juce::String minusName()
{
    return "WrenB_Minus";
}
juce::String columnFrameName()
{
    return "WrenB_ColumnFrame";
}
juce::String axisFrameName()
{
    return "WrenB_AxisFrame";
}
// Indexed by the Icon value, so this list must keep the enum's play, stop, record order.
juce::String iconName (Icon icon)
{
    const char* names[] = {"Transport_PlayIcon", "Transport_StopIcon", "Transport_RecordIcon"};
    return names[(size_t)icon];
}
} // namespace WrenBPictures

namespace MidgePictures
{
namespace
{
// Spec rows are indexed by Panel exactly as in the Wren B table.
const juce::Colour ember{0xffee5712}, white{0xffffffff};

struct PanelSpec
{
    const char* key;
    const char* englishTitle;
    const char* chineseTitle; // UTF-8
    int width, height;
    float designWidth; // the section's width on the page at the window's design size
};

// The widths are the pictures' own; the heights keep the page's section shapes.
// clang-format off
const std::array<PanelSpec, panelCount> panels { {
    { "Keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", 243, 500, 164.0f },
    { "Joystick", "JOYSTICK", "\xe6\x91\x87\xe6\x9d\x86", 537, 565, 321.0f },
    { "Transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", 1018, 650, 527.0f },
} };
// clang-format on
} // namespace

// Unlike Wren B, both languages carry a suffix. For example, the second row, normal, in English
// gives "midgeOne_Joystick_bg_off_EN".
juce::String panelName (Panel panel, bool highlighted, bool chinese)
{
    return juce::String ("midgeOne_") + panels[(size_t)panel].key + (highlighted ? "_bg_on" : "_bg_off") +
           (chinese ? "_CN" : "_EN");
}
juce::String plusName()
{
    return "midge_slider_addBtn_bg";
}
juce::String minusName()
{
    return "midge_slider_delBtn_bg";
}
juce::String columnFrameName()
{
    return "midgeOne_transport_bg_dottedLine";
}
juce::String paneFrameName()
{
    return "midgeOne_joyStick_pane";
}
} // namespace MidgePictures

namespace Pictures
{
// Adds 5 panels × 4 variants, which is 20 panel entries, then the buttons, frames and icons.
void addWrenBPictures (Catalogue& c)
{
    using namespace WrenBPictures;

    for (int i = 0; i < panelCount; ++i)
    {
        const auto& spec = panels[(size_t)i];
        for (const bool highlighted : {false, true})
            for (const bool chinese : {false, true})
            {
                const auto title =
                    chinese ? juce::String::fromUTF8 (spec.chineseTitle) : juce::String (spec.englishTitle);
                const auto colour = highlighted ? orange : white;
                // Shown at a third of its size; lines and corners a little finer than the title's scale.
                const SectionPanel::Frame frame{colour, 1.344f, 6.72f};
                c.addPlain (
                    panelName ((Panel)i, highlighted, chinese), spec.width, spec.height,
                    [title, frame, highlighted, &spec] (juce::Graphics& g, juce::Rectangle<float> area, Language) {
                        // The panel is laid out at a third of the picture's pixel size. For
                        // example, Keyboard's 432 × 1010 picture is painted as a 144 × 336.7 page
                        // section.
                        SectionPanel::paint (g, area, title, frame, highlighted,
                                             {spec.width / 3.0f, spec.height / 3.0f});
                    });
            }
    }

    c.add (plusName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, true, orange, 0.0f); });
    c.add (minusName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, false, orange, 0.0f); });
    // Two dashed frames: the column frame is faint and hollow, while the axis frame is filled
    // black with brighter, thicker dashes.
    c.addPlain (columnFrameName(), 240, 428,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                { paintDashedFrame (g, area, 1.5f, white.withAlpha (0.1f), false); });
    c.addPlain (axisFrameName(), 543, 317,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                { paintDashedFrame (g, area, 2.2f, white.withAlpha (0.35f), true); });
    // The play glyph is 2 pixels taller than stop and record.
    c.add (iconName (Icon::play), 12, 14,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language) { paintTransportIcon (g, area, Icon::play); });
    c.add (iconName (Icon::stop), 12, 12,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language) { paintTransportIcon (g, area, Icon::stop); });
    c.add (iconName (Icon::record), 12, 12,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { paintTransportIcon (g, area, Icon::record); });
}

// Same four-variant loop as Wren B, but each panel is laid out at its on-page design width instead
// of a fixed third.
void addMidgePictures (Catalogue& c)
{
    using namespace MidgePictures;

    for (int i = 0; i < panelCount; ++i)
    {
        const auto& spec = panels[(size_t)i];
        for (const bool highlighted : {false, true})
            for (const bool chinese : {false, true})
            {
                const auto title =
                    chinese ? juce::String::fromUTF8 (spec.chineseTitle) : juce::String (spec.englishTitle);
                const auto colour = highlighted ? ember : white;
                // Titles and lines keep one size on the page, whatever the picture's own size.
                const float unit = (float)spec.width / spec.designWidth;
                const SectionPanel::Frame frame{colour, 1.6f, 8.0f, true};
                c.addPlain (panelName ((Panel)i, highlighted, chinese), spec.width, spec.height,
                            [title, frame, highlighted, unit, &spec] (juce::Graphics& g, juce::Rectangle<float> area,
                                                                      Language) {
                                SectionPanel::paint (g, area, title, frame, highlighted,
                                                     {spec.designWidth, spec.height / unit});
                            });
            }
    }

    c.add (plusName(), 40, 40,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, true, ember, 0.0f); });
    c.add (minusName(), 40, 40,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, false, ember, 0.0f); });
    // The column frame is a darker grey at 295 × 493. The pane frame uses exactly Wren B's
    // column-frame size and style.
    c.addPlain (columnFrameName(), 295, 493,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                { WrenBPictures::paintDashedFrame (g, area, 1.5f, juce::Colour (0xff4a4a4a), false); });
    c.addPlain (paneFrameName(), 240, 428,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                { WrenBPictures::paintDashedFrame (g, area, 1.5f, white.withAlpha (0.1f), false); });
}
} // namespace Pictures
