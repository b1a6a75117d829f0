#include "HeronPictures.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"

#include <array>

namespace HeronPictures
{
namespace
{
using Pictures::Language;

const juce::Colour cyan{0xff00eaff}, frameGrey{0xffc8c8c8};

struct PanelSpec
{
    const char* key;
    const char* englishTitle;
    const char* chineseTitle; // UTF-8
    int width, chineseHeight, englishHeight;
    float pageWidth; // the share of the page's width the picture is shown at
};

// clang-format off
const std::array<PanelSpec, panelCount> panels { {
    { "Keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", 756, 413, 407, 0.275f },
    { "XKnob", "X KNOB", "X\xe6\x97\x8b\xe9\x92\xae", 756, 410, 404, 0.275f },
    { "Pedals", "PEDALS", "\xe8\xb8\x8f\xe6\x9d\xbf", 1134, 410, 404, 0.4f },
    { "Transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", 2730, 926, 920, 0.962f },
    { "Knobs", "KNOBS", "\xe6\x97\x8b\xe9\x92\xae", 1800, 659, 653, 0.632f },
    { "Wheels", "WHEELS", "\xe6\xbb\x9a\xe8\xbd\xae", 891, 662, 656, 0.322f },
} };
// clang-format on

// The compact transport frame is a quarter of the full one's height.
constexpr int compactChineseHeight = 232, compactEnglishHeight = 226;

// A black panel with a rounded frame broken at the top by the section's title. Nothing of the
// controller is drawn: the page's controls lie over the whole inside.
void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelSpec& spec, bool highlighted,
                 Language language)
{
    // One unit is a thousandth of the page's width, so every frame has the same line and title.
    const auto unit = area.getWidth() / (spec.pageWidth * 1000.0f);
    const auto line = 1.5f * unit;
    const auto titleHeight = 16.0f * unit;
    const auto frame = area.reduced (line).withTrimmedTop (titleHeight * 0.5f);
    const auto corner = 7.0f * unit;
    const auto colour = highlighted ? cyan : frameGrey;

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (frame, corner);

    const auto title =
        language == Language::chinese ? juce::String::fromUTF8 (spec.chineseTitle) : juce::String (spec.englishTitle);
    const auto titleWidth =
        juce::jmin (frame.getWidth() * 0.6f,
                    titleHeight * (language == Language::chinese ? 1.1f : 0.8f) * (float)title.length() + 16.0f * unit);
    // The title stands at the right of the top edge: the page's controls start at the left and the middle.
    const auto titleArea = juce::Rectangle<float> (titleWidth, titleHeight)
                               .withCentre ({frame.getRight() - 20.0f * unit - titleWidth * 0.5f, frame.getY()});

    juce::Path outline;
    outline.addRoundedRectangle (frame, corner);
    g.saveState();
    g.excludeClipRegion (titleArea.expanded (3.0f * unit, 0).toNearestInt());
    g.setColour (colour);
    g.strokePath (outline, juce::PathStrokeType (line));
    g.restoreState();

    // On a dark ground whatever lies behind the picture.
    g.setColour (juce::Colours::black);
    g.fillRect (titleArea);
    PictureDrawing::caption (g, titleArea.reduced (4.0f * unit, 0), title, colour);
}

} // namespace

juce::String panelName (Panel panel, bool highlighted, bool chinese, bool compactTransport)
{
    const auto& spec = panels[(size_t)panel];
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
                    c.addPlain (
                        panelName ((Panel)i, highlighted, chinese, compact), spec.width, height,
                        [&spec, highlighted, language] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                        { paintPanel (g, area, spec, highlighted, language); });
                }
        }
    }

    c.add (addName(), 120, 120,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, true, cyan, 0.0f); });
    c.add (delName(), 120, 120,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, false, cyan, 0.0f); });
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
