/*
 * Registers the frame's generated pictures in a Catalogue: the action buttons, header artwork,
 * no-device placeholders, Heron glows and, for each device layout, its body picture and section
 * glows. Each picture is added by name with a pixel size and a drawing lambda, which the catalogue
 * calls with the target area and a language. The device and glow helpers skip a name that is
 * already present, so the first caller to add a shared picture or glow name decides how it is
 * drawn. Device bodies place their sections from the same layout table the window uses for its
 * outlines, mapped into the picture's own area.
 */
#include "PictureCatalogue.h"

#include "DeviceLayouts.h"
#include "OutlineNames.h"
#include "PictureDrawing.h"

#include "Link/DeviceModel.h"

namespace Pictures
{
namespace
{
using namespace PictureDrawing;
using DeviceLayouts::Kind;

// Accent colours for device bodies and glows; orange also colours the frame buttons and the logo,
// and the banner uses all three.
const juce::Colour orange{0xffde7200}, cyan{0xff00eaff}, ember{0xffee5712};

// Heron models and pipit are tested first, so they get cyan even if familyOf also puts them in the
// midge family; any model not matched falls back to orange.
juce::Colour accentFor (int modelId)
{
    if (DeviceModel::isHeron (modelId) || modelId == DeviceModel::pipit)
        return cyan;
    if (DeviceModel::familyOf (modelId) == DeviceModel::Family::midge)
        return ember;
    return orange;
}

// Decodes the UTF-8 byte strings of the button table, which a plain juce::String made from const
// char* would not read as UTF-8.
juce::String u8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// Maps a section kind to its drawing helper. buttons, arp and pedal share the button drawing,
// xknob is always drawn as one knob whatever its count, and wheels and joystick take no count or
// no accent as their helpers need.
void drawSection (juce::Graphics& g, juce::Rectangle<float> r, Kind kind, int count, juce::Colour accent)
{
    switch (kind)
    {
    case Kind::keyboard:
        // About seven per twelve of count, never below 7: count 61 gives 61*7/12 = 35 in integer
        // arithmetic, while count 8 gives 4 and is raised to 7.
        keyboard (g, r, juce::jmax (7, count * 7 / 12));
        break;
    case Kind::knobs:
        knobs (g, r, count, accent);
        break;
    case Kind::xknob:
        knobs (g, r, 1, accent);
        break;
    case Kind::faders:
        faders (g, r, count, accent);
        break;
    case Kind::pads:
        pads (g, r, count, accent);
        break;
    case Kind::buttons:
    case Kind::arp:
    case Kind::pedal:
        buttons (g, r, count, accent);
        break;
    case Kind::transport:
        transport (g, r, count, accent);
        break;
    case Kind::wheels:
        wheels (g, r, count);
        break;
    case Kind::touch:
        touchStrip (g, r, count, accent);
        break;
    case Kind::joystick:
        joystick (g, r, accent);
        break;
    }
}

// A device picture: the body with every section drawn where the window's outlines will lie.
void addDevicePicture (Catalogue& c, const DeviceLayouts::Device& d)
{
    // A picture name shared by several layouts is drawn once, from the first of them in all().
    if (c.find (d.pictureName) != nullptr)
        return;
    // Drawn in the proportions of the area the window gives it, at twice the size it has at the design
    // size (sharp up to a maximised window), not at the thousands of pixels of a print original.
    const auto shown = DeviceLayouts::pictureArea (d);
    // scale is capped at 1, so the picture is never made wider than pictureWidth. Example: shown.w
    // 0.5 and pictureWidth 3000 give 0.5*2100/3000 = 0.35, so width is 1050.
    const double scale = juce::jmin (1.0, shown.w * 2100.0 / d.pictureWidth);
    const int width = juce::roundToInt (d.pictureWidth * scale);
    // Height keeps the area's proportions in pixels at the 1050 x 580 design size, not the ratio
    // of its fractions: with width 1050, shown.w 0.5 and shown.h 0.3, height is
    // 1050*0.3*580/(0.5*1050) = 348.
    const int height = juce::roundToInt (width * shown.h * 580.0 / (shown.w * 1050.0));
    // The lambda keeps only a pointer, so the Device from all() must stay alive for as long as the
    // catalogue may draw this picture.
    const auto* device = &d;
    c.add (d.pictureName, width, juce::jmax (1, height),
           [device] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           {
               const auto accent = accentFor (device->modelId);
               deviceBody (g, area, accent);
               // Sections stay inside the body's edge, whole, where the table puts them at the edge or past it.
               const auto inside = area.reduced (juce::jmax (3.0f, area.getHeight() * 0.025f));
               for (auto& s : device->sections)
               {
                   // A hidden outline still exists in the layout but gets no drawn controls, so
                   // the body shows nothing where the window draws no outline.
                   if (!s.outlineShown)
                       continue;
                   // outlineRect is in window fractions; decompose makes it a fraction of the
                   // picture area, which is then scaled into the drawing area so the drawn
                   // controls line up with the window's outline at any drawing size.
                   const auto rel = DeviceLayouts::decompose (DeviceLayouts::pictureArea (*device), s.outlineRect);
                   const juce::Rectangle<float> r ((float)(area.getX() + rel.x * area.getWidth()),
                                                   (float)(area.getY() + rel.y * area.getHeight()),
                                                   (float)(rel.w * area.getWidth()), (float)(rel.h * area.getHeight()));
                   drawSection (g, r.getIntersection (inside), s.kind, s.count, accent);
               }
               // No caption: shown at a few pixels' height it could not be read, and the selector names the model.
           });
}

// Glows over a section: "…50" is the hover picture, everything else the full selection picture.
void addGlow (Catalogue& c, const juce::String& name, int w, int h, juce::Colour colour)
{
    if (c.find (name) != nullptr)
        return;
    // Any name ending in 50 is the half-strength hover glow, so a pair of glows named with 50 and
    // 100 draws at 0.5 and 1.0.
    const float strength = name.endsWith ("50") ? 0.5f : 1.0f;
    // Sizes of zero or less, as the truncating callers can produce for tiny rectangles, are raised
    // to 1 pixel.
    c.add (name, juce::jmax (1, w), juce::jmax (1, h),
           [colour, strength] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { glow (g, area, colour, strength); });
}

void addSectionGlows (Catalogue& c, const DeviceLayouts::Device& d)
{
    // Glows are drawn at twice the design size of the window so they stay sharp when it grows.
    constexpr double scaleW = 2100.0, scaleH = 1160.0;
    for (auto& s : d.sections)
    {
        // With glowPerControl, one glow covers a single control, so the rectangle's width is split
        // by count; a count above 12 or below 1 keeps one glow over the whole rectangle.
        const int n = d.glowPerControl ? juce::jmax (1, s.count > 12 ? 1 : s.count) : 1;
        // Example: pictureRect.w 0.2 and count 8 give 0.2*2100/8 = 52.5, truncated by the cast to
        // 52 pixels wide.
        const int w = (int)(s.pictureRect.w * scaleW / n), h = (int)(s.pictureRect.h * scaleH);
        for (auto& p : s.pictures)
            addGlow (c, p, w, h, accentFor (d.modelId));
    }
}

// One frame button: its picture name and the caption for each language.
struct ButtonText
{
    const char* name;
    const char* english;
    const char* chinese;
};

// The Chinese captions are UTF-8 byte strings, decoded by u8 when drawn.
const ButtonText frameButtons[] = {
    {"button_Send", "SEND", "\xe5\x8f\x91\xe9\x80\x81"},     {"button_Read", "READ", "\xe8\xaf\xbb\xe5\x8f\x96"},
    {"button_Export", "EXPORT", "\xe5\xaf\xbc\xe5\x87\xba"}, {"button_Import", "IMPORT", "\xe5\xaf\xbc\xe5\x85\xa5"},
    {"button_New", "NEW", "\xe6\x96\xb0\xe5\xbb\xba"},       {"button_Save", "SAVE", "\xe4\xbf\x9d\xe5\xad\x98"},
};

// Icons are chosen by picture name: an upward arrow for Send and Export, a downward arrow for Read
// and Import, a plus for New, and for any other name a rounded square with a rectangle at its top.
void drawButtonIcon (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& name)
{
    juce::Path p;
    const auto c = r.getCentre();
    const auto s = r.getHeight() * 0.5f;
    if (name == "button_Send" || name == "button_Export")
    {
        p.addArrow ({c.x, c.y + s * 0.6f, c.x, c.y - s * 0.7f}, s * 0.18f, s * 0.6f, s * 0.5f);
    }
    else if (name == "button_Read" || name == "button_Import")
    {
        p.addArrow ({c.x, c.y - s * 0.7f, c.x, c.y + s * 0.6f}, s * 0.18f, s * 0.6f, s * 0.5f);
    }
    else if (name == "button_New")
    {
        p.addRectangle (c.x - s * 0.09f, c.y - s * 0.6f, s * 0.18f, s * 1.2f);
        p.addRectangle (c.x - s * 0.6f, c.y - s * 0.09f, s * 1.2f, s * 0.18f);
    }
    else
    {
        p.addRoundedRectangle (c.x - s * 0.55f, c.y - s * 0.55f, s * 1.1f, s * 1.1f, s * 0.12f);
        p.addRectangle (c.x - s * 0.3f, c.y - s * 0.55f, s * 0.6f, s * 0.35f);
        // Even-odd filling turns the overlap of the top rectangle with the square into a hole
        // instead of solid fill.
        p.setUsingNonZeroWinding (false);
    }
    g.fillPath (p);
}

void addFrameButtons (Catalogue& c)
{
    for (auto& b : frameButtons)
    {
        // The entry is copied into the lambda, which only reads its name and caption strings.
        const auto text = b;
        c.add (
            b.name, 136, 127,
            [text] (juce::Graphics& g, juce::Rectangle<float> area, Language language)
            {
                auto r = area.reduced (4.0f);
                g.setColour (juce::Colour (0xff26282c));
                g.fillRoundedRectangle (r, 12.0f);
                g.setColour (juce::Colour (0xff4a4f55));
                g.drawRoundedRectangle (r, 12.0f, 2.0f);
                g.setColour (orange);
                // The icon takes the top 62% of the inset rectangle, less 8 pixels above and
                // below; the caption takes the bottom 36% and picks its text from the language the
                // catalogue passes in.
                drawButtonIcon (g, r.withTrimmedBottom (r.getHeight() * 0.38f).reduced (0, 8.0f), text.name);
                caption (g, r.removeFromBottom (r.getHeight() * 0.36f).reduced (6.0f, 6.0f),
                         language == Language::chinese ? u8 (text.chinese) : juce::String (text.english), ink);
            },
            true);
    }
}

void addHeaderPictures (Catalogue& c)
{
    // The logo keeps its proportions but is drawn at twice the size the header shows it at the design
    // size (155 x 26), not at the several thousand pixels of a print original.
    c.add ("logo", 310, 52,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           {
               // The mark is a square at the left of the inset area: an upright bar plus two
               // triangles spreading from its middle to the right corners, with the caption
               // starting a quarter of the height past it.
               auto r = area.reduced (area.getHeight() * 0.08f);
               auto mark = r.removeFromLeft (r.getHeight());
               g.setColour (orange);
               juce::Path k;
               k.addRectangle (mark.getX(), mark.getY(), mark.getWidth() * 0.22f, mark.getHeight());
               k.addTriangle (mark.getX() + mark.getWidth() * 0.25f, mark.getCentreY(), mark.getRight(), mark.getY(),
                              mark.getRight(), mark.getY() + mark.getHeight() * 0.28f);
               k.addTriangle (mark.getX() + mark.getWidth() * 0.25f, mark.getCentreY(), mark.getRight(),
                              mark.getBottom(), mark.getRight(), mark.getBottom() - mark.getHeight() * 0.28f);
               g.fillPath (k);
               caption (g, r.withTrimmedLeft (r.getHeight() * 0.25f), "KORVALIS", juce::Colours::white,
                        juce::Justification::centredLeft);
           });

    c.add ("menu", 40, 27,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           {
               g.setColour (juce::Colours::white);
               // Bar offsets are fixed pixels: three 3-pixel bars at 3, 12 and 21 from the top,
               // the last ending at 24 within the 27-pixel height.
               for (int i = 0; i < 3; ++i)
                   g.fillRoundedRectangle (area.getX() + 4.0f, area.getY() + 3.0f + 9.0f * (float)i,
                                           area.getWidth() - 8.0f, 3.0f, 1.5f);
           });

    c.add ("separator", 1857, 1,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           {
               g.setGradientFill (juce::ColourGradient (juce::Colour (0x00555555), area.getX(), 0,
                                                        juce::Colour (0x00555555), area.getRight(), 0, false));
               g.fillAll (juce::Colour (0xff3c3f44));
           });

    c.add ("user", 50, 50,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           {
               g.setColour (juce::Colour (0xffbfc3c8));
               auto r = area.reduced (6.0f);
               g.fillEllipse (r.withSizeKeepingCentre (r.getWidth() * 0.42f, r.getHeight() * 0.42f)
                                  .translated (0, -r.getHeight() * 0.18f));
               g.fillEllipse (r.withTrimmedTop (r.getHeight() * 0.58f).withTrimmedBottom (-r.getHeight() * 0.3f));
           });
}

void addNoDevicePictures (Catalogue& c)
{
    c.add ("noDevice_usb", 524, 524,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           {
               // A cable rising from the bottom to a plug with two slots, inside an area inset by
               // a fifth of the width on each side.
               auto r = area.reduced (area.getWidth() * 0.2f);
               g.setColour (juce::Colour (0xff3a3d42));
               juce::Path cable;
               cable.startNewSubPath (r.getCentreX(), r.getBottom());
               cable.quadraticTo (r.getCentreX(), r.getY() + r.getHeight() * 0.55f, r.getCentreX(),
                                  r.getY() + r.getHeight() * 0.5f);
               g.strokePath (cable, juce::PathStrokeType (r.getWidth() * 0.06f, juce::PathStrokeType::curved,
                                                          juce::PathStrokeType::rounded));
               auto plug = r.withSizeKeepingCentre (r.getWidth() * 0.34f, r.getHeight() * 0.36f)
                               .translated (0, -r.getHeight() * 0.12f);
               g.setColour (juce::Colour (0xff5b6068));
               g.fillRoundedRectangle (plug, plug.getWidth() * 0.08f);
               auto tip = plug.withHeight (plug.getHeight() * 0.45f)
                              .translated (0, -plug.getHeight() * 0.45f)
                              .reduced (plug.getWidth() * 0.1f, 0);
               g.setColour (juce::Colour (0xff9aa0a8));
               g.fillRect (tip);
               g.setColour (juce::Colour (0xff2a2d31));
               g.fillRect (tip.withSizeKeepingCentre (tip.getWidth() * 0.2f, tip.getHeight() * 0.3f)
                               .translated (-tip.getWidth() * 0.2f, 0));
               g.fillRect (tip.withSizeKeepingCentre (tip.getWidth() * 0.2f, tip.getHeight() * 0.3f)
                               .translated (tip.getWidth() * 0.2f, 0));
           });

    c.add ("noDevice_banner", 614, 170,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           {
               // The range at a glance: three small controllers side by side.
               auto r = area.reduced (10.0f);
               // Three equal columns, each a body in a different accent colour; key counts 10, 13
               // and 16 and knob counts 4, 6 and 8 grow from left to right.
               const float w = r.getWidth() / 3.0f;
               const juce::Colour colours[] = {orange, cyan, ember};
               for (int i = 0; i < 3; ++i)
               {
                   auto d = juce::Rectangle<float> (r.getX() + w * (float)i, r.getY(), w, r.getHeight())
                                .reduced (8.0f, r.getHeight() * 0.22f);
                   deviceBody (g, d, colours[i]);
                   keyboard (
                       g,
                       d.withTrimmedTop (d.getHeight() * 0.45f).reduced (d.getWidth() * 0.06f, d.getHeight() * 0.08f),
                       10 + 3 * i);
                   knobs (g, d.withHeight (d.getHeight() * 0.4f).reduced (d.getWidth() * 0.1f, 2.0f), 4 + 2 * i,
                          colours[i]);
               }
           });

    c.add ("overview_strip", 1260, 263,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           {
               g.setGradientFill (juce::ColourGradient (juce::Colour (0xff101113), area.getX(), area.getY(),
                                                        juce::Colour (0xff060607), area.getX(), area.getBottom(),
                                                        false));
               // The panel is inset 2 pixels, so its 2-pixel border is not cut off at the
               // picture's edges.
               g.fillRoundedRectangle (area.reduced (2.0f), 14.0f);
               g.setColour (juce::Colour (0xff26292d));
               g.drawRoundedRectangle (area.reduced (2.0f), 14.0f, 2.0f);
           });
    c.add ("overview_strip_WrenA", 566, 395,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           {
               g.setColour (juce::Colour (0xff0b0c0d));
               g.fillRoundedRectangle (area.reduced (2.0f), 14.0f);
           });
}

// Heron glows have fixed pixel sizes per outline name and are always cyan; because
// addFramePictures adds them before any device layout and addGlow skips existing names, these
// sizes win over a layout glow of the same name.
void addHeronGlows (Catalogue& c)
{
    namespace H = OutlineNames::Heron;
    const struct
    {
        const char* name;
        int w, h;
    } glows[] = {
        {H::xKnobGlow, 60, 61},           {H::knobsGlow, 137, 38},          {H::transportGlow, 244, 54},
        {H::wheelsGlow, 104, 143},        {H::pedalsGlow, 61, 21},          {H::keyboardGlows[0], 1115, 214},
        {H::keyboardGlows[1], 1182, 190}, {H::keyboardGlows[2], 1254, 136}, {H::keyboardGlows[3], 1530, 168},
    };
    for (auto& gl : glows)
        addGlow (c, gl.name, gl.w, gl.h, cyan);
}
} // namespace

// Order matters only for names added more than once: the fixed Heron glows come before the device
// layouts, and each layout adds its body before its glows.
void addFramePictures (Catalogue& c)
{
    addFrameButtons (c);
    addHeaderPictures (c);
    addNoDevicePictures (c);
    addHeronGlows (c);
    for (auto& d : DeviceLayouts::all())
    {
        addDevicePicture (c, d);
        addSectionGlows (c, d);
    }
}
} // namespace Pictures
