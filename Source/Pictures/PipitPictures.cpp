/*
 * Registers the Pipit page's pictures in the catalogue and builds the names the page looks them up
 * by. Each section panel is a plain entry painted straight by SectionPanel, with one entry for
 * each highlight state and language, and the transport panel also has a short frame. The dashed
 * boxes are plain entries too, while the plus and minus step buttons are kept as pixels. The
 * registering loop names each panel with panelName, so the page finds a panel by calling panelName
 * with the same flags.
 */
#include "PipitPictures.h"
#include "CurveIcons.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"
#include "SectionPanel.h"

#include <array>

namespace PipitPictures
{
namespace
{
using Pictures::Language;

const juce::Colour cyan{0xff00eaff}, frameWhite{0xffffffff};

struct PanelSpec
{
    const char* key;
    const char* englishTitle;
    const char* chineseTitle; // UTF-8
    int width, height;        // drawn at three times the page's design size
    // The page width at the design size; paintPanel divides the drawn width by it, e.g. 1485 / 495
    // = 3 for the keyboard.
    float designWidth;
};

// clang-format off
const std::array<PanelSpec, panelCount> panels { {
    { "Keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", 1485, 462, 495 },
    { "XKnob", "X KNOB", "X\xe6\x97\x8b\xe9\x92\xae", 1515, 462, 505 },
    { "Transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", 3720, 1250, 1220 },
    { "Knob", "KNOB", "\xe6\x97\x8b\xe9\x92\xae", 3015, 540, 1005 },
    { "Touch", "TOUCH STRIP", "\xe8\xa7\xa6\xe6\x91\xb8\xe6\x9d\xa1", 2070, 510, 690 },
    { "Pedals", "PEDAL", "\xe8\xb8\x8f\xe6\x9d\xbf", 915, 510, 305 },
} };
// clang-format on

// A black panel in a rounded frame broken at the top by the section's title. Nothing of the
// controller is drawn: the page's controls lie over the whole inside. One unit both ways.
void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelSpec& spec, bool highlighted,
                 Language language)
{
    const auto unit = area.getWidth() / spec.designWidth;
    const auto title =
        language == Language::chinese ? juce::String::fromUTF8 (spec.chineseTitle) : juce::String (spec.englishTitle);
    // The page height is the drawn height over unit rather than the table's height, so the
    // transport's short and Chinese sizes each get their own, e.g. 276 / (3720 / 1220) ≈ 90.5 for
    // the short English frame.
    SectionPanel::paint (g, area, title, {highlighted ? cyan : frameWhite, 1.6f, 8.0f}, highlighted,
                         {spec.designWidth, area.getHeight() / unit});
}

struct Size
{
    int w, h;
};

// The transport frame's sizes: tall and short, English and Chinese.
constexpr Size transportSize (bool shortTransport, bool chinese)
{
    // The transport's sizes come from here, not from its table row; the Chinese frames are 6
    // pixels taller than the English ones.
    return shortTransport ? Size{3720, chinese ? 282 : 276} : Size{3720, chinese ? 1256 : 1250};
}
} // namespace

juce::String panelName (Panel panel, bool highlighted, bool chinese, bool shortTransport)
{
    // The enum value indexes the table, so Panel's order must match the order of the table's rows.
    const auto& spec = panels[(size_t)panel];
    // shortTransport counts only for the transport, e.g. transport, highlighted, Chinese and short
    // gives "Pipit_TransportShort_Highlight_CN".
    return juce::String ("Pipit_") + spec.key + (panel == Panel::transport && shortTransport ? "Short" : "") +
           (highlighted ? "_Highlight" : "_Normal") + (chinese ? "_CN" : "");
}

juce::String plusName()
{
    return "Pipit_Plus";
}
juce::String minusName()
{
    return "Pipit_Minus";
}

juce::String boxName (Box box)
{
    switch (box)
    {
    case Box::transportButton:
        return "Pipit_ButtonBox";
    case Box::knob:
        return "Pipit_KnobBox";
    case Box::touch:
        return "Pipit_TouchBox";
    }
    // Reached only for a value outside Box's listed enumerators, which gets an empty name.
    return {};
}

juce::String velocityCurveName (int icon, bool chinese)
{
    return CurveIcons::name (CurveIcons::Set::pipit, icon, chinese);
}
} // namespace PipitPictures

namespace Pictures
{
void addPipitPictures (Catalogue& c)
{
    using namespace PipitPictures;

    for (int i = 0; i < panelCount; ++i)
    {
        const auto& spec = panels[(size_t)i];
        for (const bool shortTransport : {false, true})
        {
            // Only the transport has a short frame, so the transport gets eight entries and each
            // other panel gets four.
            if (shortTransport && (Panel)i != Panel::transport)
                continue;
            for (const bool highlighted : {false, true})
                for (const bool chinese : {false, true})
                {
                    const auto size = (Panel)i == Panel::transport ? transportSize (shortTransport, chinese)
                                                                   : Size{spec.width, spec.height};
                    const auto language = chinese ? Language::chinese : Language::english;
                    // The painter ignores the Language it is handed and uses the captured one,
                    // since each language is its own entry. spec refers into the file-scope table,
                    // which has static storage duration, so the reference stays valid.
                    c.addPlain (
                        panelName ((Panel)i, highlighted, chinese, shortTransport), size.w, size.h,
                        [&spec, highlighted, language] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                        { paintPanel (g, area, spec, highlighted, language); });
                }
        }
    }

    // Added with add, not addPlain: the step buttons are kept as pixels at 120 x 120.
    c.add (plusName(), 120, 120,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, true, cyan, 0.0f); });
    c.add (minusName(), 120, 120,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, false, cyan, 0.0f); });
    // The three dashed boxes are plain entries of different sizes, and each passes its own third
    // argument to dashedBox.
    c.addPlain (boxName (Box::transportButton), 240, 428,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                { PictureDrawing::dashedBox (g, area, 1.5f); });
    c.addPlain (boxName (Box::knob), 537, 318,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                { PictureDrawing::dashedBox (g, area, 2.2f); });
    c.addPlain (boxName (Box::touch), 1026, 398,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                { PictureDrawing::dashedBox (g, area, 3.2f); });
}
} // namespace Pictures
