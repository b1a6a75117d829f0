#include "Midge_MainControl.h"

#include "Pictures/OutlineNames.h"
#include "Pictures/PictureLibrary.h"

namespace
{
using MidgeLogic::Switch;

const juce::Colour clear{0x00000000}, captionGrey{0xff858585}, labelGrey{0xff999999}, ember{0xffee5712},
    backdropGrey{0xff292929};

struct Rect
{
    double x, y, w, h;
};
constexpr Rect panelPlaces[MidgePictures::panelCount] = {
    {16, 19, 177, 364},
    {198, 19, 346, 364},
    {550, 19, 570, 364},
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

// The ends a row's knob names under its value, fixed whatever the axis: the first direction's
// controller number reaches pitch bend. Commands name none.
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
        return row == MidgeRows::firstNumberRow    ? ends ("0", "128")
               : row == MidgeRows::secondNumberRow ? ends ("0", "127")
                                                   : ends ("0", "16");
    case S::transport:
        if (row % 3 == MidgeRows::commandRow)
            return std::nullopt;
        return row % 3 == MidgeRows::numberRow ? ends ("0", "127") : ends ("0", "16");
    }
    return std::nullopt;
}

// Where a row's two ends lie, in fractions of the page: each end's centre from its knob's centre
// across, its top above its caption's (the keyboard's: below its knob's centre, as its caption lies
// nearer its knob here than in the design), and its size. The knob's ring is open at the bottom
// between them; a channel's "16" has a wider box than "127".
struct EndPlace
{
    double dx, above, w, h;
    bool underKnob = false;
};
struct EndPlaces
{
    EndPlace low, high;
};
EndPlaces endPlaces (MidgeRows::Section s, int row)
{
    using S = MidgeRows::Section;
    const auto digit = [] (double dx, double above) { return EndPlace{dx, above, 0.019, 0.0672}; };
    const auto digits = [] (double dx, double above) { return EndPlace{dx, above, 0.035, 0.0772}; };
    const auto channel = [] (double dx, double above) { return EndPlace{dx, above, 0.038, 0.0772}; };
    const bool number = s == S::transport ? row % 3 == MidgeRows::numberRow
                                          : row == MidgeRows::firstNumberRow || row == MidgeRows::secondNumberRow;
    switch (s)
    {
    case S::keyboard:
    {
        EndPlaces e{digit (-0.01575, -0.0621), digit (0.01185, -0.0621)};
        e.low.underKnob = e.high.underKnob = true;
        return e;
    }
    case S::joystick:
        return number ? EndPlaces{digit (-0.01135, 0.0545), digits (0.00765, 0.0585)}
                      : EndPlaces{digit (-0.01135, 0.0545), channel (0.00915, 0.0585)};
    case S::transport:
        return number ? EndPlaces{digit (-0.01235, 0.0549), digits (0.00815, 0.0569)}
                      : EndPlaces{digit (-0.01235, 0.0562), channel (0.00965, 0.0625)};
    }
    return {};
}

// Transport columns from the left: Play, Stop, Record.
const TransportColumns::Look transportLook{
    {"midgeOne_transport_play_line", "midgeOne_transport_stop_line", "midgeOne_transport_record_line"},
    "Text",
    MidgePictures::columnFrameName,
    "Gate",
    645,
    190,
    {-88, 54, 176, 326},
    {-42, 65, 14, 14},
    {-24, 62, 84, 20},
    {-84, 90, 52, 24},
    {-30, 85, 60, 34},
    {32, 90, 52, 24},
    {-88, 348, 56, 24},
    {-30, 343, 60, 34},
    {32, 348, 56, 24},
};
} // namespace

Midge_MainControl::Midge_MainControl (PageContext& contextToUse)
    : RowSectionPage (contextToUse, sections(), MidgeRows::sectionTable(), MidgeRows::baseName, ember,
                      MidgePictures::plusName(), MidgePictures::minusName()),
      transport (transportLook, switches.data(), (int)Switch::playMode, (int)Switch::playToggle)
{
    knobLookAndFeel.useAlternateAccent = true;
    channelLookAndFeel.useAlternateAccent = true;
    orderLookAndFeel.useAlternateAccent = true;
    curveBox.look.useAlternateAccent = true;
    loadPictures();

    buildKeyboard();
    buildJoystick();
    buildTransport();
    // The boxes are about as wide as "127": no border takes from them.
    for (int sec = 0; sec < MidgeRows::sectionCount; ++sec)
        ranges.build (
            *this, rowSet, sec, [sec] (int row) { return rangeEnds ((Section)sec, row); }, captionGrey);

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
    {
        const auto& spec = MidgeRows::row ((Section)ref.section, ref.row);
        return PageKit::StepRange{spec.minimum, spec.maximumIn (modes.upDown())};
    };

    MidgeLogic::writeStart (block, modes);
    showView (MidgeLogic::showBlock (block, modes));
    showCurve (0);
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
    auto sw = PageControls::buildSideSwitch (*this, name, off, on, labelGrey,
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
    for (auto* pane : {&firstPane, &secondPane})
    {
        Pictures::show (*pane, MidgePictures::paneFrameName());
        pane->setName ("midgeOne_joyStick_Ximg");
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
    // A left or right direction on pitch bend says so in its caption too.
    if (section == Section::joystick && (row == MidgeRows::firstNumberRow || row == MidgeRows::secondNumberRow))
    {
        const bool pitch = !modes.upDown() && (int)rows (section).sliders[row]->getValue() == MidgeRows::pitchBendValue;
        rows (section).captions[row]->setText (TRANS (pitch ? "Pitch" : "CC Number"), juce::dontSendNotification);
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

// The joystick rows show the directions of the axis the switch stands on.
void Midge_MainControl::showJoystick()
{
    const auto values = MidgeLogic::joystickValues (block, modes);
    for (int r = 0; r < rows (Section::joystick).size(); ++r)
    {
        rowSet.show ({(int)Section::joystick, r}, values[(size_t)r]);
        showRowText (Section::joystick, r);
    }
    const bool upDown = modes.upDown();
    firstDirection.setText (TRANS (upDown ? "Y-axis-Up" : "X-axis-Left"), juce::dontSendNotification);
    secondDirection.setText (TRANS (upDown ? "Y-axis-Down" : "X-axis-Right"), juce::dontSendNotification);
}

void Midge_MainControl::showModes()
{
    transport.showModes (rows (Section::transport), [this] (int s) { return modes.isOn ((Switch)s); });
    ranges.followRows (rowSet);
    for (int s = 0; s < MidgeLogic::switchCount; ++s)
        switches[(size_t)s]->button.setToggleState (modes.switches[(size_t)s], juce::dontSendNotification);
}

void Midge_MainControl::showView (const MidgeLogic::View& view)
{
    showRowValues (view);
    showJoystick();
    showModes();
}

void Midge_MainControl::showCurve (int curve)
{
    curveBox.showCurve (curveNames, curve);
}

//==============================================================================
void Midge_MainControl::refreshPageFromData()
{
    const auto view = MidgeLogic::showBlock (block, modes);
    showView (view);
    showCurve (view.curve);
}

void Midge_MainControl::refreshTexts()
{
    loadPictures();
    setCaptions();
    showCurve (block.get (MidgeBlock::velocityCurveByte));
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
    rowSet.place (grid, modeTest());
    placeRangeLabels();

    // Keyboard.
    curveBox.place (grid, {{{30, 48, 150, 58}, {30, 50, 150, 20}, {34, 72, 142, 30}}});

    // Joystick.
    PageControls::placeSideSwitch (grid, switchOf (Switch::upDown),
                                   {{{290, 44, 50, 24}, {341, 39, 60, 34}, {402, 44, 50, 24}}});
    grid.place (firstPane, 206, 78, 164, 300);
    grid.place (secondPane, 374, 78, 164, 300);
    grid.place (firstDirection, 212, 86, 152, 20);
    grid.place (secondDirection, 380, 86, 152, 20);

    transport.place (grid);

    setFonts();
}

void Midge_MainControl::placeRangeLabels()
{
    const double w = getWidth(), h = getHeight();
    forEachRow (
        [this, w, h] (Section s, int r)
        {
            const auto knob = rows (s).sliders[r]->getBounds().toDouble();
            const double captionY = rows (s).captions[r]->getY();
            const auto ends = endPlaces (s, r);
            for (const bool high : {false, true})
                if (auto* l = rangeLabel (s, r, high))
                {
                    const auto& e = high ? ends.high : ends.low;
                    const double width = e.w * w;
                    const double from = e.underKnob ? knob.getCentreY() : captionY;
                    l->setBounds (juce::Rectangle<double> (knob.getCentreX() + e.dx * w - width / 2, from - e.above * h,
                                                           width, e.h * h)
                                      .toNearestInt());
                }
        });
}

// Fixed sizes, two points larger on a page wider than 1350 pixels.
void Midge_MainControl::setFonts()
{
    const PageControls::PageFonts fonts (*this, 1.0f);

    for (int sec = 0; sec < MidgeRows::sectionCount; ++sec)
    {
        const auto section = (Section)sec;
        auto& r = rows (section);
        for (int i = 0; i < r.size(); ++i)
        {
            const bool transportRow = section == Section::transport;
            const bool command = transportRow && i % 3 == MidgeRows::commandRow;
            r.values[i]->setFont (fonts.bold (command ? 15.7f : 26.0f));
            const float caption = section == Section::joystick                    ? 13.0f
                                  : transportRow && i % 3 == MidgeRows::numberRow ? 14.0f
                                                                                  : 14.5f;
            r.captions[i]->setFont (fonts.regular (caption, 0.02f));
        }
    }
    for (auto* l : ranges.all())
        l->setFont (fonts.regular (12.0f, 0.0f));
    curveBox.caption.setFont (fonts.regular (15.3f, 0.01f));
    // The axis names keep one size; the transport's switch names grow with the rest.
    for (auto* l : {&switchOf (Switch::upDown).off, &switchOf (Switch::upDown).on})
        l->setFont (juce::Font (15.0f).withExtraKerningFactor (0.01f));
    for (int s = (int)Switch::playMode; s < MidgeLogic::switchCount; ++s)
        for (auto* l : {&switches[(size_t)s]->off, &switches[(size_t)s]->on})
            l->setFont (fonts.regular (15.0f, 0.01f));
    transport.setTitleFonts (fonts.regular (14.5f, 0.01f), fonts.bold (14.5f));
    for (auto* l : {&firstDirection, &secondDirection})
        l->setFont (fonts.regular (14.5f, 0.01f));
}
