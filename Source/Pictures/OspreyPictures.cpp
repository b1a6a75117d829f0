/*
 * Registers the Osprey page's pictures in the catalogue: every section panel in four variants
 * (plain or highlighted, English or Chinese), the add and delete step buttons, and the framed box.
 * panelName builds each panel's catalogue name from the table's key and the two flags, so the page
 * finds a picture under the same name addOspreyPictures registered it with. Each panel's painter
 * hands its spec, highlight and title language to SectionPanel::paint; the language passed at draw
 * time is ignored, because each language already has its own name.
 */
#include "OspreyPictures.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"
#include "SectionPanel.h"

#include <array>

namespace OspreyPictures
{
namespace
{
using Pictures::Language;

// Orange marks a highlighted frame and the step buttons' bars; frameWhite is the frame when not
// highlighted; boxFill and boxLine colour the framed box.
const juce::Colour orange{0xffff7300}, frameWhite{0xffffffff}, boxFill{0xff161616}, boxLine{0xff6a6a6a};

struct Size
{
    int w, h;
};

// One row per Panel value, in the enum's order: panelName and addOspreyPictures index the table by
// the enum cast to a number, so reordering one without the other mismatches names and drawings.
struct PanelSpec
{
    const char* key;
    const char* englishTitle;
    const char* chineseTitle; // UTF-8
    // The registered picture size of each language variant; they can differ, as for ControlKnobs
    // (1840 x 344 English, 1314 x 348 Chinese).
    Size english, chinese;    // pixels
    // Handed to SectionPanel::paint as the size the frame is laid out in before it is stretched
    // over the area.
    float designWidth, designHeight;
};

// clang-format off
const std::array<PanelSpec, panelCount> panels { {
    { "Keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", {948, 344}, {948, 350}, 360, 150 },
    { "XKnob", "X KNOB", "X\xe6\x97\x8b\xe9\x92\xae", {891, 344}, {891, 350}, 320, 150 },
    { "Knob", "KNOBS", "\xe6\x97\x8b\xe9\x92\xae", {891, 344}, {891, 350}, 320, 150 },
    { "Transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", {1840, 464}, {1840, 464}, 500, 150 },
    { "ControlKnobs", "CONTROL BUTTONS", "\xe6\x8e\xa7\xe5\x88\xb6\xe6\x8c\x89\xe9\x94\xae", {1840, 464}, {1314, 348}, 500, 150 },
    { "Pad", "PADS", "\xe6\x89\x93\xe5\x87\xbb\xe5\x9e\xab", {1840, 942}, {1840, 942}, 456, 295 },
    { "Sustain", "PEDALS", "\xe8\xb8\x8f\xe6\x9d\xbf", {900, 942}, {900, 942}, 270, 295 },
    { "TouchSliders", "TOUCH SLIDERS", "\xe8\xa7\xa6\xe6\x91\xb8\xe6\x9d\xa1", {900, 942}, {900, 942}, 270, 295 },
} };
// clang-format on

// A black panel in a rounded frame broken at the top by the section's title; the picture is stretched
// over its place on the page. Nothing of the controller is drawn: the page's controls lie over the
// whole inside.
void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelSpec& spec, bool highlighted,
                 Language language)
{
    // The Chinese title is stored as UTF-8 bytes and must be decoded with fromUTF8; the English
    // title is plain ASCII.
    const auto title =
        language == Language::chinese ? juce::String::fromUTF8 (spec.chineseTitle) : juce::String (spec.englishTitle);
    SectionPanel::paint (g, area, title, {highlighted ? orange : frameWhite, 1.2f, 6.0f}, highlighted,
                         {spec.designWidth, spec.designHeight});
}

// The box scales with the area's height: unit is 1/128 of it, so at the registered 265 x 128 one
// unit is one pixel, the box sits 2 units in, with 10-unit corners and a 2-unit line.
void paintBox (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto unit = area.getHeight() / 128.0f;
    const auto box = area.reduced (2.0f * unit);
    g.setColour (boxFill);
    g.fillRoundedRectangle (box, 10.0f * unit);
    g.setColour (boxLine);
    g.drawRoundedRectangle (box, 10.0f * unit, 2.0f * unit);
}

} // namespace

// For example (Panel::pads, true, true) gives "Osprey_Pad_On_CN" and (Panel::keyboard, false,
// false) gives "Osprey_Keyboard_Off_Usa".
juce::String panelName (Panel panel, bool highlighted, bool chinese)
{
    return juce::String ("Osprey_") + panels[(size_t)panel].key + (highlighted ? "_On" : "_Off") +
           (chinese ? "_CN" : "_Usa");
}

juce::String addName()
{
    return "Osprey_Add";
}
juce::String delName()
{
    return "Osprey_Del";
}
juce::String frameName()
{
    return "Osprey_Frame";
}
} // namespace OspreyPictures

namespace Pictures
{
void addOspreyPictures (Catalogue& c)
{
    using namespace OspreyPictures;

    for (int i = 0; i < panelCount; ++i)
    {
        const auto& spec = panels[(size_t)i];
        // Four registrations per panel, eight panels, so 32 panel pictures, each at the size for
        // its language.
        for (const bool highlighted : {false, true})
            for (const bool chinese : {false, true})
            {
                const auto size = chinese ? spec.chinese : spec.english;
                const auto language = chinese ? Language::chinese : Language::english;
                // The painter keeps a reference to its table row, which stays valid because the
                // table lives at namespace scope for the whole run; addPlain marks the picture to
                // be painted straight over its area rather than drawn into pixels.
                c.addPlain (panelName ((Panel)i, highlighted, chinese), size.w, size.h,
                            [&spec, highlighted, language] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                            { paintPanel (g, area, spec, highlighted, language); });
            }
    }

    // Registered with add, not addPlain, so a button showing it smaller gets pixels drawn at the
    // shown size; a barCorner of 0 gives square bar ends.
    c.add (addName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, true, orange, 0.0f); });
    c.add (delName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, false, orange, 0.0f); });
    // The box is plain: PictureComponent paints it straight over the component's bounds at any
    // size.
    c.addPlain (frameName(), 265, 128,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language) { paintBox (g, area); });
}
} // namespace Pictures
