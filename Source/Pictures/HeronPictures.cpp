/*
 * Produces the Heron section panels, row boxes and step buttons, and the names they are stored
 * under. panelName and rowName build each name from the panel table, and addHeronPictures uses
 * them when it registers the pictures. Each panel in the table gets a normal and a highlighted
 * frame in English and Chinese, and the transport panel also a compact form. SectionPanel paints
 * each frame with its title and the size the page shows it at.
 */
#include "HeronPictures.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"
#include "SectionPanel.h"

#include <array>

namespace HeronPictures
{
namespace
{
using Pictures::Language;

const juce::Colour cyan{0xff00eaff}, frameGrey{0xffc8c8c8};

// One row per panel: the key used in picture names, both titles, the picture's pixel size and the
// size the page shows it at.
struct PanelSpec
{
    const char* key;
    const char* englishTitle;
    const char* chineseTitle; // UTF-8
    // Chinese frames are 6 pixels taller than English ones at the same width, as in every row of
    // the table.
    int width, chineseHeight, englishHeight;
    float pageWidth, pageHeight; // the size the page shows it at, at the window's design size
};

// clang-format off
const std::array<PanelSpec, panelCount> panels { {
    { "Keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", 756, 413, 407, 289, 158 },
    { "XKnob", "X KNOB", "X\xe6\x97\x8b\xe9\x92\xae", 756, 410, 404, 289, 158 },
    { "Pedals", "PEDALS", "\xe8\xb8\x8f\xe6\x9d\xbf", 1134, 410, 404, 420, 158 },
    { "Transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", 2730, 926, 920, 1010, 348 },
    { "Knobs", "KNOBS", "\xe6\x97\x8b\xe9\x92\xae", 1800, 659, 653, 664, 239 },
    { "Wheels", "WHEELS", "\xe6\xbb\x9a\xe8\xbd\xae", 891, 662, 656, 338, 239 },
} };
// clang-format on

// The compact transport frame is a quarter of the full one's height.
constexpr int compactChineseHeight = 232, compactEnglishHeight = 226;
// Only the transport panel has a compact form; this page height replaces pageHeight when compact.
constexpr float compactPageHeight = 87;

// Nothing of the controller is drawn: the page's controls lie over the whole inside.
void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelSpec& spec, bool highlighted,
                 Language language, bool compact)
{
    const auto title =
        language == Language::chinese ? juce::String::fromUTF8 (spec.chineseTitle) : juce::String (spec.englishTitle);
    // Highlighted panels get a cyan frame and the highlight flag, the others grey; the page size
    // at the design size is passed along with the area.
    SectionPanel::paint (g, area, title, {highlighted ? cyan : frameGrey, 1.6f, 7.4f}, highlighted,
                         {spec.pageWidth, compact ? compactPageHeight : spec.pageHeight});
}

} // namespace

juce::String panelName (Panel panel, bool highlighted, bool chinese, bool compactTransport)
{
    // panel must index into the table, since it is cast to size_t and used unchecked.
    const auto& spec = panels[(size_t)panel];
    // Example: the compact, highlighted Chinese transport is Heron_TransportCompact_Highlight_CN;
    // Compact is added only for the transport panel, whatever compactTransport says for the
    // others.
    return juce::String ("Heron_") + spec.key + (panel == Panel::transport && compactTransport ? "Compact" : "") +
           (highlighted ? "_Highlight" : "_Normal") + (chinese ? "_CN" : "");
}

juce::String rowName (Row row)
{
    switch (row)
    {
    case Row::pedal:
        return "Heron_PedalRow";
    case Row::button:
        return "Heron_ButtonRow";
    case Row::wheel:
        return "Heron_WheelRow";
    }
    // Reached only for a value outside the three rows, and then gives an empty name.
    return {};
}

juce::String addName()
{
    return "Heron_Add";
}
juce::String delName()
{
    return "Heron_Del";
}
} // namespace HeronPictures

namespace Pictures
{
void addHeronPictures (Catalogue& c)
{
    using namespace HeronPictures;

    // Four pictures per panel (normal or highlighted, English or Chinese), and four more for the
    // compact transport.
    for (int i = 0; i < panelCount; ++i)
    {
        const auto& spec = panels[(size_t)i];
        for (const bool compact : {false, true})
        {
            if (compact && (Panel)i != Panel::transport)
                continue;
            for (const bool highlighted : {false, true})
                for (const bool chinese : {false, true})
                {
                    const int height = compact ? (chinese ? compactChineseHeight : compactEnglishHeight)
                                               : (chinese ? spec.chineseHeight : spec.englishHeight);
                    const auto language = chinese ? Language::chinese : Language::english;
                    // The lambda ignores the Language the catalogue passes and paints the captured
                    // one, since each language has its own picture name; spec is held by reference
                    // into the table.
                    c.addPlain (panelName ((Panel)i, highlighted, chinese, compact), spec.width, height,
                                [&spec, highlighted, language, compact] (juce::Graphics& g, juce::Rectangle<float> area,
                                                                         Language)
                                { paintPanel (g, area, spec, highlighted, language, compact); });
                }
        }
    }

    // The add and delete step buttons differ only in the flag passed to stepButton.
    c.add (addName(), 120, 120,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, true, cyan, 0.0f); });
    c.add (delName(), 120, 120,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, false, cyan, 0.0f); });
    // The three row boxes differ only in size and in the width of the dashed line.
    c.addPlain (rowName (Row::pedal), 492, 398,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                { PictureDrawing::dashedBox (g, area, 2.2f); });
    c.addPlain (rowName (Row::button), 240, 428,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                { PictureDrawing::dashedBox (g, area, 1.4f); });
    c.addPlain (rowName (Row::wheel), 537, 318,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                { PictureDrawing::dashedBox (g, area, 1.8f); });
}
} // namespace Pictures
