// Where everything of the Kestrel page sits: design-canvas rectangles scaled to the page's size.
#include "Kestrel_MainControl.h"

namespace
{
using KestrelTables::Section;
using KestrelTables::Switch;

// Design-canvas units as doubles, since some places fall between whole units (62.5, 605.2).
struct Rect
{
    double x, y, w, h;
};

struct SwitchPlace
{
    Switch which;
    PageControls::SwitchPlace place;
};

// The upper caption names the off position (thumb at the top), the lower one the on position.
constexpr SwitchPlace switchPlaces[] = {
    {Switch::transportType, {402, 100, {385, 175}, {385, 80}, {385, 160}}},
    {Switch::buttonType, {467, 300, {450, 375}, {450, 280}, {450, 360}}},
    {Switch::padPage, {518, 478, {515, 553, 40}, {515, 458, 40}, {515, 538, 40}}},
    {Switch::padType, {928, 478, {910, 553}, {925, 458, 40}, {925, 538, 40}}},
    {Switch::xBandMode, {467, 650, {447, 725}, {450, 630}, {450, 710}}},
    // 70 apart, so that their titles do not run together.
    {Switch::scaleMode, {832, 650, {815, 725}, {815, 630}, {815, 710}}},
    {Switch::keyboardAftertouch, {902, 650, {885, 725}, {885, 630}, {885, 710}}},
    {Switch::keyAftertouchCurve, {972, 650, {955, 725}, {955, 630}, {955, 710}}},
    {Switch::assignMode, {42, 1010, {25, 1085}, {25, 990}, {25, 1070}}},
    {Switch::assignResponse, {302, 1010, {285, 1085}, {285, 990}, {285, 1070}}},
    {Switch::progSwitchMode, {377, 1010, {360, 1085}, {360, 990}, {360, 1070}}},
    {Switch::progSwitchResponse, {632, 1010, {615, 1085}, {615, 990}, {615, 1070}}},
    {Switch::sustainMode, {710, 1010, {693, 1085}, {693, 993}, {693, 1070}}},
    {Switch::sustainResponse, {967, 1010, {950, 1085}, {950, 993}, {950, 1070}}},
};

// Separate rectangles per language; most are equal, while xBand and keyboard differ by about a
// unit.
struct PanelPlace
{
    KestrelPictures::Panel panel;
    Rect english, chinese;
};

using P = KestrelPictures::Panel;
// In resized, each panel's highlighted and normal pictures both take the rectangle of its
// language.
constexpr PanelPlace panelPlaces[] = {
    {P::transport, {20, 56, 495, 154}, {20, 56, 495, 154}},
    {P::knob, {520, 56, 505, 155}, {520, 56, 505, 155}},
    {P::button, {20, 220, 585, 180}, {20, 220, 585, 180}},
    {P::fader, {610, 220, 415, 180}, {610, 220, 415, 180}},
    {P::afterTouch, {20, 408, 220, 170}, {20, 408, 220, 170}},
    {P::pitchBend, {245, 408, 220, 170}, {245, 408, 220, 170}},
    {P::pad, {470, 408, 550, 170}, {470, 408, 550, 170}},
    {P::modulation, {10, 606, 240, 148}, {10, 606, 240, 148}},
    {P::xBand, {255, 606, 270, 148}, {255, 607, 270, 148}},
    {P::keyboard, {530, 605.2, 503, 149}, {530, 604, 503, 150}},
    {P::global, {10, 763, 210, 174}, {10, 763, 210, 174}},
    {P::split, {225, 763, 810, 174}, {225, 763, 810, 174}},
    {P::pedals, {10, 945, 1025, 170}, {10, 945, 1025, 170}},
    {P::arpeggiator, {10, 1120, 1025, 170}, {10, 1120, 1025, 170}},
    // The X knob pictures get no place on this page.
};

// Chinese comes first here, the reverse of PanelPlace's order.
struct TitlePlace
{
    Rect chinese, english;
};

// Entry i places the page's section title i; the count is checked against
// KestrelTables::sectionTitles below.
constexpr TitlePlace titlePlaces[] = {
    {{231, 53, 72, 20}, {218, 51, 100, 20}},     {{751, 52, 45, 20}, {745, 51, 53, 20}},
    {{284, 218, 45, 20}, {274, 216, 77, 20}},    {{796, 218, 45, 20}, {784, 216, 68, 20}},
    {{715, 405, 60, 20}, {724, 404, 45, 20}},    {{100, 602, 60, 20}, {62.5, 601, 134, 20}},
    {{350, 602, 79, 20}, {350, 601, 79, 20}},    {{758, 602, 45, 20}, {728.5, 601, 105, 20}},
    {{70.5, 760, 89, 20}, {73.5, 759, 82, 20}},  {{95, 405, 68, 20}, {67, 404, 126, 20}},
    {{592, 761, 75, 20}, {598, 759, 63, 20}},    {{485, 943, 75, 20}, {485, 942, 75, 20}},
    {{487, 1118, 73, 20}, {462, 1115, 120, 20}},
};
// A title added to the table without a place here fails to compile.
static_assert (std::size (titlePlaces) == KestrelTables::sectionTitles.size());

// Palette buttons 2, 3 and 4 go at x 600, 635 and 670 on the top row (y 2); buttons 5, 8 and 13 go
// at x 620, 655 and 690 below (y 27). No other palette button is placed here.
constexpr std::array<int, 3> paletteTopRow{2, 3, 4}, paletteBottomRow{5, 8, 13};
} // namespace

void Kestrel_MainControl::placeDesign (juce::Component& c, double x, double y, double w, double h, bool offset)
{
    // The offset flag is passed on unchanged; only the two backgrounds pass false, and they add
    // grid.offset to their heights instead.
    grid.place (c, x, y, w, h, offset);
}

void Kestrel_MainControl::resized()
{
    // Nothing can be scaled before the first real size.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // Read once per layout, so the panels and titles change places for the other language only
    // when resized runs again.
    const bool chinese = isChinese();

    placeDesign (background, 10, 8, 1025, 580 + grid.offset, false);
    placeDesign (backgroundLabel, 0, 8, 1040, 1440 + grid.offset, false);
    placeDesign (sceneCaption, 220, 12, 100, 25);
    placeDesign (sceneSelector, 320, 12, 250, 25);
    for (int i = 0; i < 3; ++i)
    {
        placeDesign (*palette[paletteTopRow[(size_t)i]], 600 + 35 * i, 2, 20, 20);
        placeDesign (*palette[paletteBottomRow[(size_t)i]], 620 + 35 * i, 27, 20, 20);
    }
    placeDesign (pickModeOverlay, 12, 50, 1020, 530);
    // Covers the fader panel and reaches 4 units above it and 1 below (216 against 220, height 185
    // against 180).
    placeDesign (faderOverlay, 610, 216, 415, 185);
    // Reaches 5 units above and below the aftertouch panel (403 against 408, height 180 against
    // 170).
    placeDesign (aftertouchOverlay, 20, 403, 220, 180);

    for (const auto& place : panelPlaces)
    {
        const auto& r = chinese ? place.chinese : place.english;
        auto& pair = panelPictures[(size_t)place.panel];
        // Both pictures share one rectangle, so switching between them needs no new layout.
        placeDesign (pair.highlighted, r.x, r.y, r.w, r.h);
        placeDesign (pair.normal, r.x, r.y, r.w, r.h);
    }

    // Rows are placed for the current modes; showModes calls placeValueRows again whenever a mode
    // changes.
    placeValueRows();
    placeSwitches();

    // Fixed places that are the same in both languages.
    const std::pair<juce::Component*, Rect> others[] = {
        {&buttonModeOff, {170, 245, 140, 28}},
        {&buttonModeOn, {310, 245, 140, 28}},
        {&padModeOff, {626, 430, 120, 28}},
        {&padModeOn, {745, 430, 120, 28}},
        {&velocityCurveCaption, {547, 725, 70, 20}},
        {&pedalBoxes[0], {30, 964, 320, 148}},
        {&pedalBoxes[1], {363, 964, 320, 148}},
        {&pedalBoxes[2], {695, 964, 323, 148}},
        // Each pedal's title over its own box, so the SUSTAIN row (CC 64) is not captioned ASSIGN.
        {&pedalTitles[0], {148, 972, 70, 20}},
        {&pedalTitles[1], {483, 972, 70, 20}},
        {&pedalTitles[2], {818, 972, 70, 20}},
        {&splitBoxes[0], {335, 794, 160, 140}},
        {&splitBoxes[1], {500, 794, 240, 140}},
        {&splitBoxes[2], {745, 794, 160, 140}},
        {&splitCaptions[0], {380, 805, 70, 20}},
        {&splitCaptions[1], {590, 805, 70, 20}},
        {&splitCaptions[2], {780, 805, 90, 20}},
    };
    for (const auto& [component, r] : others)
        placeDesign (*component, r.x, r.y, r.w, r.h);
    placeVelocityCurveButton();

    placeTitles (chinese);
    // Fonts follow the same grid scale as the places, so they are recomputed on every resize.
    setFonts();
}

void Kestrel_MainControl::placeValueRows()
{
    // Each row's place depends on whether its mode is on, which the callback answers.
    rowSet.place (grid, [this] (int mode) { return isModeOn (mode); });
}

void Kestrel_MainControl::placeSwitches()
{
    // Only the switches listed in switchPlaces are placed; any other switch keeps its old bounds.
    for (const auto& p : switchPlaces)
        PageControls::placeOptionSwitch (grid, optionSwitch (p.which), p.place);
}

void Kestrel_MainControl::placeTitles (bool chinese)
{
    // Stops at the shorter of the page's title labels and the table.
    for (int i = 0; i < sectionTitles.size() && i < (int)std::size (titlePlaces); ++i)
    {
        // The language picks between the two rectangles; note that chinese is stored first.
        const auto& r = chinese ? titlePlaces[i].chinese : titlePlaces[i].english;
        placeDesign (*sectionTitles[i], r.x, r.y, r.w, r.h);
    }
}

void Kestrel_MainControl::setFonts()
{
    const auto scale = grid.fontScale (*this);
    // Sizes are given for the design canvas: with a scale of 1.5, the titles' 22 becomes 33.
    auto font = [scale] (float k, int style = juce::Font::plain) { return juce::Font (k * scale, style); };

    for (auto* title : sectionTitles)
        title->setFont (font (22.0f));
    sceneCaption.setFont (font (20.0f));

    // Switch captions and values may use their label's whole width: the page spaces them apart itself. A
    // value too long for its knob goes on two lines rather than being squeezed hard.
    const juce::BorderSize<int> noSides (1, 0, 1, 0);
    // Sets the font plus a border of 1 at the top and bottom and 0 at the sides.
    auto caption = [&] (juce::Label& label, const juce::Font& f)
    {
        label.setFont (f);
        label.setBorderSize (noSides);
    };
    // Built once and shared by every row caption; captions keep their default borders.
    const auto captionFont = font (14.0f).withTypefaceStyle ("Regular").withExtraKerningFactor (0.02f);
    for (int s = 0; s < KestrelRows::sectionCount; ++s)
    {
        auto& r = rows ((Section)s);
        for (auto* value : r.values)
        {
            // Values are set in bold 20, and JUCE may squeeze them to 85% of their width before
            // another line is used.
            caption (*value, font (20.0f, juce::Font::bold));
            value->setMinimumHorizontalScale (0.85f);
        }
        for (auto* label : r.captions)
            label->setFont (captionFont);
    }
    // The voice names are long.
    rows (Section::button).values[2]->setFont (font (18.0f, juce::Font::bold));

    // Each switch's title and both position captions take 14 plain with no side border.
    for (auto* sw : switches)
        for (auto* label : {&sw->title, &sw->first, &sw->second})
            caption (*label, font (14.0f));
    caption (velocityCurveCaption, font (14.0f));
    for (auto& label : pedalTitles)
        caption (label, font (14.0f));
    for (auto& label : splitCaptions)
        caption (label, font (14.0f));
}
