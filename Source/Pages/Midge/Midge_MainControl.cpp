#include "Midge_MainControl.h"

#include "Pages/Common/PageCluster.h"
#include "Pictures/OutlineNames.h"
#include "Pictures/PictureLibrary.h"

namespace
{
using MidgeLogic::Switch;

const juce::Colour clear{0x00000000}, captionGrey{0xff858585}, labelGrey{0xff999999}, ember{0xffee5712},
    backdropGrey{0xff292929};

using PageLayout::Cluster;
using PageLayout::Rect;

constexpr Rect panelPlaces[MidgePictures::panelCount] = {
    {0.012, 0.0475, 0.13, 0.91},
    {0.1454, 0.0475, 0.2545, 0.91},
    {0.4045, 0.0475, 0.4185, 0.91},
};

// The frame's outlines over the device picture and the glows they light, by section.
SectionPage::Sections sections()
{
    namespace O = OutlineNames::Midge;
    using P = MidgePictures::Panel;
    auto s = SectionPage::Sections::outlined<P> (
        MidgePictures::panelCount,
        {{O::keyboard, P::keyboard}, {O::joystick, P::joystick}, {O::transport, P::transport}});
    // Every glow of the model, hover ones included.
    s.hideBeforeLighting ({O::keyboard, O::joystick, O::transport});
    return s;
}

const char* const curveNames[] = {"Linear", "Custom"};

// The ends a row's knob names under its value; a joystick number's high end follows the axis
// (showJoystick). Commands name none.
RangeLabels::Ends rangeEnds (MidgeRows::Section s, int row)
{
    using S = MidgeRows::Section;
    const auto ends = [] (const char* low, const char* high)
    { return std::make_pair (juce::String (low), juce::String (high)); };
    switch (s)
    {
    case S::keyboard:
        return ends ("1", "16");
    case S::joystick:
        return row == MidgeRows::firstNumberRow || row == MidgeRows::secondNumberRow ? ends ("0", "128")
                                                                                     : ends ("0", "16");
    case S::transport:
        if (row % 3 == MidgeRows::commandRow)
            return std::nullopt;
        return row % 3 == MidgeRows::numberRow ? ends ("0", "127") : ends ("0", "16");
    }
    return std::nullopt;
}

constexpr Cluster keyboardChannel{{0.0297, 0.2998, 0.0923, 0.2572}, {0.0541, 0.3567, 0.0425, 0.1396},
                                  {0.0506, 0.5544, 0.0476, 0.0408}, {0.0403, 0.5544, 0.0142, 0.0408},
                                  {0.0972, 0.5544, 0.0142, 0.0408}, {0.0506, 0.4905, 0.019, 0.0672},
                                  {0.0782, 0.4905, 0.019, 0.0672}};
// The first direction's controller number; its channel lies lower, the second direction's column
// further right. A channel's high end, "16", has a wider box than "128".
constexpr Cluster joystickNumber{{0.169, 0.303, 0.0857, 0.24},    {0.1936, 0.3573, 0.037, 0.1256},
                                 {0.166, 0.5388, 0.0928, 0.0408}, {0.179, 0.5388, 0.0142, 0.0408},
                                 {0.232, 0.5388, 0.0142, 0.0408}, {0.191, 0.4843, 0.019, 0.0672},
                                 {0.202, 0.4803, 0.035, 0.0772}};
constexpr double joystickColumnStep = 0.1216, channelKnobBelow = 0.3266, channelBelow = 0.3295;
// Knob x of the transport columns, Play first, and the left edges of their lines.
constexpr double columnX[] = {0.4335, 0.5695, 0.7055};
constexpr double columnLineX[] = {0.413, 0.549, 0.685};
// Each icon stands just left of its title's text; "RECORD" is the widest.
constexpr double columnIconX[] = {0.0255, 0.0255, 0.0132};

Cluster clusterOf (MidgeRows::Section s, int row)
{
    using S = MidgeRows::Section;
    switch (s)
    {
    case S::keyboard:
        return keyboardChannel;
    case S::joystick:
    {
        const double dx = row >= MidgeRows::secondNumberRow ? joystickColumnStep : 0.0;
        auto c = joystickNumber.movedBy (dx, 0.0);
        if (row == MidgeRows::firstChannelRow || row == MidgeRows::secondChannelRow)
        {
            c = c.movedBy (0.0, channelBelow);
            c.knob.y = joystickNumber.knob.y + channelKnobBelow;
            c.high.w = 0.038;
        }
        return c;
    }
    case S::transport:
    {
        const auto& column =
            row % 3 == MidgeRows::channelRow ? PageLayout::transportChannel : PageLayout::transportNumber;
        return column.movedBy (columnX[row / 3], 0.0);
    }
    }
    return {};
}

// A caption's text keeps this share of its font's height clear of its step buttons.
constexpr float captionApart = 0.22f;

// Transport columns from the left: Play, Stop, Record.
const TransportColumns::Look transportLook{
    {"midgeOne_transport_play_line", "midgeOne_transport_stop_line", "midgeOne_transport_record_line"},
    MidgePictures::columnFrameName,
    "Gate",
    0.0,
    0.0,
    {0.0, 0.13, 0.13, 0.8265},
    {0.0255, 0.16, 0.0055, 0.016},
    {0.0125, 0.15, 0.0761, 0.0344},
    {-0.0093, 0.225, 0.0345, 0.0421},
    {0.0207, 0.2, 0.0475, 0.0935},
    {0.0665, 0.225, 0.0345, 0.0421},
    {-0.0204, 0.8737, 0.0458, 0.05},
    {0.0207, 0.8475, 0.0445, 0.0935},
    {0.0567, 0.8737, 0.0428, 0.05},
    0.0027,
    columnX,
    columnLineX,
    columnIconX,
};
} // namespace

Midge_MainControl::Midge_MainControl (PageContext& contextToUse)
    : RowSectionPage (contextToUse, sections(), MidgeRows::sectionTable(), MidgeRows::baseName, ember,
                      MidgePictures::plusName(), MidgePictures::minusName(), MidgeRows::rowNames),
      transport (transportLook, switches.data(), (int)Switch::playMode, (int)Switch::playToggle)
{
    knobLookAndFeel.useAlternateAccent = true;
    channelLookAndFeel.useAlternateAccent = true;
    orderLookAndFeel.useAlternateAccent = true;
    curveBox.look.useAlternateAccent = true;
    // Lit, then not, by panel.
    const char* const pictureNames[MidgePictures::panelCount][2] = {
        {"midgeOne_keyboard_bg_on", "midgeOne_keyboard_bg_off"},
        {"midgeOne_joyStick_bg_on", "midgeOne_joyStick_bg_off"},
        {"midgeOne_transport_bg_on", "midgeOne_transport_bg_off"},
    };
    for (int p = 0; p < MidgePictures::panelCount; ++p)
    {
        sectionPictures[(size_t)p].highlighted.setName (pictureNames[p][0]);
        sectionPictures[(size_t)p].normal.setName (pictureNames[p][1]);
    }
    loadPictures();

    buildKeyboard();
    buildJoystick();
    buildTransport();
    // The boxes are about as wide as "127": no border takes from them.
    for (int sec = 0; sec < MidgeRows::sectionCount; ++sec)
        ranges.build (
            *this, rowSet, sec, [sec] (int row) { return rangeEnds ((Section)sec, row); }, captionGrey);

    // The keyboard's ends lie over its knob's ring: their texts lean into its opening.
    if (auto* low = rangeLabel (Section::keyboard, 0, false))
        low->setJustificationType (juce::Justification::centredRight);
    if (auto* high = rangeLabel (Section::keyboard, 0, true))
        high->setJustificationType (juce::Justification::centredLeft);

    forEachRow (
        [this] (Section s, int r)
        {
            for (auto* c : rows (s).widgets (r))
                picker.add (*c, (int)s, 0);
            for (auto* l : {rangeLabel (s, r, false), rangeLabel (s, r, true)})
                if (l != nullptr)
                    picker.add (*l, (int)s, 0);
        });

    knobsCaptioned ("Channel", channelLookAndFeel);
    knobsCaptioned ("Command", orderLookAndFeel);

    rowSet.onValueChange = [this] (RowSet::Ref ref, int v) { rowChanged (ref, v); };
    // A drag steps past 2 pixels: controller numbers by 4, the rest by 1, but a joystick number on
    // the up and down axis goes up by 1. The wheel steps a value label and never scrolls the view.
    drag.rule.numbers = {2, 4};
    drag.rule.others = {2, 1};
    drag.rule.dragOf = [this] (RowSet::Ref ref) -> std::optional<PointerRule::Drag>
    {
        const bool number = ref.row == MidgeRows::firstNumberRow || ref.row == MidgeRows::secondNumberRow;
        if ((Section)ref.section == Section::joystick && number && modes.upDown())
            return PointerRule::Drag{2, 4, 1};
        return std::nullopt;
    };
    drag.rule.anchorFollowsAtEnd = true;
    rowSet.stepRange = [this] (RowSet::Ref ref)
    { return MidgeRows::row ((Section)ref.section, ref.row).stepIn (modes.upDown()); };

    MidgeLogic::writeStart (block, modes);
    showView (MidgeLogic::showBlock (block, modes));
    showCurveName (0);
    showSection (Panel::transport);
    finishBuilding();
}

Midge_MainControl::~Midge_MainControl()
{
    rowSet.releaseLooks();
}

std::function<bool (int)> Midge_MainControl::modeTest() const
{
    return [this] (int mode) { return mode == MidgeRows::upDownMode && modes.upDown(); };
}

//==============================================================================
void Midge_MainControl::buildSwitch (Switch s, const juce::String& name, const char* off, const char* on)
{
    auto sw = PageControls::buildSideSwitch (*this, "VHZ", name, off, on, labelGrey,
                                             [this, s] (bool state) { switchChanged (s, state); });
    switches[(size_t)s] = std::move (sw);
}

void Midge_MainControl::buildKeyboard()
{
    curveBox.build (*this, picker, (int)Panel::keyboard, "midgeOne_keyboard_VelCur_text",
                    {captionGrey, backdropGrey, ember}, [this] { context.openVelocityCurveWindow(); });
    rowSet.buildSection ((int)Section::keyboard, isChinese());
}

void Midge_MainControl::buildJoystick()
{
    buildSwitch (Switch::upDown, "midgeOne_joyStick_Switch", "X", "Y");
    // The axis names read the same in every language.
    switchOf (Switch::upDown).off.setText ("X", juce::dontSendNotification);
    switchOf (Switch::upDown).on.setText ("Y", juce::dontSendNotification);
    switchOf (Switch::upDown).off.setName ("midgeOne_joyStick_X");
    switchOf (Switch::upDown).on.setName ("midgeOne_joyStick_Y");
    for (auto* pane : {&firstPane, &secondPane})
    {
        Pictures::show (*pane, MidgePictures::paneFrameName());
        pane->setName (pane == &firstPane ? "midgeOne_joyStick_Ximg" : "midgeOne_joyStick_Yimg");
        addAndMakeVisible (pane);
    }
    PageControls::setUpCaption (*this, firstDirection, "Y-axis-Up", "midgeOne_joyStick_Mode3", labelGrey);
    PageControls::setUpCaption (*this, secondDirection, "Y-axis-Down", "midgeOne_joyStick_Mode4", labelGrey);
    rowSet.buildSection ((int)Section::joystick, isChinese());

    auto& sw = switchOf (Switch::upDown);
    for (juce::Component* c : {(juce::Component*)&sw.button, (juce::Component*)&sw.off, (juce::Component*)&sw.on,
                               (juce::Component*)&firstPane, (juce::Component*)&secondPane,
                               (juce::Component*)&firstDirection, (juce::Component*)&secondDirection})
        picker.add (*c, (int)Panel::joystick, 0);
}

void Midge_MainControl::buildTransport()
{
    transport.build (*this, picker, (int)Panel::transport, captionGrey,
                     [this] (int s, const juce::String& name, const char* off, const char* on)
                     { buildSwitch ((Switch)s, name, off, on); });
    rowSet.buildSection ((int)Section::transport, isChinese());
}

void Midge_MainControl::loadPictures()
{
    showPanelPictures (MidgePictures::panelCount, MidgePictures::panelName);
}

//==============================================================================
void Midge_MainControl::rowChanged (RowSet::Ref ref, int v)
{
    showEdited (ref, v, MidgeLogic::rowEdited (block, modes, (Section)ref.section, ref.row, v));
    showSection ((Panel)ref.section);
}

void Midge_MainControl::showRowText (Section section, int row)
{
    rowSet.showValueText ({(int)section, row}, isChinese(), modeTest());
    fitValue (section, row);
    // A left or right direction on pitch bend says so in its caption too.
    if (section == Section::joystick && (row == MidgeRows::firstNumberRow || row == MidgeRows::secondNumberRow))
    {
        auto& caption = *rows (section).captions[row];
        const bool pitch = !modes.upDown() && (int)rows (section).sliders[row]->getValue() == MidgeRows::pitchBendValue;
        const auto text = TRANS (pitch ? "Pitch" : "CC Number");
        if (caption.getText() != text)
        {
            caption.setText (text, juce::dontSendNotification);
            fitCaptions();
        }
    }
}

void Midge_MainControl::switchChanged (Switch s, bool on)
{
    MidgeLogic::switchEdited (block, modes, s, on);
    if (s == Switch::upDown)
    {
        showJoystick();
        showSection (Panel::joystick);
    }
    showModes();
}

// The joystick rows show the directions of the axis the switch stands on, the numbers' ranges first:
// a left or right number may stand at 128.
void Midge_MainControl::showJoystick()
{
    ranges.followModes (rowSet, modeTest());
    const auto values = MidgeLogic::joystickValues (block, modes);
    for (int r = 0; r < rows (Section::joystick).size(); ++r)
    {
        rowSet.show ({(int)Section::joystick, r}, values[(size_t)r]);
        showRowText (Section::joystick, r);
    }
    const bool upDown = modes.upDown();
    firstDirection.setText (TRANS (upDown ? "Y-axis-Up" : "X-axis-Left"), juce::dontSendNotification);
    secondDirection.setText (TRANS (upDown ? "Y-axis-Down" : "X-axis-Right"), juce::dontSendNotification);
    fitDirections();
}

void Midge_MainControl::showModes()
{
    transport.showModes (rows (Section::transport), [this] (int s) { return modes.isOn ((Switch)s); });
    ranges.followRows (rowSet);
    for (int s = 0; s < MidgeLogic::switchCount; ++s)
        switches[(size_t)s]->button.setToggleState (modes.switches[(size_t)s], juce::dontSendNotification);
    // The captions shown along a row may have changed.
    fitCaptions();
}

void Midge_MainControl::showView (const MidgeLogic::View& view)
{
    showRowValues (view);
    showJoystick();
    showModes();
}

void Midge_MainControl::showCurveName (int curveCode)
{
    curveBox.showCurve (curveNames, curveCode);
}

//==============================================================================
void Midge_MainControl::refreshPageFromData()
{
    const auto view = MidgeLogic::showBlock (block, modes);
    showView (view);
    showCurveName (view.curve);
}

void Midge_MainControl::refreshTexts()
{
    loadPictures();
    setCaptions();
    showCurveName (block.get (MidgeBlock::velocityCurveByte));
    resized();
}

void Midge_MainControl::setCaptions()
{
    showRowCaptions (Section::keyboard, 0, modeTest());
    curveBox.showCaption();
    transport.setCaptions();
    showJoystick();
}

//==============================================================================
void Midge_MainControl::resized()
{
    placeSectionPictures (grid, panelPlaces);
    const auto put = [this] (juce::Component& c, const Rect& r) { grid.place (c, r.x, r.y, r.w, r.h); };
    forEachRow (
        [this] (Section s, int r) {
            PageLayout::place (grid, clusterOf (s, r), rows (s), r, rangeLabel (s, r, false), rangeLabel (s, r, true));
        });

    // Keyboard.
    curveBox.place (grid,
                    {{{0.026, 0.1251, 0.102, 0.15}, {0.026, 0.1211, 0.102, 0.074}, {0.026, 0.196, 0.102, 0.076}}});

    // Joystick.
    PageControls::placeSideSwitch (
        grid, switchOf (Switch::upDown),
        {{{0.2144, 0.1337, 0.0458, 0.05}, {0.2562, 0.1075, 0.049, 0.0935}, {0.293, 0.1337, 0.0428, 0.05}}});
    put (firstPane, {0.1544, 0.21, 0.115, 0.7465});
    put (secondPane, {0.276, 0.21, 0.115, 0.7465});
    // The directions' names stand wider than the design's 0.0428, about the same centres: there
    // "Y-axis-Down" shrank under 9 pixels at the start size, with room to spare in its pane.
    put (firstDirection, {0.1744, 0.235, 0.075, 0.0601});
    put (secondDirection, {0.296, 0.235, 0.075, 0.0601});

    transport.place (grid);

    setFonts();
}

PageControls::PageFonts Midge_MainControl::fonts() const
{
    return PageControls::PageFonts (*this, 1.0f);
}

// A value label's font by the table, shrunk as far as its text needs: commands at 15.7, numbers at 26.
void Midge_MainControl::fitValue (Section s, int row)
{
    const bool command = s == Section::transport && row % 3 == MidgeRows::commandRow;
    auto& label = *rows (s).values[row];
    label.setFont (PageControls::fitted (label, fonts().bold (command ? 15.7f : 26.0f)));
}

// Each caption at its table's size, shrunk as far as its own text needs to stay between its step
// buttons; along a row of one section the captions then share the smallest size.
void Midge_MainControl::fitCaptions()
{
    const auto f = fonts();
    for (int sec = 0; sec < MidgeRows::sectionCount; ++sec)
    {
        const auto section = (Section)sec;
        auto& r = rows (section);
        for (int i = 0; i < r.size(); ++i)
        {
            const float height = section == Section::joystick                                     ? 13.0f
                                 : section == Section::transport && i % 3 == MidgeRows::numberRow ? 14.0f
                                                                                                  : 14.5f;
            auto& label = *r.captions[i];
            const auto& del = *r.delButtons[i];
            const auto& add = *r.addButtons[i];
            PageControls::fitBetween (label, f.regular (height, 0.02f).withTypefaceStyle ("Regular"),
                                      {del.getRight() - label.getX(), add.getX() - label.getX()}, captionApart, 1.0f);
        }
        PageControls::keepSectionRowsTogether ({r.captions.begin(), r.captions.end()}, 1.0f);
    }
}

// Sizes by the table, two points larger on a page wider than 1350 pixels; a text that does not fit
// its room at that size shrinks as far as it needs to.
void Midge_MainControl::setFonts()
{
    const auto f = fonts();
    const auto regular = [&f] (float height, float kerning)
    { return f.regular (height, kerning).withTypefaceStyle ("Regular"); };
    const auto set = [] (juce::Label& l, const juce::Font& font) { l.setFont (PageControls::fitted (l, font)); };

    forEachRow ([this] (Section s, int r) { fitValue (s, r); });
    fitCaptions();
    for (auto* l : ranges.all())
        l->setFont (f.regular (12.0f, 0.0f));
    PageLayout::clearRingEnds (rowSet, ranges);
    set (curveBox.caption, regular (15.3f, 0.01f));
    // The axis names keep one size; the transport's switch names grow with the rest.
    for (auto* l : {&switchOf (Switch::upDown).off, &switchOf (Switch::upDown).on})
        set (*l, juce::Font (15.0f).withTypefaceStyle ("Regular").withExtraKerningFactor (0.01f));
    for (int s = (int)Switch::playMode; s < MidgeLogic::switchCount; ++s)
        for (auto* l : {&switches[(size_t)s]->off, &switches[(size_t)s]->on})
            set (*l, regular (15.0f, 0.01f));
    transport.setTitleFonts (regular (14.5f, 0.01f), f.bold (14.5f));
    fitDirections();
}

// Each direction's name at its table's size, shrunk as far as its own text needs.
void Midge_MainControl::fitDirections()
{
    for (auto* l : {&firstDirection, &secondDirection})
        l->setFont (PageControls::fitted (*l, fonts().regular (14.5f, 0.01f).withTypefaceStyle ("Regular")));
}
